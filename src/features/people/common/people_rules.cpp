/*
 * Turns the client's friend requests and the service's profile answers into the rows the people
 * pages show, and keeps no state of its own. A request passes through listedApplications, is
 * counted by pendingBadge against the stored read keys, and crosses a route as the map from
 * toVariant, which fromVariant reads back. A friend comes in through friendFromProfile, is joined
 * to the list by mergeFriends and reaches the view through friendVariants.
 */
#include "features/people/common/people_rules.h"

#include <QJsonObject>
#include <QTextBoundaryFinder>
#include <string_view>

#include "foundation/tn_text_limit.h"
#include "foundation/tn_json.h"

QVariantMap TNFriendApplication::toVariant() const
{
    // These keys must stay the same as those fromVariant reads: one renamed on this side only
    // would come back as its default.
    return {{QStringLiteral("userID"), userID}, {QStringLiteral("avatar"), avatar},
            {QStringLiteral("name"), name},     {QStringLiteral("addWording"), addWording},
            {QStringLiteral("addTime"), addTime}, {QStringLiteral("type"), type}};
}

TNFriendApplication TNFriendApplication::fromVariant(const QVariantMap &map)
{
    TNFriendApplication a;
    a.userID = map.value(QStringLiteral("userID")).toString();
    a.avatar = map.value(QStringLiteral("avatar")).toString();
    a.name = map.value(QStringLiteral("name")).toString();
    a.addWording = map.value(QStringLiteral("addWording")).toString();
    a.addTime = TNJsonUtil::wholeNumber(map.value(QStringLiteral("addTime"))).value_or(0);
    a.type = map.value(QStringLiteral("type"), int(V2TIM_FRIEND_APPLICATION_COME_IN)).toInt();
    return a;
}

QString TNFriendApplication::readKey() const
{
    // User "u7" with addTime 1700 gives "u7:1700", so a later request by the same user has a new
    // key and counts as unread.
    return userID + QLatin1Char(':') + QString::number(addTime);
}

namespace PeopleRules {

QList<TNFriendApplication> listedApplications(const QList<V2TimFriendApplication> &applications)
{
    QList<TNFriendApplication> out;
    for (const V2TimFriendApplication &a : applications) {
        // The ID match is case-sensitive and finds the word at any place: "robot7" is left out,
        // "Bot7" is kept.
        if (a.userID.contains(QLatin1String("bot")) || a.userID.contains(QLatin1String("admin"))
            || a.type == V2TIM_FRIEND_APPLICATION_SEND_OUT)
            continue;
        TNFriendApplication row;
        row.userID = a.userID;
        row.avatar = a.faceUrl;
        row.name = a.nickname.isEmpty() ? a.userID : a.nickname;
        row.addWording = a.addWording;
        row.addTime = a.addTime;
        row.type = a.type;
        out.append(row);
    }
    return out;
}

int pendingBadge(const QList<TNFriendApplication> &listed, const QSet<QString> &readKeys)
{
    int count = 0;
    for (const TNFriendApplication &a : listed)
        if (!readKeys.contains(a.readKey()))
            ++count;
    return count;
}

int graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // Each call moves to the end of the next cluster and gives -1 after the last, so "e" with a
    // combining accent counts as 1 and an empty text as 0.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString applyMessageEdit(const QString &oldText, const QString &newText)
{
    // Tested before the limits and in UTF-16 units, so a text already over a limit can still be
    // shortened step by step.
    if (newText.size() <= oldText.size())
        return newText; // deleting always works
    // Neither limit covers the other: 51 plain letters fail the first, while 11 family emoji of 25
    // bytes each are only 11 characters but 275 bytes and fail the second.
    if (graphemeCount(newText) > kApplyMessageLimit || TNTextLimit::utf8Length(newText) > kApplyMessageBytes)
        return oldText;
    return newText;
}

std::optional<UserModelFriend> friendFromProfile(const QString &userID, const QJsonObject &answer)
{
    const QJsonValue entry = answer.value(QStringLiteral("list")).toObject().value(userID);
    if (!entry.isObject())
        return std::nullopt;
    const QJsonObject o = entry.toObject();
    UserModelFriend row;
    row.userID = userID;
    for (const auto &[key, field] : {std::pair{"avatar", &row.avatar}, std::pair{"name", &row.name},
                                     std::pair{"signature", &row.signature}}) {
        const QJsonValue v = o.value(QLatin1String(key));
        // Only the avatar may be absent. A missing name or signature, or a null in any of the
        // three, rejects the whole row.
        if (v.isUndefined() && key == std::string_view("avatar"))
            continue;
        if (!v.isString())
            return std::nullopt;
        *field = v.toString();
    }
    row.status = 1;
    return row;
}

QVariantMap friendVariant(const UserModelFriend &row)
{
    // The ID stands in for an empty name only in this map; the row itself keeps the empty name, so
    // code that reads rows directly needs its own fallback.
    return {{QStringLiteral("userID"), row.userID},
            {QStringLiteral("avatar"), row.avatar},
            {QStringLiteral("name"), row.name.isEmpty() ? row.userID : row.name},
            {QStringLiteral("signature"), row.signature},
            {QStringLiteral("status"), row.status}};
}

QVariantList friendVariants(const QList<UserModelFriend> &rows)
{
    QVariantList out;
    for (const UserModelFriend &row : rows)
        out.append(friendVariant(row));
    return out;
}

QList<UserModelFriend> mergeFriends(QList<UserModelFriend> rows, const QList<UserModelFriend> &added)
{
    for (const UserModelFriend &a : added) {
        // Checked against the growing list, so a user repeated in added also gets one row: A, B
        // joined with B, C, C gives A, B, C.
        const bool known = std::any_of(rows.cbegin(), rows.cend(), [&](const UserModelFriend &r) { return r.userID == a.userID; });
        if (!known)
            rows.append(a);
    }
    return rows;
}
}
