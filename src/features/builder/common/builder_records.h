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
#include "models/tn_json.h"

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
