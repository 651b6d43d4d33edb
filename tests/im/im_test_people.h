#pragma once

// A person for tests: a client on a shared simulated cloud, a session, the message service and
// message manager on that client, and an observer that records what reaches it.

#include <QObject>
#include <QStringList>
#include <memory>

#include "platform/im/im_cloud.h"
#include "platform/im/im_manager.h"
#include "services/message_service.h"
#include "services/tn_message_manager.h"

class RecordingObserver : public QObject, public MessageHandlerMixin, public MessageFriendMixin
{
public:
    QStringList events;
    QList<V2TimMessage> received;
    QList<TNV2MessagModelPtr> echoes;
    std::function<void()> onEvent;

    void note(const QString &event)
    {
        events.append(event);
        if (onEvent)
            onEvent();
    }
    void imRecivedMessage(const V2TimMessage &m) override { received.append(m); note(QStringLiteral("message")); }
    void imRecivedCommunityMessage(const V2TimMessage &m) override { received.append(m); note(QStringLiteral("community")); }
    void imRecvMessageRevoked(const QString &id) override { note(QStringLiteral("revoked:") + id); }
    void imSendMessageCallback(const TNV2MessagModelPtr &r) override { echoes.append(r); note(QStringLiteral("echo")); }
    void imLogout() override { note(QStringLiteral("logout")); }
    void imBlockUserChanged() override { note(QStringLiteral("block")); }
    void imTopicInfoChanged(const QString &g, const V2TimTopicInfo &) override { note(QStringLiteral("topic:") + g); }
    void imQuitFromCommunity() override { note(QStringLiteral("quit")); }
    void imLoginSuccessed() override { note(QStringLiteral("login")); }
    void imFriendApplicationListAdded() override { note(QStringLiteral("applications")); }
    void imFriendApplicationListDeleted() override { note(QStringLiteral("applicationsDeleted")); }
    void imFriendListAdded(const QList<V2TimFriendInfo> &infos) override { note(QStringLiteral("friends+%1").arg(infos.size())); }
    void imFriendListDeleted(const QStringList &ids) override { note(QStringLiteral("friends-") + ids.join(QLatin1Char(','))); }
    int count(const QString &event) const { return int(events.count(event)); }
};

struct TestPerson {
    ImSessionProfile profile;
    bool signedIn = true;
    int clears = 0;
    int joinedCommunityLoads = 0;
    ImSessionBridge bridge;
    std::unique_ptr<V2TIMManager> client;
    std::unique_ptr<TNMessageService> service;
    std::unique_ptr<TNMessageManager> manager;
    RecordingObserver observer;

    TestPerson(ImCloud *cloud, const QString &userID, const QString &name)
    {
        profile = ImSessionProfile{userID, QStringLiteral("sig-") + userID, QStringLiteral("https://img.test/") + userID + QStringLiteral(".png"), name};
        V2TimUserFullInfo info;
        info.userID = userID;
        info.nickName = name;
        info.faceUrl = profile.avatar;
        cloud->addUser(info);
        bridge.currentProfile = [this]() -> std::optional<ImSessionProfile> {
            if (!signedIn)
                return std::nullopt;
            return profile;
        };
        bridge.clearSession = [this](std::function<void()> done) {
            ++clears;
            signedIn = false;
            done();
        };
        bridge.getJoinedCommunity = [this] { ++joinedCommunityLoads; };
        client = std::make_unique<V2TIMManager>(cloud);
        service = std::make_unique<TNMessageService>(client.get(), &bridge);
        service->start();
        manager = std::make_unique<TNMessageManager>(client.get(), &bridge);
        service->addMessageObserver(&observer);
        service->addFriedObserver(&observer);
    }

    // Starts the client, registers the listeners and signs in; true once signed in.
    bool connect()
    {
        service->initTUI();
        service->initMsgListener();
        service->imConnnect();
        return QTest::qWaitFor([this] { return observer.count(QStringLiteral("login")) > 0; }, 2000);
    }
};

// Alice (123) and Bob (456), each a client on one fresh simulated cloud; the test connects them.
struct TwoPeople {
    std::unique_ptr<ImCloud> cloud;
    std::unique_ptr<TestPerson> alice;
    std::unique_ptr<TestPerson> bob;

    void makePeople()
    {
        cloud = std::make_unique<ImCloud>();
        alice = std::make_unique<TestPerson>(cloud.get(), QStringLiteral("123"), QStringLiteral("Alice"));
        bob = std::make_unique<TestPerson>(cloud.get(), QStringLiteral("456"), QStringLiteral("Bob"));
    }
    // The people go before the cloud they are on.
    void dropPeople()
    {
        alice.reset();
        bob.reset();
        cloud.reset();
    }
};
