// The messaging service: its life, the observer lists, the start of the client and its listeners,
// the sign-in, and the banner, send counter and announcement badge. The requests it sends for the
// AI conversation, friendship, contacts and conversations are in message_service_requests.cpp.

#include "message_service.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <cmath>

#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_logger.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/tn_lifetime.h"
#include "im_settings.h"
#include "models/app_constants.h"
#include "models/character_id.h"
#include "new_message_banner.h"
#include "tn_message_manager.h"
#include "ui/tn_toast.h"

namespace {
constexpr int kMaxSignInAttempts = 10;
// One minute, used both for the community message counter and for muting the banner.
constexpr int kWindowMs = 60 * 1000;
}

// The client may be null, and the methods that call it then return early. The session bridge is
// used without such a check, so it has to be given. The counter timer is only set up here;
// onInit() starts it.
TNMessageService::TNMessageService(V2TIMManager *client, ImSessionBridge *session, QObject *parent)
    : FrameworkController(parent), m_client(client), m_session(session),
      m_announcementTopicIDs(ImSettings::announcementTopicIDs())
{
    m_counterTimer.setInterval(kWindowMs);
    connect(&m_counterTimer, &QTimer::timeout, this, &TNMessageService::counterWindowEnded);
}

TNMessageService::~TNMessageService() = default;

// The first call creates the service on the shared client and registers it. A service registered
// earlier, with another client for instance, is handed back instead.
TNMessageService *TNMessageService::instance()
{
    Registry &registry = Registry::instance();
    if (!registry.isRegistered<TNMessageService>())
        registry.put(new TNMessageService(V2TIMManager::instance(), &ImSessionBridge::shared()));
    return registry.find<TNMessageService>();
}

TNMessageManager *TNMessageService::messageManager() const
{
    // A manager set on this service comes first. The shared one is used only when the service runs
    // on the shared client, so a service on another client can get null here and callers have to
    // check.
    if (m_manager)
        return m_manager;
    return m_client && m_client == V2TIMManager::instance() ? TNMessageManager::instance() : nullptr;
}

TNMessageService *TNMessageService::create(QQmlEngine *, QJSEngine *)
{
    TNMessageService *service = instance();
    // The registry keeps the service, so the QML engine must not take ownership and delete it
    // along with itself.
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

void TNMessageService::onInit()
{
    // The timer repeats from here on, so windows follow each other at a fixed beat and do not
    // start with the first message sent.
    m_counterTimer.start();
}

void TNMessageService::onClose()
{
    m_counterTimer.stop();
    if (m_bannerTimer)
        m_bannerTimer->stop();
}

// ---------------------------------------------------------------- observers

template <typename Mixin, typename Call>
void TNMessageService::broadcast(const EntryList<Mixin> &list, Call call)
{
    // A handler may add or remove observers while the broadcast runs, so the loop walks a copy of
    // the list. The entries themselves are shared: one removed on the way is seen as removed and
    // skipped, and one added on the way is first called in the next broadcast.
    const EntryList<Mixin> snapshot = list;
    for (const auto &entry : snapshot) {
        if (entry->removed || !entry->owner)
            continue;
        call(entry->observer);
    }
}

void TNMessageService::addMessageObserver(QObject *owner, MessageHandlerMixin *observer)
{
    // Duplicates are not filtered: an observer added twice is called twice per broadcast, and each
    // removal takes out one entry.
    if (!owner || !observer)
        return;
    m_messageObservers.append(std::make_shared<Entry<MessageHandlerMixin>>(Entry<MessageHandlerMixin>{owner, observer, false}));
}

void TNMessageService::removeMessageObserver(MessageHandlerMixin *observer)
{
    for (int i = 0; i < m_messageObservers.size(); ++i) {
        if (m_messageObservers.at(i)->observer == observer) {
            // The mark has to be set as well as the entry removed, because a broadcast under way
            // still holds the entry in its copy and would otherwise call an observer that has just
            // left.
            m_messageObservers.at(i)->removed = true;
            m_messageObservers.removeAt(i);
            return;
        }
    }
}

void TNMessageService::addFriedObserver(QObject *owner, MessageFriendMixin *observer)
{
    if (!owner || !observer)
        return;
    // Friend events have a list of their own, so an object that wants both kinds of event
    // registers in both.
    m_friendObservers.append(std::make_shared<Entry<MessageFriendMixin>>(Entry<MessageFriendMixin>{owner, observer, false}));
}

void TNMessageService::removeFriedObserver(MessageFriendMixin *observer)
{
    for (int i = 0; i < m_friendObservers.size(); ++i) {
        if (m_friendObservers.at(i)->observer == observer) {
            // Stops a running broadcast from reaching the observer, as in removeMessageObserver().
            m_friendObservers.at(i)->removed = true;
            m_friendObservers.removeAt(i);
            return;
        }
    }
}

int TNMessageService::messageObserverCount() const
{
    // Entries whose owner is null stay in the list until they are removed, so this can be less
    // than the list's length.
    return int(std::count_if(m_messageObservers.begin(), m_messageObservers.end(), [](const auto &e) { return bool(e->owner); }));
}

int TNMessageService::friendObserverCount() const
{
    return int(std::count_if(m_friendObservers.begin(), m_friendObservers.end(), [](const auto &e) { return bool(e->owner); }));
}

void TNMessageService::postIMLogoutNotifacation()
{
    broadcastMessage([](MessageHandlerMixin *o) { o->imLogout(); });
}

void TNMessageService::blockUserChanged()
{
    broadcastMessage([](MessageHandlerMixin *o) { o->imBlockUserChanged(); });
}

// ---------------------------------------------------------------- start and listeners

void TNMessageService::initTUI()
{
    // The flag is set before the client starts, so a second call returns here even while the first
    // start is still running.
    if (m_sdkStarted || !m_client)
        return;
    m_sdkStarted = true;
    // The client holds these callbacks and may call them later, so each one that uses the service
    // first checks that it still exists.
    QPointer<TNMessageService> self(this);
    V2TimSDKListener listener;
    listener.onConnecting = [] {};
    // A signed-in user hears once that the connection went, and once that it is back.
    listener.onConnectSuccess = [self] {
        // The first connection after the start finds no reported loss and stays silent. A toast
        // appears here only after onConnectFailed has shown its own.
        if (!self || !self->m_connectionLost)
            return;
        self->m_connectionLost = false;
        TNToast::showText(LanguageConfig::translate(QStringLiteral("im_connection_back")));
    };
    listener.onConnectFailed = [self](int, const QString &) {
        // With nobody signed in, the failure is neither shown nor remembered, so the connection
        // that follows is silent too.
        if (!self || self->m_connectionLost || !self->m_client || self->m_client->getLoginUser().isEmpty())
            return;
        self->m_connectionLost = true;
        TNToast::showText(LanguageConfig::translate(QStringLiteral("im_connection_lost")));
    };
    listener.onKickedOffline = [self] {
        if (!self)
            return;
        self->imLoginStatusValid();
        TNToast::showText(LanguageConfig::translate(QStringLiteral("account_logged_in_on_another_device")));
    };
    // An expired signature takes the same way out as being signed in elsewhere, but without a
    // toast.
    listener.onUserSigExpired = [self] {
        if (self)
            self->imLoginStatusValid();
    };
    listener.onSelfInfoUpdated = [](const V2TimUserFullInfo &) {};
    listener.onUserStatusChanged = [](const QList<V2TimUserStatus> &) {};
    m_client->initSDK(ImSettings::imAppID(), 0, listener, [](const V2TimValueCallback<bool> &result) {
        if (result.code != 0)
            Log::d(QStringLiteral("IM初始化失败 --->%1 -- %2").arg(result.code).arg(result.desc));
    }, this);
}

void TNMessageService::initMsgListener()
{
    // A second set of listeners could bring each event to the observers twice.
    if (m_listenersSet || !m_client)
        return;
    m_listenersSet = true;
    QPointer<TNMessageService> self(this);

    V2TimAdvancedMsgListener messages;
    messages.onRecvNewMessage = [self](const V2TimMessage &message) {
        if (self)
            self->onRecvNewMessage(message);
    };
    messages.onRecvMessageRevoked = [self](const QString &msgID) {
        // Capturing by reference works here because broadcasting calls the observers before it
        // returns, while the argument is still alive.
        if (self)
            self->broadcastMessage([&](MessageHandlerMixin *o) { o->imRecvMessageRevoked(msgID); });
    };
    messages.onRecvC2CReadReceipt = [](const QStringList &) {};
    messages.onRecvMessageModified = [](const V2TimMessage &) {};
    messages.onRecvMessageReadReceipts = [](const QStringList &) {};
    messages.onSendMessageProgress = [](const V2TimMessage &, int) {};
    m_client->getMessageManager()->addAdvancedMsgListener(messages);

    V2TimFriendshipListener friends;
    friends.onFriendApplicationListAdded = [self](const QList<V2TimFriendApplication> &applications) {
        if (!self)
            return;
        // An empty event adds nothing; the single application of the user's own ID is the
        // echo of the user's own request.
        if (applications.isEmpty())
            return;
        // With two or more applications this test does not apply, even if one carries the user's
        // own ID.
        if (applications.size() == 1 && applications.first().userID == self->m_session->userID())
            return;
        // The service also tells the sender of a request: an application that went out is no news.
        if (std::all_of(applications.begin(), applications.end(),
                        [](const V2TimFriendApplication &a) { return a.type == V2TIM_FRIEND_APPLICATION_SEND_OUT; }))
            return;
        // Observers are told only that something was added; the applications themselves are not
        // passed on.
        self->broadcastFriend([](MessageFriendMixin *o) { o->imFriendApplicationListAdded(); });
    };
    friends.onFriendApplicationListDeleted = [self](const QStringList &) {
        if (self)
            self->broadcastFriend([](MessageFriendMixin *o) { o->imFriendApplicationListDeleted(); });
    };
    friends.onFriendListAdded = [self](const QList<V2TimFriendInfo> &infos) {
        if (self)
            self->broadcastFriend([&](MessageFriendMixin *o) { o->imFriendListAdded(infos); });
    };
    friends.onFriendListDeleted = [self](const QStringList &userIDs) {
        if (self)
            self->broadcastFriend([&](MessageFriendMixin *o) { o->imFriendListDeleted(userIDs); });
    };
    m_client->getFriendshipManager()->setFriendListener(friends);

    V2TimGroupListener groups;
    groups.onGroupAttributeChanged = [self](const QString &groupID, const QMap<QString, QString> &attributes) {
        if (self)
            self->broadcastMessage([&](MessageHandlerMixin *o) { o->imOnGroupAttributeChanged(groupID, attributes); });
    };
    groups.onGroupInfoChanged = [self](const QString &groupID, const QList<V2TimGroupChangeInfo> &changes) {
        if (self)
            self->broadcastMessage([&](MessageHandlerMixin *o) { o->imCommunityInfoChanged(groupID, changes); });
    };
    groups.onMemberInfoChanged = [self](const QString &groupID, const QList<V2TimGroupMemberChangeInfo> &changes) {
        if (self)
            self->broadcastMessage([&](MessageHandlerMixin *o) { o->imGroupUserMuteInfoChanged(groupID, changes); });
    };
    groups.onQuitFromGroup = [self](const QString &) {
        if (!self)
            return;
        // The hook is optional and skipped when empty. When set, it is called before the observers
        // hear that the user has left.
        if (self->m_session->getJoinedCommunity)
            self->m_session->getJoinedCommunity();
        self->broadcastMessage([](MessageHandlerMixin *o) { o->imQuitFromCommunity(); });
    };
    groups.onTopicCreated = [self](const QString &, const QString &) {
        if (self)
            self->broadcastMessage([](MessageHandlerMixin *o) { o->imCreatedNewTopic(); });
    };
    groups.onTopicDeleted = [self](const QString &groupID, const QStringList &topicIDs) {
        if (self)
            self->broadcastMessage([&](MessageHandlerMixin *o) { o->imDeletedTipic(groupID, topicIDs); });
    };
    groups.onTopicInfoChanged = [self](const QString &groupID, const V2TimTopicInfo &topic) {
        if (!self)
            return;
        // The stored object maps group IDs to true or false. A missing object or ID counts as not
        // muted; for a muted group neither the badge check nor the observers are reached.
        const QJsonObject muted = SharedPreferencesTool::getObject(QStringLiteral("CommunityMuteMapKey")).value_or(QJsonObject());
        if (muted.value(groupID).toBool(false))
            return;
        // The topic being read counts nothing unread: its own messages were marked read as they
        // came, while the count in this event was taken before.
        V2TimTopicInfo shown = topic;
        // The event's topic is const, so the count is changed in a copy. A count of 3 for the
        // topic being read reaches the observers as 0, and without a manager it is passed on as it
        // came.
        if (TNMessageManager *manager = self->messageManager(); manager && manager->isReadingGroup(topic.topicID))
            shown.unreadCount = 0;
        self->checkUnredAnnotationCount(shown.topicID);
        self->broadcastMessage([&](MessageHandlerMixin *o) { o->imTopicInfoChanged(groupID, shown); });
    };
    m_client->addGroupListener(groups);
}

void TNMessageService::onRecvNewMessage(const V2TimMessage &message)
{
    // A custom message with exactly this content stops here, before the manager or an observer
    // gets it.
    if (message.elemType == V2TIM_ELEM_TYPE_CUSTOM && message.customElem
        && message.customElem->data == QLatin1String("mgs_checkBlockedByOther"))
        return;
    // The manager gets the message before the observers do, whether it came from a group or a
    // single user.
    if (TNMessageManager *manager = messageManager())
        manager->messageArrived(message);
    // The group ID alone decides the route: a blank one means a direct message. Observers get one
    // of the two calls, never both.
    if (!message.groupID.trimmed().isEmpty())
        broadcastMessage([&](MessageHandlerMixin *o) { o->imRecivedCommunityMessage(message); });
    else
        broadcastMessage([&](MessageHandlerMixin *o) { o->imRecivedMessage(message); });
}

// ---------------------------------------------------------------- sign-in

void TNMessageService::imConnnect(int reconnectCount)
{
    // The argument is the number of failed attempts so far. Starting from 0, the logins run with 0
    // to 9, and the tenth failure calls in with 10 and ends here.
    if (reconnectCount >= kMaxSignInAttempts || !m_client)
        return;
    // Without a profile ID and signature there is nothing to sign in with: no call at all.
    const auto profile = m_session->profile();
    if (!profile || profile->userID.trimmed().isEmpty() || profile->userSig.trimmed().isEmpty())
        return;
    QPointer<TNMessageService> self(this);
    m_client->login(profile->userID, profile->userSig, [self, reconnectCount](const V2TimCallback &result) {
        if (!self)
            return;
        if (result.code != 0) {
            // Going through the whole method again reads the profile afresh, so a session cleared
            // in the meantime ends the attempts.
            self->imConnnect(reconnectCount + 1);
            return;
        }
        if (self->m_session->getJoinedCommunity)
            self->m_session->getJoinedCommunity();
        // A successful sign-in is announced to the friend observers, whereas the logout goes to
        // the message observers. An object that follows both has to be in both lists.
        self->broadcastFriend([](MessageFriendMixin *o) { o->imLoginSuccessed(); });
        self->updatelocalOnlineStatus();
    }, this);
}

void TNMessageService::updatelocalOnlineStatus()
{
    // The user's chosen status is kept in the preferences and sent again after each successful
    // sign-in. With none saved, nothing is sent.
    const QString status = SharedPreferencesTool::getString(QStringLiteral("userOnlineStatusKey"));
    if (status.trimmed().isEmpty() || !m_client)
        return;
    V2TimUserStatus self;
    self.customStatus = status;
    m_client->setSelfStatus(self, {}, this);
}

void TNMessageService::checkImLoginStatus()
{
    if (!m_client)
        return;
    QPointer<TNMessageService> self(this);
    m_client->getLoginStatus([self](const V2TimValueCallback<int> &result) {
        if (!self)
            return;
        // A failed query says nothing about the sign-in; only "signed out" is a lost sign-in.
        if (result.code != 0) {
            Log::d(QStringLiteral("IM login status query failed: %1").arg(result.code));
            return;
        }
        // Any other status leaves the session as it is.
        if (result.data.value_or(0) == V2TIM_STATUS_LOGOUT)
            self->imLoginStatusValid();
    }, this);
}

void TNMessageService::imLoginStatusValid()
{
    // A kick, an expired signature and a status check can all report the same lost sign-in. The
    // first one runs and the others are dropped until it has finished; otherwise the session would
    // be cleared repeatedly.
    if (m_forcedLogoutRunning || !m_client)
        return;
    m_forcedLogoutRunning = true;
    QPointer<TNMessageService> self(this);
    // The result is not looked at: the local session is cleared even when the client reports that
    // its logout failed.
    m_client->logout([self](const V2TimCallback &) {
        if (!self)
            return;
        // The rest waits until the session is cleared. A clearSession hook has to call this when
        // it is done, since only here is m_forcedLogoutRunning reset; without that call later
        // forced logouts would be ignored.
        auto afterClear = [self] {
            if (!self)
                return;
            Navigator *navigator = Navigator::instance();
            // Going back to the root page first takes away the pages opened on top of it during
            // the ended session, so the sign-in page does not lie over them.
            navigator->until(QStringLiteral("/root-tabbar"));
            // Never a second sign-in page over one that is open already.
            if (navigator->currentRoute() != QLatin1String("/quick-login"))
                navigator->toNamed(QStringLiteral("/quick-login"), QVariantMap{{QStringLiteral("showBackIcon"), false}});
            // Reset before the observers are told, so one that reacts by checking the sign-in
            // again is not turned away.
            self->m_forcedLogoutRunning = false;
            self->postIMLogoutNotifacation();
        };
        if (self->m_session->clearSession)
            self->m_session->clearSession(afterClear);
        else
            afterClear();
    }, this);
}

// ---------------------------------------------------------------- banner, counter, badge

void TNMessageService::showNewMessageNav(const QString &faceUrl, const QString &text, const QString &nickName,
                                         const QString &peerID)
{
    if (!m_showNewMessage)
        return;
    // No banner for the peer whose ID the message manager holds at the moment.
    if (peerID == TNMessageManager::instance()->id())
        return;
    TNNewMessageBanner::instance()->show(faceUrl, text, nickName, peerID);
}

void TNMessageService::setShowNewmessageTimeInterval()
{
    // A further call during the mute starts the minute again: called at second 0 and at second 40,
    // the banner stays off until second 100.
    if (m_bannerTimer)
        m_bannerTimer->stop();
    m_showNewMessage = false;
    emit showNewMessageChanged();
    // Assigning the new timer deletes the previous one together with its connection, so just one
    // timeout can end the mute.
    m_bannerTimer = std::make_unique<QTimer>();
    m_bannerTimer->setSingleShot(true);
    m_bannerTimer->setInterval(kWindowMs);
    connect(m_bannerTimer.get(), &QTimer::timeout, this, &TNMessageService::bannerMuteEnded);
    m_bannerTimer->start();
}

void TNMessageService::bannerMuteEnded()
{
    m_showNewMessage = true;
    emit showNewMessageChanged();
    if (m_bannerTimer)
        m_bannerTimer->stop();
}

void TNMessageService::sendCommunityMsgCounter()
{
    ++m_communityMsgCount;
    emit communityMsgCountChanged();
}

bool TNMessageService::mayCreateCommunityMessage(bool isCommunityManager)
{
    // The check does not count by itself; sendCommunityMsgCounter() has to be called for each
    // message sent. Counts 0 to 4 pass, so five messages fit into a window and the sixth gets the
    // toast. Community managers and admins have no limit.
    if (m_communityMsgCount <= 4 || isCommunityManager || TNAppKeys::isAdmin(m_session->userID()))
        return true;
    TNToast::showText(LanguageConfig::translate(QStringLiteral("take_break")));
    return false;
}

void TNMessageService::counterWindowEnded()
{
    // The window does not slide: messages counted at second 58 are forgotten two seconds later,
    // when the minute ends.
    m_communityMsgCount = 0;
    emit communityMsgCountChanged();
}

void TNMessageService::checkUnredAnnotationCount(const QString &topicID)
{
    // Kept as the service has it: the badge becomes the larger of itself and 0, so this check
    // never changes it; the community home sets the badge itself.
    if (m_announcementTopicIDs.contains(topicID))
        setUnreadAnnouncementCount(std::max(m_unreadAnnouncementCount, 0));
}

void TNMessageService::setUnreadAnnouncementCount(int count)
{
    // Setting the same count again emits nothing, so listeners hear only of real changes.
    if (count == m_unreadAnnouncementCount)
        return;
    m_unreadAnnouncementCount = count;
    emit unreadAnnouncementCountChanged();
}
