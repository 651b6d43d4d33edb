/*
 * Edits one key and value pair taken from the route's arguments and hands the typed pair back as
 * the route's result. The arriving texts are kept beside the editable ones, so the back arrow can
 * tell whether anything differs. Leaving without confirming passes no pair back.
 */
#include "features/builder/create_storyline_aibook_item/create_storyline_aibook_item_controller.h"

#include "features/builder/common/builder_dialogs.h"
#include "features/builder/common/builder_support.h"
#include "framework/navigator.h"
#include "framework/route_results.h"

CreateStorylineAibookItemController::CreateStorylineAibookItemController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void CreateStorylineAibookItemController::onInit()
{
    TNBaseGetXController::onInit();
    const RouteArguments::Reader args(this);
    m_oringeKey = args.value(QStringLiteral("ai_key")).toString();
    m_oringeValue = args.value(QStringLiteral("ai_value")).toString();
    // The editable texts start equal to the kept ones, so isChanged() stays false until one of
    // them is altered.
    setKeyText(m_oringeKey);
    setValueText(m_oringeValue);
}

void CreateStorylineAibookItemController::confirm()
{
    Navigator::instance()->back(
        QVariantMap{{QStringLiteral("ai_key"), m_keyText}, {QStringLiteral("ai_value"), m_valueText}});
}

void CreateStorylineAibookItemController::backIconClick()
{
    if (!isChanged()) {
        Navigator::instance()->back();
        return;
    }
    showSaveTip();
}

void CreateStorylineAibookItemController::showSaveTip()
{
    emit keyboardDismissRequested();
    BuilderSupport::confirmKeys(QStringLiteral("warning"), BuilderSupport::tr(QStringLiteral("exitConfirmation")), false,
                                this, [] { Navigator::instance()->back(); });
}
