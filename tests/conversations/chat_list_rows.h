#pragma once

#include <QJsonObject>
#include <QStringList>

#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "services/session/user_service.h"

// Reading the chats tab's rows in tests.
namespace ChatRows {
// Signs a stand-in session in: the profile that commands read and the assets.
inline void signIn(const QJsonObject &session)
{
    TNUserProfileModel profile;
    profile.ID = session.value(QStringLiteral("ID")).toString();
    profile.verify = session.value(QStringLiteral("verify")).toString();
    Userservice::instance()->saveUserProfileInfo(profile);
    Userservice::instance()->saveUserAssertsInfo(TNUserAssertsModel());
}

// The rows in order as "type:botID", with "*" after an unread one.
inline QStringList order(const ChatListPageController &c)
{
    QStringList out;
    for (const auto &r : c.rows())
        out.append(r.type + QLatin1Char(':') + r.botID + (r.isUnread ? QStringLiteral("*") : QString()));
    return out;
}

// The row of a conversation, or null.
inline const ConversationData *find(const ChatListPageController &c, const QString &id, const QString &type)
{
    for (const auto &r : c.rows())
        if (r.isSame(id, type))
            return &r;
    return nullptr;
}
}
