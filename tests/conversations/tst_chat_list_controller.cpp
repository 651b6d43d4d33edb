/*
 * Drives the chat list, the notice list and the notice detail controllers against a scripted link,
 * and checks rows, unread marks, requests, dialogs and routes. Before each test, init() signs a
 * user in, scripts two people and two characters and loads the official characters; the tests then
 * change single answers. Messages are fed in by calling the controller's im... methods directly.
 * Tests of live messages first reload and then move `now` forward, because incoming messages
 * change nothing until a second after a reload. State outside the fixture (registry, preferences,
 * clock, open chats) is put back around each test.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "chat_list_rows.h"
#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/notifacation_detail/notifacation_detail_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_clock.h"
#include "framework/registry.h"
#include "services/notification_center.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"
#include "services/tn_message_manager.h"
#include "support/link_double.h"
#include "support/test_support.h"

// JSON fixtures written as tokens.
#define J(...) #__VA_ARGS__

namespace {
// Text that is not a JSON object gives an empty object, so a broken fixture shows up as missing
// members and not as an error. J makes the text from tokens, which spares the fixtures escaped
// quotes.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A conversation with one text message as its last. `time` is in seconds, and the conversation ID
// carries the prefix "c2c_" while the user ID is bare: "2002" becomes "c2c_2002", which is the
// form the pin test expects to be sent.
V2TimConversation person(const QString &id, const QString &text, qint64 time)
{
    V2TimConversation c;
    c.conversationID = QStringLiteral("c2c_") + id;
    c.type = V2TIM_C2C;
    c.userID = id;
    c.showName = QStringLiteral("P") + id;
    V2TimMessage last;
    last.elemType = V2TIM_ELEM_TYPE_TEXT;
    last.textElem = V2TimTextElem{text};
    last.timestamp = time;
    c.lastMessage = last;
    return c;
}

// Signs `id` in with the given points (paid, free).
void signIn(const QString &id, qint64 paid = 0, qint64 free = 0)
{
    TNUserProfileModel profile;
    profile.ID = id;
    profile.verify = QStringLiteral("tok");
    Userservice::instance()->saveUserProfileInfo(profile);
    // The balances are kept as decimal text, which wallet() turns back into numbers.
    TNUserAssertsModel assets;
    assets.credit_paid = QString::number(paid);
    assets.credit_free = QString::number(free);
    Userservice::instance()->saveUserAssertsInfo(assets);
}

// The signed-in user's points.
ConversationRules::Points wallet()
{
    const auto &assets = Userservice::instance()->userAssertsModel();
    return {assets->credit_paid.toLongLong(), assets->credit_free.toLongLong()};
}

// The stored unread flags become exactly `flags` (the rest stored false).
void setUnreadFlags(const QJsonObject &flags)
{
    // Old keys are set to false through the manager's own method and stay stored, so
    // storedUnread() gives false for them and not its fallback. keys() returns a list of its own,
    // so the storage can be changed inside the loop.
    TNMessageManager *manager = TNMessageManager::instance()->init();
    for (const QString &key : manager->unreadStorage().keys())
        manager->changeUnreadItem(key, false);
    for (auto it = flags.begin(); it != flags.end(); ++it)
        manager->changeUnreadItem(it.key(), it.value().toBool());
}

// A stored flag, `fallback` when none is stored.
bool storedUnread(const QString &key, bool fallback)
{
    // Calling this with fallback true and expecting false proves that a false was really stored: a
    // missing key would have given true.
    return TNMessageManager::instance()->init()->unreadStorage().value(key, fallback);
}

// The display states stored for official characters ("botId_index").
QStringList savedStates()
{
    // The settings file is opened directly below, so pending writes must have reached it first.
    // The prefix "bot_state_" has 10 characters, so the key "bot_state_3_1" comes out as "3_1".
    SharedPreferencesTool::sync();
    QStringList out;
    for (const QString &key : QSettings(SharedPreferencesTool::storePath(), QSettings::IniFormat).allKeys())
        if (key.startsWith(QStringLiteral("bot_state_")))
            out.append(key.mid(10));
    return out;
}

std::optional<OfficialBotState> savedState(int botId, int index)
{
    return OfficialBotService::getBotState(botId, index);
}

// The session members every command carries, left out.
QVariantMap ownMembers(const QVariantMap &params)
{
    QVariantMap out = params;
    // What is left is what the command itself added, so an empty result means that it sent the
    // common members and nothing else.
    for (const char *key : {"type", "ID", "verify", "language", "platform"})
        out.remove(QLatin1String(key));
    return out;
}

QVariantMap args(const QVariant &v)
{
    return v.toMap();
}

ImIncomingMessage fromPerson(const QString &id, const QString &text, qint64 time)
{
    // A text message by default. Tests overwrite elemType with 3 to get a picture, and the
    // nickname follows the same "P" plus ID pattern as person().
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
    // The payload travels as the text of an ordinary message from one fixed sender; which
    // character it belongs to stands in the JSON. The message's own time is 1, so a row time such
    // as 1800000000 can come from AI_MsgTime alone.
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

// Qt Test runs init() before and cleanup() after each test function, and once for each row of a
// data-driven one. Tests own their controllers and destroy them on leaving, while `link` lives on
// until the next init() replaces it.
class TestChatListController : public QObject
{
    Q_OBJECT

    std::unique_ptr<LinkDouble> link;
    // Milliseconds, moved by hand: 1000 more is one second for the controller. Message times are
    // in seconds and independent of it.
    qint64 now = 1000000;

    // The open chat (the message manager's current chat; the banner stays away from it).
    void openChat(const QString &type, const QString &id)
    {
        // Leaves earlier chats first, so the manager holds one open chat at a time.
        closeChats();
        // Everything but "user" counts as a character chat here, scenes included.
        TNMessageManager::instance()->enterChatWithUser(type, id, type == QLatin1String("user") ? TNMessageManager::ChatKind::c2c
                                                                                                 : TNMessageManager::ChatKind::c2b);
        link->openChatUser = type == QLatin1String("user") ? id : QString();
    }
    void closeChats()
    {
        // Chats can be nested in the manager, so one leaveChat() may not be enough; the loop goes
        // on until the count is 0.
        while (TNMessageManager::instance()->openChatCount() > 0)
            TNMessageManager::instance()->leaveChat();
        link->openChatUser.clear();
    }

    // A started controller whose clock the test moves.
    ChatListPageController *make()
    {
        // The caller owns the controller. The clock source is set before start(), so times read
        // from then on are `now`. The source is shared by the whole process and refers to this
        // fixture, which is why cleanup() resets it.
        auto *c = new ChatListPageController();
        TNClock::setNowSource([this] { return now; });
        c->start();
        return c;
    }
    void reload(ChatListPageController *c)
    {
        // Waits for the reload's own callback, which comes for failed sources as well. On a
        // timeout QTRY_VERIFY notes the failure and returns from this helper alone, so the test
        // that called it still goes on.
        bool done = false;
        c->getConversationList([&done] { done = true; });
        QTRY_VERIFY(done);
    }

private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init()
    {
        // Has to come before signIn(): the user service is held in the registry, and clearing it
        // later would sign the user out again.
        Registry::instance().clear();
        TestSupport::resetPreferences();
        link = std::make_unique<LinkDouble>();
        // The assignment builds the new link before it destroys that of the previous test, and
        // install() follows both.
        link->install();
        signIn(QStringLiteral("1001"));
        closeChats();
        link->conversations = QList<V2TimConversation>{person(QStringLiteral("2001"), QStringLiteral("hey"), 1700000500),
                                                       person(QStringLiteral("2002"), QStringLiteral("yo"), 1700000100)};
        link->conversations->last().unreadCount = 1; // the messaging side counts one unread
        setUnreadFlags(json(J({"user2001": true}))); // a stale flag of a person's row counts for nothing
        // The times look newer than those of the people, yet the tests expect 10001 between 2001
        // and 2002. With newest first, its Date_Last must therefore land between 1700000100 and
        // 1700000500, that is 28500 to 28900 seconds lower. Eight hours (28800) fit: 1700029000
        // becomes 1700000200. Change these numbers together with the people's times.
        link->answers.insert(QStringLiteral("get_AI_Chat_List"), [](const QVariantMap &) {
            return LinkDouble::ok(json(J({"code": 200, "list": {
                "Chat_Official": [{"Bot_ID": "3", "History": "official", "Date_Last": 1700028000}],
                "Chat_Custom": [{"Bot_ID": "10001", "History": "custom", "Date_Last": 1700029000, "Name": "Custom"}],
                "Scene_Custom": [], "Scene_Official": []}})));
        });
        // One command reads and writes: editType 0 returns the pinned IDs by group, other values
        // are toggles that merely succeed. The pinned set stays at 3 whatever is toggled, so a
        // test that pins must replace this answer.
        link->answers.insert(QStringLiteral("edit_User_AI_Top"), [](const QVariantMap &m) {
            if (m.value(QStringLiteral("editType")).toInt() == 0)
                return LinkDouble::ok(json(J({"code": 200, "list": {"Chat_Official": ["3"]}})));
            return LinkDouble::ok(json(J({"code": 200})));
        });
        // The official characters: the service's list.
        link->answers.insert(QStringLiteral("get_AI_Single_List"), [](const QVariantMap &) {
            return LinkDouble::ok(json(J({"list": [{"ID": 1, "Bot_ID": 3, "Name": "Aria", "Author": "", "Bg": "", "Cover": "",
                                                     "Avator": "https://x/3.png"}]})));
        });
        bool loaded = false;
        // Loaded before any controller exists, because the AI list gives no name for its official
        // row; "Aria" in the tests comes from here.
        OfficialBotService::instance()->getOfficialProfile(nullptr, [&loaded] { loaded = true; });
        QTRY_VERIFY(loaded);
        QCOMPARE(OfficialBotService::instance()->botCount(), 1);
        // Forgets the request made just above, so that in the tests the first entry is the
        // reload's own first request.
        link->sent.clear();
        now = 1000000;
    }
    // Runs after a failed test too, so a moved clock or a chat left open does not reach the next
    // one.
    void cleanup()
    {
        TNClock::reset();
        closeChats();
    }

    void reloadMergesBothSourcesInOrder()
    {
        QScopedPointer<ChatListPageController> c(make());
        QSignalSpy finished(c.data(), &ChatListPageController::refreshFinished);
        reload(c.data());
        // Pinned official first, then newest first; the messaging side's count marks the second person.
        QCOMPARE(order(*c), (QStringList{"bot:3", "user:2001", "bot:10001", "user:2002*"}));
        // The answer for the official row has no name, so this one was looked up in the official
        // characters by Bot_ID.
        QCOMPARE(find(*c, QStringLiteral("3"), QStringLiteral("bot"))->showName, QStringLiteral("Aria"));
        QVERIFY(c->hasUnreadFriendMessage());
        QCOMPARE(c->placeHoldType(), CommonPlaceHold::normal);
        QCOMPARE(finished.size(), 1);
        // The two further models split the same four rows: characters 3 and 10001 here, people
        // 2001 and 2002 in the other.
        QCOMPARE(c->roleList()->rowCount(), 2);
        QCOMPARE(c->friendList()->rowCount(), 2);
        // The AI list asks with the common members only; the pins are queried with editType 0.
        QVERIFY(ownMembers(link->sent.first().params).isEmpty());
        // The position matters: the AI list is asked first and the pins second.
        QCOMPARE(link->sent.at(1).params.value(QStringLiteral("editType")).toInt(), 0);
    }

    void reloadFailuresAndEmptySources()
    {
        // Without a script the command fails. The reload still shows the people, reports the
        // failure once and does not ask for the pins, as there are no AI rows to pin.
        link->answers.remove(QStringLiteral("get_AI_Chat_List"));
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        QCOMPARE(order(*c), (QStringList{"user:2001", "user:2002*"}));
        QCOMPARE(link->toasts, QStringList{QStringLiteral("no answer for get_AI_Chat_List")});
        QCOMPARE(link->sentCount(QStringLiteral("edit_User_AI_Top")), 0);

        link->conversations = std::nullopt; // the client's list fails: no rows of people, no message
        reload(c.data());
        // The AI list is still without an answer, so both sources yield nothing now. The rows of
        // the first reload go away and do not stay as leftovers.
        QVERIFY(c->rows().isEmpty());
        QCOMPARE(c->placeHoldType(), CommonPlaceHold::nothing);
    }

    void lateReloadIsDroppedAndNoRowAppearsTwice()
    {
        QScopedPointer<ChatListPageController> c(make());
        // Parks both reloads at the messaging side, so the test decides which one ends first. The
        // scripted list changes between the two calls.
        link->holdConversations = true;
        bool firstDone = false;
        c->getConversationList([&] { firstDone = true; });
        link->conversations = QList<V2TimConversation>{person(QStringLiteral("2003"), QStringLiteral("new"), 1700000900)};
        c->getConversationList();
        QCOMPARE(link->heldConversations.size(), 2);
        link->heldConversations.takeAt(1)(); // the newer reload finishes first
        QTRY_COMPARE(order(*c), (QStringList{"bot:3", "user:2003", "bot:10001"}));
        link->heldConversations.takeAt(0)(); // the older one ends late
        // A reload that was overtaken still calls its callback, so nobody waits for it in vain.
        // Once it has, the rows can be compared without a further wait.
        QTRY_VERIFY(firstDone);
        QCOMPARE(order(*c), (QStringList{"bot:3", "user:2003", "bot:10001"}));
    }

    void changesDuringAReloadSurviveIt()
    {
        QScopedPointer<ChatListPageController> c(make());
        link->holdConversations = true;
        bool done = false;
        // The reload is now parked, with the list still empty. What happens before the release has
        // to be kept by the controller and merged into the result.
        c->getConversationList([&] { done = true; });
        // The user's own message to a character while the sources are being read.
        c->imSendMessageCallback(AiEcho{QStringLiteral("sent meanwhile"), 0, 1800000000, QStringLiteral("3"), QStringLiteral("bot")});
        // The echo makes its row at once, without waiting for the reload.
        QCOMPARE(order(*c), QStringList{QStringLiteral("bot:3")});
        link->heldConversations.takeFirst()();
        QTRY_VERIFY(done);
        const ConversationData *row = find(*c, QStringLiteral("3"), QStringLiteral("bot"));
        // The source holds "official" with an older time for this row, so the text and time of the
        // echo win, while the pin comes from the reload.
        QCOMPARE(row->lastMsg, QStringLiteral("sent meanwhile"));
        QCOMPARE(row->lastMsgTime, qint64(1800000000));
        QVERIFY(row->isPinned); // the reload's own values stay
        QCOMPARE(c->rows().size(), 4);
        // The next reload reads the sources alone.
        link->holdConversations = false;
        reload(c.data());
        // The echo was merged into the one reload it overlapped. It is not remembered further, so
        // the source's text is back although its time is older.
        QCOMPARE(find(*c, QStringLiteral("3"), QStringLiteral("bot"))->lastMsg, QStringLiteral("official"));
    }

    void closedControllerStillEndsItsReload()
    {
        // A plain pointer, because the controller is deleted in the middle of the test, while its
        // reload is still parked.
        auto *c = make();
        link->holdConversations = true;
        bool done = false;
        c->getConversationList([&] { done = true; });
        delete c;
        link->heldConversations.takeFirst()();
        QTRY_VERIFY(done); // a loading overlay waiting on it closes
    }

    void firstLoadWhenMessagingSignedInEarlier()
    {
        // With messaging signed in already, no sign-in event will follow, so start() has to load
        // by itself. The test calls no reload and still expects four rows.
        link->loggedIn = true;
        QScopedPointer<ChatListPageController> c(make());
        QTRY_COMPARE(c->rows().size(), 4);
        link->loggedIn = false;
        QScopedPointer<ChatListPageController> other(make());
        // A check that nothing happens needs a fixed wait: QTRY_VERIFY on the empty list would
        // pass at once, before an unwanted load had a chance to arrive.
        QTest::qWait(20);
        QVERIFY(other->rows().isEmpty());
        // Without an earlier sign-in the load hangs on this event.
        other->imLoginSuccessed();
        QTRY_COMPARE(other->rows().size(), 4);
    }

    void suspensionAroundReloadsAndLogOut()
    {
        QScopedPointer<ChatListPageController> c(make());
        // The text is the one thing that differs between the calls, so the row's last text tells
        // which message got through.
        auto send = [&](const QString &text) { c->imRecivedMessage(fromPerson(QStringLiteral("2002"), text, 1800000000)); };
        send(QStringLiteral("before any reload"));
        reload(c.data());
        // The reload ended at 1000000. At 1000999 a message still changes nothing; the step of 1
        // further down makes it 1001000, and the next message is taken.
        now += 999;
        send(QStringLiteral("within a second"));
        QCOMPARE(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->lastMsg, QStringLiteral("yo"));
        now += 1;
        send(QStringLiteral("after"));
        QCOMPARE(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->lastMsg, QStringLiteral("after"));
        c->imLogout();
        // After a log-out no amount of time lets messages through again; that takes a new reload
        // and its second of waiting.
        now += 60000;
        send(QStringLiteral("after log-out"));
        QCOMPARE(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->lastMsg, QStringLiteral("after"));
        reload(c.data());
        now += 1000;
        send(QStringLiteral("after the next reload"));
        QCOMPARE(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->lastMsg, QStringLiteral("after the next reload"));
        // The echo of the user's own AI message is never held back.
        c->imLogout();
        // Sent while incoming messages are still shut out by the log-out above, and without moving
        // the clock.
        c->imSendMessageCallback(AiEcho{QStringLiteral("mine"), 0, 1800000001, QStringLiteral("10001"), QStringLiteral("bot")});
        QCOMPARE(find(*c, QStringLiteral("10001"), QStringLiteral("bot"))->lastMsg, QStringLiteral("mine"));
    }

    void messagesFromPeopleAndTheOpenChat()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        // Past the one second after the reload in which messages are ignored.
        now += 2000;
        QVERIFY(c->hasUnreadFriendMessage()); // 2002 waits unread
        // One message changes one row and moves it: the views are never reset.
        QSignalSpy resets(c->conversationList(), &QAbstractItemModel::modelReset);
        QSignalSpy moves(c->conversationList(), &QAbstractItemModel::rowsMoved);
        QSignalSpy friendResets(c->friendList(), &QAbstractItemModel::modelReset);
        // Has no text, so both the row and the banner must take their "[Pic]" from the element
        // type.
        ImIncomingMessage picture = fromPerson(QStringLiteral("2002"), QString(), 1800000000);
        picture.elemType = 3;
        c->imRecivedMessage(picture);
        QCOMPARE(order(*c).at(1), QStringLiteral("user:2002*")); // to the top below the pin, marked
        QCOMPARE(resets.size() + friendResets.size(), 0);
        QCOMPARE(moves.size(), 1);
        // rowsMoved carries the parent, the first and the last source row, then the target;
        // argument 1 is the source row. 2002 was the last of four, hence 3.
        QCOMPARE(moves.first().at(1).toInt(), 3); // from the bottom
        // The friends model follows the same change: 2002 now stands before 2001 there.
        QCOMPARE(c->friendList()->data(c->friendList()->index(0, 0), ConversationListModel::BotIDRole).toString(),
                 QStringLiteral("2002"));
        QCOMPARE(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->lastMsg, QStringLiteral("[Pic]"));
        QCOMPARE(link->banners, QStringList{QStringLiteral("2002:[Pic]")});
        QVERIFY(c->hasUnreadFriendMessage());

        // That person's chat is open: the row moves without a mark and no banner; the dot stays
        // for 2002, still unread.
        openChat(QStringLiteral("user"), QStringLiteral("2001"));
        c->imRecivedMessage(fromPerson(QStringLiteral("2001"), QStringLiteral("seen"), 1800000100));
        // 1800000100 is newer than the 1800000000 of 2002, so 2001 takes the place right below the
        // pinned row.
        QCOMPARE(order(*c).at(1), QStringLiteral("user:2001"));
        // The fallback is true, so this shows that a false was written, over the stale true from
        // init().
        QCOMPARE(storedUnread(QStringLiteral("user2001"), true), false);
        QCOMPARE(link->banners.size(), 1);
        QVERIFY(c->hasUnreadFriendMessage());
        // 2002's chat opened from anywhere (here: not from its row) reads the row and the dot.
        closeChats();
        openChat(QStringLiteral("user"), QStringLiteral("2002"));
        // No method of the controller was called for this: entering the chat in the message
        // manager is enough to clear the mark.
        QVERIFY(!find(*c, QStringLiteral("2002"), QStringLiteral("user"))->isUnread);
        QVERIFY(!c->hasUnreadFriendMessage());
        closeChats();
        // The friends tab shows its rows: no dot on it while it is shown, back once it is not.
        c->imRecivedMessage(fromPerson(QStringLiteral("2001"), QStringLiteral("again"), 1800000200));
        QVERIFY(c->hasUnreadFriendMessage());
        c->setCurrentTab(1);
        // The row of 2001 is still unread. The dot is hidden because the friends tab is the one
        // shown, so it can return below without a new message.
        QVERIFY(!c->hasUnreadFriendMessage());
        c->imRecivedMessage(fromPerson(QStringLiteral("2002"), QStringLiteral("more"), 1800000300));
        QVERIFY(!c->hasUnreadFriendMessage());
        c->setCurrentTab(0);
        QVERIFY(c->hasUnreadFriendMessage());
    }

    void aiRepliesMoveTheirRow()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        now += 2000;
        // Paid 5, free 10. The free points are used up first: a usage of 12 takes all 10 of them
        // and then 2 paid ones, which leaves 0 and 3.
        signIn(QStringLiteral("1001"), 5, 10);
        // A reply in the open chat updates the row without a mark.
        openChat(QStringLiteral("bot"), QStringLiteral("10001"));
        // Numbers arrive as JSON strings here and as plain numbers further down, for the ID, the
        // usage and the time; both forms have to be read.
        c->imRecivedMessage(fromAi(J({"AIType":2,"botID":"10001","content":"answer","usage":"12","AI_MsgTime":"1800000000"})));
        // find() points into the controller's rows, so the pointer is good until the rows change
        // next. The tests ask again after a change.
        const ConversationData *row = find(*c, QStringLiteral("10001"), QStringLiteral("bot"));
        QCOMPARE(row->lastMsg, QStringLiteral("answer"));
        QCOMPARE(row->lastMsgTime, qint64(1800000000));
        QVERIFY(!row->isUnread);
        QCOMPARE(wallet().free, qint64(0));
        QCOMPARE(wallet().paid, qint64(3));
        QVERIFY(savedStates().isEmpty()); // a user-made character keeps no display state
        QVERIFY(link->banners.isEmpty());

        // Elsewhere: marked; an official character's display state is kept.
        closeChats();
        c->imRecivedMessage(fromAi(J({"AIType":1,"botID":3,"content":"hi","state":"{happy}{dressed}","AI_MsgTime":1800000050})));
        QVERIFY(find(*c, QStringLiteral("3"), QStringLiteral("bot"))->isUnread);
        // The braces are gone from the stored value, and the state is filed under character 3,
        // index 1.
        QCOMPARE(savedState(3, 1)->emotion, QStringLiteral("happy"));

        // A scene reply without a time makes a new scene row that sinks to 1970.
        c->imRecivedMessage(fromAi(J({"AIType":3,"botID":"55","content":"scene"})));
        // The wait is needed because a new row is not there at once. This test scripts no details
        // for scene 55, and the row comes all the same.
        QTRY_VERIFY(find(*c, QStringLiteral("55"), QStringLiteral("scene")));
        QCOMPARE(order(*c).last(), QStringLiteral("scene:55*"));
        QCOMPARE(c->rows().last().lastMsgTime, qint64(17000000));

        // Usage beyond both balances never leaves negative points.
        c->imRecivedMessage(fromAi(J({"AIType":2,"botID":"10001","usage":"50","AI_MsgTime":1800000200})));
        // 3 paid points were left and the usage is 50, so the balance stops at 0 and does not
        // become -47.
        QCOMPARE(wallet().paid, qint64(0));
    }

    void aiNoticesAndBrokenMessagesFromTheAiAccount()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        now += 2000;
        // Clears the one unread row of the baseline, so the dot is off and the last check can show
        // that nothing turned it on.
        c->setUnread(QStringLiteral("user"), QStringLiteral("2002"), false);
        const QStringList before = order(*c);
        signIn(QStringLiteral("1001"), 5, 10);

        // contentType 3 makes this a notice and not a reply: it opens a dialog, and its usage and
        // state are ignored, as the wallet and the saved states show below.
        c->imRecivedMessage(fromAi(J({"AIType":1,"botID":"3","contentType":3,"typeDetail":"busy","content":"busy","usage":"3","state":"{sad}{dressed}"})));
        QCOMPARE(link->dialogs.size(), 1);
        // The character's ID is added on a line of its own below the notice text.
        QCOMPARE(link->dialogs.first().content, QStringLiteral("busy\nID: 3"));
        link->press(true); // resend
        QCOMPARE(link->aiSends.size(), 1);
        // The resend goes to the same character with a single space as its text.
        QCOMPARE(link->aiSends.first().kind + "/" + link->aiSends.first().id + "/" + link->aiSends.first().text,
                 QStringLiteral("bot/3/ "));
        QVERIFY(!link->aiSends.first().botList);
        // The resend button closes the dialog, unlike the one for missing credit further down.
        QVERIFY(!link->dialogOpen);
        QCOMPARE(wallet().free, qint64(10));
        QVERIFY(savedStates().isEmpty());

        link->dialogOpen = true; // another dialog is open: the notice is not shown
        c->imRecivedMessage(fromAi(J({"AIType":1,"botID":"3","contentType":"3","typeDetail":"no-credit"})));
        QCOMPARE(link->dialogs.size(), 1);
        link->dialogOpen = false;
        // The same notice has to arrive again, now that no dialog is in the way. contentType is a
        // string here and a number above; both count as a notice.
        c->imRecivedMessage(fromAi(J({"AIType":1,"botID":"3","contentType":"3","typeDetail":"no-credit"})));
        link->press(true);
        QCOMPARE(link->routes.last(), QStringLiteral("/myassetsview"));
        QVERIFY(link->dialogOpen); // stays beneath the assets page

        // Not a reply: no row, no banner, no dot.
        ImIncomingMessage picture = fromAi(QString());
        picture.elemType = 3;
        // Three messages from the AI account that cannot be placed: one that is no text, one that
        // is no JSON and one without a character ID.
        c->imRecivedMessage(picture);
        c->imRecivedMessage(fromAi(QStringLiteral("not json")));
        c->imRecivedMessage(fromAi(J({"content":"no id"})));
        // Gives a row that would be added with a delay time to appear before the list is compared.
        QTest::qWait(10);
        QCOMPARE(order(*c), before);
        QVERIFY(link->banners.isEmpty());
        QVERIFY(!c->hasUnreadFriendMessage());
    }

    void newRowsFromLiveUpdates()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        now += 2000;
        // Keeps the profile requests waiting, so that both messages arrive before the person's row
        // can be made.
        link->hold = true;
        link->answers.insert(QStringLiteral("get_User_Other_Profile"), [](const QVariantMap &m) {
            // The request names the wanted people in a string list, and the answer is an object
            // keyed by the same ID.
            const QString id = m.value(QStringLiteral("list")).toStringList().value(0);
            return LinkDouble::ok(QJsonObject{{QStringLiteral("code"), 200},
                                               {QStringLiteral("list"), QJsonObject{{id, QJsonObject{{QStringLiteral("name"), QStringLiteral("Neo")},
                                                                                                     {QStringLiteral("avatar"), QStringLiteral("https://x/n.png")},
                                                                                                     {QStringLiteral("bg_profile"), QString()},
                                                                                                     {QStringLiteral("signature"), QString()}}}}}});
        });
        // Two messages from one new person while the profile is on its way: one row.
        c->imRecivedMessage(fromPerson(QStringLiteral("3003"), QStringLiteral("one"), 1800000000));
        c->imRecivedMessage(fromPerson(QStringLiteral("3003"), QStringLiteral("two"), 1800000001));
        // Each message asked for the profile, since there was no row yet to find. The second
        // answer must then update the row that the first one made.
        QCOMPARE(link->held.size(), 2);
        link->release(0);
        link->release(0);
        int rows = 0;
        for (const auto &r : c->rows())
            rows += r.isSame(QStringLiteral("3003"), QStringLiteral("user")) ? 1 : 0;
        QCOMPARE(rows, 1);
        const ConversationData *neo = find(*c, QStringLiteral("3003"), QStringLiteral("user"));
        QCOMPARE(neo->showName, QStringLiteral("Neo"));
        // The later message wins, whichever answer created the row.
        QCOMPARE(neo->lastMsg, QStringLiteral("two"));
        QVERIFY(neo->isUnread);

        // A new AI row whose chat is open starts without a mark; the echo of a new row too.
        link->hold = false;
        link->answers.insert(QStringLiteral("get_AI_Multi_Info"), [](const QVariantMap &) {
            return LinkDouble::ok(json(J({"code":200,"info":{"Name":"Harbour","Bg":"https://x/bg.png","Avator":"https://x/av.png"}})));
        });
        // Must be open before the reply arrives, as the new row takes its mark from the open chat.
        openChat(QStringLiteral("scene"), QStringLiteral("20002"));
        c->imRecivedMessage(fromAi(J({"AIType":4,"botID":"20002","content":"welcome","AI_MsgTime":1800000300})));
        QTRY_VERIFY(find(*c, QStringLiteral("20002"), QStringLiteral("scene")));
        const ConversationData *scene = find(*c, QStringLiteral("20002"), QStringLiteral("scene"));
        QVERIFY(!scene->isUnread);
        // A new scene row shows the background picture (Bg). The notification below fetches the
        // same answer again and takes Avator from it, so the change of address proves the refresh.
        QCOMPARE(scene->avatar, QStringLiteral("https://x/bg.png"));
        // The changed-scene notification takes the scene's avatar.
        TNNotifacationCenter::instance().postNotifacationWith(QVariantMap{{QStringLiteral("itemID"), QStringLiteral("20002")}},
                                                             NotificationNames::myScenAndRoleRefresh);
        QTRY_COMPARE(find(*c, QStringLiteral("20002"), QStringLiteral("scene"))->avatar, QStringLiteral("https://x/av.png"));

        closeChats();
        // The echo has no text, so its element type 5 yields "[Video]". Being the user's own
        // message, it makes the row without an unread mark although no chat is open.
        c->imSendMessageCallback(AiEcho{QString(), 5, 1800000400, QStringLiteral("4"), QStringLiteral("bot")});
        QTRY_VERIFY(find(*c, QStringLiteral("4"), QStringLiteral("bot")));
        QVERIFY(!find(*c, QStringLiteral("4"), QStringLiteral("bot"))->isUnread);
        QCOMPARE(find(*c, QStringLiteral("4"), QStringLiteral("bot"))->lastMsg, QStringLiteral("[Video]"));

        // A failed profile adds no row.
        link->answers.remove(QStringLiteral("get_User_Other_Profile"));
        // With its answer removed the profile command fails. The name cannot be had, so the person
        // gets no row and the failure is reported once.
        c->imRecivedMessage(fromPerson(QStringLiteral("3004"), QStringLiteral("x"), 1800000500));
        QTRY_COMPARE(link->toasts.size(), 1);
        QVERIFY(!find(*c, QStringLiteral("3004"), QStringLiteral("user")));

        // A removed friend's row goes; a character with the same number stays.
        c->imSendMessageCallback(AiEcho{QStringLiteral("x"), 0, 1800000600, QStringLiteral("3003"), QStringLiteral("bot")});
        QTRY_VERIFY(find(*c, QStringLiteral("3003"), QStringLiteral("bot")));
        // The event gives bare user IDs. The controller must match the type as well, since a
        // character with the ID 3003 is in the list too.
        c->imFriendListDeleted({QStringLiteral("3003")});
        QVERIFY(!find(*c, QStringLiteral("3003"), QStringLiteral("user")));
        QVERIFY(find(*c, QStringLiteral("3003"), QStringLiteral("bot")));
    }

    void pinShowsWhatTheServiceHolds()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        // The service ends up with 10001 pinned and 3 unpinned.
        link->answers.insert(QStringLiteral("edit_User_AI_Top"), [](const QVariantMap &m) {
            if (m.value(QStringLiteral("editType")).toInt() == 0)
                return LinkDouble::ok(json(J({"code": 200, "list": {"Chat_Custom": ["10001"]}})));
            return LinkDouble::ok(json(J({"code": 200})));
        });
        // pinItem() sends the toggle and then reads the pins again, and the rows follow that
        // second answer. Row 3 therefore loses its pin although nobody touched it.
        c->pinItem(QStringLiteral("10001"), QStringLiteral("bot"));
        QTRY_VERIFY(find(*c, QStringLiteral("10001"), QStringLiteral("bot"))->isPinned);
        QVERIFY(!find(*c, QStringLiteral("3"), QStringLiteral("bot"))->isPinned);
        QCOMPARE(order(*c).first(), QStringLiteral("bot:10001"));
        // The last request is the new read of the pins, so the toggle is the one before it.
        const auto &toggle = link->sent.at(link->sent.size() - 2);
        QCOMPARE(toggle.params.value(QStringLiteral("editType")).toInt(), 2);
        QCOMPARE(toggle.params.value(QStringLiteral("botID")).toString(), QStringLiteral("10001"));
        // Whatever loading overlays the pinning showed are closed again.
        QCOMPARE(link->loadingShown, link->loadingClosed);

        link->answers.insert(QStringLiteral("edit_User_AI_Top"), [](const QVariantMap &) { return LinkDouble::fail(7, QStringLiteral("denied")); });
        c->pinItem(QStringLiteral("3"), QStringLiteral("bot"));
        QTRY_COMPARE(link->toasts, QStringList{QStringLiteral("denied")});
        // A refused toggle changes no row and passes the service's text on as a toast.
        QVERIFY(!find(*c, QStringLiteral("3"), QStringLiteral("bot"))->isPinned);

        c->pinItem(QStringLiteral("2002"), QStringLiteral("user"));
        QTRY_VERIFY(find(*c, QStringLiteral("2002"), QStringLiteral("user"))->isPinned);
        // People are pinned in the messaging client, not in the service. It is given the
        // conversation ID with its prefix and the state wanted, not a toggle.
        QCOMPARE(link->pins.first(), (QPair<QString, bool>{QStringLiteral("c2c_2002"), true}));
        link->pinCode = 1;
        c->pinItem(QStringLiteral("2001"), QStringLiteral("user"));
        // The row must stay as it is, so there is no change to wait for; the pause lets the
        // failure arrive.
        QTest::qWait(10);
        QVERIFY(!find(*c, QStringLiteral("2001"), QStringLiteral("user"))->isPinned);
    }

    void hideAndDelete()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        link->answers.insert(QStringLiteral("delete_AI_Chat_History"), [](const QVariantMap &) { return LinkDouble::ok(json(J({"code":200}))); });

        c->hideItem(QStringLiteral("2001"), QStringLiteral("user")); // people offer no hide
        QVERIFY(link->dialogs.isEmpty());

        c->hideItem(QStringLiteral("10001"), QStringLiteral("bot"));
        QCOMPARE(link->dialogs.size(), 1);
        // Declining keeps the row, and the dialog can be asked for again afterwards.
        link->press(false);
        QTest::qWait(10);
        QVERIFY(find(*c, QStringLiteral("10001"), QStringLiteral("bot")));
        c->hideItem(QStringLiteral("10001"), QStringLiteral("bot"));
        link->press(true);
        QTRY_VERIFY(!find(*c, QStringLiteral("10001"), QStringLiteral("bot")));
        // Hiding and deleting use one command and differ in deleteType: "1" here, "3" for the
        // delete below.
        QCOMPARE(link->sent.last().params.value(QStringLiteral("deleteType")).toString(), QStringLiteral("1"));
        QCOMPARE(link->sent.last().params.value(QStringLiteral("indexID")).toString(), QString());

        // Deleting a character asks first as well, so the row goes after the button was pressed
        // and the service has agreed.
        c->deletItem(QStringLiteral("3"), QStringLiteral("bot"));
        link->press(true);
        QTRY_VERIFY(!find(*c, QStringLiteral("3"), QStringLiteral("bot")));
        QCOMPARE(link->sent.last().params.value(QStringLiteral("deleteType")).toString(), QStringLiteral("3"));
        QCOMPARE(link->sent.last().params.value(QStringLiteral("editType")).toInt(), 1);

        // A person's conversation goes without asking; a failure keeps the row.
        link->deleteCode = 6017;
        c->deletItem(QStringLiteral("2001"), QStringLiteral("user"));
        // The client's error text reaches the user and the row is kept, so the delete can be tried
        // again as below.
        QTRY_COMPARE(link->toasts, QStringList{QStringLiteral("delete failed")});
        QVERIFY(find(*c, QStringLiteral("2001"), QStringLiteral("user")));
        link->deleteCode = 0;
        c->deletItem(QStringLiteral("2001"), QStringLiteral("user"));
        QTRY_VERIFY(!find(*c, QStringLiteral("2001"), QStringLiteral("user")));
        // Two for hiding 10001 and one for deleting 3. The deletes of 2001 opened none.
        QCOMPARE(link->dialogs.size(), 3);
    }

    void openingARow()
    {
        QScopedPointer<ChatListPageController> c(make());
        reload(c.data());
        c->toChatPageView(QStringLiteral("2002"), QStringLiteral("user"));
        // The mark goes in the row and in the stored flags, so a later reload does not find an old
        // flag.
        QVERIFY(!find(*c, QStringLiteral("2002"), QStringLiteral("user"))->isUnread);
        QCOMPARE(storedUnread(QStringLiteral("user2002"), true), false);
        QCOMPARE(link->routes.last(), QStringLiteral("/tn-user-chat-page"));
        QCOMPARE(args(link->routeArgs.last()).value(QStringLiteral("id")).toString(), QStringLiteral("2002"));
        QVERIFY(args(link->routeArgs.last()).value(QStringLiteral("isFromChatListPage")).toBool());
        c->toChatPageView(QStringLiteral("3"), QStringLiteral("bot"));
        QCOMPARE(link->routes.last(), QStringLiteral("/tn-chat-c2-c-user"));
        // The name is handed over from the row, together with the type, in the route's arguments.
        QCOMPARE(args(link->routeArgs.last()).value(QStringLiteral("showName")).toString(), QStringLiteral("Aria"));
        QCOMPARE(args(link->routeArgs.last()).value(QStringLiteral("type")).toString(), QStringLiteral("bot"));
        c->toAnnounceView();
        QCOMPARE(link->routes.last(), QStringLiteral("/home/announcement"));
    }

    void bottomBarFollowsScrolling_data()
    {
        // A drag goes from `start` to `end`; 0 is the top of the list. 40 back leaves the bar
        // hidden and 60 shows it, so the limit lies between the two. Reaching 0 shows it after
        // just 20, and sideways scrolling leaves it visible.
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
        // Not started: the scroll handling needs nothing that start() sets up.
        ChatListPageController c;
        // Begin, middle and end of one scroll, told apart by 0, 1 and 2. The controller judges the
        // way from the first position.
        c.handleScrollNotification(vertical, 0, start);
        c.handleScrollNotification(vertical, 1, (start + end) / 2);
        c.handleScrollNotification(vertical, 2, end);
        QCOMPARE(link->bottomBarVisible, visible);
    }

    void friendApplicationBadge()
    {
        link->friendApplications = 2;
        QScopedPointer<ChatListPageController> c(make());
        // start() asks for the number by itself.
        QTRY_VERIFY(c->hasFriendApplication());
        link->friendApplications = std::nullopt; // the query fails: the badge goes off
        // The event carries no number, so the controller asks again and takes over whatever comes
        // back, here a failure.
        c->imFriendApplicationListAdded();
        QTRY_VERIFY(!c->hasFriendApplication());
    }

    // ---- Notices ----

    void noticeMarksPerUserAndKind()
    {
        link->answers.insert(QStringLiteral("get_Notify_List"), [](const QVariantMap &) {
            return LinkDouble::ok(json(J({"code":200,"list":[{"ID":7,"Pop":0,"Title":"T","Date_Create":"2026-05-01T08:00:00"}]})));
        });
        // The reward has the same ID 7 as the system notice and no date. The marks must keep the
        // two apart, and the order must cope with the missing date.
        link->answers.insert(QStringLiteral("gift_User_Sponsor_History"), [](const QVariantMap &) {
            return LinkDouble::ok(json(J({"code":200,"list":[{"ID":7,"User_ID":1001,"Sponsor_ID":9,"Amount":5}]})));
        });
        AnnouncementController a;
        a.start();
        // start() alone leaves the page in its first state; the notices come with the refresh.
        QCOMPARE(a.placeHoldType(), CommonPlaceHold::initial);
        a.refreshData();
        QTRY_COMPARE(a.merged().size(), 2);
        QVERIFY(a.hasUnread());
        QCOMPARE(a.merged().last().kind, NoticeItem::Reward); // undated last

        a.itemClick(0); // the system notice: marked and opened
        QCOMPARE(link->routes.last(), QStringLiteral("/notifacation-detail"));
        QCOMPARE(args(link->routeArgs.last()).value(QStringLiteral("notifacation_id")).toString(), QStringLiteral("7"));
        QVERIFY(a.hasUnread()); // the reward notice with the same ID is still unread
        a.itemClick(1);
        QCOMPARE(link->routes.size(), 1); // a reward opens nothing
        QVERIFY(!a.hasUnread());
        // Despite its name the key holds the notices already read, one list per user ID. Each
        // entry carries its kind, which is what separates the two IDs 7.
        QCOMPARE(SharedPreferencesTool::getStringList(QStringLiteral("notifacationUnred-1001")),
                 (QStringList{"system:7", "reward:7"}));

        // Another user on this installation has read nothing.
        signIn(QStringLiteral("1002"));
        // The service sends the same notices, but the marks are looked up under 1002, where
        // nothing is stored yet.
        a.refreshData();
        QTRY_VERIFY(a.hasUnread());
        QVERIFY(a.readNoticeIds().isEmpty());
        a.readAllNotis();
        QVERIFY(!a.hasUnread());
        a.readAllNotis(); // nothing left to mark: nothing written twice
        QCOMPARE(a.readNoticeIds().size(), 2);

        // Signed out: nothing is sent; the lists held stay.
        Registry::instance().remove<Userservice>(); // nobody is signed in
        const int sent = link->sent.size();
        a.refreshData();
        // Counted around the refresh, so this shows that no command left without a user.
        QCOMPARE(link->sent.size(), sent);
        QCOMPARE(a.merged().size(), 2);
    }

    void noticePopupOneAtATime()
    {
        link->answers.insert(QStringLiteral("get_Notify_List"), [](const QVariantMap &) {
            // Pop decides what pops up and may be a number or a string: 1 and "1" count, 0 does
            // not. Notice 3 therefore stays out, and two notices remain.
            return LinkDouble::ok(json(J({"code":200,"list":[
                {"ID":1,"Pop":1,"Title":"First","Content":"a","Date_Create":"2026-05-01T08:00:00"},
                {"ID":2,"Pop":"1","Title":"Second","Content":"b","Date_Create":"2026-05-02T08:00:00"},
                {"ID":3,"Pop":0,"Title":"Quiet"}]})));
        });
        // The pop-up must come although the second of the two sources fails.
        link->answers.insert(QStringLiteral("gift_User_Sponsor_History"), [](const QVariantMap &) { return LinkDouble::fail(500, QStringLiteral("x")); });
        AnnouncementController a;
        a.start();
        QSignalSpy popups(&a, &AnnouncementController::popupChanged);
        a.refreshData();
        QTRY_VERIFY(a.popupOpen());
        QCOMPARE(a.popupNotices().size(), 2);
        QCOMPARE(a.popupNotices().first().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("First"));
        QVERIFY(link->toasts.isEmpty()); // failed notice commands are silent

        // Passes the first notice and moves on to the second within the same pop-up.
        a.gotIt();
        QCOMPARE(a.popPageIndex(), 1);
        // A refresh while the pop-up is open opens no second one and keeps its place.
        a.refreshData();
        QTRY_VERIFY(!a.refreshing());
        QCOMPARE(a.popPageIndex(), 1);
        // Opens the detail page without passing the notice, so it still takes gotIt() to finish.
        a.viewDetails();
        QCOMPARE(link->routes.last(), QStringLiteral("/notifacation-detail"));
        QVERIFY(a.popupOpen()); // stays beneath the detail page
        a.gotIt();
        QVERIFY(!a.popupOpen());
        QVERIFY(!link->dialogOpen); // the last one closes the pop-up
        a.refreshData();
        // Waiting for the end of the refresh, because the expected result is that nothing opens.
        QTRY_VERIFY(!a.refreshing());
        QVERIFY(!a.popupOpen()); // both were passed: they never pop up again

        // One closed by a tap outside comes back at the next refresh.
        link->answers.insert(QStringLiteral("get_Notify_List"), [](const QVariantMap &) {
            return LinkDouble::ok(json(J({"code":200,"list":[{"ID":4,"Pop":1,"Title":"Again"}]})));
        });
        a.refreshData();
        QTRY_VERIFY(a.popupOpen());
        // Closing this way marks nothing as passed, so the same notice returns, from its first
        // page.
        link->closeFrame();
        QVERIFY(!a.popupOpen());
        a.refreshData();
        QTRY_VERIFY(a.popupOpen());
        QCOMPARE(a.popPageIndex(), 0);
        // One for the first two notices, one for "Again" and one for its return.
        QCOMPARE(link->framesOpened, 3);

        // While another dialog is open the pop-up waits for a later refresh.
        link->closeFrame();
        link->dialogOpen = true;
        a.refreshData();
        QTRY_VERIFY(!a.refreshing());
        QVERIFY(!a.popupOpen());
        // Still 3: the controller gives way to the open dialog and does not queue the pop-up.
        QCOMPARE(link->framesOpened, 3);
    }

    void noticeDetail()
    {
        link->answers.insert(QStringLiteral("get_Notify_Info"), [](const QVariantMap &m) {
            if (m.value(QStringLiteral("targetID")).toString() != QLatin1String("7"))
                return LinkDouble::fail(404, QStringLiteral("gone"));
            // J keeps the line breaks inside the string as JSON escapes, and reading the JSON
            // turns them into real ones. The content check below relies on that.
            return LinkDouble::ok(json(J({"code":200,"list":{"ID":7,"Title":"T","Content":"# Head\n\n- item\n\n<b>raw</b> [link](https://example.org)"}})));
        });
        NotifacationDetailController d;
        d.setArguments(QVariantMap{{QStringLiteral("notifacation_id"), QStringLiteral("7")}});
        d.start();
        // No title was given and the answer is not here yet, so the page shows the translated
        // default.
        QCOMPARE(d.title(), LanguageConfig::translate(QStringLiteral("notification")));
        QTRY_VERIFY(d.loaded());
        // As many overlays closed as shown, so none is left over the page.
        QCOMPARE(link->loadingShown, link->loadingClosed);
        QVERIFY(d.content().startsWith(QStringLiteral("# Head\n")));

        NotifacationDetailController missing;
        missing.setArguments(QVariantMap{{QStringLiteral("notifacation_id"), QStringLiteral("8")},
                                         {QStringLiteral("notifacation_title"), QStringLiteral("Given")}});
        missing.start();
        QTRY_COMPARE(link->toasts, QStringList{QStringLiteral("gone")});
        // A title from the route arguments replaces the default and survives the failed load.
        QCOMPARE(missing.title(), QStringLiteral("Given"));
        QVERIFY(missing.content().isEmpty());
        // After a failure the page stays unloaded and empty, which keeps it distinct from a notice
        // without content.
        QVERIFY(!missing.loaded());
    }
};

// Makes main() with an application object and runs the private slots. The include after it is
// needed because a class with Q_OBJECT is defined in a source file, so its generated code must be
// compiled here.
QTEST_MAIN(TestChatListController)
#include "tst_chat_list_controller.moc"
