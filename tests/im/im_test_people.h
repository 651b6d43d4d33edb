#pragma once

// A person for tests: a messaging client signed in to the stand-in service's messaging side (the
// ctest fixture "devservice") as one of its seeded users, a session, the message service and message
// manager on that client, and an observer that records what reaches it.

#include <QObject>
#include <QStringList>
#include <memory>

#include "support/standin_control.h"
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

    // A seeded user of the stand-in ("10001" to "10004") with a fresh signature.
    explicit TestPerson(const QString &userID, const QString &name = QString())
    {
        profile = ImSessionProfile{userID, StandinControl::userSig(userID),
                                   QStringLiteral("https://img.test/") + userID + QStringLiteral(".png"), name};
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
        client = std::make_unique<V2TIMManager>();
        service = std::make_unique<TNMessageService>(client.get(), &bridge);
        service->start();
        manager = std::make_unique<TNMessageManager>(client.get(), &bridge);
        service->setMessageManager(manager.get());
        service->addMessageObserver(&observer);
        service->addFriedObserver(&observer);
    }

    // Starts the client, registers the listeners and signs in; true once signed in.
    bool connect()
    {
        service->initTUI();
        service->initMsgListener();
        service->imConnnect();
        return QTest::qWaitFor([this] { return observer.count(QStringLiteral("login")) > 0; }, 5000);
    }
};

// The stand-in's seeded users as the tests' people.
namespace People {
inline const QString aliceID = QStringLiteral("10001"); // "Demo Traveller"
inline const QString bobID = QStringLiteral("10002");   // "Mira"
inline const QString carolID = QStringLiteral("10003"); // "健二"
inline const QString daveID = QStringLiteral("10004");  // "Noisy Author"
}

// Settings for every test of the messaging layer: short time-outs and quick reconnects, and the
// stand-in back to its seed.
inline bool prepareStandin()
{
    ImConnection::setDefaults(3000, 50, 400);
    if (!StandinControl::available())
        return false;
    return StandinControl::reset();
}

// Whether the stand-in takes uploads of pictures and videos.
inline bool uploadAvailable()
{
    const QJsonValue upload = StandinControl::get(QStringLiteral("/health")).value(QStringLiteral("im_upload"));
    return upload.isString() && !upload.toString().isEmpty();
}

// Alice (10001) and Bob (10002), each a client on the stand-in; the test connects them.
struct TwoPeople {
    std::unique_ptr<TestPerson> alice;
    std::unique_ptr<TestPerson> bob;

    void makePeople()
    {
        alice = std::make_unique<TestPerson>(People::aliceID, QStringLiteral("Alice"));
        bob = std::make_unique<TestPerson>(People::bobID, QStringLiteral("Bob"));
    }
    void dropPeople()
    {
        alice.reset();
        bob.reset();
    }
};
