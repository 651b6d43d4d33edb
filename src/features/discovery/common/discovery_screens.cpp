/*
 * Hands discovery controllers to QML through one object made on first use and kept from then on.
 * Two controllers are looked up in the registry at each call; the other two are set from C++ and
 * held as QPointers, which turn null when the controller is destroyed.
 */
#include "features/discovery/common/discovery_screens.h"

#include <QJSEngine>

#include "features/discovery/character/custom_character_page_controller.h"
#include "features/discovery/square/ai_square_controller.h"
#include "framework/registry.h"

DiscoveryScreens::DiscoveryScreens(QObject *parent)
    : QObject(parent)
{
}

DiscoveryScreens *DiscoveryScreens::instance()
{
    static DiscoveryScreens *one = new DiscoveryScreens();
    return one;
}

DiscoveryScreens *DiscoveryScreens::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would own the object and delete it, leaving instance() with a
    // dangling pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

AiSquareController *DiscoveryScreens::square() const
{
    aiSquareBinding().dependencies();
    return Registry::instance().find<AiSquareController>();
}

OfficialProfileController *DiscoveryScreens::official() const
{
    officialProfileBinding().dependencies();
    return Registry::instance().find<OfficialProfileController>();
}

void DiscoveryScreens::setFilterTab(AiSquareSubController *tab)
{
    m_filterTab = tab;
    emit filterTabChanged();
}

void DiscoveryScreens::setPopupPage(CustomCharacterPageController *page)
{
    m_popupPage = page;
    emit popupPageChanged();
}
