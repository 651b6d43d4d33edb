/*
 * Builds the chat list's rows and works out what an AI reply changes, using only the arguments
 * each function is given and no state of its own. Conversations from instant messaging go through
 * peopleRows and the service's AI lists through aiRows, both giving ConversationData with times in
 * seconds on one scale, so sortRows can order them together. AiReply::parse decodes a reply, and
 * applyUsage, displayStateAfterReply and noticeDialog then return new values for the caller to
 * store or show.
 */
#include "features/conversations/chat_list/conversation_rules.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <vector>

#include "models/ai_message.h"
#include "models/character_id.h"
#include "models/official_bot_models.h"
#include "foundation/tn_json.h"
#include "foundation/language.h"

std::optional<AiReply> AiReply::parse(const QString &text)
{
    const auto m = AIMessage::fromText(text);
    if (!m || !CharacterId::read(m->botID))
        return std::nullopt;
    const AIMessageFormat::ReplyTime time = m->time();
    if (!time.readable())
        return std::nullopt;
    AiReply reply;
    reply.botID = m->botID;
    reply.aiType = m->aiTypeText();
    reply.indexID = m->indexID;
    reply.contentType = m->contentTypeText();
    reply.content = m->content.value_or(QString());
    // Usage stays optional, so a reply without it can be told from one with empty text; content
    // and typeDetail lose that difference.
    reply.usage = TNJsonUtil::textFormOrAbsent(m->usage);
    reply.typeDetail = m->typeDetail.value_or(QString());
    reply.time = time.seconds;
    reply.emotion = m->emotion;
    reply.dress = m->dress;
    return reply;
}

// An aiType other than "3" or "4", an empty one included, counts as "bot". noticeDialog and
// displayStateAfterReply branch on this result.
QString AiReply::chatKind() const
{
    if (aiType == QLatin1String("3") || aiType == QLatin1String("4"))
        return QStringLiteral("scene");
    return QStringLiteral("bot");
}

namespace ConversationRules {

// An element type not listed falls back to the text, whereas peopleRows leaves its preview empty
// in that case.
QString messagePreview(int elemType, const QString &text)
{
    switch (elemType) {
    case 1: return text;
    case 3: return QStringLiteral("[Pic]");
    case 5: return QStringLiteral("[Video]");
    default: return text;
    }
}

QList<ConversationData> peopleRows(const QList<ImConversationInfo> &conversations, bool *hasUnreadFriend)
{
    QList<ConversationData> rows;
    rows.reserve(conversations.size());
    for (const ImConversationInfo &c : conversations) {
        // Only one-to-one conversations have an empty groupType. One without a last message has no
        // preview or time to sort by, so it gets no row.
        if (!c.groupType.isEmpty() || !c.hasLastMessage)
            continue;
        // The number itself is not used; the conversion only tests that the user ID is a whole
        // number. An ID such as "abc" gets no row.
        bool ok = false;
        c.userID.toLongLong(&ok);
        if (!ok)
            continue;
        QString preview;
        // The status is tested before the element type, so a deleted or revoked picture shows the
        // bracketed notice and not "[Pic]".
        if (c.lastStatus == 4 || c.lastStatus == 6)
            preview = QLatin1Char('[') + LanguageConfig::translate(QStringLiteral("messageBotFound")) + QLatin1Char(']');
        else if (c.lastElemType == 1)
            preview = c.lastText;
        else if (c.lastElemType == 3)
            preview = QStringLiteral("[Pic]");
        else if (c.lastElemType == 5)
            preview = QStringLiteral("[Video]");
        const bool unread = c.unreadCount > 0;
        // The flag is raised here but never cleared, so the caller must set it to false first. A
        // null pointer is accepted, and skipped conversations do not count.
        if (unread && hasUnreadFriend)
            *hasUnreadFriend = true;
        ConversationData row;
        row.showName = c.showName;
        row.avatar = c.faceUrl;
        row.lastMsg = preview;
        row.lastMsgID = c.lastMsgID;
        row.lastMsgTime = c.lastTimestamp;
        row.botID = c.userID;
        row.type = QStringLiteral("user");
        row.isUnread = unread;
        row.isPinned = c.isPinned;
        row.groupID = c.groupID;
        row.conversationID = c.conversationID;
        rows.append(std::move(row));
    }
    return rows;
}

// Each of the four lists has its own pinned list, and the row type is "bot" for chats and "scene"
// for scenes. The result is in list order, not sorted.
QList<ConversationData> aiRows(const ChatList &list, const PinnedAiLists &pins, const QList<OfficialBotInfo> &officials,
                               const QJsonObject &unreadFlags)
{
    QList<ConversationData> rows;
    rows.reserve(list.chatCustom.size() + list.chatOfficial.size() + list.sceneCustom.size() + list.sceneOfficial.size());
    auto make = [&](const ChatBot &bot, const QString &type, const QString &id, const QString &name,
                    const QString &avatar, const QStringList &pinned) {
        const auto date = TNJsonUtil::wholeNumber(bot.dateLast);
        if (!date)
            return; // an entry without a usable time is left out
        ConversationData row;
        row.type = type;
        row.botID = id;
        row.showName = name;
        row.avatar = avatar;
        row.lastMsg = bot.history;
        // Takes off the service's eight-hour offset so the time compares with the
        // instant-messaging rows: 1700028800 becomes 1700000000.
        row.lastMsgTime = *date - serviceTimeOffset;
        // The pin and the unread flag are both looked up by the ID the row carries, so the ID
        // passed to make must be the one used in those stores.
        row.isPinned = pinned.contains(id);
        row.isUnread = unreadFlags.value(AIMessageFormat::unreadKey(type, id)).toBool(false);
        rows.append(std::move(row));
    };
    const QString bot = QStringLiteral("bot");
    const QString scene = QStringLiteral("scene");
    for (const ChatBot &b : list.chatCustom)
        make(b, bot, b.id, b.name.value_or(b.id), b.avator.value_or(QString()), pins.chatCustom);
    // An official entry takes its name and avatar from the first match in officials. Without a
    // match the ID serves as the name and the avatar stays empty.
    for (const ChatBot &b : list.chatOfficial) {
        QString name = b.id;
        QString avatar;
        for (const OfficialBotInfo &o : officials) {
            if (o.botID == b.id) {
                name = o.name;
                avatar = o.avatar;
                break;
            }
        }
        make(b, bot, b.id, name, avatar, pins.chatOfficial);
    }
    // Custom scenes are identified by multiID, while the other three lists use id. The name still
    // falls back to id.
    for (const ChatBot &b : list.sceneCustom)
        make(b, scene, b.multiID.value_or(QString()), b.name.value_or(b.id), b.avator.value_or(QString()), pins.sceneCustom);
    for (const ChatBot &b : list.sceneOfficial)
        make(b, scene, b.id, b.name.value_or(b.id), b.avator.value_or(QString()), pins.sceneOfficial);
    return rows;
}

// Two rows with the same pin state and time give false both ways, as a sort's strict ordering
// requires.
bool rowBefore(const ConversationData &a, const ConversationData &b)
{
    if (a.isPinned != b.isPinned)
        return a.isPinned;
    return a.lastMsgTime > b.lastMsgTime;
}

void sortRows(QList<ConversationData> &rows)
{
    // The rows are large; sort their small keys and move each row once.
    struct Key {
        bool pinned;
        qint64 time;
        // Position of the row in the unsorted list, used to fetch it after the keys are sorted.
        qsizetype at;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(rows.size()));
    bool sorted = true;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        keys.push_back({rows.at(i).isPinned, rows.at(i).lastMsgTime, i});
        // Comparing each row with the one before it is enough to prove the order. Equal rows do
        // not count as out of order, so a sorted list returns without moving anything.
        if (i > 0 && rowBefore(rows.at(i), rows.at(i - 1)))
            sorted = false;
    }
    if (sorted)
        return;
    // This must give the same order as rowBefore, or the sorted check above and the sort would
    // disagree. The stable sort keeps equal rows in their earlier order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.pinned != b.pinned)
            return a.pinned;
        return a.time > b.time;
    });
    QList<ConversationData> out;
    out.reserve(rows.size());
    // Each position occurs in exactly one key, so no row is moved from twice. The emptied list is
    // replaced right after.
    for (const Key &k : keys)
        out.append(std::move(rows[k.at]));
    rows = std::move(out);
}

// Which copy survives depends on the order at the time of the call: after sortRows it is the
// pinned or newest one.
void dropDuplicates(QList<ConversationData> &rows)
{
    // IDs seen per kind of row (a handful of kinds), so no key text is built per row.
    QHash<QString, QSet<QString>> seen;
    rows.removeIf([&seen](const ConversationData &row) {
        QSet<QString> &ids = seen[row.type];
        // A set does not grow when it already holds the ID, so an unchanged size marks a duplicate
        // without a separate lookup.
        const qsizetype before = ids.size();
        ids.insert(row.botID);
        return ids.size() == before; // already seen: a later occurrence
    });
}

// Rows of other types, such as "user", give none, which a caller must keep apart from false,
// meaning an AI row that is not pinned.
std::optional<bool> pinnedState(const PinnedAiLists &pins, const ConversationData &row)
{
    const bool official = CharacterId::isOfficial(row.botID);
    if (row.type == QLatin1String("bot"))
        return (official ? pins.chatOfficial : pins.chatCustom).contains(row.botID);
    if (row.type == QLatin1String("scene"))
        return (official ? pins.sceneOfficial : pins.sceneCustom).contains(row.botID);
    return std::nullopt;
}

int editTypeOf(const QString &type, const QString &botID)
{
    if (type == QLatin1String("bot") || type == QLatin1String("scene"))
        return CharacterId::kindCode(type, botID);
    return 0;
}

Points applyUsage(Points before, qint64 usage)
{
    Points after = before;
    // With 30 free, 100 paid and a usage of 50, free becomes 0 and paid 100 + 30 - 50 = 80. With
    // 10 paid the sum is -10 and is held at 0. When free equals usage the other branch runs,
    // leaving free at 0 and paid untouched.
    if (before.free < usage) {
        after.free = 0;
        after.paid = std::max<qint64>(0, before.paid + before.free - usage);
    } else {
        after.free = before.free - usage;
    }
    return after;
}

std::optional<BotDisplayState> displayStateAfterReply(const AiReply &reply, const std::optional<BotDisplayState> &stored)
{
    if (reply.chatKind() != QLatin1String("bot") || !CharacterId::isOfficial(reply.botID))
        return std::nullopt;
    const auto botId = CharacterId::read(reply.botID);
    const auto index = TNJsonUtil::wholeNumber(reply.indexID);
    if (!botId || !index)
        return std::nullopt;
    // One unknown name drops the whole update, even when the other name is known, so the stored
    // state stays as it was.
    if (reply.emotion && !OfficialBotLooks::emotions().contains(*reply.emotion))
        return std::nullopt;
    if (reply.dress && !OfficialBotLooks::dresses().contains(*reply.dress))
        return std::nullopt;
    BotDisplayState state;
    state.botId = int(*botId);
    state.index = int(*index);
    // A name the reply leaves out keeps its stored value; the defaults apply only when nothing is
    // stored yet.
    state.emotion = reply.emotion ? *reply.emotion : (stored ? stored->emotion : QStringLiteral("normal"));
    state.dress = reply.dress ? *reply.dress : (stored ? stored->dress : QStringLiteral("dressed"));
    return state;
}

// Fields not set here keep their defaults: an empty cancelKey hides the cancel button and confirm
// stays Close.
NoticeDialogSpec noticeDialog(const AiReply &reply)
{
    NoticeDialogSpec dialogPlan;
    dialogPlan.content = reply.content;
    // The ID is added to the text for both kinds, but only a "bot" chat is offered a resend. A
    // scene gets a single acknowledge button.
    if (reply.typeDetail == QLatin1String("busy")) {
        dialogPlan.content = reply.content + QStringLiteral("\nID: ") + reply.botID;
        if (reply.chatKind() == QLatin1String("bot")) {
            dialogPlan.cancelKey = QStringLiteral("cancel");
            dialogPlan.confirmKey = QStringLiteral("resend");
            dialogPlan.confirm = NoticeDialogSpec::Resend;
        } else {
            dialogPlan.confirmKey = QStringLiteral("ack");
        }
    } else if (reply.typeDetail == QLatin1String("no-credit")) {
        dialogPlan.cancelKey = QStringLiteral("cancel");
        dialogPlan.confirmKey = QStringLiteral("jumpToMyAccount");
        dialogPlan.confirm = NoticeDialogSpec::OpenAssets;
    } else {
        dialogPlan.confirmKey = QStringLiteral("ack");
    }
    return dialogPlan;
}

}
