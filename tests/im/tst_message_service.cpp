#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_logger.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im_test_people.h"
#include "services/gyroscope_service.h"
#include "services/new_message_banner.h"
#include "services/notification_center.h"
#include "support/test_support.h"
#include "ui/tn_toast.h"

// Qt Test runs init and cleanup around every data row, not just every function, so alice is
// rebuilt for each row and no row sees another's sign-in or observer events. Slots ending in _data
// only fill the table for the slot of the same name.
class TestMessageService : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestPerson> alice;

    // Digs the text out of an outbox entry and parses it a second time, because the request
    // travels as a JSON string inside the message. An absent member or text that is not a JSON
    // object gives an empty object, so the comparisons that follow fail rather than crash.
    static QJsonObject sentRequest(const QJsonValue &entry)
    {
        const QString text = entry.toObject().value(QStringLiteral("message")).toObject().value(QStringLiteral("text")).toString();
        return QJsonDocument::fromJson(text.toUtf8()).object();
    }
    // Keeps the raw text for checks on member order. QJsonObject sorts its keys, so the order on
    // the wire is lost once sentRequest has parsed it.
    static QString sentText(const QJsonValue &entry)
    {
        return entry.toObject().value(QStringLiteral("message")).toObject().value(QStringLiteral("text")).toString();
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        if (!prepareStandin())
            QSKIP("the stand-in service is not running (run under ctest with the devservice fixture)");
    }
    void init()
    {
        TestSupport::resetPreferences();
        TNClock::reset();
        QVERIFY(StandinControl::reset());
        alice = std::make_unique<TestPerson>(People::aliceID, QStringLiteral("Alice"));
    }
    void cleanup()
    {
        // Cleanup also runs after a failed row. Alice goes first, so her service and client are
        // gone before the navigator and registry they may use are emptied.
        alice.reset();
        StandinControl::imClearFailures();
        Navigator::instance()->reset();
        Registry::instance().clear();
    }

    // ---- the AI conversation over the stand-in

    void aiRequestIsAnsweredByTheDefaultResponder()
    {
        QVERIFY(alice->connect());
        bool sent = false;
        alice->service->sendBotMsg(QStringLiteral("bot"), QStringLiteral("25"), QStringLiteral("Hello there"), QJsonArray(),
                                   [&](const V2TimCallback &r) { sent = r.code == 0; });
        // The QTRY macros keep the event loop running while they poll. Network answers arrive only
        // through that loop, so a plain check here would fail at once.
        QTRY_VERIFY(sent);
        // Compared without waiting: by the time the callback reports success the local echo must
        // already have reached the observer. The reply is a separate incoming message and does
        // need a wait.
        QCOMPARE(alice->observer.echoes.size(), 1);
        QTRY_COMPARE(alice->observer.received.size(), 1);
        const V2TimMessage reply = alice->observer.received.first();
        QVERIFY(TNMessageService::isAiReply(reply));
        const auto ai = TNMessageService::aiReplyOf(reply);
        QVERIFY(ai.has_value());
        QVERIFY(ai->content->contains(QStringLiteral("Hello there")));
        QCOMPARE(ai->botID, QStringLiteral("25"));
        QCOMPARE(ai->kind(), QStringLiteral("text"));
        // toInt gives 0 for text that is not a number, so at least 1 proves that the usage text is
        // present and numeric.
        QVERIFY(ai->usageText().toInt() >= 1);
        static const QStringList emotions{"normal", "happy", "sad", "angry", "scared", "disdainful", "shy"};
        QVERIFY(ai->emotion && emotions.contains(*ai->emotion));
        QCOMPARE(ai->dress.value_or(QString()), QStringLiteral("dressed"));

        // The request on the wire.
        const QJsonArray sentList = StandinControl::imOutbox(People::aliceID);
        // One entry, although a reply has come back too: the outbox for alice lists what she sent,
        // not what she received.
        QCOMPARE(sentList.size(), 1);
        QCOMPARE(sentList.first().toObject().value(QStringLiteral("receiver")).toString(), QStringLiteral("@RBT#AI"));
        // Tests for the absence of the key, because an empty groupID would still be a member of
        // the message.
        QVERIFY(!sentList.first().toObject().contains(QStringLiteral("groupID")));
    }

    void sceneRequestGetsOneReplyPerSpeaker()
    {
        QVERIFY(alice->connect());
        // The last argument lists the characters who should speak. Each one answers in a message
        // of its own, so two IDs give two received messages.
        alice->service->sendBotMsg(QStringLiteral("scene"), QStringLiteral("88"), QStringLiteral("Hi all"),
                                   QJsonArray{QStringLiteral("10001"), QStringLiteral("10002")});
        QTRY_COMPARE(alice->observer.received.size(), 2);
        QStringList speakers;
        for (const V2TimMessage &m : alice->observer.received) {
            const auto scene = TNMessageService::sceneAiReplyOf(m);
            QVERIFY(scene && scene->charID);
            QCOMPARE(scene->botID.value_or(QString()), QStringLiteral("88"));
            speakers.append(*scene->charID);
        }
        // The list comparison also fixes the order: replies arrive in the order in which the
        // characters were listed.
        QCOMPARE(speakers, (QStringList{"10001", "10002"}));
    }

    void replacedResponderAndInjectedReply()
    {
        QVERIFY(alice->connect());
        // Replaces the default responder with one fixed reply, so the test knows the exact
        // content. Its contentType is the string 3, which must come out as the kind alert further
        // down.
        QVERIFY(StandinControl::imAi({{QStringLiteral("replies"), QJsonArray{
            QStringLiteral("{\"AIType\":2,\"botID\":\"10005\",\"contentType\":\"3\",\"content\":\"busy\",\"typeDetail\":\"busy\"}")}}}));
        alice->service->sendBotMsg(QStringLiteral("bot"), QStringLiteral("10005"), QStringLiteral("ping"));
        QTRY_COMPARE(alice->observer.received.size(), 1);
        const QJsonArray heard = StandinControl::imOutbox(People::aliceID);
        QCOMPARE(heard.size(), 1);
        QCOMPARE(sentRequest(heard.first()).value("content").toString(), QStringLiteral("ping"));
        QCOMPARE(TNMessageService::aiReplyOf(alice->observer.received.first())->kind(), QStringLiteral("alert"));

        // Separates the two checks. Text from the AI account that is not JSON still counts as
        // coming from the AI, so isAiReply is true, but it cannot be decoded, so aiReplyOf is
        // empty. Callers must therefore test the optional even after isAiReply has said yes.
        StandinControl::imInject(QStringLiteral("@RBT#AI"), People::aliceID, QStringLiteral("not json"));
        QTRY_COMPARE(alice->observer.received.size(), 2);
        QVERIFY(TNMessageService::isAiReply(alice->observer.received.last()));
        QVERIFY(!TNMessageService::aiReplyOf(alice->observer.received.last()));
    }

    // Only a one-to-one text from the AI account that decodes counts as an AI reply.
    void aiReplyRecognition_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("groupID");
        QTest::addColumn<int>("elemType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decodes");
        const QString reply = QStringLiteral("{\"botID\":\"1\",\"content\":\"hi\"}");
        QTest::newRow("reply") << "@RBT#AI" << "" << 1 << reply << true;
        // A group ID of blanks means no group, so this row decodes just like the one with an empty
        // ID.
        QTest::newRow("blank group") << "@RBT#AI" << "   " << 1 << reply << true;
        QTest::newRow("other sender") << "456" << "" << 1 << reply << false;
        QTest::newRow("in a group") << "@RBT#AI" << "@TGS#_1" << 1 << reply << false;
        // The same valid reply text, carried in a custom element. It must be refused for its
        // element type alone.
        QTest::newRow("custom element") << "@RBT#AI" << "" << 2 << reply << false;
        // Valid JSON is not enough: the top level has to be an object.
        QTest::newRow("json array") << "@RBT#AI" << "" << 1 << "[1,2]" << false;
        // A member of the wrong type rejects the whole reply. It is not read as a reply with empty
        // content.
        QTest::newRow("mistyped content") << "@RBT#AI" << "" << 1 << "{\"content\":5}" << false;
    }
    void aiReplyRecognition()
    {
        QFETCH(QString, sender);
        QFETCH(QString, groupID);
        QFETCH(int, elemType);
        QFETCH(QString, text);
        QFETCH(bool, decodes);
        V2TimMessage m;
        m.sender = sender;
        m.groupID = groupID;
        m.elemType = elemType;
        // Only the element that matches elemType is filled, as in a real message. In the custom
        // row the reply text therefore sits in the custom data and textElem stays unset.
        if (elemType == 1)
            m.textElem = V2TimTextElem{text};
        else
            m.customElem = V2TimCustomElem{text, {}, {}};
        QCOMPARE(TNMessageService::aiReplyOf(m).has_value(), decodes);
    }

    // The request for every chat kind and command: members in order, botList null or a list,
    // the message ID, and whether an echo is made.
    void aiRequestAndEcho_data()
    {
        QTest::addColumn<QString>("chatType");
        QTest::addColumn<QString>("botID");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("withList");
        QTest::addColumn<int>("aiType");
        QTest::addColumn<bool>("echo");
        // This row and the next pin the boundary between official and user-made bots: ID 9999
        // gives type 1 and ID 10000 gives type 2. The scene rows use ID 5 and still expect 4, so
        // the chat kind wins over the ID.
        QTest::newRow("official text") << "bot" << "9999" << "hello" << true << 1 << true;
        QTest::newRow("user-made text") << "bot" << "10000" << "hello" << true << 2 << true;
        QTest::newRow("scene text") << "scene" << "5" << "hello" << true << 4 << true;
        // Commands are sent like any text but make no echo, so the user does not see them as
        // messages of their own.
        QTest::newRow("openChatting") << "scene" << "5" << "/openChatting" << true << 4 << false;
        QTest::newRow("regenerate") << "bot" << "25" << "/regenerate" << false << 1 << false;
        QTest::newRow("reset") << "bot" << "25" << "/reset" << false << 1 << false;
        QTest::newRow("resetnow") << "bot" << "25" << "/resetnow" << false << 1 << false;
        QTest::newRow("resetstart") << "bot" << "25" << "/resetstart" << false << 1 << false;
        // Commands match exactly. With a blank at the end, /reset is ordinary text and gets an
        // echo.
        QTest::newRow("reset with blank") << "bot" << "25" << "/reset " << false << 1 << true;
        // A single blank must be neither trimmed nor refused: it goes out unchanged and is echoed.
        QTest::newRow("continue blank") << "bot" << "25" << " " << false << 1 << true;
    }
    void aiRequestAndEcho()
    {
        QFETCH(QString, chatType);
        QFETCH(QString, botID);
        QFETCH(QString, content);
        QFETCH(bool, withList);
        QFETCH(int, aiType);
        QFETCH(bool, echo);
        QVERIFY(alice->connect());
        // An empty reply list takes the place of the default responder, so no AI answer mixes with
        // the request and echo under test.
        QVERIFY(StandinControl::imAi({{QStringLiteral("replies"), QJsonArray()}}));
        // The time is 200 ms past a whole second on purpose, so rounding down and rounding up
        // differ. The message ID takes 1700000000 and the echo takes 1700000001.
        TNClock::setNowSource([] { return qint64(1700000000200); });
        // Three states: 0 while waiting, 1 for success and -1 for a failure. If the wait runs out,
        // the printed value tells silence from refusal.
        int answered = 0;
        alice->service->sendBotMsg(chatType, botID, content,
                                   withList ? std::optional<QJsonArray>(QJsonArray{QStringLiteral("7")}) : std::nullopt,
                                   [&](const V2TimCallback &r) { answered = r.code == 0 ? 1 : -1; });
        QTRY_COMPARE(answered, 1);
        const QJsonArray sent = StandinControl::imOutbox(People::aliceID);
        QCOMPARE(sent.size(), 1);
        const QString text = sentText(sent.first());
        // Matches the raw text from start to end, so an extra, absent or reordered member fails.
        // The language takes groups 1 and 2, the outer one with its quotes. Group 3 is therefore
        // AIType, 4 the bot ID, 5 the bot list and 6 the message ID. A new group in the pattern
        // shifts these numbers.
        static const QRegularExpression order(QStringLiteral(
            "^\\{\"language\":(\"(zh|en|jp)\"|null),\"platform\":\"[^\"]*\",\"AIType\":(\\d),\"content\":\".*\",\"botID\":\"(\\d+)\","
            "\"botList\":(null|\\[\"7\"\\]),\"contentType\":1,\"msgID\":\"([^\"]+)\"\\}$"));
        const auto match = order.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QCOMPARE(match.captured(3).toInt(), aiType);
        QCOMPARE(match.captured(4), botID);
        QCOMPARE(match.captured(5), withList ? QStringLiteral("[\"7\"]") : QStringLiteral("null"));
        const QJsonObject request = sentRequest(sent.first());
        // Content is compared after parsing, because the pattern accepts any content and the raw
        // text may hold escapes.
        QCOMPARE(request.value("content").toString(), content);
        const QString msgID = match.captured(6);
        // The ID is built from type, sender, bot, seconds and nine digits. For the first row it
        // begins 1-10001-9999-1700000000- and ends in nine digits, which are checked only for
        // their count.
        QVERIFY2(QRegularExpression(QStringLiteral("^%1-10001-%2-1700000000-\\d{9}$").arg(aiType).arg(botID)).match(msgID).hasMatch(),
                 qPrintable(msgID));

        QCOMPARE(alice->observer.echoes.size(), echo ? 1 : 0);
        if (echo) {
            const TNV2MessagModelPtr record = alice->observer.echoes.first();
            // The echo carries the same ID as the sent request, so the two can be matched later.
            QCOMPARE(record->msgID.value_or(QString()), msgID);
            QCOMPARE(record->content.value_or(QString()), content);
            QCOMPARE(record->sender.value_or(QString()), People::aliceID);
            QCOMPARE(record->avatar.value_or(QString()), alice->profile.avatar);
            QCOMPARE(record->time.value_or(0), qint64(1700000001)); // rounded up
            QCOMPARE(record->chatType, chatType);
            QCOMPARE(record->botID, botID);
            QCOMPARE(record->itemType, 0);
            QCOMPARE(record->contentKind, QStringLiteral("text"));
            QVERIFY(!record->isAIReply);
        }
    }

    void echoTimeOnAWholeSecondStays()
    {
        QVERIFY(alice->connect());
        // The counterpart to the 200 ms case: exactly 1700000000000 ms must give 1700000000. It
        // shows that the time is rounded up and does not simply have one second added.
        TNClock::setNowSource([] { return qint64(1700000000000); });
        alice->service->sendBotMsg(QStringLiteral("bot"), QStringLiteral("25"), QStringLiteral("x"));
        QTRY_COMPARE(alice->observer.echoes.size(), 1);
        QCOMPARE(alice->observer.echoes.first()->time.value_or(0), qint64(1700000000));
    }

    // A failed send is reported to the caller and makes no echo; a bad ID or no user sends nothing.
    void failedAiSendsAreReported_data()
    {
        QTest::addColumn<QString>("failOperation");
        QTest::addColumn<QString>("botID");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("expectedCode");
        QTest::newRow("send fails") << "sendMessage" << "25" << true << 6014;
        QTest::newRow("create fails") << "signed out of messaging" << "25" << true << 6014;
        // The trailing letter makes the whole ID invalid; the leading 25 must not be taken as the
        // number.
        QTest::newRow("not a number") << "" << "25a" << true << int(ImCode::invalidParameters);
        QTest::newRow("nobody signed in") << "" << "25" << false << int(ImCode::notLoggedIn);
    }
    void failedAiSendsAreReported()
    {
        QFETCH(QString, failOperation);
        QFETCH(QString, botID);
        QFETCH(bool, signedIn);
        QFETCH(int, expectedCode);
        QVERIFY(alice->connect());
        // Changed only after connecting, so the client itself is still logged in. The expected
        // code in the last row must then come from the service looking at its user, not from the
        // client.
        alice->signedIn = signedIn;
        if (failOperation == QLatin1String("sendMessage"))
            QVERIFY(StandinControl::imFail(failOperation, 6014));
        else if (!failOperation.isEmpty()) // creation is local: it fails when the client is signed out
            {
            bool out = false;
            alice->client->logout([&](const V2TimCallback &) { out = true; });
            QTRY_VERIFY(out);
        }
        // Clears what setting up has sent, so an empty outbox later speaks for this send alone.
        // The failure set just before must outlast this call, since the first row still expects
        // 6014.
        QVERIFY(StandinControl::imClearOutbox());
        // An optional tells a callback that never ran from one that reported 0.
        std::optional<int> code;
        alice->service->sendBotMsg(QStringLiteral("bot"), botID, QStringLiteral("keep me"), std::nullopt,
                                   [&](const V2TimCallback &r) { code = r.code; });
        QTRY_VERIFY(code.has_value());
        QCOMPARE(*code, expectedCode);
        QVERIFY(alice->observer.echoes.isEmpty());
        QVERIFY(StandinControl::imOutbox(People::aliceID).isEmpty());
    }

    // ---- sign-in

    void signInRetries_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("loginCalls");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("first try") << 0 << 1 << true;
        // Four refusals and then success make five calls. The limit is ten attempts in all, so
        // nine failures still end signed in while ten do not.
        QTest::newRow("fifth try") << 4 << 5 << true;
        QTest::newRow("tenth try") << 9 << 10 << true;
        QTest::newRow("ten failures") << 10 << 10 << false;
        QTest::newRow("always failing") << -1 << 10 << false;
    }
    void signInRetries()
    {
        QFETCH(int, failures);
        QFETCH(int, loginCalls);
        QFETCH(bool, signedIn);
        // Stored before sign-in because a successful login must send the saved status again, which
        // is counted further down.
        SharedPreferencesTool::putString(QStringLiteral("userOnlineStatusKey"), QStringLiteral("im_status_cloaking"));
        // The start steps are called one by one instead of through connect, so the login failures
        // can be set before the first attempt is made.
        alice->service->initTUI();
        alice->service->initMsgListener();
        if (failures != 0)
            QVERIFY(StandinControl::imFail(QStringLiteral("login"), 6208, failures));
        alice->service->imConnnect();
        QTRY_COMPARE(StandinControl::imCalls(QStringLiteral("login")), loginCalls);
        if (signedIn)
            QTRY_COMPARE(alice->observer.count(QStringLiteral("login")), 1);
        // Polling stops as soon as the expected count is reached. This pause gives one attempt too
        // many time to show before the count is compared again.
        QTest::qWait(200);
        QCOMPARE(StandinControl::imCalls(QStringLiteral("login")), loginCalls);
        QCOMPARE(alice->observer.count(QStringLiteral("login")), signedIn ? 1 : 0);
        QCOMPARE(alice->joinedCommunityLoads, signedIn ? 1 : 0);
        QTRY_COMPARE(StandinControl::imCalls(QStringLiteral("setSelfStatus")), signedIn ? 1 : 0);
        // Reads the status back through a second person, which proves that the value reached the
        // server and not just that a call was made.
        if (signedIn) {
            TestPerson bob(People::bobID);
            QVERIFY(bob.connect());
            std::optional<QList<V2TimUserStatus>> status;
            bob.client->getUserStatus({People::aliceID}, [&](const auto &r) { status = r.data; });
            QTRY_VERIFY(status.has_value());
            QCOMPARE(status->first().customStatus, QStringLiteral("im_status_cloaking"));
        }
    }

    // Sign-in never sends the text "null": no profile, ID or signature means no call at all.
    void signInNeedsIDAndSignature_data()
    {
        QTest::addColumn<bool>("profile");
        QTest::addColumn<QString>("userID");
        QTest::addColumn<QString>("sig");
        QTest::newRow("no profile") << false << "10001" << "sig";
        QTest::newRow("no ID") << true << "" << "sig";
        QTest::newRow("no signature") << true << "10001" << "";
        // Two blanks count as no signature, so checking for an empty string alone would not pass
        // this row.
        QTest::newRow("blank signature") << true << "10001" << "  ";
    }
    void signInNeedsIDAndSignature()
    {
        QFETCH(bool, profile);
        QFETCH(QString, userID);
        QFETCH(QString, sig);
        alice->signedIn = profile;
        alice->profile.userID = userID;
        alice->profile.userSig = sig;
        alice->service->initTUI();
        alice->service->imConnnect();
        // Nothing is expected to happen, so there is no condition to poll and a fixed wait has to
        // do. The same holds for the other plain waits in these tests.
        QTest::qWait(200);
        QCOMPARE(StandinControl::imCalls(QStringLiteral("login")), 0);
    }

    void startFailureIsOnlyLogged()
    {
        // A client without a usable messaging address cannot start.
        alice->service.reset();
        // The service holds a bare pointer to the client, so it is destroyed before the client is
        // replaced and built again afterwards. The new service has an empty observer list, which
        // is why the observer is added again.
        alice->client = std::make_unique<V2TIMManager>(QUrl(QStringLiteral("ws://messaging.example.invalid")));
        alice->service = std::make_unique<TNMessageService>(alice->client.get(), &alice->bridge);
        alice->service->addFriedObserver(&alice->observer);
        const int lines = Log::linesWritten();
        alice->service->initTUI();
#ifndef TALVENOR_RELEASE
        // Failure to start shows up only as log lines. Release builds write none, so the other
        // branch requires the count to stay the same.
        QTRY_VERIFY(Log::linesWritten() > lines);
#else
        QTest::qWait(30);
        QCOMPARE(Log::linesWritten(), lines);
#endif
        alice->service->imConnnect();
        QTest::qWait(30);
        QCOMPARE(alice->client->getLoginUser(), QString()); // the program goes on without instant messaging
        QCOMPARE(alice->observer.count(QStringLiteral("login")), 0);
    }

    // Answers that come after the service or the caller is gone reach nobody.
    void goneReceiversHearNothing()
    {
        QVERIFY(alice->connect());
        bool answered = false;
        {
            // The page is the context object of the callback. It dies at the end of the block,
            // before the event loop has run again, so the answer finds its receiver gone and is
            // dropped.
            QObject page;
            alice->service->sendBotMsg(QStringLiteral("bot"), QStringLiteral("25"), QStringLiteral("hi"), std::nullopt,
                                       [&](const V2TimCallback &) { answered = true; }, &page);
        }
        QTest::qWait(50);
        QVERIFY(!answered);

        bool out = false;
        alice->client->logout([&](const V2TimCallback &) { out = true; });
        QTRY_VERIFY(out);
        // Both calls are still waiting for answers when the service is destroyed below. The client
        // is logged out, so a status answer that still got through would sign the user out and
        // raise the count of clears.
        alice->service->imConnnect();
        alice->service->checkImLoginStatus();
        alice->service.reset();
        QTest::qWait(50);
        QCOMPARE(alice->observer.count(QStringLiteral("login")), 1); // only the first sign-in
        QCOMPARE(alice->clears, 0);
    }

    void onlineStatusIsReappliedOnlyWhenSet_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("calls");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks") << "   " << 0;
        QTest::newRow("online") << "im_status_online" << 1;
    }
    void onlineStatusIsReappliedOnlyWhenSet()
    {
        QFETCH(QString, stored);
        QFETCH(int, calls);
        QVERIFY(alice->connect());
        // Starts the count at zero, so whatever sign-in did is not added to the calls made by the
        // update below.
        QVERIFY(StandinControl::imClearOutbox()); // and the call counts
        SharedPreferencesTool::putString(QStringLiteral("userOnlineStatusKey"), stored);
        alice->service->updatelocalOnlineStatus();
        QTest::qWait(200);
        QCOMPARE(StandinControl::imCalls(QStringLiteral("setSelfStatus")), calls);
    }

    // ---- lost connection

    // The user hears once that the connection went and once that it is back; meanwhile the client
    // stays signed in and signs in again by itself.
    void lostConnectionIsToldOnce()
    {
        QVERIFY(alice->connect());
        const int toasts = TNToast::instance()->shownCount();
        // The client meets two refusals before it gets back in. They must stay silent: the toast
        // count rises by exactly two, one for the loss and one for the return.
        QVERIFY(StandinControl::imFail(QStringLiteral("login"), 6208, 2)); // two attempts refused
        QVERIFY(StandinControl::imDrop(People::aliceID) >= 1);
        QTRY_COMPARE(TNToast::instance()->lastText(), LanguageConfig::translate(QStringLiteral("im_connection_lost")));
        // Needs longer than the usual five seconds of the QTRY macros, because the client has to
        // reconnect and be refused twice first.
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), LanguageConfig::translate(QStringLiteral("im_connection_back")), 10000);
        QCOMPARE(TNToast::instance()->shownCount(), toasts + 2);
        QCOMPARE(alice->client->getLoginUser(), People::aliceID);
        QVERIFY(StandinControl::imOnline().contains(People::aliceID));
        QCOMPARE(alice->observer.count(QStringLiteral("logout")), 0);
    }

    // ---- lost sign-in

    void kickSignsOutAndOpensQuickLogin()
    {
        Navigator *nav = Navigator::instance();
        nav->toNamed(QStringLiteral("/root-tabbar"));
        // A second page is opened so that there is something to remove. After the kick settings
        // must be gone and the sign-in page must lie directly on the root page.
        nav->toNamed(QStringLiteral("/settings"));
        QVERIFY(alice->connect());
        int clearsAtLogout = -1;
        QString routeAtLogout;
        // Takes its values inside the notification, because a check afterwards could not tell
        // whether the clearing and the page change came before it or after.
        alice->observer.onEvent = [&] {
            if (alice->observer.events.last() == QLatin1String("logout")) {
                clearsAtLogout = alice->clears;
                routeAtLogout = nav->currentRoute();
            }
        };
        const int toasts = TNToast::instance()->shownCount();
        QVERIFY(StandinControl::imKick(People::aliceID));
        QTRY_COMPARE(alice->observer.count(QStringLiteral("logout")), 1);
        QCOMPARE(clearsAtLogout, 1); // the notification comes last
        QCOMPARE(routeAtLogout, QStringLiteral("/quick-login"));
        QCOMPARE(nav->routeStack(), (QStringList{"/root-tabbar", "/quick-login"}));
        // The argument has to be present and false; an absent one gives an invalid variant and
        // fails. Without a back icon the page offers no way back to the signed-in pages.
        QCOMPARE(nav->argumentsOf(nav->topPageId()).toMap().value("showBackIcon"), QVariant(false));
        QCOMPARE(TNToast::instance()->shownCount(), toasts + 1);
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate(QStringLiteral("account_logged_in_on_another_device")));
        QCOMPARE(alice->client->getLoginUser(), QString());
    }

    void expiredSignatureSignsOutWithoutToast()
    {
        Navigator::instance()->toNamed(QStringLiteral("/root-tabbar"));
        QVERIFY(alice->connect());
        const int toasts = TNToast::instance()->shownCount();
        QVERIFY(StandinControl::imExpire(People::aliceID));
        QTRY_COMPARE(alice->observer.count(QStringLiteral("logout")), 1);
        QCOMPARE(alice->clears, 1);
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/quick-login"));
        // Unlike a kick, an expired signature opens the sign-in page without a toast.
        QCOMPARE(TNToast::instance()->shownCount(), toasts);
        // The old signature no longer signs in.
        alice->signedIn = true;
        // The signed-in flag is set again first, because sign-in without a profile makes no call
        // at all and the refusals could not be counted.
        alice->service->imConnnect();
        QTRY_COMPARE(StandinControl::imCalls(QStringLiteral("login")), 11); // the first sign-in and ten refused
        QCOMPARE(alice->client->getLoginUser(), QString());
    }

    void forcedLogOutOpensOneSignInPage()
    {
        // The sign-in page is already open when the kick comes, so the service must keep it and
        // not put a second one on top.
        Navigator::instance()->toNamed(QStringLiteral("/quick-login"));
        QVERIFY(alice->connect());
        QVERIFY(StandinControl::imKick(People::aliceID));
        QTRY_COMPARE(alice->observer.count(QStringLiteral("logout")), 1);
        QCOMPARE(Navigator::instance()->routeStack(), QStringList{QStringLiteral("/quick-login")});
    }

    // A failed status query is not a lost sign-in; only "signed out" is.
    void loginStatusCheck_data()
    {
        QTest::addColumn<int>("failCode");
        QTest::addColumn<bool>("signOutFirst");
        QTest::addColumn<bool>("forcedOut");
        QTest::newRow("signed in") << 0 << false << false;
        QTest::newRow("query fails") << 6014 << false << false;
        QTest::newRow("signed out") << 0 << true << true;
    }
    void loginStatusCheck()
    {
        QFETCH(int, failCode);
        QFETCH(bool, signOutFirst);
        QFETCH(bool, forcedOut);
        Navigator::instance()->toNamed(QStringLiteral("/root-tabbar"));
        QVERIFY(alice->connect());
        if (signOutFirst) {
            bool out = false;
            // Logging out through the client does not itself count as a forced sign-out. The
            // single logout event expected below has to come from the status check.
            alice->client->logout([&](const V2TimCallback &) { out = true; });
            QTRY_VERIFY(out);
        }
        if (failCode)
            QVERIFY(StandinControl::imFail(QStringLiteral("getLoginStatus"), failCode == 6014 ? 6208 : failCode));
        alice->service->checkImLoginStatus();
        if (forcedOut)
            QTRY_COMPARE(alice->observer.count(QStringLiteral("logout")), 1);
        // Also used when an event was expected, so that a second one would be caught.
        QTest::qWait(50);
        QCOMPARE(alice->observer.count(QStringLiteral("logout")), forcedOut ? 1 : 0);
        QCOMPARE(alice->clears, forcedOut ? 1 : 0);
    }

    // ---- events

    void newMessagesAreRouted()
    {
        QVERIFY(alice->connect());
        auto custom = [](const QString &data) {
            return QJsonObject{{QStringLiteral("elemType"), V2TIM_ELEM_TYPE_CUSTOM},
                               {QStringLiteral("custom"), QJsonObject{{QStringLiteral("data"), data}}}};
        };
        // The message to be swallowed goes first. Once the second has arrived the first has had
        // its turn, so a count of one shows that it was dropped and is not just late.
        StandinControl::imInject(People::bobID, People::aliceID, QString(), custom(QStringLiteral("mgs_checkBlockedByOther")));
        StandinControl::imInject(People::bobID, People::aliceID, QString(), custom(QStringLiteral("anything else")));
        QTRY_COMPARE(alice->observer.received.size(), 1);
        QCOMPARE(alice->observer.received.first().customElem->data, QStringLiteral("anything else"));

        // Straight through the handler: a group ID of blanks is one-to-one.
        V2TimMessage blank;
        blank.elemType = V2TIM_ELEM_TYPE_TEXT;
        blank.textElem = V2TimTextElem{QStringLiteral("x")};
        blank.groupID = QStringLiteral("   ");
        // Calling the handler directly delivers at once, so the two events can be compared without
        // a wait. Blanks give message and a real group ID gives community.
        alice->service->onRecvNewMessage(blank);
        blank.groupID = QStringLiteral("@TGS#_1@TOPIC#_a");
        alice->service->onRecvNewMessage(blank);
        QCOMPARE(alice->observer.events.mid(alice->observer.events.size() - 2), (QStringList{"message", "community"}));

        const QString text = StandinControl::imInject(People::bobID, People::aliceID, QStringLiteral("hi")).value(QStringLiteral("msgID")).toString();
        // Four in all: the one custom message that passed, the two handed straight to the handler,
        // and this text.
        QTRY_COMPARE(alice->observer.received.size(), 4);
        // Uses the ID that the injection returned, so the revocation is checked for the very
        // message that was received.
        QVERIFY(StandinControl::imEvent(People::aliceID, QStringLiteral("recvMessageRevoked"), {{QStringLiteral("msgID"), text}}));
        QTRY_COMPARE(alice->observer.count(QStringLiteral("revoked:") + text), 1);
    }

    void friendApplicationFilter_data()
    {
        QTest::addColumn<QStringList>("applicants");
        QTest::addColumn<int>("forwarded");
        QTest::newRow("own only") << QStringList{"10001"} << 0;
        QTest::newRow("someone else") << QStringList{"10002"} << 1;
        // One foreign applicant is enough to forward the list, and it is forwarded once, not once
        // per applicant. Lists with only the user's own ID, or with nobody, are held back.
        QTest::newRow("own and another") << QStringList{"10001", "10002"} << 1;
        QTest::newRow("empty") << QStringList{} << 0;
    }
    void friendApplicationFilter()
    {
        QFETCH(QStringList, applicants);
        QFETCH(int, forwarded);
        QVERIFY(alice->connect());
        QJsonArray list;
        for (const QString &id : applicants)
            list.append(QJsonObject{{QStringLiteral("userID"), id}, {QStringLiteral("type"), V2TIM_FRIEND_APPLICATION_COME_IN}});
        QVERIFY(StandinControl::imEvent(People::aliceID, QStringLiteral("friendApplicationListAdded"), {{QStringLiteral("applicationList"), list}}));
        if (forwarded)
            QTRY_COMPARE(alice->observer.count(QStringLiteral("applications")), forwarded);
        QTest::qWait(200);
        QCOMPARE(alice->observer.count(QStringLiteral("applications")), forwarded);
    }

    void topicChangesHonourTheCommunityMute_data()
    {
        QTest::addColumn<QString>("muteMap");
        QTest::addColumn<bool>("forwarded");
        QTest::newRow("no map") << "" << true;
        QTest::newRow("muted") << "{\"@TGS#_c\":true}" << false;
        QTest::newRow("unmuted") << "{\"@TGS#_c\":false}" << true;
        // The mute belongs to the community named by the key, so an entry for another one changes
        // nothing.
        QTest::newRow("other community muted") << "{\"@TGS#_d\":true}" << true;
    }
    void topicChangesHonourTheCommunityMute()
    {
        QFETCH(QString, muteMap);
        QFETCH(bool, forwarded);
        if (!muteMap.isEmpty())
            SharedPreferencesTool::putString(QStringLiteral("CommunityMuteMapKey"), muteMap);
        QVERIFY(alice->connect());
        // Makes the changed topic an announcement topic with a badge of 1. The last check then
        // shows that the event leaves the badge alone, whether it was forwarded or muted.
        alice->service->setAnnouncementTopicIDs({QStringLiteral("@TGS#_c@TOPIC#_notice")});
        alice->service->setUnreadAnnouncementCount(1);
        QVERIFY(StandinControl::imEvent(People::aliceID, QStringLiteral("topicInfoChanged"),
                                        {{QStringLiteral("groupID"), QStringLiteral("@TGS#_c")},
                                         {QStringLiteral("topicInfo"), QJsonObject{{QStringLiteral("topicID"), QStringLiteral("@TGS#_c@TOPIC#_notice")}}}}));
        if (forwarded)
            QTRY_COMPARE(alice->observer.count(QStringLiteral("topic:@TGS#_c")), 1);
        QTest::qWait(200);
        QCOMPARE(alice->observer.count(QStringLiteral("topic:@TGS#_c")), forwarded ? 1 : 0);
        QCOMPARE(alice->service->unreadAnnouncementCount(), 1);
    }

    void quitFromGroupReloadsCommunitiesFirst()
    {
        QVERIFY(alice->connect());
        const QString community = QStringLiteral("@TGS#_lighthouse"); // seeded: owned by 10002, 10001 an admin
        const int loads = alice->joinedCommunityLoads;
        int loadsAtQuit = -1;
        // Notes the load count at the moment of the quit event. Exactly one reload must have been
        // made by then, so observers that look at the communities do not find the old list.
        alice->observer.onEvent = [&] {
            if (alice->observer.events.last() == QLatin1String("quit"))
                loadsAtQuit = alice->joinedCommunityLoads;
        };
        bool done = false;
        alice->client->quitGroup(community, [&](const V2TimCallback &r) { done = r.code == 0; });
        QTRY_COMPARE(alice->observer.count(QStringLiteral("quit")), 1);
        QVERIFY(done);
        QCOMPARE(loadsAtQuit, loads + 1);
    }

    // ---- observer lists

    void observersAreCalledInOrderAndGuarded()
    {
        TNMessageService &service = *alice->service;
        RecordingObserver first, second;
        QStringList order;
        first.onEvent = [&] { order.append(QStringLiteral("first")); };
        second.onEvent = [&] { order.append(QStringLiteral("second")); };
        service.addMessageObserver(&first);
        service.addMessageObserver(&second);
        // The same observer may be added twice and is then called twice. Registering and removing
        // must be kept in balance.
        service.addMessageObserver(&first);
        service.blockUserChanged();
        QCOMPARE(order, (QStringList{"first", "second", "first"}));

        // Removes one entry, the earliest. The list first, second, first becomes second, first,
        // which the changed call order shows.
        service.removeMessageObserver(&first);
        order.clear();
        service.blockUserChanged();
        QCOMPARE(order, (QStringList{"second", "first"}));

        // A destroyed observer is skipped; one removed during a broadcast is not called after.
        {
            // This observer is destroyed without being removed, so the list still has an entry for
            // it when the next broadcast runs.
            auto gone = std::make_unique<RecordingObserver>();
            service.addMessageObserver(gone.get());
        }
        // Second removes first while the broadcast is running. The list was second, first and the
        // destroyed one, so only second may be heard.
        second.onEvent = [&] {
            order.append(QStringLiteral("second"));
            service.removeMessageObserver(&first);
        };
        order.clear();
        service.blockUserChanged();
        QCOMPARE(order, QStringList{"second"});
    }

    // ---- banner, counter and badge

    void bannerShowsForOthersAndMutesForAMinute()
    {
        // The banner tests use the shared service instead of the one belonging to alice, because
        // the banner is a single shared object too.
        TNMessageService *service = TNMessageService::instance();
        TNNewMessageBanner *banner = TNNewMessageBanner::instance();
        // With the chat with 456 open, a message from 456 needs no banner, while one from 789
        // does.
        TNMessageManager::instance()->enterChatWithUser(QStringLiteral("user"), QStringLiteral("456"), TNMessageManager::ChatKind::c2c);
        int shown = banner->shownCount();
        service->showNewMessageNav(QString(), QStringLiteral("hi"), QStringLiteral("Bob"), QStringLiteral("456"));
        QCOMPARE(banner->shownCount(), shown);
        // An unusable picture address is dropped but the banner itself still appears, so the count
        // rises and faceUrl is empty.
        service->showNewMessageNav(QStringLiteral("file:///etc/passwd"), QStringLiteral("[Pic]"), QStringLiteral("Carol"), QStringLiteral("789"));
        QCOMPARE(banner->shownCount(), ++shown);
        QCOMPARE(banner->title(), QStringLiteral("Carol"));
        QCOMPARE(banner->faceUrl(), QString()); // never a local file
        // Leaves the chat before the mute is tested. Otherwise the next message from 456 would be
        // held back by the open chat and prove nothing about the mute.
        TNMessageManager::instance()->leaveChat();

        banner->closeTapped();
        QVERIFY(!banner->shown());
        QVERIFY(!service->showNewMessage());
        QVERIFY(service->bannerTimer()->isActive());
        QCOMPARE(service->bannerTimer()->interval(), 60000);
        service->showNewMessageNav(QString(), QStringLiteral("hi"), QStringLiteral("Bob"), QStringLiteral("456"));
        QCOMPARE(banner->shownCount(), shown);
        // A second close restarts the minute.
        QTimer *firstTimer = service->bannerTimer();
        banner->closeTapped();
        QVERIFY(service->bannerTimer()->isActive());
        // Accepts either way of restarting: a new timer object, or the same one with nearly the
        // full 60000 ms left.
        QVERIFY(service->bannerTimer() != firstTimer || service->bannerTimer()->remainingTime() > 59000);
        // Calls the handler for the end of the mute directly, so the test need not wait a minute.
        // The handler must also stop the timer.
        service->bannerMuteEnded();
        QVERIFY(service->showNewMessage());
        QVERIFY(!service->bannerTimer()->isActive());
        service->showNewMessageNav(QString(), QStringLiteral("hi"), QStringLiteral("Bob"), QStringLiteral("456"));
        QCOMPARE(banner->shownCount(), ++shown);
    }

    void bannerTapOpensTheChatsTab()
    {
        // Records the names it is notified with. It lives on the stack and is taken out of the
        // center before the function ends, so no entry for it is left behind.
        struct Probe : TNBaseGetXController {
            QStringList names;
            void performAsyncOperation(const QString &name, const QVariant &) override { names.append(name); }
        } probe;
        TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::newMessageNavToastClicked, &probe);
        TNNewMessageBanner::instance()->show(QString(), QStringLiteral("t"), QStringLiteral("n"), QStringLiteral("9"));
        TNNewMessageBanner::instance()->tapped();
        TNNotifacationCenter::instance().removeFromNotifacationCenter(NotificationNames::newMessageNavToastClicked, &probe);
        QCOMPARE(probe.names, QStringList{NotificationNames::newMessageNavToastClicked});
        QVERIFY(!TNNewMessageBanner::instance()->shown());
    }

    // After five counted messages in a window an ordinary member is refused; managers and the
    // administrator list are not; the next window starts at 0.
    void sendCounterLimitsOrdinaryMembers_data()
    {
        QTest::addColumn<QString>("userID");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("sixthAllowed");
        QTest::newRow("member") << "123" << false << false;
        QTest::newRow("community manager") << "123" << true << true;
        // This user is not passed as a manager, so the ID alone must lift the limit.
        QTest::newRow("administrator list") << "@TLS#Admin" << false << true;
    }
    void sendCounterLimitsOrdinaryMembers()
    {
        QFETCH(QString, userID);
        QFETCH(bool, manager);
        QFETCH(bool, sixthAllowed);
        alice->profile.userID = userID;
        TNMessageService &service = *alice->service;
        QVERIFY(service.counterTimer()->isActive());
        QCOMPARE(service.counterTimer()->interval(), 60000);
        // Asking and counting are separate calls: mayCreateCommunityMessage does not raise the
        // count. The checks here run at counts 0 to 4, and the sixth one below runs at 5, where a
        // member is refused.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(service.mayCreateCommunityMessage(manager));
            service.sendCommunityMsgCounter();
        }
        const int toasts = TNToast::instance()->shownCount();
        QCOMPARE(service.mayCreateCommunityMessage(manager), sixthAllowed);
        // The refusal brings its own toast, and exactly one. An allowed sender sees none.
        QCOMPARE(TNToast::instance()->shownCount(), toasts + (sixthAllowed ? 0 : 1));
        if (!sixthAllowed)
            QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate(QStringLiteral("take_break")));
        // Ends the window by hand instead of waiting for the 60000 ms timer. The next check passes
        // false in every row, so it is the reset count that allows the message.
        service.counterWindowEnded();
        QCOMPARE(service.communityMsgCount(), 0);
        QVERIFY(service.mayCreateCommunityMessage(false));
        // Closing must stop the repeating window timer, which was already running on a service
        // that had not signed in.
        service.close();
        QVERIFY(!service.counterTimer()->isActive());
    }

    void gyroscopeSwitch()
    {
        GyroscopeService first(nullptr);
        QVERIFY(!first.init()->gyroscopeEnabled()); // first start without the key
        bool storedWhenHeard = false;
        // Listens for the change and compares the stored value at that moment. The switch must be
        // saved before the signal goes out, so a listener reading the preference sees the new
        // value.
        connect(&first, &GyroscopeService::gyroscopeEnabledChanged, this, [&] {
            storedWhenHeard = SharedPreferencesTool::getBoolValue(QStringLiteral("gyroscope_enabled"), false) == first.gyroscopeEnabled();
        });
        first.toggleGyroscope(true);
        QVERIFY(first.gyroscopeEnabled());
        QVERIFY(storedWhenHeard);
        // A second object stands for the next start of the program: it has only the stored
        // preference to learn the setting from.
        GyroscopeService restarted(nullptr);
        QVERIFY(restarted.init()->gyroscopeEnabled());
        // Two services exist by now, but the shared instance stays null until registerService is
        // called. Registering also reads the stored setting, so the instance starts enabled.
        QVERIFY(!GyroscopeService::instance());
        GyroscopeService *registered = GyroscopeService::registerService(); // as the start sequence does
        QCOMPARE(registered, GyroscopeService::instance());
        QVERIFY(GyroscopeService::instance() && GyroscopeService::instance()->gyroscopeEnabled());
    }

    // Built as the service has it: the check never changes the badge.
    void announcementCheckLeavesTheBadge_data()
    {
        QTest::addColumn<QString>("topicID");
        QTest::addColumn<int>("badge");
        QTest::newRow("announcement, 1") << "@TGS#_c@TOPIC#_notice" << 1;
        QTest::newRow("announcement, 0") << "@TGS#_c@TOPIC#_notice" << 0;
        QTest::newRow("other topic, 1") << "@TGS#_c@TOPIC#_chat" << 1;
    }
    void announcementCheckLeavesTheBadge()
    {
        QFETCH(QString, topicID);
        QFETCH(int, badge);
        // Sets the topic list and the badge directly, without signing in, since the check works on
        // what the service already holds.
        alice->service->setAnnouncementTopicIDs({QStringLiteral("@TGS#_c@TOPIC#_notice")});
        alice->service->setUnreadAnnouncementCount(badge);
        alice->service->checkUnredAnnotationCount(topicID);
        QCOMPARE(alice->service->unreadAnnouncementCount(), badge);
    }
};

// Supplies main with an application object, which the event loop, timers and sockets need. The moc
// file is included below because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestMessageService)
#include "tst_message_service.moc"
