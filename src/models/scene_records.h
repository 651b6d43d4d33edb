#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "foundation/tn_json.h"

struct BotData;

// Records of scenes: a scene's card, a scene storyline's profile and a scene's storylines. Same rules as the character records: a member
// of a type its key does not allow fails the whole conversion; missing optional keys never fail.
// A null QString is an absent text.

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

// A scene's card ("get_AI_Multi_Info", "getType" 1, member "info"). Every kept member but the tags
// takes any scalar and keeps its text form; a missing or null member stays absent (null QString).
// "Tag" is a list (each element read as text) or JSON text holding one; `tagIsList` is false
// otherwise.
struct SceneInfo {
    QString multiID;   // "Multi_ID"
    QString authorID;  // "Author_ID"
    QString category1; // "Category_1": the background class's "index"
    QString category2; // "Category_2": the theme's "index"
    QStringList tags;  // "Tag"
    bool tagIsList = false;
    QString name;
    QString desc;
    QString bg;
    static SceneInfo fromJson(const TNJson &json);
};

// The answer holding a scene's card; "info" must be an object.
struct SceneDetailInfo {
    SceneInfo info;
    static std::optional<SceneDetailInfo> fromJson(const TNJson &json, QString *error = nullptr);
};

// One storyline of a scene (the scene's storylines, "get_AI_Multi_List" searched by the scene's
// ID). Every member keeps the text form of what arrives; a missing or null member gives "".
struct SceneStoryItem {
    QString multiID;    // "Multi_ID"
    QString index;      // "Index"
    QString name;
    QString desc;
    QString bg;
    QString sort;       // "Sort", the partition
    QString dateActive; // "Date_Active"
    QString order;      // "Order"
    static SceneStoryItem fromJson(const TNJson &json);
    // The storyline as the storyline lists show it.
    BotData toBotData() const;
};

struct SceneDetailStoryList {
    QList<SceneStoryItem> list; // in answer order; elements that are no object are left out
    static std::optional<SceneDetailStoryList> fromJson(const TNJson &json, QString *error = nullptr);
};

// The argument of the scene detail page, under "scene_detail_config": the scene's "Multi_ID", whether
// the opener knows the user to be the scene's author, and the kind of opening (every opener
// passes `check`; the page does not read it). Its map form is {"sceneID", "previewIsSelf", "type"}.
enum class SceneDetailConfigType { check };

struct SceneDetailConfig {
    QString sceneID;
    bool previewIsSelf = false;
    SceneDetailConfigType type = SceneDetailConfigType::check;

    QVariantMap toMap() const;
    static SceneDetailConfig fromMap(const QVariantMap &map);
    // The whole argument map of "/scene-detail".
    QVariantMap arguments() const;
};
