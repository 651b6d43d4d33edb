#include "features/discovery/common/discovery_rows.h"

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
