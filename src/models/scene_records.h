#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "models/tn_json.h"

// Records of scenes: listings, a scene's card, a scene storyline's profile and a scene's
// storyline list. Same rules as the character records: a member of a type its key does not
// allow fails the whole conversion; missing optional keys never fail. A null QString is an
// absent text.

// One entry of a scene (or scene role) listing.
struct TNSceneItem {
    QString multiID = QStringLiteral("");
    QString name = QStringLiteral("");
    QString desc = QStringLiteral("");
    QString bg = QStringLiteral("");
    QString botID;
    QString belong;
    QString avatar;
    QString public_;
    QString authorid;

    bool isPublished() const { return public_ == QLatin1String("1"); }
    static std::optional<TNSceneItem> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
};

struct TNSceneListData {
    qint64 code = 0;
    QList<TNSceneItem> list;
    static std::optional<TNSceneListData> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
};

// A scene's card. Every member except the tags is the text form of what arrived ("null" when
// the key is missing or null).
struct SceneInfo {
    QString multiID;
    QString authorID;
    QString category1;
    QString category2;
    QVariant tag; // normally a list of tag texts
    QString name;
    QString desc;
    QString bg;

    static std::optional<SceneInfo> fromJson(const TNJson &json, QString *error = nullptr);
};

struct SceneDetailInfo {
    SceneInfo info;
    static std::optional<SceneDetailInfo> fromJson(const TNJson &json, QString *error = nullptr);
};

// A scene storyline's AI profile; every key is required text.
struct AIInfo {
    QString aiGoes;
    QString aiStyle;
    QString aiStartUp;
    QString aiBackStory;
    QString aiWorldview;
    static std::optional<AIInfo> fromJson(const TNJson &json, QString *error = nullptr);
};

// A scene storyline's profile.
struct StoryLineInfo {
    QString multiID;
    QVariant botlist; // readers expect text holding a JSON array of role ids
    QString category1;
    QString category2;
    QString name;
    QString desc;
    QString bg;
    std::optional<AIInfo> aiInfo;
    QString dateActive;

    // The role ids of "Botlist"; empty when it holds no JSON array.
    QVariantList roleIds() const;
    static std::optional<StoryLineInfo> fromJson(const TNJson &json, QString *error = nullptr);
};

struct SceneStorylineInfo {
    StoryLineInfo info;
    static std::optional<SceneStorylineInfo> fromJson(const TNJson &json, QString *error = nullptr);
};

// One storyline of a scene; every member is the text form of what arrived ("" when absent).
struct SceneStoryItem {
    QString multiID;
    QString index;
    QString name;
    QString desc;
    QString bg;
    QString sort;
    QString dateActive;
    QString order;

    static std::optional<SceneStoryItem> fromJson(const TNJson &json, QString *error = nullptr);
};

struct SceneDetailStoryList {
    QList<SceneStoryItem> list;
    static std::optional<SceneDetailStoryList> fromJson(const TNJson &json, QString *error = nullptr);
    // Highest "Order" first, then lowest "Index" (0 for values that hold no whole number).
    void sort();
};
