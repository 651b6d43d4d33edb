#pragma once

#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "features/discovery/common/discovery_rows.h"
#include "services/link/tn_command.h"

// One paged list of roles or scenes: first page, next pages, blocked authors dropped, the rows
// shown. Only the newest answer applies: a refresh drops every answer of the requests before it,
// and a page that arrives after a newer refresh is dropped. An item already shown is not shown
// twice. The next page starts where the service's answers so far have ended.
class DiscoveryPager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by its controller")
    Q_PROPERTY(DiscoveryRows *rows READ rows CONSTANT)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY busyChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY busyChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY busyChanged)
    Q_PROPERTY(int pageSize READ pageSize CONSTANT)
    Q_PROPERTY(bool stopsOnShortPage READ stopsOnShortPage CONSTANT)
public:
    using Request = std::function<TNCommand(qint64 startNum)>;
    DiscoveryPager(bool scenes, Request request, QObject *parent = nullptr);

    DiscoveryRows *rows() const { return m_rows; }
    bool refreshing() const { return m_refreshSerial != 0; }
    bool loadingMore() const { return m_loadSerial != 0; }
    bool loaded() const { return m_loaded; }
    // The next page starts at pages loaded x page size, whatever those pages held.
    qint64 nextStart() const { return m_pages * m_pageSize; }
    int pageSize() const { return m_pageSize; }
    // Whether a page shorter than the page size ends the list (else every pull-up asks again).
    bool stopsOnShortPage() const { return m_stopsOnShortPage; }
    void setPaging(int pageSize, bool stopsOnShortPage)
    {
        m_pageSize = pageSize;
        m_stopsOnShortPage = stopsOnShortPage;
    }
    bool isScenes() const { return m_scenes; }
    void setRequest(Request request) { m_request = std::move(request); }
    void setScenes(bool scenes) { m_scenes = scenes; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadMore();
    // Drops the shown items of these authors (compared as text).
    void dropAuthors(const QVariantList &blocked);

signals:
    // After each answer: first page or not, success, the number of items in the answer.
    void finished(bool firstPage, bool ok, int count);
    void busyChanged();

private:
    void send(bool firstPage);
    bool m_scenes = false;
    Request m_request;
    DiscoveryRows *m_rows = nullptr;
    quint64 m_serial = 0;
    quint64 m_refreshSerial = 0;
    quint64 m_loadSerial = 0;
    quint64 m_generation = 0; // rises with every refresh
    qint64 m_pages = 0; // pages received since the last first page, that one included
    int m_pageSize = 20;
    bool m_stopsOnShortPage = false;
    bool m_loaded = false;
    QSet<QString> m_shownIds;
};
