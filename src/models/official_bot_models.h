#pragma once

#include <QVariantMap>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "foundation/tn_json.h"

// The expressions an official character's stage knows: the emotion and the dress that a reply's
// "state" names ("{happy}{dressed}").
namespace OfficialBotLooks {
const QStringList &emotions();
const QStringList &dresses();
// Emotion and dress of a "state" when both are known names; none otherwise.
std::optional<std::pair<QString, QString>> knownExpression(const QString &state);
}

// One official character of "get_AI_Single_List".
struct OfficialBot {
    QVariant ID;
    QVariant Bot_ID;
    QString name;
    QString bg;
    QString cover;
    QString avatar;
    QString tokensAll; // null when absent
    bool isNew = false;
    bool isCollaborative = false;
    static std::optional<OfficialBot> fromJson(const TNJson &json, QString *error = nullptr);
};

struct OfficialBotShowListResponse {
    QList<OfficialBot> list;
    static std::optional<OfficialBotShowListResponse> fromJson(const TNJson &json, QString *error = nullptr);
};

// Experience of one official character.
struct BotRank {
    qint64 botId = 0;
    qint64 exp = 0;
    static std::optional<BotRank> fromJson(const TNJson &json, QString *error = nullptr);
};

// One chapter of an official character's biography ("get_AI_Single_Info", member "list").
// Name and description are maps of language code ("en", "jp", "zh") to text.
struct StoryItem {
    QVariantMap name;
    QVariantMap desc;
    QString index;  // the storyline index, as text
    qint64 limit = 0; // the character level that unlocks the chapter; absent counts as 0
    static std::optional<StoryItem> fromJson(const TNJson &json, QString *error = nullptr);
    // The text for a language code; "" when the map has none.
    static QString localized(const QVariantMap &text, const QString &languageCode);
};

// One relation of an official character to another ("relation" of "get_AI_Single_Info"): the
// other character's "Bot_ID" as text and the relation's label and description by language code.
struct RelationItem {
    QString id;
    QVariantMap name;
    QVariantMap desc;
    static std::optional<RelationItem> fromJson(const TNJson &json, QString *error = nullptr);
    QVariantMap toMap() const;
    static RelationItem fromMap(const QVariantMap &map);
};

// An official character's profile. Apart from the chapters, members of an unexpected type read
// as empty rather than refusing the whole answer: the page still shows what is readable.
struct CharacterInfo {
    QList<StoryItem> story;
    QString bg;
    QString avator;
    QString author;
    QString age;    // the text form of "age" ("" when absent)
    QString height;
    QString weight;
    QVariantMap name;
    QVariantMap desc;
    QVariantMap region;
    QVariantMap species;
    QList<RelationItem> relation;
    static std::optional<CharacterInfo> fromJson(const TNJson &json, QString *error = nullptr);
};

// The answer of "get_AI_Single_Info": the biography under "list".
struct OfficialCharacterModel {
    std::optional<CharacterInfo> list;
    static std::optional<OfficialCharacterModel> fromJson(const TNJson &json, QString *error = nullptr);
};

struct BotRankResponse {
    QList<BotRank> list;
    static std::optional<BotRankResponse> fromJson(const TNJson &json, QString *error = nullptr);
};

// Stored display state of one official character in one storyline.
struct OfficialBotState {
    qint64 botId = 0;
    qint64 index = 0;
    QString emotion;
    QString dress;
    static std::optional<OfficialBotState> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
    static QString storeKey(qint64 botId, qint64 index);
};
