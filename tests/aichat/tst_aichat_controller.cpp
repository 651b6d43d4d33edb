/*
 * Drives the chat controller and its QML page against a scripted link, then checks what is shown,
 * sent and stored. A test usually fills the history and storyline members and then opens a chat
 * through the navigator, in that order, because the link's fallback reads both members when a
 * request comes in. Replies are pushed in through AiChatLinkScript, while outgoing sends and
 * commands are read back from the link. The navigator, registry, preferences and clock are shared
 * by the whole process, so init() resets them before each test. Loading is asynchronous, which is
 * why tests wait with the QTRY macros before they touch the list.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "aichat_link_script.h"
#include "features/aichat/chat_page/ai_chat_draft_store.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/aichat/common/aichat_event_bus.h"
#include "models/app_constants.h"
#include "services/session/database_service.h"
#include "services/tn_message_manager.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_click_limit.h"
#include "foundation/tn_clock.h"
#include "foundation/screen_adapter.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_image_fetch.h"
#include "ui/tn_image_util.h"
#include "ui/tn_picture_interceptor.h"
#include "ui/tn_toast.h"

// This pulls a statically linked QML plugin into the binary. Without it the linker may drop the
// module, and the page's imports would not resolve.
Q_IMPORT_QML_PLUGIN(TalvenorPlugin)

namespace {
// Builds one row in the shape the history command returns. The "ID" names the speaker: in a scene,
// 12 is looked up among the roles to give the row its nickname.
QJsonObject historyEntry(const char *role, const QString &msgId, const QString &content, qint64 ts, const QJsonValue &id = {})
{
    QJsonObject e{{"role", role}, {"MsgID", msgId}, {"content", content}, {"timestamp", ts}};
    if (!id.isUndefined())
        e.insert("ID", id);
    return e;
}

// The chat page's view on a controller, in an engine that finds the modules; null with the
// component's error text when it cannot be made.
// Fails the running test on every warning (QML reports its faults as warnings); returns the
// handler it replaced.
QtMessageHandler failOnWarnings()
{
    // qFail records the failure but does not leave the function, so the test runs on to its own
    // end. Other message types are dropped while this handler is in place, so the caller has to
    // install the returned one again.
    return qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &, const QString &m) {
        if (t == QtWarningMsg || t == QtCriticalMsg)
            QTest::qFail(qPrintable(QStringLiteral("QML warning: ") + m), __FILE__, __LINE__);
    });
}

// The page has no parent, so the caller owns it and must delete it before the engine. Callers do
// so by declaring their QScopedPointer after the engine.
QObject *createPage(QQmlEngine &engine, TnChat2BotController *c, QString *error)
{
    engine.addImportPath("qrc:/");
    QQmlComponent component(&engine, QUrl("qrc:/Talvenor/AiChat/chat_page/TnChat2BotPageView.qml"));
    // The controller goes in as an initial property so that bindings find it during creation.
    // Setting it afterwards would let them run once against an unset controller.
    QObject *page = component.createWithInitialProperties({{"controller", QVariant::fromValue(c)}});
    if (!page)
        *error = component.errorString();
    return page;
}
}

// The link lives as long as this object and serves all the tests. A test changes the answers by
// assigning the two members below or by replacing link.fallback, which init() sets again.
class TestAiChatController : public QObject
{
    Q_OBJECT
    LinkDouble link;
    // Rows for the history command, read when the request is answered. Assigning new rows later
    // therefore shows only after another load, such as getHistory().
    QJsonArray history;
    // Answer to the storyline command. Its "index" of 3 returns as the indexID of history and
    // delete requests and in storage keys such as 7_3 and bot_10025_3.
    QJsonObject storyline;

    // Looks at the list again on each round instead of looping over a copy, since an answer can
    // set off another request that is held in turn.
    void releaseAll()
    {
        while (!link.held.isEmpty())
            link.release();
    }

    // Goes through the route, so the controller is created by the page as in the application and
    // then looked up. Closing the page deletes it, so the pointer must not be used after back().
    TnChat2BotController *open(const QString &type, const QString &id, const QString &name = "Kai")
    {
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", id}, {"type", type}, {"avatar", ""}, {"showName", name}});
        return Registry::instance().find<TnChat2BotController>();
    }

    // A service with one character, one scene and one official character.
    TNRespones<> serve(const QVariantMap &body)
    {
        // The command's "type" picks the answer. A type without a branch here gets the 500 at the
        // end, so a command added to the controller needs its own branch.
        const QString type = body.value("type").toString();
        if (type == "get_AI_Chat_Storyline")
            return LinkDouble::ok(storyline);
        if (type == "get_AI_Chat_History")
            return LinkDouble::ok({{"list", history}});
        // "Model" is the string 5 while the list's "ID" is the number 5. The name Swift is found
        // only if the two are matched across types.
        if (type == "get_User_AI_Setting")
            return LinkDouble::ok({{"info", QJsonObject{{"Model", "5"},
                                                                {"Model_List", QJsonArray{QJsonObject{
                                                                                   {"ID", 5}, {"Info", QJsonObject{{"shortname", "Swift"}}}}}}}}});
        if (type == "get_AI_Custom_Info")
            return LinkDouble::ok({{"info", QJsonObject{{"Desc", "A storyline"}, {"Date_Active", "2000-01-01 00:00:00"}}}});
        // "Botlist" is a JSON array packed into a string. Its order is the reply order of a scene
        // that has no stored one: 11, 12, 13.
        if (type == "get_AI_Multi_Info")
            return LinkDouble::ok({{"info", QJsonObject{{"Multi_ID", "7"}, {"Botlist", "[11,12,13]"}, {"Desc", "Harbour"}}}});
        // Roles are keyed by their ID. Only 11 has an "Avator" field, so roles without one are
        // covered as well.
        if (type == "get_AI_Multi_Profile")
            return LinkDouble::ok({{"info", QJsonObject{{"11", QJsonObject{{"Bot_ID", "11"}, {"Name", "Mo"}, {"Avator", ""}}},
                                                               {"12", QJsonObject{{"Bot_ID", "12"}, {"Name", "Li"}}},
                                                               {"13", QJsonObject{{"Bot_ID", "13"}, {"Name", "Su"}}}}}});
        // One coordinate is a string and the other a number, so both forms pass through the
        // parser. spineX() must turn the string into 1.5.
        if (type == "get_AI_Single_Param")
            return LinkDouble::ok({{"info", QJsonObject{{"x", "1.5"}, {"y", 2}, {"spineAtlas", "https://a/k.atlas"}}}});
        // The experience also comes as text. The official chat test reads it as 880.0 and then
        // adds a reply's usage to it.
        if (type == "get_AI_Ofiicial_Rank")
            return LinkDouble::ok({{"list", QJsonArray{QJsonObject{{"Bot_ID", "25"}, {"Exp", "880"}}}}});
        if (type == "edit_AI_Chat_History" || type == "delete_AI_Chat_Message")
            return LinkDouble::ok();
        return LinkDouble::fail(500, "unknown");
    }

private slots:
    // Runs once before all tests. The side files go together with the database file because SQLite
    // could replay a leftover log or journal into the new database.
    void initTestCase()
    {
        TestSupport::initialise();
        // Reply orders of earlier runs.
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(TNDatabaseService::databaseFolder() + "/talve_nor_123.db" + suffix);
        link.realUi = true;
        link.fallback = [this](const QVariantMap &b) { return serve(b); };
        AiChatLinkScript::echoSends(link, "123");
    }
    // A failed check leaves its test at once, possibly with a page open and requests held.
    // Everything shared is therefore reset here, at the start, and not left to the tests.
    void init()
    {
        Navigator::instance()->reset();
        Registry::instance().clear();
        TestSupport::resetPreferences();
        // A page underneath the chat gives back() somewhere to return to.
        Navigator::instance()->pushPage("/base", QString(), nullptr);
        link.install();
        AiChatLinkScript::signIn("123", "token-abc", "Ann");
        QVERIFY(TNDatabaseService::instance()->initDB("123").ok);
        // Cleared after the sign-in and the database setup, so a test counts only what its own
        // chat sends.
        link.sent.clear();
        link.aiSends.clear();
        link.aiSendCode = 0;
        link.hold = false;
        // Requests still held from a test that stopped early are dropped here, not answered, so
        // they cannot reach this test's chat.
        link.held.clear();
        // Set again because some tests replace it. One makes every command fail, and that must not
        // carry over.
        link.fallback = [this](const QVariantMap &b) { return serve(b); };
        history = {};
        storyline = {{"index", 3}, {"bg", "https://a/bg.png"}, {"name", "Dawn"}};
        TNClock::reset();
    }
    // Runs after failed tests too. sendButtonTapsAreThrottled installs a source that refers to a
    // local variable, and an early return there would otherwise leave it installed.
    void cleanup() { TNClock::setNowSource({}); }

    void userMadeCharacterSetUpAndOpening()
    {
        // All drafts of a user lie in one JSON object, keyed by kind and chat ID. The second entry
        // is there to show that closing this chat rewrites only its own.
        SharedPreferencesTool::putObject(AiChatDraftStore::preferenceKey("123"), QJsonObject{{"bot_10025", "half typed"}, {"scene_7", "keep"}});
        auto *c = open("bot", "10025");
        QVERIFY(c);
        // The kind follows from type and ID: bot 10025 is user-made with code 2, bot 25 is
        // official, and a scene has code 4.
        QCOMPARE(c->viewModel()->kindCode(), 2);
        QCOMPARE(c->inputText(), QString("half typed"));
        QTRY_COMPARE(c->modelName(), QString("Swift"));
        QTRY_COMPARE(link.aiSends.size(), 1);
        // An empty history lets the character open the chat, once.
        QCOMPARE(link.aiSends[0].text, QString("/openChatting"));
        // The optional is set but holds an empty list. That differs from having no list at all,
        // which is what /regenerate and /resetnow send.
        QCOMPARE(link.aiSends[0].botList, std::optional<QStringList>(QStringList()));
        QCOMPARE(c->viewModel()->storyLineIndex(), QString("3"));
        QCOMPARE(c->viewModel()->storyLineName(), QString("Dawn"));
        QCOMPARE(c->bgImageUrl(), QString("https://a/bg.png"));
        QTRY_COMPARE(c->viewModel()->storyLineDesc(), QString("A storyline"));
        // value(0) gives an empty map if no history was requested, so the comparisons below fail
        // with a message instead of reading past the end.
        const QVariantMap h = link.commands("get_AI_Chat_History").value(0);
        QCOMPARE(h.value("getType").toInt(), 2);
        // The 3 comes from the storyline answer, so the history can be requested only once that
        // answer is in.
        QCOMPARE(h.value("indexID").toString(), QString("3"));
        QCOMPARE(h.value("ID").toString(), QString("123"));
        QCOMPARE(h.value("verify").toString(), QString("token-abc"));
        // The draft is saved on close; other chats' drafts stay.
        c->setFieldText("new draft");
        Navigator::instance()->back();
        const auto drafts = SharedPreferencesTool::getObject(AiChatDraftStore::preferenceKey("123"));
        QCOMPARE(drafts->value("bot_10025").toString(), QString("new draft"));
        QCOMPARE(drafts->value("scene_7").toString(), QString("keep"));
    }

    void officialSendEchoAndReply()
    {
        history = {historyEntry("user", "u1", "hello", 100), historyEntry("bot", "b1", "hi there", 110)};
        auto *c = open("bot", "25");
        QVERIFY(c->viewModel()->isOfficial());
        // The count reaches 2 only when the storyline and history answers are through, so this
        // wait must come before at(0).
        QTRY_COMPARE(c->messageList()->count(), 2);
        QCOMPARE(c->messageList()->at(0).msgID, QString("b1")); // newest first
        QTRY_COMPARE(c->viewModel()->officialExp(), 880.0);
        QTRY_COMPARE(c->spineAtlas(), QString("https://a/k.atlas"));
        QCOMPARE(c->spineX(), 1.5);
        QCOMPARE(link.aiSends.size(), 0); // an official chat with history sends nothing first

        c->setFieldText("How are you?");
        c->sendMsg();
        // The field is emptied at once, before the send has succeeded. If the send fails, the text
        // comes back, as sendFailuresAndCommandWords checks.
        QCOMPARE(c->inputText(), QString());
        QTRY_COMPARE(c->messageList()->count(), 3);
        QCOMPARE(c->messageList()->at(0).content, QString("How are you?"));
        QCOMPARE(link.aiSends.last().botList, std::optional<QStringList>(QStringList()));

        // "usage" feeds the experience, and "state" carries an emotion and a dress, each in its
        // own braces.
        AiChatLinkScript::reply(link, {{"botID", "25"}, {"AIType", 1}, {"contentType", 1}, {"content", "**Fine**"},
                                  {"AI_MsgID", "b2"}, {"AI_MsgTime", 200}, {"usage", "120"}, {"state", "{happy}{dressed}"}});
        QCOMPARE(c->messageList()->count(), 4);
        // 880 from the rank answer plus a usage of 120 gives 1000.
        QCOMPARE(c->viewModel()->officialExp(), 1000.0);
        QCOMPARE(c->emotion(), QString("happy"));
        QCOMPARE(c->dress(), QString("dressed"));
        // The stored content keeps its Markdown and this role delivers the rendered HTML, so the
        // asterisks around the word must have become a font weight.
        const QString html = c->messageList()->data(c->messageList()->index(0), AiChatMessageList::HtmlRole).toString();
        QVERIFY(html.contains("font-weight"));

        // Unknown names, empty state, other chats and non-AI senders change nothing.
        AiChatLinkScript::reply(link, {{"botID", "25"}, {"contentType", 1}, {"content", "x"}, {"AI_MsgID", "b3"}, {"state", "{evil}{cape}"}});
        // The reply b3 itself is accepted as text; only the names in its state are ignored, so the
        // earlier emotion stays.
        QCOMPARE(c->emotion(), QString("happy"));
        AiChatLinkScript::reply(link, {{"botID", "26"}, {"contentType", 1}, {"content", "other"}, {"AI_MsgID", "b4"}});
        AiChatLinkScript::reply(link, {{"botID", "25"}, {"AIType", 4}, {"contentType", 1}, {"content", "scene"}, {"AI_MsgID", "b5"}});
        link.deliver(AiChatLinkScript::textMessage(
            "someone", "@RBT#AI", R"({"botID":"25","contentType":1,"content":"spoof","AI_MsgID":"b6"})"));
        // Four messages came in and one was added, 4 + 1 = 5. b4 belongs to bot 26, b5 has the
        // AIType 4 of scene replies, and b6 comes from a sender other than the AI.
        QCOMPARE(c->messageList()->count(), 5);
        QCOMPARE(c->messageList()->at(0).msgID, QString("b3"));
    }

    void regenerateAndSwitchAnswers()
    {
        history = {historyEntry("user", "u1", "hello", 100), historyEntry("bot", "b1", "first answer", 110)};
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->messageList()->count(), 2);

        // This only opens the question. The command goes out after the confirmation below.
        c->askRegenerate("b1");
        QCOMPARE(TNDialog::instance()->content(), LanguageConfig::translate("confirmRegenerateMessage"));
        TNDialog::instance()->confirmTapped();
        QVERIFY(!TNDialog::instance()->isShowing());
        QVERIFY(c->isRegenerating());
        // Index 0 is the newest row, here the reply b1, which turns into the placeholder and stays
        // in the list.
        QVERIFY(c->messageList()->at(0).regenerating);
        QTRY_COMPARE(link.aiSends.last().text, QString("/regenerate"));
        QVERIFY(!link.aiSends.last().botList);

        // The answer replaces the placeholder in place and offers the switch.
        AiChatLinkScript::reply(link, {{"botID", "10025"}, {"contentType", 1}, {"content", "second answer"}, {"AI_MsgID", "b1"}});
        QVERIFY(!c->isRegenerating());
        // The new answer carries the same ID b1, so it finds the placeholder's row. Added as a new
        // row it would make 3.
        QCOMPARE(c->messageList()->count(), 2);
        QCOMPARE(c->messageList()->at(0).content, QString("second answer"));
        // Both answers are kept: the row shows one and regenerateContent() holds the other. A
        // switch exchanges them.
        QVERIFY(c->messageList()->at(0).hasAlternative);

        // The switches below are paced by the clock, which stands still unless moved here.
        const auto now = std::make_shared<qint64>(TNClock::nowMs());
        TNClock::setNowSource([now] { return *now; });
        // Forgets earlier clicks. Otherwise one from a previous test could make the first switch
        // count as too fast.
        ClickUtil::reset();
        c->sendMsgtoRBTregenerateSelect("b1", c->messageList()->at(0).content);
        // Compared without waiting, because the row changes before the service has answered. The
        // request follows and carries the answer now shown.
        QCOMPARE(c->messageList()->at(0).content, QString("first answer"));
        QTRY_COMPARE(link.commands("edit_AI_Chat_History").size(), 1);
        const QVariantMap edit = link.commands("edit_AI_Chat_History").first();
        QCOMPARE(edit.value("content").toString(), QString("first answer"));
        QCOMPARE(edit.value("messageID").toString(), QString("b1"));
        QCOMPARE(edit.value("editType").toInt(), 2);
        // Once the service agrees, the two have changed places: the row shows the first answer and
        // the second is ready for the next switch.
        QTRY_COMPARE(c->regenerateContent(), QString("second answer"));

        // Too fast a second switch is refused.
        c->sendMsgtoRBTregenerateSelect("b1", "first answer");
        // The clock has not moved since the last switch, so zero milliseconds have passed. The row
        // must not change.
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("clickTooFast"));
        QCOMPARE(c->messageList()->at(0).content, QString("first answer"));

        // A failed switch puts the shown answer back.
        *now += ClickUtil::intervalMs;
        // From here on every command fails, not just the edit.
        link.fallback = [](const QVariantMap &) { return LinkDouble::fail(500, "switch refused"); };
        c->sendMsgtoRBTregenerateSelect("b1", "first answer");
        // The other answer is shown first, as on success, and taken back after the refusal. The
        // wait for the toast marks the moment when the refusal has been handled.
        QCOMPARE(c->messageList()->at(0).content, QString("second answer"));
        QTRY_COMPARE(TNToast::instance()->lastText(), QString("switch refused"));
        QCOMPARE(c->messageList()->at(0).content, QString("first answer"));
        QCOMPARE(c->regenerateContent(), QString("second answer"));
    }

    void refusedOrFailedRegenerateRestoresTheReply()
    {
        history = {historyEntry("bot", "b1", "the answer", 110)};
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->messageList()->count(), 1);
        // Called directly, this skips the dialog that askRegenerate() puts in front of it.
        c->sendMsgtoRBTregenerate("b1", "the answer");
        // A contentType of 3 is a refusal. Its text "busy" must not land in the list, and the
        // placeholder turns back into the old answer.
        AiChatLinkScript::reply(link, {{"botID", "10025"}, {"contentType", 3}, {"content", "busy"}});
        QVERIFY(!c->isRegenerating());
        QCOMPARE(c->messageList()->count(), 1);
        QCOMPARE(c->messageList()->at(0).content, QString("the answer"));
        QVERIFY(!c->messageList()->at(0).regenerating);

        // A code other than 0 makes sends fail. The failure arrives later, so the chat is first
        // seen regenerating and then no longer.
        link.aiSendCode = 1;
        c->sendMsgtoRBTregenerate("b1", "the answer");
        QVERIFY(c->isRegenerating());
        QTRY_VERIFY(!c->isRegenerating());
        QCOMPARE(c->messageList()->at(0).content, QString("the answer"));
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("aichat_send_failed"));

        // A reply that never comes gives the input back with the answer as it was.
        link.aiSendCode = 0;
        // Shortened so that the test can sit out the timeout. The send succeeds here, but no reply
        // is ever delivered.
        c->road()->setRegenerateReplyTimeoutMs(50);
        c->sendMsgtoRBTregenerate("b1", "the answer");
        QVERIFY(c->isRegenerating());
        QTRY_VERIFY(!c->isRegenerating());
        QCOMPARE(c->messageList()->at(0).content, QString("the answer"));
        QVERIFY(!c->messageList()->at(0).regenerating);
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("aichat_reply_timed_out"));
        // A reply in time stops the clock: no late error follows it.
        c->road()->setRegenerateReplyTimeoutMs(100);
        c->sendMsgtoRBTregenerate("b1", "the answer");
        AiChatLinkScript::reply(link, {{"botID", "10025"}, {"contentType", 1}, {"content", "in time"}, {"AI_MsgID", "b1"}});
        // A late timeout would overwrite this text with its own toast. Waiting 200 ms, twice the
        // timeout, gives it the time to do so.
        TNToast::instance()->showText("marker");
        QTest::qWait(200);
        QCOMPARE(TNToast::instance()->lastText(), QString("marker"));
        QCOMPARE(c->messageList()->at(0).content, QString("in time"));
    }

    void resetConfirmationSendsOnceAndClosesOnlyItself()
    {
        history = {historyEntry("bot", "b1", "hi", 110)};
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->messageList()->count(), 1);
        // Later counts are relative to this one, so sends made while opening do not matter.
        const int before = link.aiSends.size();
        c->sendMsgtoRBTReset("/resetnow");
        TNDialog::instance()->confirmTapped();
        // A second tap while the first command is under way. It must not send again, so the count
        // rises by one and not by two.
        TNDialog::instance()->confirmTapped();
        QCOMPARE(link.aiSends.size(), before + 1);
        QCOMPARE(link.aiSends.last().text, QString("/resetnow"));
        // The dialog closes only when the command is through, hence the wait.
        QTRY_VERIFY(!TNDialog::instance()->isShowing());

        // Dismissed while the command is on its way, then another dialog opens: the late answer
        // leaves that one alone.
        c->sendMsgtoRBTReset("/reset");
        TNDialog::instance()->confirmTapped();
        TNDialog::instance()->barrierTapped();
        QVERIFY(!TNDialog::instance()->isShowing());
        // Opened while the answer to /reset is still on its way. That answer must recognise that
        // this dialog is not the one it belongs to.
        QVERIFY(TNDialog::defaultDialogConfirm(false, "cancel", "ack", "another", [] {}, "title"));
        QTest::qWait(20);
        // One send for /resetnow and one for /reset since the count was taken.
        QCOMPARE(link.aiSends.size(), before + 2);
        QVERIFY(TNDialog::instance()->isShowing());
        QCOMPARE(TNDialog::instance()->content(), QString("another"));
        // There is one dialog for the whole process, so it is closed here and not left to the next
        // test.
        TNDialog::instance()->close();
    }

    void sendFailuresAndCommandWords()
    {
        history = {historyEntry("bot", "b1", "hi", 110)};
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->messageList()->count(), 1);
        // This signal hands text from the controller to the input field, so restoring the text
        // must emit it as well as set inputText().
        QSignalSpy replaced(c, &TnChat2BotController::fieldTextReplaced);

        link.aiSendCode = 1;
        c->setFieldText("do not lose me");
        c->sendMsg();
        // Nothing was typed in the meantime, so the field is still empty and can take the failed
        // text back.
        QTRY_COMPARE(c->inputText(), QString("do not lose me"));
        QCOMPARE(replaced.last().first().toString(), QString("do not lose me"));
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("aichat_send_failed"));

        // With new text in the field, the unsent text stays as a bubble that can be resent.
        c->sendMsg();
        // Typed after sendMsg() emptied the field and before the failure arrives. Putting the old
        // text back now would overwrite this one.
        c->setFieldText("newer");
        QTRY_COMPARE(c->messageList()->count(), 2);
        QVERIFY(c->messageList()->at(0).sendFailed);
        // An unsent message is not known to the service, so copying is the one action its menu
        // offers.
        QCOMPARE(AiChatRules::menuItems(c->messageList()->at(0), "bot"), QStringList({"copy"}));
        link.aiSendCode = 0;
        // Takes the row's index, 0 for the newest. The count stays 2 because the failed bubble
        // makes way for the message that went out.
        c->resendFailed(0);
        QTRY_COMPARE(c->messageList()->count(), 2);
        QTRY_COMPARE(c->messageList()->at(0).content, QString("do not lose me"));
        QVERIFY(!c->messageList()->at(0).sendFailed);

        // Command words typed into the field ask first, like the command itself.
        const int sentBefore = link.aiSends.size();
        c->setFieldText("/reset");
        c->sendMsg();
        QCOMPARE(TNDialog::instance()->content(), LanguageConfig::translate("resetMemoryConfirm"));
        // The word is held back until the question is answered, and cancelling sends nothing
        // either.
        QCOMPARE(link.aiSends.size(), sentBefore);
        TNDialog::instance()->cancelTapped();
        QVERIFY(!TNDialog::instance()->isShowing());
        QCOMPARE(link.aiSends.size(), sentBefore);

        // Empty text: only with the continue option.
        c->setFieldText("");
        // This call toggles the option, which is on at first. The second call below switches it on
        // again.
        c->viewModel()->continueBtnOpenSetting(); // off
        c->sendMsg();
        // QTRY cannot wait for something not to happen, so a short pause gives an unwanted send
        // the time to show up.
        QTest::qWait(10);
        QCOMPARE(link.aiSends.size(), sentBefore);
        c->viewModel()->continueBtnOpenSetting(); // on
        c->sendMsg();
        QTRY_COMPARE(link.aiSends.size(), sentBefore + 1);
        // With the option on, an empty text really goes out as a send with no text.
        QCOMPARE(link.aiSends.last().text, QString());

        // A failed reset says so.
        link.aiSendCode = 1;
        c->sendMsgtoRBTReset("/resetnow");
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("aichat_reset_failed"));
        // The dialog closes after a failure too, so the user is not left with a question that has
        // already been answered.
        QVERIFY(!TNDialog::instance()->isShowing());
        QVERIFY(!link.aiSends.last().botList);
    }

    void sceneRolesReplyOrderAndReplies()
    {
        // The row's ID of 12 selects the role that spoke, which the nickname check below relies
        // on.
        history = {historyEntry("bot", "s1", "welcome", 100, 12)};
        // No stored order for this scene and storyline yet.
        TNDatabaseService::instance()->updateSLDetailReplyList({"7_3", {}, {}});
        auto *c = open("scene", "7", "Harbour");
        QCOMPARE(c->viewModel()->kindCode(), 4);
        QTRY_COMPARE(c->messageList()->count(), 1);
        QCOMPARE(c->messageList()->at(0).nickName, QString("Li"));
        QCOMPARE(c->viewModel()->replyIds(), QStringList({"11", "12", "13"}));

        c->setFieldText("hi all");
        c->sendMsg();
        QTRY_COMPARE(c->messageList()->count(), 2);
        // A scene send names the roles that are to answer, in order. Chats with one character send
        // an empty list here.
        QCOMPARE(link.aiSends.last().botList, std::optional<QStringList>(QStringList({"11", "12", "13"})));

        // In a scene "botID" is the scene and "charID" the role that speaks, so 11 gives the
        // nickname.
        AiChatLinkScript::reply(link, {{"botID", 7}, {"charID", 11}, {"AIType", 4}, {"contentType", 1}, {"content", "hello"},
                                  {"AI_MsgID", "s2"}, {"AI_MsgTime", 300}});
        QCOMPARE(c->messageList()->count(), 3);
        QCOMPARE(c->messageList()->at(0).nickName, QString("Mo"));
        // Even the newest reply offers no regenerate row in a scene.
        QVERIFY(!AiChatRules::showRegenerateRow(c->messageList()->items(), 0, "scene", "123"));
        // A scene reply without a time, or refused, is not shown.
        AiChatLinkScript::reply(link, {{"botID", 7}, {"charID", 11}, {"contentType", 1}, {"content", "x"}, {"AI_MsgID", "s3"}});
        AiChatLinkScript::reply(link, {{"botID", 7}, {"contentType", 3}, {"AI_MsgTime", 301}});
        QCOMPARE(c->messageList()->count(), 3);

        // Reorder: Su first, Li does not reply; stored once, then updated.
        auto roles = c->viewModel()->sceneRoles();
        // Turns 11, 12, 13 into 13, 12, 11. Positions 0 and 2 are then the roles that reply, 13
        // and 11.
        std::swap(roles[0], roles[2]);
        c->viewModel()->setSceneRoles(roles);
        c->viewModel()->setReplyRoles({roles[0], roles[2]});
        c->viewModel()->saveReplyIds();
        // Saving twice must leave one row for the key, so the second call has to update and not
        // insert.
        c->viewModel()->saveReplyIds();
        const auto rows = TNDatabaseService::instance()->getReplyDatas("7_3");
        QVERIFY(rows.ok);
        QCOMPARE(rows.value.size(), 1);
        QCOMPARE(rows.value.first().replyIds, QStringList({"13", "12", "11"}));
        // Both lists are stored: the order of all roles, and those switched on to reply. Role 12
        // keeps its place in the first while missing from the second.
        QCOMPARE(rows.value.first().openReplyIds, QStringList({"13", "11"}));

        // A reload rebuilds the roles from the stored order without duplicates.
        c->getSkinAndStoryLine();
        QTRY_COMPARE(link.commands("get_AI_Chat_History").size(), 2);
        // The loaded rows replace the list. The sent line and the reply are not in the scripted
        // history, so one row is left.
        QTRY_COMPARE(c->messageList()->count(), 1);
        QCOMPARE(c->viewModel()->sceneRoles().size(), 3);
        QCOMPARE(c->viewModel()->replyIds(), QStringList({"13", "11"}));
    }

    void reloadsApplyOnlyTheNewestHistory()
    {
        history = {historyEntry("user", "u1", "a", 1), historyEntry("bot", "b1", "b", 2)};
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->messageList()->count(), 2);
        // Holding lets two loads be under way at the same time, which immediate answers would not
        // allow.
        link.hold = true;
        c->getHistory();
        c->getHistory();
        releaseAll();
        // If both answers were applied one after the other without replacing, there would be 4
        // rows.
        QCOMPARE(c->messageList()->count(), 2);
        link.hold = false;
    }

    // The conversation list's row says what the chat shows: its newest line after every load,
    // nothing once the history is empty (a storyline switched to one without lines).
    void aLoadedHistoryTellsTheListWhatItShows()
    {
        // Made before the chat opens, so the signal of the first load is recorded too. Its
        // arguments are kind, chat ID and text.
        QSignalSpy shown(TNMessageManager::instance(), &TNMessageManager::conversationShown);
        history = {historyEntry("user", "u1", "a", 1), historyEntry("bot", "b1", "b", 2)};
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->messageList()->count(), 2);
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().value(0).toString(), QString("bot"));
        QCOMPARE(shown.last().value(1).toString(), QString("10025"));
        QCOMPARE(shown.last().value(2).toString(), c->messageList()->at(0).content);
        QVERIFY(!c->messageList()->at(0).content.isEmpty());
        history = {};
        // Cleared before the reload, so a signal seen afterwards can only come from the empty
        // history.
        shown.clear();
        c->getHistory();
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().value(2).toString(), QString());
    }

    void deleteEditExportThroughTheService()
    {
        // Two rows share the ID b1. Deleting goes by ID and has to remove both, which leaves 1 of
        // 3.
        history = {historyEntry("user", "u1", "question", 100), historyEntry("bot", "b1", "answer", 110),
                   historyEntry("bot", "b1", "answer twice", 111)};
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->messageList()->count(), 3);

        c->deletHistory("b1");
        // A tap beside this dialog must not close it; the user has to choose a button.
        QVERIFY(!TNDialog::instance()->barrierDismissible());
        TNDialog::instance()->confirmTapped();
        // The chat counts as loading until the service has agreed, and only then is the list
        // checked.
        QVERIFY(c->loading());
        QTRY_VERIFY(!c->loading());
        QCOMPARE(c->messageList()->count(), 1);
        const QVariantMap del = link.commands("delete_AI_Chat_Message").first();
        QCOMPARE(del.value("deleteType").toInt(), 2);
        QCOMPARE(del.value("messageID").toString(), QString("b1"));
        QCOMPARE(del.value("indexID").toString(), QString("3"));

        c->editHistory("u1");
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-edit-msg-page"));
        // The edit page learns the message from its arguments, so the ID has to travel with the
        // navigation.
        QCOMPARE(Navigator::instance()->argumentsOf(Navigator::instance()->topPageId()).toMap().value("msgID").toString(),
                 QString("u1"));
        // The edit page hands back its text as the result of back(), and the controller puts it
        // into the row it opened the page for. After the deletion that is the only row, index 0.
        Navigator::instance()->back(QVariantMap{{"content", "edited question"}});
        QCOMPARE(c->messageList()->at(0).content, QString("edited question"));

        c->exportChatHistory();
        const QJsonArray list = TestSupport::storedTranscripts();
        QCOMPARE(list.size(), 1);
        const QJsonObject record = list.first().toObject();
        QCOMPARE(record.value("id").toString(), QString("10025"));
        QCOMPARE(record.value("storyID").toString(), QString("3"));
        QCOMPARE(record.value("storyLineTitle").toString(), QString("Dawn"));
        // A transcript line is the speaker's name in brackets followed by the text. It must hold
        // the edited wording, so the export reads the shown list and not the service's history.
        QVERIFY(record.value("content").toString().contains("[Ann]\nedited question\n"));
        // Only the start is compared: the chat's ID and a dash.
        QVERIFY(record.value("modelID").toString().startsWith("10025-"));
        QCOMPARE(TNDialog::instance()->confirmTitle(), LanguageConfig::translate("goToView"));
        TNDialog::instance()->confirmTapped();
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/chat-history-export"));
    }

    void invalidIdOpensNoChat()
    {
        // The ID is not a plain number. The controller is still created, but it marks itself
        // invalid and closes its own page a little later.
        auto *c = open("bot", "25;drop");
        QVERIFY(c);
        QVERIFY(!c->valid());
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("aichat_invalid_chat"));
        QTRY_VERIFY(!Navigator::instance()->isOpen("/tn-chat-c2-c-user"));
        // Nothing may be sent with such an ID. If something was, the message names the type of the
        // first command.
        QVERIFY2(link.sent.isEmpty(), qPrintable(link.sent.value(0).type()));
        QVERIFY(link.aiSends.isEmpty());
    }

    void closingWhilePendingIsSafe()
    {
        // Held from the start, so the storyline answer is still open when the page closes.
        link.hold = true;
        auto *c = open("bot", "25");
        // Becomes null when the controller is deleted. The deletion comes some time after back(),
        // so the test waits for it before it releases the answers.
        QPointer<TnChat2BotController> guard(c);
        c->setFieldText("typed before the answer");
        Navigator::instance()->back();
        QTRY_VERIFY(guard.isNull());
        releaseAll(); // the storyline answer arrives for a closed page
        // A reply for the same bot with no chat open. It must not reach the deleted controller.
        AiChatLinkScript::reply(link, {{"botID", "25"}, {"contentType", 1}, {"content", "late"}, {"AI_MsgID", "x"}});
        // The draft is saved on close even though the chat never finished loading.
        QCOMPARE(SharedPreferencesTool::getObject(AiChatDraftStore::preferenceKey("123"))->value("bot_25").toString(),
                 QString("typed before the answer"));
    }

    // The page, its cells, the input bar and the open panel build without a QML warning.
    void pageViewBuildsForEveryKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::newRow("official") << "bot" << "25";
        QTest::newRow("user-made") << "bot" << "10025";
        QTest::newRow("scene") << "scene" << "7";
    }
    void pageViewBuildsForEveryKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, id);
        // The 11 matches a role, so in the scene run the reply also has a speaker with a name.
        history = {historyEntry("user", "u1", "hello", 100), historyEntry("bot", "b1", "**hi** there", 110, 11)};
        storyline.insert("bg", ""); // no picture download in tests
        auto *c = open(type, id);
        QTRY_COMPARE(c->messageList()->count(), 2);
        QList<QtMsgType> warnings;
        // Installed after loading, so only warnings from building, using and closing the page
        // count.
        auto previous = failOnWarnings();
        {
            // The inner scope destroys the page and then the engine before the old handler
            // returns, so warnings during teardown fail the test as well.
            QQmlEngine engine;
            QString error;
            QScopedPointer<QObject> page(createPage(engine, c, &error));
            QVERIFY2(page, qPrintable(error));
            auto *item = qobject_cast<QQuickItem *>(page.data());
            item->setSize({390, 844});
            c->toggleBottomPanel();
            c->askRegenerate("b1");
            // Gives cells, panel and dialog time to build, since their warnings would appear only
            // then.
            QTest::qWait(50);
            QVERIFY(item->findChild<QQuickItem *>("chatInput"));
            // The dialog outlives the page, so it is closed before the test ends.
            TNDialog::instance()->cancelTapped();
        }
        qInstallMessageHandler(previous);
    }

    // The chat's pictures go through the one picture path: a speaker's picture and a background
    // whose address the picture rule refuses are never requested, and no raw Image shows them.
    void chatPicturesGoThroughThePicturePath()
    {
        const QString refused = "http://198.51.100.7/p.png";
        storyline.insert("bg", refused);
        // The address is captured by value because the link keeps this function after the test has
        // returned, until init() replaces it.
        link.fallback = [this, refused](const QVariantMap &b) {
            if (b.value("type").toString() == "get_AI_Multi_Profile")
                return LinkDouble::ok({{"info", QJsonObject{{"11", QJsonObject{{"Bot_ID", "11"}, {"Name", "Mo"}, {"Avator", refused}}},
                                                                   {"12", QJsonObject{{"Bot_ID", "12"}, {"Name", "Li"}}},
                                                                   {"13", QJsonObject{{"Bot_ID", "13"}, {"Name", "Su"}}}}}});
            return serve(b);
        };
        history = {historyEntry("user", "u1", "hello", 100), historyEntry("bot", "b1", "hi there", 110, 11)};
        auto *c = open("scene", "7");
        QTRY_COMPARE(c->messageList()->count(), 2);
        // The controller passes the address on as it is. The refusal happens in the page, which
        // the rest of the test looks at.
        QTRY_COMPARE(c->bgImageUrl(), refused);

        QQmlEngine engine;
        // Has to be in place before the page is created, or its first picture requests would pass
        // it by.
        TNPictureInterceptor::install(&engine);
        QString error;
        QScopedPointer<QObject> page(createPage(engine, c, &error));
        QVERIFY2(page, qPrintable(error));
        auto *item = qobject_cast<QQuickItem *>(page.data());
        item->setSize({390, 844});

        // Walks the visual tree breadth first. Items that a view creates for its rows are reached
        // through childItems(), while a search by object parent may miss them.
        const auto items = [item] {
            QList<QQuickItem *> all, todo{item};
            while (!todo.isEmpty()) {
                QQuickItem *next = todo.takeFirst();
                all.append(next);
                todo.append(next->childItems());
            }
            return all;
        };
        QQuickItem *speaker = nullptr;
        // The function runs again on each try, because the cell may not exist yet. It also leaves
        // the found item in speaker for the check below.
        QTRY_VERIFY([&] {
            for (QQuickItem *i : items()) {
                if (i->objectName() == "avatarPicture" && i->property("link").toString() == refused)
                    speaker = i;
            }
            return speaker != nullptr;
        }());
        // The picture element of the path refuses the address.
        QTRY_COMPARE(speaker->property("status").toInt(), int(TNNetworkImage::Error));
        QQuickItem *background = nullptr;
        for (QQuickItem *i : items()) {
            // The class is compared by name because its header is not part of Qt's public API.
            if (!i->inherits("QQuickImage"))
                continue;
            if (i->objectName() == "chatBackground")
                background = i;
            // Image.Null: never requested.
            const bool showsRefused = i->property("source").toUrl().host() == "198.51.100.7";
            // An Image may name the refused host only as long as it has loaded nothing. Any other
            // status would mean that it tried.
            QVERIFY2(!showsRefused || i->property("status").toInt() == 0, qPrintable(i->objectName()));
        }
        QVERIFY(background);
        // The background element exists but was given no address, so the refusal came before the
        // source was set.
        QCOMPARE(background->property("source").toUrl(), QUrl());
    }

    // A cell builds what its message shows and no more: a plain reply is a bubble and its text,
    // notices and the time line come with the oldest message only, a reply with a picture renders
    // it (without a QML warning) and the bubble takes the width of its text.
    void cellsFitTheirMessages()
    {
        const QString picture = "https://img.talvenor.invalid.cn/cell-map.png";
        const QString cached = TNImageFetcher::cachePathFor(TNImageUtils::cacheKey(picture));
        // The picture is placed where the fetcher looks for this address, so the cell can show it
        // without a download.
        QVERIFY(QDir().mkpath(QFileInfo(cached).absolutePath()));
        QImage square(8, 8, QImage::Format_RGB32);
        square.fill(Qt::blue);
        QVERIFY(square.save(cached, "PNG"));
        // 40 characters repeated 8 times make 320, enough to wrap and push the bubble to its
        // widest.
        const QString longText = QString("The harbour lights went out one by one. ").repeated(8);
        // The rows run from oldest to newest. That makes u1 the one with the notice and time line,
        // and "link" the one that may be regenerated.
        history = {historyEntry("user", "u1", "hello", 100),
                   historyEntry("bot", "short", "**hi**", 110, 11),
                   historyEntry("bot", "long", longText, 120, 11),
                   historyEntry("bot", "pic", "look ![map](" + picture + ")", 130, 11),
                   historyEntry("bot", "link", "[" + QString("The harbour lights. ").repeated(6) + "](https://example.com/harbour)", 140, 11)};
        storyline.insert("bg", "");
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->messageList()->count(), 5);
        auto previous = failOnWarnings();
        {
            QQmlEngine engine;
            QString error;
            QScopedPointer<QObject> page(createPage(engine, c, &error));
            QVERIFY2(page, qPrintable(error));
            auto *root = qobject_cast<QQuickItem *>(page.data());
            root->setSize({390, 844});
            // The list starts with the item itself, so a search from a cell also considers the
            // cell.
            const auto under = [](QQuickItem *top) {
                QList<QQuickItem *> all, todo{top};
                while (!todo.isEmpty()) {
                    QQuickItem *next = todo.takeFirst();
                    all.append(next);
                    todo.append(next->childItems());
                }
                return all;
            };
            // Returns null until the view has built the row, which the wait below relies on.
            const auto cell = [&](const QString &id) -> QQuickItem * {
                for (QQuickItem *i : under(root))
                    if (i->objectName() == "messageCell" && i->property("msgID").toString() == id)
                        return i;
                return nullptr;
            };
            const auto named = [&](QQuickItem *top, const char *name) -> QQuickItem * {
                for (QQuickItem *i : under(top))
                    if (i->objectName() == name)
                        return i;
                return nullptr;
            };
            // Adds 1 for each item that is a Text, counting hidden ones too. It measures what was
            // built and not what is seen.
            const auto texts = [&](QQuickItem *top) {
                int n = 0;
                for (QQuickItem *i : under(top))
                    n += i->inherits("QQuickText");
                return n;
            };
            // The comparisons that follow use these cells without a null check, so all five must
            // exist first.
            QTRY_VERIFY(cell("u1") && cell("short") && cell("long") && cell("link") && cell("pic"));

            // The oldest message carries the notice and the time line (the lines above a message
            // are built together: revoked, notice and time line); a plain reply is only its
            // bubble's text, with the speaker's name where it has one, and nothing else.
            QCOMPARE(texts(cell("u1")), 4);
            // A speaker's name is one more Text, so a plain reply has 2 with a name and 1 without.
            const int speaker = c->messageList()->at(c->messageList()->indexOf("short")).nickName.isEmpty() ? 0 : 1;
            QCOMPARE(texts(cell("short")), 1 + speaker);
            QCOMPARE(texts(cell("long")), 1 + speaker);
            QVERIFY(!named(cell("short"), "avatarPicture"));
            QVERIFY(!named(cell("short"), "regenerateRow"));
            // Only the newest reply offers to regenerate; the older one checked above has no such
            // row.
            QVERIFY(named(cell("link"), "regenerateRow"));

            // The bubble takes the width of its text, up to the widest bubble.
            QQuickItem *shortBubble = named(cell("short"), "bubble");
            QQuickItem *longBubble = named(cell("long"), "bubble");
            QQuickItem *shortText = named(cell("short"), "bubbleText");
            // The padding on both sides, measured on the long bubble as its width less that of its
            // text. The short bubble must use the same amount.
            const qreal pad = longBubble->width() - named(cell("long"), "bubbleText")->width();
            QVERIFY(shortBubble->width() < longBubble->width() / 3);
            QCOMPARE(shortBubble->width(), shortText->implicitWidth() + pad);
            QVERIFY(shortText->height() > 0);
            // Equal heights mean that the text is neither cut off nor followed by empty space.
            QCOMPARE(shortText->height(), shortText->property("contentHeight").toReal());

            // The picture is fetched (here from the cache) and shown in the reply.
            QQuickItem *picText = named(cell("pic"), "bubbleText");
            // Once the fetch is done, the rendered text points to the cached file and no longer to
            // the remote address.
            QTRY_VERIFY(picText->property("text").toString().contains(QUrl::fromLocalFile(cached).toString()));
        }
        qInstallMessageHandler(previous);
        // Removed so that the next run does not find a picture it has not put there itself.
        QFile::remove(cached);
    }

    // "bubble_blur" decides whether the bubbles lie on the blurred background: on, every bubble
    // takes the page's blurred layer of the background; switched off in the settings, none does
    // and the page blurs nothing. The speaker's bottom corner is square on either side.
    void bubblesFollowTheBlurSettingAndTheirSpeaker()
    {
        history = {historyEntry("user", "u1", "hello", 100), historyEntry("bot", "b1", "hi there", 110, 11)};
        storyline.insert("bg", "");
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->messageList()->count(), 2);
        // The setting is stored, so it is fixed before the page is created instead of relying on
        // what was there.
        TNTODO::instance()->saveBubbleBlur(true);
        QQmlEngine engine;
        QString error;
        QScopedPointer<QObject> page(createPage(engine, c, &error));
        QVERIFY2(page, qPrintable(error));
        auto *root = qobject_cast<QQuickItem *>(page.data());
        root->setSize({390, 844});
        const auto under = [](QQuickItem *top) {
            QList<QQuickItem *> all, todo{top};
            while (!todo.isEmpty()) {
                QQuickItem *next = todo.takeFirst();
                all.append(next);
                todo.append(next->childItems());
            }
            return all;
        };
        // Searches from the root on each call. A cell can be rebuilt, and a pointer kept from
        // before would then be invalid.
        const auto bubbleOf = [&](const QString &id) -> QQuickItem * {
            for (QQuickItem *cell : under(root))
                if (cell->objectName() == "messageCell" && cell->property("msgID").toString() == id)
                    for (QQuickItem *i : under(cell))
                        if (i->objectName() == "bubble")
                            return i;
            return nullptr;
        };
        QTRY_VERIFY(bubbleOf("u1") && bubbleOf("b1"));
        auto *layer = root->findChild<QQuickItem *>("bubbleBlurLayer");
        QVERIFY(layer);
        // The blur radius is a design size of 10 scaled to the screen, so it is compared with the
        // scaled value.
        QCOMPARE(layer->property("deviation").toReal(), TNScreenAdapter::instance()->w(10));
        for (const QString &id : {QString("u1"), QString("b1")}) {
            QQuickItem *bubble = bubbleOf(id);
            QVERIFY2(bubble->property("blurRequested").toBool(), qPrintable(id));
            // Bubble and layer must refer to the same item; otherwise the bubble would show a
            // different background from the one that was blurred.
            QCOMPARE(bubble->property("backdropItem").value<QQuickItem *>(), layer->property("sourceItem").value<QQuickItem *>());
        }
        // The user's own bubble on the right: its bottom right corner is square; the reply's
        // bottom left; the opposite bottom corner is rounder than the top ones.
        QQuickItem *mine = bubbleOf("u1"), *reply = bubbleOf("b1");
        QCOMPARE(mine->property("bottomRight").toReal(), 0.0);
        QCOMPARE(reply->property("bottomLeft").toReal(), 0.0);
        // The plain radius serves the top corners, so one comparison shows that this bottom corner
        // is rounder than both.
        QVERIFY(mine->property("bottomLeft").toReal() > mine->property("radius").toReal());
        QVERIFY(reply->property("bottomRight").toReal() > reply->property("radius").toReal());
        QVERIFY(mine->x() > reply->x());

        // Off, as the settings page stores it.
        TNTODO::instance()->saveBubbleBlur(false);
        // The default passed here is true, so false can only come from the stored value.
        QCOMPARE(SharedPreferencesTool::getBoolValue("bubble_blur", true), false);
        for (const QString &id : {QString("u1"), QString("b1")})
            QTRY_VERIFY2(!bubbleOf(id)->property("blurRequested").toBool(), qPrintable(id));
        QVERIFY(!layer->isVisible());
        // Switching back on shows that the open page follows in both directions.
        TNTODO::instance()->saveBubbleBlur(true);
        QTRY_VERIFY(bubbleOf("b1")->property("blurRequested").toBool());
    }

    // The send button lets one tap through per 500 ms of the one clock.
    void sendButtonTapsAreThrottled()
    {
        history = {historyEntry("user", "u1", "hello", 100), historyEntry("bot", "b1", "hi there", 110, 11)};
        storyline.insert("bg", "");
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->messageList()->count(), 2);
        // A local value drives the clock, so the source has to be removed before the function
        // returns, which the last line does.
        qint64 now = 1700000000000;
        TNClock::setNowSource([&now] { return now; });

        // Mouse events need a real window that is exposed. It is declared before the page and so
        // outlives it.
        QQuickWindow window;
        window.resize(390, 844);
        QQmlEngine engine;
        QString error;
        QScopedPointer<QObject> page(createPage(engine, c, &error));
        QVERIFY2(page, qPrintable(error));
        auto *item = qobject_cast<QQuickItem *>(page.data());
        item->setParentItem(window.contentItem());
        item->setSize({390, 844});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *button = item->findChild<QQuickItem *>("sendButton");
        QVERIFY(button);
        // The page fills the window from its corner, so scene coordinates are also the window
        // coordinates that mouseClick() expects.
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();

        // Every tap that gets through asks the controller to send (which first drops the focus).
        QSignalSpy sends(c, &TnChat2BotController::focusDropped);
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
        QCOMPARE(sends.size(), 1);
        // 400 ms after the first tap is within the 500, so the next tap is refused.
        now += 400;
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
        QCOMPARE(sends.size(), 1);
        // Now 600 ms have passed since the tap that got through, but only 200 since the refused
        // one. Passing here shows that refused taps do not start the interval anew.
        now += 200;
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
        QCOMPARE(sends.size(), 2);
        TNClock::reset();
    }

    void currentChatUnreadMarkAndPanel()
    {
        TNMessageManager::instance()->init();
        // The unread key joins kind and ID without an underscore, unlike the draft key scene_7.
        TNMessageManager::instance()->changeUnreadItem("scene7", true);
        auto *c = open("scene", "7", "Harbour");
        // Opening the chat clears its mark and makes it the current one, which id() reports.
        QTRY_VERIFY(!TNMessageManager::instance()->unreadFlag("scene7"));
        QCOMPARE(TNMessageManager::instance()->id(), QString("7"));
        QCOMPARE(c->panelItems().size(), 6);
        c->toggleBottomPanel();
        QVERIFY(c->bottomPanelOpen());
        c->runPanelItem("storyline"); // the storyline page leaves the panel open
        QVERIFY(c->bottomPanelOpen());
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/chat-storyline-page"));
        Navigator::instance()->back();
        c->runPanelItem("historyExport");
        QVERIFY(!c->bottomPanelOpen());
        TNDialog::instance()->cancelTapped();
        Navigator::instance()->back();
        // Open chats are counted, so closing has to take this one off again.
        QCOMPARE(TNMessageManager::instance()->openChatCount(), 0);

        // A plain conversation loads nothing, offers only the export and keeps no draft.
        link.sent.clear();
        auto *u = open("user", "u42", "Lee");
        QCOMPARE(u->panelItems().size(), 1);
        u->setFieldText("unsent");
        // Pauses so that an unwanted request would have been recorded by now.
        QTest::qWait(20);
        QVERIFY2(link.sent.isEmpty(), qPrintable(link.sent.value(0).type()));
        Navigator::instance()->back();
        // There may be no draft object at all, so a missing one is read as empty.
        QVERIFY(!SharedPreferencesTool::getObject(AiChatDraftStore::preferenceKey("123")).value_or(QJsonObject()).contains("user_u42"));
    }

    void customPictureEvents()
    {
        QTemporaryDir folder;
        // This setting belongs to the whole process. It is taken back at the end because the
        // temporary folder is deleted with the test.
        BotImageStorage::setFolderForTesting(folder.path());
        auto *c = open("bot", "10025");
        QVERIFY(!c->hasLocalImage());
        // The name starts with the chat's ID and kind, which is how the picture is matched to the
        // chat. The file stays empty, since here only its presence counts.
        QFile picture(folder.filePath("10025_bot_1700000000000.png"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        // The file is already there, but the kind differs here and the ID in the next event. Both
        // must match before the controller looks again.
        EventBus::instance()->fire({"scene", "10025"});
        EventBus::instance()->fire({"bot", "10026"});
        QTest::qWait(20);
        QVERIFY(!c->hasLocalImage());
        EventBus::instance()->fire({"bot", "10025"});
        QTRY_VERIFY(c->hasLocalImage());
        QVERIFY(c->localImagePath().endsWith("10025_bot_1700000000000.png"));
        BotImageStorage::setFolderForTesting({});
    }

    // The chat's own picture: one that cannot be decoded shows the error sign in its place, a
    // readable one shows itself; neither keeps the loading spinner.
    void customPictureShowsItsErrorSign()
    {
        QTemporaryDir folder;
        BotImageStorage::setFolderForTesting(folder.path());
        // Written before the chat opens, so it is found without an event.
        QFile broken(folder.filePath("10025_bot_1700000000000.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture at all");
        broken.close();
        storyline.insert("bg", "");
        auto *c = open("bot", "10025");
        QTRY_VERIFY(c->hasLocalImage());
        QQmlEngine engine;
        QString error;
        QScopedPointer<QObject> page(createPage(engine, c, &error));
        QVERIFY2(page, qPrintable(error));
        auto *root = qobject_cast<QQuickItem *>(page.data());
        root->setSize({390, 844});
        auto *widget = root->findChild<QQuickItem *>("botAvatarWidget");
        QVERIFY(widget);
        QVERIFY(widget->isVisible());
        QTRY_VERIFY(widget->property("failed").toBool());
        // The error sign and the spinner exclude each other, so both are checked.
        QVERIFY(widget->findChild<QQuickItem *>("pictureError")->isVisible());
        QVERIFY(!widget->findChild<QQuickItem *>("pictureLoading")->isVisible());

        // A readable picture in its place.
        QVERIFY(QFile::remove(broken.fileName()));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(folder.filePath("10025_bot_1700000000001.png"), "PNG"));
        // The open chat does not notice the change of files by itself; this event makes it look
        // again.
        EventBus::instance()->fire({"bot", "10025"});
        QTRY_VERIFY(c->localImagePath().endsWith("10025_bot_1700000000001.png"));
        QTRY_COMPARE(widget->findChild<QQuickItem *>("displayedPicture")->property("status").toInt(), 1); // Ready
        QVERIFY(!widget->property("failed").toBool());
        QVERIFY(!widget->findChild<QQuickItem *>("pictureError")->isVisible());
        BotImageStorage::setFolderForTesting({});
    }

    // The sliders' track runs the slider's whole length at its height, centred across it.
    void sliderTrackSpansTheSlider()
    {
        QQmlEngine engine;
        engine.addImportPath("qrc:/");
        QQmlComponent component(&engine);
        // The slider is written inline because the track takes its position and size from the
        // slider it decorates and cannot be measured alone.
        component.setData("import QtQuick\nimport QtQuick.Controls.Basic\nimport Talvenor.AiChat\n"
                          "Slider { id: s; width: 200; height: 30; from: 0; to: 1; value: 0.25\n"
                          "  background: WDCustomTrackShape { slider: s; trackHeight: 1 } }",
                          QUrl("qrc:/track_test.qml"));
        QScopedPointer<QObject> slider(component.create());
        QVERIFY2(slider, qPrintable(component.errorString()));
        auto *line = slider->findChild<QQuickItem *>("trackLine");
        auto *active = slider->findChild<QQuickItem *>("trackActive");
        QVERIFY(line && active);
        const QRectF r = line->mapRectToItem(qobject_cast<QQuickItem *>(slider.data()), QRectF(0, 0, line->width(), line->height()));
        // A line of height 1 centred in a height of 30 starts at (30 - 1) / 2 = 14.5.
        QCOMPARE(r, QRectF(0, 14.5, 200, 1));
        QCOMPARE(active->height(), line->height());
        // A value of 0.25 on a track of 200 fills 50.
        QCOMPARE(active->width(), 50.0);
    }

    void placementsPerStoryline()
    {
        auto *c = open("bot", "10025");
        QTRY_COMPARE(c->viewModel()->storyLineIndex(), QString("3"));
        QCOMPARE(c->bgX(), QString("0"));
        c->setBgX("12.5");
        c->setBgScale("1.2");
        c->saveBgSettings();
        // Storyline 4 has nothing stored, so loading must fall back to "0" and not keep the 12.5
        // of storyline 3.
        c->viewModel()->setStoryLineIndex("4");
        c->loadBgSettings();
        QCOMPARE(c->bgX(), QString("0"));
        c->viewModel()->setStoryLineIndex("3");
        c->loadBgSettings();
        QCOMPARE(c->bgX(), QString("12.5"));
        QCOMPARE(c->bgScale(), QString("1.2"));
        // A broken stored placement keeps what was there.
        SharedPreferencesTool::putString("bot_10025_3", R"({"x": 5})");
        c->loadBgSettings();
        QCOMPARE(c->bgX(), QString("12.5"));
    }
};

// Supplies main() with an application object. The include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestAiChatController)
#include "tst_aichat_controller.moc"
