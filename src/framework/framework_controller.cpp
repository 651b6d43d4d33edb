#include "framework/framework_controller.h"

#include <QTimer>

namespace {
QVariant &pendingArguments()
{
    static QVariant value;
    return value;
}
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
    QTimer::singleShot(0, this, [this] {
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
