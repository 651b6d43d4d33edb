#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include "features/aichat/chat_page/ai_chat_draft_store.h"
#include "features/aichat/chat_page/ai_chat_placement_store.h"
#include "foundation/shared_preferences.h"
#include "support/test_support.h"

// The pieces behind the chat page, each on its own.
class TestAiChatPieces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init() { TestSupport::resetPreferences(); }

    void draftsKeepOtherChatsAndSkipPlainConversations()
    {
        SharedPreferencesTool::putObject(AiChatDraftStore::preferenceKey, QJsonObject{{"bot_25", "typed"}});
        AiChatDraftStore bot("bot", "bot_25");
        QCOMPARE(bot.read(), QString("typed"));
        // Another chat writes its draft while this one is open: both survive.
        AiChatDraftStore scene("scene", "scene_7");
        QCOMPARE(scene.read(), QString());
        scene.write("scene text");
        bot.write("changed");
        const QJsonObject map = SharedPreferencesTool::getObject(AiChatDraftStore::preferenceKey).value();
        QCOMPARE(map.value("bot_25").toString(), QString("changed"));
        QCOMPARE(map.value("scene_7").toString(), QString("scene text"));

        AiChatDraftStore user("user", "user_u42");
        user.write("never kept");
        QCOMPARE(user.read(), QString());
        QVERIFY(!SharedPreferencesTool::getObject(AiChatDraftStore::preferenceKey)->contains("user_u42"));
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
        QCOMPARE(moved.size(), 3);
        // Stored text that is not a placement keeps what is shown.
        for (const char *broken : {R"({"x": 5})", "not json", R"({"x": "left"})"}) {
            SharedPreferencesTool::putString("bot_10025_3", broken);
            store.loadBgSettings("3");
            QCOMPARE(store.bgX(), QString("12.5"));
        }

        store.setLocalImageX(4);
        store.setLocalImageScale(2);
        store.savePositionAndScale();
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
