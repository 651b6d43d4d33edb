#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

// Drives the real window as a user would, for the areas' road tests: items found by object name
// (the topmost visible one), taps once pages have stopped sliding and the frame under the pointer
// has been laid out, typing, the wheel and the back key.
class RoadWindow
{
public:
    void attach(QQuickWindow *window) { m_window = window; }
    // Starts the client's window as the app does (the engine belongs to `owner`), attaches to it
    // and waits until it is shown and active.
    void openClientWindow(QObject *owner);
    // Signs in through the sign-in page as a user does (typing, the policy box, Enter), waits for
    // the root page and closes the welcome notice with the back key if it pops up.
    void signInThroughTheWindow(const QString &email = QStringLiteral("demo@talvenor.test"),
                                const QString &password = QStringLiteral("talvenor-demo"));
    QQuickWindow *window() const { return m_window; }

    QList<QQuickItem *> all() const;
    // The visible items of that name under `root` (the whole window by default), in tree order.
    QList<QQuickItem *> items(const QString &name, QQuickItem *root = nullptr) const;
    // The topmost visible item of that name (pages below the top one stay in the tree).
    QQuickItem *item(const QString &name, QQuickItem *root = nullptr) const;
    QString text(const QString &name) const;
    // Whether an item of that name is shown with a size (a sheet that has opened).
    bool shown(const QString &name) const;
    // The visible texts under an item, in tree order.
    QStringList texts(QQuickItem *root) const;
    // Whether the item, as the window draws it now, lies whole inside the window and its box
    // holds marks of more than one colour: its text or picture is painted there, not only the
    // colour behind it (a label drawn in its background's colour, or cut off, fails).
    bool painted(QQuickItem *target) const;
    bool stackBusy() const;
    // A menu entry by its label.
    QQuickItem *menuEntry(const QString &label) const;

    // Waits until one more frame has been laid out and drawn, so positions read afterwards are
    // the ones on screen (an item that has just become visible may not have been placed yet).
    void settle() const;
    // Waits for pages to stop sliding and the named item to stop moving (a panel or sheet opening).
    void waitStill(const QString &name) const;
    // Clicks the centre of an item (or of `area`, a box of the item in its own coordinates: a part
    // the item draws itself), pressed and released a moment apart, the pointer drifting a pixel
    // or two meanwhile, as a hand does.
    void tap(QQuickItem *target, const QRectF &area = QRectF()) const;
    // A right click on the centre of an item (or of `area`).
    void rightClick(QQuickItem *target, const QRectF &area = QRectF()) const;
    // Holds the left button on the centre of an item (or of `area`) past the long-press time,
    // then lets go.
    void longPress(QQuickItem *target, const QRectF &area = QRectF()) const;
    // Drags from the centre of an item toward its start by `distance` pixels, in small steps.
    void swipeLeft(QQuickItem *target, qreal distance) const;
    // Waits for pages to stop moving, the item to show and the loading overlay to go, then taps.
    void tapNamed(const QString &name) const;
    // Taps a field, makes sure it has the focus a click gives and types into it.
    void typeInto(const QString &name, const QString &value) const;
    void typeText(const QString &value) const;
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void escape() const;
    // Turns the wheel over one item, `steps` notches (negative: down the list).
    void wheel(QQuickItem *over, int steps) const;
    // Turns the wheel over an item until `target` lies fully inside the window.
    void wheelUntilShown(const QString &over, const QString &target) const;

private:
    // The point of the window under the centre of `area` of `target` (the whole item when empty).
    static QPoint centreOf(QQuickItem *target, const QRectF &area);
    QPointer<QQuickWindow> m_window;
    mutable ulong m_wheelTime = 1000;
};
