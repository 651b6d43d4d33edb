#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "models/bot_records.h"
#include "models/replace_model.h"
#include "foundation/tn_json.h"

// The builder's records, declared together and defined by job: their JSON (draft) forms and the
// transitions from the service's records in builder_records.cpp, the route configurations' readers
// in builder_configs.cpp, the picture-link rewrite in builder_links.cpp and the order rules of a
// scene's roles in scene_roles.cpp.

// What a builder page does with its item: make a new one (also a copy of an existing role),
// continue a model kept on this device (a reopened draft), or change one that exists on the
// service.
enum class CreateStoryLineType { create, draftboxEdit, edit };

namespace BuilderMode {
// "CreateStoryLineType." and the value's name.
QString text(CreateStoryLineType type);
// The value's name, or that text form; none for anything else.
std::optional<CreateStoryLineType> fromText(const QString &text);
}

// The role card as the builder holds it; its JSON form is the role card draft. A null QString
// is an empty member (written as null).
struct BuildRoleCardModel {
    QString roleID;
    QString avatar;
    QString bgimage;
    QString gender;   // "0" woman, "1" man, "2" other, "3" none chosen
    QString cardName;
    QString classify; // race option index
    QString classify2; // body type option index
    QString intro;
    QString oder;     // kept as read
    std::optional<QStringList> tag;
    QString sceneID;  // kept as read
    QString base64Avatar;
    QString base64BgImage;
    bool isbase64Avatar = false;
    bool isbase64BgImage = false;
    std::optional<QVariantList> selectedUintAvatar;
    std::optional<QVariantList> selectedUintBGImage;

    // All seventeen keys in order; "Tag" is the JSON text of the list (the text "null" without one).
    TNJson toJson() const;
    // Never fails: members of an unexpected kind are read as their text form or left empty.
    static BuildRoleCardModel fromJson(const TNJson &json);
    // The picked pictures as bytes; none without a list or with an element outside 0..255.
    std::optional<QByteArray> uintAvatar() const;
    std::optional<QByteArray> uintBgImage() const;
    // A model of an existing role for the storyline editor: only the ID.
    static BuildRoleCardModel withRoleID(const QString &roleID);
};

// The storyline a user writes for one of their roles; its JSON form is the storyline draft.
struct CreateStoryLineData {
    QString botID;
    QString storyIndex;
    QString name;
    QString order;
    QString Gender;
    QString chatPic; // a picture link, or the base64 text of picked bytes
    QString introduction;
    QString sort;
    std::optional<QVariantList> uintImage; // picked bytes as integers 0..255
    bool isUintBgImage = false;
    QHash<QString, QString> details; // the 25 detail fields by key; missing = none
    QString sceneID;
    QString all;
    TNJson book;                   // the world book as stored (text, list or null)
    std::optional<qint64> isAll;

    // The 25 detail keys in table order.
    static const QStringList &detailKeys();
    // 39 members in order, none written as null.
    TNJson toJson() const;
    // Reads the same keys; other members are ignored. "order" defaults to "1".
    static CreateStoryLineData fromJson(const TNJson &json);
};

// The route argument of the role card editor ("create_role_config").
struct CreateRoleConfig {
    QString roleID; // edit mode only
    bool isCopy = false;
    CreateStoryLineType type = CreateStoryLineType::create;
    std::optional<BuildRoleCardModel> roleCardModel;
    std::optional<qint64> draftID;

    // From a route argument: the record itself, or a map with the member names ("type" as
    // "create", "draftboxEdit" or "edit"; "roleCardModel" as the draft JSON object).
    static CreateRoleConfig fromVariant(const QVariant &value);
};

// The route argument of the role storyline editor ("create_storyLine_config").
struct CreateStoryLineConfig {
    QString storyIndex;
    CreateStoryLineType type = CreateStoryLineType::create;
    BuildRoleCardModel roleCardModel;
    std::optional<CreateStoryLineData> storyLineData;
    QString fromPageName; // null: none
    std::optional<qint64> draftID;
    bool isShowSkip = false;

    static CreateStoryLineConfig fromVariant(const QVariant &value);

    // A new storyline started from a published one: background from "Bg" or else the avatar
    // (rewritten), the profile's fields, "home" from the relation while the home state is blank.
    static CreateStoryLineData transitionData(const StorylineDetailInfoModel &record);
    // A published storyline opened for editing: "Bg" unchanged, "home" from the home state alone.
    static CreateStoryLineData transitionModel(const StorylineDetailInfoModel &record, const QString &storyIndex);
};

// The route argument of the text input page ("UniversalConfig").
struct UniversalConfig {
    int limit = 0;        // the counter's limit
    QString hintText;     // null: the default hint
    QString title;        // null: none
    QString text;
    int byteLimit = -1;   // the field's UTF-8 byte limit; -1: none

    static UniversalConfig fromVariant(const QVariant &value);
    QVariant toVariant() const { return QVariant::fromValue(*this); }
};

Q_DECLARE_METATYPE(BuildRoleCardModel)
Q_DECLARE_METATYPE(CreateRoleConfig)
Q_DECLARE_METATYPE(CreateStoryLineConfig)
Q_DECLARE_METATYPE(UniversalConfig)

// The picture-link domain rewrite of the builder: a link of the service whose host ends with the
// configured ending is moved to the second ending. Only the host's end changes; the path, query
// and links on other hosts stay as they are.
namespace BuilderLinks {
QString rewrite(const QString &link, const QString &fromEnding, const QString &toEnding);
// With the build-time pair (builder_link_domain_from, builder_link_domain_to).
QString rewrite(const QString &link);
}

// ---- scenes

// The scene card as the builder holds it; its JSON form is the scene card draft.
struct BuildSceneCardModel {
    QString botID; // the scene's ID on the service
    QString indexID;
    QString chatPic;
    QString name;
    QString introduction;
    QString classify1; // background class option index
    QString classify2; // theme option index
    std::optional<QStringList> tag;
    QString base64BgImage;
    bool isbase64BgImage = false;
    std::optional<QVariantList> selectedUintBGImage;

    // The eleven keys in order; "Tag" is the JSON text of the list.
    TNJson toJson() const;
    static BuildSceneCardModel fromJson(const TNJson &json);
    std::optional<QByteArray> uintbgImage() const;
};

// A scene storyline while it is written; its JSON form is the scene storyline draft.
struct CreateSceneSLData {
    QString botID; // the scene's ID
    QString storyIndex;
    QString name;
    QString order;
    QString chatPic;
    QString introduction;
    QString sort;
    QString backStory;
    QString worldview;
    QString prologue;
    QString storyStyle;
    QString storyGoes;
    QString sceneID;
    std::optional<QVariantList> uintImage;
    bool isUintBgImage = false;

    static const QStringList &detailKeys(); // backStory ... storyGoes
    QString detail(const QString &key) const;
    void setDetail(const QString &key, const QString &value);
    // The fifteen keys in order, none written as null.
    TNJson toJson() const;
    // "order" defaults to "1", the flag to false.
    static CreateSceneSLData fromJson(const TNJson &json);
    std::optional<QByteArray> getUintImage() const;
};

// One role of a scene storyline as this device holds it: the entry form of "botlist".
struct CreateScenesRoleModel {
    QString botID; // empty for a role made here or copied
    QString indexID;
    QString name;
    QString avatar; // a link, or the base64 text of picked bytes
    QString introduction;
    QString gender = QStringLiteral("2");
    std::optional<QVariantList> uintImage;
    bool isUintAvatar = false;
    QHash<QString, QString> profile; // the 23 profile texts by key; missing = none
    QString all;
    TNJson book;
    std::optional<qint64> isAll;

    // The 23 profile keys in order ("age" ... "replyFormat", with "prologue").
    static const QStringList &profileKeys();
    // All 34 keys in order, unset members as null.
    TNJson toJson() const;
    static CreateScenesRoleModel fromJson(const TNJson &json);
    std::optional<QByteArray> pickedAvatar() const;
    // A role record of the service as a scene role. With `addDataId` the role keeps its ID (a
    // role already in the storyline); without, it is a new role copied from the record.
    static CreateScenesRoleModel fromRecord(const StorylineDetailInfoModel &record, bool addDataId = true);
};

// The route argument of the scene card editor ("create_scene_config").
struct CreateSceneConfig {
    QString sceneID;
    CreateStoryLineType type = CreateStoryLineType::create;
    QString backRouteName;
    std::optional<BuildSceneCardModel> sceneCardModel;
    std::optional<qint64> draftID;
    static CreateSceneConfig fromVariant(const QVariant &value);
};

// The route argument of the scene storyline editor ("create_scene_storyLine_config").
struct CreateSceneStoryLineConfig {
    QString storyIndex;
    QString sceneID;
    CreateStoryLineType type = CreateStoryLineType::create;
    BuildSceneCardModel sceneCardModel;
    std::optional<CreateSceneSLData> storyLineData;
    QString backRouteName;
    std::optional<qint64> draftID;
    static CreateSceneStoryLineConfig fromVariant(const QVariant &value);
};

// The route argument of the scene roles page ("CreateSceneAddRolesController") and of the scene
// role editor ("create_scene_subrole_config").
struct CreateSceneSubRoleConfig {
    QString storyLineIndex;
    QString sceneID;
    CreateStoryLineType type = CreateStoryLineType::create;
    std::optional<CreateScenesRoleModel> roleModel;
    QString backRouteName;
    static CreateSceneSubRoleConfig fromVariant(const QVariant &value);
};

Q_DECLARE_METATYPE(CreateScenesRoleModel)
Q_DECLARE_METATYPE(CreateSceneConfig)
Q_DECLARE_METATYPE(CreateSceneStoryLineConfig)
Q_DECLARE_METATYPE(CreateSceneSubRoleConfig)

// The order rules of a scene storyline's roles: at most eight, moved one place at a time.
namespace SceneRoles {
constexpr int maxRoles = 8;
// Role cells shown plus the add cell while there is room.
int cellCount(int roles);
bool canAdd(int roles);
// Which arrows a role shows: none for a single role, the first only down, the last only up.
bool hasUp(int position, int roles);
bool hasDown(int position, int roles);
// Moves the role at `position` one place; false (and nothing moved) at an end or out of range.
template <typename T> bool move(QList<T> &list, int position, int by)
{
    const int to = position + by;
    if (position < 0 || position >= list.size() || to < 0 || to >= list.size() || (by != 1 && by != -1))
        return false;
    list.move(position, to);
    return true;
}
}
