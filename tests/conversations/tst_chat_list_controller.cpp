#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "chat_list_rows.h"
#include "fake_backend.h"
#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/notifacation_detail/notifacation_detail_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_clock.h"
#include "framework/registry.h"
#include "services/notification_center.h"
#include "support/test_support.h"

// JSON fixtures written as tokens.
#define J(...) #__VA_ARGS__

namespace {
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

ImConversationInfo person(const QString &id, const QString &text, qint64 time)
{
    ImConversationInfo c;
    c.conversationID = QStringLiteral("c2c_") + id;
    c.userID = id;
    c.showName = QStringLiteral("P") + id;
    c.hasLastMessage = true;
    c.lastElemType = 1;
    c.lastText = text;
    c.lastTimestamp = time;
    return c;
}

ImIncomingMessage fromPerson(const QString &id, const QString &text, qint64 time)
{
    ImIncomingMessage m;
    m.elemType = 1;
    m.text = text;
    m.sender = id;
    m.timestamp = time;
    m.nickName = QStringLiteral("P") + id;
    return m;
}

ImIncomingMessage fromAi(const QString &json)
{
    ImIncomingMessage m;
    m.elemType = 1;
    m.text = json;
    m.sender = QStringLiteral("@RBT#AI");
    m.timestamp = 1;
    return m;
}

using ChatRows::find;
using ChatRows::order;
}

class TestChatListController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeBackend> fake;
    qint64 now = 1000000;

    // A started controller whose clock the test moves.
    ChatListPageController *make()
    {
        auto *c = new ChatListPageController();
        TNClock::setNowSource([this] { return now; });
        c->start();
        return c;
    }
    void reload(ChatListPageController *c)
    {
        bool done = false;
        c->getConversationList([&done] { done = true; });
        QTRY_VERIFY(done);
    }

private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init()
    {
        Registry::instance().clear();
        TestSupport::resetPreferences();
        fake = std::make_unique<FakeBackend>();
        ConversationsServices::setBackend(fake.get());
        fake->conversations = QList<ImConversationInfo>{person(QStringLiteral("2001"), QStringLiteral("hey"), 1700000500),
                                                        person(QStringLiteral("2002"), QStringLiteral("yo"), 1700000100)};
        fake->unread = json(J({"user2002": true}));
        fake->answers.insert(QStringLiteral("get_AI_Chat_List"), [](const QVariantMap &) {
            return FakeBackend::ok(json(J({"code": 200, "list": {
                "Chat_Official": [{"Bot_ID": "3", "History": "official", "Date_Last": 1700028000}],
                "Chat_Custom": [{"Bot_ID": "10001", "History": "custom", "Date_Last": 1700029000, "Name": "Custom"}],
                "Scene_Custom": [], "Scene_Official": []}})));
        });
        fake->answers.insert(QStringLiteral("edit_User_AI_Top"), [](const QVariantMap &m) {
            if (m.value(QStringLiteral("editType")).toInt() == 0)
                return FakeBackend::ok(json(J({"code": 200, "list": {"Chat_Official": ["3"]}})));
            return FakeBackend::ok(json(J({"code": 200})));
        });
        fake->officials = {{QStringLiteral("3"), QStringLiteral("Aria"), QStringLiteral("https://x/3.png")}};
        now = 1000000;
    }
    void cleanup()
    {
        TNClock::reset();
        ConversationsServices::setBackend(nullptr);
    }

    void reloadMergesBothSourcesInOrder()
    {
        QScopedPointer<ChatListPageController> c(make());
        QSignalSpy finished(c.data(), &ChatListPageController::refreshFinished);
        reload(c.data());
        // Pinned official first, then newest first; the stored flag marks the second person.
        QCOMPARE(order(*c), (QStringList{"bot:3", "user:2001", "bot:10001", "user:2002*"}));
        QCOMPARE(find(*c, QStringLiteral("3"), QStringLiteral("bot"))->showName, QStringLiteral("Aria"));
        QVERIFY(c->hasUnreadFriendMessage());
        QCOMPARE(c->placeHoldType(), CommonPlaceHold::normal);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(c->roleList()->rowCount(), 2);
        QCOMPARE(c->friendList()->rowCount(), 2);
        // The AI list asks with the common members only; the pins are queried with editType 0.
        QVERIFY(fake->sent.first().members.isEmpty());
        QCOMPARE(fake->sent.at(1).members.value(QStringLiteral("editType")).toInt(), 0);
    }

    void reloadFailuresAndEmptySources()
    {
        fake->answers.remove(QStringLiteral("get_AI_Chat_List"));
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        QCOMPARE(order(*c), (QStringList{"user:2001", "user:2002*"}));
        QCOMPARE(fake->toasts, QStringList{QStringLiteral("no answer for get_AI_Chat_List")});
        QCOMPARE(fake->sentCount(QStringLiteral("edit_User_AI_Top")), 0);

        fake->conversations = std::nullopt; // the client's list fails: no rows of people, no message
        reload(c.data());
        QVERIFY(c->rows().isEmpty());
        QCOMPARE(c->placeHoldType(), CommonPlaceHold::nothing);
    }

    void lateReloadIsDroppedAndNoRowAppearsTwice()
    {
        QScopedPointer<ChatListPageController> c(make());
        fake->holdConversations = true;
        bool firstDone = false;
        c->getConversationList([&] { firstDone = true; });
        fake->conversations = QList<ImConversationInfo>{person(QStringLiteral("2003"), QStringLiteral("new"), 1700000900)};
        c->getConversationList();
        QCOMPARE(fake->heldConversations.size(), 2);
        fake->heldConversations.takeAt(1)(); // the newer reload finishes first
        QTRY_COMPARE(order(*c), (QStringList{"bot:3", "user:2003", "bot:10001"}));
        fake->heldConversations.takeAt(0)(); // the older one ends late
        QTRY_VERIFY(firstDone);
        QCOMPARE(order(*c), (QStringList{"bot:3", "user:2003", "bot:10001"}));
    }

    void changesDuringAReloadSurviveIt()
    {
        QScopedPointer<ChatListPageController> c(make());
        fake->holdConversations = true;
        bool done = false;
        c->getConversationList([&] { done = true; });
        // The user's own message to a character while the sources are being read.
        c->imSendMessageCallback(AiEcho{QStringLiteral("sent meanwhile"), 0, 1800000000, QStringLiteral("3"), QStringLiteral("bot")});
        QCOMPARE(order(*c), QStringList{QStringLiteral("bot:3")});
        fake->heldConversations.takeFirst()();
        QTRY_VERIFY(done);
        const ConversationData *row = find(*c, QStringLiteral("3"), QStringLiteral("bot"));
        QCOMPARE(row->lastMsg, QStringLiteral("sent meanwhile"));
        QCOMPARE(row->lastMsgTime, qint64(1800000000));
        QVERIFY(row->isPinned); // the reload's own values stay
        QCOMPARE(c->rows().size(), 4);
        // The next reload reads the sources alone.
        fake->holdConversations = false;
        reload(c.data());
        QCOMPARE(find(*c, QStringLiteral("3"), QStringLiteral("bot"))->lastMsg, QStringLiteral("official"));
    }

    void closedControllerStillEndsItsReload()
    {
        auto *c = make();
        fake->holdConversations = true;
        bool done = false;
        c->getConversationList([&] { done = true; });
        delete c;
        fake->heldConversations.takeFirst()();
        QTRY_VERIFY(done); // a loading overlay waiting on it closes
    }

    void firstLoadWhenMessagingSignedInEarlier()
    {
        fake->loggedIn = true;
        QScopedPointer<ChatListPageController> c(make());
        QTRY_COMPARE(c->rows().size(), 4);
        fake->loggedIn = false;
        QScopedPointer<ChatListPageController> other(make());
        QTest::qWait(20);
        QVERIFY(other->rows().isEmpty());
        other->imLoginSuccessed();
        QTRY_COMPARE(other->rows().size(), 4);
    }

    void suspensionAroundReloadsAndLogOut()
    {
        QScopedPointer<ChatListPageController> c(make());
        auto send = [&](const QString &text) { c->imRecivedMessage(fromPerson(QStringLiteral("2002"), text, 1800000000)); };
        send(QStringLiteral("before any reload"));
        reload(c.data());
        now += 999;
        send(QStringLiteral("within a second"));
        QCOMPARE(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->lastMsg, QStringLiteral("yo"));
        now += 1;
        send(QStringLiteral("after"));
        QCOMPARE(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->lastMsg, QStringLiteral("after"));
        c->imLogout();
        now += 60000;
        send(QStringLiteral("after log-out"));
        QCOMPARE(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->lastMsg, QStringLiteral("after"));
        reload(c.data());
        now += 1000;
        send(QStringLiteral("after the next reload"));
        QCOMPARE(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->lastMsg, QStringLiteral("after the next reload"));
        // The echo of the user's own AI message is never held back.
        c->imLogout();
        c->imSendMessageCallback(AiEcho{QStringLiteral("mine"), 0, 1800000001, QStringLiteral("10001"), QStringLiteral("bot")});
        QCOMPARE(find(*c, QStringLiteral("10001"), QStringLiteral("bot"))->lastMsg, QStringLiteral("mine"));
    }

    void messagesFromPeopleAndTheOpenChat()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        now += 2000;
        c->setUnreadFriendMessage(false);
        ImIncomingMessage picture = fromPerson(QStringLiteral("2002"), QString(), 1800000000);
        picture.elemType = 3;
        c->imRecivedMessage(picture);
        QCOMPARE(order(*c).at(1), QStringLiteral("user:2002*")); // to the top below the pin, marked
        QCOMPARE(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->lastMsg, QStringLiteral("[Pic]"));
        QCOMPARE(fake->banners, QStringList{QStringLiteral("2002:[Pic]")});
        QVERIFY(c->hasUnreadFriendMessage());

        // That person's chat is open: the row moves without a mark, no banner, the dot still on.
        fake->current = {QStringLiteral("user"), QStringLiteral("2001")};
        c->setUnreadFriendMessage(false);
        c->imRecivedMessage(fromPerson(QStringLiteral("2001"), QStringLiteral("seen"), 1800000100));
        QCOMPARE(order(*c).at(1), QStringLiteral("user:2001"));
        QCOMPARE(fake->unread.value(QStringLiteral("user2001")).toBool(true), false);
        QCOMPARE(fake->banners.size(), 1);
        QVERIFY(c->hasUnreadFriendMessage());
        // Selecting the friends tab clears the dot.
        c->setCurrentTab(1);
        QVERIFY(!c->hasUnreadFriendMessage());
    }

    void aiRepliesMoveTheirRow()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        now += 2000;
        fake->wallet = ConversationRules::Points{5, 10};
        // A reply in the open chat updates the row without a mark.
        fake->current = {QStringLiteral("bot"), QStringLiteral("10001")};
        c->imRecivedMessage(fromAi(J({"AIType":2,"botID":"10001","content":"answer","usage":"12","AI_MsgTime":"1800000000"})));
        const ConversationData *row = find(*c, QStringLiteral("10001"), QStringLiteral("bot"));
        QCOMPARE(row->lastMsg, QStringLiteral("answer"));
        QCOMPARE(row->lastMsgTime, qint64(1800000000));
        QVERIFY(!row->isUnread);
        QCOMPARE(fake->wallet->free, qint64(0));
        QCOMPARE(fake->wallet->paid, qint64(3));
        QVERIFY(fake->states.isEmpty()); // a user-made character keeps no display state
        QVERIFY(fake->banners.isEmpty());

        // Elsewhere: marked; an official character's display state is kept.
        fake->current = {};
        c->imRecivedMessage(fromAi(J({"AIType":1,"botID":3,"content":"hi","state":"{happy}{dressed}","AI_MsgTime":1800000050})));
        QVERIFY(find(*c, QStringLiteral("3"), QStringLiteral("bot"))->isUnread);
        QCOMPARE(fake->states.value(QStringLiteral("3_1")).emotion, QStringLiteral("happy"));

        // A scene reply without a time makes a new scene row that sinks to 1970.
        c->imRecivedMessage(fromAi(J({"AIType":3,"botID":"55","content":"scene"})));
        QTRY_VERIFY(find(*c, QStringLiteral("55"), QStringLiteral("scene")));
        QCOMPARE(order(*c).last(), QStringLiteral("scene:55*"));
        QCOMPARE(c->rows().last().lastMsgTime, qint64(17000000));

        // Usage beyond both balances never leaves negative points.
        c->imRecivedMessage(fromAi(J({"AIType":2,"botID":"10001","usage":"50","AI_MsgTime":1800000200})));
        QCOMPARE(fake->wallet->paid, qint64(0));
    }

    void aiNoticesAndBrokenMessagesFromTheAiAccount()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        now += 2000;
        c->setUnreadFriendMessage(false);
        const QStringList before = order(*c);
        fake->wallet = ConversationRules::Points{5, 10};

        c->imRecivedMessage(fromAi(J({"AIType":1,"botID":"3","contentType":3,"typeDetail":"busy","content":"busy","usage":"3","state":"{sad}{dressed}"})));
        QCOMPARE(fake->dialogs.size(), 1);
        QCOMPARE(fake->dialogs.first().content, QStringLiteral("busy\nID: 3"));
        fake->press(true); // resend
        QCOMPARE(fake->sentBotMsgs, QStringList{QStringLiteral("bot/3/ ")});
        QVERIFY(!fake->dialogOpen);
        QCOMPARE(fake->wallet->free, qint64(10));
        QVERIFY(fake->states.isEmpty());

        fake->dialogOpen = true; // another dialog is open: the notice is not shown
        c->imRecivedMessage(fromAi(J({"AIType":1,"botID":"3","contentType":"3","typeDetail":"no-credit"})));
        QCOMPARE(fake->dialogs.size(), 1);
        fake->dialogOpen = false;
        c->imRecivedMessage(fromAi(J({"AIType":1,"botID":"3","contentType":"3","typeDetail":"no-credit"})));
        fake->press(true);
        QCOMPARE(fake->routes.last(), QStringLiteral("/myassetsview"));
        QVERIFY(fake->dialogOpen); // stays beneath the assets page

        // Not a reply: no row, no banner, no dot.
        ImIncomingMessage picture = fromAi(QString());
        picture.elemType = 3;
        c->imRecivedMessage(picture);
        c->imRecivedMessage(fromAi(QStringLiteral("not json")));
        c->imRecivedMessage(fromAi(J({"content":"no id"})));
        QTest::qWait(10);
        QCOMPARE(order(*c), before);
        QVERIFY(fake->banners.isEmpty());
        QVERIFY(!c->hasUnreadFriendMessage());
    }

    void newRowsFromLiveUpdates()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        now += 2000;
        fake->hold = true;
        fake->answers.insert(QStringLiteral("get_User_Other_Profile"), [](const QVariantMap &m) {
            const QString id = m.value(QStringLiteral("list")).toStringList().value(0);
            return FakeBackend::ok(QJsonObject{{QStringLiteral("code"), 200},
                                               {QStringLiteral("list"), QJsonObject{{id, QJsonObject{{QStringLiteral("name"), QStringLiteral("Neo")},
                                                                                                     {QStringLiteral("avatar"), QStringLiteral("https://x/n.png")}}}}}});
        });
        // Two messages from one new person while the profile is on its way: one row.
        c->imRecivedMessage(fromPerson(QStringLiteral("3003"), QStringLiteral("one"), 1800000000));
        c->imRecivedMessage(fromPerson(QStringLiteral("3003"), QStringLiteral("two"), 1800000001));
        QCOMPARE(fake->held.size(), 2);
        fake->release(0);
        fake->release(0);
        int rows = 0;
        for (const auto &r : c->rows())
            rows += r.isSame(QStringLiteral("3003"), QStringLiteral("user")) ? 1 : 0;
        QCOMPARE(rows, 1);
        const ConversationData *neo = find(*c, QStringLiteral("3003"), QStringLiteral("user"));
        QCOMPARE(neo->showName, QStringLiteral("Neo"));
        QCOMPARE(neo->lastMsg, QStringLiteral("two"));
        QVERIFY(neo->isUnread);

        // A new AI row whose chat is open starts without a mark; the echo of a new row too.
        fake->hold = false;
        fake->answers.insert(QStringLiteral("get_AI_Multi_Info"), [](const QVariantMap &) {
            return FakeBackend::ok(json(J({"code":200,"info":{"Name":"Harbour","Bg":"https://x/bg.png","Avator":"https://x/av.png"}})));
        });
        fake->current = {QStringLiteral("scene"), QStringLiteral("20002")};
        c->imRecivedMessage(fromAi(J({"AIType":4,"botID":"20002","content":"welcome","AI_MsgTime":1800000300})));
        QTRY_VERIFY(find(*c, QStringLiteral("20002"), QStringLiteral("scene")));
        const ConversationData *scene = find(*c, QStringLiteral("20002"), QStringLiteral("scene"));
        QVERIFY(!scene->isUnread);
        QCOMPARE(scene->avatar, QStringLiteral("https://x/bg.png"));
        // The changed-scene notification takes the scene's avatar.
        TNNotifacationCenter::instance().postNotifacationWith(QVariantMap{{QStringLiteral("itemID"), QStringLiteral("20002")}},
                                                             NotificationNames::myScenAndRoleRefresh);
        QTRY_COMPARE(find(*c, QStringLiteral("20002"), QStringLiteral("scene"))->avatar, QStringLiteral("https://x/av.png"));

        fake->current = {};
        c->imSendMessageCallback(AiEcho{QString(), 5, 1800000400, QStringLiteral("4"), QStringLiteral("bot")});
        QTRY_VERIFY(find(*c, QStringLiteral("4"), QStringLiteral("bot")));
        QVERIFY(!find(*c, QStringLiteral("4"), QStringLiteral("bot"))->isUnread);
        QCOMPARE(find(*c, QStringLiteral("4"), QStringLiteral("bot"))->lastMsg, QStringLiteral("[Video]"));

        // A failed profile adds no row.
        fake->answers.remove(QStringLiteral("get_User_Other_Profile"));
        c->imRecivedMessage(fromPerson(QStringLiteral("3004"), QStringLiteral("x"), 1800000500));
        QTRY_COMPARE(fake->toasts.size(), 1);
        QVERIFY(!find(*c, QStringLiteral("3004"), QStringLiteral("user")));

        // A removed friend's row goes; a character with the same number stays.
        c->imSendMessageCallback(AiEcho{QStringLiteral("x"), 0, 1800000600, QStringLiteral("3003"), QStringLiteral("bot")});
        QTRY_VERIFY(find(*c, QStringLiteral("3003"), QStringLiteral("bot")));
        c->imFriendListDeleted({QStringLiteral("3003")});
        QVERIFY(!find(*c, QStringLiteral("3003"), QStringLiteral("user")));
        QVERIFY(find(*c, QStringLiteral("3003"), QStringLiteral("bot")));
    }

    void pinShowsWhatTheServiceHolds()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        // The service ends up with 10001 pinned and 3 unpinned.
        fake->answers.insert(QStringLiteral("edit_User_AI_Top"), [](const QVariantMap &m) {
            if (m.value(QStringLiteral("editType")).toInt() == 0)
                return FakeBackend::ok(json(J({"code": 200, "list": {"Chat_Custom": ["10001"]}})));
            return FakeBackend::ok(json(J({"code": 200})));
        });
        c->pinItem(QStringLiteral("10001"), QStringLiteral("bot"));
        QTRY_VERIFY(find(*c, QStringLiteral("10001"), QStringLiteral("bot"))->isPinned);
        QVERIFY(!find(*c, QStringLiteral("3"), QStringLiteral("bot"))->isPinned);
        QCOMPARE(order(*c).first(), QStringLiteral("bot:10001"));
        const auto &toggle = fake->sent.at(fake->sent.size() - 2);
        QCOMPARE(toggle.members.value(QStringLiteral("editType")).toInt(), 2);
        QCOMPARE(toggle.members.value(QStringLiteral("botID")).toString(), QStringLiteral("10001"));
        QCOMPARE(fake->loadingShown, fake->loadingClosed);

        fake->answers.insert(QStringLiteral("edit_User_AI_Top"), [](const QVariantMap &) { return FakeBackend::fail(7, QStringLiteral("denied")); });
        c->pinItem(QStringLiteral("3"), QStringLiteral("bot"));
        QTRY_COMPARE(fake->toasts, QStringList{QStringLiteral("denied")});
        QVERIFY(!find(*c, QStringLiteral("3"), QStringLiteral("bot"))->isPinned);

        c->pinItem(QStringLiteral("2002"), QStringLiteral("user"));
        QTRY_VERIFY(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->isPinned);
        QCOMPARE(fake->pins.first(), (QPair<QString, bool>{QStringLiteral("c2c_2002"), true}));
        fake->pinCode = 1;
        c->pinItem(QStringLiteral("2001"), QStringLiteral("user"));
        QTest::qWait(10);
        QVERIFY(!find(*c, QStringLiteral("2001"), QStringLiteral("user"))->isPinned);
    }

    void hideAndDelete()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        fake->answers.insert(QStringLiteral("delete_AI_Chat_History"), [](const QVariantMap &) { return FakeBackend::ok(json(J({"code":200}))); });

        c->hideItem(QStringLiteral("2001"), QStringLiteral("user")); // people offer no hide
        QVERIFY(fake->dialogs.isEmpty());

        c->hideItem(QStringLiteral("10001"), QStringLiteral("bot"));
        QCOMPARE(fake->dialogs.size(), 1);
        fake->press(false);
        QTest::qWait(10);
        QVERIFY(find(*c, QStringLiteral("10001"), QStringLiteral("bot")));
        c->hideItem(QStringLiteral("10001"), QStringLiteral("bot"));
        fake->press(true);
        QTRY_VERIFY(!find(*c, QStringLiteral("10001"), QStringLiteral("bot")));
        QCOMPARE(fake->sent.last().members.value(QStringLiteral("deleteType")).toString(), QStringLiteral("1"));
        QCOMPARE(fake->sent.last().members.value(QStringLiteral("indexID")).toString(), QString());

        c->deletItem(QStringLiteral("3"), QStringLiteral("bot"));
        fake->press(true);
        QTRY_VERIFY(!find(*c, QStringLiteral("3"), QStringLiteral("bot")));
        QCOMPARE(fake->sent.last().members.value(QStringLiteral("deleteType")).toString(), QStringLiteral("3"));
        QCOMPARE(fake->sent.last().members.value(QStringLiteral("editType")).toInt(), 1);

        // A person's conversation goes without asking; a failure keeps the row.
        fake->deleteCode = 6017;
        c->deletItem(QStringLiteral("2001"), QStringLiteral("user"));
        QTRY_COMPARE(fake->toasts, QStringList{QStringLiteral("delete failed")});
        QVERIFY(find(*c, QStringLiteral("2001"), QStringLiteral("user")));
        fake->deleteCode = 0;
        c->deletItem(QStringLiteral("2001"), QStringLiteral("user"));
        QTRY_VERIFY(!find(*c, QStringLiteral("2001"), QStringLiteral("user")));
        QCOMPARE(fake->dialogs.size(), 3);
    }

    void openingARow()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        c->toChatPageView(QStringLiteral("2002"), QStringLiteral("user"));
        QVERIFY(!find(*c, QStringLiteral("2002"), QStringLiteral("user"))->isUnread);
        QCOMPARE(fake->unread.value(QStringLiteral("user2002")).toBool(true), false);
        QCOMPARE(fake->routes.last(), QStringLiteral("/tn-user-chat-page"));
        QCOMPARE(fake->routeArgs.last().value(QStringLiteral("id")).toString(), QStringLiteral("2002"));
        QVERIFY(fake->routeArgs.last().value(QStringLiteral("isFromChatListPage")).toBool());
        c->toChatPageView(QStringLiteral("3"), QStringLiteral("bot"));
        QCOMPARE(fake->routes.last(), QStringLiteral("/tn-chat-c2-c-user"));
        QCOMPARE(fake->routeArgs.last().value(QStringLiteral("showName")).toString(), QStringLiteral("Aria"));
        QCOMPARE(fake->routeArgs.last().value(QStringLiteral("type")).toString(), QStringLiteral("bot"));
        c->toAnnounceView();
        QCOMPARE(fake->routes.last(), QStringLiteral("/home/announcement"));
    }

    void bottomBarFollowsScrolling_data()
    {
        QTest::addColumn<qreal>("start");
        QTest::addColumn<qreal>("end");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("visible");
        QTest::newRow("toward the end") << 0.0 << 120.0 << true << false;
        QTest::newRow("back 40") << 300.0 << 260.0 << true << false;
        QTest::newRow("back 60") << 300.0 << 240.0 << true << true;
        QTest::newRow("at the top") << 20.0 << 0.0 << true << true;
        QTest::newRow("horizontal") << 0.0 << 120.0 << false << true;
    }
    void bottomBarFollowsScrolling()
    {
        QFETCH(qreal, start);
        QFETCH(qreal, end);
        QFETCH(bool, vertical);
        QFETCH(bool, visible);
        ChatListPageController c;
        c.handleScrollNotification(vertical, 0, start);
        c.handleScrollNotification(vertical, 1, (start + end) / 2);
        c.handleScrollNotification(vertical, 2, end);
        QCOMPARE(fake->bottomBarVisible, visible);
    }

    void friendApplicationBadge()
    {
        fake->friendApplications = 2;
        QScopedPointer<ChatListPageController> c(make());
        QTRY_VERIFY(c->hasFriendApplication());
        fake->friendApplications = std::nullopt; // the query fails: the badge goes off
        c->imFriendApplicationListAdded();
        QTRY_VERIFY(!c->hasFriendApplication());
    }

    // ---- Notices ----

    void noticeMarksPerUserAndKind()
    {
        fake->answers.insert(QStringLiteral("get_Notify_List"), [](const QVariantMap &) {
            return FakeBackend::ok(json(J({"code":200,"list":[{"ID":7,"Pop":0,"Title":"T","Date_Create":"2026-05-01T08:00:00"}]})));
        });
        fake->answers.insert(QStringLiteral("gift_User_Sponsor_History"), [](const QVariantMap &) {
            return FakeBackend::ok(json(J({"code":200,"list":[{"ID":7,"User_ID":1001,"Sponsor_ID":9,"Amount":5}]})));
        });
        AnnouncementController a;
        a.start();
        QCOMPARE(a.placeHoldType(), CommonPlaceHold::initial);
        a.refreshData();
        QTRY_COMPARE(a.merged().size(), 2);
        QVERIFY(a.hasUnread());
        QCOMPARE(a.merged().last().kind, NoticeItem::Reward); // undated last

        a.itemClick(0); // the system notice: marked and opened
        QCOMPARE(fake->routes.last(), QStringLiteral("/notifacation-detail"));
        QCOMPARE(fake->routeArgs.last().value(QStringLiteral("notifacation_id")).toString(), QStringLiteral("7"));
        QVERIFY(a.hasUnread()); // the reward notice with the same ID is still unread
        a.itemClick(1);
        QCOMPARE(fake->routes.size(), 1); // a reward opens nothing
        QVERIFY(!a.hasUnread());
        QCOMPARE(SharedPreferencesTool::getStringList(QStringLiteral("notifacationUnred-1001")),
                 (QStringList{"system:7", "reward:7"}));

        // Another user on this installation has read nothing.
        fake->user = QStringLiteral("1002");
        a.refreshData();
        QTRY_VERIFY(a.hasUnread());
        QVERIFY(a.readNoticeIds().isEmpty());
        a.readAllNotis();
        QVERIFY(!a.hasUnread());
        a.readAllNotis(); // nothing left to mark: nothing written twice
        QCOMPARE(a.readNoticeIds().size(), 2);

        // Signed out: nothing is sent; the lists held stay.
        fake->signedIn = false;
        const int sent = fake->sent.size();
        a.refreshData();
        QCOMPARE(fake->sent.size(), sent);
        QCOMPARE(a.merged().size(), 2);
    }

    void noticePopupOneAtATime()
    {
        fake->answers.insert(QStringLiteral("get_Notify_List"), [](const QVariantMap &) {
            return FakeBackend::ok(json(J({"code":200,"list":[
                {"ID":1,"Pop":1,"Title":"First","Content":"a","Date_Create":"2026-05-01T08:00:00"},
                {"ID":2,"Pop":"1","Title":"Second","Content":"b","Date_Create":"2026-05-02T08:00:00"},
                {"ID":3,"Pop":0,"Title":"Quiet"}]})));
        });
        fake->answers.insert(QStringLiteral("gift_User_Sponsor_History"), [](const QVariantMap &) { return FakeBackend::fail(500, QStringLiteral("x")); });
        AnnouncementController a;
        a.start();
        QSignalSpy popups(&a, &AnnouncementController::popupChanged);
        a.refreshData();
        QTRY_VERIFY(a.popupOpen());
        QCOMPARE(a.popupNotices().size(), 2);
        QCOMPARE(a.popupNotices().first().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("First"));
        QVERIFY(fake->toasts.isEmpty()); // failed notice commands are silent

        a.gotIt();
        QCOMPARE(a.popPageIndex(), 1);
        // A refresh while the pop-up is open opens no second one and keeps its place.
        a.refreshData();
        QTRY_VERIFY(!a.refreshing());
        QCOMPARE(a.popPageIndex(), 1);
        a.viewDetails();
        QCOMPARE(fake->routes.last(), QStringLiteral("/notifacation-detail"));
        QVERIFY(a.popupOpen()); // stays beneath the detail page
        a.gotIt();
        QVERIFY(!a.popupOpen());
        QVERIFY(!fake->dialogOpen); // the last one closes the pop-up
        a.refreshData();
        QTRY_VERIFY(!a.refreshing());
        QVERIFY(!a.popupOpen()); // both were passed: they never pop up again

        // One closed by a tap outside comes back at the next refresh.
        fake->answers.insert(QStringLiteral("get_Notify_List"), [](const QVariantMap &) {
            return FakeBackend::ok(json(J({"code":200,"list":[{"ID":4,"Pop":1,"Title":"Again"}]})));
        });
        a.refreshData();
        QTRY_VERIFY(a.popupOpen());
        fake->tapOutsidePopup();
        QVERIFY(!a.popupOpen());
        a.refreshData();
        QTRY_VERIFY(a.popupOpen());
        QCOMPARE(a.popPageIndex(), 0);
        QCOMPARE(fake->popupsOpened, 3);

        // While another dialog is open the pop-up waits for a later refresh.
        fake->tapOutsidePopup();
        fake->dialogOpen = true;
        a.refreshData();
        QTRY_VERIFY(!a.refreshing());
        QVERIFY(!a.popupOpen());
        QCOMPARE(fake->popupsOpened, 3);
    }

    void noticeDetail()
    {
        fake->answers.insert(QStringLiteral("get_Notify_Info"), [](const QVariantMap &m) {
            if (m.value(QStringLiteral("targetID")).toString() != QLatin1String("7"))
                return FakeBackend::fail(404, QStringLiteral("gone"));
            return FakeBackend::ok(json(J({"code":200,"list":{"ID":7,"Title":"T","Content":"# Head\n\n- item\n\n<b>raw</b> [link](https://example.org)"}})));
        });
        NotifacationDetailController d;
        d.setArguments(QVariantMap{{QStringLiteral("notifacation_id"), QStringLiteral("7")}});
        d.start();
        QCOMPARE(d.title(), LanguageConfig::translate(QStringLiteral("notification")));
        QTRY_VERIFY(d.loaded());
        QCOMPARE(fake->loadingShown, fake->loadingClosed);
        QVERIFY(d.content().startsWith(QStringLiteral("# Head\n")));

        NotifacationDetailController missing;
        missing.setArguments(QVariantMap{{QStringLiteral("notifacation_id"), QStringLiteral("8")},
                                         {QStringLiteral("notifacation_title"), QStringLiteral("Given")}});
        missing.start();
        QTRY_COMPARE(fake->toasts, QStringList{QStringLiteral("gone")});
        QCOMPARE(missing.title(), QStringLiteral("Given"));
        QVERIFY(missing.content().isEmpty());
        QVERIFY(!missing.loaded());
    }
};

QTEST_MAIN(TestChatListController)
#include "tst_chat_list_controller.moc"
