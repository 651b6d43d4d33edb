// The people area's controllers against the stand-in service and its messaging side, with a
// second person on her own client: contacts with the service account and the badge, requests
// read, accepted and refused, a search and a request from one person to the other, the block
// list, and groups; each with its failures.
#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include "features/people/add_friend/add_friend_apply_controller.h"
#include "features/people/block_list/block_list_controller.h"
#include "features/people/contacts/contacts_page_controller.h"
#include "features/people/create_group/create_group_page_controller.h"
#include "features/people/friend_verify/friend_verify_controllers.h"
#include "features/people/search_friend/search_friend_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im/im_test_people.h"
#include "network/app_config.h"
#include "services/link/service_link.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

namespace {
QStringList ids(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &r : rows)
        out.append(r.toMap().value("userID").toString());
    return out;
}
QString t(const char *key)
{
    return LanguageConfig::translate(QString::fromLatin1(key));
}
}

class TestPeopleService : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestPerson> mira;

    template <typename C>
    C *open(const QString &route, const QVariantMap &args = {})
    {
        Navigator::instance()->toNamed(route, args);
        return Registry::instance().find<C>();
    }
    void closeAll()
    {
        for (int i = 0; i < 10 && Navigator::instance()->depth() > 0; ++i)
            if (!Navigator::instance()->back())
                break;
    }
    static QJsonObject groupNamed(const QString &name)
    {
        const QJsonObject groups = StandinControl::store().value("imgroups").toObject().value("groups").toObject();
        for (const QJsonValue &g : groups)
            if (g.toObject().value("info").toObject().value("groupName").toString() == name)
                return g.toObject();
        return {};
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        AppConfig::reload();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        QFile demo(QStringLiteral(PEOPLE_DEMO_IM));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QVERIFY(StandinControl::setStore("im", QJsonDocument::fromJson(demo.readAll()).object()));

        Userservice *session = Userservice::instance();
        session->userLogin("demo@talvenor.test", "talvenor-demo");
        QTRY_VERIFY2_WITH_TIMEOUT(session->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
        const QString sig = session->userProfileModel()->secretkey;
        ImSessionBridge::shared().currentProfile = [sig]() -> std::optional<ImSessionProfile> {
            return ImSessionProfile{QStringLiteral("10001"), sig, QString(), QStringLiteral("Demo Traveller")};
        };
        TNMessageService *service = TNMessageService::instance();
        service->initTUI();
        service->initMsgListener();
        service->imConnnect();
        QTRY_VERIFY_WITH_TIMEOUT(ServiceLink::instance()->imLoggedIn(), 10000);

        mira = std::make_unique<TestPerson>(QStringLiteral("10002"), QStringLiteral("Mira"));
        QVERIFY(mira->connect());
    }
    void cleanup()
    {
        StandinControl::imClearFailures();
        StandinControl::clearFaults();
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 5000);
    }
    void cleanupTestCase()
    {
        closeAll();
        mira.reset();
    }

    void contactsListFriendsServiceAccountAndBadge()
    {
        auto *c = open<ContactsPageController>("/contacts-page");
        QVERIFY(c);
        QTRY_COMPARE_WITH_TIMEOUT(ids(c->friends()).size(), 2, 5000);
        QStringList shown = ids(c->friends());
        shown.sort();
        QCOMPARE(shown, (QStringList{"10005", "10006"}));
        QTRY_COMPARE(ids(c->serviceAccounts()), QStringList{"10009"});
        QCOMPARE(c->serviceAccounts().first().toMap().value("name").toString(), QString("Talvenor Support"));
        QCOMPARE(c->serviceAccounts().first().toMap().value("status").toInt(), 1);
        // Lena's request is shown and counted; the one sent to Oskar is neither.
        QTRY_COMPARE(c->pendingRequestCount(), 1);
        QCOMPARE(c->userFriendApplicationList().size(), 1);
        QCOMPARE(c->userFriendApplicationList().first().name, QString("Lena"));

        // Opening the list reads them: the badge clears and stays clear on the next load.
        c->showFriendApplyList();
        QCOMPARE(c->pendingRequestCount(), 0);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/contacts-page/friend-verify-list"));
        auto *list = Registry::instance().find<FriendVerifyListController>();
        QVERIFY(list);
        QCOMPARE(ids(list->applications()), QStringList{"10007"});
        QCOMPARE(list->applications().first().toMap().value("addWording").toString(),
                 QString("Hi, I liked your ferry story. Can we be friends?"));
        Navigator::instance()->back();
        c->requestFriendVirifyList();
        QTest::qWait(300);
        QCOMPARE(c->pendingRequestCount(), 0);

        // A failed friend-list read keeps the friends shown.
        QVERIFY(StandinControl::imFail("getFriendList", 6017));
        c->onRefresh();
        QSignalSpy done(c, &ContactsPageController::refreshFinished);
        QVERIFY(done.wait(5000));
        QCOMPARE(ids(c->friends()).size(), 2);
    }

    void searchFindsOnePersonAndTheNewestSearchWins()
    {
        auto *s = open<SearchFriendController>("/contacts-page/search-friend");
        QVERIFY(s);
        s->textInputOnchange("10002");
        QVERIFY(s->debounceTimer()->isActive());
        QCOMPARE(s->debounceTimer()->interval(), 1000);
        s->searchNow();
        QTRY_COMPARE_WITH_TIMEOUT(ids(s->results()), QStringList{"10002"}, 5000);
        QCOMPARE(s->results().first().toMap().value("name").toString(), QString("Mira"));

        // Two searches in a row: only the newer one's person shows.
        s->textInputOnchange("10002");
        s->searchNow();
        s->textInputOnchange("10003");
        s->searchNow();
        QTRY_VERIFY_WITH_TIMEOUT(!s->searching(), 5000);
        QTest::qWait(200);
        QCOMPARE(ids(s->results()), QStringList{"10003"});

        // No such user: empty; not an ID: nothing asked.
        s->textInputOnchange("99999");
        s->searchNow();
        QTRY_VERIFY_WITH_TIMEOUT(!s->searching(), 5000);
        QVERIFY(s->results().isEmpty());

        // A failure is told.
        QVERIFY(StandinControl::imFail("getUsersInfo", 6017, 1, false, "the lookup failed"));
        s->textInputOnchange("10002");
        s->searchNow();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), QString("the lookup failed"), 5000);
        QVERIFY(s->results().isEmpty());

        s->textInputOnchange("10002");
        s->searchNow();
        QTRY_COMPARE_WITH_TIMEOUT(ids(s->results()), QStringList{"10002"}, 5000);
        s->toCommitApply(0);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/user-profile"));
        closeAll();
    }

    void requestFromOnePersonToTheOther()
    {
        auto *contacts = open<ContactsPageController>("/contacts-page");
        QTRY_COMPARE_WITH_TIMEOUT(ids(contacts->friends()).size(), 2, 5000);
        auto *a = open<AddFriendApplyController>("/contacts-page/add-friend-apply",
                                                 {{"apply_target_user", QVariantMap{{"userID", "10002"}, {"nickName", "Mira"}}}});
        QVERIFY(a);
        QCOMPARE(a->editMessage(QString::fromUtf8("Hello Mira \xF0\x9F\x98\x80")), QString::fromUtf8("Hello Mira \xF0\x9F\x98\x80"));
        QCOMPARE(a->messageLength(), 12);
        const int before = mira->observer.count("applications");
        a->commitApply();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("friend_request_has_been_sent"), 5000);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/contacts-page"));
        QTRY_VERIFY_WITH_TIMEOUT(mira->observer.count("applications") > before, 5000);

        // Mira's client lists it with the message as typed; she accepts.
        std::optional<V2TimFriendApplicationResult> apps;
        mira->service->getFriendApplicationList([&](std::optional<V2TimFriendApplicationResult> r) { apps = r.value_or(V2TimFriendApplicationResult()); });
        QTRY_VERIFY(apps.has_value());
        const auto listed = PeopleRules::listedApplications(apps->friendApplicationList);
        QVERIFY(std::any_of(listed.cbegin(), listed.cend(), [](const TNFriendApplication &x) {
            return x.userID == "10001" && x.addWording == QString::fromUtf8("Hello Mira \xF0\x9F\x98\x80");
        }));
        std::optional<int> accepted;
        mira->service->acceptFriendApplication(1, "10001", [&](const V2TimValueCallback<V2TimFriendOperationResult> &r) { accepted = r.code; });
        QTRY_COMPARE(accepted, std::optional<int>(0));
        // The new friend reaches the open contacts page once, at its end.
        QTRY_COMPARE_WITH_TIMEOUT(ids(contacts->friends()).size(), 3, 5000);
        QCOMPARE(ids(contacts->friends()).last(), QString("10002"));
        contacts->onRefresh();
        QTest::qWait(300);
        QCOMPARE(ids(contacts->friends()).count("10002"), 1);
        // Mira is signed in: she shows online after a reload.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(contacts->friends().cbegin(), contacts->friends().cend(), [](const QVariant &v) {
            return v.toMap().value("userID") == "10002" && v.toMap().value("status").toInt() == 1;
        }), 5000);

        // A second request to a friend both ways: only the toast.
        a = open<AddFriendApplyController>("/contacts-page/add-friend-apply", {{"apply_target_user", QVariantMap{{"userID", "10002"}}}});
        a->commitApply();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("the_other_party_is_already_a_friend"), 5000);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/contacts-page/add-friend-apply"));
        Navigator::instance()->back();

        // Someone who blocked the user: the block tip, and the page stays.
        TestPerson kenji(QStringLiteral("10003"));
        QVERIFY(kenji.connect());
        std::optional<int> blocked;
        kenji.client->getFriendshipManager()->addToBlackList({"10001"}, [&](const auto &r) { blocked = r.code; });
        QTRY_COMPARE(blocked, std::optional<int>(0));
        a = open<AddFriendApplyController>("/contacts-page/add-friend-apply", {{"apply_target_user", QVariantMap{{"userID", "10003"}}}});
        a->editMessage("hi");
        a->commitApply();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("block_friend_request_tip"), 5000);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/contacts-page/add-friend-apply"));
        QCOMPARE(a->message(), QString("hi"));

        // A refused send is told and keeps the message.
        QVERIFY(StandinControl::imFail("addFriend", 6017, 1, false, "try later"));
        a->commitApply();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), QString("try later"), 5000);
        QCOMPARE(a->message(), QString("hi"));
        closeAll();
    }

    void requestsAreAcceptedAndRefused()
    {
        auto *contacts = open<ContactsPageController>("/contacts-page");
        QTRY_COMPARE_WITH_TIMEOUT(contacts->userFriendApplicationList().size(), 1, 5000);
        const QVariantMap lena = contacts->userFriendApplicationList().first().toVariant();
        auto *d = open<FriendVerifyDetailController>("/contacts-page/friend-verify-detail", {{"friend_request_model", lena}});
        QVERIFY(d);
        // A refused accept is told; the page stays.
        QVERIFY(StandinControl::imFail("acceptFriendApplication", 6017, 1, false, "not now"));
        d->acceptFriend();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), QString("not now"), 5000);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/contacts-page/friend-verify-detail"));
        d->acceptFriend();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("already_agreed_to_friend_request"), 5000);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/contacts-page"));
        QTRY_VERIFY_WITH_TIMEOUT(ids(contacts->friends()).contains("10007"), 5000);
        QTRY_VERIFY(contacts->userFriendApplicationList().isEmpty());

        // A request from Oskar, refused: it leaves the list and he is no friend.
        TestPerson oskar(QStringLiteral("10008"));
        QVERIFY(oskar.connect());
        // He first turns down the user's own request to him, so his becomes a request of its own.
        std::optional<int> sent, turnedDown;
        oskar.client->getFriendshipManager()->refuseFriendApplication(1, "10001", [&](const auto &r) { turnedDown = r.code; });
        QTRY_COMPARE(turnedDown, std::optional<int>(0));
        oskar.service->addFriend("hello", "10001", [&](const auto &r) { sent = r.code; });
        QTRY_COMPARE(sent, std::optional<int>(0));
        QTRY_COMPARE_WITH_TIMEOUT(contacts->userFriendApplicationList().size(), 1, 5000);
        QCOMPARE(contacts->pendingRequestCount(), 1);
        d = open<FriendVerifyDetailController>("/contacts-page/friend-verify-detail",
                                               {{"friend_request_model", contacts->userFriendApplicationList().first().toVariant()}});
        QCOMPARE(d->application().value("userID").toString(), QString("10008"));
        d->refuseFriend();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
        QTRY_VERIFY(contacts->userFriendApplicationList().isEmpty());
        QCOMPARE(contacts->pendingRequestCount(), 0);
        QVERIFY(!ids(contacts->friends()).contains("10008"));
        closeAll();
    }

    void blockListUnblocksByIdAndTellsWhenTheAuthorBlockStays()
    {
        auto *b = open<BlockListController>("/contacts-page/block-list");
        QVERIFY(b);
        QTRY_COMPARE_WITH_TIMEOUT(ids(b->rows()), QStringList{"10004"}, 5000);
        QCOMPARE(b->rows().first().toMap().value("name").toString(), QString("Noisy Author"));
        QVERIFY(Userservice::instance()->hasBlockedUser("10004"));

        // The messaging block goes, the author block stays: the user is told and the list is read again.
        QVERIFY(StandinControl::fault("status500", "edit_User_AI_Block"));
        b->delecItem("10004");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("error_occurred_please_retry"), 5000);
        QVERIFY(b->rows().isEmpty());
        QVERIFY(Userservice::instance()->hasBlockedUser("10004"));
        StandinControl::clearFaults();

        // Blocked again on both sides, then unblocked: one service command, the session follows.
        std::optional<int> code;
        V2TIMManager::instance()->getFriendshipManager()->addToBlackList({"10004"}, [&](const auto &r) { code = r.code; });
        QTRY_COMPARE(code, std::optional<int>(0));
        b->onRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(ids(b->rows()), QStringList{"10004"}, 5000);
        const int before = int(StandinControl::requests("edit_User_AI_Block").size());
        b->delecItem("10004");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("unblocked"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!Userservice::instance()->hasBlockedUser("10004"), 5000);
        QCOMPARE(int(StandinControl::requests("edit_User_AI_Block").size()), before + 1);

        // Someone who is not a blocked author: no service command. A refusal shows its code.
        code.reset();
        V2TIMManager::instance()->getFriendshipManager()->addToBlackList({"10002"}, [&](const auto &r) { code = r.code; });
        QTRY_COMPARE(code, std::optional<int>(0));
        b->onRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(ids(b->rows()), QStringList{"10002"}, 5000);
        QVERIFY(StandinControl::imFail("deleteFromBlackList", 6017));
        b->delecItem("10002");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), QString("6017"), 5000);
        QCOMPARE(ids(b->rows()), QStringList{"10002"});
        b->delecItem("10002");
        QTRY_VERIFY_WITH_TIMEOUT(b->rows().isEmpty(), 5000);
        QTest::qWait(200);
        QCOMPARE(int(StandinControl::requests("edit_User_AI_Block").size()), before + 1);
        closeAll();
    }

    void groupsAreMadeFromFriends()
    {
        auto *contacts = open<ContactsPageController>("/contacts-page");
        QTRY_VERIFY_WITH_TIMEOUT(ids(contacts->friends()).contains("10002"), 5000);
        auto *g = open<CreateGroupPageController>("/create-group-page");
        QVERIFY(g);
        QCOMPARE(ids(g->friends()), ids(contacts->friends()));
        g->togglePick("10002");
        g->togglePick("10005");
        g->togglePick("nobody");
        QCOMPARE(g->picked(), (QStringList{"10002", "10005"}));

        // The name comes first, blanks are no name.
        g->setGroupName("   ");
        g->createGroupCommit();
        QCOMPARE(TNToast::instance()->lastText(), t("group_chat_name") + t("isEmpty"));

        // A refusal is told and the page stays.
        g->setGroupName(" Ferry club ");
        QVERIFY(StandinControl::imFail("createGroup", 10013, 1, false, "not allowed"));
        g->createGroupCommit();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), QString("not allowed"), 5000);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/create-group-page"));

        // A friend who leaves meanwhile is not passed on.
        std::optional<int> gone;
        mira->client->getFriendshipManager()->deleteFromFriendList({"10001"}, V2TIM_FRIEND_TYPE_BOTH, [&](const auto &r) { gone = r.code; });
        QTRY_COMPARE(gone, std::optional<int>(0));
        QTRY_VERIFY_WITH_TIMEOUT(!g->picked().contains("10002"), 5000);
        g->togglePick("10006");
        g->createGroupCommit();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("group_created"), 5000);
        const QJsonObject group = groupNamed(" Ferry club ");
        QVERIFY(!group.isEmpty());
        QStringList members;
        for (const QJsonValue &m : group.value("members").toArray())
            members.append(m.toObject().value("userID").toString());
        members.sort();
        QCOMPARE(members, (QStringList{"10001", "10005", "10006"}));
        QCOMPARE(group.value("info").toObject().value("groupType").toString(), QString("Public"));
        closeAll();
    }
};

QTEST_MAIN(TestPeopleService)
#include "tst_people_service.moc"
