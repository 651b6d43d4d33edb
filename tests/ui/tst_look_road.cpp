// The look of the shared pieces in the real window, in the dark, light and a custom palette at
// the smallest and largest text size, reached as a user reaches them: a confirm dialog over a chat
// full of bubbles, the chat's bottom sheet and its mode sheet, the character page's pop-up menu,
// the picture picker, the level page, the rank page and the character page scrolled. Each piece's
// texts must be painted (in colours that differ from what lies behind them, inside the window);
// with TALVENOR_ROAD_SHOTS set each piece is saved as <piece>-<palette>-<size>.png.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "app/startup.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "foundation/shared_preferences.h"
#include "foundation/theme.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_image_util.h"
#include "ui/tn_loading.h"

class TestLookRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QTemporaryDir m_home;
    QString m_suffix;

    void shot(const QString &piece) const
    {
        const QString folder = qEnvironmentVariable("TALVENOR_ROAD_SHOTS");
        if (folder.isEmpty())
            return;
        settle();
        QDir().mkpath(folder);
        m_window->grabWindow().save(folder + QLatin1Char('/') + piece + QLatin1Char('-') + m_suffix + QStringLiteral(".png"));
    }
    void paintedAll(const QStringList &names) const
    {
        for (const QString &name : names) {
            QQuickItem *target = item(name);
            QVERIFY2(target, qPrintable(name));
            QVERIFY2(painted(target), qPrintable(name + QLatin1Char(' ') + m_suffix));
        }
    }
    void backToRoot() const
    {
        for (int i = 0; i < 8 && Navigator::instance()->depth() > 1; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
            Navigator::instance()->back();
        }
        QTRY_COMPARE(Navigator::instance()->depth(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
    }

    // A long talk with the lighthouse keeper, so the chat page is full of bubbles.
    static bool seedABusyChat()
    {
        QJsonObject aichat = StandinControl::store().value("aichat").toObject();
        QJsonObject histories = aichat.value("histories").toObject();
        QJsonObject mine = histories.value("10001").toObject();
        QJsonArray talk;
        const char *lines[] = {
            "Is the lamp lit tonight?",
            "*Always.* The sea keeps its promises **badly**, so I keep mine well. The wick is trimmed, the glass is clean and the oil will last till dawn.",
            "Tell me about the storm of last winter, when the boats came in late.",
            "Three boats, one lantern each, and a wind that tore the shutters off the north wall. I counted them in one by one from the gallery, and the last came in with her mast in pieces.",
            "Were you afraid?",
            "Afraid is for the morning after. That night there was only the lamp, the bell and the count: one, two, and a long wait for three.",
            "What do you do when the fog rolls in?",
            "I ring the bell every half minute and keep the log. Fog makes liars of the eyes, so the ears do the work; a keeper learns to hear a hull before it shows.",
        };
        for (int i = 0; i < 8; ++i)
            talk.append(QJsonObject{{"role", i % 2 ? "bot" : "user"}, {"ID", i % 2 ? "10025" : "10001"}, {"type", 0},
                                    {"MsgID", QStringLiteral("h-10025-%1").arg(i + 1)}, {"content", QString::fromUtf8(lines[i])},
                                    {"timestamp", 1765900000 + 30 * i}});
        mine.insert("2_10025_1", talk);
        histories.insert("10001", mine);
        aichat.insert("histories", histories);
        return StandinControl::setStore("aichat", aichat);
    }

    // Every palette a user meets: 0 light, 1 dark, 3 the custom palette saved below.
    static void usePalette(int type)
    {
        ThemManger::instance()->changeThemeModel(type);
        QTest::qWait(400); // the rebuild the palette change asks for
    }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        QVERIFY(seedABusyChat());
        // A custom palette as the editor saves it: its own panel, text and gradient colours.
        QVERIFY(SharedPreferencesTool::putObject(
            "CustomLocalTheme",
            QJsonObject{{"widgetColor", "FFE3ECF4"}, {"titleTextColor", "FF14324A"}, {"bodyColor", "FF2E4A60"},
                        {"secondaryTextColor", "FF4F6B80"}, {"captionTextColor", "FF8AA0B0"},
                        {"backgroundColor", "FFF4F8FB"}, {"antiWhiteColor", "FF0E1E2B"}, {"accentColor", "FFE0703A"},
                        {"black", "FFFFFFFF"}, {"white", "FF000000"}, {"gradientBStart", "FF2F9C95"},
                        {"gradientBEnd", "FF6C5CE7"}}));
        // The user's pictures, where the picker opens.
        QVERIFY(QDir(m_home.path()).mkpath("Pictures/Holidays"));
        for (const char *name : {"harbour-at-dawn.png", "lighthouse.png", "a-rather-long-name-of-a-portrait-picture.png"}) {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(QColor(0x3A, 0x6E, 0x9E));
            QVERIFY(picture.save(m_home.path() + "/Pictures/" + name));
        }
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/.config").toLocal8Bit());
        QVERIFY(!TNPicker::desktopDialogs());

        QVERIFY(RoadSetup::signInAtTheService());
        GlobalConfig::init();
        m_engine = new QQmlApplicationEngine(this);
        m_window = RoadSetup::startClientWindow(*m_engine);
        QVERIFY(m_window);
        attach(m_window);
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        RoadSetup::atTheRootPage();
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 15000);
    }
    void cleanupTestCase()
    {
        TNTODO::instance()->setTextScale(1.0);
    }

    void everyPiece_data()
    {
        QTest::addColumn<int>("palette");
        QTest::addColumn<double>("scale");
        for (const auto &[name, type] : {std::pair{"dark", 1}, {"light", 0}, {"custom", 3}})
            for (const auto &[size, scale] : {std::pair{"small", 0.9}, {"large", 1.1}})
                QTest::newRow(QByteArray(name).append('-').append(size).constData()) << type << scale;
    }
    void everyPiece()
    {
        QFETCH(int, palette);
        QFETCH(double, scale);
        m_suffix = QString::fromLatin1(QTest::currentDataTag());
        backToRoot();
        usePalette(palette);
        TNTODO::instance()->setTextScale(scale);

        // The chat, full of bubbles, from its row in the chats tab.
        tap(item("tabButton0"));
        QTRY_COMPARE(Registry::instance().find<RootTabbarController>()->currentIndex(), 0);
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", "10025"}, {"type", "bot"}, {"avatar", ""}, {"showName", "Wren"}});
        auto *chat = Registry::instance().find<TnChat2BotController>();
        QVERIFY(chat);
        QTRY_COMPARE_WITH_TIMEOUT(chat->messageList()->count(), 8, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        waitStill("plusButton");
        shot("chat");

        // A confirm dialog over the bubbles: "Reply again" under the newest reply.
        tapNamed("chip_replyAgain");
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        waitStill("dialogConfirm");
        paintedAll({"dialogTitle", "dialogContent", "dialogConfirm", "dialogCancel"});
        shot("confirm");
        escape();
        QTRY_VERIFY(!TNDialog::instance()->isShowing());

        tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_chat_settings"));
        waitStill("panelItem_chat_settings");
        shot("pluspanel");

        // The display settings sheet: "+" -> chat settings.
        if (!chat->bottomPanelOpen())
            tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_chat_settings"));
        waitStill("panelItem_chat_settings");
        tap(item("panelItem_chat_settings"));
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 1);
        QTRY_VERIFY(shown("row_hideBackground"));
        waitStill("row_hideBackground");
        shot("sheet");
        escape();
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);

        // The mode sheet and its model tiles, from the model chip.
        if (chat->bottomPanelOpen()) {
            escape();
            QTRY_VERIFY(!chat->bottomPanelOpen());
        }
        QVERIFY(painted(item("modelChip")));
        tapNamed("modelChip");
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(shown("modelTile_1"), 10000);
        waitStill("modelTile_1");
        paintedAll({"modelTile_0", "modelTile_1"});
        shot("modesheet");
        escape();
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);
        backToRoot();

        // The rank page under its picture, from the square's banner.
        tap(item("tabButton3"));
        QTRY_COMPARE(Registry::instance().find<RootTabbarController>()->currentIndex(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(shown("rankBanner0"), 10000);
        tapNamed("rankBanner0");
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/ai-square/tn-bot-list-rank"));
        QTRY_VERIFY_WITH_TIMEOUT(items("roleRow").size() >= 4, 10000);
        waitStill("rankList");
        paintedAll({"rankHeaderName"});
        shot("rank");
        wheel(item("rankList"), -6);
        QTRY_COMPARE(item("rankHeader")->findChild<QQuickItem *>("headerTitle")->opacity(), 1.0);
        shot("rank-scrolled");

        // The character page from a row of the ranking, its menu, then scrolled.
        tap(items("roleRow").constLast());
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/custom-character-page"));
        QTRY_VERIFY_WITH_TIMEOUT(item("goChat"), 10000);
        QTest::qWait(400); // the page's fade-in ends
        tapNamed("characterMore");
        QTRY_VERIFY(item("reportCharacter"));
        waitStill("reportCharacter");
        paintedAll({"reportCharacter"});
        shot("menu");
        escape();
        QTRY_VERIFY(!item("reportCharacter"));
        wheel(item("introPage"), -8);
        QTRY_VERIFY(item("characterTabBar"));
        QTest::qWait(300);
        shot("character-scrolled");
        backToRoot();

        // The level page from the user's assets.
        tap(item("tabButton4"));
        QTRY_COMPARE(Registry::instance().find<RootTabbarController>()->currentIndex(), 4);
        tapNamed("entry_my_assets");
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/myassetsview"));
        tapNamed("levelRights");
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-level-privilege"));
        QTRY_VERIFY_WITH_TIMEOUT(shown("privilegeLevel"), 10000);
        waitStill("privilegeLevel");
        paintedAll({"privilegeLevel"});
        shot("level");
        backToRoot();

        // The picture picker, from the profile's avatar.
        Navigator::instance()->toNamed(QStringLiteral("/edit-profile"));
        QTRY_VERIFY_WITH_TIMEOUT(item("profileAvatar"), 10000);
        tapNamed("profileAvatar");
        QTRY_VERIFY_WITH_TIMEOUT(item("pickerRow_lighthouse.png"), 10000);
        waitStill("pickerOpen");
        paintedAll({"pickerOpen", "pickerCancel", "pickerPath"});
        shot("picker");
        tap(item("pickerRow_lighthouse.png"));
        QTRY_VERIFY(item("pickerOpen")->isEnabled());
        paintedAll({"pickerOpen"});
        shot("picker-chosen");
        tapNamed("pickerOpen");
        QTRY_VERIFY(!item("pickerOpen"));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-image-cropper-page"), 10000);
        tapNamed("cropperTool_save");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/edit-profile"), 10000);
        // The picture just picked shows round, whatever the renderer: its middle is the
        // picture, the corners of its box are the page behind it.
        QQuickItem *avatar = nullptr;
        QTRY_VERIFY((avatar = item("accountAvatar")) && avatar->property("showsFile").toBool());
        waitStill("accountAvatar");
        shot("profile-avatar");
        const QImage drawn = m_window->grabWindow();
        const qreal ratio = drawn.devicePixelRatio();
        const QRectF box = avatar->mapRectToScene(QRectF(0, 0, avatar->width(), avatar->height()));
        const auto at = [&](qreal x, qreal y) { return drawn.pixelColor(QPointF(x * ratio, y * ratio).toPoint()); };
        const QColor picture(0x3A, 0x6E, 0x9E);
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 30;
        };
        QVERIFY2(near(at(box.center().x(), box.center().y()), picture), qPrintable(at(box.center().x(), box.center().y()).name()));
        for (const QPointF corner : {box.topLeft() + QPointF(3, 3), box.topRight() + QPointF(-3, 3),
                                     box.bottomLeft() + QPointF(3, -3), box.bottomRight() + QPointF(-3, -3)})
            QVERIFY2(!near(at(corner.x(), corner.y()), picture), qPrintable(m_suffix));
        backToRoot();
    }

    // The other pages the look was mended on, each opened with its contract's least map or the
    // demo account's own lists, shot in both built-in palettes at the largest size.
    void otherPages_data()
    {
        QTest::addColumn<int>("palette");
        QTest::newRow("dark-large") << 1;
        QTest::newRow("light-large") << 0;
    }
    void otherPages()
    {
        QFETCH(int, palette);
        m_suffix = QString::fromLatin1(QTest::currentDataTag());
        backToRoot();
        usePalette(palette);
        TNTODO::instance()->setTextScale(1.1);
        const QList<std::pair<QString, QVariantMap>> pages = {
            {"/theme-setting", {}},
            {"/add-custom-theme", {}},
            {"/help-page", {}},
            {"/contacts-page", {}},
            {"/my-roles", {{"userId", "10001"}, {"isSelf", true}}},
            {"/my-scenes", {{"otherID", "10001"}, {"myscene_page_type", "normal"}, {"isSelf", true}}},
            {"/officail-role-detail", {{"botID", "25"}}},
            {"/chat-history-export-preview", {}},
        };
        for (const auto &[route, arguments] : pages) {
            Navigator *navigator = Navigator::instance();
            const QVariantMap map = arguments.isEmpty() ? navigator->findRoute(route)->contract.sample() : arguments;
            QVERIFY2(navigator->toNamed(route, map) != 0, qPrintable(route));
            QTRY_COMPARE(navigator->currentRoute(), route);
            QTRY_VERIFY_WITH_TIMEOUT(!stackBusy() && !TNLoading::instance()->showing(), 10000);
            QTest::qWait(600); // pictures and lists arrive
            shot(QString(route).mid(1).replace('/', '-'));
            backToRoot();
        }

        // The emoji panel of a chat with a person: colour glyphs.
        Navigator::instance()->toNamed("/tn-user-chat-page", QVariantMap{{"id", "10002"}, {"type", "user"}, {"showName", "Mira"}});
        QTRY_VERIFY_WITH_TIMEOUT(item("emojiToggle"), 10000);
        tapNamed("emojiToggle");
        QTRY_VERIFY(shown("emojiGrid"));
        waitStill("emojiGrid");
        shot("emoji");
        backToRoot();

        // The placement editor of the chat's background: "+" -> chat settings -> adjust.
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", "10025"}, {"type", "bot"}, {"avatar", ""}, {"showName", "Wren"}});
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        tapNamed("plusButton");
        QTRY_VERIFY(shown("panelItem_chat_settings"));
        waitStill("panelItem_chat_settings");
        tap(item("panelItem_chat_settings"));
        QTRY_VERIFY(shown("row_background_adjustment"));
        waitStill("row_background_adjustment");
        tap(item("row_background_adjustment"));
        QTRY_VERIFY(item("bgEditor"));
        QTest::qWait(400);
        shot("placement-editor");
        escape();
        backToRoot();
    }
};

QTEST_MAIN(TestLookRoad)
#include "tst_look_road.moc"
