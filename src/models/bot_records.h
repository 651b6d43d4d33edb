#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "models/tn_json.h"

// Records of user-made characters and their storylines. A null QString is an absent text.
// Converters take the decoded object; a member of a type its key does not allow fails the whole
// conversion (the API client then reports 10001).

// A user-made character's card ("get_AI_Custom_Info", "getType" 1).
struct TNBotDetailInfo {
    QString botID;
    QString authorID;
    QString gender;
    QString category;
    QString category2;
    QVariant tag; // normally a list of tag texts
    QString name;
    QString desc;
    QString avatar; // "Avator"
    QString bg;
    QString public_; // "1" when published
    QString language;
    QString countChat;
    QString dateCreate;
    QString datePublish;
    QString dateActive;
    QString aiAll;
    QVariant aiBook; // the world book, kept as it arrives
    qint64 isAll = 0;

    bool isPublished() const { return public_ == QLatin1String("1"); }
    QStringList tags() const;
    static std::optional<TNBotDetailInfo> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
};

struct TNBotDEtailTotalModel {
    std::optional<TNBotDetailInfo> info;
    static std::optional<TNBotDEtailTotalModel> fromJson(const TNJson &json, QString *error = nullptr);
};

// The AI profile of a storyline ("AI_Info"): text fields by key, in the order of keys().
struct StorylineAIInfo {
    QMap<QString, QString> fields; // absent keys are missing
    qint64 isAll = 0;
    QVariant aiBook; // "AI_book", kept as it arrives

    // The text keys in their order ("AI_age" ... "AI_All").
    static const QStringList &keys();
    QString field(const QString &key) const { return fields.value(key); }
    // Interpersonal relationships: the older "AI_homeState" when it is not empty.
    QString relationships() const;
    // A scene storyline's direction and style, with their older keys as fallback.
    QString storyGoes() const;
    QString storyStyle() const;

    static std::optional<StorylineAIInfo> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
};

// A storyline of a character, a scene card or scene storyline, or one role of a scene storyline.
struct StorylineDetailInfoModel {
    QString botID;
    QVariant indexID; // number or text, as it arrives
    QString authorID;
    QString gender = QStringLiteral("2");
    QString order = QStringLiteral("1");
    QString category = QStringLiteral("");
    QVariant tag = QStringLiteral("");
    QString name;
    QString desc;
    QString avatar;
    QString bg = QStringLiteral("");
    QString sort = QStringLiteral("");
    std::optional<StorylineAIInfo> aiInfo;
    QString public_ = QStringLiteral("");
    QString language;
    QString dateCreate;
    QString datePublish;
    QVariantList botlist;

    static std::optional<StorylineDetailInfoModel> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
};

struct TNStoryLineTotalModel {
    StorylineDetailInfoModel info;
    static std::optional<TNStoryLineTotalModel> fromJson(const TNJson &json, QString *error = nullptr);
};

// One entry of a storyline list.
struct BotData {
    QString id; // "Bot_ID", else "Multi_ID"
    QString name;
    QString desc;
    QString bg;
    QString sort;
    QString index;
    QVariant order; // number or decimal text
    QString dateActive;

    // The integer value of "Order" and "Index"; 0 when they hold no whole number.
    qint64 orderValue() const;
    qint64 indexValue() const;
    static std::optional<BotData> fromJson(const TNJson &json, QString *error = nullptr);
};

struct TNBotStoryLineItemData {
    QList<BotData> list;
    static std::optional<TNBotStoryLineItemData> fromJson(const TNJson &json, QString *error = nullptr);
};

// The integer value of an order or index given as a number or text; 0 when it holds none.
qint64 tnStorylineNumber(const QVariant &value);
// Storyline order: highest "Order" first, then lowest "Index"; equal entries keep their order.
void tnSortStorylines(QList<BotData> &list);
// The same rule for any entries with order and index texts.
bool tnStorylineBefore(qint64 orderA, qint64 indexA, qint64 orderB, qint64 indexB);
// "Tag" of a card: text holding JSON is decoded; an empty text is an empty list; other values
// are kept. Fails (none) for text that is not JSON.
std::optional<QVariant> tnDecodeTag(const TNJson &value);
