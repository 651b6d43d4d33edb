/*
 * Looks a user up in two stages and publishes the outcome as `results`. Typing stores the trimmed
 * text and restarts the debounce timer; the timer, or a direct call, takes a new serial and asks
 * the IM service for the profile, then posts a command for the "avatar", "name" and "signature"
 * kept elsewhere. Both callbacks compare their serial with `m_serial` before they touch any state,
 * so a search that has been overtaken ends silently. Tapping a row opens that user's profile page.
 */
#include "features/people/search_friend/search_friend_controller.h"

#include <QJsonObject>

#include "models/character_id.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

SearchFriendController::SearchFriendController(QObject *parent)
    : TNBaseGetXController(parent)
{
    // Single shot, so one pause in typing gives one search and not a repeating one.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(1000);
    connect(&m_debounce, &QTimer::timeout, this, &SearchFriendController::searchNow);
}

void SearchFriendController::onClose()
{
    m_debounce.stop();
    // Raising the serial makes answers that arrive after the close fail their check.
    ++m_serial;
    TNBaseGetXController::onClose();
}

void SearchFriendController::textInputOnchange(const QString &text)
{
    setPlaceHoldType(CommonPlaceHold::normal);
    m_text = text.trimmed();
    // Starting a running timer begins the wait again: keys at 0, 400 and 900 ms give one search at
    // 1900 ms.
    m_debounce.start();
}

void SearchFriendController::searchNow()
{
    // A direct call must also cancel the pending timer, or the same text would be searched twice.
    m_debounce.stop();
    search(m_text, ++m_serial);
}

void SearchFriendController::search(const QString &text, int serial)
{
    // Only whole user IDs are looked up; anything else finds nobody.
    if (text.isEmpty() || !CharacterId::read(text)) {
        // The flag has to be cleared here: the serial was already raised, so an older lookup still
        // running will return early and leave it as it is.
        setSearching(false);
        setResults({});
        return;
    }
    setSearching(true);
    // If search 4 is waiting when search 5 starts, the answer to 4 finds `m_serial` at 5 and
    // leaves `searching` and `results` to search 5.
    ServiceLink::instance()->usersInfo({text}, this, [this, text, serial](const TNImResult<QList<V2TimUserFullInfo>> &r) {
        if (serial != m_serial)
            return; // a newer search runs
        if (!r.ok()) {
            setSearching(false);
            setResults({});
            UiPort::instance()->toast(r.userText());
            return;
        }
        const QList<V2TimUserFullInfo> users = r.data.value_or(QList<V2TimUserFullInfo>());
        if (users.isEmpty()) {
            setSearching(false);
            setResults({});
            return;
        }
        TNCommand command = TNCommand::session(QStringLiteral("get_User_Other_Profile"));
        command.set(QStringLiteral("list"), QStringList{text});
        ServiceLink::instance()->post(command, this, [this, users, text, serial](const TNRespones<> &p) {
            if (serial != m_serial)
                return;
            QList<V2TimUserFullInfo> found = users;
            // The answer is keyed by user ID under "list". A failed call or an absent ID gives an
            // empty object, and the IM profile's own values are then shown.
            const QJsonObject entry = p.isSuccess && p.json
                ? p.json->value(QStringLiteral("list")).toObject().value(text).toObject() : QJsonObject();
            for (V2TimUserFullInfo &u : found) {
                if (u.userID != text)
                    continue;
                for (const auto &[key, field] : {std::pair{"avatar", &u.faceUrl}, std::pair{"name", &u.nickName},
                                                 std::pair{"signature", &u.selfSignature}}) {
                    const QJsonValue v = entry.value(QLatin1String(key));
                    if (!v.isString())
                        break;
                    *field = v.toString();
                }
            }
            // A user without a nickname is listed under the user ID, so the name is blank only if
            // both are.
            QVariantList rows;
            for (const V2TimUserFullInfo &u : found)
                rows.append(QVariantMap{{QStringLiteral("userID"), u.userID},
                                        {QStringLiteral("avatar"), u.faceUrl},
                                        {QStringLiteral("name"), u.nickName.isEmpty() ? u.userID : u.nickName},
                                        {QStringLiteral("signature"), u.selfSignature}});
            setSearching(false);
            setResults(rows);
        });
    });
}

void SearchFriendController::toCommitApply(int index)
{
    // The index comes from the page, so it is checked against the current list before use.
    if (index < 0 || index >= m_results.size())
        return;
    const QString id = m_results.at(index).toMap().value(QStringLiteral("userID")).toString();
    // With no signed-in profile loaded, `isSelf` is false.
    const auto &profile = Userservice::instance()->userProfileModel();
    UiPort::instance()->openRoute(QStringLiteral("/user-profile"),
                                  QVariantMap{{QStringLiteral("userID"), id},
                                              {QStringLiteral("userprofile_formpage"), QStringLiteral("/contacts-page/search-friend")},
                                              {QStringLiteral("isSelf"), profile && profile->ID == id}});
}
