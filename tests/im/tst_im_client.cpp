// The messaging client against the stand-in's messaging side: every group of operations
// (success, refusal, time-out), the connection (lost, made again, signed in again) and frames the
// client must refuse.

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include "framework/framework_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im_test_people.h"
#include "platform/im/im_upload.h"
#include "platform/im/im_wire.h"
#include "support/test_support.h"

using namespace People;

class TestImClient : public QObject, private TwoPeople
{
    Q_OBJECT

    template <typename T>
    static std::optional<V2TimValueCallback<T>> wait(std::function<void(ImValueDone<T>)> call, int ms = 5000)
    {
        // The call only starts the operation; the wait below runs the event loop until the
        // callback has stored its answer.
        std::optional<V2TimValueCallback<T>> result;
        call([&](const V2TimValueCallback<T> &r) { result = r; });
        // An empty optional means that no answer came at all, not even an error. The default of 5
        // seconds leaves room for the client's own time-out answer.
        if (!QTest::qWaitFor([&] { return result.has_value(); }, ms))
            return std::nullopt;
        return result;
    }
    // For answers that carry no data. Silence becomes code -1, so a caller can compare the code
    // directly and a missing answer fails that comparison.
    static V2TimCallback waitPlain(std::function<void(ImDone)> call, int ms = 5000)
    {
        std::optional<V2TimCallback> result;
        call([&](const V2TimCallback &r) { result = r; });
        QTest::qWaitFor([&] { return result.has_value(); }, ms);
        return result.value_or(V2TimCallback{-1, QStringLiteral("no answer")});
    }
    // A further client signed in as a user, with the SDK listener given.
    static std::unique_ptr<V2TIMManager> signedIn(const QString &userID, const V2TimSDKListener &listener = {})
    {
        auto client = std::make_unique<V2TIMManager>();
        // This has to come before login(), which a client that is not initialised refuses.
        wait<bool>([&](ImValueDone<bool> d) { client->initSDK(1, 0, listener, d); });
        const auto r = waitPlain([&](ImDone d) { client->login(userID, StandinControl::userSig(userID), d); });
        // QVERIFY returns without a value and cannot be used in a function that returns a client,
        // so a refused sign-in is logged and the client handed back signed out.
        if (r.code != 0)
            qWarning() << "sign-in failed" << r.code << r.desc;
        return client;
    }
    // Creates and sends in one go. Callers fill either the peer or the group ID, which may also be
    // a topic's ID, and leave the other empty. Without an answer the code is -1 and there is no
    // data, so check the code before reading the message.
    static V2TimValueCallback<V2TimMessage> sendText(V2TIMManager *client, const QString &text, const QString &to,
                                                     const QString &groupID = {})
    {
        std::optional<V2TimValueCallback<V2TimMessage>> result;
        client->getMessageManager()->createTextMessage(text, [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &created) {
            client->getMessageManager()->sendMessage(created.data->id, to, groupID, QString(), QString(), {},
                                                     [&](const V2TimValueCallback<V2TimMessage> &r) { result = r; });
        });
        QTest::qWaitFor([&] { return result.has_value(); }, 5000);
        return result.value_or(V2TimValueCallback<V2TimMessage>{-1, QStringLiteral("no answer"), std::nullopt});
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        if (!prepareStandin())
            QSKIP("the stand-in service is not running (run under ctest with the devservice fixture)");
    }
    // Runs before each slot and each data row. The reset comes first so that both people sign in
    // to the seeded state. connect() returns once the login event has been recorded, so the
    // observers' event lists are not empty when a test starts.
    void init()
    {
        TestSupport::resetPreferences();
        QVERIFY(StandinControl::reset());
        makePeople();
        QVERIFY(alice->connect());
        QVERIFY(bob->connect());
    }
    // Runs after a failed test too. The people go first, so that their clients are gone before the
    // shared navigator and registry are emptied. Clearing the failures removes what a test that
    // stopped halfway left set, such as sign-ins refused without limit.
    void cleanup()
    {
        dropPeople();
        StandinControl::imClearFailures();
        Navigator::instance()->reset();
        Registry::instance().clear();
    }

    // Answers come on a later turn, and a gone context receives nothing.
    void answersAreNeverSynchronousAndGuarded()
    {
        bool answered = false;
        alice->client->getLoginStatus([&](const V2TimValueCallback<int> &) { answered = true; });
        // Checked before the event loop runs again: this is what shows that the callback is not
        // made inside the call, so code after a call may count on running first.
        QVERIFY(!answered);
        QTRY_VERIFY(answered);
        bool created = false;
        alice->client->getMessageManager()->createTextMessage(QStringLiteral("hi"), [&](const auto &) { created = true; });
        QVERIFY(!created);
        QTRY_VERIFY(created);

        bool reached = false;
        auto context = std::make_unique<QObject>();
        // The last argument is the guard. It is destroyed before the event loop runs, while the
        // answer is still pending, so the answer has to be dropped.
        alice->client->getFriendshipManager()->getFriendList([&](const auto &) { reached = true; }, context.get());
        context.reset();
        // A page that has closed hears nothing, though its controller is not deleted yet.
        FrameworkController closedPage;
        closedPage.start();
        alice->client->getLoginStatus([&](const V2TimValueCallback<int> &) { reached = true; }, &closedPage);
        alice->client->getMessageManager()->createTextMessage(QStringLiteral("hi"),
            [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &) { reached = true; }, &closedPage);
        // The controller is still a living object on the stack, so its lifetime as a QObject would
        // not stop the two pending answers; being closed has to be enough.
        closedPage.close();
        // That nothing arrives can only be shown by waiting for a while.
        QTest::qWait(300);
        QVERIFY(!reached);
        // A client that is gone answers nothing.
        auto carolC = signedIn(People::carolID);
        // No context is passed, so the end of the client alone has to drop this answer.
        carolC->getFriendshipManager()->getFriendList([&](const auto &) { reached = true; });
        carolC.reset();
        QTest::qWait(300);
        QVERIFY(!reached);
    }

    // signatureOf names the user whose signature is fetched; when it is empty, userSig is used as
    // it stands. All rows sign in as Carol, so only her own signature gives 0.
    void signInAndRefusals_data()
    {
        QTest::addColumn<QString>("signatureOf");
        QTest::addColumn<QString>("userSig");
        QTest::addColumn<int>("code");
        QTest::newRow("own signature") << carolID << "" << 0;
        QTest::newRow("another user's signature") << bobID << "" << int(ImCode::userSigInvalid);
        QTest::newRow("forged signature") << "" << "eyJ1IjoiMTAwMDMifQ.00" << int(ImCode::userSigInvalid);
        QTest::newRow("empty signature") << "" << "" << int(ImCode::userSigInvalid);
    }
    void signInAndRefusals()
    {
        QFETCH(QString, signatureOf);
        QFETCH(QString, userSig);
        QFETCH(int, code);
        const QString sig = signatureOf.isEmpty() ? userSig : StandinControl::userSig(signatureOf);
        V2TIMManager carolClient;
        // Before initSDK() the sign-in is refused whatever the signature, the valid one included.
        QCOMPARE(waitPlain([&](ImDone d) { carolClient.login(carolID, sig, d); }).code, int(ImCode::sdkNotInitialised));
        wait<bool>([&](ImValueDone<bool> d) { carolClient.initSDK(1, 0, {}, d); });
        QCOMPARE(waitPlain([&](ImDone d) { carolClient.login(carolID, sig, d); }).code, code);
        QCOMPARE(carolClient.getLoginUser().isEmpty(), code != 0);

        // Refusals set on the service reach the caller; a client not signed in asks nothing.
        QVERIFY(StandinControl::imClearOutbox());
        QVERIFY(StandinControl::imFail(QStringLiteral("getFriendList"), 7001, 2));
        // The failure is set for two calls, so a signed-in client meets 7001, 7001 and then 0. For
        // a client whose sign-in was refused the body replaces 7001, and it expects notLoggedIn
        // three times.
        for (int expected : {7001, 7001, code == 0 ? 0 : int(ImCode::notLoggedIn)}) {
            if (code != 0 && expected == 7001)
                expected = int(ImCode::notLoggedIn);
            const auto r = wait<QList<V2TimFriendInfo>>([&](auto d) { carolClient.getFriendshipManager()->getFriendList(d); });
            QCOMPARE(r->code, expected);
        }
        // Refused calls count as well, hence three when signed in. Zero otherwise shows that
        // notLoggedIn is decided in the client, without asking the service.
        QCOMPARE(StandinControl::imCalls(QStringLiteral("getFriendList")), code == 0 ? 3 : 0);
    }

    // An operation the service never answers ends with the time-out code; one that comes back
    // later is dropped.
    void unansweredOperationTimesOut()
    {
        // The last argument makes the failure silent: the service takes one request and gives no
        // answer.
        QVERIFY(StandinControl::imFail(QStringLiteral("getFriendList"), 0, 1, true));
        QElapsedTimer clock;
        clock.start();
        // The wait is longer than the client's own time-out, so the code has to come from the
        // client; an empty optional would mean that the client gave no answer either.
        const auto r = wait<QList<V2TimFriendInfo>>([&](auto d) { alice->client->getFriendshipManager()->getFriendList(d); }, 10000);
        QVERIFY(r.has_value());
        QCOMPARE(r->code, int(ImCode::timeout));
        // Shows that the client did wait and did not refuse at once.
        QVERIFY(clock.elapsed() >= 2500);
        // The connection still works.
        QCOMPARE(wait<QList<V2TimFriendInfo>>([&](auto d) { alice->client->getFriendshipManager()->getFriendList(d); })->code, 0);
        // A send that times out is marked failed.
        QVERIFY(StandinControl::imFail(QStringLiteral("sendMessage"), 0, 1, true));
        const auto sent = sendText(alice->client.get(), QStringLiteral("lost?"), bobID);
        QCOMPARE(sent.code, int(ImCode::timeout));
        // A failed send still carries the message as its data, and the failure can be read from
        // the status as well as from the code.
        QCOMPARE(sent.data->status.value_or(0), int(V2TIM_MSG_STATUS_SEND_FAIL));
    }

    // ---- the connection

    // Release builds speak wss only; development builds also ws, and only to this machine.
    void addressRule_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("development");
        QTest::addColumn<bool>("release");
        // The two columns differ only for the ws rows that point to this machine, by number, by
        // name or over IPv6. An address in a private network is still another machine and is
        // refused in both builds.
        QTest::newRow("wss") << "wss://im.example.com/socket" << true << true;
        QTest::newRow("ws loopback") << "ws://127.0.0.1:18083" << true << false;
        QTest::newRow("ws localhost") << "ws://localhost:18083" << true << false;
        QTest::newRow("ws ipv6 loopback") << "ws://[::1]:18083" << true << false;
        QTest::newRow("ws elsewhere") << "ws://im.example.com" << false << false;
        QTest::newRow("ws private address") << "ws://192.168.1.2:18083" << false << false;
        QTest::newRow("http") << "http://127.0.0.1:18083" << false << false;
        // The right scheme is not enough: without a host even wss is refused.
        QTest::newRow("no host") << "wss://" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void addressRule()
    {
        QFETCH(QString, url);
        QFETCH(bool, development);
        QFETCH(bool, release);
        // The second argument selects the release rule, so both rules are tested whatever build
        // this runs in.
        QCOMPARE(ImConnection::isAllowedUrl(QUrl(url), false), development);
        QCOMPARE(ImConnection::isAllowedUrl(QUrl(url), true), release);
    }

    // A request made while the connection is down fails at once, on a later turn.
    void requestsWithoutAConnectionFailAtOnce()
    {
        // open() has not been called yet, so this connection is down from the start.
        ImConnection closed(QUrl(QStringLiteral("ws://127.0.0.1:9")));
        std::optional<ImAnswer> answer;
        closed.request(QStringLiteral("getFriendList"), {}, [&](const ImAnswer &a) { answer = a; });
        QVERIFY(!answer);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(answer->code, int(ImCode::disconnected));
        // Nobody listens on the port: the attempt fails, is reported, and what waited on it fails.
        QSignalSpy lost(&closed, &ImConnection::lost);
        closed.open();
        // The first failure is still stored here; without the reset the wait below would end on it
        // at once.
        answer.reset();
        closed.request(QStringLiteral("getFriendList"), {}, [&](const ImAnswer &a) { answer = a; });
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(answer->code, int(ImCode::disconnected));
        // At least one, since further attempts may have failed by now.
        QVERIFY(lost.size() >= 1);
        closed.close();
    }

    // The connection drops: the client says so, operations and sends fail at once with a code,
    // then it connects again with back-off, signs in again by itself and works on.
    void lostConnectionIsReportedAndMadeAgain()
    {
        int failed = 0, connecting = 0, connected = 0;
        V2TimSDKListener listener;
        // Counts only failures that carry the disconnected code; the comparison adds 0 or 1.
        listener.onConnectFailed = [&](int code, const QString &) { failed += code == ImCode::disconnected; };
        listener.onConnecting = [&] { ++connecting; };
        listener.onConnectSuccess = [&] { ++connected; };
        auto carolClient = signedIn(carolID, listener);
        QCOMPARE(carolClient->getLoginUser(), carolID);
        // The first connection may already have been counted, so the new one is measured against
        // this number and not against zero.
        const int connectedBefore = connected;
        // Hold the new attempts back: every sign-in is refused until cleared, silently.
        QVERIFY(StandinControl::imFail(QStringLiteral("login"), 0, -1, true));
        // Dropped only after the refusal is in place; the other way round, the client could be
        // signed in again before the refusal took effect.
        QVERIFY(StandinControl::imDrop(carolID) >= 1);
        QTRY_COMPARE(failed, 1);
        // While it is down, a send fails at once and is marked failed.
        if (carolClient->connection()->state() == ImConnection::State::Waiting) {
            const auto sent = sendText(carolClient.get(), QStringLiteral("while down"), aliceID);
            QCOMPARE(sent.code, int(ImCode::disconnected));
            QCOMPARE(sent.data->status.value_or(0), int(V2TIM_MSG_STATUS_SEND_FAIL));
        }
        QTRY_VERIFY(connecting >= 2);
        // The socket may be open again by now, but without an answered sign-in the service must
        // not count Carol as online.
        QVERIFY(!StandinControl::imOnline().contains(carolID));
        QVERIFY(StandinControl::imClearFailures());
        // The attempt whose sign-in got no answer gives up after the time-out and connects anew.
        QTRY_VERIFY_WITH_TIMEOUT(StandinControl::imOnline().contains(carolID), 10000);
        QTRY_VERIFY(connected > connectedBefore);
        // The client kept its user through the loss; no login() is called here.
        QCOMPARE(carolClient->getLoginUser(), carolID);
        const auto sent = sendText(carolClient.get(), QStringLiteral("back again"), aliceID);
        QCOMPARE(sent.code, 0);
        // Exactly one message: a text that failed while the connection was down must not be
        // delivered later.
        QTRY_VERIFY(alice->observer.received.size() == 1);
        QCOMPARE(alice->observer.received.first().textElem->text, QStringLiteral("back again"));
    }

    // A signature that expired while the connection was down: signing in again fails and the
    // client says the signature expired.
    void expiredSignatureOnReconnectSignsOut()
    {
        int expired = 0;
        V2TimSDKListener listener;
        listener.onUserSigExpired = [&] { ++expired; };
        auto carolClient = signedIn(carolID, listener);
        // No operation is called after this, so the client has to find out about the expiry by
        // itself.
        QVERIFY(StandinControl::imExpire(carolID));
        QTRY_COMPARE(expired, 1);
        // After a plain loss the user is kept, but here it must be emptied, and later operations
        // are then refused with notLoggedIn.
        QVERIFY(carolClient->getLoginUser().isEmpty());
        QCOMPARE(wait<QList<V2TimFriendInfo>>([&](auto d) { carolClient->getFriendshipManager()->getFriendList(d); })->code,
                 int(ImCode::notLoggedIn));
    }

    // Frames the client cannot read are refused with an error and change nothing; a frame over
    // 1 MiB closes the connection, which is made again.
    void badFramesAreRefused_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::newRow("not JSON") << "{not json";
        QTest::newRow("not an object") << "[1,2,3]";
        QTest::newRow("unknown kind") << "{\"hello\":1}";
        QTest::newRow("event with a text as data") << "{\"event\":\"recvNewMessage\",\"data\":\"x\"}";
        QTest::newRow("answer without a code") << "{\"id\":1}";
        // An answer whose id is null belongs to no request, so no callback can take it; it is
        // reported as a protocol error instead.
        QTest::newRow("refusal of a frame of ours") << "{\"id\":null,\"code\":6018,\"desc\":\"bad\"}";
        // Converting a floating-point number that does not fit the integer type is undefined in
        // C++, so the range has to be checked before the code is converted.
        QTest::newRow("code beyond any whole number") << "{\"id\": \"\",\"code\":4444444444444444444444444444444444444444444440}";
        // Cut to a whole number, 0.5 would become 0 and read as success.
        QTest::newRow("code with a fraction") << "{\"id\":1,\"code\":0.5}";
    }
    void badFramesAreRefused()
    {
        QFETCH(QString, frame);
        QSignalSpy errors(alice->client->connection(), &ImConnection::protocolError);
        QVERIFY(StandinControl::imRaw(aliceID, frame));
        QTRY_COMPARE(errors.size(), 1);
        // The error text must not quote the frame, since a frame can carry what people wrote.
        QVERIFY(!errors.first().first().toString().contains(frame));
        // One bad frame must cost neither the connection nor the sign-in; the send below shows
        // that both still work.
        QCOMPARE(alice->client->connection()->state(), ImConnection::State::Open);
        QVERIFY(alice->observer.received.isEmpty());
        QCOMPARE(sendText(alice->client.get(), QStringLiteral("still fine"), bobID).code, 0);
    }
    void oversizedFrameClosesAndReconnects()
    {
        int failed = 0;
        int back = 0;
        V2TimSDKListener listener;
        listener.onConnectFailed = [&](int, const QString &) { ++failed; };
        listener.onConnectSuccess = [&] { ++back; };
        auto carolClient = signedIn(carolID, listener);
        bool heard = false;
        V2TimAdvancedMsgListener messages;
        messages.onRecvNewMessage = [&](const V2TimMessage &) { heard = true; };
        carolClient->getMessageManager()->addAdvancedMsgListener(messages);
        // Taken after the sign-in, whose own connection may already have been counted.
        const int backBefore = back;
        // The text alone is 10 bytes over the limit, as the letter takes one byte in UTF-8, so the
        // frame is too large whatever the JSON around it adds.
        QVERIFY(StandinControl::imEvent(carolID, QStringLiteral("recvNewMessage"),
                                        {{QStringLiteral("text"), QString(ImConnection::maxFrameBytes + 10, QLatin1Char('x'))},
                                         {QStringLiteral("elemType"), 1}}));
        QTRY_COMPARE(failed, 1);
        // The frame is dropped whole; the listener must not get a shortened message.
        QVERIFY(!heard);
        QTRY_VERIFY_WITH_TIMEOUT(back > backBefore, 10000);
        QCOMPARE(carolClient->getLoginUser(), carolID);
    }

    // ---- friendship

    void friendRequestAcceptAndContacts()
    {
        // Bob's request needs Alice's confirmation.
        const auto added = wait<V2TimFriendOperationResult>([&](auto d) {
            bob->service->addFriend(QStringLiteral("Hi, it's Bob"), aliceID, d);
        });
        QCOMPARE(added->code, 0);
        // There are two results to read: the code says that the operation went through, resultCode
        // says what became of it. Pending means that Alice still has to accept.
        QCOMPARE(added->data->resultCode, int(ImCode::friendPending));
        QTRY_COMPARE(alice->observer.count(QStringLiteral("applications")), 1);
        // Gives a wrongly delivered event time to arrive before its absence is checked.
        QTest::qWait(100);
        QCOMPARE(bob->observer.count(QStringLiteral("applications")), 0); // the echo of his own request

        std::optional<V2TimFriendApplicationResult> apps;
        alice->service->getFriendApplicationList([&](auto r) { apps = r; });
        QTRY_VERIFY(apps.has_value());
        QCOMPARE(apps->unreadCount, 1);
        QCOMPARE(apps->friendApplicationList.size(), 1);
        QCOMPARE(apps->friendApplicationList.first().userID, bobID);
        QCOMPARE(apps->friendApplicationList.first().addWording, QStringLiteral("Hi, it's Bob"));

        const auto accepted = wait<V2TimFriendOperationResult>([&](auto d) {
            alice->service->acceptFriendApplication(1, bobID, d);
        });
        QCOMPARE(accepted->code, 0);
        // Accepting gives each side one new friend, and Alice also hears that the application is
        // gone. The order of these events is not fixed here, so each has its own wait.
        QTRY_COMPARE(alice->observer.count(QStringLiteral("friends+1")), 1);
        QTRY_COMPARE(bob->observer.count(QStringLiteral("friends+1")), 1);
        QTRY_COMPARE(alice->observer.count(QStringLiteral("applicationsDeleted")), 1);

        std::optional<QList<V2TimFriendCheckResult>> check;
        bob->service->checkFriend(aliceID, [&](auto r) { check = r; });
        QTRY_VERIFY(check.has_value());
        QCOMPARE(check->first().resultType, int(V2TIM_FRIEND_RELATION_TYPE_BOTH_WAY));

        // Deleting removes both ways.
        const auto deleted = wait<QList<V2TimFriendOperationResult>>([&](auto d) { bob->service->deleteFriend(aliceID, d); });
        QCOMPARE(deleted->code, 0);
        QTRY_COMPARE(alice->observer.count(QStringLiteral("friends-") + bobID), 1);
        // The earlier answer is still stored; without the reset the wait below would end on it.
        check.reset();
        alice->service->checkFriend(bobID, [&](auto r) { check = r; });
        QTRY_VERIFY(check.has_value());
        QCOMPARE(check->first().resultType, int(V2TIM_FRIEND_RELATION_TYPE_NONE));

        // Refusals: no application to accept; a refused operation answers its code.
        const auto none = wait<V2TimFriendOperationResult>([&](auto d) { alice->service->acceptFriendApplication(1, carolID, d); });
        QCOMPARE(none->code, int(ImCode::notFound));
        QVERIFY(StandinControl::imFail(QStringLiteral("addFriend"), 30516));
        QCOMPARE(wait<V2TimFriendOperationResult>([&](auto d) { bob->service->addFriend(QString(), carolID, d); })->code, 30516);
    }

    void blockListKeepsMessagesOut()
    {
        const auto blocked = wait<QList<V2TimFriendOperationResult>>([&](auto d) {
            alice->client->getFriendshipManager()->addToBlackList({bobID}, d);
        });
        QCOMPARE(blocked->code, 0);
        const auto list = wait<QList<V2TimFriendInfo>>([&](auto d) { alice->client->getFriendshipManager()->getBlackList(d); });
        QCOMPARE(list->data->size(), 1);
        QCOMPARE(list->data->first().userID, bobID);
        // This is the nickname seeded at the service, not the name "Bob" that the test gave his
        // session profile.
        QCOMPARE(list->data->first().userProfile->nickName, QStringLiteral("Mira"));
        // Bob is told of the refusal by a code; the message does not merely fail to appear at
        // Alice's side.
        QCOMPARE(sendText(bob->client.get(), QStringLiteral("hello?"), aliceID).code, int(ImCode::blockedByPeer));
        // The result is not looked at, because the send that succeeds next already shows that the
        // block is gone.
        wait<QList<V2TimFriendOperationResult>>([&](auto d) { alice->client->getFriendshipManager()->deleteFromBlackList({bobID}, d); });
        QCOMPARE(sendText(bob->client.get(), QStringLiteral("hello!"), aliceID).code, 0);
    }

    void applicationListFailureGivesNone()
    {
        QVERIFY(StandinControl::imFail(QStringLiteral("getFriendApplicationList"), 6014));
        bool called = false;
        // Starts with a value, so that an empty optional at the end can only have come from the
        // callback.
        std::optional<V2TimFriendApplicationResult> apps = V2TimFriendApplicationResult{};
        alice->service->getFriendApplicationList([&](auto r) {
            called = true;
            apps = r;
        });
        QTRY_VERIFY(called);
        QVERIFY(!apps.has_value());
    }

    void contactListWithPresence()
    {
        // Friends: Bob online, Carol offline, Dave online but cloaked, Erin without nickname,
        // Fay with an empty nickname, and Alice's own ID.
        QJsonObject users = StandinControl::store().value(QStringLiteral("users")).toObject();
        // The seeded users are kept and the two new ones appended, as the list is written back as
        // a whole.
        QJsonArray list = users.value(QStringLiteral("list")).toArray();
        list.append(QJsonObject{{QStringLiteral("ID"), QStringLiteral("10095")}, {QStringLiteral("email"), QStringLiteral("erin@talvenor.test")}});
        list.append(QJsonObject{{QStringLiteral("ID"), QStringLiteral("10096")}, {QStringLiteral("name"), QString()},
                                {QStringLiteral("email"), QStringLiteral("fay@talvenor.test")}});
        users.insert(QStringLiteral("list"), list);
        QVERIFY(StandinControl::setStore(QStringLiteral("users"), users));
        // Friendships are stored as a map from the owner's ID to a map of friend IDs. Alice's own
        // ID is put in to show that it is filtered out.
        QJsonObject mine;
        for (const QString &id : {bobID, carolID, daveID, QStringLiteral("10095"), QStringLiteral("10096"), aliceID})
            mine.insert(id, 1);
        QVERIFY(StandinControl::setStore(QStringLiteral("im"), QJsonObject{{QStringLiteral("friends"), QJsonObject{{aliceID, mine}}}}));
        // Held in a variable so that Dave stays signed in while the rows are fetched; offline he
        // would get status 2 without the cloaking having any part in it.
        auto daveClient = signedIn(daveID);
        waitPlain([&](ImDone d) { daveClient->setSelfStatus(V2TimUserStatus{QString(), std::nullopt, QStringLiteral("im_status_cloaking")}, d); });

        std::optional<QList<UserModelFriend>> rows;
        alice->service->userContactsListGet([&](QList<UserModelFriend> r) { rows = r; });
        QTRY_VERIFY(rows.has_value());
        QStringList seen;
        // Puts three fields into one text, for example 10002:Mira:1, so that one comparison covers
        // them all.
        for (const UserModelFriend &row : *rows)
            seen.append(QStringLiteral("%1:%2:%3").arg(row.userID, row.name).arg(row.status));
        QCOMPARE(seen.first(), QStringLiteral("10002:Mira:1"));
        // Six IDs were stored and five rows remain, since Alice's own is left out.
        QCOMPARE(seen.size(), 5);
        QVERIFY(seen.contains(QStringLiteral("10004:Noisy Author:2")));
        // A user without a nickname is shown by the ID, while an empty nickname stays empty, which
        // gives two colons in a row.
        QVERIFY(seen.contains(QStringLiteral("10095:10095:2")));
        QVERIFY(seen.contains(QStringLiteral("10096::2")));
        QVERIFY(!seen.join(' ').contains(aliceID + QLatin1Char(':')));
        // The rows are sorted by rising status, friends who are online first. Starting at 1 keeps
        // i - 1 in range.
        for (int i = 1; i < rows->size(); ++i)
            QVERIFY(rows->at(i - 1).status <= rows->at(i).status);

        // A failing friend list gives no rows; a failing status query leaves status 1.
        QVERIFY(StandinControl::imFail(QStringLiteral("getFriendList"), 6014));
        rows.reset();
        alice->service->userContactsListGet([&](QList<UserModelFriend> r) { rows = r; });
        QTRY_VERIFY(rows.has_value());
        QVERIFY(rows->isEmpty());
        QVERIFY(StandinControl::imFail(QStringLiteral("getUserStatus"), 6014));
        rows.reset();
        alice->service->userContactsListGet([&](QList<UserModelFriend> r) { rows = r; });
        QTRY_VERIFY(rows.has_value());
        for (const UserModelFriend &row : *rows)
            QCOMPARE(row.status, 1);
    }

    // ---- profiles and presence

    void profilesAndStatus()
    {
        V2TimUserFullInfo me;
        me.nickName = QStringLiteral("Alice Again");
        me.selfSignature = QStringLiteral("sailing");
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->setSelfInfo(me, d); }).code, 0);
        const auto infos = wait<QList<V2TimUserFullInfo>>([&](auto d) { bob->client->getUsersInfo({aliceID, QStringLiteral("nobody")}, d); });
        // An unknown ID is left out and does not fail the query: two IDs asked for, one profile
        // returned.
        QCOMPARE(infos->data->size(), 1);
        QCOMPARE(infos->data->first().nickName, QStringLiteral("Alice Again"));
        QCOMPARE(infos->data->first().selfSignature, QStringLiteral("sailing"));
        // A fresh object carries the face address alone, so the refusal can only be about that
        // address.
        me = V2TimUserFullInfo();
        me.faceUrl = QStringLiteral("javascript:alert(1)");
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->setSelfInfo(me, d); }).code, int(ImCode::invalidParameters));

        QCOMPARE(waitPlain([&](ImDone d) { alice->client->setSelfStatus(V2TimUserStatus{QString(), std::nullopt, QStringLiteral("busy")}, d); }).code, 0);
        const auto statuses = wait<QList<V2TimUserStatus>>([&](auto d) { bob->client->getUserStatus({aliceID, carolID}, d); });
        // Unlike profiles of unknown users, someone offline still gets a row, and the rows follow
        // the order of the IDs asked for.
        QCOMPARE(statuses->data->size(), 2);
        QCOMPARE(statuses->data->at(0).statusType.value_or(0), int(V2TIM_USER_STATUS_ONLINE));
        QCOMPARE(statuses->data->at(0).customStatus, QStringLiteral("busy"));
        QCOMPARE(statuses->data->at(1).statusType.value_or(0), int(V2TIM_USER_STATUS_OFFLINE));
    }

    // ---- conversations

    void conversationsCountUnreadAndHide()
    {
        StandinControl::imInject(bobID, aliceID, QStringLiteral("one"));
        StandinControl::imInject(bobID, aliceID, QStringLiteral("two"));
        StandinControl::imInject(carolID, aliceID, QStringLiteral("three"));
        std::optional<QList<V2TimConversation>> list;
        alice->service->getUsersConversationList([&](auto r) { list = r; });
        QTRY_VERIFY(list.has_value());
        QCOMPARE(list->size(), 2);
        QCOMPARE(list->first().conversationID, QStringLiteral("c2c_") + carolID); // newest first
        // Three texts make two conversations: Bob's two count as two unread in one row, which
        // shows the later of them as its last message.
        QCOMPARE(list->last().unreadCount, 2);
        QCOMPARE(list->last().showName, QStringLiteral("Mira"));
        QCOMPARE(list->last().lastMessage->textElem->text, QStringLiteral("two"));

        // Three changes and then one fetch: Bob's conversation is marked read and pinned, Carol's
        // deleted. The list fetched next shows whether they took effect.
        waitPlain([&](ImDone d) { alice->client->getMessageManager()->markC2CMessageAsRead(bobID, d); });
        waitPlain([&](ImDone d) { alice->client->getConversationManager()->pinConversation(QStringLiteral("c2c_") + bobID, true, d); });
        waitPlain([&](ImDone d) { alice->client->getConversationManager()->deleteConversation(QStringLiteral("c2c_") + carolID, d); });
        list.reset();
        alice->service->getUsersConversationList([&](auto r) { list = r; });
        QTRY_VERIFY(list.has_value());
        QCOMPARE(list->size(), 1);
        QVERIFY(list->first().isPinned);
        QCOMPARE(list->first().unreadCount, 0);
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->getConversationManager()->pinConversation(QStringLiteral("c2c_nobody"), true, d); }).code,
                 int(ImCode::notFound));

        QVERIFY(StandinControl::imFail(QStringLiteral("getConversationList"), 6014));
        bool called = false;
        alice->service->getUsersConversationList([&](auto r) {
            // Set before the check, because a failing QVERIFY leaves the lambda at once and the
            // wait below would then run its full time.
            called = true;
            QVERIFY(!r.has_value());
        });
        QTRY_VERIFY(called);
    }

    // Clearing a history empties it for oneself only; the receive option is kept per peer.
    void clearHistoryAndReceiveOptions()
    {
        StandinControl::imInject(bobID, aliceID, QStringLiteral("old news"));
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->getMessageManager()->clearC2CHistoryMessage(bobID, d); }).code, 0);
        const auto mine = wait<QList<V2TimMessage>>([&](auto d) {
            alice->client->getMessageManager()->getHistoryMessageList(1, bobID, QString(), 15, QString(), d);
        });
        QVERIFY(mine->data->isEmpty());
        const auto theirs = wait<QList<V2TimMessage>>([&](auto d) {
            bob->client->getMessageManager()->getHistoryMessageList(1, aliceID, QString(), 15, QString(), d);
        });
        QCOMPARE(theirs->data->size(), 1);
        // A message sent after the clearing shows that it cuts off the past and does not close the
        // chat: only the new text comes back.
        StandinControl::imInject(bobID, aliceID, QStringLiteral("new news"));
        const auto after = wait<QList<V2TimMessage>>([&](auto d) {
            alice->client->getMessageManager()->getHistoryMessageList(1, bobID, QString(), 15, QString(), d);
        });
        QCOMPARE(after->data->size(), 1);
        QCOMPARE(after->data->first().textElem->text, QStringLiteral("new news"));

        QCOMPARE(waitPlain([&](ImDone d) { alice->client->getMessageManager()->setC2CReceiveMessageOpt({bobID}, V2TIM_RECEIVE_NOT_NOTIFY_MESSAGE, d); }).code, 0);
        // The refused value must leave the earlier option in place: the query below still gives 2
        // for Bob, and 0 for Carol, for whom none was set.
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->getMessageManager()->setC2CReceiveMessageOpt({bobID}, 7, d); }).code,
                 int(ImCode::invalidParameters));
        const auto opts = wait<QList<QPair<QString, int>>>([&](auto d) {
            alice->client->getMessageManager()->getC2CReceiveMessageOpt({bobID, carolID}, d);
        });
        QCOMPARE(*opts->data, (QList<QPair<QString, int>>{{bobID, 2}, {carolID, 0}}));
    }

    void onlyPartiesReadMessages()
    {
        // A chat that Alice has no part in. The message ID is kept so that she can ask for the
        // message directly.
        const QString private_ = StandinControl::imInject(bobID, carolID, QStringLiteral("secret")).value(QStringLiteral("msgID")).toString();
        const auto group = wait<QString>([&](auto d) {
            bob->client->getGroupManager()->createGroup(V2TimGroupInfo{QString(), QStringLiteral("Work"), QStringLiteral("Team")}, {}, d);
        });
        QCOMPARE(group->code, 0);
        const QString inGroup = StandinControl::imInjectGroup(bobID, *group->data, QStringLiteral("team only")).value(QStringLiteral("msgID")).toString();
        // Knowing an ID must not be enough. The answer is an empty list and not an error.
        for (const QString &id : {private_, inGroup}) {
            const auto found = wait<QList<V2TimMessage>>([&](auto d) { alice->client->getMessageManager()->findMessages({id}, d); });
            QVERIFY(found->data->isEmpty());
        }
        const auto history = wait<QList<V2TimMessage>>([&](auto d) {
            alice->client->getMessageManager()->getHistoryMessageListV2(1, QString(), *group->data, 15, QString(), -1, d);
        });
        QCOMPARE(history->code, int(ImCode::notMember));
        // This asks for Alice's own chat with Carol, which is empty; what Bob wrote to Carol must
        // not turn up in it.
        const auto theirs = wait<QList<V2TimMessage>>([&](auto d) {
            alice->client->getMessageManager()->getHistoryMessageList(1, carolID, QString(), 15, QString(), d);
        });
        QVERIFY(theirs->data->isEmpty());
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->joinGroup(*group->data, QString(), d); }).code, 0);
        const auto member = wait<QList<V2TimMessage>>([&](auto d) {
            alice->client->getMessageManager()->getHistoryMessageListV2(1, QString(), *group->data, 15, QString(), -1, d);
        });
        // Joining opens earlier messages too: this one was written before Alice became a member.
        QCOMPARE(member->data->size(), 1);
        const auto found = wait<QList<V2TimMessage>>([&](auto d) { alice->client->getMessageManager()->findMessages({inGroup, private_}, d); });
        // Two IDs asked for, one message found: being a member of the group opens no other chat.
        QCOMPARE(found->data->size(), 1);
        QCOMPARE(found->data->first().textElem->text, QStringLiteral("team only"));
    }

    void historyPagesBackwards()
    {
        // Twenty messages, "0" the oldest and "19" the newest, so that one page of 15 does not
        // hold them.
        for (int i = 0; i < 20; ++i)
            StandinControl::imInject(bobID, aliceID, QString::number(i));
        std::optional<QList<V2TimMessage>> page;
        alice->service->chatHistoryC2CHistoryGet(bobID, QString(), [&](auto r) { page = r; });
        QTRY_VERIFY(page.has_value());
        QCOMPARE(page->size(), 15);
        QCOMPARE(page->first().textElem->text, QStringLiteral("19"));
        // A page runs from newest to oldest, so its last entry is where the next page starts. That
        // entry is not repeated: the first page holds 19 to 5, the second 4 to 0.
        const QString oldest = page->last().msgID;
        page.reset();
        alice->service->chatHistoryC2CHistoryGet(bobID, oldest, [&](auto r) { page = r; });
        QTRY_VERIFY(page.has_value());
        QCOMPARE(page->size(), 5);
        QCOMPARE(page->last().textElem->text, QStringLiteral("0"));
    }

    // Every element travels as it was created; a search finds texts and custom data.
    void elementsAndSearch()
    {
        std::optional<V2TimValueCallback<V2TimMessage>> sent;
        bob->client->getMessageManager()->createCustomMessage(QStringLiteral("{\"kind\":\"card\"}"), QStringLiteral("card"),
                                                              QStringLiteral("ext"), [&](const auto &created) {
            // The element is fixed when the message is created; the cloud data and the local data
            // are added at the send. The checks below read the local data on the sender's copy and
            // the cloud data on the receiver's.
            bob->client->getMessageManager()->sendMessage(created.data->id, aliceID, QString(), QStringLiteral("{\"a\":1}"),
                                                          QStringLiteral("local"), {}, [&](const auto &r) { sent = r; });
        });
        QTRY_VERIFY(sent.has_value());
        QCOMPARE(sent->code, 0);
        QCOMPARE(sent->data->customElem->desc, QStringLiteral("card"));
        QCOMPARE(sent->data->localCustomData, QStringLiteral("local"));
        QCOMPARE(sent->data->status.value_or(0), int(V2TIM_MSG_STATUS_SEND_SUCC));
        QTRY_COMPARE(alice->observer.received.size(), 1);
        // A copy and not a reference: the texts sent below are appended to the same list, which
        // may move its elements.
        const V2TimMessage got = alice->observer.received.first();
        QCOMPARE(got.elemType, int(V2TIM_ELEM_TYPE_CUSTOM));
        QCOMPARE(got.customElem->data, QStringLiteral("{\"kind\":\"card\"}"));
        QCOMPARE(got.customElem->extension, QStringLiteral("ext"));
        QCOMPARE(got.cloudCustomData, QStringLiteral("{\"a\":1}"));
        QCOMPARE(got.sender, bobID);
        QVERIFY(!got.isSelf);

        sendText(bob->client.get(), QStringLiteral("Harbour lights tonight"), aliceID);
        sendText(bob->client.get(), QStringLiteral("lights out"), aliceID);
        // The last field is the match type: 1 asks for both keywords, 0 is content with either.
        // "lights out" lacks "harbour", so the count goes from 1 to 2. The keywords' letter case
        // differs from the text's on purpose.
        V2TimMessageSearchParam param{QStringLiteral("c2c_") + bobID, {QStringLiteral("harbour"), QStringLiteral("LIGHTS")}, 1};
        const auto all = wait<V2TimMessageSearchResult>([&](auto d) { alice->client->getMessageManager()->searchLocalMessages(param, d); });
        QCOMPARE(all->data->totalCount, 1);
        QCOMPARE(all->data->messageSearchResultItems.first().messageList.first().textElem->text, QStringLiteral("Harbour lights tonight"));
        param.keywordListMatchType = 0;
        const auto any = wait<V2TimMessageSearchResult>([&](auto d) { alice->client->getMessageManager()->searchLocalMessages(param, d); });
        QCOMPARE(any->data->totalCount, 2);
        QCOMPARE(any->data->messageSearchResultItems.first().messageList.first().textElem->text, QStringLiteral("lights out")); // newest first
        param.keywordList = {QStringLiteral("card")};
        QCOMPARE(wait<V2TimMessageSearchResult>([&](auto d) { alice->client->getMessageManager()->searchLocalMessages(param, d); })->data->totalCount, 1);

        // A message never created, and a revoke by someone else, are refused.
        const auto unknown = wait<V2TimMessage>([&](auto d) {
            alice->client->getMessageManager()->sendMessage(QStringLiteral("create-none"), bobID, QString(), QString(), QString(), {}, d);
        });
        QCOMPARE(unknown->code, int(ImCode::invalidParameters));
        // Alice tries first, while the message still stands, so the refusal is about permission
        // and not about a message that is already gone.
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->getMessageManager()->revokeMessage(got.msgID, QString(), d); }).code,
                 int(ImCode::noPermission));
        QCOMPARE(waitPlain([&](ImDone d) { bob->client->getMessageManager()->revokeMessage(got.msgID, QString(), d); }).code, 0);
        QTRY_COMPARE(alice->observer.count(QStringLiteral("revoked:") + got.msgID), 1);
    }

    // A file that is no picture or video is refused before anything goes up; the message is
    // marked failed and nothing is sent.
    void mediaThatIsNoPictureIsRefused()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("fake.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The name says .png but the bytes are HTML, so the decision has to come from the content.
        file.write("<html>not a picture</html>");
        file.close();
        QCOMPARE(ImUpload::contentTypeOf(QByteArray("\x89PNG\r\n\x1a\n....", 12)), QStringLiteral("image/png"));
        QCOMPARE(ImUpload::contentTypeOf(QByteArray("\xff\xd8\xff\xe0", 4)), QStringLiteral("image/jpeg"));
        // The length is given because the data starts with zero bytes, where a plain C string
        // would end. The literal is split because the "f" would otherwise be read as part of the
        // hexadecimal escape.
        QCOMPARE(ImUpload::contentTypeOf(QByteArray("\0\0\0\x18" "ftypmp42", 12)), QStringLiteral("video/mp4"));
        // A GIF is a picture, but of a type that is not accepted here, which an empty type
        // expresses.
        QCOMPARE(ImUpload::contentTypeOf(QByteArray("GIF89a")), QString());
        // Emptied so that an empty outbox at the end proves that the failed send did not reach the
        // service.
        QVERIFY(StandinControl::imClearOutbox());
        std::optional<V2TimValueCallback<V2TimMessage>> sent;
        // Creation succeeds because the file exists; its content is judged at the send. A path
        // without a file, as tried below, is already refused at creation.
        alice->client->getMessageManager()->createImageMessage(file.fileName(), [&](const auto &created) {
            alice->client->getMessageManager()->sendMessage(created.data->id, bobID, QString(), QString(), QString(), {},
                                                            [&](const auto &r) { sent = r; });
        });
        QTRY_VERIFY(sent.has_value());
        QCOMPARE(sent->code, int(ImCode::invalidParameters));
        QCOMPARE(sent->data->status.value_or(0), int(V2TIM_MSG_STATUS_SEND_FAIL));
        QVERIFY(StandinControl::imOutbox().isEmpty());
        const auto missing = wait<V2TimMsgCreateInfoResult>([&](auto d) {
            alice->client->getMessageManager()->createImageMessage(dir.filePath(QStringLiteral("none.png")), d);
        });
        QCOMPARE(missing->code, int(ImCode::invalidParameters));
    }

    // A picture goes up over loopback, reaches the other person as a picture message, and its
    // address serves the same bytes back.
    // The upload's answer: the service's code, text and data; anything else is a lost line or,
    // after the deadline, a time-out. A code past the whole numbers (found by fuzzing) or with a
    // fraction is not a success.
    void uploadAnswerIsRead()
    {
        // The first part of a case is what goes into readAnswer(), the HTTP body and status and
        // whether the deadline passed; code and desc are what has to come out.
        struct Case {
            const char *name;
            QByteArray body;
            int status;
            bool timedOut;
            int code;
            QString desc;
        };
        // A readable answer counts by its own code, so a refusal arrives as 6013 although the HTTP
        // status is 200. Otherwise the text names the HTTP status if there is one, as in "upload
        // failed (502)", and with status 0 the network's error text, here "gone".
        const QList<Case> cases = {
            {"success", R"({"code":0,"desc":"ok","data":{"url":"u"}})", 200, false, 0, "ok"},
            {"refused", R"({"code":6013,"desc":"too large"})", 200, false, 6013, "too large"},
            {"html page", "<html>502</html>", 502, false, ImCode::disconnected, "upload failed (502)"},
            {"cut short after the deadline", R"({"code":)", 0, true, ImCode::timeout, "upload failed (gone)"},
            {"code as text", R"({"code":"0"})", 200, false, ImCode::disconnected, "upload failed (200)"},
            {"huge code", "{\"code\":" + QByteArray(90, '1') + "}", 200, false, ImCode::disconnected,
             "upload failed (unreadable answer)"},
            {"fractional code", R"({"code":0.5})", 200, false, ImCode::disconnected, "upload failed (unreadable answer)"},
        };
        for (const Case &c : cases) {
            const ImUpload::Answer a = ImUpload::readAnswer(c.body, c.status, c.timedOut, QStringLiteral("gone"));
            // These cases are no data table, so the failing one would not be named; the message
            // prints its name.
            QVERIFY2(a.code == c.code, c.name);
            QVERIFY2(a.desc == c.desc, qPrintable(a.desc));
        }
        QCOMPARE(ImUpload::readAnswer(cases.first().body, 200, false, {}).data.value("url").toString(), QString("u"));
    }

    void pictureGoesUpAndComesBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("harbour.png"));
        // The sides differ, so that swapped width and height would be noticed below.
        QImage picture(24, 16, QImage::Format_RGB32);
        picture.fill(QColor(20, 90, 160));
        QVERIFY(picture.save(path, "PNG"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The encoded file is what goes up, so the download is compared with these bytes and not
        // with the image in memory.
        const QByteArray bytes = file.readAll();

        std::optional<V2TimValueCallback<V2TimMessage>> sent;
        alice->client->getMessageManager()->createImageMessage(path, [&](const auto &created) {
            alice->client->getMessageManager()->sendMessage(created.data->id, bobID, QString(), QString(), QString(), {},
                                                            [&](const auto &r) { sent = r; });
        });
        QTRY_VERIFY_WITH_TIMEOUT(sent.has_value(), 10000);
        QCOMPARE(sent->code, 0);
        QCOMPARE(sent->data->elemType, int(V2TIM_ELEM_TYPE_IMAGE));
        QTRY_COMPARE(bob->observer.received.size(), 1);
        const V2TimMessage got = bob->observer.received.first();
        QCOMPARE(got.elemType, int(V2TIM_ELEM_TYPE_IMAGE));
        // Both levels are optional, and first() needs a list that is not empty.
        QVERIFY(got.imageElem && got.imageElem->imageList && !got.imageElem->imageList->isEmpty());
        const V2TimImage image = got.imageElem->imageList->first();
        QCOMPARE(image.width, 24);
        QCOMPARE(image.height, 16);
        QVERIFY(image.url.startsWith(QStringLiteral("http://127.0.0.1:")));

        QNetworkAccessManager network;
        // Fetched by an access manager of its own, so the address has to work without the
        // messaging client. The reply is declared after the manager and so destroyed before it; as
        // its parent, the manager would otherwise delete it a second time.
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(image.url))));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), bytes);

        // The receiver finds it again in the history.
        const auto history = wait<QList<V2TimMessage>>([&](auto d) {
            bob->client->getMessageManager()->getHistoryMessageList(1, aliceID, QString(), 10, QString(), d);
        });
        QVERIFY(history && history->code == 0 && !history->data->isEmpty());
        QCOMPARE(history->data->first().elemType, int(V2TIM_ELEM_TYPE_IMAGE));
    }

    // ---- groups, communities, topics

    void communityTopicsMembersAndMutes()
    {
        const auto made = wait<QString>([&](auto d) {
            alice->client->getGroupManager()->createGroup(V2TimGroupInfo{QString(), QStringLiteral("Community"), QStringLiteral("Club")}, {}, d);
        });
        QCOMPARE(made->code, 0);
        const QString community = *made->data;
        V2TimTopicInfo chat;
        chat.topicName = QStringLiteral("Chat");
        const auto topicMade = wait<QString>([&](auto d) { alice->client->getGroupManager()->createTopicInCommunity(community, chat, d); });
        QCOMPARE(topicMade->code, 0);
        const QString topic = *topicMade->data;
        // A topic's ID is the community's ID with a marker and a suffix, so the community can be
        // told from the topic.
        QVERIFY(topic.startsWith(community + QStringLiteral("@TOPIC#_")));
        QCOMPARE(waitPlain([&](ImDone d) { bob->client->joinGroup(community, QString(), d); }).code, 0);

        const auto joined = wait<QList<V2TimGroupInfo>>([&](auto d) { bob->client->getCommunityManager()->getJoinedCommunityList(d); });
        QCOMPARE(joined->data->size(), 2); // and the seeded one
        // Looked up by ID, so the test does not depend on where the new community stands beside
        // the seeded one.
        const auto club = std::find_if(joined->data->begin(), joined->data->end(), [&](const V2TimGroupInfo &g) { return g.groupID == community; });
        QVERIFY(club != joined->data->end());
        QCOMPARE(club->role, int(V2TIM_GROUP_MEMBER_ROLE_MEMBER));

        // Bob writes in the topic: Alice hears the message and the topic change.
        QCOMPARE(sendText(bob->client.get(), QStringLiteral("hello club"), QString(), topic).code, 0);
        QTRY_COMPARE(alice->observer.count(QStringLiteral("community")), 1);
        QTRY_COMPARE(alice->observer.count(QStringLiteral("topic:") + community), 1);
        const auto topics = wait<QList<V2TimTopicInfoResult>>([&](auto d) { alice->client->getGroupManager()->getTopicInfoList(community, {}, d); });
        QCOMPARE(topics->data->first().topicInfo->unreadCount, 1);

        // Muted members cannot write; only managers may mute.
        QCOMPARE(waitPlain([&](ImDone d) { bob->client->getGroupManager()->muteGroupMember(community, aliceID, 60, d); }).code,
                 int(ImCode::noPermission));
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->getGroupManager()->muteGroupMember(community, bobID, 600, d); }).code, 0);
        QTRY_VERIFY(bob->observer.events.contains(QStringLiteral("community"))); // the mute tip
        // The tip comes through the same callback as texts written in the community; the element
        // type tells them apart.
        QCOMPARE(bob->observer.received.last().elemType, int(V2TIM_ELEM_TYPE_GROUP_TIPS));
        QCOMPARE(bob->observer.received.last().groupTipsElem->memberChangeInfoList.first().muteTime, 600);
        // The mute was set on the community and holds in its topic as well.
        QCOMPARE(sendText(bob->client.get(), QStringLiteral("still here"), QString(), topic).code, int(ImCode::memberMuted));
        const auto members = wait<QList<V2TimGroupMemberFullInfo>>([&](auto d) {
            alice->client->getGroupManager()->getGroupMembersInfo(community, {bobID, aliceID}, d);
        });
        QCOMPARE(members->data->size(), 2);
        // muteUntil is a point in time, in seconds since the epoch, whereas the 600 given above is
        // a duration.
        QVERIFY(members->data->first().muteUntil > QDateTime::currentSecsSinceEpoch());
        QCOMPARE(members->data->last().role, int(V2TIM_GROUP_MEMBER_ROLE_OWNER));

        // Topic chats are not conversations of the list; the community's own tips carry its group type.
        std::optional<QList<V2TimConversation>> conversations;
        alice->service->getUsersConversationList([&](auto r) { conversations = r; });
        QTRY_VERIFY(conversations.has_value());
        QCOMPARE(conversations->size(), 1);
        QCOMPARE(conversations->first().groupID, community);
        QCOMPARE(conversations->first().groupType, QStringLiteral("Community"));

        // Leaving a community is heard as a quit.
        QCOMPARE(waitPlain([&](ImDone d) { bob->client->quitGroup(community, d); }).code, 0);
        QTRY_COMPARE(bob->observer.count(QStringLiteral("quit")), 1);
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->quitGroup(community, d); }).code, 10009); // the owner stays
    }

    void groupInfoAttributesAndMemberPages()
    {
        const auto made = wait<QString>([&](auto d) {
            alice->client->getGroupManager()->createGroup(V2TimGroupInfo{QString(), QStringLiteral("Work"), QStringLiteral("Crew")},
                                                          {V2TimGroupMemberFullInfo{bobID}, V2TimGroupMemberFullInfo{carolID}}, d);
        });
        const QString group = *made->data;
        QList<V2TimGroupChangeInfo> changes;
        QMap<QString, QString> heardAttributes;
        V2TimGroupListener listener;
        listener.onGroupInfoChanged = [&](const QString &, const QList<V2TimGroupChangeInfo> &c) { changes = c; };
        listener.onGroupAttributeChanged = [&](const QString &, const QMap<QString, QString> &a) { heardAttributes = a; };
        // Registered before Alice changes anything, or Bob would miss the events.
        bob->client->addGroupListener(listener);

        V2TimGroupInfo info;
        info.groupID = group;
        info.notification = QStringLiteral("Sail at dawn");
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->getGroupManager()->setGroupInfo(info, d); }).code, 0);
        // One change is reported although most of the group's fields are unset in the request:
        // unset fields are left alone, not emptied.
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(changes.first().type, int(V2TIM_GROUP_INFO_CHANGE_TYPE_NOTIFICATION));
        QCOMPARE(waitPlain([&](ImDone d) { bob->client->getGroupManager()->setGroupInfo(info, d); }).code, int(ImCode::noPermission));
        const auto infos = wait<QList<V2TimGroupInfoResult>>([&](auto d) { bob->client->getGroupManager()->getGroupsInfo({group, QStringLiteral("@TGS#_none")}, d); });
        QCOMPARE(infos->data->first().groupInfo->notification, QStringLiteral("Sail at dawn"));
        QCOMPARE(infos->data->first().groupInfo->memberCount, 3);
        // An unknown group does not fail the query; it gets a row with a result code of its own.
        QCOMPARE(infos->data->last().resultCode, int(ImCode::notFound));

        // Group attributes are the owner's and administrators' to write.
        QCOMPARE(waitPlain([&](ImDone d) { bob->client->getGroupManager()->setGroupAttributes(group, {{QStringLiteral("k"), QStringLiteral("v")}}, d); }).code, int(ImCode::noPermission));
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->getGroupManager()->setGroupAttributes(group, {{QStringLiteral("k"), QStringLiteral("v")}}, d); }).code, 0);
        const auto attributes = wait<QMap<QString, QString>>([&](auto d) { alice->client->getGroupManager()->getGroupAttributes(group, d); });
        QCOMPARE(attributes->data->value(QStringLiteral("k")), QStringLiteral("v"));
        QTRY_COMPARE(heardAttributes.value(QStringLiteral("k")), QStringLiteral("v"));

        const auto page = wait<V2TimGroupMemberInfoResult>([&](auto d) {
            // The sequence "0" asks for the first page, and each answer names the next one. When
            // "0" comes back there are no more pages: three members in pages of two give 2, then
            // 1.
            alice->client->getGroupManager()->getGroupMemberList(group, V2TIM_GROUP_MEMBER_FILTER_ALL, QStringLiteral("0"), 2, d);
        });
        QCOMPARE(page->data->memberInfoList.size(), 2);
        QVERIFY(page->data->nextSeq != QLatin1String("0"));
        const auto rest = wait<V2TimGroupMemberInfoResult>([&](auto d) {
            alice->client->getGroupManager()->getGroupMemberList(group, V2TIM_GROUP_MEMBER_FILTER_ALL, page->data->nextSeq, 2, d);
        });
        QCOMPARE(rest->data->memberInfoList.size(), 1);
        QCOMPARE(rest->data->nextSeq, QStringLiteral("0"));

        V2TimGroupMemberFullInfo card;
        card.userID = bobID;
        card.nameCard = QStringLiteral("First Mate");
        // A member may change his own card, although Bob was refused the group's information
        // above.
        QCOMPARE(waitPlain([&](ImDone d) { bob->client->getGroupManager()->setGroupMemberInfo(group, card, d); }).code, 0);
        QCOMPARE(sendText(bob->client.get(), QStringLiteral("aye"), QString(), group).code, 0);
        QTRY_VERIFY(!alice->observer.received.isEmpty());
        QCOMPARE(alice->observer.received.last().nameCard, QStringLiteral("First Mate"));
    }
};

// QTEST_MAIN creates the application object; the sockets, timers and later answers in these tests
// depend on its event processing.
QTEST_MAIN(TestImClient)
#include "tst_im_client.moc"
