#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <optional>

#include "foundation/tn_json.h"

// Records of the signed-in user and of other users as the service sends them. Converters take
// the whole decoded answer; a member of a wrong JSON type fails the conversion (the API client
// then reports 10001). A null QString is an absent text.

// The own profile ("get_User_Self_Profile"); also other users' full profiles.
struct TNUserProfileModel {
    QString ID;
    QString name;
    QString gender = QStringLiteral("2"); // "0" woman, "1" man, "2" other
    QString secretkey;                     // instant-messaging user signature: never logged
    QString avatar;
    QString signature;
    QString bg_profile;
    QString verify; // session token: never logged

    static std::optional<TNUserProfileModel> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
};

// The own points, experience and block list ("get_User_Info").
struct TNUserAssertsModel {
    QString credit_paid;
    QString credit_free;
    QString coin_creator;
    QString exp;
    qint64 communityExitsCount = 2;
    // Blocked author IDs (numbers or texts as they arrive). None when the service sent no list;
    // readers treat none as empty.
    std::optional<QVariantList> blockList;

    static std::optional<TNUserAssertsModel> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
    QVariantList blockedAuthors() const { return blockList.value_or(QVariantList()); }
};

// The persona that the AI sees ("get_User_AI_Profile", "get_AI_Chat_Userinfo").
struct TNUserSettingModel {
    std::optional<qint64> code;
    QString gender = QStringLiteral("2");
    QString name;
    QString intro;

    static std::optional<TNUserSettingModel> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
};

// One short public profile of another user.
struct UserProfile {
    QString avatar;
    QString name;
    QString bg_profile;

    static std::optional<UserProfile> fromJson(const TNJson &json, QString *error = nullptr);
};

// Short profiles of other users ("get_User_Other_Profile"), by user ID in the answer's order.
struct OtherUserProfileResponse {
    QList<QPair<QString, UserProfile>> list;

    static std::optional<OtherUserProfileResponse> fromJson(const TNJson &json, QString *error = nullptr);
    const UserProfile *find(const QString &userId) const;
};

// Gender code as text: a number in decimal, a text as it is, "2" when missing or null.
QString tnGenderText(const TNJson &value);
