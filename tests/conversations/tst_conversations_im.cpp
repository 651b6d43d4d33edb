// The chats tab end to end: the stand-in service for the AI conversations and its messaging side
// for people and AI replies, through the program's own services.
#include <QSignalSpy>
#include <QtTest>

#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "foundation/tn_clock.h"
#include "framework/registry.h"
#include "network/app_config.h"
#include "platform/im/im_manager.h"
#include "services/im_session_bridge.h"
#include "services/message_service.h"
#include "services/new_message_banner.h"
#include "services/tn_message_manager.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"

#include "chat_list_rows.h"

#define J(...) #__VA_ARGS__

namespace {
using ChatRows::find;
using ChatRows::order;
}

class TestConversationsIm : public QObject
{
    Q_OBJECT
    // How far the clock runs ahead of the system's: moved instead of waiting.
    std::shared_ptr<qint64> ahead = std::make_shared<qint64>(0);

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        TNClock::setNowSource([ahead = ahead] { return QDateTime::currentMSecsSinceEpoch() + *ahead; });
        AppConfig::reload();
        QVERIFY(StandinControl::available());
        QVERIFY(StandinControl::reset());
        const QJsonObject session = StandinControl::newSession(QStringLiteral("10001"));
        ChatRows::signIn(session);
        const QString sig = session.value(QStringLiteral("secretkey")).toString();
        ImSessionBridge::shared().currentProfile = [sig]() -> std::optional<ImSessionProfile> {
            return ImSessionProfile{QStringLiteral("10001"), sig, QString(), QStringLiteral("Demo Traveller")};
        };
        // A person wrote before the user signed in.
        StandinControl::imInject(QStringLiteral("10002"), QStringLiteral("10001"), QStringLiteral("Are you there?"));
    }

    void signInChatAndActions()
    {
        TNMessageService *service = TNMessageService::instance();
        service->initTUI();
        service->initMsgListener();
        Registry::instance().lazyPut<ChatListPageController>();
        ChatListPageController *c = Registry::instance().find<ChatListPageController>();
        QVERIFY(c);
        QVERIFY(c->rows().isEmpty());
        // Live updates are held until a second after the last load, on the test's clock.

        // Signing in to instant messaging loads the tab: the AI conversations of the service
        // and the person's conversation, newest first below the pin; what the person wrote is
        // unread, as the messaging side counts it.
        service->imConnnect();
        QTRY_VERIFY2_WITH_TIMEOUT(c->rows().size() == 5, qPrintable(order(*c).join(QLatin1Char(' '))), 10000);
        QCOMPARE(order(*c), (QStringList{"bot:26", "user:10002*", "bot:10025", "scene:7", "bot:25"}));
        QCOMPARE(find(*c, QStringLiteral("10002"), QStringLiteral("user"))->lastMsg, QStringLiteral("Are you there?"));
        QCOMPARE(find(*c, QStringLiteral("10002"), QStringLiteral("user"))->showName, QStringLiteral("Mira"));
        *ahead += 1000;
        QVERIFY(!c->isUpdateSuspended());

        // A reply in the open chat updates its row without a mark.
        TNMessageManager::instance()->enterChatWithUser(QStringLiteral("bot"), QStringLiteral("10025"), TNMessageManager::ChatKind::c2b);
        const qint64 now = TNClock::nowMs() / 1000;
        StandinControl::imInject(QStringLiteral("@RBT#AI"), QStringLiteral("10001"),
                             QString::fromLatin1(J({"AIType": "2", "botID": "10025", "indexID": "1", "contentType": "1",
                                                    "content": "The lamp is lit."}))
                                 .replace(QStringLiteral("}"), QStringLiteral(", \"AI_MsgTime\": %1}").arg(now - 30)));
        QTRY_COMPARE_WITH_TIMEOUT(find(*c, QStringLiteral("10025"), QStringLiteral("bot"))->lastMsg, QStringLiteral("The lamp is lit."), 5000);
        QVERIFY(!find(*c, QStringLiteral("10025"), QStringLiteral("bot"))->isUnread);
        QCOMPARE(order(*c).mid(1, 2), (QStringList{"user:10002*", "bot:10025"}));
        TNMessageManager::instance()->leaveChat();

        // A message from another person: a new row at the top with a mark, and a banner.
        const int banners = TNNewMessageBanner::instance()->shownCount();
        QTest::qWait(1100); // the service stamps whole seconds: this one is newer
        StandinControl::imInject(QStringLiteral("10003"), QStringLiteral("10001"), QStringLiteral("Tea later?"));
        QTRY_VERIFY_WITH_TIMEOUT(find(*c, QStringLiteral("10003"), QStringLiteral("user")), 10000);
        QCOMPARE(order(*c).at(1), QStringLiteral("user:10003*"));
        QCOMPARE(find(*c, QStringLiteral("10003"), QStringLiteral("user"))->showName, QStringLiteral("\u5065\u4e8c"));
        QVERIFY(c->hasUnreadFriendMessage());
        QTRY_COMPARE(TNNewMessageBanner::instance()->shownCount(), banners + 1);
        QCOMPARE(TNNewMessageBanner::instance()->peerID(), QStringLiteral("10003"));
        QVERIFY(TNMessageManager::instance()->unreadFlag(QStringLiteral("user10003")));

        // Opening it clears the mark; pinning and deleting a person act on the messaging service.
        c->toChatPageView(QStringLiteral("10002"), QStringLiteral("user"));
        c->pinItem(QStringLiteral("10002"), QStringLiteral("user"));
        QTRY_VERIFY_WITH_TIMEOUT(find(*c, QStringLiteral("10002"), QStringLiteral("user"))->isPinned, 5000);
        QCOMPARE(order(*c).mid(0, 2), (QStringList{"user:10002", "bot:26"})); // both pinned: newest first
        c->deletItem(QStringLiteral("10002"), QStringLiteral("user"));
        QTRY_VERIFY_WITH_TIMEOUT(!find(*c, QStringLiteral("10002"), QStringLiteral("user")), 5000);
        QSignalSpy refreshed(c, &ChatListPageController::refreshFinished);
        c->onRefresh();
        QVERIFY(refreshed.wait(10000));
        QVERIFY(find(*c, QStringLiteral("10003"), QStringLiteral("user")));
        QVERIFY(!find(*c, QStringLiteral("10002"), QStringLiteral("user")));
        QVERIFY(find(*c, QStringLiteral("10003"), QStringLiteral("user"))->isUnread); // the stored flag
    }

    void cleanupTestCase() { TNClock::reset(); }
};

QTEST_MAIN(TestConversationsIm)
#include "tst_conversations_im.moc"
