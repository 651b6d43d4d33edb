/*
 * Installs the callbacks through which the session drives instant messaging, and those through
 * which the messaging side reads and clears the session. The lambdas look up both services when
 * they are called, so installing them creates neither; this matters because the first
 * Userservice::instance() starts the automatic sign-in. Installation belongs before a sign-in
 * reaches its messaging step, since the session takes an empty login hook as success.
 */
#include "services/session/session_setup.h"

#include "services/im_session_bridge.h"
#include "services/message_service.h"
#include "services/session/user_service.h"

namespace {
void connectInstantMessaging()
{
    SessionImHooks &im = Userservice::imHooks();
    im.login = [](const QString &userId, const QString &userSig, SessionImHooks::Result done) {
        // A sign-in can come before the start sequence has started the client.
        if (!TNMessageService::imManager()->isInitialised())
            TNMessageService::instance()->initTUI();
        // The session reads code 0 as success; for another code it shows the description to the
        // user and ends the sign-in.
        TNMessageService::imManager()->login(userId, userSig, [done](const V2TimCallback &r) { done(r.code, r.desc); });
    };
    im.logout = [](SessionImHooks::Result done) {
        TNMessageService::imManager()->logout([done](const V2TimCallback &r) { done(r.code, r.desc); });
    };
    im.setSelfInfo = [](const QString &userId, const QString &nick, const QString &face, const QString &signature,
                        int gender, SessionImHooks::Result done) {
        V2TimUserFullInfo info;
        info.userID = userId;
        info.nickName = nick;
        info.faceUrl = face;
        info.selfSignature = signature;
        info.gender = gender;
        TNMessageService::imManager()->setSelfInfo(info, [done](const V2TimCallback &r) { done(r.code, r.desc); });
    };
    im.connect = [] { TNMessageService::instance()->imConnnect(); };
    im.joinedCommunities = [](std::function<void(int, const QStringList &)> done) {
        TNMessageService::imManager()->getCommunityManager()->getJoinedCommunityList(
            [done](const V2TimValueCallback<QList<V2TimGroupInfo>> &r) {
                QStringList ids;
                // An answer without data yields no IDs. The code is passed on beside the list, so
                // the session can tell a failure from a user who has joined nothing.
                for (const V2TimGroupInfo &group : r.data.value_or(QList<V2TimGroupInfo>()))
                    ids.append(group.groupID);
                done(r.code, ids);
            });
    };
    im.unreadTopics = [](const QString &groupId, std::function<void(const QStringList &)> done) {
        TNMessageService::imManager()->getGroupManager()->getTopicInfoList(
            groupId, {}, [done](const V2TimValueCallback<QList<V2TimTopicInfoResult>> &r) {
                QStringList unread;
                for (const V2TimTopicInfoResult &topic : r.data.value_or(QList<V2TimTopicInfoResult>())) {
                    // An entry can lack its topic information, hence the check before the count is
                    // read. Topics with counts 0, 3 and 1 yield the IDs of the last two. No code
                    // is passed on here, so an answer without data looks like a community with
                    // nothing unread.
                    if (topic.topicInfo && topic.topicInfo->unreadCount > 0)
                        unread.append(topic.topicInfo->topicID);
                }
                done(unread);
            });
    };
    im.blockUserChanged = [] { TNMessageService::instance()->blockUserChanged(); };
    im.postLogoutNotification = [] { TNMessageService::instance()->postIMLogoutNotifacation(); };
    im.announcementTopicIds = [] { return TNMessageService::instance()->announcementTopicIDs(); };
    im.setUnreadAnnouncementCount = [](int count) { TNMessageService::instance()->setUnreadAnnouncementCount(count); };

    // What the message service needs of the session.
    ImSessionBridge &bridge = ImSessionBridge::shared();
    // Has no value until a profile is saved, and again after clear(). The fields are filled by
    // position, so their order must match ImSessionProfile.
    bridge.currentProfile = []() -> std::optional<ImSessionProfile> {
        const auto &profile = Userservice::instance()->userProfileModel();
        if (!profile)
            return std::nullopt;
        return ImSessionProfile{profile->ID, profile->secretkey, profile->avatar, profile->name};
    };
    bridge.clearSession = [](std::function<void()> done) { Userservice::instance()->clear(nullptr, std::move(done)); };
    bridge.getJoinedCommunity = [] { Userservice::instance()->getJoinedCommunity(); };
}
}

void SessionSetup::install()
{
    connectInstantMessaging();
}
