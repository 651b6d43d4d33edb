/*
 * Tests the history loader, message sender, draft store and background placement store of a chat
 * page, each without the page itself. Network traffic goes through one LinkDouble member: a test
 * installs canned answers by request name, the piece under test asks, and the double answers at
 * once, later, or when the test releases a held request. The loader and the sender write into an
 * AiChatMessageList with the newest row at index 0, and the tests read results from there and from
 * signal spies. The two stores are checked through the shared preferences they write, so each test
 * has to start from empty preferences and a new link.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include "aichat_link_script.h"
#include "features/aichat/chat_page/ai_chat_draft_store.h"
#include "features/aichat/chat_page/ai_chat_loader.h"
#include "features/aichat/chat_page/ai_chat_message_road.h"
#include "features/aichat/chat_page/ai_chat_placement_store.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/registry.h"
#include "support/test_support.h"

namespace {
// The id doubles as the text, and each entry has the same timestamp, so the row order the tests
// check comes from the position in the answer: the last entry becomes row 0.
QJsonObject entry(const char *role, const QString &msgId)
{
    return {{"role", role}, {"MsgID", msgId}, {"content", msgId}, {"timestamp", 100}};
}
}

// The pieces behind the chat page, each on its own.
class TestAiChatPieces : public QObject
{
    Q_OBJECT
    LinkDouble link;

private slots:
    void initTestCase() { TestSupport::initialise(); }
    // Qt Test runs this before each test function, so held requests, toasts, drafts and sign-in
    // state do not carry over from the previous one.
    void init()
    {
        Registry::instance().clear();
        TestSupport::resetPreferences();
        // Replacing the double also drops the old answer handlers, some of which capture locals of
        // a finished test by reference. It has to come before install() and the sign-in, which
        // work on the new state.
        link = LinkDouble();
        link.install();
        AiChatLinkScript::signIn("123", "token-abc", "Ann");
    }

    // Two history loads overlap: only the newest is applied, whichever answer comes last, and only
    // the newest empty answer lets the character open the chat.
    void loaderAppliesOnlyTheNewestHistory()
    {
        QObject page;
        AiChatMessageList messages;
        TnChat2BotViewModel chat("10025", "bot", "", "Wren");
        AiChatLoader loader(&page, &messages);
        loader.setViewModel(&chat);
        QSignalSpy empty(&loader, &AiChatLoader::historyEmpty);
        QJsonArray answer;
        // The list is captured by reference and read when a request is released, not when it is
        // made, so changing it between two releases gives each held request its own answer.
        link.answers["get_AI_Chat_History"] = [&answer](const QVariantMap &) {
            return LinkDouble::ok({{"list", answer}});
        };
        link.hold = true;
        loader.getHistory();
        loader.getHistory();
        QCOMPARE(link.held.size(), 2);
        QCOMPARE(link.held[0].params.value("getType").toInt(), 2);
        // The ID sent is the account signed in by init(), not the chat's 10025.
        QCOMPARE(link.held[0].params.value("ID").toString(), QString("123"));
        answer = {entry("user", "new-1"), entry("bot", "new-2")};
        link.release(1);
        answer = {};
        link.release(0); // the stale one, empty: neither wipes the list nor opens the chat
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.at(0).msgID, QString("new-2"));
        QCOMPARE(empty.size(), 0);

        // The same empty answer, now for the newest request, does count: it clears the two rows
        // and reports the empty history once.
        loader.getHistory();
        link.release();
        QCOMPARE(empty.size(), 1);
        QCOMPARE(messages.count(), 0);
    }

    // A broken history entry hides only itself; a history of nothing but broken entries is not
    // an empty one, so the character does not open the chat over it.
    void loaderLeavesOutOnlyBrokenEntries()
    {
        QObject page;
        AiChatMessageList messages;
        TnChat2BotViewModel chat("10025", "bot", "", "Wren");
        AiChatLoader loader(&page, &messages);
        loader.setViewModel(&chat);
        QSignalSpy empty(&loader, &AiChatLoader::historyEmpty);
        // Five items, two usable: an object without a role, a bare number and a tip without id or
        // content are each skipped, which leaves b1 in row 0 and u1 in row 1.
        QJsonArray answer = {entry("user", "u1"), QJsonObject{{"content", "no role"}}, 7,
                             QJsonObject{{"role", "bot"}, {"type", "tip"}}, entry("bot", "b1")};
        link.answers["get_AI_Chat_History"] = [&answer](const QVariantMap &) { return LinkDouble::ok({{"list", answer}}); };
        loader.getHistory();
        QTRY_COMPARE(messages.count(), 2);
        QCOMPARE(messages.at(0).msgID, QString("b1"));
        QCOMPARE(messages.at(1).msgID, QString("u1"));
        QVERIFY(link.toasts.isEmpty());

        answer = {QJsonObject{{"content", "no role"}}};
        // Holding and releasing by hand makes the answer arrive before the checks below; otherwise
        // the missing signal could just mean that nothing had arrived yet.
        link.hold = true;
        loader.getHistory();
        link.release();
        link.hold = false;
        QCOMPARE(messages.count(), 0);
        QCOMPARE(empty.size(), 0);

        // An answer whose list is no list is refused as a whole, with the general error.
        link.answers["get_AI_Chat_History"] = [](const QVariantMap &) { return LinkDouble::ok({{"list", "none"}}); };
        loader.getHistory();
        QTRY_COMPARE(link.toasts.size(), 1);
        QCOMPARE(link.toasts.last(), LanguageConfig::translate("request_unknow_error_tip"));
        QCOMPARE(empty.size(), 0);
    }

    // The road on its own: only this chat's echoes, experience from usage, and no send while a
    // regenerate is pending.
    void roadKeepsToItsChat()
    {
        QObject page;
        AiChatMessageList messages;
        TnChat2BotViewModel chat("25", "bot", "", "Aria");
        AiChatMessageRoad road(&page, &messages);
        road.setViewModel(&chat);
        AiChatLinkScript::echoSends(link, "123");
        road.send("heard before start"); // sent, but the echo finds nobody listening
        QCOMPARE(link.aiSends.size(), 1);
        // An absent row cannot be polled for, so the wait gives the echo time to pass by before
        // the count is checked.
        QTest::qWait(10);
        QCOMPARE(messages.count(), 0);
        road.start();

        QSignalSpy cleared(&road, &AiChatMessageRoad::fieldCleared);
        road.send("hello");
        QCOMPARE(cleared.size(), 1);
        QTRY_COMPARE(messages.count(), 1);
        // The bot list must be present but empty, which differs from an optional with no value.
        QCOMPARE(link.aiSends.last().botList, std::optional<QStringList>(QStringList()));
        // Each echo differs in one half of the chat's identity: the right kind with id 26, then
        // the right id with kind scene. Matching only one half would let one of them in.
        for (const auto &[kind, id] : {std::pair{"bot", "26"}, std::pair{"scene", "25"}})
            link.echo(std::make_shared<TNV2MessagModel>(TNV2MessagModel::aiEcho("x", "foreign", "", "123", 0, id, kind)));
        QCOMPARE(messages.count(), 1);

        // Usage arrives as text and is added to the total: 100 + 20 = 120. The emotion is the
        // first braced word of the state, so shy and not dressed.
        chat.setOfficialExp(100);
        AiChatLinkScript::reply(link, {{"botID", "25"}, {"contentType", 1}, {"content", "hi"}, {"AI_MsgID", "r1"},
                                       {"usage", "20"}, {"state", "{shy}{dressed}"}});
        QCOMPARE(messages.count(), 2);
        QCOMPARE(chat.officialExp(), 120.0);
        QCOMPARE(road.emotion(), QString("shy"));

        road.sendMsgtoRBTregenerate("r1", "hi");
        QVERIFY(road.isRegenerating());
        // Counted after the regenerate, which itself goes out as a send, so an equal count later
        // means only the early text was refused. The field is not cleared for it either.
        const int sends = link.aiSends.size();
        road.send("too early");
        QCOMPARE(cleared.size(), 1);
        QTest::qWait(10);
        QCOMPARE(link.aiSends.size(), sends);
        QCOMPARE(link.aiSends.last().text, QString("/regenerate"));
        // Carrying the same id r1, this answer replaces the text of row 0 instead of adding a row,
        // and ends the regenerate.
        AiChatLinkScript::reply(link, {{"botID", "25"}, {"contentType", 1}, {"content", "again"}, {"AI_MsgID", "r1"}});
        QVERIFY(!road.isRegenerating());
        QCOMPARE(messages.at(0).content, QString("again"));
        QVERIFY(messages.at(0).hasAlternative);

        road.stop();
        AiChatLinkScript::reply(link, {{"botID", "25"}, {"contentType", 1}, {"content", "late"}, {"AI_MsgID", "r2"}});
        QCOMPARE(messages.count(), 2);
    }

    // A closed page hears no more answers.
    void loaderDropsAnswersForAGonePage()
    {
        // On the heap, so the page can be destroyed while a request is still held and the loader
        // lives on.
        auto *page = new QObject;
        AiChatMessageList messages;
        TnChat2BotViewModel chat("10025", "bot", "", "Wren");
        AiChatLoader loader(page, &messages);
        loader.setViewModel(&chat);
        link.answers["get_User_AI_Setting"] = [](const QVariantMap &) {
            return LinkDouble::ok({{"info", QJsonObject{{"Model", 1}, {"Model_List", QJsonArray{QJsonObject{{"ID", 1}, {"Info", QJsonObject{{"shortname", "Lark"}}}}}}}}});
        };
        link.hold = true;
        loader.getModeList();
        loader.getModeList();
        link.release();
        QCOMPARE(loader.modelName(), QString("Lark"));
        // Emptied so that a late answer would show as Lark again; the first release already proved
        // that the handler delivers that name.
        loader.setModelName(QString());
        delete page;
        link.release();
        QCOMPARE(loader.modelName(), QString());
    }

    void draftsKeepOtherChatsAndSkipPlainConversations()
    {
        const QString key = AiChatDraftStore::preferenceKey("u1");
        SharedPreferencesTool::putObject(key, QJsonObject{{"bot_25", "typed"}});
        AiChatDraftStore bot("u1", "bot", "bot_25");
        QCOMPARE(bot.read(), QString("typed"));
        // Another chat writes its draft while this one is open: both survive.
        AiChatDraftStore scene("u1", "scene", "scene_7");
        QCOMPARE(scene.read(), QString());
        scene.write("scene text");
        // This store was opened before the other chat wrote. It must merge into the map as stored
        // now, since writing back an older copy would lose scene_7.
        bot.write("changed");
        const QJsonObject map = SharedPreferencesTool::getObject(key).value();
        QCOMPARE(map.value("bot_25").toString(), QString("changed"));
        QCOMPARE(map.value("scene_7").toString(), QString("scene text"));

        // Drafts of kind user are dropped on write: nothing reads back and no key appears in the
        // stored map.
        AiChatDraftStore user("u1", "user", "user_u42");
        user.write("never kept");
        QCOMPARE(user.read(), QString());
        QVERIFY(!SharedPreferencesTool::getObject(key)->contains("user_u42"));

        // Drafts belong to the account that typed them.
        AiChatDraftStore other("u2", "bot", "bot_25");
        QCOMPARE(other.read(), QString());
        other.write("second account");
        QCOMPARE(bot.read(), QString("changed"));
        AiChatDraftStore nobody("", "bot", "bot_25");
        nobody.write("signed out");
        QCOMPARE(nobody.read(), QString());
        QCOMPARE(bot.read(), QString("changed"));
    }

    void placementsPerStorylineAndPicture()
    {
        AiChatPlacementStore store;
        store.setChat("bot", "10025", "bot_10025");
        QSignalSpy moved(&store, &AiChatPlacementStore::bgXChanged);
        store.setBgX("12.5");
        store.setBgScale("1.2");
        store.saveBgSettings("3");
        store.loadBgSettings("4"); // nothing stored: the defaults
        QCOMPARE(store.bgX(), QString("0"));
        QCOMPARE(store.bgScale(), QString("1"));
        store.loadBgSettings("3");
        QCOMPARE(store.bgX(), QString("12.5"));
        QCOMPARE(store.bgScale(), QString("1.2"));
        // One signal per actual change of x: 0 to 12.5 when set, back to 0 for storyline 4, and
        // 12.5 again for storyline 3. Saving emits none.
        QCOMPARE(moved.size(), 3);
        // Stored text that is not a placement keeps what is shown.
        for (const char *broken : {R"({"x": 5})", "not json", R"({"x": "left"})"}) {
            // Written straight over the saved placement of storyline 3, whose key is the chat key
            // plus the storyline. The 12.5 that remains therefore comes from the store's current
            // state, not from the preferences.
            SharedPreferencesTool::putString("bot_10025_3", broken);
            store.loadBgSettings("3");
            QCOMPARE(store.bgX(), QString("12.5"));
        }

        store.setLocalImageX(4);
        store.setLocalImageScale(2);
        store.savePositionAndScale();
        // A second store has none of the first one's values in memory, so 4 and 2 can only come
        // from the preferences. The y position was never set and reads as 0.
        AiChatPlacementStore again;
        again.setChat("bot", "10025", "bot_10025");
        again.loadPositionAndScale();
        QCOMPARE(again.localImageX(), 4.0);
        QCOMPARE(again.localImageY(), 0.0);
        QCOMPARE(again.localImageScale(), 2.0);
    }
};

QTEST_MAIN(TestAiChatPieces)
#include "tst_aichat_pieces.moc"
