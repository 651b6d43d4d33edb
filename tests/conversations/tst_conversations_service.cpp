// The chats tab against the local stand-in service: the real API client and wire format.
#include <QSignalSpy>
#include <QtTest>

#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/notifacation_detail/notifacation_detail_controller.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_clock.h"
#include "framework/registry.h"
#include "network/app_config.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

#include "chat_list_rows.h"

namespace {
// Turns the rows into short strings such as "bot:26^", type then id with a caret when pinned, so
// that one list compare checks which rows exist, their positions and their pins.
QStringList order(const ChatListPageController &c)
{
    QStringList out;
    for (const auto &r : c.rows())
        out.append(r.type + QLatin1Char(':') + r.botID + (r.isPinned ? QStringLiteral("^") : QString()));
    return out;
}

using ChatRows::find;
}

// Each test builds its own controller and works on a service that init() has just put back to its
// seed and signed into as user 10001. The tests may therefore delete or hide rows without
// disturbing each other. Row lookups go through find(), whose result is null once a row is gone;
// several checks wait for exactly that.
class TestConversationsService : public QObject
{
    Q_OBJECT

    void reload(ChatListPageController *c)
    {
        // The callback writes to this local by reference, so the wait for it has to stay inside
        // this function.
        bool done = false;
        c->getConversationList([&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        AppConfig::reload();
    }
    void init()
    {
        // The registry is one object for the whole process. Without this, a test would find what
        // the previous one had registered.
        Registry::instance().clear();
        TestSupport::resetPreferences();
        // A failed check in init() makes Qt Test skip the test function, so a service that is not
        // running shows up here and not as a timeout later on.
        QVERIFY(StandinControl::available());
        QVERIFY(StandinControl::reset());
        const QJsonObject session = StandinControl::newSession(QStringLiteral("10001"));
        // The session needs a non-empty verify value before it is used to sign in.
        QVERIFY(!session.value(QStringLiteral("verify")).toString().isEmpty());
        ChatRows::signIn(session);
    }
    void cleanup()
    {
        // Clock and dialog are shared by the whole process. This runs after a failed test too, so
        // a moved clock or a dialog left open does not reach the next one.
        TNClock::reset();
        if (TNDialog::instance()->isShowing())
            TNDialog::instance()->close();
    }

    void seededConversationsInOrder()
    {
        ChatListPageController c;
        c.start();
        reload(&c);
        // Pinned first, then newest first, from the AI chat histories.
        QCOMPARE(order(c), (QStringList{"bot:26^", "bot:10025", "scene:7", "bot:25"}));
        // The compare above ends the test on a mismatch, so by now the rows are known to exist and
        // the results of find() can be dereferenced.
        const ConversationData *custom = find(c, QStringLiteral("10025"), QStringLiteral("bot"));
        QCOMPARE(custom->showName, QStringLiteral("Wren"));
        // Only the scheme and host are compared; the port may vary.
        QVERIFY(custom->avatar.startsWith(QStringLiteral("http://127.0.0.1:")));
        QCOMPARE(custom->lastMsgTime, qint64(1765900030));
        QVERIFY(custom->lastMsg.contains(QStringLiteral("promises")));
        QCOMPARE(find(c, QStringLiteral("7"), QStringLiteral("scene"))->showName, QStringLiteral("The Night Ferry"));
        const ConversationData *pinned = find(c, QStringLiteral("26"), QStringLiteral("bot"));
        // Its row shows the newest line of the history it opens on.
        QCOMPARE(pinned->lastMsgTime, qint64(1765910000));
        QVERIFY(pinned->lastMsg.contains(QStringLiteral("bread")));
        QCOMPARE(c.placeHoldType(), CommonPlaceHold::normal);
    }

    void pinHideAndDeleteActOnTheService()
    {
        ChatListPageController c;
        c.start();
        reload(&c);
        // pinItem() is a toggle: this call pins 10025, and the same call below takes the pin off
        // 26.
        c.pinItem(QStringLiteral("10025"), QStringLiteral("bot"));
        // find() runs again on every poll, so no pointer to a row is held while the list changes.
        QTRY_VERIFY_WITH_TIMEOUT(find(c, QStringLiteral("10025"), QStringLiteral("bot"))->isPinned, 10000);
        c.pinItem(QStringLiteral("26"), QStringLiteral("bot"));
        QTRY_VERIFY_WITH_TIMEOUT(!find(c, QStringLiteral("26"), QStringLiteral("bot"))->isPinned, 10000);
        // The last message of 10025 is older than that of 26 (1765900030 against 1765910000), so
        // it can only lead because a pin outranks time.
        QCOMPARE(order(c).first(), QStringLiteral("bot:10025^"));

        // Hiding first asks through the shared dialog. The row goes after confirmTapped(), and
        // deletItem() below follows the same path.
        c.hideItem(QStringLiteral("7"), QStringLiteral("scene"));
        QVERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->confirmTapped();
        QTRY_VERIFY_WITH_TIMEOUT(!find(c, QStringLiteral("7"), QStringLiteral("scene")), 10000);
        c.deletItem(QStringLiteral("25"), QStringLiteral("bot"));
        TNDialog::instance()->confirmTapped();
        QTRY_VERIFY_WITH_TIMEOUT(!find(c, QStringLiteral("25"), QStringLiteral("bot")), 10000);

        // A new reload shows what the service now holds.
        reload(&c);
        QCOMPARE(order(c), (QStringList{"bot:10025^", "bot:26"}));

        // A refused command keeps the row and shows the service's text.
        QVERIFY(StandinControl::fault(QStringLiteral("code4"), QStringLiteral("delete_AI_Chat_History"), QStringLiteral("*"),
                                      {{QStringLiteral("count"), 1}}));
        // The counter may already hold toasts shown earlier, so the test looks for a rise and not
        // for a fixed number.
        const int toasts = TNToast::instance()->shownCount();
        c.deletItem(QStringLiteral("26"), QStringLiteral("bot"));
        TNDialog::instance()->confirmTapped();
        QTRY_VERIFY_WITH_TIMEOUT(TNToast::instance()->shownCount() > toasts, 10000);
        // Checked after the toast, when the refusal has been handled; an earlier check would pass
        // simply because the answer had not come yet.
        QVERIFY(find(c, QStringLiteral("26"), QStringLiteral("bot")));
    }

    void newRowsTakeNamesFromTheService()
    {
        ChatListPageController c;
        c.start();
        reload(&c);
        // The clock moves past the second after the reload, so messages are no longer held.
        TNClock::setNowSource([] { return QDateTime::currentMSecsSinceEpoch() + 2000; });
        // The message carries a sender id and no name, so the "Mira" expected below has to be
        // looked up.
        ImIncomingMessage message;
        message.elemType = 1;
        message.text = QStringLiteral("hello there");
        message.sender = QStringLiteral("10002");
        // This is real time in seconds; only TNClock was moved ahead.
        message.timestamp = QDateTime::currentSecsSinceEpoch();
        c.imRecivedMessage(message);
        QTRY_VERIFY_WITH_TIMEOUT(find(c, QStringLiteral("10002"), QStringLiteral("user")), 10000);
        const ConversationData *mira = find(c, QStringLiteral("10002"), QStringLiteral("user"));
        QCOMPARE(mira->showName, QStringLiteral("Mira"));
        QVERIFY(mira->isUnread);
        // Position 1 is right behind the pinned 26: the new row has the latest time of the
        // unpinned ones, but does not pass a pin.
        QCOMPARE(order(c).at(1), QStringLiteral("user:10002"));

        // A message the user sends also creates a missing row: 10026 is not among the four seeded
        // ones. Unlike the received message, it must not leave the row unread.
        c.imSendMessageCallback(AiEcho{QStringLiteral("first words"), 0, QDateTime::currentSecsSinceEpoch(),
                                       QStringLiteral("10026"), QStringLiteral("bot")});
        QTRY_VERIFY_WITH_TIMEOUT(find(c, QStringLiteral("10026"), QStringLiteral("bot")), 10000);
        QCOMPARE(find(c, QStringLiteral("10026"), QStringLiteral("bot"))->showName, QStringLiteral("Quill"));
        QVERIFY(!find(c, QStringLiteral("10026"), QStringLiteral("bot"))->isUnread);
    }

    void noticesFromTheService()
    {
        AnnouncementController a;
        a.start();
        a.refreshData();
        QTRY_VERIFY_WITH_TIMEOUT(!a.refreshing(), 10000);
        QCOMPARE(a.merged().size(), 3);
        QCOMPARE(a.merged().first().ID, QStringLiteral("9002")); // newest first
        QCOMPARE(a.merged().at(1).kind, NoticeItem::Reward);
        QVERIFY(a.hasUnread());
        QVERIFY(a.popupOpen());
        // Only one of the three merged notices belongs in the popup.
        QCOMPARE(a.popupNotices().size(), 1);
        // gotIt() is checked for closing the popup, and readAllNotis() for clearing the unread
        // state.
        a.gotIt();
        QVERIFY(!a.popupOpen());
        a.readAllNotis();
        QVERIFY(!a.hasUnread());

        NotifacationDetailController d;
        // The id is handed over before start(), so it is in place when the page begins to load.
        d.setArguments(QVariantMap{{QStringLiteral("notifacation_id"), QStringLiteral("9001")},
                                   {QStringLiteral("notifacation_title"), QStringLiteral("Welcome to Talvenor")}});
        d.start();
        QTRY_VERIFY_WITH_TIMEOUT(d.loaded(), 10000);
        // The link is expected in its raw bracket form, so the content must reach the controller
        // without being rendered or stripped.
        QVERIFY(d.content().contains(QStringLiteral("[guide](https://talvenor.test/guide)")));
    }
};

// The class is declared in a source file, so the moc output has to be included below it for its
// slots to be found and linked.
QTEST_MAIN(TestConversationsService)
#include "tst_conversations_service.moc"
