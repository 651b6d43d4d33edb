#pragma once

// What the chats tab's files share: the service link, the UI port, the session command with its
// members, the decoded answer, and the key that names a row by its type and ID.

#include <QJsonObject>

#include "services/link/service_link.h"
#include "services/link/tn_command.h"
#include "services/link/ui_port.h"

namespace ChatListSupport {
inline ServiceLink *link()
{
    return ServiceLink::instance();
}

inline UiPort *ui()
{
    return UiPort::instance();
}

inline TNCommand command(const QString &type, const QVariantMap &members = {})
{
    TNCommand c = TNCommand::session(type);
    c.merge(members);
    return c;
}

inline QJsonObject answerOf(const TNRespones<> &r)
{
    return r.json.value_or(QJsonObject());
}

inline QString rowKey(const QString &type, const QString &botID)
{
    return type + QLatin1Char('\x1f') + botID;
}
}
