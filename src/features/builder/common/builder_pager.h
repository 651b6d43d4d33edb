#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "services/link/tn_command.h"

// The rows of one of the builder's lists (roles, scenes, drafts), each a map of its record's
// members, as the cells read them through the role "row".
class BuilderRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by its controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { RowRole = Qt::UserRole + 1 };
    explicit BuilderRows(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<QVariantMap> &rows() const { return m_rows; }
    Q_INVOKABLE QVariantMap at(int index) const { return m_rows.value(index); }
    void reset(const QList<QVariantMap> &rows);
    void append(const QList<QVariantMap> &rows);
    bool removeAt(int index);

signals:
    void countChanged();

private:
    QList<QVariantMap> m_rows;
};

// One paged list of the service ("get_AI_Custom_List" or "get_AI_Multi_List"): the first page
// replaces the rows, each further page is appended, in steps of 20. A page shorter than 20 ends
// the list. Only the newest request applies: a refresh drops the answer of a page asked before
// it. A failed request shows its text and keeps the rows and the offset.
class BuilderPager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by its controller")
    Q_PROPERTY(BuilderRows *rows READ rows CONSTANT)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
public:
    static constexpr int pageSize = 20;
    enum class Kind { Roles, Scenes };
    using Request = std::function<TNCommand(qint64 startNum)>;
    BuilderPager(Kind kind, Request request, QObject *parent = nullptr);

    BuilderRows *rows() const { return m_rows; }
    bool hasMore() const { return m_hasMore; }
    bool loaded() const { return m_loaded; }
    bool busy() const { return m_serial != 0; }
    qint64 nextStart() const { return m_next; }

    Q_INVOKABLE void refresh();
    // The next page; nothing while a request runs or after the last page.
    Q_INVOKABLE void loadMore();

signals:
    // After each answer: first page or not, success, the number of rows it brought.
    void finished(bool firstPage, bool ok, int count);
    void stateChanged();

private:
    void send(bool firstPage);
    Kind m_kind;
    Request m_request;
    BuilderRows *m_rows = nullptr;
    quint64 m_counter = 0;
    quint64 m_serial = 0; // the request whose answer applies; 0 while none runs
    qint64 m_next = 0;
    bool m_hasMore = false;
    bool m_loaded = false;
};
