// The chat's sheets in the real window, as a user reaches them: the display settings from the
// bottom panel (a switch takes effect at once, Esc closes the sheet), the placement editor and
// its cancel, and the mode sheet from the model chip (a new model shows on the chip after "ack").
#include <cmath>

#include <QJsonArray>
#include <QJsonObject>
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

    // Closes the chat pages left open, one back at a time.
    void closeChats()
    {
        for (int i = 0; i < 4 && Navigator::instance()->routeStack().contains("/tn-chat-c2-c-user"); ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
            Navigator::instance()->back();
            QTest::qWait(50);
        }
        QTRY_VERIFY2(!Navigator::instance()->routeStack().contains("/tn-chat-c2-c-user"),
                     qPrintable(Navigator::instance()->routeStack().join(' ')));
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
    }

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

        // Esc closes an open "+" panel and leaves the page open.
        waitStill("plusButton");
        tap(item("plusButton"));
        QTRY_VERIFY(chat->bottomPanelOpen());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!chat->bottomPanelOpen());
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));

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

    // The placement editor hides the history while it is open; left with the back key, it leaves
    // the history where the user had scrolled it.
    void theEditorLeavesTheHistoryInPlace()
    {
        // A long talk, with a time line between its messages.
        QJsonObject aichat = StandinControl::store().value("aichat").toObject();
        QJsonObject histories = aichat.value("histories").toObject();
        QJsonObject mine = histories.value("10001").toObject();
        QJsonArray talk;
        for (int i = 0; i < 40; ++i) {
            const bool bot = i % 2 == 1;
            talk.append(QJsonObject{{"role", bot ? "bot" : "user"}, {"ID", bot ? "10026" : "10001"}, {"type", 0},
                                    {"MsgID", QString("long-%1").arg(i)}, {"content", QString("Line %1 of a long talk").arg(i)},
                                    {"timestamp", 1765900000 + i * 900}});
        }
        mine.insert("2_10026_1", talk);
        histories.insert("10001", mine);
        aichat.insert("histories", histories);
        QVERIFY(StandinControl::setStore("aichat", aichat));

        closeChats();
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", "10026"}, {"type", "bot"}, {"avatar", ""}, {"showName", "Quill"}});
        auto *chat = Registry::instance().find<TnChat2BotController>();
        QVERIFY(chat);
        QTRY_VERIFY_WITH_TIMEOUT(chat->messageList()->count() >= 20, 10000);
        QTRY_VERIFY(idle());
        QTRY_VERIFY(!chat->isFirstHistoryBuild());
        settle();
        QQuickItem *list = item("messageList");
        QVERIFY(list);
        // Scrolled back into the talk with the wheel.
        const qreal newest = list->property("contentY").toReal();
        wheel(list, 3);
        QTRY_VERIFY(std::abs(list->property("contentY").toReal() - newest) > 50);
        waitStill("messageList");
        // The message in the middle of the list (the panel the editor is opened from changes the
        // list's height meanwhile, so its offset alone would not say where it stands).
        const auto middle = [list] {
            int index = -1;
            // A point between two messages holds none: the next one down.
            for (qreal y = list->height() / 2; index < 0 && y < list->height(); y += 4)
                QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, list->width() / 2),
                                          Q_ARG(qreal, list->property("contentY").toReal() + y));
            return index;
        };
        const int scrolledTo = middle();
        const int fullHeight = qRound(list->height());
        QVERIFY2(scrolledTo > 2, qPrintable(QString::number(scrolledTo)));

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
        settle();
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!chat->showBgEditor());
        settle();
        QCOMPARE(item("messageList"), list);
        // Once the bottom bar has settled back to its size, the same stretch of the talk shows
        // (within a few messages: the bottom panel the editor is opened from shrinks the list on
        // the way, and the list keeps its upper edge, not its lower one, meanwhile).
        QTRY_COMPARE(qRound(list->height()), fullHeight);
        QTRY_VERIFY2(std::abs(middle() - scrolledTo) <= 3, qPrintable(QString("%1 -> %2").arg(scrolledTo).arg(middle())));
        closeChats();
    }
};

QTEST_MAIN(TestAiChatSheetsRoad)
#include "tst_aichat_sheets_road.moc"
