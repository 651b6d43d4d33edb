#include "framework/framework_controller.h"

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

FrameworkController::FrameworkController(QObject *parent)
    : QObject(parent)
{
}

FrameworkController::~FrameworkController() = default;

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
