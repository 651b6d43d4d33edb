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
// The text form of a JSON value: a text as it is, an integral number without decimals, other
// numbers as shortest text, booleans "true"/"false", null "null"; none for a missing value.
std::optional<QString> textForm(const QJsonValue &value);
// The five commands, for which no echo is made.
const QStringList &commands();
bool isCommand(const QString &content);
// Splits "{emotion}{dress}"; both absent unless exactly two parts result.
std::pair<std::optional<QString>, std::optional<QString>> parseState(const QString &state);
// The character kind code: 1 official character (ID below 10000), 2 user-made, 4 scene; none when
// the ID of a character is not a decimal integer.
std::optional<int> aiTypeFor(const QString &chatType, const QString &botID);
// A text holding only decimal digits (an optional leading minus).
bool isDecimalInteger(const QString &text);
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

    QString contentTypeText() const { return AIMessageFormat::textForm(contentType).value_or(QString()); }
    QString usageText() const { return AIMessageFormat::textForm(usage).value_or(QString()); }
    QString aiTypeText() const { return AIMessageFormat::textForm(AIType).value_or(QString()); }
    // "text", "tip" or "alert" for content types 1, 2 and 3; "" otherwise.
    QString kind() const;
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

    QString contentTypeText() const { return AIMessageFormat::textForm(contentType).value_or(QString()); }
    QString usageText() const { return AIMessageFormat::textForm(usage).value_or(QString()); }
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
