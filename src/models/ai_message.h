#pragma once

// The AI conversation travels as JSON text in one-to-one text messages exchanged with the AI
// account: the request that the message service sends, and the two reply records.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

namespace AIMessageFormat {
// The instant-messaging account of the AI service.
QString aiAccount();

// The commands; they travel like text but no echo is made for them.
inline const QString reset = QStringLiteral("/reset");
inline const QString resetNow = QStringLiteral("/resetnow");
inline const QString resetStart = QStringLiteral("/resetstart");
inline const QString openChatting = QStringLiteral("/openChatting");
inline const QString regenerate = QStringLiteral("/regenerate");
const QStringList &commands();
bool isCommand(const QString &content);

// Splits "{emotion}{dress}"; both absent unless exactly two parts result.
std::pair<std::optional<QString>, std::optional<QString>> parseState(const QString &state);

// "contentType" by its text form: "text" for 1, "tip" for 2, "alert" for 3, "" otherwise.
QString kindOf(const QJsonValue &contentType);
bool isAlert(const QJsonValue &contentType);

// "AI_MsgTime" in whole seconds. Absent when the member is missing or null; a value that is
// present but not a whole number is unreadable, and a reply carrying one is shown nowhere.
struct ReplyTime {
    bool present = false;
    std::optional<qint64> seconds;
    bool readable() const { return !present || seconds.has_value(); }
};
ReplyTime replyTime(const QJsonValue &msgTime);

// The stored unread flags of the conversation list: one preference object for each user, under
// "message_unread-" + the user's ID, whose keys are the chat kind and the ID without a separator
// ("bot25", "user9"). Earlier versions kept one object for the installation under
// "message_unread" alone; the first user to sign in takes it over.
inline const QString unreadStoreKey = QStringLiteral("message_unread");
QString unreadStoreKeyOf(const QString &userID);
QString unreadKey(const QString &chatType, const QString &id);
}

// A reply in a chat with a character.
struct AIMessage {
    QJsonValue AIType = QJsonValue::Undefined;      // as it arrives
    QString botID;                                  // "null" when missing
    QString indexID;                                // "1" when missing or null
    QJsonValue usage = QJsonValue::Undefined;       // as it arrives
    QJsonValue contentType = QJsonValue::Undefined; // as it arrives
    std::optional<QString> content;
    QString state;                                  // "" when missing or null
    std::optional<QString> AI_MsgID;
    QJsonValue AI_MsgTime = QJsonValue::Undefined;  // as it arrives
    std::optional<QString> typeDetail;
    std::optional<QString> emotion;
    std::optional<QString> dress;

    // None when a text member carries another JSON type.
    static std::optional<AIMessage> fromJson(const QJsonObject &json);
    // Decodes the text of a reply message; none unless it is a JSON object that converts.
    static std::optional<AIMessage> fromText(const QString &text);
    QJsonObject toJson() const;

    // Text forms of the members kept as they arrive; "" when missing.
    QString contentTypeText() const;
    QString usageText() const;
    QString aiTypeText() const;
    // "text", "tip" or "alert" for content types 1, 2 and 3; "" otherwise.
    QString kind() const { return AIMessageFormat::kindOf(contentType); }
    bool isAlert() const { return AIMessageFormat::isAlert(contentType); }
    AIMessageFormat::ReplyTime time() const { return AIMessageFormat::replyTime(AI_MsgTime); }
};

// A reply in a scene chat.
struct SceneAIMessage {
    QJsonValue AIType = QJsonValue::Undefined;
    std::optional<QString> botID;
    std::optional<QString> charID;
    std::optional<QString> indexID;
    QJsonValue contentType = QJsonValue::Undefined;
    std::optional<QString> content;
    QJsonValue usage = QJsonValue::Undefined;
    QString state;
    std::optional<QString> AI_MsgID;
    QJsonValue AI_MsgTime = QJsonValue::Undefined;
    std::optional<QString> typeDetail;

    static std::optional<SceneAIMessage> fromJson(const QJsonObject &json);
    static std::optional<SceneAIMessage> fromText(const QString &text);
    QJsonObject toJson() const;

    QString contentTypeText() const;
    QString usageText() const;
    QString kind() const { return AIMessageFormat::kindOf(contentType); }
    bool isAlert() const { return AIMessageFormat::isAlert(contentType); }
    AIMessageFormat::ReplyTime time() const { return AIMessageFormat::replyTime(AI_MsgTime); }
};

// The request of one AI message.
struct AIRequest {
    QString language; // "" sends null
    QString platform;
    int AIType = 0;
    QString content;
    QString botID;
    std::optional<QJsonArray> botList; // none sends null
    QString msgID;
    // Compact JSON text with the members in their fixed order.
    QString toText() const;
};
