#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "services/link/ui_port.h"

// The chat's confirm dialogs through the UI port: texts are translation keys; the handlers run
// while the owner lives, and close() ends the dialog the last handler came from.
class AiChatConfirm : public QObject
{
    Q_OBJECT
public:
    explicit AiChatConfirm(QObject *parent = nullptr) : QObject(parent) {}

    // Without `onCancel`, cancel closes the dialog.
    void show(const QString &title, const QString &content, const QString &confirm, const QString &cancel,
              bool barrierDismissible, std::function<void()> onConfirm, std::function<void()> onCancel = {});
    void close();

private:
    UiPort::Closer m_close;
};
