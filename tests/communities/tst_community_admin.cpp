// Community administration with people on the stand-in's messaging side: an administrator edits
// the community and its topics, mutes a member and lifts it, makes a section with two topics and
// deletes one, while another member follows live; a member without rights is refused with the
// service's reason and the page left as it was; a deletion of several topics reports each one.
#include <QtTest>

#include "features/communities/community_add_group/community_add_group_controller.h"
#include "features/communities/community_admin_common/community_admin.h"
#include "features/communities/community_change_self_namecard/community_change_self_namecard_controller.h"
#include "features/communities/community_create_page/community_create_page_controller.h"
#include "features/communities/community_create_topic/community_create_topic_controller.h"
#include "features/communities/community_info_edit/community_info_edit_controller.h"
#include "features/communities/community_management/community_management_controller.h"
#include "features/communities/community_mute_page/community_mute_page_controller.h"
#include "features/communities/community_topic_management/community_topic_management_controller.h"
#include "features/communities/community_topic_management/topic_management_home_controller.h"
#include "foundation/language.h"
#include "foundation/tn_show_time.h"
#include "models/app_constants.h"
#include "network/app_config.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im/im_test_people.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

namespace {
// A topic's ID is its community's ID followed by "@TOPIC#_" and its own part. The tests count on
// StandinControl::reset() to bring this community back with the name "Lighthouse Keepers" and two
// topics, General and then Stories.
const QString kGroup = QStringLiteral("@TGS#_lighthouse");
const QString kGeneral = QStringLiteral("@TGS#_lighthouse@TOPIC#_general");
const QString kStories = QStringLiteral("@TGS#_lighthouse@TOPIC#_stories");

// Records what a member hears about the community.
class Follower : public QObject, public MessageHandlerMixin
{
public:
    // The lists grow and are not cleared, so a test waits until one is filled or its last entry
    // has the expected value, then reads last() for the newest event.
    QList<V2TimGroupChangeInfo> infoChanges;
    QList<V2TimGroupMemberChangeInfo> memberChanges;
    QList<V2TimTopicInfo> topicChanges;
    QStringList deletedTopics;
    // The event for a new topic carries no data, so only a count can be kept.
    int createdTopics = 0;
    // The first argument of this and the next three handlers, the ID, is dropped. Events are
    // recorded whatever they belong to, which is enough while the tests change a single community.
    void imCommunityInfoChanged(const QString &, const QList<V2TimGroupChangeInfo> &c) override { infoChanges += c; }
    void imGroupUserMuteInfoChanged(const QString &, const QList<V2TimGroupMemberChangeInfo> &c) override { memberChanges += c; }
    void imTopicInfoChanged(const QString &, const V2TimTopicInfo &t) override { topicChanges.append(t); }
    void imDeletedTipic(const QString &, const QStringList &ids) override { deletedTopics += ids; }
    void imCreatedNewTopic() override { ++createdTopics; }
};

// The service's record of the community, read by one person.
V2TimGroupInfo groupInfo(TestPerson &p)
{
    // An empty optional means no answer yet. An answer that holds no group stores a default record
    // instead, so the wait ends at once rather than running to its limit.
    std::optional<V2TimGroupInfo> info;
    p.client->getGroupManager()->getGroupsInfo({kGroup}, [&](const V2TimValueCallback<QList<V2TimGroupInfoResult>> &r) {
        // The order of the three checks matters: each one guards the access after it, from the
        // optional list to its first entry and to that entry's groupInfo.
        info = r.data && !r.data->isEmpty() && r.data->first().groupInfo ? *r.data->first().groupInfo : V2TimGroupInfo{};
    });
    // qWaitFor keeps the event loop running, which lets the callback arrive. Its result can be
    // ignored because a timeout leaves the optional empty and the caller gets a default record,
    // whose blank name then fails the comparison.
    QTest::qWaitFor([&] { return info.has_value(); }, 10000);
    return info.value_or(V2TimGroupInfo{});
}

// Reads the community's topics from the service anew on each call, in the order the service gives
// them. An error or a timeout also comes back as an empty list.
QList<V2TimTopicInfo> topics(TestPerson &p)
{
    std::optional<QList<V2TimTopicInfo>> out;
    p.client->getGroupManager()->getTopicInfoList(kGroup, {}, [&](const V2TimValueCallback<QList<V2TimTopicInfoResult>> &r) {
        QList<V2TimTopicInfo> list;
        // value_or turns a reply without data into an empty list, so the loop is passed over and
        // out is still set, which ends the wait below.
        for (const V2TimTopicInfoResult &one : r.data.value_or(QList<V2TimTopicInfoResult>())) {
            // A result may stand for a topic that could not be read and then has no record; such
            // entries are left out.
            if (one.topicInfo)
                list.append(*one.topicInfo);
        }
        out = list;
    });
    QTest::qWaitFor([&] { return out.has_value(); }, 10000);
    return out.value_or(QList<V2TimTopicInfo>());
}

// Asks the service each time and returns the first topic whose name matches exactly, case
// included. No match and no answer both give nullopt, so callers check the result before using it.
std::optional<V2TimTopicInfo> topicNamed(TestPerson &p, const QString &name)
{
    for (const V2TimTopicInfo &t : topics(p)) {
        if (t.topicName == name)
            return t;
    }
    return std::nullopt;
}

// Sends in two steps, since a message has to be created before it can be sent by its ID. Returns
// the service's code, 0 for success, or -1 if no answer came in ten seconds; desc, when given,
// receives the service's reason.
int sendTo(TestPerson &p, const QString &groupID, const QString &text, QString *desc = nullptr)
{
    std::optional<int> code;
    p.client->getMessageManager()->createTextMessage(text, [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &made) {
        // The receiver is left empty and the target goes in as the group. The tests pass a topic's
        // ID here, so a topic is addressed the same way as a group.
        p.client->getMessageManager()->sendMessage(made.data->id, QString(), groupID, QString(), QString(), {},
                                                   [&](const V2TimValueCallback<V2TimMessage> &r) {
            if (desc)
                *desc = r.desc;
            code = r.code;
        });
    });
    QTest::qWaitFor([&] { return code.has_value(); }, 10000);
    return code.value_or(-1);
}
}

// Qt Test runs the private slots in turn, with init() before and cleanup() after each. Every test
// therefore gets a reset service, three newly connected people and an empty page stack but for one
// base page, and no test depends on what another left behind.
class TestCommunityAdmin : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestPerson> alice; // administrator (300)
    std::unique_ptr<TestPerson> bob;   // owner (400)
    std::unique_ptr<TestPerson> carol; // member (200)

    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }

    // Opens a route as `person` would, and hands back the page's controller.
    template <typename C>
    C *open(TestPerson &person, const QString &route, const QVariantMap &args)
    {
        // The messaging has to be set before the route is opened, because the page is built during
        // toNamed. It is one static setting, so each call replaces the person chosen by the call
        // before.
        CommunityAdminController::setFallbackMessaging(person.service.get());
        Navigator::instance()->toNamed(route, args);
        // The cast gives null when the page on top has a controller of another class, for instance
        // because the route did not open; callers can test for that with QVERIFY.
        auto *page = qobject_cast<C *>(Navigator::instance()->controllerOf(Navigator::instance()->topPageId()));
        // Events queued while navigating run before the caller gets the page. Answers from the
        // service may still be on their way, so tests that need them wait for loaded() as well.
        QCoreApplication::processEvents(); // onReady
        return page;
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        // A skip in initTestCase skips every test of the class, so none of them runs against an
        // absent service.
        if (!prepareStandin())
            QSKIP("the stand-in service is not running (run under ctest with the devservice fixture)");
    }
    void init()
    {
        TestSupport::resetPreferences();
        // The reset comes before anyone connects, so all three start from the same restored
        // community and not from the changes of the previous test.
        QVERIFY(StandinControl::reset());
        alice = std::make_unique<TestPerson>(People::aliceID, QStringLiteral("Alice"));
        bob = std::make_unique<TestPerson>(People::bobID, QStringLiteral("Bob"));
        carol = std::make_unique<TestPerson>(People::carolID, QStringLiteral("Carol"));
        QVERIFY(alice->connect());
        QVERIFY(bob->connect());
        QVERIFY(carol->connect());
        // A page beneath, as in the app: the pages under test close onto it.
        CommunityAdminController::setFallbackMessaging(alice->service.get());
        Navigator::instance()->toNamed("/community-mute-all-page", QVariantMap{{"groupID", kGroup}});
    }
    void cleanup()
    {
        // Pages and registered objects go first, while the people they work with still exist. The
        // fallback is a raw pointer into one person's service, so it is set to null before the
        // three are destroyed.
        Navigator::instance()->reset();
        Registry::instance().clear();
        CommunityAdminController::setFallbackMessaging(nullptr);
        alice.reset();
        bob.reset();
        carol.reset();
        // Failures ordered with imFail live in the service, not in this process; one that was not
        // used up would otherwise hit a call in the next test.
        StandinControl::imClearFailures();
    }

    void rules()
    {
        // Picture links: absolute http or https with a host.
        const QList<QPair<QString, bool>> links{{"https://img.example/a.png", true}, {"http://127.0.0.1:8080/x", true},
                                                 {" https://img.example/a.png ", true}, {"ftp://img.example/a.png", false},
                                                 {"not http at all", false}, {"https://", false}, {"/tmp/http.png", false},
                                                 {"file:///etc/passwd?http", false}, {"", false}};
        for (const auto &[link, ok] : links)
            QVERIFY2(CommunityAdmin::isPictureLink(link) == ok, qPrintable(link));
        // Custom mute lengths.
        QCOMPARE(CommunityAdmin::customMuteSeconds(0, 0, 0, 0), 0);
        // The arguments are years, days, hours and minutes. A year counts as 365 days: 365 * 86400
        // = 31536000.
        QCOMPARE(CommunityAdmin::customMuteSeconds(0, 0, 0, 1), 60);
        QCOMPARE(CommunityAdmin::customMuteSeconds(1, 0, 0, 0), 31536000);
        QCOMPARE(CommunityAdmin::customMuteSeconds(0, 0, 24, 0), CommunityAdmin::customMuteSeconds(0, 1, 0, 0));
        QCOMPARE(CommunityAdmin::customMuteSeconds(0, 0, 0, 60), 3600);
        // The largest values add up without carrying: 9 years are 283824000, 30 days 2592000, 24
        // hours 86400 and 60 minutes 3600, together 286506000 seconds, which still fits a 32-bit
        // int.
        QCOMPARE(CommunityAdmin::customMuteSeconds(9, 30, 24, 60), 286506000);
        // A deletion's results are read per topic: a missing or failed result is no deletion.
        V2TimValueCallback<QList<V2TimTopicOperationResult>> r;
        // Three topics are asked for and two are answered: "a" has code 0 and is deleted, "b" has
        // its own error, and "c" has no result and so counts as failed too. The failures come in
        // the order asked.
        r.data = QList<V2TimTopicOperationResult>{{0, "", "a"}, {6010, "no such topic", "b"}};
        auto outcome = CommunityAdmin::TopicDeletion::read({"a", "b", "c"}, r);
        QCOMPARE(outcome.deleted, QStringList{"a"});
        QCOMPARE(outcome.failed.size(), 2);
        QCOMPARE(outcome.failed.at(0), qMakePair(QString("b"), QString("no such topic")));
        QCOMPARE(outcome.failed.at(1).first, QString("c"));
        // The data still says that "a" was deleted, but an error for the whole call outweighs it:
        // "a" must be read as failed, with the reason of the call.
        r.code = 10007;
        r.desc = "only the owner or an admin may do this";
        outcome = CommunityAdmin::TopicDeletion::read({"a"}, r);
        QVERIFY(outcome.deleted.isEmpty());
        QCOMPARE(outcome.failed.first().second, r.desc);
    }

    // Three people act on one community: Alice edits, Bob changes it behind her page, and Carol
    // serves as witness, both through the events she hears and through records read with her own
    // connection.
    void adminEditsTheCommunityWhileAMemberFollows()
    {
        Follower carolHears;
        carol->service->addMessageObserver(&carolHears, &carolHears);
        auto *edit = open<CommunityInfoEditController>(*alice, "/community-info-edit", {{"groupID", kGroup}});
        QVERIFY(edit);
        QTRY_VERIFY_WITH_TIMEOUT(edit->loaded(), 10000);
        QCOMPARE(edit->groupName(), QString("Lighthouse Keepers"));

        // Meanwhile the owner mutes everyone; a rename must not undo it.
        auto *panel = open<CommunityManagementController>(*bob, "/community-management", {{"groupID", kGroup}});
        // Alice's page had loaded before this mute. A rename that sent back her whole loaded
        // record could carry the old unmuted state with it, which the check after the rename would
        // show.
        QTRY_VERIFY_WITH_TIMEOUT(panel->loaded(), 10000);
        panel->setGroupMute();
        // The switch turns before the service has answered. The next two lines wait for the
        // service's record to agree and for the request to end, so the page is not closed while it
        // is still saving.
        QVERIFY(panel->isMuteAll()); // at once
        QTRY_COMPARE_WITH_TIMEOUT(groupInfo(*carol).isAllMuted, true, 10000);
        QTRY_VERIFY(!panel->saving());
        Navigator::instance()->back();

        // The name page: leaving it unchanged sends nothing; a new name is sent alone.
        edit->toEditCommunityName();
        auto *namePage = qobject_cast<CommunityInfoEditNameController *>(Navigator::instance()->controllerOf(Navigator::instance()->topPageId()));
        QVERIFY(namePage);
        QCOMPARE(namePage->text(), QString("Lighthouse Keepers"));
        // "Lighthouse Keepers" is 10 + 1 + 7 plain characters of one byte each.
        QCOMPARE(namePage->byteCount(), 18);
        // 50 bytes are the most: the edit that passes them is dropped whole.
        const QString sixteen = QString(16, QChar(0x706F)); // 48 bytes
        QCOMPARE(namePage->editText(sixteen), sixteen);
        // The character takes three bytes in UTF-8, so a seventeenth makes 51 and passes the
        // limit. editText returns the text that stands after the edit, here the sixteen from
        // before and not a shortened version of the new one.
        QCOMPARE(namePage->editText(sixteen + QChar(0x706F)), sixteen);
        QCOMPARE(namePage->byteCount(), 48);
        QCOMPARE(namePage->editText("Beacon Keepers"), QString("Beacon Keepers"));
        namePage->summnit();
        QTRY_COMPARE_WITH_TIMEOUT(edit->groupName(), QString("Beacon Keepers"), 10000);
        QTRY_COMPARE(TNToast::instance()->lastText(), t("profile_change_success"));
        // The event reaches Carol over her own connection and may come later than Alice's answer,
        // so it is waited for separately.
        QTRY_VERIFY_WITH_TIMEOUT(!carolHears.infoChanges.isEmpty(), 10000);
        QCOMPARE(carolHears.infoChanges.last().type, int(V2TIM_GROUP_INFO_CHANGE_TYPE_NAME));
        QCOMPARE(carolHears.infoChanges.last().value, QString("Beacon Keepers"));
        const V2TimGroupInfo after = groupInfo(*carol);
        QCOMPARE(after.groupName, QString("Beacon Keepers"));
        QVERIFY(after.isAllMuted); // still muted: only the name went out
        // The introduction was not part of the rename, and a field left out must keep its value
        // instead of being blanked.
        QCOMPARE(after.introduction, QString("Stories told by the lamp."));

        // A picture link that is not an address is refused before anything is sent.
        const int calls = StandinControl::imCalls("setGroupInfo");
        edit->setShowAvatarLinkInput(true);
        // The text contains "http" but is no absolute link. The refusal is decided on the spot, so
        // the toast and the unchanged call count can be compared without waiting.
        edit->chnageCommunityAvatar("see http somewhere");
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("cover_link_invalid"));
        QCOMPARE(StandinControl::imCalls("setGroupInfo"), calls);
        edit->chnageCommunityAvatar("https://img.example/beacon.png");
        QTRY_COMPARE_WITH_TIMEOUT(edit->faceUrl(), QString("https://img.example/beacon.png"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(groupInfo(*carol).faceUrl, QString("https://img.example/beacon.png"), 10000);

        // Another administrator's change reaches the open page.
        V2TimGroupInfo intro;
        intro.groupID = kGroup;
        intro.introduction = QStringLiteral("By the lamp.");
        // Bob's call goes straight to the service with no callback; the proof that it worked is
        // that Alice's open page shows the new text without being loaded again.
        bob->client->getGroupManager()->setGroupInfo(intro, {});
        QTRY_COMPARE_WITH_TIMEOUT(edit->introduction(), QString("By the lamp."), 10000);
        carol->service->removeMessageObserver(&carolHears);
    }

    // Each part has Carol try one kind of change through the real page, then checks that the
    // service's reason is shown and that the page, and for the name and the topics also the
    // service's record, are as before.
    void aMemberWithoutRightsIsRefusedAndThePageStays()
    {
        auto *edit = open<CommunityInfoEditController>(*carol, "/community-info-edit", {{"groupID", kGroup}});
        QTRY_VERIFY_WITH_TIMEOUT(edit->loaded(), 10000);
        edit->sendChange(V2TIM_GROUP_INFO_CHANGE_TYPE_NAME, "Carol's club");
        QTRY_VERIFY_WITH_TIMEOUT(TNToast::instance()->lastText().contains("admin"), 10000);
        QCOMPARE(edit->groupName(), QString("Lighthouse Keepers"));
        QCOMPARE(groupInfo(*alice).groupName, QString("Lighthouse Keepers"));
        Navigator::instance()->back();

        // The mute of all members goes back when refused.
        auto *panel = open<CommunityManagementController>(*carol, "/community-management", {{"groupID", kGroup}});
        QTRY_VERIFY_WITH_TIMEOUT(panel->loaded(), 10000);
        // The refused rename left a toast that also contains "admin". Emptying it makes sure the
        // check below sees the answer to this request.
        TNToast::showText(QString());
        panel->setGroupMute();
        // The switch shows the mute at once, and only the refusal turns it back. Both states are
        // checked, before and after saving ends.
        QVERIFY(panel->isMuteAll());
        QTRY_VERIFY_WITH_TIMEOUT(!panel->saving(), 10000);
        QVERIFY(!panel->isMuteAll());
        QVERIFY(TNToast::instance()->lastText().contains("admin"));
        Navigator::instance()->back();

        // A mute of another member: the check mark stays where it was.
        auto *mute = open<CommunityMutePageController>(*carol, "/community-mute-page", {{"groupID", kGroup}, {"userID", People::aliceID}});
        mute->selectedOptionClick(1);
        QTRY_VERIFY_WITH_TIMEOUT(!mute->saving(), 10000);
        // Unlike the switch for all members, this page is expected to mark no option after a
        // refusal. The toast has the form of the error code, " --- " and the reason.
        QCOMPARE(mute->selectedOptionIndex(), CommunityMutePageController::noOption);
        QVERIFY(!mute->isMuting());
        QVERIFY(TNToast::instance()->lastText().startsWith(QString::number(ImCode::noPermission) + " --- "));
        Navigator::instance()->back();

        // Topics: creating, renaming and deleting are refused; the topic page stays open.
        auto *topic = open<CommunityCreateTopicController>(*carol, "/community-create-topic", {{"groupID", kGroup}, {"topicInfo", QVariant()}});
        topic->setName("Carol's corner");
        topic->save();
        QTRY_VERIFY_WITH_TIMEOUT(!topic->saving(), 10000);
        // The page closes only when the topic was made, so still being on this route shows that
        // the entered name was not lost.
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/community-create-topic"));
        QVERIFY(TNToast::instance()->lastText().contains("admin"));
        Navigator::instance()->back();

        const QVariantMap general{{"topicID", kGeneral}, {"topicName", "General"}, {"customString", ""}, {"isAllMute", false}};
        auto *manage = open<CommunityTopicManagementController>(*carol, "/community-topic-management", {{"groupID", kGroup}, {"topicInfo", general}});
        manage->setName("Mine now");
        // The name and the mute are changed together and saved once; after the refusal both have
        // to return to the values the page was opened with.
        manage->changeAllMute();
        manage->save();
        QTRY_VERIFY_WITH_TIMEOUT(!manage->saving(), 10000);
        QCOMPARE(manage->name(), QString("General")); // put back
        QVERIFY(!manage->isAllMute());
        QVERIFY(TNToast::instance()->lastText().contains("admin"));
        // This calls the deletion directly, without the warning dialog that showDeletWarning()
        // puts before it.
        manage->deleteTopic();
        QTRY_VERIFY_WITH_TIMEOUT(!manage->saving(), 10000);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/community-topic-management"));
        QCOMPARE(topics(*alice).size(), 2);
        QCOMPARE(topics(*alice).first().topicName, QString("General"));
    }

    // The pages are left out here, so the refusals are shown to come from the service itself and
    // not from a check in the user interface.
    void standInRefusesEveryAdministrationOfAMember()
    {
        // Each operation that needs an administrator, straight against the service.
        auto *groups = carol->client->getGroupManager();
        std::optional<int> code;
        // All calls share one code. It has to be emptied after each check, or the next wait would
        // end at once on the previous answer and pass without having seen its own.
        auto expectRefused = [&](const char *what) {
            QVERIFY2(QTest::qWaitFor([&] { return code.has_value(); }, 10000), what);
            QVERIFY2(*code == ImCode::noPermission, what);
            code.reset();
        };
        V2TimGroupInfo info;
        info.groupID = kGroup;
        info.groupName = "x";
        groups->setGroupInfo(info, [&](const V2TimCallback &r) { code = r.code; });
        expectRefused("setGroupInfo");
        V2TimGroupInfo muteAll;
        muteAll.groupID = kGroup;
        muteAll.isAllMuted = true;
        // A bool has no value for "leave as it is", so the request also marks the mute as changed.
        muteAll.changesAllMuted = true;
        groups->setGroupInfo(muteAll, [&](const V2TimCallback &r) { code = r.code; });
        expectRefused("setGroupInfo isAllMuted");
        groups->muteGroupMember(kGroup, People::aliceID, 60, [&](const V2TimCallback &r) { code = r.code; });
        expectRefused("muteGroupMember");
        V2TimGroupMemberFullInfo other;
        other.userID = People::aliceID;
        other.nameCard = "renamed";
        groups->setGroupMemberInfo(kGroup, other, [&](const V2TimCallback &r) { code = r.code; });
        expectRefused("setGroupMemberInfo of another member");
        V2TimTopicInfo topic;
        topic.topicName = "t";
        groups->createTopicInCommunity(kGroup, topic, [&](const V2TimValueCallback<QString> &r) { code = r.code; });
        expectRefused("createTopicInCommunity");
        V2TimTopicInfo rename;
        rename.topicID = kGeneral;
        rename.topicName = "t";
        groups->setTopicInfo(rename, [&](const V2TimCallback &r) { code = r.code; });
        expectRefused("setTopicInfo");
        // The refusal comes as the code of the whole call rather than as a result for the topic,
        // which is the case that TopicDeletion::read turns into a failure for what was asked.
        groups->deleteTopicFromCommunity(kGroup, {kGeneral}, [&](const V2TimValueCallback<QList<V2TimTopicOperationResult>> &r) { code = r.code; });
        expectRefused("deleteTopicFromCommunity");
        // An administrator may not mute the owner.
        alice->client->getGroupManager()->muteGroupMember(kGroup, People::bobID, 60, [&](const V2TimCallback &r) { code = r.code; });
        expectRefused("muteGroupMember of the owner");
        // A member names only themselves.
        V2TimGroupMemberFullInfo self;
        self.userID = People::carolID;
        self.nameCard = "Carol";
        groups->setGroupMemberInfo(kGroup, self, [&](const V2TimCallback &r) { code = r.code; });
        // expectRefused would demand the no-permission code, so the one call that must succeed is
        // waited for here.
        QTRY_VERIFY_WITH_TIMEOUT(code.has_value(), 10000);
        QCOMPARE(*code, 0);
    }

    // Follows one mute from setting to lifting, seen from three sides: the page of the
    // administrator, the events Carol hears, and whether her messages are accepted.
    void adminMutesAMemberAndLiftsIt()
    {
        Follower carolHears;
        carol->service->addMessageObserver(&carolHears, &carolHears);
        auto *mute = open<CommunityMutePageController>(*alice, "/community-mute-page", {{"groupID", kGroup}, {"userID", People::carolID}});
        QVERIFY(mute);
        QTest::qWait(0);
        QVERIFY(!mute->isMuting());
        mute->selectedOptionClick(1);
        QTRY_VERIFY_WITH_TIMEOUT(mute->isMuting(), 10000);
        QCOMPARE(mute->selectedOptionIndex(), 1);
        // Option 1 stands for one hour. The text below must begin with 60, so 3600 seconds are
        // shown as 60 minutes and not as one hour.
        QCOMPARE(mute->remainingSeconds(), 3600);
        QCOMPARE(mute->remainingText(), TNAppUtil::formatDateFromSeconds(3600));
        QVERIFY(mute->remainingText().startsWith("60"));
        QTRY_VERIFY_WITH_TIMEOUT(!carolHears.memberChanges.isEmpty(), 10000);
        QCOMPARE(carolHears.memberChanges.last().muteTime, 3600);

        // Carol's message is refused with the mute; her name card is still hers to set.
        QString desc;
        // The mute was set on the community, yet the message goes to a topic: a muted member is
        // silenced in its topics too.
        QCOMPARE(sendTo(*carol, kGeneral, "may I?", &desc), int(ImCode::memberMuted));
        QVERIFY(desc.contains("muted"));

        // The page opened again reads the mute from the service.
        Navigator::instance()->back();
        // Going back closed the first page, so its pointer is replaced by the new page's
        // controller before it is used again.
        mute = open<CommunityMutePageController>(*alice, "/community-mute-page", {{"groupID", kGroup}, {"userID", People::carolID}});
        QTRY_VERIFY_WITH_TIMEOUT(mute->isMuting(), 10000);
        // Some time has passed since the mute was set, so the rest is checked as a range: below an
        // hour is fine, but not by 100 seconds or more.
        QVERIFY(mute->remainingSeconds() > 3500 && mute->remainingSeconds() <= 3600);

        // A custom time of nothing sends nothing; one minute sends 60 seconds.
        const int calls = StandinControl::imCalls("muteGroupMember");
        mute->chooseCustomTime(0, 0, 0, 0);
        // A call that must not happen cannot be waited for. The pause gives a wrongly sent one
        // time to be counted.
        QTest::qWait(100);
        QCOMPARE(StandinControl::imCalls("muteGroupMember"), calls);
        mute->chooseCustomTime(0, 0, 0, 1);
        QTRY_COMPARE_WITH_TIMEOUT(mute->remainingSeconds(), 60, 10000);
        // A custom length matches none of the fixed options, so the mark set by the earlier choice
        // has to go.
        QCOMPARE(mute->selectedOptionIndex(), CommunityMutePageController::noOption);

        mute->unmute();
        QTRY_VERIFY_WITH_TIMEOUT(!mute->isMuting(), 10000);
        // Lifting is reported as a mute of 0 seconds. The list already holds older entries, so the
        // wait is for the value of the last one and not for the list to fill.
        QTRY_COMPARE_WITH_TIMEOUT(carolHears.memberChanges.last().muteTime, 0, 10000);
        QCOMPARE(sendTo(*carol, kGeneral, "thanks"), 0);
        carol->service->removeMessageObserver(&carolHears);
    }

    // A section has no record of its own: its name is the customString of its topics. The topics
    // are therefore created first, each on its own page, and receive the section name only on the
    // final commit.
    void adminMakesASectionWithTwoTopicsAndDeletesOne()
    {
        Follower carolHears;
        carol->service->addMessageObserver(&carolHears, &carolHears);
        auto *section = open<CommunityAddGroupController>(*alice, "/community-add-group", {{"groupID", kGroup}});
        QVERIFY(section);

        // An empty name is refused before anything is sent.
        section->commit();
        QCOMPARE(TNToast::instance()->lastText(), t("please_enter_topicName"));

        for (const QString &name : {QStringLiteral("Tides"), QStringLiteral("Storms")}) {
            section->toAddTopic();
            auto *topicPage = qobject_cast<CommunityCreateTopicController *>(Navigator::instance()->controllerOf(Navigator::instance()->topPageId()));
            QVERIFY(topicPage);
            QVERIFY(!topicPage->isEditing());
            topicPage->setName(name);
            topicPage->save();
            // A successful save closes the topic page. Waiting for the section's route keeps the
            // next round from opening a page on top of one that is still saving.
            QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-add-group"), 10000);
        }
        QCOMPARE(section->topicList().size(), 2);
        QCOMPARE(section->topicList().at(1).toMap().value("topicName").toString(), QString("Storms"));
        QTRY_COMPARE_WITH_TIMEOUT(carolHears.createdTopics, 2, 10000);

        // Delete the first from the list: long press, delete, confirm.
        section->toEditGroup(0);
        auto *topicPage = qobject_cast<CommunityCreateTopicController *>(Navigator::instance()->controllerOf(Navigator::instance()->topPageId()));
        QVERIFY(topicPage->isEditing());
        topicPage->showDeletWarning();
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        // The dialog is shown first and answered only once it is visible; the deletion starts from
        // this confirmation.
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-add-group"), 10000);
        QCOMPARE(section->topicList().size(), 1);
        QCOMPARE(section->topicList().first().toMap().value("topicName").toString(), QString("Storms"));
        QTRY_COMPARE_WITH_TIMEOUT(carolHears.deletedTopics.size(), 1, 10000);

        // The section goes into the topics that are left, with their mute.
        section->setName("Weather");
        section->changeAllMute();
        section->commit();
        // The last toast serves as the failure message, so if the page stays open the log tells
        // the reason the user was given.
        QTRY_VERIFY2_WITH_TIMEOUT(!Navigator::instance()->isOpen("/community-add-group"), qPrintable(TNToast::instance()->lastText()), 10000);
        const auto storms = topicNamed(*carol, "Storms");
        QVERIFY(storms);
        QCOMPARE(storms->customString, QString("Weather"));
        QVERIFY(storms->isAllMute);
        QVERIFY(!topicNamed(*carol, "Tides"));
        QTRY_VERIFY_WITH_TIMEOUT(!carolHears.topicChanges.isEmpty(), 10000);
        QCOMPARE(carolHears.topicChanges.last().customString, QString("Weather"));

        // Renaming a topic on its management page sends the name alone; the section stays.
        auto *manage = open<CommunityTopicManagementController>(*alice, "/community-topic-management",
                                                                 {{"groupID", kGroup}, {"topicInfo", CommunityAdmin::topicToMap(*storms)}});
        // The page was opened with the record just read, which already holds the section and the
        // mute. Only the name is touched, and the other two are read back afterwards to show they
        // survived.
        manage->setName("Gales");
        manage->save();
        QTRY_VERIFY_WITH_TIMEOUT(!Navigator::instance()->isOpen("/community-topic-management"), 10000);
        QCOMPARE(TNToast::instance()->lastText(), t("profile_change_success"));
        QTRY_COMPARE_WITH_TIMEOUT(carolHears.topicChanges.last().topicName, QString("Gales"), 10000);
        const auto gales = topicNamed(*carol, "Gales");
        QVERIFY(gales);
        QCOMPARE(gales->customString, QString("Weather"));
        QVERIFY(gales->isAllMute);
        carol->service->removeMessageObserver(&carolHears);
    }

    void topicHomeListsSectionsAndFollowsChanges()
    {
        auto *home = open<TopicManagementHomeController>(*alice, "/topic-management-home", {{"groupID", kGroup}});
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(home->loaded(), 10000);
        // Turns the rows into plain strings, with "#" before a section's label, so one list
        // comparison checks kind, text and order. It reads rows() on each call, which lets the
        // QTRY macros see later changes.
        auto titles = [&] {
            QStringList out;
            for (const QVariant &row : home->rows()) {
                const QVariantMap m = row.toMap();
                out.append(m.value("kind").toString() == "section" ? "#" + m.value("label").toString() : m.value("title").toString());
            }
            return out;
        };
        const QString defaultLabel = "#" + CommunityRules::defaultSectionLabel();
        QCOMPARE(titles(), (QStringList{defaultLabel, "General", "Stories"}));

        // Folding is this page's own.
        home->toggleSection(CommunityRules::defaultSectionLabel());
        QCOMPARE(titles(), QStringList{defaultLabel});
        home->toggleSection(CommunityRules::defaultSectionLabel());

        // Another administrator moves a topic into a section: the list follows.
        V2TimTopicInfo move;
        move.topicID = kStories;
        move.customString = "Tales";
        bob->client->getGroupManager()->setTopicInfo(move, {});
        // Stories leaves the default section and appears below a heading that did not exist
        // before, because sections are drawn from the topics' customString.
        QTRY_COMPARE_WITH_TIMEOUT(titles(), (QStringList{defaultLabel, "General", "#Tales", "Stories"}), 10000);

        // A topic opens its page with its record; the section label never enters the record.
        home->toEditTopic(kGeneral);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/community-topic-management"));
        auto *manage = qobject_cast<CommunityTopicManagementController *>(Navigator::instance()->controllerOf(Navigator::instance()->topPageId()));
        // On the list General stands under the translated default label, but its record has an
        // empty customString. Saving the label would fix one language's word as a real section.
        QCOMPARE(manage->topic().customString, QString());
        const int calls = StandinControl::imCalls("setTopicInfo");
        manage->setName("");
        manage->save();
        QCOMPARE(TNToast::instance()->lastText(), t("please_enter_topicName"));
        QCOMPARE(StandinControl::imCalls("setTopicInfo"), calls);
        // The refused save left the page open with an empty name, so the name is put back before
        // the mute is saved.
        manage->setName("General");
        manage->changeAllMute();
        manage->save();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/topic-management-home"), 10000);
        const auto general = topicNamed(*carol, "General");
        QVERIFY(general->isAllMute);
        QCOMPARE(general->customString, QString()); // no translated label went out
        QCOMPARE(general->introduction, QString("Anything about the coast."));

        // Deleting the last topic of a section removes the section.
        home->toEditTopic(kStories);
        manage = qobject_cast<CommunityTopicManagementController *>(Navigator::instance()->controllerOf(Navigator::instance()->topPageId()));
        manage->showDeletWarning();
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        QCOMPARE(TNDialog::instance()->content(), LanguageConfig::translate("operation_caution"));
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/topic-management-home"), 10000);
        // Stories was the only topic with the customString "Tales", so its heading disappears
        // together with it.
        QTRY_COMPARE_WITH_TIMEOUT(titles(), (QStringList{defaultLabel, "General"}), 10000);
    }

    void deletingSeveralTopicsReportsEach()
    {
        std::optional<CommunityAdmin::TopicDeletion> outcome;
        // The ID that does not exist stands in the middle on purpose: the topic after it must
        // still be deleted, so one failure does not stop the rest.
        const QStringList asked{kStories, QStringLiteral("@TGS#_lighthouse@TOPIC#_gone"), kGeneral};
        CommunityAdmin::deleteTopics(alice->client->getGroupManager(), kGroup, asked, nullptr,
                                     [&](const CommunityAdmin::TopicDeletion &o) { outcome = o; });
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10000);
        // The deleted topics keep the order in which they were asked for, and the missing one is
        // reported by its own ID.
        QCOMPARE(outcome->deleted, (QStringList{kStories, kGeneral}));
        QCOMPARE(outcome->failed.size(), 1);
        QCOMPARE(outcome->failed.first().first, asked.at(1));
        QVERIFY(topics(*carol).isEmpty());
    }

    void nameCardAndCreationPage()
    {
        auto *card = open<CommunityChangeSelfNamecardController>(*carol, "/community-change-self-namecard",
                                                                  {{"groupID", kGroup}, {"self_community_name", ""}});
        QVERIFY(card);
        card->editText("Carol of the lamp");
        card->summnit();
        QTRY_VERIFY2_WITH_TIMEOUT(!Navigator::instance()->isOpen("/community-change-self-namecard"), qPrintable(TNToast::instance()->lastText()), 10000);
        std::optional<QString> nameCard;
        alice->client->getGroupManager()->getGroupMembersInfo(kGroup, {People::carolID}, [&](const V2TimValueCallback<QList<V2TimGroupMemberFullInfo>> &r) {
            nameCard = r.data->first().nameCard;
        });
        // The answer is compared as an optional, so the time before it arrives counts as a
        // mismatch and the macro keeps trying. Alice does the reading, which shows that others see
        // the new card.
        QTRY_COMPARE_WITH_TIMEOUT(nameCard, std::optional<QString>("Carol of the lamp"), 10000);

        // A refused name card keeps the page and the text.
        StandinControl::imFail("setGroupMemberInfo", 10010, 1, false, "not a member of the group");
        card = open<CommunityChangeSelfNamecardController>(*carol, "/community-change-self-namecard",
                                                           {{"groupID", kGroup}, {"self_community_name", "Carol of the lamp"}});
        // The page was opened with a card already set, so the empty text is a real change and is
        // sent, where it meets the failure ordered above.
        card->editText("");
        card->summnit();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), QString("not a member of the group"), 10000);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/community-change-self-namecard"));
        Navigator::instance()->back();

        // The creation page: the staff owner first, then every administrator; the first joined
        // community is shown.
        const QList<V2TimGroupMemberFullInfo> members = CommunityCreatePageController::memberList();
        QVERIFY(!members.isEmpty());
        QCOMPARE(members.first().role, int(V2TIM_GROUP_MEMBER_ROLE_OWNER));
        QCOMPARE(members.first().userID, AppConfig::instance().value("community_owner_account"));
        // One entry for each configured administrator plus the owner, who must come first; the
        // loop below starts at 1 to pass over the owner.
        QCOMPARE(members.size(), TNAppKeys::adminIDList().size() + 1);
        for (int i = 1; i < members.size(); ++i)
            QCOMPARE(members.at(i).role, int(V2TIM_GROUP_MEMBER_ROLE_ADMIN));
        auto *create = open<CommunityCreatePageController>(*alice, "/community-create-page", {});
        QVERIFY(create);
        QVERIFY(!create->communityName().isEmpty());
        // The joined communities come from the service, so this text appears only after the page
        // is open, while the community name is there from the start.
        QTRY_VERIFY_WITH_TIMEOUT(create->joinedText().startsWith("communityID:  @TGS#_"), 10000);
    }
};

// A Q_OBJECT class defined in a .cpp file needs its generated moc code included in the same file,
// after the class; without it the test would not link.
QTEST_MAIN(TestCommunityAdmin)
#include "tst_community_admin.moc"
