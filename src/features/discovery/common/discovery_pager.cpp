/*
 * Loads a discovery list page by page into m_rows, for scenes or for characters. refresh and
 * loadMore both go through send, which numbers the request, drops outdated answers, filters out
 * blocked authors and repeated IDs, and then replaces or extends the rows. The request itself
 * comes from the function given to the constructor, called with a start offset. Callers learn the
 * outcome from the finished signal.
 */
#include "features/discovery/common/discovery_pager.h"

#include "models/discovery_records.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

namespace {
// Without a loaded assets model the list is empty, so no author is filtered out by it.
QVariantList blockedAuthors()
{
    const auto &assets = Userservice::instance()->userAssertsModel();
    return assets ? assets->blockedAuthors() : QVariantList();
}
}

DiscoveryPager::DiscoveryPager(bool scenes, Request request, QObject *parent)
    : QObject(parent)
    , m_scenes(scenes)
    , m_request(std::move(request))
    , m_rows(new DiscoveryRows(this))
{
}

// Can be called while other requests are running: a newer refresh replaces an older one, and a
// pending further page is abandoned.
void DiscoveryPager::refresh()
{
    ++m_generation;
    m_loadSerial = 0; // a page asked before this refresh no longer applies
    send(true);
}

void DiscoveryPager::loadMore()
{
    if (m_loadSerial != 0 || m_refreshSerial != 0) {
        // The count of -1 marks a call that sent nothing, as distinct from 0, which accompanies a
        // failure or an empty page.
        emit finished(false, true, -1); // already under way: nothing new to show
        return;
    }
    send(false);
}

// Removes rows already shown, for authors blocked after the list was loaded. No request is sent.
void DiscoveryPager::dropAuthors(const QVariantList &blocked)
{
    const QString key = m_scenes ? QStringLiteral("Multi_ID") : QStringLiteral("Bot_ID");
    m_rows->retain([&blocked](const QVariantMap &row) {
        const QVariant author = row.value(QStringLiteral("Author_ID"));
        return !tnIsBlockedAuthor(author.isNull() ? QString() : author.toString(), blocked);
    });
    // Rebuilt from the remaining rows, so the IDs of removed rows no longer count as shown and
    // would not be skipped as duplicates.
    m_shownIds.clear();
    for (const QVariantMap &row : m_rows->rows())
        m_shownIds.insert(row.value(key).toString());
}

void DiscoveryPager::send(bool firstPage)
{
    // Counting starts above 0, so 0 in m_refreshSerial or m_loadSerial can stand for no request.
    // If load 4 is pending when refresh 5 starts, m_loadSerial becomes 0 and answer 4 matches
    // nothing, while answer 5 is accepted.
    const quint64 serial = ++m_serial;
    const quint64 generation = m_generation;
    if (firstPage)
        m_refreshSerial = serial;
    else
        m_loadSerial = serial;
    emit busyChanged();
    const qint64 start = firstPage ? 0 : nextStart();
    ServiceLink::instance()->post(m_request(start), this, [this, serial, generation, firstPage](const TNRespones<> &answer) {
        const bool current = firstPage ? serial == m_refreshSerial : (serial == m_loadSerial && generation == m_generation);
        if (!current)
            return; // a newer request took over
        // Cleared before the signals go out, so a listener sees the pager idle and may call
        // loadMore straight from the finished signal.
        if (firstPage)
            m_refreshSerial = 0;
        else
            m_loadSerial = 0;
        emit busyChanged();
        // A failure leaves rows, shown IDs and page count alone, so a failed refresh keeps the old
        // list on screen.
        if (!answer.isSuccess) {
            UiPort::instance()->requestErrorTip({}, answer.error);
            emit finished(firstPage, false, 0);
            return;
        }
        const TNJson json = answer.orderedJson ? *answer.orderedJson : TNJson::object();
        QList<QVariantMap> items;
        if (m_scenes) {
            const QList<TNSceneItem> list = TNSceneListData::fromJson(json)->list;
            for (const TNSceneItem &item : list)
                items << item.toMap();
        } else {
            const QList<tn_custom_list_newest> list = TNCustomListNewest::fromJson(json)->list;
            for (const tn_custom_list_newest &item : list)
                items << item.rowMap();
        }
        // Counted before filtering, so it tells how much the service sent and not how much was
        // added. Of 20 items with 3 blocked and 2 repeated, 15 rows are added and 20 is reported.
        const int count = int(items.size());
        const QVariantList blocked = blockedAuthors();
        const QString key = m_scenes ? QStringLiteral("Multi_ID") : QStringLiteral("Bot_ID");
        // A first page starts the duplicate check afresh; otherwise its rows would be skipped as
        // already shown in the old list.
        if (firstPage) {
            m_shownIds.clear();
            m_pages = 0;
        }
        QList<QVariantMap> kept;
        for (const QVariantMap &row : items) {
            const QVariant author = row.value(QStringLiteral("Author_ID"));
            if (tnIsBlockedAuthor(author.isNull() ? QString() : author.toString(), blocked))
                continue;
            const QString id = row.value(key).toString();
            // Rows without an ID cannot be compared and are kept, even if several arrive.
            if (!id.isEmpty() && m_shownIds.contains(id))
                continue;
            m_shownIds.insert(id);
            kept << row;
        }
        ++m_pages; // an empty or short page counts as a page too
        if (firstPage)
            m_rows->reset(kept);
        else
            m_rows->append(kept);
        // The earlier busyChanged went out while m_loaded was still false, so it is emitted once
        // more after the first successful page.
        if (!m_loaded) {
            m_loaded = true;
            emit busyChanged();
        }
        emit finished(firstPage, true, count);
    });
}
