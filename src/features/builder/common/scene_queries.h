#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

#include "models/bot_records.h"
#include "models/scene_records.h"

// The builder's reads of a scene storyline and its roles.
namespace SceneQueries {
// "get_AI_Multi_Info" with "getType" 2: the storyline's profile. `error` is empty on success.
void storyline(const QString &sceneID, const QString &index, QObject *context,
               std::function<void(const QString &error, const StoryLineInfo &line)> done);

// The role records of `ids` in their order ("get_AI_Multi_Profile"). `whole` is false when a
// record was missing or unreadable: `roles` then holds the ones before it.
struct Roles {
    QString error; // the failure's text; empty on success
    QList<StorylineDetailInfoModel> roles;
    bool whole = false;
};
void roles(const QVariantList &ids, QObject *context, std::function<void(const Roles &)> done);
}
