#pragma once

#include <QList>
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

// "Tag" of a card: text holding JSON is decoded; an empty text is an empty list; other values
// are kept. Fails (none) for text that is not JSON.
std::optional<QVariant> tnDecodeTag(const TNJson &value);
