#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "aichat_link_script.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

// The chat page against the local stand-in service: every command goes over the real wire
// format. AI requests go to a scripted responder here.
class TestAiChatService : public QObject
{
    Q_OBJECT
    // Commands go over the real link to the stand-in; AI requests are scripted here.
    LinkDouble link;
    QString verify;

    TnChat2BotController *open(const QString &type, const QString &id, const QString &name)
    {
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", id}, {"type", type}, {"avatar", ""}, {"showName", name}});
        return Registry::instance().find<TnChat2BotController>();
    }

    QJsonArray storedHistory(const QString &key)
    {
        return StandinControl::store()
            .value("aichat").toObject()
            .value("histories").toObject()
            .value("10001").toObject()
            .value(key).toArray();
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        const QJsonObject session = StandinControl::newSession("10001");
        QVERIFY(!session.value("verify").toString().isEmpty());
        verify = session.value("verify").toString();
        link.realApi = true;
        link.realUi = true;
        AiChatLinkScript::echoSends(link, "10001");
    }
    void init()
    {
        Navigator::instance()->reset();
        Registry::instance().clear();
        TestSupport::resetPreferences();
        Navigator::instance()->pushPage("/base", QString(), nullptr);
        link.install();
        AiChatLinkScript::signIn("10001", verify, "Demo");
        QVERIFY(StandinControl::clearFaults());
        link.aiSends.clear();
    }

    void userMadeCharacterRoad()
    {
        auto *c = open("bot", "10025", "Wren");
        QTRY_COMPARE(c->messageList()->count(), 2);
        QCOMPARE(c->viewModel()->storyLineName(), QString("Harbour Lights"));
        QVERIFY(c->bgImageUrl().endsWith("/files/bg_demo.png"));
        QTRY_COMPARE(c->modelName(), QString("Lark"));
        QTRY_VERIFY(c->viewModel()->storyLineDesc().startsWith("A lighthouse keeper"));
        const QString html = c->messageList()->data(c->messageList()->index(0), AiChatMessageList::HtmlRole).toString();
        QVERIFY(html.contains("italic"));
        QVERIFY(link.aiSends.isEmpty());

        // Regenerate and switch: the shown answer is stored on the service.
        c->askRegenerate("h-10025-2");
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE(link.aiSends.last().text, QString("/regenerate"));
        AiChatLinkScript::reply(link, {{"botID", "10025"}, {"AIType", 2}, {"contentType", 1}, {"content", "It had *blue* sails."},
                                  {"AI_MsgID", "h-10025-2"}, {"AI_MsgTime", 1765900200}});
        QCOMPARE(c->messageList()->at(0).content, QString("It had *blue* sails."));
        c->sendMsgtoRBTregenerateSelect("h-10025-2", "It had *blue* sails.");
        QVERIFY(c->messageList()->at(0).content.startsWith("*Always.*"));
        QTRY_COMPARE(c->regenerateContent(), QString("It had *blue* sails."));
        bool stored = false;
        for (const QJsonValue &e : storedHistory("2_10025_1"))
            stored = stored || e.toObject().value("content").toString().startsWith("*Always.*");
        QVERIFY(stored);

        // Send: echo, then the reply.
        c->setFieldText("Tell me about the ship.");
        c->sendMsg();
        QTRY_COMPARE(c->messageList()->count(), 3);
        QCOMPARE(link.aiSends.last().botList, std::optional<QStringList>(QStringList()));
        AiChatLinkScript::reply(link, {{"botID", "10025"}, {"AIType", 2}, {"contentType", 1}, {"content", "It had *red* sails."},
                                  {"AI_MsgID", "r-1"}, {"AI_MsgTime", 1765900100}, {"usage", "10"}});
        QCOMPARE(c->messageList()->count(), 4);

        // Delete through the service.
        c->deletHistory("h-10025-1");
        TNDialog::instance()->confirmTapped();
        QTRY_VERIFY(!c->loading());
        QCOMPARE(c->messageList()->indexOf("h-10025-1"), -1);
        QCOMPARE(storedHistory("2_10025_1").size(), 1);

        // A refused delete keeps the message and shows the service's text.
        c->deletHistory("echo-unknown");
        QVERIFY(!TNDialog::instance()->isShowing()); // not in the list: nothing to ask
        const int before = c->messageList()->count();
        AiChatRecord ghost = c->messageList()->at(0);
        c->deletHistory(ghost.msgID); // the echo is unknown to the service
        TNDialog::instance()->confirmTapped();
        QTRY_VERIFY(!c->loading());
        QCOMPARE(c->messageList()->count(), before);
        QVERIFY(!TNToast::instance()->lastText().isEmpty());

        // Export a transcript record.
        c->exportChatHistory();
        const QJsonArray list = QJsonDocument::fromJson(SharedPreferencesTool::getString("chat_history_list").toUtf8()).array();
        QCOMPARE(list.size(), 1);
        QVERIFY(list.first().toObject().value("content").toString().contains("[Wren-SL1-Harbour Lights]"));
        TNDialog::instance()->cancelTapped();
    }

    void sceneRoad()
    {
        auto *c = open("scene", "7", "The Night Ferry");
        QTRY_COMPARE(c->messageList()->count(), 4);
        QCOMPARE(c->viewModel()->replyIds(), QStringList({"10025", "10026", "10027"}));
        QCOMPARE(c->messageList()->at(0).nickName, QString("Quill"));
        QCOMPARE(c->messageList()->at(3).msgType, QString("tip"));
        QCOMPARE(c->viewModel()->storyLineName(), QString("Crossing"));
        c->setFieldText("Hello, everyone.");
        c->sendMsg();
        QTRY_COMPARE(c->messageList()->count(), 5);
        QCOMPARE(link.aiSends.last().botList, std::optional<QStringList>(QStringList({"10025", "10026", "10027"})));
        AiChatLinkScript::reply(link, {{"botID", 7}, {"charID", 10027}, {"AIType", 4}, {"contentType", 1}, {"content", "Evening."},
                                  {"AI_MsgID", "s-1"}, {"AI_MsgTime", 1765900300}});
        QCOMPARE(c->messageList()->at(0).nickName, QString("Sable"));
    }

    void officialRoad()
    {
        auto *c = open("bot", "25", "Aria");
        QTRY_COMPARE(c->messageList()->count(), 1);
        QTRY_COMPARE(c->viewModel()->officialExp(), 12500.0);
        QCOMPARE(c->viewModel()->storyLineName(), QString("Aria"));
        QVERIFY(c->bgImageUrl().endsWith("/files/official_1_bg.png"));
        QVERIFY(link.aiSends.isEmpty());
        AiChatLinkScript::reply(link, {{"botID", "25"}, {"AIType", 1}, {"contentType", 1}, {"content", "Welcome back."},
                                  {"AI_MsgID", "o-1"}, {"AI_MsgTime", 1765900400}, {"usage", 100}, {"state", "{shy}{dressed}"}});
        QCOMPARE(c->viewModel()->officialExp(), 12600.0);
        QCOMPARE(c->emotion(), QString("shy"));
    }

    void emptyHistoryOpensTheChat()
    {
        auto *c = open("bot", "10026", "Quill");
        QTRY_COMPARE(link.aiSends.size(), 1);
        QCOMPARE(link.aiSends.first().text, QString("/openChatting"));
        QCOMPARE(c->messageList()->count(), 0);
    }

    void failedHistoryShowsTheErrorAndSendsNothing()
    {
        QVERIFY(StandinControl::fault("status500", "get_AI_Chat_History"));
        const int toasts = TNToast::instance()->shownCount();
        auto *c = open("bot", "10026", "Quill");
        QTRY_VERIFY(TNToast::instance()->shownCount() > toasts);
        QTest::qWait(50);
        QCOMPARE(c->messageList()->count(), 0);
        QVERIFY(link.aiSends.isEmpty());
    }

    void closingWhileTheServiceStalls()
    {
        QVERIFY(StandinControl::fault("stall", "get_AI_Chat_Storyline", "*", {{"seconds", 2}}));
        auto *c = open("bot", "10025", "Wren");
        QPointer<TnChat2BotController> guard(c);
        QTest::qWait(100);
        Navigator::instance()->back();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(StandinControl::clearFaults());
        QTest::qWait(300);
        QVERIFY(link.aiSends.isEmpty());
    }
};

QTEST_MAIN(TestAiChatService)
#include "tst_aichat_service.moc"
