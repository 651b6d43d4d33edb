// The settings area in the real window against the stand-in service, driven with mouse and keys:
// the me tab opens the settings; the theme and the text size change the open window at once; the
// reply language, the add-friend policy, the about page with the line switch, replacement words
// added and removed, a transcript exported to a file, and log-out back to the sign-in page.
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "app/startup.h"
#include "features/account/quick_login/quick_login_controller.h"
#include "features/settings/home/settings_controller.h"
#include "features/settings/theme/theme_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/shared_preferences.h"
#include "foundation/shared_prefs.h"
#include "foundation/theme.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "models/chat_records.h"
#include "foundation/tn_json.h"
#include "network/app_config.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_image_util.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

class TestSettingsRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQuickWindow *m_window = nullptr;

    // Gives an empty string when the row does not exist yet, so a polling comparison can keep
    // asking while a page is still being built.
    QString trailing(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("trailingText").toString() : QString();
    }
    void waitRoute(const QString &route)
    {
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), route, 5000);
        // The route can already name the new page while the stack is still moving, so both
        // conditions are waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
        // The page that slid in takes taps once the transition has settled.
        QTest::qWait(400);
    }
    // Taps a row that opens a page, until that page is on top (a tap that lands while the
    // window settles a transition is taken as a move and opens nothing).
    void openBy(const QString &name, const QString &route)
    {
        // At most three taps, each followed by 300 ms. The route is checked before every tap, so
        // no further tap lands on the page once it has opened. If none worked, the wait below
        // reports the failure.
        for (int i = 0; i < 3 && Navigator::instance()->currentRoute() != route; ++i) {
            tapNamed(name);
            QTest::qWait(300);
        }
        waitRoute(route);
    }
    QColor background() const
    {
        // Samples one pixel near the left edge at half height. Every call grabs a fresh picture,
        // so polling this function follows a repaint.
        return m_window->grabWindow().pixelColor(5, m_window->height() / 2);
    }
    // A member rather than a local, because the picker backend set up in the first slot writes
    // here and a later slot reads the file. The folder is removed with the test object.
    QTemporaryDir m_exports;

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        // The system's save dialog stands in as a choice of the suggested name in a test folder.
        TNPicker::setBackend([this](TNPicker::Kind kind, std::function<void(const QString &)> answer) {
            // Only the save-text request gets a path; any other kind gets an empty answer. The
            // suggested name is read when the dialog is asked for, so it belongs to the export in
            // progress.
            answer(kind == TNPicker::SaveText ? m_exports.filePath(TNPicker::instance()->suggestedName()) : QString());
        });
        // The fields chosen here decide the file name checked later: type bot, id 25, story 1 and
        // the time give bot-25-1-2026-02-03_09-05-07.txt.
        ChatHistoryExportModel r;
        r.id = "25";
        r.chatType = "bot";
        r.name = "Harbour talk";
        r.storyID = "1";
        r.storyLineTitle = "Harbour";
        r.time = QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7));
        r.content = QString::fromUtf8("Me: hello\nAI: 你好");
        r.modelID = "25-export";
        // Kept the way older versions kept it: the user's database adopts it at sign-in.
        QVERIFY(SharedPreferencesTool::putString(QString::fromLatin1(SharedPrefs::chatHistoryKey),
                                                 QLatin1Char('[') + TNJsonUtil::toText(r.toJson()) + QLatin1Char(']')));
        GlobalConfig::init();
        openClientWindow(this);
        // Taken only after the window has been opened; the later slots use the pointer without
        // checking it.
        m_window = window();
    }

    // Leaves the run signed in with the settings page on top, which is the state the next slots
    // start from.
    void signInAndOpenTheSettings()
    {
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/quick-login"), 5000);
        typeInto("emailField", "demo@talvenor.test");
        typeInto("passwordField", "talvenor-demo");
        auto *login = Registry::instance().find<QuickLoginController>();
        QVERIFY(login);
        // The call is a toggle, so it is made only when the policy is not yet agreed; an
        // unconditional call would withdraw an agreement already given.
        if (!login->isAgreePolicy())
            login->toggleAgreePolicy();
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY2_WITH_TIMEOUT(Userservice::instance()->isLogin(), qPrintable(TNToast::instance()->lastText()), 15000);
        // Compares the whole stack, not just the top page, so a sign-in page left underneath would
        // fail here.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"}, 10000);
        auto *root = Registry::instance().find<RootTabbarController>();
        // The lambda runs again on every poll. It taps only while another tab is current, so a tap
        // lost during the page change is repeated and a successful one is not.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (root->currentIndex() != 4)
                    tap(item("tabButton4"));
                return root->currentIndex() == 4;
            }(),
            5000);
        wheelUntilShown("personalScroll", "entry_system_settings");
        // The floating tab bar covers the bottom of the page: scroll the entry clear of it.
        for (int i = 0; i < 5; ++i) {
            QQuickItem *area = item("personalScroll");
            const QPointF pos = area->mapToScene(QPointF(area->width() / 2, area->height() / 2));
            // One wheel notch downwards (-120), sent straight to the window at the middle of the
            // scroll area.
            QWheelEvent wheel(pos, m_window->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(m_window, &wheel);
            QTest::qWait(50);
        }
        // A press on a list that is still gliding stops the glide instead of reaching the row, so
        // the scroll must be at rest before the tap.
        QTRY_VERIFY(!item("personalScroll")->property("moving").toBool());
        openBy("entry_system_settings", "/settings");
        // This text comes from messaging after the page has opened, hence the long wait.
        QTRY_COMPARE_WITH_TIMEOUT(trailing("rowAddFriend"), LanguageConfig::translate("add_me_as_a_friend_requires_my_confirmation"), 10000);
        QCOMPARE(trailing("rowTheme"), LanguageConfig::translate("sky_blue"));
        QCOMPARE(trailing("rowOnlineStatus"), LanguageConfig::translate("im_status_online"));
    }

    void themeAndTextSizeChangeTheWindow()
    {
        // Kept from before any change, to prove at the end that the drawn background really moved
        // away from it.
        const TNAppTheme darkTheme = ThemManger::instance()->theme();
        openBy("rowTheme", "/theme-setting");
        QVERIFY(item("rowDark"));
        tapNamed("rowLight");
        auto *themePage = Registry::instance().find<ThemeSettingController>();
        QVERIFY(themePage);
        QTRY_COMPARE_WITH_TIMEOUT(themePage->themeType(), 0, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!ThemManger::instance()->darkMode(), 5000);
        tapNamed("swatch_3");
        // Swatch 3 in light mode must give exactly palette(3, false); comparing whole palettes
        // catches a scheme applied with the wrong mode.
        QTRY_COMPARE(ThemManger::instance()->theme(), AppTheme::palette(3, false));
        QTRY_COMPARE(text("schemeLabel"), LanguageConfig::translate("peach_pink"));
        escape();
        waitRoute("/settings");
        QTRY_COMPARE(trailing("rowTheme"), LanguageConfig::translate("peach_pink"));

        // Larger text: the sample conversation grows at once.
        openBy("rowFontSize", "/adjust-text-scale");
        QQuickItem *line = item("previewLine_0");
        QVERIFY(line);
        // The size before the change. The item is looked up again afterwards, so the comparison
        // does not rely on this pointer still being the line shown.
        const int small = line->property("font").value<QFont>().pixelSize();
        tapNamed("textSize_2");
        QTRY_COMPARE(TNTODO::instance()->textScale(), 1.1);
        QTRY_VERIFY(item("previewLine_0")->property("font").value<QFont>().pixelSize() > small);
        // The fallback of 0 makes a missing key fail the check instead of passing for a stored
        // value.
        QCOMPARE(SharedPreferencesTool::getDouble("text_scale", 0), 1.1);
        // Back to the normal factor, so the later slots run with the layout they expect.
        tapNamed("textSize_1");
        QTRY_COMPARE(TNTODO::instance()->textScale(), 1.0);

        // What the window draws follows the palette.
        QTRY_COMPARE(background(), AppTheme::palette(3, false).backgroundColor);
        // Without this the check above would also pass if both palettes happened to share a
        // background.
        QVERIFY(background() != darkTheme.backgroundColor);
        escape();
        waitRoute("/settings");
    }

    void replyLanguageAndFriendPolicy()
    {
        openBy("rowReplyLanguage", "/setting-reply-language");
        // Waits for the stored language to load; a preset tapped earlier could be overwritten by
        // the late answer.
        QTRY_COMPARE_WITH_TIMEOUT(text("otherLanguageField"), QString("en"), 5000);
        tapNamed(QString::fromUtf8("preset_日本語"));
        // Exactly one request, so a single tap must not save twice.
        QTRY_COMPARE_WITH_TIMEOUT(StandinControl::requests("edit_User_AI_Setting").size(), 1, 5000);
        QCOMPARE(text("otherLanguageField"), QString());
        escape(); // the back key hands the choice back too
        waitRoute("/settings");
        QTRY_COMPARE(trailing("rowReplyLanguage"), QString::fromUtf8("日本語"));

        openBy("rowAddFriend", "/setting-add-firend");
        QVERIFY(item("policy_1")->property("checked").toBool());
        tapNamed("policy_2");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), LanguageConfig::translate("settings_saved"), 5000);
        escape();
        waitRoute("/settings");
        QTRY_COMPARE(trailing("rowAddFriend"), LanguageConfig::translate("do_not_allow_everyone_to_add_me_as_a_friend"));
    }

    void aboutAndLineSwitch()
    {
        wheelUntilShown("settingsColumn", "rowAbout");
        openBy("rowAbout", "/setting-about");
        QCOMPARE(trailing("rowCurrentVersion"), QString("2.1.7"));
        openBy("rowLineSwitch", "/setting-linechange");
        // The starting line is read, not assumed. On B, line_1 is marked, line_0 is tapped, and
        // the result must be line A with "a" stored; on A everything is mirrored.
        const bool onB = ApiLine::current() == AppConfig::instance().apiLineB();
        QVERIFY(item(onB ? "line_1" : "line_0")->property("checked").toBool());
        tapNamed(onB ? "line_0" : "line_1");
        QTRY_COMPARE(ApiLine::current(), onB ? AppConfig::instance().apiLineA() : AppConfig::instance().apiLineB());
        QCOMPARE(SharedPreferencesTool::getString("tn_api_line"), QString(onB ? "a" : "b"));
        escape();
        // The line page lies on top of the about page, so two steps back are needed to reach the
        // settings.
        waitRoute("/setting-about");
        escape();
        waitRoute("/settings");
    }

    void replacementWordsAddAndRemove()
    {
        // The chat settings open this page; here it is opened by name.
        Navigator::instance()->toNamed("/settings/custom-relace-word");
        waitRoute("/settings/custom-relace-word");
        tapNamed("replaceAdd");
        QTRY_VERIFY(item("replaceKey_0"));
        typeInto("replaceKey_0", "cat");
        typeInto("replaceValue_0", "dog");
        tapNamed("replaceSave");
        QTRY_COMPARE_WITH_TIMEOUT(StandinControl::requests("edit_User_AI_Replace").size(), 1, 5000);
        // A successful save closes the page by itself. It is opened again so that the word checked
        // next is one that was loaded, not one left in the old fields.
        waitRoute("/settings");
        Navigator::instance()->toNamed("/settings/custom-relace-word");
        waitRoute("/settings/custom-relace-word");
        QTRY_COMPARE_WITH_TIMEOUT(text("replaceKey_0"), QString("cat"), 5000);
        tapNamed("replaceEditAction");
        tapNamed("replaceDelete_0");
        QTRY_VERIFY(!item("replaceKey_0"));
        tapNamed("replaceSave");
        QTRY_COMPARE_WITH_TIMEOUT(StandinControl::requests("edit_User_AI_Replace").size(), 2, 5000);
        waitRoute("/settings");
    }

    void exportATranscript()
    {
        wheelUntilShown("settingsColumn", "rowExportList");
        openBy("rowExportList", "/chat-history-export");
        openBy("exportCard_0", "/chat-history-export-preview");
        QCOMPARE(text("previewText"), QString::fromUtf8("Me: hello\nAI: 你好"));
        tapNamed("previewExport");
        // Built as type, id, story id and time joined by hyphens, with the time's colons written
        // as hyphens.
        const QString path = m_exports.filePath("bot-25-1-2026-02-03_09-05-07.txt");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 5000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Comparing the decoded text shows that the line break and the Chinese characters survived
        // the trip through the file.
        QCOMPARE(QString::fromUtf8(file.readAll()), QString::fromUtf8("Me: hello\nAI: 你好"));
        escape();
        waitRoute("/chat-history-export");
        escape();
        waitRoute("/settings");
    }

    void logOut()
    {
        wheelUntilShown("settingsColumn", "rowLogOut");
        tapNamed("rowLogOut");
        QTRY_VERIFY_WITH_TIMEOUT(item("dialogConfirm"), 5000);
        QTest::qWait(300); // the dialog settles before it takes taps
        tapNamed("dialogConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/quick-login"), 10000);
        QVERIFY(!Userservice::instance()->isLogin());
    }

    void cleanupTestCase()
    {
        // The backend captured this object, so it is dropped before the object goes away.
        TNPicker::setBackend({});
        // Mode 1 with scheme 1 is the dark sky-blue palette the run started from; it is put back
        // because the slots changed the shared theme.
        ThemManger::instance()->changeThemeModel(1);
        ThemManger::instance()->changeThemeData(1);
    }
};

QTEST_MAIN(TestSettingsRoad)
#include "tst_settings_road.moc"
