#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

#include "aichat_link_script.h"
#include "features/aichat/chat_page/ai_chat_sheets.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "services/session/database_service.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

// The chat page against the local stand-in service: every command goes over the real wire
// format. AI requests go to a scripted responder here.
class TestAiChatService : public QObject
{
    Q_OBJECT
    // Commands go over the real link to the stand-in; AI requests are scripted here.
    LinkDouble link;
    QString verify;

    // Routes to the chat page and returns the controller registered for it. The pointer is valid
    // only while the page is open: going back destroys the controller, as
    // closingWhileTheServiceStalls checks.
    TnChat2BotController *open(const QString &type, const QString &id, const QString &name)
    {
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", id}, {"type", type}, {"avatar", ""}, {"showName", name}});
        return Registry::instance().find<TnChat2BotController>();
    }

    // Reads the service's copy of a conversation, not the controller's. Keys have the form
    // kind_id_storyline, so "2_10025_1" is kind 2 (a bot chat), id 10025, storyline 1. A missing
    // level in the path yields an empty array, so a mistyped key looks the same as an empty
    // history.
    QJsonArray storedHistory(const QString &key)
    {
        return StandinControl::store()
            .value("aichat").toObject()
            .value("histories").toObject()
            .value("10001").toObject()
            .value(key).toArray();
    }

    // The record for user 10001 as the service holds it, which shows what a commit really wrote.
    QJsonObject storedAiSetting()
    {
        return StandinControl::store().value("aichat").toObject()
            .value("settings").toObject().value("10001").toObject();
    }

    // Uses the same kind_id_storyline keys as the histories. It returns an empty string both for a
    // missing key and for an empty stored text, so a test that must tell these apart also has to
    // count requests.
    QString storedSupplement(const QString &key)
    {
        return StandinControl::store().value("aichat").toObject()
            .value("usersettings").toObject().value("10001").toObject().value(key).toString();
    }

private slots:
    // Runs once, before all the tests. The store is reset here and not in init(), so a test that
    // relies on seeded data must not follow one that changes the same record.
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
    // Runs before each test. Clearing the registry makes the lookup in open() find this test's
    // controller, and the "/base" page gives back() something to return to. Faults left by the
    // previous test are removed, and the recorded AI requests are emptied because several tests
    // assert that none were sent.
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
        // The history was not empty, so no "/openChatting" command is sent; compare
        // emptyHistoryOpensTheChat.
        QVERIFY(link.aiSends.isEmpty());

        // Regenerate and switch: the shown answer is stored on the service.
        c->askRegenerate("h-10025-2");
        // askRegenerate only asks; the request goes out once the dialog is confirmed.
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE(link.aiSends.last().text, QString("/regenerate"));
        // The reply carries the id of the message being regenerated, so it replaces that message's
        // text instead of adding a new one.
        AiChatLinkScript::reply(link, {{"botID", "10025"}, {"AIType", 2}, {"contentType", 1}, {"content", "It had *blue* sails."},
                                  {"AI_MsgID", "h-10025-2"}, {"AI_MsgTime", 1765900200}});
        QCOMPARE(c->messageList()->at(0).content, QString("It had *blue* sails."));
        // Choosing swaps the two versions: the earlier "*Always.*" text is shown again, and the
        // new text becomes the alternative in regenerateContent().
        c->sendMsgtoRBTregenerateSelect("h-10025-2", "It had *blue* sails.");
        QVERIFY(c->messageList()->at(0).content.startsWith("*Always.*"));
        QTRY_COMPARE(c->regenerateContent(), QString("It had *blue* sails."));
        bool stored = false;
        // Searches all entries, so the check doesn't depend on the order in which the service
        // stores them.
        for (const QJsonValue &e : storedHistory("2_10025_1"))
            stored = stored || e.toObject().value("content").toString().startsWith("*Always.*");
        QVERIFY(stored);

        // Send: echo, then the reply.
        c->setFieldText("Tell me about the ship.");
        c->sendMsg();
        // Two messages from the history plus the echo make three, which also confirms that the
        // regenerated answer added no entry.
        QTRY_COMPARE(c->messageList()->count(), 3);
        // A bot chat sends a list that is present but empty. An unset optional would compare
        // unequal here.
        QCOMPARE(link.aiSends.last().botList, std::optional<QStringList>(QStringList()));
        AiChatLinkScript::reply(link, {{"botID", "10025"}, {"AIType", 2}, {"contentType", 1}, {"content", "It had *red* sails."},
                                  {"AI_MsgID", "r-1"}, {"AI_MsgTime", 1765900100}, {"usage", "10"}});
        QCOMPARE(c->messageList()->count(), 4);

        // Delete through the service.
        c->deletHistory("h-10025-1");
        // The message leaves the list and the service's history after the confirmation. One stored
        // entry remains although the page shows more, because the echo and the scripted reply came
        // from the link double and were not stored by the service.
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

        // Export a transcript record into the signed-in user's database.
        QVERIFY(TNDatabaseService::instance()->initDB("10001").ok);
        // The database can hold transcripts from earlier runs, so it is emptied to make the count
        // of one below meaningful.
        QVERIFY(TNDatabaseService::instance()->clearTranscripts().ok);
        c->exportChatHistory();
        const QJsonArray list = TestSupport::storedTranscripts();
        QCOMPARE(list.size(), 1);
        // The tag joins the shown name, "SL" with the storyline index, and the storyline name.
        QVERIFY(list.first().toObject().value("content").toString().contains("[Wren-SL1-Harbour Lights]"));
        TNDialog::instance()->cancelTapped();
    }

    void sceneRoad()
    {
        auto *c = open("scene", "7", "The Night Ferry");
        QTRY_COMPARE(c->messageList()->count(), 4);
        // The scene's roles all reply by default, and this list is what the next send passes as
        // botList.
        QCOMPARE(c->viewModel()->replyIds(), QStringList({"10025", "10026", "10027"}));
        QCOMPARE(c->messageList()->at(0).nickName, QString("Quill"));
        QCOMPARE(c->messageList()->at(3).msgType, QString("tip"));
        QCOMPARE(c->viewModel()->storyLineName(), QString("Crossing"));
        c->setFieldText("Hello, everyone.");
        c->sendMsg();
        QTRY_COMPARE(c->messageList()->count(), 5);
        QCOMPARE(link.aiSends.last().botList, std::optional<QStringList>(QStringList({"10025", "10026", "10027"})));
        // In a scene botID is the scene itself and charID names the speaker, so 10027 resolves to
        // "Sable". The new message lands at index 0.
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
        // The usage of 100 is added to the experience, 12500 + 100 = 12600, and the first braced
        // word of the state, "shy", becomes the emotion.
        AiChatLinkScript::reply(link, {{"botID", "25"}, {"AIType", 1}, {"contentType", 1}, {"content", "Welcome back."},
                                  {"AI_MsgID", "o-1"}, {"AI_MsgTime", 1765900400}, {"usage", 100}, {"state", "{shy}{dressed}"}});
        QCOMPARE(c->viewModel()->officialExp(), 12600.0);
        QCOMPARE(c->emotion(), QString("shy"));
    }

    void emptyHistoryOpensTheChat()
    {
        auto *c = open("bot", "10026", "Quill");
        // A history that loads but is empty makes the page send one opening command. No reply is
        // scripted, so the list stays empty.
        QTRY_COMPARE(link.aiSends.size(), 1);
        QCOMPARE(link.aiSends.first().text, QString("/openChatting"));
        QCOMPARE(c->messageList()->count(), 0);
    }

    // A failed load must not be taken for an empty history, or the page would send "/openChatting"
    // into a conversation that may already exist.
    void failedHistoryShowsTheErrorAndSendsNothing()
    {
        QVERIFY(StandinControl::fault("status500", "get_AI_Chat_History"));
        // The toast object is shared by all tests, so a new toast is detected by comparing with
        // the count before opening.
        const int toasts = TNToast::instance()->shownCount();
        auto *c = open("bot", "10026", "Quill");
        QTRY_VERIFY(TNToast::instance()->shownCount() > toasts);
        // Leaves time for a wrongly sent request to show up before the empty checks.
        QTest::qWait(50);
        QCOMPARE(c->messageList()->count(), 0);
        QVERIFY(link.aiSends.isEmpty());
    }

    // The mode sheet loads the user's record, changes it, sends it on "ack" and shows the change
    // when opened again; a sheet whose load failed sends nothing until it has read the record.
    void modeSheetRoundTrip()
    {
        auto *c = open("bot", "10025", "Wren");
        QTRY_COMPARE(c->modelName(), QString("Lark"));
        // Empties the request log so that the later count of edits covers this test alone.
        QVERIFY(StandinControl::clearRequests());
        {
            // The inner scope destroys this sheet, so the reopened one below has to obtain its
            // values by loading.
            TNBottomSheetModeSwitchState sheet;
            sheet.setProperty("controller", QVariant::fromValue(c));
            // Before a load the sheet holds the default temperature, not the user's.
            QCOMPARE(sheet.temperature(), AiChatRules::kTemperatureDefault);
            sheet.load();
            QTRY_VERIFY(sheet.loaded());
            QVERIFY(!TNLoading::instance()->showing());
            QCOMPARE(sheet.mode(), 1);
            QCOMPARE(sheet.length(), 2);
            QCOMPARE(sheet.selectedModelIndex(), 0);
            QCOMPARE(sheet.replyLengthDesc(), LanguageConfig::translate("briefAIRoleReply"));
            sheet.selectModel(1);
            sheet.setMode(2);
            sheet.setLength(0);
            sheet.setNovelFrom(sheet.novel());
            // Temperature is kept to one decimal: 0.46 shows as "0.5" and is stored as 0.5.
            sheet.setTemperature(0.46);
            QCOMPARE(sheet.temperatureText(), QString("0.5"));
            QCOMPARE(c->modelName(), QString("Lark")); // nothing is sent before "ack"
            sheet.commit();
            QTRY_COMPARE(c->modelName(), QString("Heron"));
            QVERIFY(!TNLoading::instance()->showing());
        }
        const QJsonObject stored = storedAiSetting();
        // The stored value is the model's id, not its position: index 1 in the sheet is model 2.
        QCOMPARE(stored.value("Model").toInt(), 2);
        QCOMPARE(stored.value("Mode").toInt(), 2);
        QCOMPARE(stored.value("Length").toInt(), 0);
        QCOMPARE(stored.value("Novel").toInt(), 1);
        QCOMPARE(stored.value("Summary").toInt(), 1);
        QCOMPARE(stored.value("Language").toString(), QString("en"));
        QCOMPARE(stored.value("Temperature").toDouble(), 0.5);

        TNBottomSheetModeSwitchState reopened;
        reopened.load();
        QTRY_VERIFY(reopened.loaded());
        QCOMPARE(reopened.model(), 2);
        QCOMPARE(reopened.selectedModelIndex(), 1);
        QCOMPARE(reopened.length(), 0);
        QVERIFY(reopened.novel());
        QCOMPARE(reopened.temperatureText(), QString("0.5"));

        // One failed load: no change is taken and nothing is written back.
        QVERIFY(StandinControl::fault("status500", "get_User_AI_Setting", "*", {{"count", 1}}));
        TNBottomSheetModeSwitchState failed;
        failed.setProperty("controller", QVariant::fromValue(c));
        failed.load();
        QTRY_VERIFY(failed.loadFailed());
        QVERIFY(!TNLoading::instance()->showing());
        // -1 marks a record that has not been read; committing it would overwrite the user's
        // settings.
        QCOMPARE(failed.model(), -1);
        failed.setMode(0);
        failed.commit();
        QTest::qWait(100);
        // The single request is the first sheet's commit, so the failed sheet sent nothing.
        QCOMPARE(StandinControl::requests("edit_User_AI_Setting").size(), 1);
        QCOMPARE(storedAiSetting(), stored);
        QCOMPARE(c->modelName(), QString("Heron"));
        // A reload reads the record and can save again.
        failed.load();
        QTRY_VERIFY(failed.loaded());
        QVERIFY(!failed.loadFailed());
        QCOMPARE(failed.model(), 2);
    }

    // The supplementary setting of one chat and storyline: load, change, save, reopen; a failed
    // load never overwrites the stored text.
    void supplementRoundTrip()
    {
        QVERIFY(StandinControl::clearRequests());
        // Returns a sheet without a parent; the caller takes ownership through a unique_ptr.
        auto make = [](const QString &type, bool official) {
            auto *s = new TNBootomSheetCharactorBackEditState;
            s->setProperty("botID", "10025");
            s->setProperty("storyLineID", "1");
            s->setProperty("type", type);
            s->setProperty("isOfficial", official);
            return s;
        };
        std::unique_ptr<TNBootomSheetCharactorBackEditState> sheet(make("bot", false));
        QCOMPARE(sheet->kindCode(), 2);
        sheet->load();
        QTRY_VERIFY(sheet->loaded());
        QCOMPARE(sheet->text(), QString());
        sheet->setText(QString::fromUtf8("She keeps a cat. \u732b"));
        // The length counts UTF-8 bytes, not characters: 17 ASCII characters plus 3 bytes for the
        // last one make 20.
        QCOMPARE(sheet->byteLength(), 20);
        sheet->save();
        QTRY_COMPARE(storedSupplement("2_10025_1"), QString::fromUtf8("She keeps a cat. \u732b"));
        // The store can change before the client has its answer, so this lets the save finish
        // before the sheet is destroyed.
        QTRY_VERIFY(!TNLoading::instance()->showing());

        sheet.reset(make("bot", false));
        sheet->load();
        QTRY_COMPARE(sheet->text(), QString::fromUtf8("She keeps a cat. \u732b"));
        // Another kind of chat with the same id keeps its own text.
        std::unique_ptr<TNBootomSheetCharactorBackEditState> scene(make("scene", false));
        QCOMPARE(scene->kindCode(), 4);
        scene->load();
        QTRY_VERIFY(scene->loaded());
        QCOMPARE(scene->text(), QString());

        // With a count of 1 the fault hits one request, so the second load further down succeeds.
        QVERIFY(StandinControl::fault("status500", "get_AI_Chat_Usersetting", "*", {{"count", 1}}));
        sheet.reset(make("bot", false));
        sheet->load();
        QTRY_VERIFY(sheet->loadFailed());
        QVERIFY(!TNLoading::instance()->showing());
        sheet->setText("typed over an unread text");
        sheet->save();
        QTest::qWait(100);
        QCOMPARE(StandinControl::requests("set_AI_Chat_Usersetting").size(), 1);
        QCOMPARE(storedSupplement("2_10025_1"), QString::fromUtf8("She keeps a cat. \u732b"));

        // "clearContent" then "ack" stores an empty text.
        sheet->load();
        QTRY_VERIFY(sheet->loaded());
        sheet->clear();
        sheet->save();
        // An empty stored text looks like a missing one, so the second request is what proves that
        // the save was sent.
        QTRY_COMPARE(StandinControl::requests("set_AI_Chat_Usersetting").size(), 2);
        QTRY_COMPARE(storedSupplement("2_10025_1"), QString());
    }

    // The reply order of a scene is stored for its storyline and restored when the chat opens.
    void replyOrderPerSceneAndStoryline()
    {
        QVERIFY(TNDatabaseService::instance()->initDB("10001").ok);
        auto *c = open("scene", "7", "The Night Ferry");
        QTRY_COMPARE(c->messageList()->count(), 4);
        auto *vm = c->viewModel();
        QVERIFY(vm->sceneInfoId());
        // The order is stored per scene and storyline, so both parts belong in the key.
        const QString key = *vm->sceneInfoId() + "_" + vm->storyLineIndex();
        // Start from the scene's own order (the database outlives a test run).
        const QStringList all{"10025", "10026", "10027"};
        TNDatabaseService::instance()->updateSLDetailReplyList({key, all, all});
        vm->getSceneReplyListFromDatabase(vm->sceneRoles(), "10001");
        QCOMPARE(vm->replyIds(), QStringList({"10025", "10026", "10027"}));

        auto sceneIds = [vm] {
            QStringList ids;
            for (const auto &r : vm->sceneRoles())
                ids.append(r.botId);
            return ids;
        };
        // Target 3 is one past the last index and moves the first role to the end.
        vm->moveSceneRole(0, 3);
        QCOMPARE(sceneIds(), QStringList({"10026", "10027", "10025"}));
        vm->toggleReplyRole("10026");
        vm->toggleReplyRole("10027");
        vm->toggleReplyRole("10027"); // on again: last in line until stored
        QCOMPARE(vm->replyIds(), QStringList({"10025", "10027"}));
        vm->saveReplyIds();
        // Saving sorts the replying roles by the scene's order: 10026, 10027, 10025 without the
        // muted 10026 gives 10027, 10025.
        QCOMPARE(vm->replyIds(), QStringList({"10027", "10025"}));
        const auto rows = TNDatabaseService::instance()->getReplyDatas(key);
        QVERIFY(rows.ok);
        QCOMPARE(rows.value.size(), 1);
        // The row keeps the full order including the muted role, so that role holds its place if
        // switched on again.
        QCOMPARE(rows.value.first().replyIds, QStringList({"10026", "10027", "10025"}));
        QCOMPARE(rows.value.first().openReplyIds, QStringList({"10027", "10025"}));

        // Another storyline of the scene has its own order (none stored: everyone replies).
        const auto roles = vm->sceneRoles();
        const QString index = vm->storyLineIndex();
        // Appending a digit gives an index, and so a key, different from the one just saved.
        vm->setStoryLineIndex(index + "9");
        vm->getSceneReplyListFromDatabase(roles, "10001");
        QCOMPARE(vm->replyIds().size(), 3);
        vm->setStoryLineIndex(index);
        vm->getSceneReplyListFromDatabase(roles, "10001");
        QCOMPARE(vm->replyIds(), QStringList({"10027", "10025"}));

        // Reopened: the stored order is back, and the next message goes to those who reply.
        Navigator::instance()->back();
        // Going back ended the first controller, so c is assigned anew and the old vm is not used
        // from here on.
        c = open("scene", "7", "The Night Ferry");
        QTRY_COMPARE(c->messageList()->count(), 4);
        QTRY_COMPARE(c->viewModel()->replyIds(), QStringList({"10027", "10025"}));
        c->setFieldText("Who is on deck?");
        c->sendMsg();
        QTRY_VERIFY(!link.aiSends.isEmpty());
        QCOMPARE(link.aiSends.last().botList, std::optional<QStringList>(QStringList({"10027", "10025"})));

        // Leaves empty lists under the key, so the order made here isn't carried into a later run.
        TNDatabaseService::instance()->updateSLDetailReplyList({key, {}, {}});
    }

    void closingWhileTheServiceStalls()
    {
        QVERIFY(StandinControl::fault("stall", "get_AI_Chat_Storyline", "*", {{"seconds", 2}}));
        auto *c = open("bot", "10025", "Wren");
        // QPointer turns null when the controller is destroyed, which makes its end observable
        // without touching freed memory.
        QPointer<TnChat2BotController> guard(c);
        QTest::qWait(100);
        Navigator::instance()->back();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(StandinControl::clearFaults());
        // Gives late answers time to arrive; none may make the closed page send an AI request.
        QTest::qWait(300);
        QVERIFY(link.aiSends.isEmpty());
    }
};

// Generates main(), which runs the private slots in the order they are declared.
QTEST_MAIN(TestAiChatService)
#include "tst_aichat_service.moc"
