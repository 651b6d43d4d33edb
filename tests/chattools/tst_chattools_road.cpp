// The chat tools in the real window, as a user reaches them: from an AI chat, the "+" button,
// the save-slot menu into the slot list (a save made there shows up), back, then the
// player-settings menu into the memory page, which shows the memory the service keeps; the
// chat's settings button into the chat settings, the storyline list, the chat's own picture
// (picked, cancelled, cleared), the publishing sheet, and a storyline switch from its detail.
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "aichat/aichat_link_script.h"
#include "app/startup.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/chattools/archive_page/tn_archive_page_controller.h"
#include "features/chattools/chat_setting/chat_setting_controller.h"
#include "features/chattools/storyline/chat_storyline_page_controller.h"
#include "features/chattools/edit_memory/edit_memory_page_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "models/app_constants.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_image_util.h"
#include "ui/tn_toast.h"
#include "ui/tn_loading.h"

class TestChatToolsRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    LinkDouble link;

    static bool idle() { return !TNLoading::instance()->showing(); }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        const QString verify = StandinControl::newSession("10001").value("verify").toString();
        GlobalConfig::init();
        m_engine = new QQmlApplicationEngine(this);
        m_window = RoadSetup::startClientWindow(*m_engine);
        QVERIFY(m_window);
        attach(m_window);
        // The root page's ready step, after its first frame, finds no session: the sign-in page.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/quick-login"), 20000);
        RoadSetup::chatsOnTheRealLink(link, "10001", verify, "Demo");
        // A summary memory for the chat's storyline, as the service keeps it.
        QVERIFY(StandinControl::setStore(
            "chattools", QJsonObject{{"memories", QJsonObject{{"10001", QJsonObject{{"2_10025_1",
                QJsonObject{{"sum", "They met at the lighthouse."}, {"imp", "Wren fears ships."}}}}}}}}));
    }

    void fromTheChatIntoTheSlotListAndTheMemoryPage()
    {
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", "10025"}, {"type", "bot"}, {"avatar", ""}, {"showName", "Wren"}});
        auto *chat = Registry::instance().find<TnChat2BotController>();
        QTRY_COMPARE(chat->messageList()->count(), 2);
        QTRY_VERIFY(idle());

        // "+" opens the panel; "save slots" opens its menu; "new save" the confirm page.
        QTRY_VERIFY(!chat->isFirstHistoryBuild());
        waitStill("plusButton");
        tap(item("plusButton"));
        QTRY_VERIFY(chat->bottomPanelOpen());
        QTRY_VERIFY(shown("panelItem_archive"));
        waitStill("panelItem_archive");
        tap(item("panelItem_archive"));
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 1);
        QTRY_VERIFY(shown("sheetRow_new_archive"));
        waitStill("sheetRow_new_archive");
        tap(item("sheetRow_new_archive"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-archive-confirm-page"));
        QTRY_VERIFY(shown("archiveConfirm"));
        QTRY_VERIFY(idle());
        waitStill("archiveConfirm");
        QVERIFY(texts(item("archivePreview")).contains("Is the lamp lit tonight?"));
        tap(item("archiveNote"));
        for (const QChar ch : QStringLiteral("by the lamp"))
            QTest::keyClick(m_window, ch.toLatin1());
        QTRY_VERIFY(texts(m_window->contentItem()).contains("11/3000"));
        tap(item("archiveConfirm"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        QTRY_VERIFY(idle());
        waitStill("plusButton");

        // The slot list shows the new save.
        tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_archive"));
        waitStill("panelItem_archive");
        tap(item("panelItem_archive"));
        QTRY_VERIFY(shown("sheetRow_load_save"));
        waitStill("sheetRow_load_save");
        tap(item("sheetRow_load_save"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-archive-page"));
        QTRY_VERIFY(shown("archiveRow0"));
        QTRY_VERIFY(idle());
        waitStill("archiveRow0");
        const QStringList row = texts(item("archiveRow0"));
        QVERIFY2(row.contains("SL-1  Harbour Lights"), qPrintable(row.join('|')));
        QVERIFY(row.contains("by the lamp"));
        // Edit mode: the delete bar shows; tapping the row chooses it.
        QVERIFY(!shown("archiveDeleteBar"));
        tap(item("archiveBarAction"));
        QTRY_VERIFY(shown("archiveDeleteBar"));
        tap(item("archiveRow0"));
        QTRY_COMPARE(Registry::instance().find<TnArchivePageController>()->selectedIndex(), 1);
        tap(item("appBarBack"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        waitStill("plusButton");

        // Player settings -> memory: the page shows what the service keeps.
        tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_supplementary_setting"));
        waitStill("panelItem_supplementary_setting");
        tap(item("panelItem_supplementary_setting"));
        QTRY_VERIFY(shown("sheetRow_edit_memory"));
        waitStill("sheetRow_edit_memory");
        tap(item("sheetRow_edit_memory"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/edit-memory-page"));
        QTRY_VERIFY(Registry::instance().find<EditMemoryPageController>()->loaded());
        waitStill("memoryConfirm");
        QTRY_VERIFY(texts(item("memorySum")).contains("They met at the lighthouse."));
        QVERIFY(texts(item("memoryImp")).contains("Wren fears ships."));

        // The editor opens with the cursor in its field, after the text: what the user types at
        // once carries the memory on.
        tap(item("memorySum"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/universal-input-page"));
        QTRY_VERIFY(!stackBusy());
        QTRY_VERIFY(item("universalInputField") && item("universalInputField")->hasActiveFocus());
        typeText(" Then");
        QTRY_VERIFY(item("universalInputField")->property("text").toString().endsWith("lighthouse. Then"));
        key(Qt::Key_Return, Qt::ControlModifier);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/edit-memory-page"));
        QTRY_VERIFY(texts(item("memorySum")).contains("They met at the lighthouse. Then"));
        waitStill("memoryConfirm");
        QVERIFY(shown("memoryConfirm"));
        tap(item("memoryConfirm"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
    }

    void chatSettingsStorylinesPictureAndPublishing()
    {
        QTemporaryDir pictures;
        BotImageStorage::setFolderForTesting(pictures.path());
        QString nextPick;
        TNPicker::setBackend([&nextPick](TNPicker::Kind, std::function<void(const QString &)> answer) {
            answer(std::exchange(nextPick, QString()));
        });
        Navigator::instance()->until("/root-tabbar");
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", "10032"}, {"type", "bot"}, {"avatar", ""}, {"showName", "Cinder"}});
        auto *chat = Registry::instance().find<TnChat2BotController>();
        QTRY_VERIFY(!chat->isFirstHistoryBuild());
        QTRY_VERIFY(idle());

        // The settings button opens the chat's settings; the author's rows arrive with the card.
        waitStill("chatMore");
        tap(item("chatMore"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/chat-setting"));
        QTRY_VERIFY(shown("chatSettingRow_editStoryline"));
        QTRY_VERIFY(idle());
        waitStill("chatSettingRow_editStoryline");
        QVERIFY(texts(item("chatSettingRow_profile")).contains("Cinder"));
        QVERIFY(shown("chatSettingSwitch_public_role"));

        // The storyline list: three partitions; a chip shows its own storylines; Esc goes back.
        tap(item("chatSettingRow_editStoryline"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/chat-storyline-page"));
        QTRY_VERIFY(shown("storylineChip_2"));
        QTRY_VERIFY(idle());
        waitStill("storylineChip_2");
        QCOMPARE(item("storylineCards")->property("count").toInt(), 3);
        tap(item("storylineChip_2"));
        QTRY_COMPARE(item("storylineCards")->property("count").toInt(), 1);
        QVERIFY(shown("storylineCreate"));
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/chat-setting"));
        waitStill("chatSettingRow_customBackgroundImage");

        // The chat's own picture: picked, then a cancelled pick keeps it, then cleared.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(pictures.filePath("picked.png"), "PNG"));
        nextPick = pictures.filePath("picked.png");
        tap(item("chatSettingRow_customBackgroundImage"));
        QTRY_VERIFY(BotImageStorage::getBotImagePath("bot", "10032").has_value());
        const QString saved = *BotImageStorage::getBotImagePath("bot", "10032");
        tap(item("chatSettingRow_customBackgroundImage"));
        QTest::qWait(50);
        QVERIFY(QFile::exists(saved));
        tap(item("chatSettingRow_clearCustomBackground"));
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->confirmTapped();
        QTRY_VERIFY(!QFile::exists(saved));
        QTRY_COMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("clearSuccess"));

        // Publishing: the sheet refuses until the rules are accepted; already public, it closes.
        tap(item("chatSettingSwitch_public_role"));
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 1);
        QTRY_VERIFY(shown("publishConfirm"));
        waitStill("publishConfirm");
        tap(item("publishConfirm"));
        QTRY_COMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("readAndFollowRules"));
        QCOMPARE(TNbottomsheet::instance()->count(), 1);
        tap(item("publishAgree"));
        tap(item("publishConfirm"));
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);
        QTRY_COMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("alreadyPublicNoRepeatRequest"));
        QTRY_VERIFY(idle());

        // Back to the chat, then its storyline list as the chat's own bar opens it: a card shows
        // the detail, whose start button switches the chat.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        const QString before = chat->viewModel()->storyLineIndex();
        Navigator::instance()->toNamed("/chat-storyline-page",
                                       QVariantMap{{"chat_storyline_config", QVariantMap{{"fromChatSetting", false},
                                                                                          {"botID", "10032"},
                                                                                          {"isAuthor", false}}},
                                                   {"type", "bot"}});
        auto *list = Registry::instance().find<ChatStorylinePageController>();
        QTRY_COMPARE(list->visibleStoryLines().size(), 3);
        QTRY_VERIFY(idle());
        int row = -1;
        for (int i = 0; i < list->visibleStoryLines().size() && row < 0; ++i) {
            if (list->visibleStoryLines().at(i).toMap().value("index").toString() != before)
                row = i;
        }
        const QString target = list->visibleStoryLines().at(row).toMap().value("index").toString();
        waitStill("storylineCards");
        const QList<QQuickItem *> shownCards = items("storylineCard");
        QQuickItem *card = nullptr;
        for (QQuickItem *c : shownCards) {
            if (c->parentItem()->property("index").toInt() == row)
                card = c;
        }
        QVERIFY(card);
        tap(card);
        QTRY_VERIFY(shown("storyDetailStart"));
        // Esc closes the detail first.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!list->detail());
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/chat-storyline-page"));
        tap(card);
        QTRY_VERIFY(shown("storyDetailStart"));
        waitStill("storyDetailStart");
        QVERIFY(texts(item("storyDetailTitle")).first().startsWith("ST" + target + " "));
        tap(item("storyDetailStart"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        QTRY_COMPARE(chat->viewModel()->storyLineIndex(), target);
        TNPicker::setBackend({});
        BotImageStorage::setFolderForTesting({});
    }
};

QTEST_MAIN(TestChatToolsRoad)
#include "tst_chattools_road.moc"
