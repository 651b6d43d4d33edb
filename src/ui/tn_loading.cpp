/*
 * Keeps the ids of the open loading overlays, which are not reused, and signals only when the set
 * goes from empty to filled or back, so overlapping commands share one shown state.
 */
#include "ui/tn_loading.h"

#include <QJSEngine>
#include <QPointer>

#include "framework/navigator.h"

TNLoading::TNLoading(QObject *parent)
    : QObject(parent)
{
    connect(Navigator::instance(), &Navigator::stackChanged, this, &TNLoading::closeAll);
}

TNLoading *TNLoading::instance()
{
    static TNLoading *loading = new TNLoading();
    return loading;
}

TNLoading *TNLoading::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

std::function<void()> TNLoading::show()
{
    const int id = instance()->open();
    return [id] { instance()->close(id); };
}

int TNLoading::open()
{
    const int id = m_nextId++;
    const bool was = showing();
    m_open.append(id);
    if (!was)
        emit showingChanged();
    return id;
}

void TNLoading::close(int id)
{
    // An id that closeAll() already dropped removes nothing here, so a late handle emits no
    // signal.
    if (m_open.removeAll(id) > 0 && m_open.isEmpty())
        emit showingChanged();
}

void TNLoading::closeAll()
{
    if (m_open.isEmpty())
        return;
    m_open.clear();
    emit showingChanged();
}
