#include "framework/framework_controller.h"

#include "framework/open_controllers.h"

#include <QTimer>

namespace {
QVariant &pendingArguments()
{
    static QVariant value;
    return value;
}

FrameworkController::FrameScheduler &frameScheduler()
{
    static FrameworkController::FrameScheduler scheduler;
    return scheduler;
}
}

void FrameworkController::setFrameScheduler(FrameScheduler scheduler)
{
    frameScheduler() = std::move(scheduler);
}

void FrameworkController::afterNextFrame(QObject *context, std::function<void()> run)
{
    if (frameScheduler())
        frameScheduler()(context, std::move(run));
    else
        QTimer::singleShot(0, context, std::move(run));
}

void FrameworkController::setPendingArguments(const QVariant &value)
{
    pendingArguments() = value;
}

namespace {
// The controllers alive now, oldest first (controllers live on the main thread only).
QList<FrameworkController *> &living()
{
    static QList<FrameworkController *> list;
    return list;
}
}

FrameworkController::FrameworkController(QObject *parent)
    : QObject(parent)
{
    living().append(this);
}

FrameworkController::~FrameworkController()
{
    living().removeOne(this);
}

void OpenControllers::closeAll()
{
    // A controller closing may delete or make others: walk a copy, checking each is still alive.
    const QList<FrameworkController *> order = living();
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if (living().contains(*it))
            (*it)->close();
    }
}

void FrameworkController::setArguments(const QVariant &value)
{
    m_argumentsSet = true;
    m_argumentValue = value;
    m_arguments = value.toMap();
    emit argumentsChanged();
}

void FrameworkController::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!m_argumentsSet)
        setArguments(pendingArguments());
    onInit();
    // The ready step belongs after the frame that first shows the page, so nothing it starts
    // (requests, the next route) delays that frame.
    afterNextFrame(this, [this] {
        if (!m_closed)
            onReady();
    });
}

void FrameworkController::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_started)
        onClose();
    emit closed();
}
