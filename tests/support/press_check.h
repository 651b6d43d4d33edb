#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

// Presses every tappable piece a window shows, with real mouse events through the window, and
// checks that each press is taken by exactly one handler, the piece's own, and that the point is
// not covered by another piece's control.
//
// A tappable piece is a button (any AbstractButton), a MouseArea that takes the left button or a
// TapHandler that takes it, visible, enabled, shown inside the window and its clipping ancestors,
// and with a tap, click or press handler connected. During the press every tappable of the window
// has its signals held back, so nothing acts on it (no page opens, no request goes out); what
// would have acted is read from the pieces' pressed states while the button is down.
//
// When the centre of a piece lies under one of its own children that takes the press (a card
// with a button in the middle), other points of the piece are tried. A piece under something
// floating outside its list is pressed again after the list is scrolled to bring it clear, as a
// user would; one that stays covered fails.
class PressCheck
{
public:
    struct Result
    {
        int pressed = 0;        // pieces pressed and taken by their own handler alone
        int skipped = 0;        // pieces covered wholly by their own children
        QStringList failures;   // one line per piece that failed
    };

    explicit PressCheck(QQuickWindow *window) : m_window(window) {}
    // Presses every tappable piece shown under `root` (the window's content by default).
    Result run(QQuickItem *root = nullptr);

    // A readable name for a piece: object name, type and the place in the file it comes from.
    static QString describe(const QObject *piece);

private:
    struct Piece
    {
        QPointer<QObject> object;  // the button, MouseArea or TapHandler
        QPointer<QQuickItem> item; // the item it covers (the handler's parent)
    };
    QList<Piece> collect(QQuickItem *root) const;
    QList<QObject *> allTappables() const;
    // Presses at a scene point with every tappable held back; the pressed tappables and the item
    // that holds the mouse come back.
    QList<QObject *> pressAt(const QPointF &scenePos, QQuickItem **grabber);
    bool isTappable(QObject *object) const;

    QPointer<QQuickWindow> m_window;
};
