/*
 * Remembers which swipe row is open and closes it when a press lands elsewhere. A row reports
 * through opened and closed, which update m_open and emit openRowChanged; opened also moves the
 * event filter to the row's window. The filter sees that window's presses before its items do, so
 * it can ask the open row to close and hold back the rest of the gesture.
 */
#include "ui/tn_swipe_rows.h"

#include <QJSEngine>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>

TNSwipeRows::TNSwipeRows(QObject *parent)
    : QObject(parent)
{
}

TNSwipeRows *TNSwipeRows::instance()
{
    static TNSwipeRows *rows = new TNSwipeRows();
    return rows;
}

TNSwipeRows *TNSwipeRows::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would own the shared object and delete it, leaving instance()
    // with a dangling pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void TNSwipeRows::opened(QQuickItem *row)
{
    if (!row || row == m_open)
        return;
    QQuickItem *previous = m_open;
    // Set before the previous row's queued closeSwipe runs, so a late closed() from that row no
    // longer matches and cannot clear the new one.
    m_open = row;
    watch(row->window());
    if (previous)
        QMetaObject::invokeMethod(previous, "closeSwipe", Qt::QueuedConnection);
    emit openRowChanged();
}

void TNSwipeRows::closed(QQuickItem *row)
{
    if (!row || row != m_open)
        return;
    m_open = nullptr;
    emit openRowChanged();
}

void TNSwipeRows::closeOpen()
{
    // Queued: a row is never closed in the middle of delivering a press.
    if (m_open)
        QMetaObject::invokeMethod(m_open.data(), "closeSwipe", Qt::QueuedConnection);
}

void TNSwipeRows::watch(QQuickWindow *window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool TNSwipeRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (m_swallowing) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::TouchUpdate:
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            m_swallowing = false;
            return true;
        default:
            break;
        }
    }
    if (!m_open)
        return false;
    QPointF scenePos;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        scenePos = static_cast<QMouseEvent *>(event)->scenePosition();
        break;
    case QEvent::TouchBegin: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->points().isEmpty())
            return false;
        scenePos = touch->points().first().scenePosition();
        break;
    }
    default:
        return false;
    }
    // A row that was hidden or changed window without calling closed is forgotten here, and the
    // press goes through.
    if (!m_open->isVisible() || m_open->window() != m_window) {
        m_open = nullptr;
        emit openRowChanged();
        return false;
    }
    if (m_open->contains(m_open->mapFromScene(scenePos)))
        return false;
    // The press only closes the row: nothing under it acts, and its moves and its release are
    // held back with it.
    closeOpen();
    m_swallowing = true;
    return true;
}
