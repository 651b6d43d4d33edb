#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "services/link/ui_port.h"

namespace BuilderSupport {
// Asks with the shared confirm dialog (title, content, "ack" and "cancel" by translation key) and
// runs `onConfirm` after closing it, only while `context` lives.
void confirmKeys(const QString &titleKey, const QString &contentText, bool barrierDismissible, QObject *context,
                 std::function<void()> onConfirm);
}
