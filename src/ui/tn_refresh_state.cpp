/*
 * Runs two state machines, one for refreshing and one for loading, fed by pull distances and by
 * the page's results. Reaching the trigger distance arms a state, and releasing the drag starts it
 * and emits a request; the page must then report a result to end it. A finished refresh or a
 * failed load stays on show briefly before a timer returns it to idle. The two machines meet in
 * refreshCompleted(), which also sets the load state, and in reachedEnd(), which does nothing
 * during a refresh.
 */
#include "ui/tn_refresh_state.h"

TNRefreshState::TNRefreshState(QObject *parent)
    : QObject(parent)
{
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(refreshResultMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { setRefresh(RefreshIdle); });
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(loadResultMs);
    // Within these 300 ms loadNoMore() or refreshCompleted() may have set another state, so only a
    // failure still on show is cleared.
    connect(&m_loadTimer, &QTimer::timeout, this, [this] {
        if (m_load == LoadFailed)
            setLoad(LoadIdle);
    });
}

QString TNRefreshState::headerKey() const
{
    switch (m_refresh) {
    case RefreshReady: return QStringLiteral("releaseToRefresh");
    case Refreshing: return QStringLiteral("refreshing");
    case RefreshCompleted: return QStringLiteral("refreshCompleted");
    case RefreshFailed: return QStringLiteral("refreshFailed");
    default: return QStringLiteral("pullDownToRefresh");
    }
}

QString TNRefreshState::footerKey() const
{
    switch (m_load) {
    case LoadReady: return QStringLiteral("releaseToLoad");
    case Loading: return QStringLiteral("loading");
    case LoadNoMore: return QString();
    case LoadFailed: return QStringLiteral("loadingFailed");
    default: return QStringLiteral("pullUpToLoadMore");
    }
}

void TNRefreshState::setNoMoreText(const QString &text)
{
    if (m_noMoreText == text)
        return;
    m_noMoreText = text;
    emit loadStateChanged();
}

void TNRefreshState::setTriggerDistance(double distance)
{
    if (qFuzzyCompare(m_trigger, distance))
        return;
    m_trigger = distance;
    emit triggerDistanceChanged();
}

void TNRefreshState::setEnableLoad(bool enable)
{
    if (m_enableLoad == enable)
        return;
    m_enableLoad = enable;
    emit loadStateChanged();
}

void TNRefreshState::setRefresh(RefreshState state)
{
    if (m_refresh == state)
        return;
    m_refresh = state;
    emit refreshStateChanged();
}

void TNRefreshState::setLoad(LoadState state)
{
    if (m_load == state)
        return;
    m_load = state;
    emit loadStateChanged();
}

void TNRefreshState::pulledDown(double distance)
{
    // A running refresh, or a result on show, is not disturbed by pulling. Otherwise the state
    // follows the drag both ways: with the default trigger of 60, a pull of 60 arms it and easing
    // back to 59 disarms it.
    if (m_refresh != RefreshIdle && m_refresh != RefreshReady)
        return;
    setRefresh(distance >= m_trigger ? RefreshReady : RefreshIdle);
}

void TNRefreshState::pulledUp(double distance)
{
    if (!m_enableLoad || (m_load != LoadIdle && m_load != LoadReady))
        return;
    setLoad(distance >= m_trigger ? LoadReady : LoadIdle);
}

void TNRefreshState::released()
{
    if (m_refresh == RefreshReady) {
        // The state changes before the signal, so a handler that calls refreshCompleted() at once
        // passes its Refreshing check.
        setRefresh(Refreshing);
        emit refreshRequested();
    }
    if (m_load == LoadReady)
        startLoad();
}

void TNRefreshState::requestRefresh()
{
    if (m_refresh == Refreshing)
        return;
    // A refresh may be requested while the last result is still on show; without this stop the
    // pending timeout would set the new refresh back to idle.
    m_refreshTimer.stop();
    setRefresh(Refreshing);
    emit refreshRequested();
}

void TNRefreshState::reachedEnd()
{
    // LoadFailed blocks this too, so staying at the end of the list does not retry until the timer
    // has restored idle.
    if (!m_enableLoad || m_refresh == Refreshing || (m_load != LoadIdle && m_load != LoadReady))
        return;
    startLoad();
}

void TNRefreshState::startLoad()
{
    setLoad(Loading);
    emit loadRequested();
}

void TNRefreshState::refreshCompleted(bool noMore)
{
    if (m_refresh != Refreshing)
        return;
    setRefresh(RefreshCompleted);
    // Replaces whatever load state was there, so a refresh also lifts an earlier LoadNoMore.
    setLoad(noMore ? LoadNoMore : LoadIdle);
    m_refreshTimer.start();
}

void TNRefreshState::refreshFailed()
{
    if (m_refresh != Refreshing)
        return;
    setRefresh(RefreshFailed);
    m_refreshTimer.start();
}

void TNRefreshState::loadComplete()
{
    if (m_load != Loading)
        return;
    setLoad(LoadIdle);
}

void TNRefreshState::loadNoMore()
{
    // Unlike loadComplete() and loadFailed(), this is accepted in any state, so the page can mark
    // the list as ended without a load.
    setLoad(LoadNoMore);
}

void TNRefreshState::loadFailed()
{
    if (m_load != Loading)
        return;
    setLoad(LoadFailed);
    m_loadTimer.start();
}

void TNRefreshState::resetNoMore()
{
    if (m_load == LoadNoMore)
        setLoad(LoadIdle);
}
