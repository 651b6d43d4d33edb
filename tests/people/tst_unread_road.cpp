// What the lists say about unread messages, in the real window against the stand-in, with a
// second client beside it: the demo user (this window) and Ada (a messaging client of her own)
// talk, and after every step each dot, count, preview and row is checked against what the
// messaging side holds. The chat is read from every page that opens it (the row, the banner,
// the contacts and the profile), the marks survive a sign-out and sign-in, a topic read while
// messages arrive counts none of them, the topic chat checks the sign-in when the app comes
// back to the foreground, and an AI chat's row follows a storyline switch.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QtTest>

#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/aichat/chat_page/tn_chat2_bot_view_model.h"
#include "features/aichat/common/aichat_message_list.h"
#include "features/chattools/storyline/chat_storyline_page_controller.h"
#include "features/communities/community_chat_page/community_chat_page_controller.h"
#include "features/communities/community_home/communities_screens.h"
#include "features/communities/community_home/community_home_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/people/user_chat/tn_user_chat_page_controller.h"
#include "app/root_tabbar/root_tabbar_controller.h"
#include "app/startup.h"
#include "foundation/language.h"
#include "framework/app_events.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im/im_test_people.h"
#include "services/message_service.h"
#include "services/session/user_service.h"
#include "support/chat_road.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"

namespace {
const QString demoID = QStringLiteral("10001");
const QString adaID = QStringLiteral("10005");
const QString tomasID = QStringLiteral("10006");
}

class TestUnreadRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    std::unique_ptr<TestPerson> m_ada;
    QObject m_adaPage;
    QString m_topic;

    ChatListPageController *list() const { return Registry::instance().find<ChatListPageController>(); }

    // The row of a conversation as the list holds it; none when there is no such row.
    std::optional<ConversationData> row(const QString &type, const QString &id) const
    {
        if (!list())
            return std::nullopt;
        for (const ConversationData &r : list()->rows()) {
            if (r.botID == id && r.type == type)
                return r;
        }
        return std::nullopt;
    }
    // Whether the row's dot shows in the window (its tab must be the one shown).
    bool dotShown(const QString &type, const QString &id) const
    {
        QQuickItem *r = item(QStringLiteral("chatRow_") + type + QLatin1Char('_') + id);
        QQuickItem *dot = r ? item(QStringLiteral("unreadDot"), r) : nullptr;
        return dot && dot->isVisible();
    }
    // The messaging side's count of what the demo user has not read from a person.
    static int countOnTheService(const QString &peer)
    {
        const QJsonObject conversations = StandinControl::store().value("im").toObject().value("conversations").toObject();
        return conversations.value(demoID).toObject().value("c2c_" + peer).toObject().value("unread").toInt(-1);
    }
    // The list, the row's dot, the friends tab's dot and the service all say the same.
    void expectUnread(const QString &peer, bool unread)
    {
        QTRY_COMPARE_WITH_TIMEOUT(countOnTheService(peer) > 0, unread, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(row("user", peer).has_value(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(row("user", peer)->isUnread, unread, 10000);
        if (Navigator::instance()->currentRoute() == QLatin1String("/root-tabbar")) {
            const bool onFriends = list()->currentTab() == 1;
            QTRY_COMPARE_WITH_TIMEOUT(shown("friendTabDot"), anyPersonUnread() && !onFriends, 5000);
            if (onFriends)
                QTRY_COMPARE_WITH_TIMEOUT(dotShown("user", peer), unread, 5000);
        }
    }
    bool anyPersonUnread() const
    {
        for (const ConversationData &r : list()->rows())
            if (r.type == QLatin1String("user") && r.isUnread)
                return true;
        return false;
    }
    // Ada writes to the demo user from her own client (`live`: the demo user's list hears it).
    void adaSays(const QString &text, bool live = true)
    {
        std::optional<int> sent;
        V2TIMMessageManager *messages = m_ada->client->getMessageManager();
        messages->createTextMessage(text, [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &created) {
            if (!created.data) {
                sent = created.code;
                return;
            }
            messages->sendMessage(created.data->id, demoID, QString(), QString(), QString(), {},
                                  [&](const V2TimValueCallback<V2TimMessage> &r) { sent = r.code; });
        });
        QTRY_VERIFY_WITH_TIMEOUT(sent.has_value(), 10000);
        QCOMPARE(*sent, 0);
        if (live)
            QTRY_COMPARE_WITH_TIMEOUT(row("user", adaID).value_or(ConversationData()).lastMsg, text, 10000);
    }
    RootTabbarController *rootPage() const { return Registry::instance().find<RootTabbarController>(); }
    // The app goes to the background with Ada's chat on top, the messaging session lapses there
    // (`lapse`), and the app comes back: the user is asked to sign in again instead of staying in
    // a dead chat; Ada writes twice before the user is back, and afterwards the list says what
    // the service holds.
    void lapseInTheBackground(const std::function<void()> &lapse, const QString &first, const QString &second)
    {
        showChatTab(1);
        tapNamed("chatRow_user_" + adaID);
        waitChatWith(adaID);
        expectUnread(adaID, false);
        AppEvents::instance()->applicationStateChanged(Qt::ApplicationInactive);
        lapse();
        AppEvents::instance()->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/quick-login"), 10000);
        QVERIFY(!Userservice::instance()->isLogin());
        adaSays(first, false);
        adaSays(second, false);
        QTRY_COMPARE_WITH_TIMEOUT(countOnTheService(adaID), 2, 10000);
        signInThroughTheWindow();
        showChatTab(0);
        expectUnread(adaID, true);
        QTRY_COMPARE_WITH_TIMEOUT(row("user", adaID)->lastMsg, second, 10000);
        QCOMPARE(countOnTheService(adaID), 2);
        // The chat opens on what came meanwhile and reads it.
        showChatTab(1);
        tapNamed("chatRow_user_" + adaID);
        waitChatWith(adaID);
        QTRY_VERIFY_WITH_TIMEOUT(ChatRoad::cellShows(*this, second), 10000);
        expectUnread(adaID, false);
        backToTheList();
        expectUnread(adaID, false);
        // Ada's next line arrives live again.
        adaSays(QStringLiteral("Back online?"));
        expectUnread(adaID, true);
        showChatTab(1);
        tapNamed("chatRow_user_" + adaID);
        waitChatWith(adaID);
        expectUnread(adaID, false);
        backToTheList();
    }
    void backToTheList()
    {
        for (int i = 0; i < 5 && Navigator::instance()->currentRoute() != QLatin1String("/root-tabbar"); ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
            escape();
            (void)QTest::qWaitFor([] { return Navigator::instance()->currentRoute() == QLatin1String("/root-tabbar"); }, 2000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
    }
    void showTab(int index)
    {
        tapNamed(QStringLiteral("tabButton%1").arg(index));
        settle();
    }
    void showChatTab(int index)
    {
        showTab(0);
        tapNamed(QStringLiteral("chatTab%1").arg(index));
        QTRY_COMPARE(list()->currentTab(), index);
    }
    void waitChatWith(const QString &peer)
    {
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-user-chat-page"), 5000);
        auto *chat = Registry::instance().find<TnUserChatPageController>();
        QVERIFY(chat);
        QCOMPARE(chat->peerID(), peer);
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        ImConnection::setDefaults(3000, 50, 400);
        QVERIFY(StandinControl::reset());
        // The demo content: Ada's last message waits unread, two friend requests wait.
        QFile demo(QStringLiteral(PEOPLE_DEMO_IM));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QVERIFY(StandinControl::setStore("im", QJsonDocument::fromJson(demo.readAll()).object()));
        // The demo user is a member of the official communities.
        QJsonObject groups = StandinControl::store().value("imgroups").toObject();
        QJsonObject all = groups.value("groups").toObject();
        // Ada is a member wherever the demo user is.
        for (const QString &id : all.keys()) {
            QJsonObject group = all.value(id).toObject();
            QJsonArray members = group.value("members").toArray();
            auto isMember = [&members](const QString &user) {
                for (const QJsonValue &m : members)
                    if (m.toObject().value("userID").toString() == user)
                        return true;
                return false;
            };
            QStringList joining;
            if (id.startsWith(QLatin1String("@TGS#_pelune_")) && !isMember(demoID))
                joining << demoID;
            if (!isMember(adaID))
                joining << adaID;
            for (const QString &user : joining)
                members.append(QJsonObject{{"userID", user}, {"role", 200}, {"nameCard", ""}, {"muteUntil", 0},
                                           {"joinTime", 1765000000}, {"customInfo", QJsonObject()}});
            group.insert("members", members);
            all.insert(id, group);
        }
        groups.insert("groups", all);
        QVERIFY(StandinControl::setStore("imgroups", groups));

        m_ada = std::make_unique<TestPerson>(adaID, QStringLiteral("Ada"));
        QVERIFY(m_ada->connect());
        m_ada->manager->enterChatWithUser(QStringLiteral("user"), demoID, TNMessageManager::ChatKind::c2c, {}, {}, &m_adaPage);

        GlobalConfig::init();
        openClientWindow(this);
    }

    void aFirstSignInShowsWhatWaits()
    {
        signInThroughTheWindow();
        QTRY_VERIFY_WITH_TIMEOUT(list() && row("user", adaID).has_value(), 10000);
        expectUnread(adaID, true);
        expectUnread(tomasID, false);
        // Two requests wait: the contacts entry says so from the first sign-in on.
        QTRY_VERIFY_WITH_TIMEOUT(shown("contactsBadge"), 10000);
    }

    void theRowOpensAndReads()
    {
        showChatTab(1);
        // On the friends tab its own dot is gone; the row's dot shows instead.
        QTRY_VERIFY(!shown("friendTabDot"));
        QTRY_VERIFY(dotShown("user", adaID));
        tapNamed("chatRow_user_" + adaID);
        waitChatWith(adaID);
        expectUnread(adaID, false);
        // Ada writes while her chat is open: read as it comes.
        adaSays(QStringLiteral("Did you see the lighthouse?"));
        QTRY_VERIFY_WITH_TIMEOUT(ChatRoad::cellShows(*this, QStringLiteral("Did you see the lighthouse?")), 10000);
        expectUnread(adaID, false);
        backToTheList();
        expectUnread(adaID, false);
        QCOMPARE(row("user", adaID)->lastMsg, QString("Did you see the lighthouse?"));
        // A reload agrees with what the list says.
        list()->onRefresh();
        QTest::qWait(300);
        expectUnread(adaID, false);
    }

    void theBannerLeadsToTheChat()
    {
        // The banner finds the user on another tab and brings the chats tab, where the row waits.
        showChatTab(1);
        showTab(4);
        QTRY_COMPARE(rootPage()->currentIndex(), 4);
        adaSays(QStringLiteral("Are you coming tonight?"));
        QTRY_VERIFY_WITH_TIMEOUT(shown("newMessageBanner"), 5000);
        tapNamed("newMessageBanner");
        QTRY_COMPARE_WITH_TIMEOUT(rootPage()->currentIndex(), 0, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shown("chatRow_user_" + adaID), 5000);
        expectUnread(adaID, true);
        tapNamed("chatRow_user_" + adaID);
        waitChatWith(adaID);
        expectUnread(adaID, false);
        backToTheList();
        expectUnread(adaID, false);
    }

    void theProfileOpensAndReads()
    {
        showChatTab(0);
        adaSays(QStringLiteral("Bring the map"));
        expectUnread(adaID, true);
        // The banner over the header goes with its close button (banners then rest a minute).
        QTRY_VERIFY_WITH_TIMEOUT(shown("newMessageBanner"), 5000);
        tapNamed("newMessageBannerClose");
        QTRY_VERIFY_WITH_TIMEOUT(!shown("newMessageBanner"), 5000);
        expectUnread(adaID, true);
        tapNamed("contactsEntry");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
        tapNamed("friendRow_" + adaID);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/user-profile"), 5000);
        tapNamed("profileChat");
        waitChatWith(adaID);
        expectUnread(adaID, false);
        backToTheList();
        expectUnread(adaID, false);
        QCOMPARE(row("user", adaID)->lastMsg, QString("Bring the map"));
    }

    void signingOutAndInKeepsTheMarks()
    {
        adaSays(QStringLiteral("Still there?"));
        expectUnread(adaID, true);
        showTab(4);
        wheelUntilShown("personalScroll", "entry_system_settings");
        tapNamed("entry_system_settings");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/settings"), 5000);
        wheelUntilShown("settingsColumn", "rowLogOut");
        tapNamed("rowLogOut");
        QTRY_VERIFY_WITH_TIMEOUT(item("dialogConfirm"), 5000);
        QTest::qWait(300); // the dialog settles before it takes taps
        tapNamed("dialogConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/quick-login"), 10000);
        signInThroughTheWindow();
        showChatTab(0);
        QTest::qWait(1200); // the list reloads after the sign-in
        expectUnread(adaID, true);
        expectUnread(tomasID, false);
        QCOMPARE(row("user", adaID)->lastMsg, QString("Still there?"));
        // Read again from the row.
        showChatTab(1);
        tapNamed("chatRow_user_" + adaID);
        waitChatWith(adaID);
        expectUnread(adaID, false);
        backToTheList();
        showChatTab(0);
        expectUnread(adaID, false);
    }

    // The connection goes while the app is away and the signature expires with it: the next
    // connection's sign-in is refused.
    void aSessionLapsedAwayAsksToSignInAgain()
    {
        lapseInTheBackground(
            [] {
                QVERIFY(StandinControl::imDrop(demoID) > 0);
                QVERIFY(StandinControl::imExpire(demoID));
            },
            QStringLiteral("Are you asleep?"), QStringLiteral("Call me when you wake"));
    }

    // The connection stayed, but the service no longer counts the user signed in: the check on
    // returning to the foreground finds it.
    void theForegroundCheckFindsALapsedSession()
    {
        lapseInTheBackground([] { QVERIFY(StandinControl::imFail(QStringLiteral("getLoginStatus"), ImCode::notLoggedIn, 1)); },
                             QStringLiteral("Hello again"), QStringLiteral("Are you there?"));
    }

    void aTopicReadWhileMessagesArriveCountsNone()
    {
        showTab(1);
        CommunityHomeController *home = CommunitiesScreens::instance()->home();
        QTRY_VERIFY_WITH_TIMEOUT(home && !home->topicSections().isEmpty(), 10000);
        // A topic where members talk (not an announcement topic).
        const QStringList announcements = TNMessageService::instance()->announcementTopicIDs();
        QStringList seen;
        for (const TopicSection &section : home->topicSections())
            for (const V2TimTopicInfo &topic : section.topics) {
                seen.append(topic.topicID);
                if (m_topic.isEmpty() && !announcements.contains(topic.topicID) && !topic.topicID.endsWith(QLatin1String("_notice")))
                    m_topic = topic.topicID;
            }
        QVERIFY2(!m_topic.isEmpty(), qPrintable(seen.join(QLatin1Char(' '))));
        QTRY_VERIFY_WITH_TIMEOUT(item("topicRow_" + m_topic), 5000);
        tapNamed("topicRow_" + m_topic);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-chat-page"), 5000);
        auto topicRow = [&] {
            for (const QVariant &r : home->rows()) {
                const QVariantMap m = r.toMap();
                if (m.value("topicID").toString() == m_topic)
                    return m;
            }
            return QVariantMap();
        };
        // Three lines arrive while the topic is open.
        auto *chat = Registry::instance().find<CommunityChatPageController>();
        QVERIFY(chat);
        auto listed = [chat](const QString &line) {
            for (int i = 0; i < chat->messages()->count(); ++i)
                if (chat->messages()->at(i)->content.value_or(QString()) == line)
                    return true;
            return false;
        };
        for (const QString &line : {QStringLiteral("First light"), QStringLiteral("Second light"), QStringLiteral("Third light")}) {
            QVERIFY2(!StandinControl::imInjectGroup(QStringLiteral("10002"), m_topic, line).isEmpty(), qPrintable(m_topic));
            QTRY_VERIFY2_WITH_TIMEOUT(listed(line), qPrintable(m_topic), 10000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(topicRow().value("content").toString(), QString("Third light"), 10000);
        QCOMPARE(topicRow().value("unreadCount").toInt(), 0);

        // A member's picture in the topic opens the member sheet, whose chat button opens that
        // person's chat over the topic: it is read there, and the topic again once back on top.
        adaSays(QStringLiteral("Look at the topic"));
        expectUnread(adaID, true);
        QVERIFY(!StandinControl::imInjectGroup(adaID, m_topic, QStringLiteral("Ada in the topic")).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("Ada in the topic")), 10000);
        int adaLine = -1;
        for (int i = 0; i < chat->messages()->count() && adaLine < 0; ++i)
            if (chat->messages()->at(i)->content.value_or(QString()) == QLatin1String("Ada in the topic"))
                adaLine = i;
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("messageCell_%1").arg(adaLine)), 5000);
        waitStill("messageList");
        QQuickItem *adaCell = ChatRoad::cell(*this, adaLine);
        QVERIFY(adaCell);
        tap(adaCell, ChatRoad::avatarOf(adaCell));
        QTRY_VERIFY_WITH_TIMEOUT(shown("memberChatButton"), 5000);
        QTest::qWait(300); // the sheet settles before it takes taps
        tapNamed("memberChatButton");
        waitChatWith(adaID);
        expectUnread(adaID, false);
        QVERIFY(!StandinControl::imInjectGroup(QStringLiteral("10002"), m_topic, QStringLiteral("Behind your back")).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("Behind your back")), 10000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-chat-page"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(topicRow().value("content").toString(), QString("Behind your back"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(topicRow().value("unreadCount").toInt(), 0, 10000);

        // Back in the foreground, the topic chat checks the messaging sign-in.
        const int checks = StandinControl::imCalls("getLoginStatus");
        AppEvents::instance()->applicationStateChanged(Qt::ApplicationInactive);
        AppEvents::instance()->applicationStateChanged(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(StandinControl::imCalls("getLoginStatus") > checks, 5000);

        backToTheList();
        QCOMPARE(topicRow().value("unreadCount").toInt(), 0);
        QCOMPARE(topicRow().value("badge").toString(), QString());
        QCOMPARE(topicRow().value("content").toString(), QString("Behind your back"));
        // The messaging side counts nothing unread in it either.
        const QJsonObject conversations = StandinControl::store().value("im").toObject().value("conversations").toObject();
        QCOMPARE(conversations.value(demoID).toObject().value("group_" + m_topic).toObject().value("unread").toInt(), 0);
        // A line while the topic is closed counts.
        StandinControl::imInjectGroup(QStringLiteral("10002"), m_topic, "Fourth light");
        QTRY_COMPARE_WITH_TIMEOUT(topicRow().value("unreadCount").toInt(), 1, 10000);
        QCOMPARE(topicRow().value("content").toString(), QString("Fourth light"));
    }

    void anAiRowFollowsAStorylineSwitch()
    {
        showChatTab(0);
        QTRY_VERIFY_WITH_TIMEOUT(row("bot", "10025").has_value(), 10000);
        const QString before = row("bot", "10025")->lastMsg;
        QVERIFY(!before.isEmpty());
        tapNamed("chatRow_bot_10025");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"), 5000);
        auto *chat = Registry::instance().find<TnChat2BotController>();
        QVERIFY(chat);
        QTRY_VERIFY_WITH_TIMEOUT(chat->messageList()->count() > 0, 10000);
        QCOMPARE(chat->messageList()->at(0).content, before);
        const QString index = chat->viewModel()->storyLineIndex();

        Navigator::instance()->toNamed("/chat-storyline-page",
                                       QVariantMap{{"chat_storyline_config", QVariantMap{{"fromChatSetting", false},
                                                                                          {"botID", "10025"},
                                                                                          {"isAuthor", false}}},
                                                   {"type", "bot"}});
        auto *lines = Registry::instance().find<ChatStorylinePageController>();
        QVERIFY(lines);
        QTRY_COMPARE_WITH_TIMEOUT(lines->visibleStoryLines().size(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
        int other = -1;
        for (int i = 0; i < lines->visibleStoryLines().size() && other < 0; ++i) {
            if (lines->visibleStoryLines().at(i).toMap().value("index").toString() != index)
                other = i;
        }
        QVERIFY(other >= 0);
        waitStill("storylineCards");
        QQuickItem *card = nullptr;
        for (QQuickItem *c : items("storylineCard")) {
            if (c->parentItem()->property("index").toInt() == other)
                card = c;
        }
        QVERIFY(card);
        tap(card);
        QTRY_VERIFY_WITH_TIMEOUT(shown("storyDetailStart"), 5000);
        waitStill("storyDetailStart");
        tap(item("storyDetailStart"));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"), 5000);
        // The chat page now open (the switch may have opened it anew).
        auto open = [] { return Registry::instance().find<TnChat2BotController>(); };
        QTRY_VERIFY_WITH_TIMEOUT(open() && open()->viewModel()->storyLineIndex() != index, 5000);
        // The row says what the chat shows: its newest line, or nothing.
        auto newest = [open] {
            TnChat2BotController *c = open();
            return c && c->messageList()->count() > 0 ? c->messageList()->at(0).content : QString();
        };
        auto rowLine = [this] { return row("bot", "10025").value_or(ConversationData()).lastMsg; };
        QTRY_VERIFY_WITH_TIMEOUT(newest() != before, 10000);
        QTest::qWait(1000); // the storyline's opening line may follow
        QTRY_COMPARE_WITH_TIMEOUT(rowLine(), newest(), 10000);
        QVERIFY(rowLine() != before);
        const QString shownLine = newest();
        backToTheList();
        QCOMPARE(rowLine(), shownLine);
        // A reload from the service agrees.
        list()->onRefresh();
        QTest::qWait(500);
        QTRY_VERIFY_WITH_TIMEOUT(row("bot", "10025").has_value(), 10000);
        QVERIFY(rowLine() != before);
        QVERIFY(!row("bot", "10025")->isUnread);
    }

    // An open profile follows the friendship: ended on the other side, its button offers a
    // request; the other side accepting a request turns it back into the chat button.
    void anOpenProfileFollowsTheFriendship()
    {
        showChatTab(0);
        tapNamed("contactsEntry");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
        tapNamed("friendRow_" + adaID);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/user-profile"), 5000);
        auto label = [this] { return item("profileChat") ? item("profileChat")->property("label").toString() : QString(); };
        QTRY_COMPARE_WITH_TIMEOUT(label(), LanguageConfig::translate("go_chat"), 5000);

        std::optional<int> done;
        m_ada->client->getFriendshipManager()->deleteFromFriendList(
            {demoID}, V2TIM_FRIEND_TYPE_BOTH, [&](const V2TimValueCallback<QList<V2TimFriendOperationResult>> &r) { done = r.code; });
        QTRY_VERIFY_WITH_TIMEOUT(done.has_value(), 10000);
        QCOMPARE(*done, 0);
        QTRY_COMPARE_WITH_TIMEOUT(label(), LanguageConfig::translate("friend_add"), 10000);

        // The demo user asks again (its own client; the request page is not the point here).
        done.reset();
        V2TIMManager::instance()->getFriendshipManager()->addFriend(
            adaID, QString(), QString(), QString(), QString(), V2TIM_FRIEND_TYPE_BOTH,
            [&](const V2TimValueCallback<V2TimFriendOperationResult> &r) { done = r.code; });
        QTRY_VERIFY_WITH_TIMEOUT(done.has_value(), 10000);
        QCOMPARE(*done, 0);
        QTest::qWait(300);
        QCOMPARE(label(), LanguageConfig::translate("friend_add"));
        done.reset();
        m_ada->client->getFriendshipManager()->acceptFriendApplication(
            V2TIM_FRIEND_ACCEPT_AGREE_AND_ADD, V2TIM_FRIEND_APPLICATION_COME_IN, demoID,
            [&](const V2TimValueCallback<V2TimFriendOperationResult> &r) { done = r.code; });
        QTRY_VERIFY_WITH_TIMEOUT(done.has_value(), 10000);
        QCOMPARE(*done, 0);
        QTRY_COMPARE_WITH_TIMEOUT(label(), LanguageConfig::translate("go_chat"), 10000);
        backToTheList();
    }

    void cleanupTestCase()
    {
        if (m_ada)
            m_ada->manager->leaveChat(&m_adaPage);
        m_ada.reset();
    }
};

QTEST_MAIN(TestUnreadRoad)
#include "tst_unread_road.moc"
