#pragma once

#include <QList>
#include <QObject>
#include <functional>

// Dialogs and bottom sheets behave like routes over the page that opened them: a back closes the
// topmost one first, a page pushed over them hides them until it closes, and they close when the
// page below them leaves the stack. Entries opened "over all pages" belong to no page.
class TNOverlayRoutes : public QObject
{
    Q_OBJECT
public:
    static TNOverlayRoutes *instance();

    // Registers an open overlay; `close` is called when a back or the stack closes it.
    int push(std::function<void()> close, bool overAllPages = false);
    // The overlay closed by itself (its service calls this).
    void remove(int id);
    bool isVisible(int id) const;
    bool isOpen(int id) const;
    int count() const { return int(m_entries.size()); }
    // Closes the topmost overlay; false when none is open.
    bool closeTop();

signals:
    void visibilityChanged();

private:
    explicit TNOverlayRoutes(QObject *parent = nullptr);
    void stackChanged();
    struct Entry {
        int id = 0;
        quint64 owner = 0;
        std::function<void()> close;
    };
    QList<Entry> m_entries;
    int m_nextId = 1;
};
