#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "foundation/tn_json.h"

// One entry of the AI chat history.
struct ChatItem {
    QString role;   // "bot" for the AI, anything else for the user
    QVariant ID;    // the speaking scene character's ID, kept as it arrives ("" when absent)
    qint64 type = 0; // 0 text, 1 tip
    QString msgID;
    QString content;
    qint64 timestamp = 0; // seconds

    // The speaker's ID as text ("" when absent).
    QString idText() const;
    static std::optional<ChatItem> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
};

// The answer of "get_AI_Chat_History". An entry that cannot be read is left out (and counted), so
// one broken entry never hides the rest of a history.
struct BotChatHistoryData {
    qint64 code = 0;
    QList<ChatItem> list;
    int dropped = 0; // entries left out

    static std::optional<BotChatHistoryData> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
};

// The mode settings of an AI chat.
struct TNModeData {
    std::optional<qint64> Mode, Model, Novel, Length, Summary;
    QString Language; // null when absent
    std::optional<double> Temperature;
    std::optional<QVariantList> Model_List;

    static std::optional<TNModeData> fromJson(const TNJson &json, QString *error = nullptr);
    // The settings an answer carries under "info" (an absent "info" reads as no settings).
    static std::optional<TNModeData> fromInfoOf(const TNJson &answer, QString *error = nullptr);
    TNJson toJson() const;
    // The short name of the selected model: the "Info" "shortname" of the first entry of the
    // model list whose "ID" as text is the text of `Model`; none when no entry is selected.
    std::optional<QString> selectedModelName() const;
    // A whole number, or decimal text holding one; none otherwise.
    static std::optional<qint64> _parseIntOrNull(const TNJson &value);
    // A real number, a whole number, or text holding a number; none for other kinds. Sets
    // *badText when the value is text that is not a number.
    static std::optional<double> _parseDoubleOrNull(const TNJson &value, bool *badText = nullptr);
};

// One exported chat transcript.
struct ChatHistoryExportModel {
    QString id;
    QString chatType; // "bot", "scene" or "user"
    QString name;
    QString storyID;        // null for a chat with a person
    QString storyLineTitle; // null for a chat with a person
    QDateTime time;         // local date-time
    QString content;
    QString modelID;

    static std::optional<ChatHistoryExportModel> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
};

// One friend row of the contact list.
struct UserModelFriend {
    QString userID;
    QString avatar;
    QString name;
    QString signature;
    int status = 1; // the messaging status type
    QString customStatus;
};
