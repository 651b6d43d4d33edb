/*
 * Converts chat message records to and from JSON, and answers questions about a record's media,
 * sender state and community identity. Reading is strict about types: one wrong member rejects the
 * whole record, while most absent members are allowed. Only part of the record is written, so
 * state such as `status` does not survive a round trip. A media address is either one the picture
 * policy allows or a local path, and the local path depends on the record being the signed-in
 * user's own unsent message.
 */
#include "tn_v2_message_model.h"

#include <QJsonDocument>
#include <cmath>
#include <limits>

#include "foundation/tn_json.h"
#include "network/tn_picture_policy.h"

namespace {
// An absent text is written as JSON null with its key kept, and fromJson reads null as absent
// again.
QJsonValue textOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

// A whole number that fits a signed 64-bit integer (a larger one is no time or type at all).
bool isWholeNumber(const QJsonValue &value)
{
    // The string test refuses a number written as text, such as "3", whatever wholeNumber makes of
    // it.
    return TNJsonUtil::wholeNumber(value).has_value() && !value.isString();
}
}

QJsonObject TNV2MessagModel::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("msgID"), textOrNull(msgID));
    json.insert(QStringLiteral("content"), textOrNull(content));
    json.insert(QStringLiteral("avatar"), textOrNull(avatar));
    json.insert(QStringLiteral("sender"), textOrNull(sender));
    json.insert(QStringLiteral("mediaUrl"), textOrNull(mediaUrl));
    json.insert(QStringLiteral("time"), time ? QJsonValue(*time) : QJsonValue());
    json.insert(QStringLiteral("replyMsg"), textOrNull(replyMsg));
    json.insert(QStringLiteral("itemType"), itemType);
    json.insert(QStringLiteral("nickName"), textOrNull(nickName));
    json.insert(QStringLiteral("userID"), textOrNull(userID));
    json.insert(QStringLiteral("msgCustomInfo"), textOrNull(msgCustomInfo));
    json.insert(QStringLiteral("msgFromWebInsrance"), textOrNull(msgFromWebInsrance));
    json.insert(QStringLiteral("openText"), openText);
    return json;
}

std::optional<TNV2MessagModel> TNV2MessagModel::fromJson(const QJsonObject &json, QString *error)
{
    // `error` may be null, and it is left untouched on success. The first failure ends the
    // reading, and the partly filled record is discarded.
    auto fail = [error](const QString &why) -> std::optional<TNV2MessagModel> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    TNV2MessagModel m;
    // These pointers refer to members of the local `m`, so `m` has to stay in place while the loop
    // fills it.
    const std::pair<const char *, std::optional<QString> *> texts[] = {
        {"msgID", &m.msgID},     {"content", &m.content},   {"avatar", &m.avatar},
        {"sender", &m.sender},   {"mediaUrl", &m.mediaUrl}, {"replyMsg", &m.replyMsg},
        {"nickName", &m.nickName}, {"userID", &m.userID},
    };
    for (const auto &[key, member] : texts) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isString())
            return fail(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
        *member = value.toString();
    }
    const QJsonValue time = json.value(QLatin1String("time"));
    if (!time.isUndefined() && !time.isNull()) {
        if (!isWholeNumber(time))
            return fail(QStringLiteral("\"time\" is not a whole number"));
        m.time = *TNJsonUtil::wholeNumber(time);
    }
    const QJsonValue itemType = json.value(QLatin1String("itemType"));
    const std::optional<qint64> type = isWholeNumber(itemType) ? TNJsonUtil::wholeNumber(itemType) : std::nullopt;
    // Unlike the other members, this one is required. The range is tested before the cast to int,
    // so 2147483648 is refused instead of being changed to another number.
    if (!type || *type < std::numeric_limits<int>::min() || *type > std::numeric_limits<int>::max())
        return fail(QStringLiteral("\"itemType\" is missing or not a whole number"));
    m.itemType = int(*type);
    for (const auto &[key, member] : {std::pair<const char *, std::optional<QString> *>{"msgCustomInfo", &m.msgCustomInfo},
                                      std::pair<const char *, std::optional<QString> *>{"msgFromWebInsrance", &m.msgFromWebInsrance}}) {
        const QJsonValue value = json.value(QLatin1String(key));
        // These two texts hold an empty object instead of staying unset. A record written with
        // null here therefore comes back with "{}", which communityIdentity parses to an empty
        // result.
        if (value.isUndefined() || value.isNull()) {
            *member = QStringLiteral("{}");
            continue;
        }
        if (!value.isString())
            return fail(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
        *member = value.toString();
    }
    const QJsonValue openText = json.value(QLatin1String("openText"));
    if (!openText.isUndefined() && !openText.isNull()) {
        if (!openText.isBool())
            return fail(QStringLiteral("\"openText\" is not a boolean"));
        m.openText = openText.toBool();
    }
    return m;
}

QJsonObject TNV2MessagModel::communityIdentity() const
{
    if (!msgCustomInfo)
        return {};
    // Text that is not valid JSON, or is JSON but not an object, gives the same empty result as no
    // custom info.
    const QJsonDocument doc = QJsonDocument::fromJson(msgCustomInfo->toUtf8());
    if (!doc.isObject())
        return {};
    QJsonObject out;
    for (const char *key : {"role", "level", "identity"}) {
        const QJsonValue value = doc.object().value(QLatin1String(key));
        // Values keep their JSON type, so a caller must accept both text and numbers. {"role":
        // "a", "level": 3, "identity": null, "x": 1} gives only role "a" and level 3.
        if (value.isString() || value.isDouble())
            out.insert(QLatin1String(key), value);
    }
    return out;
}

QString TNV2MessagModel::safeMediaAddress(const QString &signedInUserID) const
{
    const QString url = mediaUrl.value_or(QString()).trimmed();
    // An allowed web address is returned for any sender and any status; the local paths below are
    // considered only when this test fails.
    if (TNPicturePolicy::isAllowed(QUrl(url)))
        return url;
    if (!isOwnUnsent(signedInUserID))
        return QString();
    // The user's own message still being sent: its local file.
    if (itemType == V2TIM_ELEM_TYPE_IMAGE && content && !content->isEmpty())
        return *content;
    // For other types, or a picture without content, the media address itself may be the local
    // path. Text with "://" has already failed the policy above and must not pass as a file, and
    // text starting with a bracket is not taken as a path either. The empty result means there is
    // nothing to show, and imageViewerArguments skips such a record.
    if (!url.isEmpty() && !url.startsWith(QLatin1Char('[')) && !url.contains(QLatin1String("://")))
        return url;
    return QString();
}

bool TNV2MessagModel::isOwnUnsent(const QString &signedInUserID) const
{
    // The signed-in ID must not be empty: an absent sender is compared as empty text, so with
    // nobody signed in such a record would otherwise count as the user's own.
    const bool own = !signedInUserID.isEmpty() && sender.value_or(QString()) == signedInUserID;
    // Every status other than these four counts as unsent, which includes failed messages and the
    // status 0 that aiEcho sets.
    return own && status != V2TIM_MSG_STATUS_SEND_SUCC && status != V2TIM_MSG_STATUS_HAS_DELETED
           && status != V2TIM_MSG_STATUS_LOCAL_REVOKED && status != V2TIM_MSG_STATUS_LOCAL_IMPORTED;
}

TNV2MessagModel TNV2MessagModel::aiEcho(const QString &msgID, const QString &content, const QString &avatar,
                                        const QString &sender, qint64 nowMs, const QString &botID,
                                        const QString &chatType)
{
    TNV2MessagModel echo;
    echo.msgID = msgID;
    echo.content = content;
    echo.avatar = avatar;
    echo.sender = sender;
    // Whole seconds, rounded up: a send 200 ms after a second shows the next second.
    echo.time = nowMs / 1000 + (nowMs % 1000 > 0 ? 1 : 0);
    echo.status = 0;
    // Set to empty text instead of left unset, so toJson writes "" here and for `nickName`, not
    // null.
    echo.userID = QString();
    echo.itemType = 0;
    echo.nickName = QString();
    echo.openText = false;
    echo.botID = botID;
    echo.isAIReply = false;
    echo.chatType = chatType;
    echo.typeDetail = QString();
    echo.regenerated = false;
    echo.regenerating = false;
    echo.contentKind = QStringLiteral("text");
    return echo;
}
