/*
 * Loads a service list page by page into a model that QML reads. refresh and loadMore both go
 * through send, which numbers the request, asks from the matching offset and turns the answer into
 * row maps for BuilderRows. A refresh has to come first: until a page has arrived, m_hasMore is
 * false and loadMore only reports that there is nothing new.
 */
#include "features/builder/common/builder_pager.h"

#include "models/discovery_records.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

BuilderRows::BuilderRows(QObject *parent)
    : QAbstractListModel(parent)
{
}

int BuilderRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BuilderRows::data(const QModelIndex &index, int role) const
{
    if (role != RowRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> BuilderRows::roleNames() const
{
    return {{RowRole, "row"}};
}

void BuilderRows::reset(const QList<QVariantMap> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
    emit countChanged();
}

void BuilderRows::append(const QList<QVariantMap> &rows)
{
    if (rows.isEmpty())
        return;
    // The last index is inclusive: 5 rows added to 20 span 20 to 24. An empty batch would put the
    // last index below the first, hence the early return.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(rows);
    endInsertRows();
    emit countChanged();
}

bool BuilderRows::removeAt(int index)
{
    if (index < 0 || index >= m_rows.size())
        return false;
    beginRemoveRows({}, index, index);
    m_rows.removeAt(index);
    endRemoveRows();
    emit countChanged();
    return true;
}

BuilderPager::BuilderPager(Kind kind, Request request, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_request(std::move(request))
    , m_rows(new BuilderRows(this))
{
}

void BuilderPager::refresh()
{
    send(true);
}

void BuilderPager::loadMore()
{
    if (m_serial != 0 || !m_hasMore) {
        // Emitted although no request was sent, so a waiting caller still gets its answer; -1 sets
        // this apart from a page with 0 rows.
        emit finished(false, true, -1); // nothing new to show
        return;
    }
    send(false);
}

void BuilderPager::send(bool firstPage)
{
    // Counting starts at 1, which leaves 0 free to mean that no request runs.
    const quint64 serial = ++m_counter;
    m_serial = serial;
    emit stateChanged();
    // m_next itself is not reset here, so a failed refresh leaves the paging where it was.
    const qint64 start = firstPage ? 0 : m_next;
    ServiceLink::instance()->post(m_request(start), this, [this, serial, firstPage, start](const TNRespones<> &answer) {
        if (serial != m_serial)
            return; // a newer request took over
        // Cleared before the signals go out, so a handler of finished sees busy as false and may
        // call loadMore at once.
        m_serial = 0;
        if (!answer.isSuccess) {
            UiPort::instance()->requestErrorTip({}, answer.error);
            emit stateChanged();
            emit finished(firstPage, false, 0);
            return;
        }
        const TNJson json = answer.orderedJson ? *answer.orderedJson : TNJson::object();
        QList<QVariantMap> items;
        if (m_kind == Kind::Scenes) {
            const QList<TNSceneItem> list = TNSceneListData::fromJson(json)->list;
            for (const TNSceneItem &item : list)
                items << item.rowMap();
        } else {
            const QList<BotInfo> list = TNbotRankListItemData::fromJson(json)->list;
            for (const BotInfo &item : list)
                items << item.rowMap();
        }
        const int count = int(items.size());
        // Advances by the rows received: 7 rows from offset 20 give 27, and as 7 is below 20 the
        // list ends there.
        m_next = start + count;
        m_hasMore = count >= pageSize;
        m_loaded = true;
        if (firstPage)
            m_rows->reset(items);
        else
            m_rows->append(items);
        emit stateChanged();
        emit finished(firstPage, true, count);
    });
}
