#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "models/scene_records.h"
#include "foundation/tn_json.h"

// Records of the list answers of "get_AI_Custom_List" and "get_AI_Multi_List". Lists are read
// leniently: an item that is not an object is skipped, a member that is missing or null reads as
// absent (a null QString), a number reads as its text form, and a member of any other type reads
// as absent. An answer without "list" (or with a "list" that is no array) gives an empty list.

// One role of a role list (square, search and rank lists; the own-item, profile and picker lists
// read it as BotInfo, below).
struct tn_custom_list_newest {
    QString botID;    // "Bot_ID"
    QString name;     // "Name"
    QString desc;     // "Desc"
    QString avator;   // "Avator", the avatar picture link
    QString authorID; // "Author_ID"
    QString public_;  // "Public" (kept for the own-item lists)
    QString gender;   // "Gender"

    static tn_custom_list_newest fromJson(const TNJson &item);
    // The five keys "Bot_ID", "Name", "Desc", "Avator", "Author_ID" in this order (absent: null).
    TNJson toJson() const;
    QVariantMap toMap() const;
    // The row a list shows: the five keys, "Public" and "Gender".
    QVariantMap rowMap() const;
    static tn_custom_list_newest fromMap(const QVariantMap &map);
};

struct TNCustomListNewest {
    QList<tn_custom_list_newest> list;
    static std::optional<TNCustomListNewest> fromJson(const TNJson &json, QString *error = nullptr);
};

// The role-list answer as the rank, own-item, profile and picker lists read it: the same items,
// read by the same lenient rules (one role missing a member does not lose the page).
using BotInfo = tn_custom_list_newest;

struct TNbotRankListItemData {
    QList<BotInfo> list;
    static std::optional<TNbotRankListItemData> fromJson(const TNJson &json, QString *error = nullptr);
};

// One scene (or one role inside a scene) of a scene list.
struct TNSceneItem {
    QString multiID;  // "Multi_ID"
    QString name;     // "Name"
    QString desc;     // "Desc"
    QString bg;       // "Bg"
    QString botID;    // "Bot_ID"
    QString belong;   // "Belong"
    QString avator;   // "Avator"
    QString public_;  // "Public"
    QString authorID; // "Author_ID"

    static TNSceneItem fromJson(const TNJson &item);
    QVariantMap toMap() const;
    // Every member that is present: the scene's five and "Bot_ID", "Belong", "Avator", "Public".
    QVariantMap rowMap() const;
};

struct TNSceneListData {
    QList<TNSceneItem> list;
    static std::optional<TNSceneListData> fromJson(const TNJson &json, QString *error = nullptr);
};

// One storyline of a role or scene.
struct BotData {
    QString id;         // "Bot_ID", or "Multi_ID" when absent
    QString name;       // "Name"
    QString desc;       // "Desc"
    QString bg;         // "Bg"
    QString sort;       // "Sort", the partition name
    QString index;      // "Index"
    QString order;      // "Order" (number or text, kept as text)
    QString dateActive; // "Date_Active"; null when absent

    static BotData fromJson(const TNJson &item);
    QVariantMap toMap() const;
};

struct TNBotStoryLineItemData {
    QList<BotData> list;
    static std::optional<TNBotStoryLineItemData> fromJson(const TNJson &json, QString *error = nullptr);
};

// The author of an item is "blocked" when it equals, as text, one of the blocked IDs. An item
// without an author is never blocked.
bool tnIsBlockedAuthor(const QString &authorID, const QVariantList &blocked);
