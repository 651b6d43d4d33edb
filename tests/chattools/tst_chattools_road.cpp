// The chat tools in the real window, as a user reaches them: from an AI chat, the "+" button,
// the save-slot menu into the slot list (a save made there shows up), back, then the
// player-settings menu into the memory page, which shows the memory the service keeps.
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "aichat/aichat_link_script.h"
#include "app/startup.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/chattools/archive_page/tn_archive_page_controller.h"
#include "features/chattools/edit_memory/edit_memory_page_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_loading.h"

class TestChatToolsRoad : public QObject
{
    Q_OBJECT
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    LinkDouble link;

    QList<QQuickItem *> items(const QString &name) const
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> queue{m_window->contentItem()};
        while (!queue.isEmpty()) {
            QQuickItem *next = queue.takeFirst();
            if (next->objectName() == name && next->isVisible())
                found.append(next);
            queue.append(next->childItems());
        }
        return found;
    }
    // The visible item of that name on the top page (the last one found, drawn on top).
    QQuickItem *item(const QString &name) const { return items(name).value(items(name).size() - 1); }
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    bool shown(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i && i->width() > 0 && i->height() > 0;
    }
    QStringList texts(QQuickItem *root) const
    {
        QStringList out;
        QList<QQuickItem *> queue{root};
        while (!queue.isEmpty()) {
            QQuickItem *next = queue.takeFirst();
            const QVariant text = next->property("text");
            if (text.isValid() && next->isVisible())
                out << text.toString();
            queue.append(next->childItems());
        }
        return out;
    }
    static bool idle() { return !TNLoading::instance()->showing(); }
    // Waits until the named item stops moving (a page sliding in, a panel or sheet opening).
    void settle(const QString &name)
    {
        // The route stack takes no input while a page slides.
        QList<QQuickItem *> queue{m_window->contentItem()};
        while (!queue.isEmpty()) {
            QQuickItem *next = queue.takeFirst();
            if (next->inherits("QQuickStackView"))
                QTRY_VERIFY(!next->property("busy").toBool());
            queue.append(next->childItems());
        }
        QPointF last(-1e9, -1e9);
        for (int i = 0; i < 60; ++i) {
            QQuickItem *target = item(name);
            const QPointF now = target ? target->mapToScene(QPointF(0, 0)) : QPointF(-1e9, -1e9);
            if (target && now == last && target->width() > 0)
                return;
            last = now;
            QTest::qWait(50);
        }
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        const QString verify = StandinControl::newSession("10001").value("verify").toString();
        GlobalConfig::init();
        m_engine = new QQmlApplicationEngine(this);
        QVERIFY(GlobalConfig::initApp(*m_engine));
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        link.realApi = true;
        link.realUi = true;
        link.install();
        AiChatLinkScript::signIn("10001", verify, "Demo");
        AiChatLinkScript::echoSends(link, "10001");
        QTRY_VERIFY(Navigator::instance()->depth() >= 1);
        Navigator::instance()->until("/root-tabbar");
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
        settle("plusButton");
        tap(item("plusButton"));
        QTRY_VERIFY(chat->bottomPanelOpen());
        QTRY_VERIFY(shown("panelItem_archive"));
        settle("panelItem_archive");
        tap(item("panelItem_archive"));
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 1);
        QTRY_VERIFY(shown("sheetRow_new_archive"));
        settle("sheetRow_new_archive");
        tap(item("sheetRow_new_archive"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-archive-confirm-page"));
        QTRY_VERIFY(shown("archiveConfirm"));
        QTRY_VERIFY(idle());
        settle("archiveConfirm");
        QVERIFY(texts(item("archivePreview")).contains("Is the lamp lit tonight?"));
        tap(item("archiveNote"));
        for (const QChar ch : QStringLiteral("by the lamp"))
            QTest::keyClick(m_window, ch.toLatin1());
        QTRY_VERIFY(texts(m_window->contentItem()).contains("11/3000"));
        tap(item("archiveConfirm"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        QTRY_VERIFY(idle());
        settle("plusButton");

        // The slot list shows the new save.
        tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_archive"));
        settle("panelItem_archive");
        tap(item("panelItem_archive"));
        QTRY_VERIFY(shown("sheetRow_load_save"));
        settle("sheetRow_load_save");
        tap(item("sheetRow_load_save"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-archive-page"));
        QTRY_VERIFY(shown("archiveRow0"));
        QTRY_VERIFY(idle());
        settle("archiveRow0");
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
        settle("plusButton");

        // Player settings -> memory: the page shows what the service keeps.
        tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_supplementary_setting"));
        settle("panelItem_supplementary_setting");
        tap(item("panelItem_supplementary_setting"));
        QTRY_VERIFY(shown("sheetRow_edit_memory"));
        settle("sheetRow_edit_memory");
        tap(item("sheetRow_edit_memory"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/edit-memory-page"));
        QTRY_VERIFY(Registry::instance().find<EditMemoryPageController>()->loaded());
        settle("memoryConfirm");
        QTRY_VERIFY(texts(item("memorySum")).contains("They met at the lighthouse."));
        QVERIFY(texts(item("memoryImp")).contains("Wren fears ships."));
        QVERIFY(shown("memoryConfirm"));
        tap(item("memoryConfirm"));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
    }
};

QTEST_MAIN(TestChatToolsRoad)
#include "tst_chattools_road.moc"
