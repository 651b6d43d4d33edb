#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include <QQuickItem>
#include <QQuickWindow>

// Keeps at most one swipe row of the window open. A row that opens closes the one open before
// it; while a row is open, a press anywhere outside it closes it and does nothing else, and a
// press on the open row's own actions acts.
class TNSwipeRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem *openRow READ openRow NOTIFY openRowChanged)
public:
    static TNSwipeRows *instance();
    static TNSwipeRows *create(QQmlEngine *, QJSEngine *);

    QQuickItem *openRow() const { return m_open; }
    // The row calls these when its actions have come fully into view and when they have gone.
    Q_INVOKABLE void opened(QQuickItem *row);
    Q_INVOKABLE void closed(QQuickItem *row);
    // Closes the open row, if any.
    Q_INVOKABLE void closeOpen();

signals:
    void openRowChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TNSwipeRows(QObject *parent = nullptr);
    void watch(QQuickWindow *window);
    QPointer<QQuickItem> m_open;
    QPointer<QQuickWindow> m_window;
    // A press that closed the open row: its moves and its release go nowhere either.
    bool m_swallowing = false;
};
