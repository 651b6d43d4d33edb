// The settings controllers against the stand-in service: the home's four reads, the add-friend
// policy and online status over messaging (kept after reopening, a refusal puts the value back),
// the reply language (kept, a failed save puts it back), replacement words (loaded, saved, never
// saved over a failed load), theme and text size kept in the store, the custom palette stored
// before use, and a transcript exported to a file and read back.
#include <QTemporaryDir>
#include <QtTest>

#include "app/service_wiring.h"
#include "features/settings/common/settings_rules.h"
#include "features/settings/home/settings_controller.h"
#include "features/settings/about/about_controller.h"
#include "features/settings/add_friend/add_friend_controller.h"
#include "features/settings/chat_history_export/chat_history_export_controller.h"
#include "features/settings/chat_history_export_preview/chat_history_export_preview_controller.h"
#include "features/settings/custom_theme/custom_theme_controller.h"
#include "features/settings/help/help_controller.h"
#include "features/settings/replace_words/replace_words_controller.h"
#include "features/settings/reply_language/reply_language_controller.h"
#include "features/settings/text_scale/text_scale_controller.h"
#include "features/settings/theme/theme_controller.h"
#include "foundation/shared_preferences.h"
#include "foundation/shared_prefs.h"
#include "foundation/theme.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/link/service_link.h"
#include "services/session/user_service.h"
#include "services/tn_update_util.h"
#include "ui/tn_dialog.h"
#include "foundation/language.h"
#include "foundation/tn_json.h"
#include "support/standin_control.h"
#include "services/session/database_service.h"
#include "support/test_support.h"
#include "ui/tn_image_util.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

class TestSettingsService : public QObject
{
    Q_OBJECT
    template <typename C>
    C *open(const QString &route, const QVariant &args = QVariantMap())
    {
        // Opening the route creates the page's controller, which is then looked up by its type. A
        // null result means the route did not register that type.
        Navigator::instance()->toNamed(route, args);
        return Registry::instance().find<C>();
    }
    // Everything closed, then a page underneath as the root page is in the app (the bottom page
    // of the stack never closes by going back).
    void closeAll()
    {
        Navigator::instance()->reset();
        // Waits until the old home controller is gone; otherwise a reopened page could be checked
        // through the previous instance and its values.
        QTRY_VERIFY(!Registry::instance().find<SettingsController>());
        Navigator::instance()->toNamed("/help-page");
    }
    // Counts everything recorded so far, not just in the current test. A test that may follow
    // others of the same kind should take the count first and compare with it.
    int sent(const QString &type) { return int(StandinControl::requests(type).size()); }
    // Needs at least one recorded request of this type, since last() on an empty array is not
    // allowed; callers wait for the count first.
    QJsonObject lastSent(const QString &type)
    {
        return StandinControl::requests(type).last().toObject().value("request").toObject();
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        // Clears what earlier runs left, which the exact request counts and the seeded values
        // below rely on.
        QVERIFY(StandinControl::reset());
        ServiceWiring::connectSession();
        Userservice *session = Userservice::instance();
        session->userLogin("demo@talvenor.test", "talvenor-demo");
        QTRY_VERIFY2_WITH_TIMEOUT(session->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
        // Messaging signs in separately from the account, and the policy and status tests need
        // both.
        QTRY_VERIFY_WITH_TIMEOUT(ServiceLink::instance()->imLoggedIn(), 10000);
    }
    void init() { closeAll(); }
    // Runs after a failed test too, so an armed failure cannot reach the next one. The last wait
    // lets a request still under way finish first.
    void cleanup()
    {
        closeAll();
        StandinControl::clearFaults();
        StandinControl::imClearFailures();
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 5000);
    }

    void helpCentreStartsWithNoTopicMarked()
    {
        // Not opened here: the help page is the bottom page that init has already put in place.
        auto *help = Registry::instance().find<HelpPageController>();
        QVERIFY(help);
        QCOMPARE(help->selectedTopic(), QString());
        // With no choice made, the page shows the first topic without marking it as selected, so
        // the two values differ until the user picks one.
        QCOMPARE(help->shownTopic(), QString("type_of_points"));
        help->setSelectedTopic("experience level");
        QCOMPARE(help->shownTopic(), QString("experience level"));
    }

    void latestVersionTapSaysWhenNothingIsNewer()
    {
        // With no newer version remembered, the latest version shown is the running one.
        SharedPreferencesTool::remove(TNVersionUtil::newestVersionKey);
        auto *about = open<SettingAboutController>("/setting-about");
        QVERIFY(about);
        QCOMPARE(about->latestVersion(), about->currentVersion());
        const int asked = sent("get_Version");
        about->checkVersion();
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("alreadyLatestVersion"));
        // Gives a request sent by mistake time to be recorded; without the pause the next check
        // could pass too early.
        QTest::qWait(50);
        QCOMPARE(sent("get_Version"), asked);
        // A newer version reported earlier: the tap asks the service again.
        Navigator::instance()->back();
        // One above the built-in 20107, so the about page now has something newer to offer.
        SharedPreferencesTool::putString(TNVersionUtil::newestVersionKey, "20108");
        about = open<SettingAboutController>("/setting-about");
        about->checkVersion();
        QTRY_COMPARE(sent("get_Version"), asked + 1);
        QTest::qWait(100);
        // Whether a dialog appears depends on the answer, so it is closed only if present and does
        // not stay open over the next test.
        if (TNDialog::instance()->isShowing())
            TNDialog::instance()->close();
        SharedPreferencesTool::remove(TNVersionUtil::newestVersionKey);
    }

    void policyAndStatusAreKeptAndARefusalPutsThemBack()
    {
        SettingsController *home = open<SettingsController>("/settings");
        QVERIFY(home);
        // The home page opens the policy page only once the policy has been read, so this has to
        // come before the call below.
        QTRY_VERIFY_WITH_TIMEOUT(home->addFriendLoaded(), 5000);
        QCOMPARE(home->addFriendType(), 1); // the messaging default: requests need confirmation

        // The policy page: a choice is sent at once and handed back however the page is left.
        home->toSetAddFrindType();
        auto *policy = Registry::instance().find<SettingAddFirendController>();
        QVERIFY(policy);
        QCOMPARE(policy->selectedType(), 1);
        policy->settype(2);
        // The toast marks the service's acceptance. Leaving before it would test the hand-back of
        // a choice not yet confirmed.
        QTRY_COMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("settings_saved"));
        QVERIFY(Navigator::instance()->systemBack());
        QTRY_COMPARE(home->addFriendType(), 2);
        QCOMPARE(home->addFriendKey(), QString("do_not_allow_everyone_to_add_me_as_a_friend"));

        // Refused by messaging: the choice returns to what is in force and the user is told.
        home->toSetAddFrindType();
        policy = Registry::instance().find<SettingAddFirendController>();
        // Armed before the choice is made, because the choice is sent at once. The given text must
        // reach the user unchanged.
        QVERIFY(StandinControl::imFail("setSelfInfo", 6017, 1, false, "refused for the test"));
        policy->settype(0);
        QTRY_COMPARE(TNToast::instance()->lastText(), QString("refused for the test"));
        // Back to 2, the last accepted value, and not to 1, the value from when the home page was
        // first opened.
        QCOMPARE(policy->selectedType(), 2);
        QVERIFY(Navigator::instance()->systemBack());
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/settings"));
        QCOMPARE(home->addFriendType(), 2);

        // Online status: hidden is kept on the service and in the store.
        home->setSelfIMStatus("im_status_cloaking");
        QTRY_COMPARE(home->onlineStatusIndex(), 1);
        QCOMPARE(SharedPreferencesTool::getString("userOnlineStatusKey"), QString("im_status_cloaking"));
        // From here the index and the stored key must both stay at hidden: a refused change may
        // not leave the store saying something other than the page.
        QVERIFY(StandinControl::imFail("setSelfStatus", 6017, 1, false, "status refused"));
        home->setSelfIMStatus("im_status_online");
        QTRY_COMPARE(TNToast::instance()->lastText(), QString("status refused"));
        QCOMPARE(home->onlineStatusIndex(), 1);
        QCOMPARE(SharedPreferencesTool::getString("userOnlineStatusKey"), QString("im_status_cloaking"));

        // Reopened: both read back from messaging.
        closeAll();
        home = open<SettingsController>("/settings");
        QTRY_VERIFY_WITH_TIMEOUT(home->addFriendLoaded(), 5000);
        QCOMPARE(home->addFriendType(), 2);
        QTRY_COMPARE(home->onlineStatusIndex(), 1);
    }

    void policyLoadFailureOffersNoChoice()
    {
        // Earlier tests have read this too, so the call is recognised by the count rising, not by
        // a fixed number.
        const int before = StandinControl::imCalls("getUsersInfo");
        QVERIFY(StandinControl::imFail("getUsersInfo", 6014, 1));
        SettingsController *home = open<SettingsController>("/settings");
        QTRY_VERIFY_WITH_TIMEOUT(StandinControl::imCalls("getUsersInfo") > before, 5000);
        // The count rises when the request arrives, before its failure is handled. The pause lets
        // the failure come back, so that "not loaded" is a result and not just the starting state.
        QTest::qWait(200);
        QVERIFY(!home->addFriendLoaded());
        QCOMPARE(home->addFriendKey(), QString("add_friend_verification_method"));
        home->toSetAddFrindType(); // asks again instead of opening a page that would send 0
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/settings"));
        // Succeeds without clearing anything, so the armed failure was used up by the first read.
        QTRY_VERIFY_WITH_TIMEOUT(home->addFriendLoaded(), 5000);
    }

    void replyLanguageIsKeptAndAFailedSaveIsPutBack()
    {
        SettingsController *home = open<SettingsController>("/settings");
        home->toSettingReplyLanguge();
        auto *page = Registry::instance().find<SettingReplyLanguageController>();
        QVERIFY(page);
        // A preset chosen before the record arrives would have no complete record to send back.
        QTRY_VERIFY_WITH_TIMEOUT(page->loaded(), 5000);
        QCOMPARE(page->selectedLanguage(), QString("en")); // the seed holds no preset
        QCOMPARE(page->otherLanguage(), QString("en"));
        page->choosePreset("English");
        // A preset and a typed language exclude each other, so choosing one empties the field.
        QCOMPARE(page->otherLanguage(), QString());
        QTRY_COMPARE(sent("edit_User_AI_Setting"), 1);
        const QJsonObject edit = lastSent("edit_User_AI_Setting");
        QCOMPARE(edit.value("Language").toString(), QString("English"));
        QCOMPARE(edit.value("Mode").toInt(), 1); // the rest of the record goes back unchanged
        // The first save must be completely over before the failure is armed, or the failure could
        // hit that save instead.
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 5000);

        QVERIFY(StandinControl::fault("status500", "edit_User_AI_Setting"));
        page->choosePreset(QString::fromUtf8("日本語(Japanese)"));
        // The failed choice falls back to English, the last saved language, not to the seeded
        // "en".
        QTRY_COMPARE(page->selectedLanguage(), QString("English"));
        QVERIFY(Navigator::instance()->systemBack());
        QTRY_COMPARE(home->currentLanguageName(), QString("English"));

        // The new home page has to read the language from the service, which shows that the failed
        // save changed nothing there.
        closeAll();
        home = open<SettingsController>("/settings");
        QTRY_COMPARE(home->currentLanguageName(), QString("English"));
    }

    void replacementWordsSaveAndSurviveReopening()
    {
        auto *words = open<CustomRelaceWordController>("/settings/custom-relace-word");
        QTRY_VERIFY_WITH_TIMEOUT(words->loaded(), 5000);
        QCOMPARE(words->replaceModels().size(), 0);
        words->addNewReplacemodel();
        // The new pair still has an empty word. The refusal happens locally, so the page stays
        // open and the same pair can be filled in below.
        words->commit(); // an empty word is refused before anything is sent
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("replacedWordCannotBeEmpty"));
        QCOMPARE(sent("edit_User_AI_Replace"), 0);
        words->setKey(0, "cat");
        words->setValue(0, QString::fromUtf8("猫"));
        words->addNewReplacemodel();
        // A single space is not an empty word, so this pair passes the check and both are saved.
        words->setKey(1, " ");
        words->commit();
        QTRY_COMPARE(sent("edit_User_AI_Replace"), 1);
        // The save closes the page, which uncovers the help page from init.
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/help-page"));
        words = open<CustomRelaceWordController>("/settings/custom-relace-word");
        QTRY_VERIFY_WITH_TIMEOUT(words->loaded(), 5000);
        QCOMPARE(words->pairs().size(), 2);
        QCOMPARE(words->pairs().at(0).value, QString::fromUtf8("猫"));
        words->deletItem(0);
        // Index 0 again, because removing the first pair moves the second into its place; index 1
        // would be past the end.
        words->deletItem(0);
        words->commit();
        QTRY_COMPARE(sent("edit_User_AI_Replace"), 2);
        QVERIFY(lastSent("edit_User_AI_Replace").value("replaceList").isNull()); // none, not []
    }

    void replacementWordsAreNotSavedOverAFailedLoad()
    {
        // Fails one load only, so the second load further down goes through without clearing the
        // fault.
        QVERIFY(StandinControl::fault("status500", "get_User_AI_Replace", "*", {{"count", 1}}));
        auto *words = open<CustomRelaceWordController>("/settings/custom-relace-word");
        // Loading that is not showing could also mean it has not begun, so a recorded request is
        // asked for as well.
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing() && sent("get_User_AI_Replace") >= 1, 5000);
        QVERIFY(!words->loaded());
        words->addNewReplacemodel();
        // Adding is ignored until a list has loaded, so no edits can pile up on top of an unknown
        // list.
        QCOMPARE(words->pairs().size(), 0);
        const int before = sent("edit_User_AI_Replace");
        words->commit(); // loads again instead of erasing the stored list
        QTRY_VERIFY_WITH_TIMEOUT(words->loaded(), 5000);
        // The commit turned into a load: the page is now loaded, yet no save was recorded.
        QCOMPARE(sent("edit_User_AI_Replace"), before);
    }

    void themeTextSizeAndPaletteAreStored()
    {
        auto *theme = open<ThemeSettingController>("/theme-setting");
        // The mode and the scheme are separate settings: 0 selects light, and the next line
        // selects scheme 3. Together they must give palette(3, false).
        theme->chooseMode(0);
        theme->changeThemModel(3);
        QCOMPARE(TNAppTools::getThemeType(), 0);
        QCOMPARE(TNAppTools::getThemeDataType(), 3);
        QTRY_VERIFY(!ThemManger::instance()->darkMode());
        QTRY_COMPARE(ThemManger::instance()->theme(), AppTheme::palette(3, false));
        closeAll();

        auto *size = open<AdjustTextScaleController>("/adjust-text-scale");
        size->setTextSize(2);
        QCOMPARE(TNTODO::instance()->textScale(), 1.1);
        QCOMPARE(SharedPreferencesTool::getDouble("text_scale", 0), 1.1);
        closeAll();
        size = open<AdjustTextScaleController>("/adjust-text-scale");
        // The reopened page works its button out from the factor in force: 1.1 is size 2.
        QCOMPARE(size->selectedSize(), 2);
        closeAll();

        // The custom palette: stored, then applied by the theme page; alpha is kept on disk.
        theme = open<ThemeSettingController>("/theme-setting");
        // Switches to the custom palette first and then opens the editor, which stores the colours
        // and leaves applying them to this page.
        theme->changeCustomThemeModel();
        theme->toAddCustomThemePage();
        auto *editor = Registry::instance().find<AddCustomThemeController>();
        QVERIFY(editor);
        QVERIFY(!editor->isChanged());
        // Text that is not a colour is refused through the return value; the next call shows that
        // a valid one is still accepted afterwards.
        QVERIFY(!editor->setColourText(0, "not a colour"));
        QVERIFY(editor->setColourText(0, "80FF0000"));
        editor->saveCustomTheme();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/theme-setting"));
        // Eight hex digits with alpha first: 80FF0000 is red at half opacity, stored exactly as
        // typed.
        QCOMPARE(SharedPreferencesTool::getObject("CustomLocalTheme")->value("widgetColor").toString(), QString("80FF0000"));
        QTRY_COMPARE(TNAppTools::getThemeType(), 3);
        // The applied colour is the opaque red, so the same text gives different values on disk
        // and in use.
        QTRY_COMPARE(ThemManger::instance()->theme().widgetColor, QColor(255, 0, 0));

        // An unreadable stored palette: the editor starts from the palette in use.
        closeAll();
        SharedPreferencesTool::putString("CustomLocalTheme", "{broken");
        // Opened directly, without the theme page, so the broken text reaches the editor first.
        editor = open<AddCustomThemeController>("/add-custom-theme");
        QCOMPARE(editor->colours(), SettingsRules::coloursOf(ThemManger::instance()->theme()));
        closeAll();
        // The theme is shared by the whole process, so the later test gets the default mode and
        // scheme back.
        ThemManger::instance()->changeThemeModel(1);
        ThemManger::instance()->changeThemeData(1);
    }

    void transcriptExportedReadBackAndDeleted()
    {
        QTemporaryDir dir;
        TNDatabaseService *db = TNDatabaseService::instance();
        QVERIFY(db->initDB(QStringLiteral("10001")).ok);
        // Whatever was kept for this user goes first, since the exact counts below allow no extra
        // rows.
        QVERIFY(db->clearTranscripts().ok);
        // All three carry the same time, so the newest-first order expected below has to come from
        // the order of insertion.
        for (const char *id : {"A", "B", "C"}) {
            ChatHistoryExportModel r;
            r.id = QString::fromLatin1(id);
            r.chatType = "bot";
            r.name = QString::fromLatin1("Chat ") + QLatin1String(id);
            r.storyID = "1";
            r.storyLineTitle = "Harbour";
            r.time = QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7));
            r.content = QString::fromUtf8("line one\n第二行 ") + QLatin1String(id);
            r.modelID = QString::fromLatin1(id) + "-model";
            QVERIFY(db->addTranscript(r.modelID, TNJsonUtil::toText(r.toJson())).ok);
            // Placed between B and C, so a reader that stopped at the first bad row would lose a
            // good record. The text is cut off in the middle and cannot be parsed.
            if (QLatin1String(id) == QLatin1String("B")) // a damaged row among them
                QVERIFY(db->addTranscript(QStringLiteral("D-model"), QStringLiteral("{\"modelID\": ")).ok);
        }
        auto *list = open<ChatHistoryExportController>("/chat-history-export");
        QCOMPARE(list->count(), 3);
        // The readable records are listed and the user is told that one was skipped.
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("export_damaged_skipped").arg(1));
        QCOMPARE(list->histories().first().toMap().value("name").toString(), QString("Chat C"));
        QCOMPARE(list->histories().first().toMap().value("time").toString(), QString("02-03 09:05"));
        // Deletes by the record's own key, not its position, so a skipped row cannot shift the
        // deletion to the wrong record.
        list->deleteRecord("B-model");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->histories().last().toMap().value("name").toString(), QString("Chat A"));
        // Four rows were written and one was deleted, leaving A, C and the damaged one, although
        // the list shows only two.
        QCOMPARE(db->transcripts().value.size(), 3); // the damaged row is kept

        // Position 0 is Chat C, the newest, which fixes the file name and the content expected
        // below.
        list->toPreview(0);
        auto *preview = Registry::instance().find<ChatHistoryExportPreviewController>();
        QVERIFY(preview);
        // The save dialog suggests the file name; the file goes where the user chose.
        QList<TNPicker::Kind> asked;
        const QString chosen = dir.filePath("my transcript.txt");
        // Captures locals by reference and answers within the call, so the file can be checked
        // straight after exportFile. The backend must be replaced before those locals go out of
        // scope.
        TNPicker::setBackend([&](TNPicker::Kind kind, std::function<void(const QString &)> answer) {
            asked << kind;
            answer(chosen);
        });
        preview->exportFile();
        QCOMPARE(asked, QList<TNPicker::Kind>{TNPicker::SaveText});
        QCOMPARE(TNPicker::instance()->suggestedName(), QString("bot-C-1-2026-02-03_09-05-07.txt"));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QString::fromUtf8("line one\n第二行 C"));
        file.close();

        // A cancelled dialog writes nothing.
        TNPicker::setBackend([](TNPicker::Kind, std::function<void(const QString &)> answer) { answer(QString()); });
        // The earlier file has to go first, or its presence would hide whether the cancelled
        // export wrote anything.
        QVERIFY(QFile::remove(chosen));
        preview->exportFile();
        QVERIFY(!QFile::exists(chosen));
        // The whole folder is checked too, in case a file was written under another name, such as
        // the suggested one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

        // A place that cannot be written: the failure is told, nothing claims success.
        QFile blocker(dir.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TNPicker::setBackend([&](TNPicker::Kind, std::function<void(const QString &)> answer) {
            answer(dir.filePath("blocked/sub/x.txt"));
        });
        preview->exportFile();
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("save_failed"));
        // Removes the last lambda before the folder it refers to is destroyed.
        TNPicker::setBackend({});

        closeAll();
        list = open<ChatHistoryExportController>("/chat-history-export");
        // Clearing empties the list in the open page at once, without reopening it.
        list->clearhistory();
        QCOMPARE(list->count(), 0);
        QVERIFY(!SharedPreferencesTool::contains("chat_history_list"));
    }
};

QTEST_MAIN(TestSettingsService)
#include "tst_settings_service.moc"
