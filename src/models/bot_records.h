#pragma once

#include <QHash>
#include <QMetaType>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "foundation/tn_json.h"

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

// "Tag" of a card: text holding JSON is decoded; an empty text is an empty list; other values
// are kept. Fails (none) for text that is not JSON.
std::optional<QVariant> tnDecodeTag(const TNJson &value);

// The AI profile of a published role storyline ("AI_Info"). Texts are read leniently: any scalar
// becomes its text form, a missing member or null stays absent (a null QString).
struct StorylineAIInfo {
    // The profile's text members, by their key ("AI_name" ... "AI_All").
    QHash<QString, QString> texts;
    qint64 isAll = 0;
    TNJson aiBook; // the world book as stored: JSON text, a list, or null

    QString text(const char *key) const { return texts.value(QLatin1String(key)); }
    static const QStringList &textKeys();
    static std::optional<StorylineAIInfo> fromJson(const TNJson &json, QString *error = nullptr);
    // The debug form: the text members in key order, the free text under "AI_all", then "isAll"
    // and "AI_book".
    TNJson toJson() const;
};

// A published storyline of a user-made character, also the record of a scene role.
struct StorylineDetailInfoModel {
    QString botID;
    QString indexID;
    QString authorID; // "Author_ID"
    QString name;
    QString desc;
    QString avatar; // "Avator"
    QString bg;     // "" when missing
    QString gender; // "2" when missing
    QString order;  // "1" when missing
    QString category; // "" when missing
    QVariant tag;     // kept as it arrives; "" when missing or null
    QString sort;   // "" when missing
    QString public_;  // "1" when published; "" when missing
    QString language;
    QString dateCreate;
    QString datePublish;
    QVariantList botlist;
    std::optional<StorylineAIInfo> aiInfo; // none when missing or ""

    static std::optional<StorylineDetailInfoModel> fromJson(const TNJson &json, QString *error = nullptr);
    // The debug form, in the keys' order; "AI_Info" holds the profile's debug form (null without).
    TNJson toJson() const;
};

Q_DECLARE_METATYPE(StorylineDetailInfoModel)

// The answer of "get_AI_Custom_Info" for one storyline ("getType" 2).
struct TNStoryLineTotalModel {
    StorylineDetailInfoModel info;
    static std::optional<TNStoryLineTotalModel> fromJson(const TNJson &json, QString *error = nullptr);
};
