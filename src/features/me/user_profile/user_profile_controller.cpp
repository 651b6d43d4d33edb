/*
 * Drives a profile page for one user ID that is fixed when the page opens. onInit settles the ID
 * and whether it is the signed-in user, and the requests, the friend check and the page's actions
 * all branch on that. Answers arrive asynchronously and are written into notifying properties,
 * with the header data passing through applyProfile. Friend and block changes made elsewhere come
 * in through observer callbacks, which either ask the service again or recompute the flag from the
 * list they are given.
 */
#include "features/me/user_profile/user_profile_controller.h"

#include <QGuiApplication>
#include <QJsonArray>

#include "features/me/common/me_records.h"
#include "features/me/common/me_rules.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "ui/tn_bottom_sheet.h"

UserProfileController::UserProfileController(QObject *parent)
    : UserProfileObserverMixin(parent)
{
}

QString UserProfileController::signedInId()
{
    // Without a loaded profile this gives an empty string, so callers that compare IDs must rule
    // out the empty case themselves.
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->ID : QString();
}

void UserProfileController::onInit()
{
    UserProfileObserverMixin::onInit();
    const RouteArguments::Reader args(this);
    m_userID = args.value(QStringLiteral("userID")).toString().trimmed();
    m_formPage = args.value(QStringLiteral("userprofile_formpage")).toString();
    // Whose profile this is follows from the signed-in user, never from the argument alone.
    const QString self = signedInId();
    // The isSelf argument counts only when no ID was passed; with an ID present it is ignored.
    if (m_userID.isEmpty() && args.value(QStringLiteral("isSelf")).toBool())
        m_userID = self;
    // The empty check matters when nobody is signed in: both IDs would be empty and would compare
    // equal, turning a page without a user into one's own.
    setIsSelf(!m_userID.isEmpty() && m_userID == self);
    getList();
    // Must come after setIsSelf, because the scene request chooses its getType and search value by
    // isSelf().
    getSceneList();
    if (const auto &assets = Userservice::instance()->userAssertsModel())
        setIsBlocked(MeRules::idSet(assets->blockedAuthors()).contains(m_userID));
}

void UserProfileController::onReady()
{
    // Friend events are of interest only for another user's page, so one's own page and a page
    // without an ID never register.
    if (!isSelf() && !m_userID.isEmpty())
        TNMessageService::instance()->addFriedObserver(this);
    checkFriendShip();
    loadProfile();
}

void UserProfileController::onClose()
{
    // Runs for every page, including those that onReady did not register.
    TNMessageService::instance()->removeFriedObserver(this);
    UserProfileObserverMixin::onClose();
}

void UserProfileController::imFriendListAdded(const QList<V2TimFriendInfo> &infos)
{
    for (const V2TimFriendInfo &info : infos) {
        // One match is enough: the check asks the service for the current relation, so further
        // entries in the same batch would only repeat the request.
        if (info.userID == m_userID) {
            checkFriendShip();
            return;
        }
    }
}

void UserProfileController::imFriendListDeleted(const QStringList &userIDs)
{
    if (userIDs.contains(m_userID))
        checkFriendShip();
}

void UserProfileController::checkFriendShip()
{
    if (isSelf() || m_userID.isEmpty())
        return;
    ServiceLink::instance()->checkFriend({m_userID}, this, [this](const TNImResult<QList<V2TimFriendCheckResult>> &r) {
        if (!r.ok() || !r.data)
            return;
        // Stays false when the answer holds no entry for this user, so an empty result list clears
        // an earlier friendship.
        bool isFriend = false;
        // Any nonzero relation counts as a friend here, one-way ones included;
        // AddFriendApplyController is stricter and stops only at a two-way relation.
        for (const V2TimFriendCheckResult &result : *r.data)
            isFriend = isFriend || (result.userID == m_userID && result.resultType != 0);
        setIsFriend(isFriend);
    });
}

void UserProfileController::applyProfile(const TNUserProfileModel &profile)
{
    // The ID is taken from the page and not from the answer. The map is replaced whole, and since
    // it always has keys, hasProfile() is true from the first call on.
    setUserProfile(QVariantMap{{QStringLiteral("ID"), m_userID},
                               {QStringLiteral("name"), profile.name},
                               {QStringLiteral("avatar"), profile.avatar},
                               {QStringLiteral("signature"), profile.signature},
                               {QStringLiteral("bg_profile"), profile.bg_profile}});
}

void UserProfileController::loadProfile()
{
    if (m_userID.isEmpty())
        return;
    UiPort::Closer close = UiPort::instance()->showLoading();
    // One's own profile comes back as a typed model, while another user's has to be picked out of
    // a JSON answer by ID; both end in applyProfile.
    if (isSelf()) {
        TNCommand command = TNCommand::session(QStringLiteral("get_User_Self_Profile"));
        command.set(QStringLiteral("ID"), m_userID);
        ServiceLink::instance()->post<TNUserProfileModel>(command, this, [this, close](const TNRespones<TNUserProfileModel> &r) {
            // The loading indicator is closed first on either outcome, which is why the error tip
            // below gets an empty closer.
            close();
            if (r.isSuccess && r.data)
                applyProfile(*r.data);
            else
                UiPort::instance()->requestErrorTip({}, r.error);
        });
        return;
    }
    TNCommand command = TNCommand::session(QStringLiteral("get_User_Other_Profile"));
    // "ID" names the user who asks, and "list" holds the users asked about, here just one.
    command.set(QStringLiteral("ID"), signedInId());
    command.set(QStringLiteral("list"), QVariantList{m_userID});
    ServiceLink::instance()->post(command, this, [this, close](const TNRespones<> &r) {
        close();
        // Empty both when the request failed and when it succeeded without a usable profile for
        // this ID; the error branch tells the two apart by isSuccess, showing "authorNotExist"
        // only for the second.
        const auto profile = r.isSuccess && r.json ? MeRecords::otherProfile(*r.json, m_userID) : std::nullopt;
        if (profile)
            applyProfile(*profile);
        else
            UiPort::instance()->requestErrorTip({}, r.isSuccess ? LanguageConfig::translate(QStringLiteral("authorNotExist")) : r.error);
    });
}

void UserProfileController::getList()
{
    if (m_userID.isEmpty())
        return;
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_List"));
    command.set(QStringLiteral("ID"), signedInId());
    command.set(QStringLiteral("getType"), 8);
    command.set(QStringLiteral("gender"), QVariantList());
    command.set(QStringLiteral("classify"), QVariantList());
    // The page's user ID goes in as the search text, while "ID" above stays that of the signed-in
    // user.
    command.set(QStringLiteral("search"), m_userID);
    command.set(QStringLiteral("startNum"), 0);
    ServiceLink::instance()->post(command, this, [this](const TNRespones<> &r) {
        const auto list = r.isSuccess && r.json ? MeRecords::publicCreations(*r.json, false) : std::nullopt;
        // A failed request and an answer that cannot be read as a list both end here, and the
        // roles already shown stay.
        if (!list)
            return UiPort::instance()->requestErrorTip({}, r.error);
        QVariantList rows;
        for (const auto &c : *list)
            rows.append(c.toVariant());
        setRoleList(rows);
    });
}

void UserProfileController::getSceneList()
{
    if (m_userID.isEmpty())
        return;
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Multi_List"));
    command.set(QStringLiteral("ID"), signedInId());
    // One's own scenes are requested with a different getType than another user's, whereas getList
    // uses one value for both.
    command.set(QStringLiteral("getType"), isSelf() ? 6 : 8);
    command.set(QStringLiteral("gender"), QVariantList());
    command.set(QStringLiteral("classify1"), QVariantList());
    command.set(QStringLiteral("classify2"), QVariantList());
    command.set(QStringLiteral("search"), isSelf() ? signedInId() : m_userID);
    command.set(QStringLiteral("startNum"), 0);
    ServiceLink::instance()->post(command, this, [this](const TNRespones<> &r) {
        // The second argument is what differs from the role list: true for scenes, false for
        // roles.
        const auto list = r.isSuccess && r.json ? MeRecords::publicCreations(*r.json, true) : std::nullopt;
        if (!list)
            return UiPort::instance()->requestErrorTip({}, r.error);
        QVariantList rows;
        for (const auto &c : *list)
            rows.append(c.toVariant());
        setSceneList(rows);
    });
}

void UserProfileController::scrolled(double offset)
{
    // Grows linearly over the first 250 units of scrolling and is clamped at both ends: an offset
    // of 125 gives 0.5, 400 gives 1, and a negative overscroll gives 0.
    setHeaderOpacity(qBound(0.0, offset / 250.0, 1.0));
}

void UserProfileController::chatToUser()
{
    if (isSelf())
        return;
    const QString name = m_userProfile.value(QStringLiteral("name")).toString();
    const QString avatar = m_userProfile.value(QStringLiteral("avatar")).toString();
    // A non-friend cannot be messaged from here. Pages listed below lead on to the friend request,
    // and from any other origin the action just goes back.
    if (!isFriend()) {
        static const QStringList requestFrom{QStringLiteral("/contacts-page/search-friend"),
                                             QStringLiteral("/custom-character-page"),
                                             QStringLiteral("/community-member-search")};
        // The map under "apply_target_user" is what AddFriendApplyController reads as its target;
        // it needs "userID" in it to send anything.
        if (requestFrom.contains(m_formPage))
            UiPort::instance()->openRoute(QStringLiteral("/contacts-page/add-friend-apply"),
                                          QVariantMap{{QStringLiteral("apply_target_user"),
                                                       QVariantMap{{QStringLiteral("userID"), m_userID},
                                                                   {QStringLiteral("nickName"), name},
                                                                   {QStringLiteral("faceUrl"), avatar}}}});
        else
            UiPort::instance()->back();
        return;
    }
    // Back to an open chat only when it is the chat with this user.
    Navigator *nav = Navigator::instance();
    // Zero means that no chat page is open, so the arguments are looked up only for a real page
    // ID.
    const quint64 chat = nav->topmostPageId(QStringLiteral("/tn-user-chat-page"));
    if (chat && nav->argumentsOf(chat).toMap().value(QStringLiteral("id")).toString() == m_userID) {
        // Returning to the open chat avoids stacking a second page for the same conversation.
        nav->until(QStringLiteral("/tn-user-chat-page"));
        return;
    }
    UiPort::instance()->openRoute(QStringLiteral("/tn-user-chat-page"),
                                  QVariantMap{{QStringLiteral("id"), m_userID}, {QStringLiteral("type"), QStringLiteral("user")},
                                              {QStringLiteral("avatar"), avatar}, {QStringLiteral("showName"), name}});
}

QString UserProfileController::blockMenuLabel() const
{
    // Its own text while blocked: "cancel" and the entry joined read as one phrase only in Chinese
    // (its Chinese value is exactly those two joined).
    return LanguageConfig::translate(isBlocked() ? QStringLiteral("unblock_this_user") : QStringLiteral("Block_this_user"));
}

void UserProfileController::blockUser()
{
    // m_blocking drops repeated taps while a request is on its way. The same request is used for
    // blocking and unblocking, so a second one could undo the first.
    if (isSelf() || m_blocking || m_userID.isEmpty())
        return;
    m_blocking = true;
    UiPort::Closer close = UiPort::instance()->showLoading();
    Userservice::instance()->blockUserRequest(m_userID, this, [this, close](const Userservice::Envelope &r) {
        close();
        // Released before the outcome is examined, so that each of the returns below leaves the
        // action usable again.
        m_blocking = false;
        const auto list = r.isSuccess && r.json ? MeRecords::blockedAuthors(*r.json) : std::nullopt;
        // Checked before the list, because a failed request also leaves the list empty and must
        // not reach the flip below.
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip({}, r.error);
            return;
        }
        if (!list) {
            // The block changed, but the answer does not say how: the flag flips as before.
            setIsBlocked(!isBlocked());
            return;
        }
        // The block state is what the returned list says; the session and every page follow.
        Userservice::instance()->setBlockAutorList(*list);
        // Example: if this user is "u7" and the returned list holds "u3" and "u7", the flag
        // becomes true; with "u3" alone it becomes false, whatever it was before.
        setIsBlocked(MeRules::idSet(*list).contains(m_userID));
    });
}

void UserProfileController::blockAuthotChanged(const QVariantList &list)
{
    // Receives the complete list, so a user who is absent from it counts as unblocked.
    setIsBlocked(MeRules::idSet(list).contains(m_userID));
}

void UserProfileController::copuID()
{
    copyText(m_userID);
}

void UserProfileController::showImagePreview(bool isAvatar)
{
    // Until a profile has been applied there is no picture address to open.
    if (!hasProfile())
        return;
    // The hero key differs between avatar and background, so the two pictures keep separate
    // identities.
    UiPort::instance()->openRoute(QStringLiteral("/image-preview"),
                                  QVariantMap{{QStringLiteral("image_Url"),
                                               m_userProfile.value(isAvatar ? QStringLiteral("avatar") : QStringLiteral("bg_profile")).toString()},
                                              {QStringLiteral("hero_Key"),
                                               QStringLiteral("UserProfileController_") + (isAvatar ? "avatar" : "bg")}});
}

void UserProfileController::openRoles()
{
    const QString name = m_userProfile.value(QStringLiteral("name")).toString();
    // A nameless user is passed on under the ID, so the roles page has something to show as the
    // name.
    UiPort::instance()->openRoute(QStringLiteral("/my-roles"),
                                  QVariantMap{{QStringLiteral("isSelf"), isSelf()}, {QStringLiteral("userId"), m_userID},
                                              {QStringLiteral("bg"), m_userProfile.value(QStringLiteral("bg_profile")).toString()},
                                              {QStringLiteral("name"), name.isEmpty() ? m_userID : name}});
}

void UserProfileController::openScenes()
{
    UiPort::instance()->openRoute(QStringLiteral("/my-scenes"),
                                  QVariantMap{{QStringLiteral("myscene_page_type"), QStringLiteral("normal")},
                                              {QStringLiteral("isSelf"), isSelf()}, {QStringLiteral("otherID"), m_userID}});
}

void UserProfileController::editData()
{
    if (isSelf())
        UiPort::instance()->openRoute(QStringLiteral("/edit-profile-middle-page"), QVariantMap());
}

void UserProfileController::reward()
{
    if (!isSelf())
        TNbottomsheet::showReward(m_userID);
}

void UserProfileController::userProfileModelUpdate(const TNUserProfileModel &profile)
{
    // While a profile page is in front, the model passed in is not used and this page's own user
    // is loaded anew. Behind another route, only one's own page takes the model directly, without
    // a request.
    if (Navigator::instance()->currentRoute() == QLatin1String("/user-profile")) {
        loadProfile();
        return;
    }
    if (isSelf())
        applyProfile(profile);
}
