/*
 * Runs role and scene searches through one pager and keeps the search history in the shared
 * preferences. Route arguments settle the kind, load that kind's stored filter and may start a tag
 * search by themselves. Typed text waits in m_text until onRefresh records it in the history and
 * refreshes the pager, whose request callback reads the current state. When a request finishes,
 * the placeholder follows from the rows and the outcome.
 */
#include "features/discovery/search/search_page_controller.h"

#include <QTimer>

#include "features/discovery/common/discovery_navigation.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

using namespace Discovery;

SearchPageController::SearchPageController(QObject *parent)
    : TNBaseGetXController(parent)
{
    // The callback reads kind, mode, text and filter when a request is made, not here, so those
    // members must be up to date before refresh or loadMore.
    m_results = new DiscoveryPager(false, [this](qint64 start) {
        return searchRequest(m_superTag, mode(), m_text, start, m_storedFilter);
    }, this);
    // Search pages hold 50; a shorter one is the last.
    m_results->setPaging(50, true);
    connect(m_results, &DiscoveryPager::finished, this, [this](bool, bool ok, int) {
        // Rows already present win over a failure: a failed further page keeps the list visible.
        // Only with no rows does the outcome choose between nothing found and no network.
        const bool any = m_results->rows()->count() > 0;
        setPlaceHoldType(any ? CommonPlaceHold::normal : (ok ? CommonPlaceHold::nothing : CommonPlaceHold::nonetwork));
    });
}

void SearchPageController::onInit()
{
    TNBaseGetXController::onInit();
    setHistory(historyFromStored(SharedPreferencesTool::getStringList(searchHistoryKey)));
    takeArguments();
}

void SearchPageController::takeArguments()
{
    const QString tag = RouteArguments::value(this, QStringLiteral("superTag")).toString();
    // An empty tag means roles, as does the roles tab itself; any other value means scenes.
    const QString kind = tag == rolesTab ? rolesTab : (tag.isEmpty() ? rolesTab : scenesTab);
    // m_superTag already starts as roles, so a first search for roles shows no change of kind. The
    // missing filter is what makes it load then.
    const bool kindChanged = kind != m_superTag || !m_storedFilter.has_value();
    if (kind != m_superTag) {
        m_superTag = kind;
        m_results->setScenes(!isRoles());
        // openItem picks the target page by the current kind, so rows of the former kind must not
        // remain.
        m_results->rows()->reset({});
        emit superTagChanged();
    }
    if (kindChanged) {
        // The stored filter of the kind searched.
        const auto &profile = Userservice::instance()->userProfileModel();
        const QString stored = SharedPreferencesTool::getString(filterStoreKey(profile ? profile->ID : QString(), m_superTag));
        m_storedFilter = SquareFilter::fromJsonText(stored);
        if (!m_storedFilter)
            m_storedFilter = SquareFilter();
    }
    const QStringList keywords = RouteArguments::value(this, QStringLiteral("searchKeywords")).toStringList();
    if (!keywords.isEmpty()) {
        // Only the first keyword is used. Mode and text are set at once, but the search waits 350
        // ms and is skipped if the page has closed by then.
        setMode(2);
        setText(keywords.first());
        QTimer::singleShot(350, this, [this] {
            if (!isClosed())
                onRefresh();
        });
    }
}

void SearchPageController::reloadWithNewArgs(const QVariantMap &arguments)
{
    // A map that breaks the page's contract leaves the page as it is.
    if (!RouteArguments::replace(this, arguments))
        return;
    takeArguments();
}

void SearchPageController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    if (m_text.isEmpty())
        setPlaceHoldType(CommonPlaceHold::initial);
}

// Stores and announces a changed history. Callers pass an edited copy, because a list changed in
// place would equal m_history and return here unsaved.
void SearchPageController::setHistory(const QVariantList &history)
{
    if (history == m_history)
        return;
    m_history = history;
    SharedPreferencesTool::putStringList(searchHistoryKey, historyToStored(m_history));
    emit historyChanged();
}

void SearchPageController::onRefresh()
{
    setHistory(addHistoryEntry(m_history, m_text, m_superTag, mode()));
    // A role search needs more than blanks, whereas a scene search also goes out with empty text.
    if (isRoles() && m_text.trimmed().isEmpty())
        return;
    m_results->refresh();
}

void SearchPageController::onLoadMore()
{
    if (isRoles() && m_text.trimmed().isEmpty())
        return;
    m_results->loadMore();
}

void SearchPageController::historyItemClick(int index)
{
    if (index < 0 || index >= m_history.size())
        return;
    // Only the text comes from the entry; kind and mode stay as they are. It is set first because
    // onRefresh reads m_text.
    setText(m_history.at(index).toMap().value(QStringLiteral("content")).toString());
    onRefresh();
}

void SearchPageController::historyLongTaped(int index)
{
    if (index < 0 || index >= m_history.size())
        return;
    QVariantList next = m_history;
    QVariantMap entry = next.at(index).toMap();
    entry.insert(QStringLiteral("showDelete"), QStringLiteral("1"));
    next[index] = entry;
    m_history = next; // the badge is not stored
    emit historyChanged();
}

void SearchPageController::deletHistryItem(int index)
{
    if (index < 0 || index >= m_history.size())
        return;
    QVariantList next = m_history;
    next.removeAt(index);
    setHistory(next);
}

void SearchPageController::clearHistory()
{
    TNConfirm dialog;
    dialog.title = LanguageConfig::translate(QStringLiteral("warning"));
    dialog.content = LanguageConfig::translate(QStringLiteral("clear_search_history"));
    dialog.cancelText = LanguageConfig::translate(QStringLiteral("cancel"));
    dialog.confirmText = LanguageConfig::translate(QStringLiteral("ack"));
    QPointer<SearchPageController> self(this);
    UiPort::instance()->confirm(dialog, [self](bool confirmed, UiPort::Closer close) {
        close();
        if (!confirmed || !self)
            return;
        // The stored key is removed rather than overwritten with an empty list, so this bypasses
        // setHistory and has to emit the change itself.
        SharedPreferencesTool::remove(searchHistoryKey);
        self->m_history.clear();
        emit self->historyChanged();
    });
}

void SearchPageController::openItem(const QVariantMap &row)
{
    if (isRoles())
        DiscoveryNavigation::openRole(row, true);
    else
        DiscoveryNavigation::openScene(row);
}
