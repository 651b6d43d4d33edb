#include <QtTest>

#include "framework/framework_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im_test_people.h"
#include "support/test_support.h"

class TestImCloud : public QObject, private TwoPeople
{
    Q_OBJECT

    template <typename T>
    static std::optional<V2TimValueCallback<T>> wait(std::function<void(ImValueDone<T>)> call)
    {
        std::optional<V2TimValueCallback<T>> result;
        call([&](const V2TimValueCallback<T> &r) { result = r; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 2000))
            return std::nullopt;
        return result;
    }
    static V2TimCallback waitPlain(std::function<void(ImDone)> call)
    {
        std::optional<V2TimCallback> result;
        call([&](const V2TimCallback &r) { result = r; });
        QTest::qWaitFor([&] { return result.has_value(); }, 2000);
        return result.value_or(V2TimCallback{-1, QStringLiteral("no answer")});
    }

private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init()
    {
        TestSupport::resetPreferences();
        makePeople();
        QVERIFY(alice->connect());
        QVERIFY(bob->connect());
    }
    void cleanup()
    {
        dropPeople();
        Navigator::instance()->reset();
        Registry::instance().clear();
    }

    // Answers come on a later turn, and a gone context receives nothing.
    void answersAreNeverSynchronousAndGuarded()
    {
        bool answered = false;
        alice->client->getLoginStatus([&](const V2TimValueCallback<int> &) { answered = true; });
        QVERIFY(!answered);
        QTRY_VERIFY(answered);

        bool reached = false;
        auto context = std::make_unique<QObject>();
        alice->client->getLoginStatus([&](const V2TimValueCallback<int> &) { reached = true; }, context.get());
        context.reset();
        // A page that has closed hears nothing, though its controller is not deleted yet.
        FrameworkController closedPage;
        closedPage.start();
        alice->client->getLoginStatus([&](const V2TimValueCallback<int> &) { reached = true; }, &closedPage);
        alice->client->getMessageManager()->createTextMessage(QStringLiteral("hi"),
            [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &) { reached = true; }, &closedPage);
        closedPage.close();
        QTest::qWait(20);
        QVERIFY(!reached);
    }

    void injectedFailuresAndSignIn_data()
    {
        QTest::addColumn<QString>("userSig");
        QTest::addColumn<bool>("registerSig");
        QTest::addColumn<int>("code");
        QTest::newRow("any signature") << "anything" << false << 0;
        QTest::newRow("registered signature") << "good" << true << 0;
        QTest::newRow("wrong signature") << "bad" << true << int(ImCode::userSigInvalid);
        QTest::newRow("empty signature") << "" << false << int(ImCode::userSigInvalid);
    }
    void injectedFailuresAndSignIn()
    {
        QFETCH(QString, userSig);
        QFETCH(bool, registerSig);
        QFETCH(int, code);
        if (registerSig)
            cloud->setUserSig(QStringLiteral("789"), QStringLiteral("good"));
        V2TIMManager carol(cloud.get());
        QCOMPARE(waitPlain([&](ImDone d) { carol.login(QStringLiteral("789"), userSig, d); }).code, int(ImCode::sdkNotInitialised));
        wait<bool>([&](ImValueDone<bool> d) { carol.initSDK(1, 0, {}, d); });
        QCOMPARE(waitPlain([&](ImDone d) { carol.login(QStringLiteral("789"), userSig, d); }).code, code);
        QCOMPARE(carol.getLoginUser().isEmpty(), code != 0);

        cloud->failNext(QStringLiteral("getFriendList"), 7001, QStringLiteral("boom"), 2);
        for (int expected : {7001, 7001, code == 0 ? 0 : int(ImCode::notLoggedIn)}) {
            const auto r = wait<QList<V2TimFriendInfo>>([&](auto d) { carol.getFriendshipManager()->getFriendList(d); });
            QCOMPARE(r->code, expected);
        }
        QCOMPARE(cloud->callCount(QStringLiteral("getFriendList")), 3);
    }

    // ---- friendship

    void friendRequestAcceptAndContacts()
    {
        // Bob's request needs Alice's confirmation.
        const auto added = wait<V2TimFriendOperationResult>([&](auto d) {
            bob->service->addFriend(QStringLiteral("Hi, it's Bob"), QStringLiteral("123"), d);
        });
        QCOMPARE(added->code, 0);
        QCOMPARE(added->data->resultCode, int(ImCode::friendPending));
        QTRY_COMPARE(alice->observer.count(QStringLiteral("applications")), 1);
        QTest::qWait(20);
        QCOMPARE(bob->observer.count(QStringLiteral("applications")), 0); // the echo of his own request

        std::optional<V2TimFriendApplicationResult> apps;
        alice->service->getFriendApplicationList([&](auto r) { apps = r; });
        QTRY_VERIFY(apps.has_value());
        QCOMPARE(apps->unreadCount, 1);
        QCOMPARE(apps->friendApplicationList.size(), 1);
        QCOMPARE(apps->friendApplicationList.first().userID, QStringLiteral("456"));
        QCOMPARE(apps->friendApplicationList.first().addWording, QStringLiteral("Hi, it's Bob"));

        const auto accepted = wait<V2TimFriendOperationResult>([&](auto d) {
            alice->service->acceptFriendApplication(1, QStringLiteral("456"), d);
        });
        QCOMPARE(accepted->code, 0);
        QTRY_COMPARE(alice->observer.count(QStringLiteral("friends+1")), 1);
        QTRY_COMPARE(bob->observer.count(QStringLiteral("friends+1")), 1);
        QCOMPARE(alice->observer.count(QStringLiteral("applicationsDeleted")), 1);

        std::optional<QList<V2TimFriendCheckResult>> check;
        bob->service->checkFriend(QStringLiteral("123"), [&](auto r) { check = r; });
        QTRY_VERIFY(check.has_value());
        QCOMPARE(check->first().resultType, int(V2TIM_FRIEND_RELATION_TYPE_BOTH_WAY));

        // Deleting removes both ways.
        const auto deleted = wait<QList<V2TimFriendOperationResult>>([&](auto d) { bob->service->deleteFriend(QStringLiteral("123"), d); });
        QCOMPARE(deleted->code, 0);
        QTRY_COMPARE(alice->observer.count(QStringLiteral("friends-456")), 1);
        QVERIFY(!cloud->isFriend(QStringLiteral("123"), QStringLiteral("456")));
    }

    void applicationListFailureGivesNone()
    {
        cloud->failNext(QStringLiteral("getFriendApplicationList"), 6014);
        bool called = false;
        std::optional<V2TimFriendApplicationResult> apps = V2TimFriendApplicationResult{};
        alice->service->getFriendApplicationList([&](auto r) {
            called = true;
            apps = r;
        });
        QTRY_VERIFY(called);
        QVERIFY(!apps.has_value());
    }

    void contactListWithPresence()
    {
        // Friends: Bob online, Carol offline, Dave online but cloaked, Erin without nickname,
        // Fay with an empty nickname, and Alice's own ID.
        for (const auto &[id, name] : QList<QPair<QString, QString>>{{"789", "Carol"}, {"111", "Dave"}, {"333", "Fay"}}) {
            V2TimUserFullInfo info;
            info.userID = id;
            info.nickName = name == QLatin1String("Fay") ? QStringLiteral("") : name;
            cloud->addUser(info);
        }
        V2TimUserFullInfo erin;
        erin.userID = QStringLiteral("222");
        cloud->addUser(erin);
        for (const QString &id : {"456", "789", "111", "222", "333", "123"})
            cloud->makeFriends(QStringLiteral("123"), id);
        V2TIMManager dave(cloud.get());
        wait<bool>([&](ImValueDone<bool> d) { dave.initSDK(1, 0, {}, d); });
        waitPlain([&](ImDone d) { dave.login(QStringLiteral("111"), QStringLiteral("s"), d); });
        waitPlain([&](ImDone d) { dave.setSelfStatus(V2TimUserStatus{QString(), std::nullopt, QStringLiteral("im_status_cloaking")}, d); });

        std::optional<QList<UserModelFriend>> rows;
        alice->service->userContactsListGet([&](QList<UserModelFriend> r) { rows = r; });
        QTRY_VERIFY(rows.has_value());
        QStringList seen;
        for (const UserModelFriend &row : *rows)
            seen.append(QStringLiteral("%1:%2:%3").arg(row.userID, row.name).arg(row.status));
        QCOMPARE(seen.first(), QStringLiteral("456:Bob:1"));
        QCOMPARE(seen.size(), 5);
        QVERIFY(seen.contains(QStringLiteral("111:Dave:2")));
        QVERIFY(seen.contains(QStringLiteral("222:222:2")));
        QVERIFY(seen.contains(QStringLiteral("333::2")));
        QVERIFY(!seen.join(' ').contains(QStringLiteral("123:")));
        for (int i = 1; i < rows->size(); ++i)
            QVERIFY(rows->at(i - 1).status <= rows->at(i).status);

        // A failing friend list gives no rows; a failing status query leaves status 1.
        cloud->failNext(QStringLiteral("getFriendList"), 6014);
        rows.reset();
        alice->service->userContactsListGet([&](QList<UserModelFriend> r) { rows = r; });
        QTRY_VERIFY(rows.has_value());
        QVERIFY(rows->isEmpty());
        cloud->failNext(QStringLiteral("getUserStatus"), 6014);
        rows.reset();
        alice->service->userContactsListGet([&](QList<UserModelFriend> r) { rows = r; });
        QTRY_VERIFY(rows.has_value());
        for (const UserModelFriend &row : *rows)
            QCOMPARE(row.status, 1);
    }

    // ---- conversations

    void conversationsCountUnreadAndHide()
    {
        cloud->injectTextMessage(QStringLiteral("456"), QStringLiteral("123"), QStringLiteral("one"));
        cloud->injectTextMessage(QStringLiteral("456"), QStringLiteral("123"), QStringLiteral("two"));
        cloud->injectTextMessage(QStringLiteral("789"), QStringLiteral("123"), QStringLiteral("three"));
        std::optional<QList<V2TimConversation>> list;
        alice->service->getUsersConversationList([&](auto r) { list = r; });
        QTRY_VERIFY(list.has_value());
        QCOMPARE(list->size(), 2);
        QCOMPARE(list->first().conversationID, QStringLiteral("c2c_789")); // newest first
        QCOMPARE(list->last().unreadCount, 2);
        QCOMPARE(list->last().showName, QStringLiteral("Bob"));

        waitPlain([&](ImDone d) { alice->client->getMessageManager()->markC2CMessageAsRead(QStringLiteral("456"), d); });
        waitPlain([&](ImDone d) { alice->client->getConversationManager()->pinConversation(QStringLiteral("c2c_456"), true, d); });
        waitPlain([&](ImDone d) { alice->client->getConversationManager()->deleteConversation(QStringLiteral("c2c_789"), d); });
        list.reset();
        alice->service->getUsersConversationList([&](auto r) { list = r; });
        QTRY_VERIFY(list.has_value());
        QCOMPARE(list->size(), 1);
        QVERIFY(list->first().isPinned);
        QCOMPARE(list->first().unreadCount, 0);

        cloud->failNext(QStringLiteral("getConversationList"), 6014);
        bool called = false;
        alice->service->getUsersConversationList([&](auto r) {
            called = true;
            QVERIFY(!r.has_value());
        });
        QTRY_VERIFY(called);
    }

    void onlyPartiesReadMessages()
    {
        const V2TimMessage private_ = cloud->injectTextMessage(QStringLiteral("456"), QStringLiteral("789"), QStringLiteral("secret"));
        const QString group = cloud->createGroupDirect(V2TimGroupInfo{QString(), QStringLiteral("Work"), QStringLiteral("Team")},
                                                       QStringLiteral("456"));
        V2TimMessage text;
        text.elemType = V2TIM_ELEM_TYPE_TEXT;
        text.textElem = V2TimTextElem{QStringLiteral("team only")};
        const V2TimMessage inGroup = cloud->injectGroupMessage(QStringLiteral("456"), group, text);
        for (const QString &id : {private_.msgID, inGroup.msgID}) {
            const auto found = wait<QList<V2TimMessage>>([&](auto d) { alice->client->getMessageManager()->findMessages({id}, d); });
            QVERIFY(found->data->isEmpty());
        }
        const auto history = wait<QList<V2TimMessage>>([&](auto d) {
            alice->client->getMessageManager()->getHistoryMessageListV2(1, QString(), group, 15, QString(), -1, d);
        });
        QVERIFY(history->data->isEmpty());
        const auto theirs = wait<QList<V2TimMessage>>([&](auto d) {
            alice->client->getMessageManager()->getHistoryMessageList(1, QStringLiteral("789"), QString(), 15, QString(), d);
        });
        QVERIFY(theirs->data->isEmpty());
        cloud->addMember(group, QStringLiteral("123"));
        const auto member = wait<QList<V2TimMessage>>([&](auto d) {
            alice->client->getMessageManager()->getHistoryMessageListV2(1, QString(), group, 15, QString(), -1, d);
        });
        QCOMPARE(member->data->size(), 1);
    }

    void historyPagesBackwards()
    {
        QStringList ids;
        for (int i = 0; i < 20; ++i)
            ids.append(cloud->injectTextMessage(QStringLiteral("456"), QStringLiteral("123"), QString::number(i)).msgID);
        std::optional<QList<V2TimMessage>> page;
        alice->service->chatHistoryC2CHistoryGet(QStringLiteral("456"), QString(), [&](auto r) { page = r; });
        QTRY_VERIFY(page.has_value());
        QCOMPARE(page->size(), 15);
        QCOMPARE(page->first().textElem->text, QStringLiteral("19"));
        const QString oldest = page->last().msgID;
        page.reset();
        alice->service->chatHistoryC2CHistoryGet(QStringLiteral("456"), oldest, [&](auto r) { page = r; });
        QTRY_VERIFY(page.has_value());
        QCOMPARE(page->size(), 5);
        QCOMPARE(page->last().textElem->text, QStringLiteral("0"));
    }

    // ---- groups, communities, topics

    void communityTopicsMembersAndMutes()
    {
        const QString community = cloud->createGroupDirect(V2TimGroupInfo{QString(), QStringLiteral("Community"), QStringLiteral("Club")},
                                                           QStringLiteral("123"));
        const QString topic = cloud->addTopic(community, QStringLiteral("chat"), V2TimTopicInfo{QString(), QStringLiteral("Chat")});
        QVERIFY(topic.endsWith(QLatin1String("@TOPIC#_chat")));
        QCOMPARE(waitPlain([&](ImDone d) { bob->client->joinGroup(community, QString(), d); }).code, 0);

        const auto joined = wait<QList<V2TimGroupInfo>>([&](auto d) { bob->client->getCommunityManager()->getJoinedCommunityList(d); });
        QCOMPARE(joined->data->size(), 1);
        QCOMPARE(joined->data->first().groupID, community);
        QCOMPARE(joined->data->first().role, int(V2TIM_GROUP_MEMBER_ROLE_MEMBER));

        // Bob writes in the topic: Alice hears the message and the topic change.
        bool sent = false;
        bob->client->getMessageManager()->createTextMessage(QStringLiteral("hello club"), [&](const auto &created) {
            bob->client->getMessageManager()->sendMessage(created.data->id, QString(), topic, QString(), QString(), {},
                                                          [&](const auto &r) { sent = r.code == 0; });
        });
        QTRY_VERIFY(sent);
        QTRY_COMPARE(alice->observer.count(QStringLiteral("community")), 1);
        QTRY_COMPARE(alice->observer.count(QStringLiteral("topic:") + community), 1);
        const auto topics = wait<QList<V2TimTopicInfoResult>>([&](auto d) { alice->client->getGroupManager()->getTopicInfoList(community, {}, d); });
        QCOMPARE(topics->data->first().topicInfo->unreadCount, 1);

        // Muted members cannot write; only managers may mute.
        QCOMPARE(waitPlain([&](ImDone d) { bob->client->getGroupManager()->muteGroupMember(community, QStringLiteral("123"), 60, d); }).code,
                 int(ImCode::noPermission));
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->getGroupManager()->muteGroupMember(community, QStringLiteral("456"), 600, d); }).code, 0);
        QTRY_VERIFY(bob->observer.events.contains(QStringLiteral("community"))); // the mute tip
        int code = -1;
        bob->client->getMessageManager()->createTextMessage(QStringLiteral("still here"), [&](const auto &created) {
            bob->client->getMessageManager()->sendMessage(created.data->id, QString(), topic, QString(), QString(), {},
                                                          [&](const auto &r) { code = r.code; });
        });
        QTRY_COMPARE(code, int(ImCode::memberMuted));
        const auto members = wait<QList<V2TimGroupMemberFullInfo>>([&](auto d) {
            alice->client->getGroupManager()->getGroupMembersInfo(topic, {QStringLiteral("456"), QStringLiteral("123")}, d);
        });
        QCOMPARE(members->data->size(), 2);
        QVERIFY(members->data->first().muteUntil > cloud->nowSeconds());
        QCOMPARE(members->data->last().role, int(V2TIM_GROUP_MEMBER_ROLE_OWNER));

        // Topic chats are not conversations of the list; the community's own tips carry its group type.
        std::optional<QList<V2TimConversation>> conversations;
        alice->service->getUsersConversationList([&](auto r) { conversations = r; });
        QTRY_VERIFY(conversations.has_value());
        QCOMPARE(conversations->size(), 1);
        QCOMPARE(conversations->first().groupID, community);
        QCOMPARE(conversations->first().groupType, QStringLiteral("Community"));

        // Leaving a community is heard as a quit.
        QCOMPARE(waitPlain([&](ImDone d) { bob->client->quitGroup(community, d); }).code, 0);
        QTRY_COMPARE(bob->observer.count(QStringLiteral("quit")), 1);
        QCOMPARE(waitPlain([&](ImDone d) { alice->client->quitGroup(community, d); }).code, 10009); // the owner stays
    }
};

QTEST_MAIN(TestImCloud)
#include "tst_im_cloud.moc"
