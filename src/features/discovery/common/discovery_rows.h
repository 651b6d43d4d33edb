#pragma once

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The rows of one discovery list (roles, scenes or storylines), each a map of its record's
// members, as the cells read them through the role "row".
class DiscoveryRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by its controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { RowRole = Qt::UserRole + 1 };
    explicit DiscoveryRows(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<QVariantMap> &rows() const { return m_rows; }
    Q_INVOKABLE QVariantMap at(int index) const { return m_rows.value(index); }
    void reset(const QList<QVariantMap> &rows);
    void append(const QList<QVariantMap> &rows);
    // Keeps the rows for which `keep` answers true.
    void retain(const std::function<bool(const QVariantMap &)> &keep);

signals:
    void countChanged();

private:
    QList<QVariantMap> m_rows;
};
