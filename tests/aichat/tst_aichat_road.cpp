#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/message_service.h"
#include "app/service_wiring.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

// The whole road on one machine: sign in at the stand-in service, instant messaging on its
// messaging side, whose AI account answers every request.
class TestAiChatRoad : public QObject
{
    Q_OBJECT
    // The contents of the AI requests the stand-in accepted since the test began.
    static QStringList requests()
    {
        QStringList out;
        for (const QJsonValue &entry : StandinControl::imOutbox(QStringLiteral("10001"))) {
            const QJsonObject e = entry.toObject();
            // The outbox also lists messages to other receivers, which would upset the exact
            // comparisons of the tests.
            if (e.value("receiver").toString() != QLatin1String("@RBT#AI"))
                continue;
            // The message text is itself a JSON document, so it is parsed a second time to reach
            // the content, which is either what the user typed or a command such as "/regenerate".
            const QString text = e.value("message").toObject().value("text").toString();
            out << QJsonDocument::fromJson(text.toUtf8()).object().value("content").toString();
        }
        return out;
    }

    TnChat2BotController *open(const QString &type, const QString &id, const QString &name)
    {
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", id}, {"type", type}, {"avatar", ""}, {"showName", name}});
        // The controller is registered by opening the page, so the lookup has to follow the
        // navigation. The page's closing destroys it, so the pointer must not be used after
        // close().
        return Registry::instance().find<TnChat2BotController>();
    }

    void close()
    {
        // Stops at depth 1 to keep the base page that init() pushed for the following tests.
        while (Navigator::instance()->depth() > 1)
            Navigator::instance()->back();
    }

    // The AI's next reply: the regenerated answer, which keeps its message's id.
    static bool scriptRegenerated(const QString &msgID)
    {
        // AI_MsgID carries the id of the message being regenerated, which is how the answer finds
        // the existing row instead of adding a new one.
        const QJsonObject reply{{"AIType", 2}, {"botID", "10025"}, {"indexID", "1"}, {"usage", 1}, {"contentType", 1},
                                {"content", "Let me answer that once more, in other words."}, {"state", ""},
                                {"AI_MsgID", msgID}, {"AI_MsgTime", QDateTime::currentSecsSinceEpoch()}};
        // Each scripted reply is handed over as JSON text inside the array, not as a nested
        // object.
        return StandinControl::imAi({{"replies", QJsonArray{QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact))}}});
    }

    QJsonArray storedHistory(const QString &key)
    {
        // A missing level reads as an empty object or array, so an unknown key gives size 0 and
        // not an error.
        return StandinControl::store().value("aichat").toObject().value("histories").toObject().value("10001").toObject().value(key).toArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        ServiceWiring::connectSession();
        TNMessageService *im = TNMessageService::instance();
        im->initTUI();
        im->initMsgListener();
        Userservice *session = Userservice::instance();
        session->userLogin("demo@talvenor.test", "talvenor-demo");
        // On a timeout the last toast is printed, as it may tell why the sign-in was refused.
        QTRY_VERIFY2_WITH_TIMEOUT(session->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
        QCOMPARE(session->userProfileModel()->ID, QString("10001"));

        // Instant messaging signs in with the session's profile.
        if (!ImSessionBridge::shared().currentProfile)
            ImSessionBridge::shared().currentProfile = []() -> std::optional<ImSessionProfile> {
                const auto &p = Userservice::instance()->userProfileModel();
                // Without a profile there is no identity to sign in with, so the provider answers
                // with nothing.
                if (!p)
                    return std::nullopt;
                // An empty key is replaced by a placeholder so that the signature passed on is
                // never empty.
                return ImSessionProfile{p->ID, p->secretkey.isEmpty() ? QStringLiteral("sig") : p->secretkey, p->avatar, p->name};
            };
        // The session's sign-in may already have connected messaging, so a second connect is made
        // only when no user is logged in.
        if (V2TIMManager::instance()->getLoginUser().isEmpty())
            im->imConnnect();
        QTRY_COMPARE_WITH_TIMEOUT(V2TIMManager::instance()->getLoginUser(), QString("10001"), 5000);

        // Replies come without delay by default. A test that needs a pending reply raises the
        // delay and sets it back to 0.
        QVERIFY(StandinControl::imAi({{"delay_ms", 0}}));
    }
    void init()
    {
        // requests() reads the whole outbox, so without this a test would also see the commands of
        // the tests before it.
        QVERIFY(StandinControl::imClearOutbox());
        TestSupport::resetPreferences();
        if (Navigator::instance()->depth() == 0)
            Navigator::instance()->pushPage("/base", QString(), nullptr);
    }
    void cleanup() { close(); }

    void userMadeCharacter()
    {
        auto *c = open("bot", "10025", "Wren");
        QTRY_COMPARE(c->messageList()->count(), 2);
        // The model name arrives separately from the history, so both are awaited before the test
        // acts.
        QTRY_COMPARE(c->modelName(), QString("Lark"));

        // Regenerate the newest reply and switch back: the shown answer is stored on the service.
        QVERIFY(scriptRegenerated("h-10025-2"));
        c->askRegenerate("h-10025-2");
        TNDialog::instance()->confirmTapped();
        // The flag must be set as soon as the dialog is confirmed, before the service has
        // answered.
        QVERIFY(c->isRegenerating());
        QTRY_VERIFY_WITH_TIMEOUT(!c->isRegenerating(), 5000);
        // The exact list also proves that the command was sent once and that nothing else went
        // with it.
        QCOMPARE(requests(), QStringList({"/regenerate"}));
        QVERIFY(c->messageList()->at(0).hasAlternative);
        QVERIFY(c->messageList()->at(0).content.contains("once more"));
        // Passing the answer now shown swaps it with the other one: the row returns to the
        // original text and the regenerated one becomes the alternative.
        c->sendMsgtoRBTregenerateSelect("h-10025-2", c->messageList()->at(0).content);
        QVERIFY(c->messageList()->at(0).content.startsWith("*Always.*"));
        QTRY_VERIFY(c->regenerateContent().contains("once more"));
        // The stored history runs oldest first, the reverse of the list, so row 0 of the two
        // messages is entry 1 here.
        QVERIFY(storedHistory("2_10025_1").at(1).toObject().value("content").toString().startsWith("*Always.*"));

        // Send: the echo, then the reply rendered as Markdown.
        c->setFieldText("Tell me about the ship.");
        c->sendMsg();
        // Two loaded messages, the echo and the reply make 4.
        QTRY_COMPARE_WITH_TIMEOUT(c->messageList()->count(), 4, 5000);
        QCOMPARE(c->messageList()->at(1).content, QString("Tell me about the ship."));
        QCOMPARE(c->messageList()->at(1).sender, QString("10001"));
        QVERIFY(c->messageList()->at(0).isAIMessage);
        const QString html = c->messageList()->data(c->messageList()->index(0), AiChatMessageList::HtmlRole).toString();
        // Bold text has to show up as a style, with no literal asterisks left over.
        QVERIFY(html.contains("font-weight"));
        QVERIFY(!html.contains("**"));

        // Delete through the service (which also keeps what was just said).
        const int stored = storedHistory("2_10025_1").size();
        c->deletHistory("h-10025-1");
        TNDialog::instance()->confirmTapped();
        QTRY_VERIFY(!c->loading());
        QCOMPARE(c->messageList()->indexOf("h-10025-1"), -1);
        QCOMPARE(storedHistory("2_10025_1").size(), stored - 1);

        // Export a transcript record.
        c->exportChatHistory();
        // Cancelling the dialog does not discard the export: the record is expected to be stored
        // already.
        TNDialog::instance()->cancelTapped();
        const QJsonArray list = TestSupport::storedTranscripts();
        QCOMPARE(list.size(), 1);
        QVERIFY(list.first().toObject().value("content").toString().contains("[Wren-SL1-Harbour Lights]"));
    }

    void scene()
    {
        auto *c = open("scene", "7", "The Night Ferry");
        QTRY_COMPARE(c->messageList()->count(), 4);
        c->setFieldText("Hello, everyone.");
        c->sendMsg();
        // The echo and one reply from each of the three characters.
        QTRY_COMPARE_WITH_TIMEOUT(c->messageList()->count(), 8, 5000);
        QStringList speakers;
        // Rows 0 to 2 are the three replies. The names are sorted because the order in which the
        // characters answer is not part of the check.
        for (int i = 0; i < 3; ++i)
            speakers << c->messageList()->at(i).nickName;
        speakers.sort();
        QCOMPARE(speakers, QStringList({"Quill", "Sable", "Wren"}));
    }

    void officialCharacter()
    {
        auto *c = open("bot", "25", "Aria");
        QTRY_COMPARE(c->messageList()->count(), 1);
        // The experience is awaited before sending, so that the later comparison measures a rise
        // caused by the reply and not by the first load.
        QTRY_COMPARE(c->viewModel()->officialExp(), 12500.0);
        c->setFieldText("Good evening");
        c->sendMsg();
        QTRY_COMPARE_WITH_TIMEOUT(c->messageList()->count(), 3, 5000);
        QVERIFY(c->viewModel()->officialExp() > 12500.0);
        QVERIFY(!c->emotion().isEmpty());
        QCOMPARE(c->dress(), QString("dressed"));
    }

    void emptyHistoryIsOpenedByTheCharacter()
    {
        auto *c = open("bot", "10026", "Quill");
        QTRY_COMPARE_WITH_TIMEOUT(c->messageList()->count(), 1, 5000);
        // The controller sends the opening command by itself. The list holds one row, the AI's
        // answer, so the command is not shown as an echo.
        QCOMPARE(requests(), QStringList({"/openChatting"}));
        QVERIFY(c->messageList()->at(0).isAIMessage);
    }

    void closeWhileAReplyIsPending()
    {
        // The 300 ms delay keeps the reply outstanding while the page is closed.
        QVERIFY(StandinControl::imAi({{"delay_ms", 300}}));
        auto *c = open("bot", "10025", "Wren");
        // Becomes null when the controller is destroyed, which shows that the pending reply does
        // not keep it alive.
        QPointer<TnChat2BotController> guard(c);
        QTRY_VERIFY(c->messageList()->count() > 0);
        c->setFieldText("Are you still there?");
        c->sendMsg();
        close();
        QTRY_VERIFY(guard.isNull());
        QTest::qWait(600); // the reply arrives for a closed page
        QVERIFY(StandinControl::imAi({{"delay_ms", 0}}));
        QCOMPARE(requests(), QStringList({"Are you still there?"}));
    }

    // A history load that an earlier reload overtook is dropped: it would wipe what came since.
    void staleHistoryLoadIsDropped()
    {
        auto *c = open("bot", "10025", "Wren");
        QTRY_VERIFY(c->messageList()->count() > 0);
        QTRY_COMPARE(c->modelName(), QString("Lark"));
        const int loaded = c->messageList()->count();
        QVERIFY(StandinControl::fault("stall", "get_AI_Chat_History", "*", {{"seconds", 1}}));
        c->getHistory(); // held by the service
        // Gives the first request time to reach the service while the stall is still in force.
        // Clearing the fault earlier could let it answer at once.
        QTest::qWait(300);
        QVERIFY(StandinControl::clearFaults());
        c->getHistory(); // answers at once
        QTRY_COMPARE(c->messageList()->count(), loaded);
        c->setFieldText("Still here?");
        c->sendMsg();
        QTRY_COMPARE_WITH_TIMEOUT(c->messageList()->count(), loaded + 2, 5000); // the echo and the reply
        QTest::qWait(1200); // the held answer arrives
        // Had the late answer been applied, the list would have fallen back to the loaded rows,
        // without the echo and the reply.
        QCOMPARE(c->messageList()->count(), loaded + 2);
        QCOMPARE(c->messageList()->at(1).content, QString("Still here?"));
    }

    // Echoes and replies of another chat (another ID, or the same ID of another kind) stay out.
    void foreignEchoesStayOut()
    {
        auto *c = open("bot", "10025", "Wren");
        QTRY_VERIFY(c->messageList()->count() > 0);
        QTRY_COMPARE(c->modelName(), QString("Lark"));
        const int loaded = c->messageList()->count();
        // Counts insertions as they happen, so a row that was added and then removed again would
        // be noticed as well.
        QSignalSpy rows(c->messageList(), &QAbstractItemModel::rowsInserted);
        // Sent through the message service directly, past the controller, so that the open page
        // sees traffic it did not start.
        TNMessageService::instance()->sendBotMsg("bot", "10026", "for another character");
        TNMessageService::instance()->sendBotMsg("scene", "10025", "for a scene with the same number");
        QTRY_COMPARE_WITH_TIMEOUT(requests().size(), 2, 5000);
        QTest::qWait(200);
        QCOMPARE(c->messageList()->count(), loaded);
        QCOMPARE(rows.count(), 0);
    }

    // While a regenerate is pending the send button does nothing: the text stays in the field.
    void noSendWhileARegenerateIsPending()
    {
        auto *c = open("bot", "10025", "Wren");
        QTRY_VERIFY(c->messageList()->count() > 0);
        QTRY_COMPARE(c->modelName(), QString("Lark"));
        // Regenerating is offered for the newest message only if it is an AI reply with an id, so
        // the row is checked before its id is used.
        QTRY_VERIFY(AiChatRules::showRegenerateRow(c->messageList()->items(), 0, "bot", c->userId()));
        // Keeps the regenerate pending for 500 ms, long enough for sendMsg() to run in between.
        QVERIFY(StandinControl::imAi({{"delay_ms", 500}}));
        QVERIFY(scriptRegenerated(c->messageList()->at(0).msgID));
        c->askRegenerate(c->messageList()->at(0).msgID);
        TNDialog::instance()->confirmTapped();
        QVERIFY(c->isRegenerating());
        c->setFieldText("too early");
        c->sendMsg();
        QTRY_VERIFY_WITH_TIMEOUT(!c->isRegenerating(), 5000);
        QVERIFY(StandinControl::imAi({{"delay_ms", 0}}));
        // Leaves time for a message sent by mistake to reach the outbox before it is compared.
        QTest::qWait(100);
        QCOMPARE(requests(), QStringList({"/regenerate"}));
        QCOMPARE(c->fieldText(), QString("too early"));
    }
};

QTEST_MAIN(TestAiChatRoad)
#include "tst_aichat_road.moc"
