#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The refresh and load states of a pull-to-refresh list and the texts its header and footer show.
// The list reports how far it is pulled past either end and when the drag is released; the page
// ends each state (refreshCompleted / refreshFailed, loadComplete / loadNoMore / loadFailed). A
// refresh can also be asked for without pulling (keyboard shortcut, a visible control), and the
// next page loads when the list is scrolled to its end.
class TNRefreshState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int refreshState READ refreshState NOTIFY refreshStateChanged)
    Q_PROPERTY(int loadState READ loadState NOTIFY loadStateChanged)
    Q_PROPERTY(QString headerKey READ headerKey NOTIFY refreshStateChanged)
    Q_PROPERTY(QString footerKey READ footerKey NOTIFY loadStateChanged)
    Q_PROPERTY(QString noMoreText READ noMoreText WRITE setNoMoreText NOTIFY loadStateChanged)
    Q_PROPERTY(double triggerDistance READ triggerDistance WRITE setTriggerDistance NOTIFY triggerDistanceChanged)
    Q_PROPERTY(bool enableLoad READ enableLoad WRITE setEnableLoad NOTIFY loadStateChanged)
public:
    enum RefreshState { RefreshIdle, RefreshReady, Refreshing, RefreshCompleted, RefreshFailed };
    Q_ENUM(RefreshState)
    enum LoadState { LoadIdle, LoadReady, Loading, LoadNoMore, LoadFailed };
    Q_ENUM(LoadState)
    static constexpr int refreshResultMs = 600;
    static constexpr int loadResultMs = 300;

    explicit TNRefreshState(QObject *parent = nullptr);

    int refreshState() const { return m_refresh; }
    int loadState() const { return m_load; }
    QString headerKey() const;
    QString footerKey() const;
    QString noMoreText() const { return m_noMoreText; }
    void setNoMoreText(const QString &text);
    double triggerDistance() const { return m_trigger; }
    void setTriggerDistance(double distance);
    bool enableLoad() const { return m_enableLoad; }
    void setEnableLoad(bool enable);

    // The list is pulled `distance` beyond its top (0 when not).
    Q_INVOKABLE void pulledDown(double distance);
    // The list is dragged `distance` beyond its end.
    Q_INVOKABLE void pulledUp(double distance);
    // The drag ended.
    Q_INVOKABLE void released();
    // A refresh without pulling; ignored while one runs.
    Q_INVOKABLE void requestRefresh();
    // The list was scrolled to its end: loads the next page unless one is loading or none is left.
    Q_INVOKABLE void reachedEnd();
    Q_INVOKABLE void refreshCompleted(bool noMore = false);
    Q_INVOKABLE void refreshFailed();
    Q_INVOKABLE void loadComplete();
    Q_INVOKABLE void loadNoMore();
    Q_INVOKABLE void loadFailed();
    // Allows loading again after "no more" (a refresh that found new pages).
    Q_INVOKABLE void resetNoMore();

    QTimer *refreshTimer() { return &m_refreshTimer; }
    QTimer *loadTimer() { return &m_loadTimer; }

signals:
    void refreshStateChanged();
    void loadStateChanged();
    void triggerDistanceChanged();
    void refreshRequested();
    void loadRequested();

private:
    void setRefresh(RefreshState state);
    void setLoad(LoadState state);
    void startLoad();
    RefreshState m_refresh = RefreshIdle;
    LoadState m_load = LoadIdle;
    QString m_noMoreText;
    double m_trigger = 60;
    bool m_enableLoad = true;
    QTimer m_refreshTimer;
    QTimer m_loadTimer;
};
