#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "models/session_records.h"

// What the me area reads of the service's answers.
namespace MeRecords {
// One role ("get_AI_Custom_List") or scene ("get_AI_Multi_List") of a user's list.
struct Creation {
    QString id;
    QString name;
    QString picture; // the role's avatar, the scene's background
    bool isPublic = false;
    QVariantMap toVariant() const;
};
// The public items of a list answer, in answer order; a bad item is skipped, a bad list is none.
std::optional<QList<Creation>> publicCreations(const QJsonObject &answer, bool scenes);
// One profile of the answer's "list" object of "get_User_Other_Profile"; none when missing or
// unreadable. The profile's "ID" is the key.
std::optional<TNUserProfileModel> otherProfile(const QJsonObject &answer, const QString &userId);
// Every profile of that object in its order (the keys as IDs); none when "list" is no object.
std::optional<QList<TNUserProfileModel>> otherProfiles(const TNJson &answer);
// The new blocked-author IDs of an "edit_User_AI_Block" answer ("list" -> "Author").
std::optional<QVariantList> blockedAuthors(const QJsonObject &answer);
}
