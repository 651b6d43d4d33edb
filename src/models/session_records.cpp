/*
 * Converts answers about the signed-in user and other users into records, and writes some of them
 * back to JSON. The readers pull members through a TNJsonReader and let tnFinish decide between
 * the record and an error. Gender goes through tnGenderText in both records that hold it, and the
 * block list is dug out of JSON nested inside text with objectInText. The answer about other users
 * converts its entries one by one through UserProfile and keeps them in a list that find scans.
 */
#include "models/session_records.h"

namespace {
// Decodes JSON held in a text; none unless the text holds a JSON object.
std::optional<TNJson> objectInText(const TNJson &value)
{
    if (!value.is_string())
        return std::nullopt;
    auto decoded = TNJsonUtil::parse(QString::fromStdString(value.get<std::string>()));
    // Only an object gets through, so callers can use find() on the result without testing its
    // type again.
    if (!decoded || !decoded->is_object())
        return std::nullopt;
    return decoded;
}
} // namespace

QString tnGenderText(const TNJson &value)
{
    if (value.is_null())
        return QStringLiteral("2");
    return TNJsonUtil::textForm(value);
}

std::optional<TNUserProfileModel> TNUserProfileModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    TNUserProfileModel m;
    m.ID = r.textOrNullString("ID");
    m.name = r.textOrNullString("name");
    // Taken as a raw value, so the number 1 and the text "1" both end up as "1".
    m.gender = tnGenderText(r.value("gender"));
    m.secretkey = r.textOrNullString("secretkey");
    m.avatar = r.textOrNullString("avatar");
    m.signature = r.textOrNullString("signature");
    m.bg_profile = r.textOrNullString("bg_profile");
    m.verify = r.textOrNullString("verify");
    return tnFinish(r, std::move(m), error);
}

TNJson TNUserProfileModel::toJson() const
{
    // The result contains secretkey and verify, so the rule against logging those fields applies
    // to this JSON as well.
    TNJson j = TNJson::object();
    j["ID"] = tnText(ID);
    j["name"] = tnText(name);
    j["secretkey"] = tnText(secretkey);
    j["verify"] = tnText(verify);
    j["avatar"] = tnText(avatar);
    j["signature"] = tnText(signature);
    j["bg_profile"] = tnText(bg_profile);
    j["gender"] = tnText(gender);
    return j;
}

std::optional<TNUserAssertsModel> TNUserAssertsModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    TNUserAssertsModel m;
    m.credit_paid = r.textOrNullString("credit_paid");
    m.credit_free = r.textOrNullString("credit_free");
    m.coin_creator = r.textOrNullString("coin_creator");
    m.exp = r.textOrNullString("exp");
    // The count is read as text and trimmed: " 3 " gives 3, while "3.5" fails the record. When the
    // member is absent, the default of 2 stays.
    if (const auto exits = r.textOrAbsent("communityExitsCount")) {
        bool ok = false;
        m.communityExitsCount = exits->trimmed().toLongLong(&ok);
        if (!ok)
            r.fail(QStringLiteral("\"communityExitsCount\" must hold a whole number"));
    }

    // "User_Info" holds JSON whose "block" holds JSON whose "Author" is the list. A broken step
    // gives an empty list and never fails the record.
    m.blockList = QVariantList();
    if (const auto info = objectInText(r.value("User_Info"))) {
        const auto blockIt = info->find("block");
        if (blockIt != info->end()) {
            if (const auto block = objectInText(*blockIt)) {
                const auto authorIt = block->find("Author");
                // Only a decoded block whose Author is missing or null resets the list to none. An
                // Author of another wrong kind, such as a text, keeps the empty list set above.
                if (authorIt == block->end() || authorIt->is_null())
                    m.blockList.reset();
                else if (authorIt->is_array())
                    m.blockList = TNJsonUtil::toVariant(*authorIt).toList();
            }
        }
    }
    return tnFinish(r, std::move(m), error);
}

TNJson TNUserAssertsModel::toJson() const
{
    // The block list is not written, so it does not survive a pass through this JSON.
    TNJson j = TNJson::object();
    j["credit_paid"] = tnText(credit_paid);
    j["credit_free"] = tnText(credit_free);
    j["coin_creator"] = tnText(coin_creator);
    j["exp"] = tnText(exp);
    j["communityExitsCount"] = communityExitsCount;
    return j;
}

std::optional<TNUserSettingModel> TNUserSettingModel::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    TNUserSettingModel m;
    m.code = r.integerOrAbsent("code");
    m.gender = tnGenderText(r.value("gender"));
    m.name = r.textOrNullString("name");
    m.intro = r.textOrNullString("intro");
    return tnFinish(r, std::move(m), error);
}

TNJson TNUserSettingModel::toJson() const
{
    TNJson j = TNJson::object();
    // An absent code is written as null, which keeps it distinct from a real code of 0.
    j["code"] = code ? TNJson(*code) : TNJson(nullptr);
    j["gender"] = tnText(gender);
    j["name"] = tnText(name);
    j["intro"] = tnText(intro);
    return j;
}

std::optional<UserProfile> UserProfile::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    UserProfile p;
    p.avatar = r.requiredText("avatar");
    p.name = r.requiredText("name");
    p.bg_profile = r.requiredText("bg_profile");
    // Must be present for the conversion to succeed, although the record has no field for it.
    r.requiredText("signature");
    return tnFinish(r, std::move(p), error);
}

std::optional<OtherUserProfileResponse> OtherUserProfileResponse::fromJson(const TNJson &json, QString *error)
{
    TNJsonReader r(json);
    r.requiredInteger("code");
    const TNJson &list = r.value("list");
    if (!list.is_object())
        r.fail(QStringLiteral("\"list\" must be an object"));
    OtherUserProfileResponse out;
    // The loop relies on this guard: it.key() is valid only for an object, and a "list" of another
    // kind has already been recorded as a failure.
    if (r.ok()) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            QString why;
            const auto entry = UserProfile::fromJson(it.value(), &why);
            // One bad profile fails the whole answer. The message names the user ID, and the loop
            // stops at the first such entry.
            if (!entry) {
                r.fail(QStringLiteral("user %1: %2").arg(TNJsonUtil::fromStd(it.key()), why));
                break;
            }
            out.list.append({TNJsonUtil::fromStd(it.key()), *entry});
        }
    }
    return tnFinish(r, std::move(out), error);
}

const UserProfile *OtherUserProfileResponse::find(const QString &userId) const
{
    // A linear scan that returns the first match, or null for an unknown ID. The pointer leads
    // into this response's list, so it must not be used after the list changes or the response is
    // destroyed.
    for (const auto &entry : list) {
        if (entry.first == userId)
            return &entry.second;
    }
    return nullptr;
}
