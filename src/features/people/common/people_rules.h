#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include "models/chat_records.h"
#include "platform/im/im_types.h"

// One pending friend request as the request pages show it.
struct TNFriendApplication {
    QString userID;
    QString avatar;
    QString name;
    QString addWording;
    qint64 addTime = 0;
    int type = V2TIM_FRIEND_APPLICATION_COME_IN;

    QVariantMap toVariant() const;
    static TNFriendApplication fromVariant(const QVariantMap &map);
    // The key by which a request is remembered as read: the applicant and the time it was made.
    QString readKey() const;
};

namespace PeopleRules {
// The requests the list shows, in the client's order: not those the user sent, nor those of
// service accounts (an ID containing "bot" or "admin").
QList<TNFriendApplication> listedApplications(const QList<V2TimFriendApplication> &applications);
// The badge: the shown requests that the user has not read yet.
int pendingBadge(const QList<TNFriendApplication> &listed, const QSet<QString> &readKeys);

// The request message: at most 50 user-perceived characters and at most 256 UTF-8 bytes.
constexpr int kApplyMessageLimit = 50;
constexpr int kApplyMessageBytes = 256;
int graphemeCount(const QString &text);
// The text the field keeps after an edit: the new one when it fits both limits, else the old one.
QString applyMessageEdit(const QString &oldText, const QString &newText);

// A friend row from the short profile the service answers for it; none when the entry is missing
// or one of its members is not text.
std::optional<UserModelFriend> friendFromProfile(const QString &userID, const QJsonObject &answer);
QVariantMap friendVariant(const UserModelFriend &row);
QVariantList friendVariants(const QList<UserModelFriend> &rows);
// Adds new friends at the end, each user once: a friend already listed keeps its row.
QList<UserModelFriend> mergeFriends(QList<UserModelFriend> rows, const QList<UserModelFriend> &added);
}
