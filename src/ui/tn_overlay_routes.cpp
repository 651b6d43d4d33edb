/*
 * Keeps the open overlays in one list, oldest first, and closes them on a back or when the page
 * stack changes. An entry is tied to the page that was on top when it was pushed, and visibility
 * is worked out on demand by comparing that page with the current top. remove() drops an entry
 * without running its close callback; closeTop() and stackChanged() take entries out first and
 * then run it.
 */
#include "ui/tn_overlay_routes.h"

#include "framework/navigator.h"

TNOverlayRoutes::TNOverlayRoutes(QObject *parent)
    : QObject(parent)
{
    Navigator *navigator = Navigator::instance();
    navigator->setBackInterceptor([this] { return closeTop(); });
    connect(navigator, &Navigator::stackChanged, this, &TNOverlayRoutes::stackChanged);
}

TNOverlayRoutes *TNOverlayRoutes::instance()
{
    static TNOverlayRoutes *routes = new TNOverlayRoutes();
    return routes;
}

int TNOverlayRoutes::push(std::function<void()> close, bool overAllPages)
{
    Entry entry;
    entry.id = m_nextId++;
    // Owner 0 belongs to no page: the entry shows whatever page is on top, and stackChanged()
    // never orphans it.
    entry.owner = overAllPages ? 0 : Navigator::instance()->topPageId();
    entry.close = std::move(close);
    m_entries.append(entry);
    emit visibilityChanged();
    return entry.id;
}

void TNOverlayRoutes::remove(int id)
{
    // An unknown id is ignored, so a close callback may call this for an entry that closeTop() has
    // already taken out.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).id == id) {
            m_entries.removeAt(i);
            emit visibilityChanged();
            return;
        }
    }
}

bool TNOverlayRoutes::isOpen(int id) const
{
    for (const Entry &entry : m_entries) {
        if (entry.id == id)
            return true;
    }
    return false;
}

bool TNOverlayRoutes::isVisible(int id) const
{
    for (const Entry &entry : m_entries) {
        if (entry.id == id)
            return entry.owner == 0 || entry.owner == Navigator::instance()->topPageId();
    }
    return false;
}

bool TNOverlayRoutes::closeTop()
{
    // The topmost overlay that is on screen: one hidden under a newer page is not closed by a
    // back meant for that page.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (!isVisible(m_entries.at(i).id))
            continue;
        // Copied and removed before the callback runs, because the callback may itself push or
        // remove overlays and so change the list.
        const Entry entry = m_entries.at(i);
        m_entries.removeAt(i);
        if (entry.close)
            entry.close();
        emit visibilityChanged();
        return true;
    }
    return false;
}

void TNOverlayRoutes::stackChanged()
{
    Navigator *navigator = Navigator::instance();
    QList<Entry> orphaned;
    // Walks backwards so that taking an entry out does not shift those still to be checked. The
    // callbacks wait until the loop is over, as they may change the list.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        const Entry &entry = m_entries.at(i);
        if (entry.owner != 0 && !navigator->hasPage(entry.owner))
            orphaned.append(m_entries.takeAt(i));
    }
    for (const Entry &entry : std::as_const(orphaned)) {
        if (entry.close)
            entry.close();
    }
    // Emitted even when nothing was orphaned, since a new top page alone changes what isVisible()
    // answers.
    emit visibilityChanged();
}
