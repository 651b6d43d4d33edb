#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "models/tn_json.h"

// Records of scenes: a scene storyline's profile. Same rules as the character records: a member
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
