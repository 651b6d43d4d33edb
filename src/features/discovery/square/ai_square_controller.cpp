/*
 * Runs the square's two tabs, each with its own filter, sheet selections and two pagers. Choices
 * made in the sheet only change the selections; filterRequest turns them into the filter, stores
 * it per user and tab, and refreshes the pagers. The pagers build their requests from the filter
 * as it stands at that moment, so the filter has to be replaced before a refresh is started. The
 * controller at the end owns both tabs, decides which one is selected and delays changes of the
 * bottom bar.
 */
#include "features/discovery/square/ai_square_controller.h"

#include "features/discovery/common/discovery_navigation.h"
#include "features/discovery/common/discovery_screens.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tntodo.h"
#include "framework/registry.h"
#include "models/app_constants.h"
#include "services/link/ui_port.h"

using namespace Discovery;

namespace {
// Reduces configuration entries to the label and value pairs the sheet shows. An entry without the
// wanted key is kept, with an invalid QVariant in its place, so the result is as long as the
// input.
QVariantList options(const QVariantList &list, const char *valueKey = "index")
{
    QVariantList out;
    for (const QVariant &entry : list) {
        const QVariantMap map = entry.toMap();
        out << QVariantMap{{QStringLiteral("label"), map.value(QStringLiteral("showname"))},
                           {QStringLiteral("value"), map.value(QLatin1String(valueKey))}};
    }
    return out;
}

QVariantMap section(const QString &key, const QString &titleKey, bool multi, const QVariantList &opts)
{
    return {{QStringLiteral("key"), key},
            {QStringLiteral("title"), LanguageConfig::translate(titleKey)},
            {QStringLiteral("multi"), multi},
            {QStringLiteral("options"), opts}};
}

// Adds the value at the end, or takes it out if present. removeAll also clears duplicates, so one
// toggle is enough to unmark a value that a stored list held twice.
void toggle(QStringList &list, const QString &value)
{
    if (list.contains(value))
        list.removeAll(value);
    else
        list.append(value);
}
}

// ---- one tab

AiSquareSubController::AiSquareSubController(const QString &tabKey, QObject *parent)
    : QObject(parent)
    , m_tabKey(tabKey)
{
    const bool newestFirst = true;
    // The lambda captures this and reads m_filter on each call, so a filter changed later needs no
    // new pager. The offset goes out twice: as a page number, start / pageSize, and unchanged as
    // startNum. A start equal to pageSize thus asks for page 1.
    m_newest = new DiscoveryPager(!isRoles(), [this, newestFirst](qint64 start) {
        return squareListRequest(m_tabKey, newestFirst, start / pageSize, m_filter).set(QStringLiteral("startNum"), start);
    }, this);
    m_random = new DiscoveryPager(!isRoles(), [this](qint64 start) {
        return squareListRequest(m_tabKey, false, start / pageSize, m_filter).set(QStringLiteral("startNum"), start);
    }, this);
    // Must follow the creation of m_tabKey's members and precede any refresh, because the first
    // request already uses the restored filter.
    initialFilterData();
    Userservice *session = Userservice::instance();
    session->addObserver(this, this);
    // Another user, or none: that user's stored filter; the lists load again with it.
    connect(session, &Userservice::loginChanged, this, [this] {
        // Compares with the user the filter was restored for, so a repeated signal for the same
        // user does not throw away selections still unconfirmed in the sheet. The restore comes
        // before the refreshes below, which would otherwise ask with the previous user's filter.
        if (m_restoredFor != currentUserId())
            initialFilterData();
        if (!Userservice::instance()->isLogin())
            return;
        // A list is refreshed if it has content or if its view was shown while nobody was signed
        // in. A list that was never shown stays unloaded until ensureLoaded.
        for (DiscoveryPager *pager : {m_newest, m_random}) {
            if (pager->loaded() || m_wanted.contains(pager))
                pager->refresh();
        }
    });
}

AiSquareSubController::~AiSquareSubController()
{
    Userservice::instance()->removeObserver(this);
}

QStringList AiSquareSubController::listKeys() const
{
    return {AppFunctionNames::squareNewst(), AppFunctionNames::squareRandom()};
}

// Gives an empty string while the session holds no profile; that empty ID then also goes into the
// filter's store key.
QString AiSquareSubController::currentUserId() const
{
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->ID : QString();
}

void AiSquareSubController::initialFilterData()
{
    // Remembers the user first, since the loginChanged handler uses this ID to tell whether
    // another restore is needed. Filter and selections are replaced together, so the sheet opens
    // with marks that match the filter in use.
    m_restoredFor = currentUserId();
    const QString stored = SharedPreferencesTool::getString(filterStoreKey(m_restoredFor, m_tabKey));
    const TabFilter restored = restoreFilter(m_tabKey, stored, LanguageUtil::languageCode());
    m_filter = restored.filter;
    m_selections = restored.selections;
    emit selectionsChanged();
    emit filterChanged();
}

void AiSquareSubController::setLanguageIndex(int index)
{
    // The index must fall within replyLanguageCodes(), while the sheet offers positions in
    // replyLanguageList(). Both lists therefore need the same order and length.
    if (index < 0 || index >= replyLanguageCodes().size() || index == m_selections.languageIndex)
        return;
    m_selections.languageIndex = index;
    emit selectionsChanged();
}

void AiSquareSubController::setOpenTimeValue(int value)
{
    if (value == m_selections.openTimeValue)
        return;
    m_selections.openTimeValue = value;
    emit selectionsChanged();
}

QVariantList AiSquareSubController::sheetSections() const
{
    QVariantList languages;
    const QVariantList names = TNAppConfig::replyLanguageList();
    for (int i = 0; i < names.size(); ++i)
        languages << QVariantMap{{QStringLiteral("label"), names.at(i).toMap().value(QStringLiteral("showname"))},
                                 {QStringLiteral("value"), i}};
    QVariantList out{section(QStringLiteral("language"), QStringLiteral("reply_language"), false, languages)};
    // The keys "second" and "third" are shared by both kinds of tab: sex and race for roles,
    // background and theme for scenes. toggleOption and isMarked rely on these same keys, so a
    // renamed key must change in all three methods.
    if (isRoles()) {
        QVariantList genders;
        for (const QVariant &gender : TNAppConfig::genderList())
            genders << QVariantMap{{QStringLiteral("label"), gender.toMap().value(QStringLiteral("showname"))},
                                   {QStringLiteral("value"), gender.toMap().value(QStringLiteral("code"))}};
        out << section(QStringLiteral("second"), QStringLiteral("sex"), true, genders);
        out << section(QStringLiteral("third"), QStringLiteral("race"), true, options(TNTODO::classifyMapList()));
        out << section(QStringLiteral("bodyType"), QStringLiteral("body_type"), true, options(TNTODO::roleBodyTypeMapList()));
        out << section(QStringLiteral("openTime"), QStringLiteral("opentime"), false, options(TNTODO::fillterRolesOpenTimeList()));
    } else {
        out << section(QStringLiteral("second"), QStringLiteral("BackGround"), true, options(TNTODO::sceneBackClassifyMapList()));
        out << section(QStringLiteral("third"), QStringLiteral("Theme"), true, options(TNTODO::sceneThemeClassifyMapList()));
    }
    return out;
}

// Single-choice keys go through their setters, which signal only on a real change. The others
// toggle a text in their list. An unknown key returns before the signal, so QML does not re-read
// the selections for nothing.
void AiSquareSubController::toggleOption(const QString &key, const QVariant &value)
{
    if (key == QLatin1String("language")) {
        setLanguageIndex(value.toInt());
        return;
    }
    if (key == QLatin1String("openTime")) {
        setOpenTimeValue(value.toInt());
        return;
    }
    const QString text = value.toString();
    if (key == QLatin1String("second"))
        toggle(m_selections.genderOrBackgroundList, text);
    else if (key == QLatin1String("third"))
        toggle(m_selections.raceOrThemeList, text);
    else if (key == QLatin1String("bodyType"))
        toggle(m_selections.bodyTypeList, text);
    else
        return;
    emit selectionsChanged();
}

bool AiSquareSubController::isMarked(const QString &key, const QVariant &value) const
{
    if (key == QLatin1String("language"))
        return value.toInt() == m_selections.languageIndex;
    if (key == QLatin1String("openTime"))
        return value.toLongLong() == m_selections.openTimeValue;
    // The lists hold texts, so the value is compared in the same text form that toggleOption
    // stored.
    const QString text = value.toString();
    if (key == QLatin1String("second"))
        return m_selections.genderOrBackgroundList.contains(text);
    if (key == QLatin1String("third"))
        return m_selections.raceOrThemeList.contains(text);
    if (key == QLatin1String("bodyType"))
        return m_selections.bodyTypeList.contains(text);
    return false;
}

void AiSquareSubController::filterRequest()
{
    // The order matters: the new filter is built from the old one and the selections, then stored,
    // and only then do the refreshes read it. Both lists refresh, even one whose view has not been
    // shown yet.
    m_filter = confirmFilter(m_tabKey, m_filter, m_selections);
    SharedPreferencesTool::putString(filterStoreKey(currentUserId(), m_tabKey), m_filter.toJsonText());
    emit filterChanged();
    m_newest->refresh();
    m_random->refresh();
}

void AiSquareSubController::totTop()
{
    for (DiscoveryPager *pager : {m_newest, m_random}) {
        // Skips a list that has neither loaded nor started to, leaving its first load to
        // ensureLoaded.
        if (pager->loaded() || pager->refreshing())
            pager->refresh();
    }
}

void AiSquareSubController::ensureLoaded(DiscoveryPager *pager)
{
    // The pointer comes from QML, so a null or another tab's pager is turned away before it can
    // enter m_wanted.
    if (pager != m_newest && pager != m_random)
        return;
    // Recorded before the sign-in check, so that a list shown while signed out is found by the
    // loginChanged handler later.
    m_wanted.insert(pager);
    // Lists load for a signed-in user; the sign-in loads those shown meanwhile.
    if (Userservice::instance()->isLogin() && !pager->loaded() && !pager->refreshing())
        pager->refresh();
}

void AiSquareSubController::openSearch()
{
    DiscoveryNavigation::openSearch(m_tabKey);
}

void AiSquareSubController::openRank(const QString &getType)
{
    // The filter is passed in two forms, as a map of its named values and as the JSON text that is
    // also used for storage.
    QVariantMap filter;
    for (const QString &name : m_filter.names())
        filter.insert(name, m_filter.value(name));
    UiPort::instance()->openRoute(QStringLiteral("/ai-square/tn-bot-list-rank"),
                                  QVariantMap{{QStringLiteral("getType"), getType},
                                              {QStringLiteral("botType"), isRoles() ? QStringLiteral("bot") : QStringLiteral("scene")},
                                              {QStringLiteral("filterData"), filter},
                                              {QStringLiteral("filterText"), m_filter.toJsonText()}});
}

void AiSquareSubController::openFilterSheet()
{
    // The frame is opened with no arguments, so the tab it belongs to is handed over through
    // DiscoveryScreens, and this has to happen first.
    DiscoveryScreens::instance()->setFilterTab(this);
    UiPort::instance()->openFrame(QStringLiteral("qrc:/Talvenor/Discovery/square/AiSquareFiltterView.qml"), true, {});
}

void AiSquareSubController::openItem(const QVariantMap &row)
{
    if (isRoles())
        DiscoveryNavigation::openRole(row, false);
    else
        DiscoveryNavigation::openScene(row);
}

// Passes the IDs to both pagers, since an author's items can be in either list. No request is
// started here.
void AiSquareSubController::blockAuthotChanged(const QVariantList &ids)
{
    m_newest->dropAuthors(ids);
    m_random->dropAuthors(ids);
}

// ---- the square

AiSquareController::AiSquareController(QObject *parent)
    : TNBaseGetXController(parent)
    , m_roles(new AiSquareSubController(rolesTab, this))
    , m_scenes(new AiSquareSubController(scenesTab, this))
{
    // Starting a running single-shot timer begins its interval again, so a burst of scroll reports
    // leads to one change, 300 ms after the last report. The handler reads m_barWanted when it
    // fires and so applies the latest wish.
    m_barTimer.setSingleShot(true);
    m_barTimer.setInterval(300);
    connect(&m_barTimer, &QTimer::timeout, this, [this] { UiPort::instance()->setBottomBarVisible(m_barWanted); });
}

AiSquareController *AiSquareController::instance()
{
    return Registry::instance().find<AiSquareController>();
}

void AiSquareController::selectTab(int index)
{
    if (index < 0 || index > 1)
        return;
    // The signal is sent only on a change, but the page goes to the top either way, so tapping the
    // current tab's title reloads it.
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        emit selectedIndexChanged();
    }
    toTop();
}

void AiSquareController::toTop()
{
    tab(m_selectedIndex)->totTop();
}

void AiSquareController::switchParentTabBarView(const QString &direction)
{
    // With tab 0 selected, "right" gives 1; a second "right" gives 2, which is out of range and
    // ignored. Unlike selectTab, this leaves the lists where they are.
    const int next = direction == QLatin1String("right") ? m_selectedIndex + 1 : m_selectedIndex - 1;
    if (next < 0 || next > 1)
        return;
    m_selectedIndex = next;
    emit selectedIndexChanged();
}

void AiSquareController::listOverscroll(qreal beyond)
{
    // A drag has to pass the edge by more than 100, so exactly 100 does nothing. The flag then
    // blocks further reports for 500 ms; without it, one long drag could move on and back through
    // several switches.
    if (m_isSwitching || qAbs(beyond) <= 100)
        return;
    m_isSwitching = true;
    switchParentTabBarView(beyond > 0 ? QStringLiteral("right") : QStringLiteral("left"));
    QTimer::singleShot(500, this, [this] { m_isSwitching = false; });
}

void AiSquareController::listScrolled(qreal position, qreal dragStart)
{
    // The bar is hidden while the list is below its top, unless the drag has gone back by 50 or
    // more. From a start at 400, position 360 gives -40 and hides it, while 340 gives -60 and
    // shows it. A position of 0 or less shows it.
    m_barWanted = !(position > 0 && position - dragStart > -50);
    m_barTimer.start();
}

RouteBinding aiSquareBinding()
{
    return bindController<AiSquareController>();
}
