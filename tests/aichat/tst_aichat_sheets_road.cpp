// The chat's sheets in the real window, as a user reaches them: the display settings from the
// bottom panel (a switch takes effect at once, Esc closes the sheet), the placement editor and
// its cancel, and the mode sheet from the model chip (a new model shows on the chip after "ack").
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "aichat_link_script.h"
#include "app/startup.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_loading.h"

class TestAiChatSheetsRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    LinkDouble link;

    static bool idle() { return !TNLoading::instance()->showing(); }
    // Sheets live in the window's overlay, which is drawn above the pages.
    QQuickItem *overlayItem(const QString &name) const { return item(name); }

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
    }

    void displayAndModeSheets()
    {
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", "10025"}, {"type", "bot"}, {"avatar", ""}, {"showName", "Wren"}});
        auto *chat = Registry::instance().find<TnChat2BotController>();
        QTRY_COMPARE(chat->messageList()->count(), 2);
        QTRY_COMPARE(chat->modelName(), QString("Lark"));
        QTRY_VERIFY(idle());
        QTRY_VERIFY(!chat->isFirstHistoryBuild());

        // "+" -> "chat settings": the display sheet; its switch hides the background at once.
        waitStill("plusButton");
        tap(item("plusButton"));
        QTRY_VERIFY(chat->bottomPanelOpen());
        QTRY_VERIFY(shown("panelItem_chat_settings"));
        waitStill("panelItem_chat_settings");
        tap(item("panelItem_chat_settings"));
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 1);
        QTRY_VERIFY(shown("row_hideBackground"));
        waitStill("row_hideBackground");
        QVERIFY(!shown("row_responseSequence")); // not a scene
        QVERIFY(!shown("row_physicsEffectSwitch")); // not an official character
        const bool hidden = chat->viewModel()->hideBackground();
        tap(item("switch", overlayItem("row_hideBackground")));
        QTRY_COMPARE(chat->viewModel()->hideBackground(), !hidden);
        // Esc closes the sheet and leaves the page open.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));

        // The placement editor: open from the sheet, drag, cancel restores the stored placement.
        tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_chat_settings"));
        waitStill("panelItem_chat_settings");
        tap(item("panelItem_chat_settings"));
        QTRY_VERIFY(shown("row_background_adjustment"));
        waitStill("row_background_adjustment");
        tap(overlayItem("row_background_adjustment"));
        QTRY_VERIFY(chat->showBgEditor());
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);
        const QString bgX = chat->bgX();
        QQuickItem *editor = item("bgEditor");
        QVERIFY(editor);
        const QPoint from = editor->mapToScene(QPointF(editor->width() / 2, editor->height() / 3)).toPoint();
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(m_window, from + QPoint(20, 0));
        QTest::mouseMove(m_window, from + QPoint(40, 0));
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
        QTRY_VERIFY(chat->bgX() != bgX);
        tap(item("editor_cancel"));
        QTRY_VERIFY(!chat->showBgEditor());
        QCOMPARE(chat->bgX().toDouble(), bgX.toDouble());
        // Esc leaves the editor the same way, and the page stays.
        waitStill("plusButton");
        tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_chat_settings"));
        waitStill("panelItem_chat_settings");
        tap(item("panelItem_chat_settings"));
        QTRY_VERIFY(shown("row_background_adjustment"));
        waitStill("row_background_adjustment");
        tap(overlayItem("row_background_adjustment"));
        QTRY_VERIFY(chat->showBgEditor());
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);
        chat->editorDrag(15, 0);
        QVERIFY(chat->bgX().toDouble() != bgX.toDouble());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!chat->showBgEditor());
        QCOMPARE(chat->bgX().toDouble(), bgX.toDouble());
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));

        // The model chip: the mode sheet; choosing the second model and "ack" shows it on the chip.
        waitStill("modelChip");
        tap(item("modelChip"));
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 1);
        QTRY_VERIFY(shown("modelTile_1"));
        QTRY_VERIFY(idle());
        waitStill("modelTile_1");
        tap(overlayItem("modelTile_1"));
        waitStill("modeAck");
        tap(overlayItem("modeAck"));
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);
        QTRY_COMPARE(chat->modelName(), QString("Heron"));
        QTRY_VERIFY(idle());
        QCOMPARE(StandinControl::store().value("aichat").toObject().value("settings").toObject()
                     .value("10001").toObject().value("Model").toInt(), 2);

        // Opened again, Esc closes it without sending anything.
        tap(item("modelChip"));
        QTRY_VERIFY(shown("modelTile_1"));
        QTRY_VERIFY(idle());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);
        QVERIFY(idle());
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));

        // Player settings -> the supplementary setting: typed, confirmed, stored for this chat.
        waitStill("plusButton");
        tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_supplementary_setting"));
        waitStill("panelItem_supplementary_setting");
        tap(item("panelItem_supplementary_setting"));
        QTRY_VERIFY(shown("sheetRow_editSupplmentSettings"));
        waitStill("sheetRow_editSupplmentSettings");
        tap(item("sheetRow_editSupplmentSettings"));
        QTRY_VERIFY(shown("supplementField"));
        QTRY_VERIFY(idle());
        waitStill("supplementAck");
        tap(item("supplementField"));
        for (const QChar ch : QStringLiteral("Wren hums"))
            QTest::keyClick(m_window, ch.toLatin1());
        QTRY_COMPARE(item("byteCounter")->property("text").toString(), QString("9/4000"));
        tap(item("supplementAck"));
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);
        QTRY_COMPARE(StandinControl::store().value("aichat").toObject().value("usersettings").toObject()
                         .value("10001").toObject().value("2_10025_1").toString(), QString("Wren hums"));

        // A sheet still open when the page closes goes with it, and so does its loading overlay.
        QVERIFY(StandinControl::fault("stall", "get_AI_Chat_Usersetting", "*", {{"seconds", 1}}));
        tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_supplementary_setting"));
        waitStill("panelItem_supplementary_setting");
        tap(item("panelItem_supplementary_setting"));
        QTRY_VERIFY(shown("sheetRow_editSupplmentSettings"));
        waitStill("sheetRow_editSupplmentSettings");
        tap(item("sheetRow_editSupplmentSettings"));
        QTRY_VERIFY(shown("supplementField"));
        QVERIFY(!idle());
        Navigator::instance()->back();
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);
        QTRY_VERIFY(idle());
        QVERIFY(StandinControl::clearFaults());
    }
};

QTEST_MAIN(TestAiChatSheetsRoad)
#include "tst_aichat_sheets_road.moc"
