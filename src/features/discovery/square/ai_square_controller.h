#pragma once

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include "features/discovery/common/discovery_pager.h"
#include "features/discovery/common/discovery_rules.h"
#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "services/session/user_service.h"

// One tab of the square (roles or scenes): its filter and the sheet's selections, the selected
// list and its two lists, newest and random.
class AiSquareSubController : public QObject, public UserProfileObserver
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the square")
    Q_PROPERTY(QString superTag READ superTag CONSTANT)
    Q_PROPERTY(bool isRoles READ isRoles CONSTANT)
    Q_PROPERTY(QStringList listKeys READ listKeys CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(DiscoveryPager *newest READ newest CONSTANT)
    Q_PROPERTY(DiscoveryPager *random READ random CONSTANT)
    Q_PROPERTY(int languageIndex READ languageIndex WRITE setLanguageIndex NOTIFY selectionsChanged)
    Q_PROPERTY(QStringList genderOrBackgroundList READ genderOrBackgroundList NOTIFY selectionsChanged)
    Q_PROPERTY(QStringList raceOrThemeList READ raceOrThemeList NOTIFY selectionsChanged)
    Q_PROPERTY(QStringList bodyTypeList READ bodyTypeList NOTIFY selectionsChanged)
    Q_PROPERTY(int openTimeValue READ openTimeValue WRITE setOpenTimeValue NOTIFY selectionsChanged)
    Q_PROPERTY(QVariantList sheetSections READ sheetSections CONSTANT)
    TN_PROPERTY(int, selectedIndex, setSelectedIndex, 0)
public:
    explicit AiSquareSubController(const QString &tabKey, QObject *parent = nullptr);
    ~AiSquareSubController() override;

    QString superTag() const { return m_tabKey; }
    bool isRoles() const { return m_tabKey == Discovery::rolesTab; }
    QStringList listKeys() const;
    DiscoveryPager *newest() const { return m_newest; }
    DiscoveryPager *random() const { return m_random; }
    const Discovery::SquareFilter &filterData() const { return m_filter; }
    const Discovery::FilterSelections &selections() const { return m_selections; }

    int languageIndex() const { return m_selections.languageIndex; }
    void setLanguageIndex(int index);
    QStringList genderOrBackgroundList() const { return m_selections.genderOrBackgroundList; }
    QStringList raceOrThemeList() const { return m_selections.raceOrThemeList; }
    QStringList bodyTypeList() const { return m_selections.bodyTypeList; }
    int openTimeValue() const { return int(m_selections.openTimeValue); }
    void setOpenTimeValue(int value);
    // The sections of the filter sheet: {key, title, multi, options: [{label, value}]}.
    QVariantList sheetSections() const;
    // Marks or unmarks an option of a multiple-choice section (or chooses one of a single-choice one).
    Q_INVOKABLE void toggleOption(const QString &section, const QVariant &value);
    Q_INVOKABLE bool isMarked(const QString &section, const QVariant &value) const;

    // Reads the stored filter of the signed-in user (or the default).
    void initialFilterData();
    // Applies the sheet: the filter takes the selections, is stored, and both lists reload.
    Q_INVOKABLE void filterRequest();
    // Back to the top: both lists reload their first page.
    Q_INVOKABLE void totTop();
    // Loads a list's first page once, when its view first shows.
    Q_INVOKABLE void ensureLoaded(DiscoveryPager *pager);

    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void openRank(const QString &getType);
    Q_INVOKABLE void openFilterSheet();
    Q_INVOKABLE void openItem(const QVariantMap &row);

    void blockAuthotChanged(const QVariantList &ids) override;

signals:
    void selectionsChanged();
    void selectedIndexChanged();
    void filterChanged();

private:
    QString currentUserId() const;
    QString m_tabKey;
    QString m_restoredFor; // the user whose stored filter is in use
    Discovery::SquareFilter m_filter;
    Discovery::FilterSelections m_selections;
    DiscoveryPager *m_newest = nullptr;
    DiscoveryPager *m_random = nullptr;
    QSet<DiscoveryPager *> m_wanted; // lists whose view has shown
};

// The square: two tabs, roles and scenes.
class AiSquareController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its binding")
    Q_PROPERTY(QStringList tabKeys READ tabKeys CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(AiSquareSubController *roles READ roles CONSTANT)
    Q_PROPERTY(AiSquareSubController *scenes READ scenes CONSTANT)
public:
    explicit AiSquareController(QObject *parent = nullptr);

    static AiSquareController *instance();
    QStringList tabKeys() const { return {Discovery::rolesTab, Discovery::scenesTab}; }
    int selectedIndex() const { return m_selectedIndex; }
    AiSquareSubController *roles() const { return m_roles; }
    AiSquareSubController *scenes() const { return m_scenes; }
    Q_INVOKABLE AiSquareSubController *tab(int index) const { return index == 0 ? m_roles : m_scenes; }

    // A tap on a tab title: selects it and takes its page to the top (reloading its lists).
    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void toTop();
    // "right" selects the next tab, anything else the previous one; at the ends nothing happens.
    Q_INVOKABLE void switchParentTabBarView(const QString &direction);
    // A horizontal drag of the inner lists beyond their first (negative) or last (positive) edge.
    Q_INVOKABLE void listOverscroll(qreal beyond);
    bool isSwitching() const { return m_isSwitching; }
    // A vertical scroll of a list: position and where the drag began. Hides or shows the root
    // page's bottom bar 300 ms later.
    Q_INVOKABLE void listScrolled(qreal position, qreal dragStart);

signals:
    void selectedIndexChanged();

private:
    int m_selectedIndex = 0;
    bool m_isSwitching = false;
    AiSquareSubController *m_roles = nullptr;
    AiSquareSubController *m_scenes = nullptr;
    QTimer m_barTimer;
    bool m_barWanted = true;
};

RouteBinding aiSquareBinding();
