#include "features/discovery/common/discovery_rows.h"

#include <algorithm>

namespace {
// Whether two rows show the same record: the same identifying members (those named "...ID").
bool sameRecord(const QVariantMap &a, const QVariantMap &b)
{
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (it.key().endsWith(QLatin1String("ID"), Qt::CaseInsensitive) && b.value(it.key()) != it.value())
            return false;
    }
    return a.size() == b.size();
}
}

DiscoveryRows::DiscoveryRows(QObject *parent)
    : QAbstractListModel(parent)
{
}

int DiscoveryRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DiscoveryRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != RowRole)
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> DiscoveryRows::roleNames() const
{
    return {{RowRole, "row"}};
}

void DiscoveryRows::reset(const QList<QVariantMap> &rows)
{
    // A refresh that brings what is shown already keeps the rows, their pictures and the place.
    if (rows == m_rows)
        return;
    // The same rows in the same order with changed members (a name, a count) change in place: a
    // reset would send the list back to its top. Another order or other rows start it anew.
    if (rows.size() == m_rows.size() && std::equal(rows.begin(), rows.end(), m_rows.begin(), sameRecord)) {
        for (int i = 0; i < int(rows.size()); ++i) {
            if (rows.at(i) == m_rows.at(i))
                continue;
            m_rows[i] = rows.at(i);
            emit dataChanged(index(i), index(i), {RowRole});
        }
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
    emit countChanged();
}

void DiscoveryRows::append(const QList<QVariantMap> &rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(rows);
    endInsertRows();
    emit countChanged();
}

void DiscoveryRows::retain(const std::function<bool(const QVariantMap &)> &keep)
{
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (keep(m_rows.at(i)))
            continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
        emit countChanged();
    }
}
