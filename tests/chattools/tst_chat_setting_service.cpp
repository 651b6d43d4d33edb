#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include "aichat/aichat_link_script.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/chattools/biography/role_biography_list_controller.h"
#include "features/chattools/chat_setting/chat_setting_controller.h"
#include "features/chattools/storyline/chat_storyline_page_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_clock.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "models/app_constants.h"
#include "platform/im/im_manager.h"
#include "services/im_session_bridge.h"
#include "services/message_service.h"
#include "services/session/official_bot_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_image_util.h"

// The chat settings, the storyline list and the biography against the local stand-in service
// (its API and its messaging side): what each kind of chat shows, clearing and deleting at the
// service, the chat's own picture on disk, a person's chat settings, a storyline switch with the
// chat open, and locked and open biography chapters.
class TestChatSettingService : public QObject
{
    Q_OBJECT
    LinkDouble link;
    QString verify;
    QTemporaryDir pictures;
    QTemporaryDir picked;
    QString nextPick;

    template <typename C>
    C *open(const QString &route, const QVariantMap &args)
    {
        Navigator::instance()->toNamed(route, args);
        return Registry::instance().find<C>();
    }
    // One settings page at a time (the registry keeps one controller of a type); the page open
    // before is left only once what it started has come back.
    ChatSettingController *settings(const QString &type, const QString &id, const QString &nick = "x")
    {
        if (Navigator::instance()->isOpen("/chat-setting")) {
            if (!QTest::qWaitFor([this] { return idle(); }))
                qWarning("the settings page left with its loading overlay open");
            Navigator::instance()->until("/root-tabbar");
        }
        return open<ChatSettingController>("/chat-setting", {{"id", id}, {"nick", nick}, {"avatar", ""}, {"chatType", type}});
    }
    QJsonObject aichat() { return StandinControl::store().value("aichat").toObject(); }
    QStringList files() const { return QDir(pictures.path()).entryList(QDir::Files, QDir::Name); }
    QString pictureFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(picked.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
        return f.fileName();
    }
    bool idle() const { return link.loadingShown == link.loadingClosed; }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        const QJsonObject session = StandinControl::newSession("10001");
        verify = session.value("verify").toString();
        const QString sig = session.value("secretkey").toString();
        QVERIFY(!verify.isEmpty());
        link.realApi = true;
        link.install();
        AiChatLinkScript::signIn("10001", verify, "Demo");
        BotImageStorage::setFolderForTesting(pictures.path());
        TNPicker::setBackend([this](TNPicker::Kind, std::function<void(const QString &)> answer) {
            answer(std::exchange(nextPick, QString()));
        });

        // The messaging side signs in as the demo user.
        ImSessionBridge::shared().currentProfile = [sig]() -> std::optional<ImSessionProfile> {
            return ImSessionProfile{"10001", sig, "", "Demo"};
        };
        TNMessageService *im = TNMessageService::instance();
        im->initTUI();
        im->initMsgListener();
        if (V2TIMManager::instance()->getLoginUser().isEmpty())
            im->imConnnect();
        QTRY_COMPARE_WITH_TIMEOUT(V2TIMManager::instance()->getLoginUser(), QString("10001"), 5000);
    }
    void cleanupTestCase() { BotImageStorage::setFolderForTesting({}); }
    void init()
    {
        Navigator::instance()->reset();
        Registry::instance().clear();
        Navigator::instance()->pushPage("/root-tabbar", QString(), nullptr);
        link.install();
        AiChatLinkScript::signIn("10001", verify, "Demo");
        link.toasts.clear();
        link.errorTips.clear();
        link.routes.clear();
        link.dialogs.clear();
        link.dialogOpen = false;
        link.loadingShown = link.loadingClosed = 0;
    }

    // What each kind of chat shows once the service has answered.
    void rowsOfEachChat()
    {
        auto *official = settings("bot", "25", "Aria");
        QTRY_COMPARE(official->replyLanguage(), ChatToolsRules::replyLanguageName("en")); // the row names the language
        QVERIFY(official->isOfficial());
        QCOMPARE(official->rows(), ChatToolsRules::settingRows("bot", true, false, false));

        // Someone else's public character: the report row, no author rows.
        auto *other = settings("bot", "10025", "Wren");
        QTRY_VERIFY(other->isPublic());
        QVERIFY(!other->isAuthor());
        QVERIFY(other->rows().contains("report_this_character"));
        QVERIFY(!other->rows().contains("editStoryline"));

        // The user's own character and scene: every author row.
        auto *own = settings("bot", "10032", "Cinder");
        QTRY_VERIFY(own->isAuthor());
        QCOMPARE(own->rows(), ChatToolsRules::settingRows("bot", false, true, true));
        auto *scene = settings("scene", "10", "The Observatory");
        QTRY_VERIFY(scene->isAuthor());
        QVERIFY(scene->rows().contains("public_scene"));
        QTRY_VERIFY(idle());

        // The storyline row opens the author's list of the scene.
        scene->rowTapped("editStoryline");
        QCOMPARE(link.routes.last(), QString("/chat-storyline-page"));
    }

    // Clearing asks first, sends the chat's storyline with the kind code, and leaves for the
    // root tabs only once the service confirmed.
    void clearHistoryAndDelete()
    {
        QVERIFY(StandinControl::setStore("aichat", [&] {
            QJsonObject data = aichat();
            QJsonObject histories = data.value("histories").toObject();
            QJsonObject mine = histories.value("10001").toObject();
            mine.insert("4_10_1", QJsonArray{QJsonObject{{"msgID", "s1"}, {"content", "hello"}}});
            histories.insert("10001", mine);
            data.insert("histories", histories);
            return data;
        }()));
        auto *scene = settings("scene", "10", "The Observatory");
        QTRY_VERIFY(scene->isAuthor());
        scene->rowTapped("clearChatHistory");
        QCOMPARE(link.dialogs.last().content, QString("clearChatHistory"));
        QVERIFY(StandinControl::fault("status500", "delete_AI_Chat_History"));
        link.press(true);
        QTRY_COMPARE(link.errorTips.size(), 1);
        QVERIFY(link.dialogOpen);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/chat-setting"));
        QVERIFY(StandinControl::clearFaults());
        link.press(true);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/root-tabbar"));
        const QVariantMap sent = link.commands("delete_AI_Chat_History").last();
        QCOMPARE(sent.value("editType"), QVariant(4));
        QCOMPARE(sent.value("deleteType"), QVariant("2"));
        QCOMPARE(sent.value("indexID"), QVariant("1"));
        QVERIFY(aichat().value("histories").toObject().value("10001").toObject().value("4_10_1").toArray().isEmpty());

        // Deleting the own character: the card and its storylines go at the service.
        auto *own = settings("bot", "10035", "Fable");
        QTRY_VERIFY(own->isAuthor());
        own->rowTapped("permanentlyDeleteCharacter");
        link.press(true);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/root-tabbar"));
        QCOMPARE(link.commands("delete_AI_Custom_Bot").last().value("deleteType"), QVariant(1));
        QVERIFY(!aichat().value("characters").toObject().contains("10035"));
    }

    // Publishing reaches the service (the gates themselves are a case table).
    void publishAtTheService()
    {
        SharedPreferencesTool::remove(ChatSettingController::publishedAtKey);
        auto *own = settings("bot", "10038", "Iris");
        QTRY_VERIFY(own->isAuthor());
        QTRY_VERIFY(idle());
        // Already public: refused without a request.
        own->confirmPublish(0);
        QCOMPARE(link.sentCount("public_AI"), 0);
        QCOMPARE(link.errorTips.size(), 1);
    }

    // The chat's own picture: stored, replaced (the old file goes only after the new one is
    // stored), cancelled (nothing changes), cleared; other chats' files stay.
    void backgroundPicture()
    {
        const QString other = pictureFile("125_bot_1.png", "other");
        QVERIFY(QFile::copy(other, pictures.filePath("125_bot_1.png")));
        QVERIFY(QFile::copy(other, pictures.filePath("25_scene_1.png")));

        auto *c = settings("bot", "25", "Aria");
        QSignalSpy changed(c, &ChatSettingController::pictureChanged);
        nextPick = pictureFile("first.jpg", "first");
        c->rowTapped("customBackgroundImage");
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(link.toasts.last(), LanguageConfig::translate("saveSuccess"));
        const auto first = BotImageStorage::getBotImagePath("bot", "25");
        QVERIFY(first);

        QTest::qWait(2); // a later name
        nextPick = pictureFile("second.png", "second");
        c->rowTapped("customBackgroundImage");
        QTRY_COMPARE(changed.size(), 2);
        const auto second = BotImageStorage::getBotImagePath("bot", "25");
        QVERIFY(second && *second != *first);
        QVERIFY(!QFile::exists(*first));
        QFile kept(*second);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("second"));
        QCOMPARE(files().size(), 3);

        // A replacement that cannot be stored (the picked file is gone; the new file cannot be
        // written) keeps the old picture on disk and shown: nothing is announced.
        const auto keptAfterFailure = [&](const char *why) {
            QTRY_COMPARE(link.toasts.value(link.toasts.size() - 1), LanguageConfig::translate("saveFailed"));
            QCOMPARE(changed.size(), 2);
            QCOMPARE(BotImageStorage::getBotImagePath("bot", "25"), second);
            QFile still(*second);
            QVERIFY2(still.open(QIODevice::ReadOnly), why);
            QCOMPARE(still.readAll(), QByteArray("second"));
        };
        nextPick = picked.filePath("vanished.png");
        c->rowTapped("customBackgroundImage");
        keptAfterFailure("picked file gone");
        link.toasts.clear();
        const qint64 now = QDateTime::currentMSecsSinceEpoch() + 1000;
        TNClock::setNowSource([now] { return now; });
        QVERIFY(QDir(pictures.path()).mkdir(QString("25_bot_%1.png").arg(now))); // where the new file would go
        nextPick = pictureFile("third.png", "third");
        c->rowTapped("customBackgroundImage");
        keptAfterFailure("new file cannot be written");
        TNClock::setNowSource({});
        QVERIFY(QDir(pictures.filePath(QString("25_bot_%1.png").arg(now))).removeRecursively());

        // The picker cancelled: the picture stays.
        nextPick.clear();
        c->rowTapped("customBackgroundImage");
        QTest::qWait(20);
        QCOMPARE(changed.size(), 2);
        QVERIFY(QFile::exists(*second));

        // Cleared after a confirmation; the other chats' pictures stay.
        c->rowTapped("clearCustomBackground");
        QCOMPARE(link.dialogs.last().content, QString("confirmDeleteCharacterBg"));
        link.press(true);
        QCOMPARE(changed.size(), 3);
        QCOMPARE(link.toasts.last(), LanguageConfig::translate("clearSuccess"));
        QCOMPARE(files(), (QStringList{"125_bot_1.png", "25_scene_1.png"}));
        // Nothing left to clear: silent.
        const int toasts = int(link.toasts.size());
        c->rowTapped("clearCustomBackground");
        link.press(true);
        QCOMPARE(link.toasts.size(), toasts);

        // The switch over the picture is kept per character.
        QVERIFY(!c->isBackgroundPostprocessing());
        c->changeCustomBackgroundPresetStatus();
        QVERIFY(SharedPreferencesTool::getBoolValue(ChatSettingController::postprocessingKey("25"), false));
        QVERIFY(settings("bot", "25")->isBackgroundPostprocessing());
    }

    // A chat with a person, over the messaging side: each step waits for its answer.
    void chatWithAPerson()
    {
        QJsonObject im = StandinControl::store().value("im").toObject();
        QJsonObject friends = im.value("friends").toObject();
        friends.insert("10001", QJsonObject{{"10002", 1}});
        friends.insert("10002", QJsonObject{{"10001", 1}});
        im.insert("friends", friends);
        QVERIFY(StandinControl::setStore("im", im));

        auto *c = settings("user", "10002", "Mira");
        QCOMPARE(c->rows(), ChatToolsRules::personRows());
        QTest::qWait(100);
        QVERIFY(!c->isNotDisturb());

        // Do not disturb: stored at the messaging side, shown only once it answered.
        c->setMsgOpt();
        QVERIFY(!c->isNotDisturb());
        QTRY_VERIFY(c->isNotDisturb());
        QCOMPARE(StandinControl::store().value("im").toObject().value("receive_opts").toObject()
                     .value("10001").toObject().value("10002").toInt(), 1);
        // Read back by a page opened afresh.
        c = settings("user", "10002", "Mira");
        QTRY_VERIFY(c->isNotDisturb());

        // A failed step says so.
        QVERIFY(StandinControl::imFail("setC2CReceiveMessageOpt", 6017));
        c->setMsgOpt();
        QTRY_VERIFY(link.toasts.size() == 1);
        QVERIFY(c->isNotDisturb());

        // Clearing the history.
        c->rowTapped("deleteMessageHistory");
        link.press(true);
        QTRY_COMPARE(link.toasts.last(), LanguageConfig::translate("cleared"));

        // Blocking: the messaging side's list and the service's blocked authors.
        c->rowTapped("add_to_blacklist");
        link.press(true);
        QTRY_COMPARE(link.toasts.last(), LanguageConfig::translate("added_to_blacklist"));
        QTRY_VERIFY(StandinControl::store().value("im").toObject().value("blacklists").toObject()
                        .value("10001").toArray().contains(QJsonValue("10002")));
        QTRY_COMPARE(StandinControl::requests("edit_User_AI_Block").size(), 1);

        // Ending the friendship: both sides, then the root tabs.
        c->rowTapped("delete_friend");
        link.press(true);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/root-tabbar"));
        QCOMPARE(link.toasts.last(), LanguageConfig::translate("successfully_deleted_friend"));
        const QJsonObject after = StandinControl::store().value("im").toObject().value("friends").toObject();
        QVERIFY(!after.value("10001").toObject().contains("10002"));
        QVERIFY(!after.value("10002").toObject().contains("10001"));

        // Not a friend any more: the failure is shown and the page stays.
        c = settings("user", "10002", "Mira");
        c->rowTapped("delete_friend");
        link.press(true);
        QTRY_VERIFY(link.toasts.last().startsWith(LanguageConfig::translate("operationFailed")));
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/chat-setting"));
        QVERIFY(link.dialogOpen);
    }

    // The author's list from the chat settings, and a switch from the chat's own list.
    void storylines()
    {
        auto *list = open<ChatStorylinePageController>(
            "/chat-storyline-page", {{"chat_storyline_config", QVariantMap{{"fromChatSetting", true}, {"botID", "10032"},
                                                                            {"isAuthor", true}}}});
        QTRY_COMPARE(list->categories().size(), 3);
        QCOMPARE(link.commands("get_AI_Custom_List").last().value("getType"), QVariant(9));
        QCOMPARE(list->visibleStoryLines().size(), 3);
        list->cantoryItemClick(2);
        QCOMPARE(list->visibleStoryLines().size(), 1);
        list->itemClick(0);
        QCOMPARE(link.routes.last(), QString("/create-story-line"));

        // Deleting one storyline returns to the settings when no chat is open.
        Navigator::instance()->until("/root-tabbar");
        Navigator::instance()->toNamed("/chat-setting", QVariantMap{{"id", "10032"}, {"chatType", "bot"}});
        list = open<ChatStorylinePageController>(
            "/chat-storyline-page", {{"chat_storyline_config", QVariantMap{{"fromChatSetting", true}, {"botID", "10032"},
                                                                            {"isAuthor", true}}}});
        QTRY_COMPARE(list->visibleStoryLines().size(), 3);
        list->cantoryItemClick(2);
        list->deleteItem(0);
        link.press(true);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/chat-setting"));
        QCOMPARE(aichat().value("characters").toObject().value("10032").toObject().value("storylines").toObject().size(), 2);

        // From the chat: another storyline through the detail, and the chat reloads.
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", "10031"}, {"type", "bot"}, {"avatar", ""}, {"showName", "Bramble"}});
        auto *chat = Registry::instance().find<TnChat2BotController>();
        QTRY_COMPARE(chat->viewModel()->storyLineIndex(), QString("1"));
        list = open<ChatStorylinePageController>(
            "/chat-storyline-page", {{"chat_storyline_config", QVariantMap{{"fromChatSetting", false}, {"botID", "10031"},
                                                                            {"isAuthor", false}}}, {"type", "bot"}});
        QTRY_COMPARE(list->visibleStoryLines().size(), 2);
        QTRY_COMPARE(list->currentIndex(), 1);
        QCOMPARE(link.commands("get_AI_Custom_List").last().value("getType"), QVariant(7));
        int row = -1;
        for (int i = 0; i < list->visibleStoryLines().size(); ++i) {
            if (list->visibleStoryLines().at(i).toMap().value("index") == "2")
                row = i;
        }
        list->itemClick(row);
        QVERIFY(list->detail());
        QCOMPARE(list->detail()->title().left(4), QString("ST2 "));
        QTRY_VERIFY(!list->detail()->desc().isEmpty());
        list->detail()->start();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        QTRY_COMPARE(chat->viewModel()->storyLineIndex(), QString("2"));
        QCOMPARE(link.commands("set_AI_Chat_Storyline").last().value("indexID"), QVariant("2"));
    }

    // The official biography: open and locked chapters by the character's level.
    void biography()
    {
        OfficialBotService::instance()->setBotExp({BotRank{27, 880}});
        auto *c = open<RoleBiographyListController>("/role-biography-list", {{"botID", "27"}, {"skin", "2"}});
        QTRY_VERIFY(c->loaded());
        QCOMPARE(c->stories().size(), 2);
        QCOMPARE(c->stories().at(0).toMap().value("locked").toBool(), false);
        QCOMPARE(c->stories().at(1).toMap().value("locked").toBool(), true);
        c->openStory(1);
        QVERIFY(link.routes.isEmpty() || link.routes.last() != "/official-profile/official-profile-biography");
        c->openStory(0);
        QCOMPARE(link.routes.last(), QString("/official-profile/official-profile-biography"));
        QCOMPARE(link.routeArgs.last().toMap().value("index"), QVariant("1"));
    }
};

QTEST_MAIN(TestChatSettingService)
#include "tst_chat_setting_service.moc"
