#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include "features/discovery/character/custom_character_page_controller.h"
#include "features/discovery/official/official_profile_controller.h"
#include "features/discovery/square/ai_square_controller.h"

// The discovery controllers for views that no route opens: the root page's square tab, the
// filter sheet and the storyline pop-up (both shown as the one open dialog).
class DiscoveryScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AiSquareSubController *filterTab READ filterTab NOTIFY filterTabChanged)
    Q_PROPERTY(CustomCharacterPageController *popupPage READ popupPage NOTIFY popupPageChanged)
public:
    static DiscoveryScreens *instance();
    static DiscoveryScreens *create(QQmlEngine *, QJSEngine *);
    // The square, made through its binding the first time it is asked for.
    Q_INVOKABLE AiSquareController *square() const;
    // The official characters tab, made the same way.
    Q_INVOKABLE OfficialProfileController *official() const;
    AiSquareSubController *filterTab() const { return m_filterTab; }
    void setFilterTab(AiSquareSubController *tab);
    CustomCharacterPageController *popupPage() const { return m_popupPage; }
    void setPopupPage(CustomCharacterPageController *page);

signals:
    void filterTabChanged();
    void popupPageChanged();

private:
    explicit DiscoveryScreens(QObject *parent = nullptr);
    QPointer<AiSquareSubController> m_filterTab;
    QPointer<CustomCharacterPageController> m_popupPage;
};
