#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <optional>

#include "features/aichat/common/aichat_record.h"
#include "models/chat_records.h"
#include "services/tn_v2_message_model.h"

// The rules of the AI chat that need no service: kinds and keys, commands, reply parsing,
// experience and expression, time lines, the history sheet's drag positions, the input limit and
// the transcript text. Everything here is pure so it can be checked case by case.
namespace AiChatRules {

inline constexpr int kInputByteLimit = 6000;

// IDs, kind codes, command words, the AI account and the unread key are the wire rules of
// models/character_id.h and models/ai_message.h; this file holds what the chat page does with them.

// --- identity -------------------------------------------------------------------------------
// Official character: kind "bot" and an official ID.
bool isOfficial(const QString &type, const QString &id);
// The key of drafts and placements: kind, "_", id ("bot_25").
QString chatKey(const QString &type, const QString &id);

// --- commands -------------------------------------------------------------------------------
// What a tap on send does with the field's text.
enum class SendDecision { Nothing, Send, ConfirmCommand };
SendDecision decideSend(const QString &text, bool continueOpen);
// The botList of a request: the replying characters for the user's text and "/openChatting",
// none (null) for the other commands.
std::optional<QStringList> botListFor(const QString &text, const QStringList &replyIds);

// --- replies --------------------------------------------------------------------------------
// "usage" as experience points: a whole number, 0 when absent or not a number.
qint64 usagePoints(const QJsonValue &usage);
// Display kind by the text of "contentType": "1" text, "2" tip, "3" alert, otherwise text.
QString msgTypeOf(const QJsonValue &contentType);

struct ParsedReply {
    QString botID;
    QString aiType;      // text form, "" when absent
    QString contentType; // text form
    QString charID;      // scene replies
    QString state;
    QJsonValue usage;
    AiChatRecord record;
};
// How the chat page reads a reply: the decoded record (AIMessage or SceneAIMessage) made into a
// shown record; none when the record does not decode or "AI_MsgTime" is present but not a whole
// number. A scene reply needs "AI_MsgTime".
std::optional<ParsedReply> parseCharacterReply(const QJsonObject &json);
std::optional<ParsedReply> parseSceneReply(const QJsonObject &json);
// The same from the text of a reply message; none unless it is a JSON object.
std::optional<ParsedReply> readReply(const QString &chatType, const QString &text);
// Whether a parsed reply belongs to this chat: its id and (when given) its kind code match.
bool replyBelongs(const ParsedReply &reply, const QString &type, const QString &id);
// Whether the echo of a sent text belongs to this chat: its ID and kind are this chat's.
bool echoBelongs(const AiChatRecord &echo, const QString &type, const QString &id);
// The shown record of the echo of the user's sent message.
AiChatRecord recordOfEcho(const TNV2MessagModel &echo);
// The bubble of the user's message that could not be sent: the echo record of it, marked so that
// it can be sent again.
AiChatRecord unsentRecord(const QString &localID, const QString &content, const QString &avatar,
                          const QString &sender, qint64 nowMs, const QString &botID, const QString &chatType);

// --- history --------------------------------------------------------------------------------
struct SceneRole {
    QString botId;
    QString name;
    QString avatar;
};
// The shown record of one history entry: the speaking scene character (by the entry's ID) gives
// name and avatar, else the chat's avatar.
AiChatRecord historyRecord(const ChatItem &entry, const QString &chatId, const QString &chatAvatar,
                           const QString &userId, const QList<SceneRole> &sceneRoles);

// --- cells ----------------------------------------------------------------------------------
// Time line above message `index` of a newest-first list: the oldest message, or more than 900 s
// after the next older one.
bool showTimeLine(const QList<AiChatRecord> &list, int index);
// The notice of AI-generated content: the oldest message, or a "reset" reply.
bool showAiNotice(const QList<AiChatRecord> &list, int index);
// The regenerate row: under the newest message when it is a text reply of the AI, outside scenes.
bool showRegenerateRow(const QList<AiChatRecord> &list, int index, const QString &chatType, const QString &userId);
// Long-press menu items: "copy", "delete", "edit".
QStringList menuItems(const AiChatRecord &record, const QString &chatType);

// --- history sheet drag -----------------------------------------------------------------------
struct DragState {
    double topDistance = 0;
    std::optional<bool> showList; // set when the step switches the list
};
// The lowest position in per cent of the panel height H with an input bar of height B.
double lowestPercent(double H, double B);
double lowestDistance(double H, double B);
DragState dragUpdate(double T, double S, double H, double B, double d);
DragState dragEnd(double T, double H, double B);
bool initialShowList(double T, double H, double B);

// --- input ----------------------------------------------------------------------------------
bool fitsInputLimit(const QString &text, int limit = kInputByteLimit);

// --- storyline activity -----------------------------------------------------------------------
// Active when "Date_Active" is less than 7 whole days ago (or in the future); none when the
// text does not parse.
std::optional<bool> isActive(const QString &dateText, const QDateTime &now);

// --- transcript -----------------------------------------------------------------------------
struct TranscriptContext {
    QString type;
    QString showName;
    QString storyLineIndex;
    QString storyLineName;
    QString userId;
    QString userName;
};
QString transcriptHeader(const AiChatRecord &message, const TranscriptContext &ctx);
// Messages oldest first.
QString transcript(const QList<AiChatRecord> &messages, const TranscriptContext &ctx);

// --- sheets ---------------------------------------------------------------------------------
// A slider's value rounded to one decimal place, halves away from zero (0.45 -> 0.5).
double roundToTenth(double value);
// Shortest decimal text with at least one digit after the point (0.5, 1.0).
QString decimalText(double value);
// The scale range of the placement editor's slider, and how far a placement may move: the
// offsets of a picture stay within one window size (logical pixels), those of the official stage
// within the stage's unit range (its factor of 500 makes 1.0 one full 500-pixel stage width).
inline constexpr double kPlacementScaleMin = 0.5;
inline constexpr double kPlacementScaleMax = 3.0;
inline constexpr double kPlacementOffsetLimit = 2000;
inline constexpr double kStageOffsetLimit = 4;
struct Placement {
    double x = 0;
    double y = 0;
    double scale = 1;
};
// One drag step (dx, dy with y downwards) on a placement: official stage offsets move by 0.002
// per pixel, everything else by one pixel; both are clamped.
Placement dragPlacement(Placement p, double dx, double dy, bool officialStage);
Placement clampPlacement(Placement p, bool officialStage);
// The reply-order list after dragging the row at `from` to the drop position `to` (a drop
// position counts the gaps between rows, 0 to size).
template <typename T>
QList<T> moveRow(QList<T> list, int from, int to)
{
    if (from < 0 || from >= list.size() || to < 0 || to > list.size())
        return list;
    if (from < to)
        --to;
    T item = list.takeAt(from);
    list.insert(to, item);
    return list;
}
// The mode sheet's option tables: {replyIndex, name key, description key} in shown order.
struct ModeOption {
    int replyIndex;
    const char *name;
    const char *desc;
};
const QList<ModeOption> &replyStyles();
const QList<ModeOption> &replyLengths();
// The temperature shown and sent while the user's record holds none: the service's own default.
inline constexpr double kTemperatureDefault = 0.8;
// The members of "edit_User_AI_Setting" for a record, in the service's order; an absent member
// goes as null, an absent temperature as the default the service applies.
QList<QPair<QString, QVariant>> modeRequestMembers(const TNModeData &data);
} // namespace AiChatRules
