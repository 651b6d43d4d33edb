#pragma once

#include <QObject>

class QQuickWindow;

// Ends editing when a press lands outside the focused item. It only watches the window's
// presses and never takes them, so every control under the pointer still gets its tap.
class TapToUnfocus : public QObject
{
    Q_OBJECT
public:
    static void install(QQuickWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TapToUnfocus(QQuickWindow *window);
    QQuickWindow *m_window;
};
