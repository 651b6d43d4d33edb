#pragma once

// The one chat-message record that every chat page shows. Pages hold records through shared
// pointers and change them in place (status, content, IDs, flags), then refresh their lists.

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

#include "platform/im/im_types.h"

struct TNV2MessagModel {
    std::optional<QString> msgID;
    std::optional<QString> content;
    std::optional<QString> avatar;
    std::optional<QString> nickName;
    std::optional<QString> sender;
    std::optional<QString> mediaUrl;
    std::optional<QString> cloudCustomData;
    std::optional<qint64> time; // seconds in the AI conversation, milliseconds elsewhere
    int itemType = 0;
    std::optional<QString> replyMsg;
    std::optional<QString> userID;
    int status = 0; // 2 sent, 3 send failed, 4 deleted, 6 revoked
    std::optional<int> imageWidth;
    std::optional<int> imageHeight;
    std::optional<V2TimUserFullInfo> revokerInfo;
    std::optional<QString> msgFromWebInsrance;
    std::optional<QString> msgCustomInfo;
    bool openText = false;
    bool isAIReply = false;
    QString chatType;
    QString botID;
    QString typeDetail;
    bool regenerated = false;
    bool regenerating = false;
    QString contentKind;
    // The creation ID of the user's own message while it is not sent (kept on this device when
    // sending failed); not part of the record's JSON.
    QString localID;

    // The 13 keyed members in their fixed order (absent ones as null).
    QJsonObject toJson() const;
    // Fails (none, with a reason) on a wrongly typed value or a missing "itemType".
    static std::optional<TNV2MessagModel> fromJson(const QJsonObject &json, QString *error = nullptr);
    // The record of the user's own AI message once it is sent (and the bubble that stays when it
    // could not be sent): the given IDs and text, time = nowMs in seconds rounded up, status 0,
    // userID "", itemType 0, nickName "", kind "text", every flag false, the rest absent.
    static TNV2MessagModel aiEcho(const QString &msgID, const QString &content, const QString &avatar,
                                  const QString &sender, qint64 nowMs, const QString &botID, const QString &chatType);
    // The cloud custom data read as the sender's community identity {"role", "level", "identity"}:
    // display hints only, never permissions. Empty for anything that is not such an object.
    QJsonObject communityIdentity() const;
    // The media address to show: a remote address the picture rule allows, or, for the user's own
    // messages not sent yet, the local path. Anything else the rule refuses gives "".
    QString safeMediaAddress(const QString &signedInUserID) const;
    // The user's own message that has not gone out (being sent, or failed): the only records
    // whose media may be a file of this machine.
    bool isOwnUnsent(const QString &signedInUserID) const;
};

using TNV2MessagModelPtr = std::shared_ptr<TNV2MessagModel>;
