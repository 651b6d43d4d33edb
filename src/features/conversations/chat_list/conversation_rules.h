#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <limits>
#include <optional>

#include "features/conversations/data/conversation_model.h"

// The instant-messaging conversation as the list reads it.
struct ImConversationInfo {
    QString conversationID;
    QString userID;
    QString groupID;
    QString groupType;
    QString showName;
    QString faceUrl;
    bool isPinned = false;
    bool hasLastMessage = false;
    int lastStatus = 0;   // 4 deleted, 6 revoked
    int lastElemType = 0; // 1 text, 3 picture, 5 video
    QString lastText;
    QString lastMsgID;
    qint64 lastTimestamp = 0; // seconds
    int unreadCount = 0;      // the messaging side's count of unread messages
};

// A received one-to-one instant message as the list reads it.
struct ImIncomingMessage {
    int elemType = 0;
    QString text;
    QString sender;
    qint64 timestamp = 0; // seconds
    QString faceUrl;
    QString nickName;
};

// The echo of an AI request the user sent.
struct AiEcho {
    QString content;
    int itemType = 0; // 3 picture, 5 video
    qint64 timeSeconds = 0;
    QString id;
    QString kind; // "bot" or "scene"
};

// An AI reply from the AI account as the list reads it: the decoded AIMessage with the members
// the list acts on.
struct AiReply {
    QString aiType;
    QString botID;
    QString indexID = QStringLiteral("1");
    QString contentType;
    QString content;
    std::optional<QString> usage;
    QString typeDetail;
    std::optional<qint64> time; // "AI_MsgTime" in seconds; none when absent
    std::optional<QString> emotion;
    std::optional<QString> dress;
    // None when the text does not decode as an AIMessage, its "botID" is not a character or
    // scene ID, or its "AI_MsgTime" is present but not a whole number.
    static std::optional<AiReply> parse(const QString &text);
    QString chatKind() const;
    bool isNotice() const { return contentType == QLatin1String("3"); }
};

// An official character as the list needs it.
struct OfficialBotInfo {
    QString botID;
    QString name;
    QString avatar;
};

struct BotDisplayState {
    int botId = 0;
    int index = 0;
    QString emotion;
    QString dress;
    bool operator==(const BotDisplayState &) const = default;
};

// A standard confirm dialog: title and content texts, buttons by their texts ("" hides cancel).
struct NoticeDialogSpec {
    enum Confirm { Close, Resend, OpenAssets };
    QString content;
    QString cancelKey;  // translation key, "" for none
    QString confirmKey; // translation key
    Confirm confirm = Close;
};

namespace ConversationRules {
// Seconds between the service's "Date_Last" and UTC.
constexpr qint64 serviceTimeOffset = 28800;
// An AI reply without a time gets this one (in 1970), so it sinks below dated rows.
constexpr qint64 missingReplyTime = 17000000;

// Preview of an instant message by its element type.
QString messagePreview(int elemType, const QString &text);
// Rows of people from the conversation list; a row is unread while the messaging side counts
// unread messages in its conversation. Sets *hasUnreadFriend when a row is unread.
QList<ConversationData> peopleRows(const QList<ImConversationInfo> &conversations,
                                   bool *hasUnreadFriend);
// Rows of AI conversations, with pins and stored unread flags.
QList<ConversationData> aiRows(const ChatList &list, const PinnedAiLists &pins, const QList<OfficialBotInfo> &officials,
                               const QJsonObject &unreadFlags);
// Pinned first, then newest first.
bool rowBefore(const ConversationData &a, const ConversationData &b);
void sortRows(QList<ConversationData> &rows);
// Rows that appear twice (same botID and type) keep only their first occurrence.
void dropDuplicates(QList<ConversationData> &rows);
// Whether an AI row is pinned according to the pinned lists (type and ID decide the list).
std::optional<bool> pinnedState(const PinnedAiLists &pins, const ConversationData &row);

// "editType" of a row: 1 official character, 2 user-made character, 4 scene; 0 when none.
int editTypeOf(const QString &type, const QString &botID);

// Points after a reply used `usage`: free points go first; paid points never go below zero.
struct Points {
    qint64 paid = 0;
    qint64 free = 0;
    bool operator==(const Points &) const = default;
};
Points applyUsage(Points before, qint64 usage);

// The display state to store after a reply, or none. Only official characters keep one, and
// only with known names (the official characters' emotions and dresses).
std::optional<BotDisplayState> displayStateAfterReply(const AiReply &reply, const std::optional<BotDisplayState> &stored);

NoticeDialogSpec noticeDialog(const AiReply &reply);

}

// Whether incoming messages are held back: from start until 1 s after the first reload, and
// again from an instant-messaging log-out until 1 s after the next reload. One deadline, so a
// later reload restarts it and a log-out cancels it.
class UpdateSuspension
{
public:
    bool isSuspended(qint64 nowMs) const { return nowMs < m_resumeAt; }
    void reloadFinished(qint64 nowMs)
    {
        if (isSuspended(nowMs))
            m_resumeAt = nowMs + 1000;
    }
    void logout() { m_resumeAt = std::numeric_limits<qint64>::max(); }

private:
    qint64 m_resumeAt = std::numeric_limits<qint64>::max();
};
