#include "app/tap_to_unfocus.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

TapToUnfocus::TapToUnfocus(QQuickWindow *window)
    : QObject(window)
    , m_window(window)
{
}

void TapToUnfocus::install(QQuickWindow *window)
{
    if (window)
        window->installEventFilter(new TapToUnfocus(window));
}

bool TapToUnfocus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)) {
        QQuickItem *focused = m_window->activeFocusItem();
        const QPointF scenePos = event->type() == QEvent::MouseButtonPress
                                     ? static_cast<QMouseEvent *>(event)->scenePosition()
                                     : static_cast<QTouchEvent *>(event)->points().value(0).scenePosition();
        if (focused && focused != m_window->contentItem() && !focused->contains(focused->mapFromScene(scenePos))) {
            QPointer<QQuickItem> before = focused;
            QPointer<QQuickWindow> window = m_window;
            // After the press is delivered: a field that took the focus with this press keeps it.
            QTimer::singleShot(0, this, [window, before] {
                // Taking the focus away inside its scope leaves it with the scope.
                if (window && before && window->activeFocusItem() == before)
                    before->setFocus(false);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
