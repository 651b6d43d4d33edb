// The community pages' controllers against the stand-in service and its messaging side, with the
// support account (the official communities' owner) on a second client: the join screen and its
// level, refusals and choice; the tab's sections, topic events, mentions, replies and the
// announcement dot; a refresh whose older answer comes last; community information with
// do-not-disturb, the name card and leaving within the exit count; members and the member search;
// an administrator's rail.
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "features/chatkit/community_chat_state.h"
#include "features/communities/community_home/communities_screens.h"
#include "features/communities/community_home/community_home_controller.h"
#include "features/communities/community_info/community_info_controller.h"
#include "features/communities/community_member_search/community_member_search_controller.h"
#include "features/communities/community_members/community_members_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im/im_test_people.h"
#include "network/app_config.h"
#include "services/link/service_link.h"
#include "services/session/session_setup.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

namespace {
const QString lighthouse = QStringLiteral("@TGS#_lighthouse");
const QString peluneEn = QStringLiteral("@TGS#_pelune_en");
QString topic(const char *part)
{
    return peluneEn + QStringLiteral("@TOPIC#_") + QLatin1String(part);
}
QString t(const char *key)
{
    return LanguageConfig::translate(QString::fromUtf8(key));
}
// "label: name name | label: name" of the tab's sections.
QString shape(const CommunityHomeController &home)
{
    QStringList parts;
    for (const TopicSection &s : home.topicSections()) {
        QStringList names;
        for (const V2TimTopicInfo &topicInfo : s.topics)
            names.append(topicInfo.topicName);
        parts.append(s.label + QStringLiteral(": ") + names.join(QLatin1Char(' ')));
    }
    return parts.join(QStringLiteral(" | "));
}
QVariantMap topicRow(const CommunityHomeController &home, const QString &topicID)
{
    for (const QVariant &row : home.rows())
        if (row.toMap().value("topicID").toString() == topicID)
            return row.toMap();
    return {};
}
// Changes one user of the service's store: experience and exit count.
bool setUser(const QString &id, const QString &exp, const QString &exits)
{
    QJsonObject users = StandinControl::store().value("users").toObject();
    QJsonArray list = users.value("list").toArray();
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject user = list.at(i).toObject();
        if (user.value("ID").toString() != id)
            continue;
        user.insert("exp", exp);
        user.insert("communityExitsCount", exits);
        // The control side's copy holds no password hashes nor sessions: the password goes back in
        // (and the user signs in again).
        if (id == "10001")
            user.insert("password", "talvenor-demo");
        list[i] = user;
    }
    users.insert("list", list);
    return StandinControl::setStore("users", users);
}
}

class TestCommunitiesService : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestPerson> owner;

    CommunityHomeController *home() { return CommunitiesScreens::instance()->home(); }
    template <typename C>
    C *open(const QString &route, const QVariantMap &args = {})
    {
        Navigator::instance()->toNamed(route, args);
        return Registry::instance().find<C>();
    }
    // The owner sends a message to a topic (a text, with mentions, or a reply).
    QString ownerSends(const QString &topicID, const QString &text, const QStringList &at = {}, const QString &replyExtension = {})
    {
        V2TIMMessageManager *messages = owner->client->getMessageManager();
        std::optional<QString> created;
        auto keep = [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &r) { created = r.data ? r.data->id : QString(); };
        if (!replyExtension.isEmpty())
            messages->createCustomMessage(text, QString(), replyExtension, keep);
        else if (!at.isEmpty())
            messages->createTextAtMessage(text, at, keep);
        else
            messages->createTextMessage(text, keep);
        if (!QTest::qWaitFor([&] { return created.has_value(); }, 5000) || created->isEmpty())
            return {};
        std::optional<QString> sent;
        messages->sendMessage(*created, QString(), topicID, QString(), QString(), {}, [&](const V2TimValueCallback<V2TimMessage> &r) {
            sent = r.code == 0 && r.data ? r.data->msgID : QString();
        });
        QTest::qWaitFor([&] { return sent.has_value(); }, 5000);
        return sent.value_or(QString());
    }
    void closeAll()
    {
        for (int i = 0; i < 10 && Navigator::instance()->depth() > 1; ++i)
            if (!Navigator::instance()->back())
                break;
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        // The session reads the joined communities through the program's messaging client.
        SessionSetup::install();
        AppConfig::reload();
        LanguageConfig::setInterfaceLocale("en_US");
        LanguageUtil::setCurrentLocale("en", "US");
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        // The demo user is one point short of level 3, may leave once more and is in no community yet.
        QVERIFY(setUser("10001", "2999", "1"));
        QJsonObject groups = StandinControl::store().value("imgroups").toObject();
        QJsonObject all = groups.value("groups").toObject();
        QJsonObject keepers = all.value(lighthouse).toObject();
        QJsonArray members;
        for (const QJsonValue &m : keepers.value("members").toArray())
            if (m.toObject().value("userID").toString() != "10001")
                members.append(m);
        keepers.insert("members", members);
        all.insert(lighthouse, keepers);
        groups.insert("groups", all);
        QVERIFY(StandinControl::setStore("imgroups", groups));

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
        owner = std::make_unique<TestPerson>(QStringLiteral("10009"), QStringLiteral("Talvenor Support"));
        QVERIFY(owner->connect());
        // The tab's own route at the bottom of the stack, as the root page is in the program.
        Navigator::instance()->toNamed("/community-home");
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
        owner.reset();
    }

    void joinScreenChoiceLevelAndRefusals()
    {
        CommunityHomeController *c = home();
        QVERIFY(c);
        c->reload();
        QTRY_COMPARE_WITH_TIMEOUT(c->tabState(), 1, 5000);
        QCOMPARE(c->officialGroupIDs(), (QStringList{"@TGS#_pelune_zh", "@TGS#_others_zh", peluneEn, "@TGS#_others_en"}));

        // English offers the English pair; only an offered card can be chosen; the last tap wins.
        const QVariantList cards = c->officialCards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0).toMap().value("label").toString(), QString("Official Pelune Community"));
        QCOMPARE(cards.at(1).toMap().value("index").toInt(), 3);
        QCOMPARE(c->chosenOfficialIndex(), 999);

        // Nothing chosen: no call goes out.
        const int joinCalls = StandinControl::imCalls("joinGroup");
        c->joinGroup();
        QCOMPARE(TNToast::instance()->lastText(), t("chooseACommunity"));
        c->chooseOfficial(0);
        QCOMPARE(c->chosenOfficialIndex(), 999);
        c->chooseOfficial(3);
        c->chooseOfficial(2);
        QCOMPARE(c->chosenOfficialIndex(), 2);
        QVERIFY(c->officialCards().at(0).toMap().value("chosen").toBool());
        QVERIFY(!c->officialCards().at(1).toMap().value("chosen").toBool());

        // Level 2 (2999 points) is told to come back at level 3.
        c->joinGroup();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("unlockCommunityTip"), 5000);
        QTRY_VERIFY(!TNLoading::instance()->showing());
        QCOMPARE(StandinControl::imCalls("joinGroup"), joinCalls);

        // One more point (the user signs in again after the store changed).
        QVERIFY(setUser("10001", "3000", "1"));
        bool signedIn = false;
        Userservice::instance()->userLogin("demo@talvenor.test", "talvenor-demo", 0, this, [&](bool ok) { signedIn = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(signedIn, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(c->tabState(), 1, 5000);

        // A failed assets read says what the service said.
        QVERIFY(StandinControl::fault(QJsonObject{{"kind", "answer"}, {"type", "get_User_Info"}, {"line", "*"}, {"count", 1},
                                                  {"body", QJsonObject{{"code", 500}, {"error", "Assets are resting"}}}}));
        c->joinGroup();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), QString("Assets are resting"), 5000);
        QCOMPARE(StandinControl::imCalls("joinGroup"), joinCalls);

        // A refused join says what the service said and keeps the choice.
        QVERIFY(StandinControl::imFail("joinGroup", 10007, 1, false, "the doors are closed"));
        c->joinGroup();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), QString("the doors are closed"), 5000);
        QCOMPARE(c->tabState(), 1);
        QCOMPARE(c->chosenOfficialIndex(), 2);
        QTRY_VERIFY(!TNLoading::instance()->showing());

        // Level 3 joins: the community comes first and its sections show.
        QSignalSpy done(c, &CommunityHomeController::refreshFinished);
        c->joinGroup();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), LanguageConfig::translate("community_join_success"), 5000);
        QCOMPARE(Userservice::instance()->joinedCommunityIds().value(0), peluneEn);
        QCOMPARE(c->tabState(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(shape(*c), QString("News: Announcements Events | Community: Lounge Story corner | Section 1: Say hello"), 5000);
        QCOMPARE(c->groupName(), QString("Official Pelune Community"));
        QCOMPARE(c->currentOfficialGroup(), peluneEn);
        // The default section's records keep their blank custom string.
        QCOMPARE(c->topicSections().last().topics.first().customString, QString());
        QTRY_VERIFY(!c->refreshing());
    }

    void topicEventsMentionsAndReplies()
    {
        CommunityHomeController *c = home();
        QTRY_COMPARE_WITH_TIMEOUT(c->tabState(), 2, 5000);
        QTRY_VERIFY(!c->topicSections().isEmpty());

        // The owner writes in the lounge: the row shows it with a badge; a mention and a reply to the
        // user are kept for the lounge, a plain text and a mention of someone else are not.
        const QString lounge = topic("lounge");
        QVERIFY(!ownerSends(lounge, "the tide is high").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(topicRow(*c, lounge).value("content").toString(), QString("the tide is high"), 5000);
        QCOMPARE(topicRow(*c, lounge).value("badge").toString(), QString("1"));
        QVERIFY(!ownerSends(lounge, "@Kenji look", {"10003"}).isEmpty());
        const QString mention = ownerSends(lounge, "@Demo look", {"10001"});
        QVERIFY(!mention.isEmpty());
        const QString extension = QString::fromUtf8(QJsonDocument(QJsonObject{{"msgID", "q1"}, {"content", "hello"}, {"userID", "10001"}, {"itemType", 1}}).toJson(QJsonDocument::Compact));
        const QString reply = ownerSends(lounge, "welcome!", {}, extension);
        QVERIFY(!reply.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(c->atMeMsgMap().value(lounge), QStringList{mention}, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(c->replyMeMsgMap().value(lounge), QStringList{reply}, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(topicRow(*c, lounge).value("content").toString(), QString("welcome!"), 5000);
        QCOMPARE(topicRow(*c, lounge).value("badge").toString(), QString("4"));

        // Opening the lounge zeroes its badge at once and hands the lists to the chat; back from
        // it the lists are empty.
        c->toTopicChatPage(lounge);
        QCOMPARE(topicRow(*c, lounge).value("unreadCount").toInt(), 0);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/community-chat-page"));
        const CommunityChatConfig config = CommunityChatConfig::fromVariant(
            Navigator::instance()->argumentsOf(Navigator::instance()->topPageId()).toMap().value("community_chat_config"));
        QCOMPARE(config.groupID, peluneEn);
        QCOMPARE(config.topicID, lounge);
        QCOMPARE(config.topicName, QString("Lounge"));
        QCOMPARE(config.atMeMsgIDs.value_or(QStringList()), QStringList{mention});
        QCOMPARE(config.replyMeMsgIDs.value_or(QStringList()), QStringList{reply});
        Navigator::instance()->back();
        QTRY_VERIFY(c->atMeMsgMap().value(lounge).isEmpty());
        QVERIFY(c->replyMeMsgMap().value(lounge).isEmpty());

        // The announcement dot: after reading one announcement topic the dot stays while the other
        // topic of its section is unread, and goes once both are read.
        QVERIFY(!ownerSends(topic("notice"), "new version").isEmpty());
        QVERIFY(!ownerSends(topic("events"), "new event").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(topicRow(*c, topic("events")).value("unreadCount").toInt(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(topicRow(*c, topic("notice")).value("unreadCount").toInt(), 1, 5000);
        TNMessageService::instance()->setUnreadAnnouncementCount(1);
        c->toTopicChatPage(topic("notice"));
        Navigator::instance()->back();
        QTest::qWait(50);
        QCOMPARE(TNMessageService::instance()->unreadAnnouncementCount(), 1);
        c->toTopicChatPage(topic("events"));
        Navigator::instance()->back();
        QTRY_COMPARE(TNMessageService::instance()->unreadAnnouncementCount(), 0);

        // A new topic shows after the re-read; a renamed community renames the header.
        V2TimTopicInfo fresh;
        fresh.topicName = QStringLiteral("Harbour");
        fresh.customString = QStringLiteral("Community");
        owner->client->getGroupManager()->createTopicInCommunity(peluneEn, fresh, {});
        QTRY_COMPARE_WITH_TIMEOUT(shape(*c), QString("News: Announcements Events | Community: Lounge Story corner Harbour | Section 1: Say hello"), 5000);
        V2TimGroupInfo renamed;
        renamed.groupID = peluneEn;
        renamed.groupName = QStringLiteral("Pelune Harbour");
        owner->client->getGroupManager()->setGroupInfo(renamed, {});
        QTRY_COMPARE_WITH_TIMEOUT(c->groupName(), QString("Pelune Harbour"), 5000);
        QCOMPARE(c->railRows().value(0).toMap().value("groupName").toString(), QString("Pelune Harbour"));

        // Another member moves a topic into a section of its own: it shows under that new
        // section's heading at once, with the line and the count it had; moved back, it returns.
        const QString stories = topic("stories");
        QVERIFY(!ownerSends(stories, "a tale of the tide").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(topicRow(*c, stories).value("content").toString(), QString("a tale of the tide"), 5000);
        const int storiesUnread = topicRow(*c, stories).value("unreadCount").toInt();
        QVERIFY(storiesUnread > 0);
        auto headingOf = [&](const QString &topicID) {
            QString above;
            for (const QVariant &row : c->rows()) {
                const QVariantMap m = row.toMap();
                if (m.value("kind").toString() == QLatin1String("section"))
                    above = m.value("label").toString();
                else if (m.value("topicID").toString() == topicID)
                    return above;
            }
            return QString();
        };
        QCOMPARE(headingOf(stories), QString("Community"));
        for (const QString &section : {QStringLiteral("Tales"), QStringLiteral("Community")}) {
            V2TimTopicInfo move;
            move.topicID = stories;
            move.customString = section;
            owner->client->getGroupManager()->setTopicInfo(move, {});
            QTRY_COMPARE_WITH_TIMEOUT(headingOf(stories), section, 5000);
            QCOMPARE(topicRow(*c, stories).value("content").toString(), QString("a tale of the tide"));
            QCOMPARE(topicRow(*c, stories).value("unreadCount").toInt(), storiesUnread);
        }
        // (Until the next refresh a moved topic stands last in its section.)
        QSignalSpy regrouped(c, &CommunityHomeController::refreshFinished);
        c->refreshGroupData();
        QVERIFY(regrouped.wait(5000));
        QCOMPARE(shape(*c), QString("News: Announcements Events | Community: Lounge Story corner Harbour | Section 1: Say hello"));

        // Deleting two topics at once removes both, and the section they leave empty.
        owner->client->getGroupManager()->deleteTopicFromCommunity(peluneEn, {topic("notice"), topic("events")}, {});
        QTRY_COMPARE_WITH_TIMEOUT(shape(*c), QString("Community: Lounge Story corner Harbour | Section 1: Say hello"), 5000);

        // A folded section keeps its rows hidden across a refresh.
        c->toggleSection("Community");
        QVERIFY(topicRow(*c, lounge).isEmpty());
        QSignalSpy done(c, &CommunityHomeController::refreshFinished);
        c->refreshGroupData();
        QVERIFY(done.wait(5000));
        QVERIFY(topicRow(*c, lounge).isEmpty());
        c->toggleSection("Community");
        QVERIFY(!topicRow(*c, lounge).isEmpty());
    }

    void jumpListsKeepTheNewest()
    {
        // Mentions pile up while a topic stays closed: only the newest are kept for its tips.
        CommunityHomeController *c = home();
        const QString story = topic("stories");
        V2TimMessage m;
        m.groupID = story;
        m.elemType = V2TIM_ELEM_TYPE_TEXT;
        m.textElem = V2TimTextElem{"@Demo"};
        m.groupAtUserList = {"10001"};
        const int cap = CommunityHomeController::jumpListCap;
        for (int i = 0; i < cap + 5; ++i) {
            m.msgID = QString::number(i);
            c->imRecivedCommunityMessage(m);
        }
        const QStringList kept = c->atMeMsgMap().value(story);
        QCOMPARE(kept.size(), cap);
        QCOMPARE(kept.first(), QString::number(5));
        QCOMPARE(kept.last(), QString::number(cap + 4));
        // Opening the topic hands them over and clears them.
        c->toTopicChatPage(story);
        Navigator::instance()->back();
        QTRY_VERIFY(c->atMeMsgMap().value(story).isEmpty());
    }

    void olderRefreshAnswerNeverLandsOverNewer()
    {
        CommunityHomeController *c = home();
        QTRY_VERIFY(!c->topicSections().isEmpty());
        const QString before = shape(*c);
        const int timeout = ImConnection::defaultTimeoutMs();
        ImConnection::setDefaults(1500, 50, 400);
        // The first refresh's topic list is never answered (it ends in a time-out, later); the
        // second one's answer lands and the first one's failure must not empty the sections.
        QVERIFY(StandinControl::imFail("getTopicInfoList", 0, 1, true));
        c->refreshGroupData();
        QTRY_COMPARE_WITH_TIMEOUT(StandinControl::imCalls("getTopicInfoList") > 0, true, 5000);
        QTest::qWait(200);
        QSignalSpy done(c, &CommunityHomeController::refreshFinished);
        c->refreshGroupData();
        QVERIFY(done.wait(5000));
        QCOMPARE(shape(*c), before);
        QTest::qWait(2000); // the first request has timed out by now
        QCOMPARE(shape(*c), before);
        ImConnection::setDefaults(timeout, 50, 400);

        // A failed topic list empties the sections (nothing stale stays), the next one fills them.
        QVERIFY(StandinControl::imFail("getTopicInfoList", 6017, 1));
        c->refreshGroupData();
        QTRY_VERIFY_WITH_TIMEOUT(c->topicSections().isEmpty(), 5000);
        c->refreshGroupData();
        QTRY_COMPARE_WITH_TIMEOUT(shape(*c), before, 5000);
    }

    void membersAndSearch()
    {
        auto *members = open<CommunityMembersController>("/community-members", {{"groupID", peluneEn}});
        QVERIFY(members);
        QTRY_COMPARE_WITH_TIMEOUT(members->owner().value("userID").toString(), QString("10009"), 5000);
        QVERIFY(members->hasOwner());
        QTRY_COMPARE_WITH_TIMEOUT(members->admins().size(), 1, 5000);
        QCOMPARE(members->admins().first().toMap().value("userID").toString(), QString("10008"));

        members->openSearch();
        auto *search = Registry::instance().find<CommunityMemberSearchController>();
        QVERIFY(search);
        QCOMPARE(search->groupId(), peluneEn);
        QCOMPARE(search->placeHoldType(), CommonPlaceHold::initial);
        const int lookups = StandinControl::imCalls("getGroupMembersInfo");
        // Typed digit by digit: one lookup, a second after the last digit.
        for (const QString &typed : {"1", "10", "100", "1000", "10005"})
            search->textInputOnchange(typed);
        QCOMPARE(search->placeHoldType(), CommonPlaceHold::normal);
        QVERIFY(search->searching());
        QTRY_COMPARE_WITH_TIMEOUT(search->results().size(), 1, 5000);
        QCOMPARE(search->results().first().toMap().value("userID").toString(), QString("10005"));
        QCOMPARE(StandinControl::imCalls("getGroupMembersInfo") - lookups, 1);
        QVERIFY(!search->searching());

        // Someone who is not a member: nothing found. Letters are never looked up.
        search->textInputOnchange("10004");
        QTRY_VERIFY_WITH_TIMEOUT(!search->searching(), 5000);
        QVERIFY(search->results().isEmpty());
        search->textInputOnchange("abc");
        QTRY_VERIFY_WITH_TIMEOUT(!search->searching(), 5000);
        QVERIFY(search->results().isEmpty());

        // An answer for an earlier text that arrives after the field changed is dropped.
        search->textInputOnchange("10006");
        search->debounceTimer()->stop();
        search->searchNow();
        search->textInputOnchange("10007");
        QTRY_VERIFY_WITH_TIMEOUT(!search->searching(), 5000);
        QCOMPARE(search->results().size(), 1);
        QCOMPARE(search->results().first().toMap().value("userID").toString(), QString("10007"));
        Navigator::instance()->back();
        Navigator::instance()->back();
    }

    void informationDoNotDisturbNameCardAndLeave()
    {
        CommunityHomeController *c = home();
        TestSupport::resetPreferences();
        QVERIFY(SharedPreferencesTool::putObject("CommunityMuteMapKey", QJsonObject{{"@TGS#_other", true}}));
        // The header's menu opens the page of the current community.
        c->toCommunityDetaiInfoView();
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/community-info"));
        auto *info = Registry::instance().find<CommunityInfoController>();
        QVERIFY(info);
        QCOMPARE(info->groupId(), peluneEn);
        QTRY_COMPARE_WITH_TIMEOUT(info->groupName(), QString("Pelune Harbour"), 5000);
        QCOMPARE(info->introduction(), QString("News, events and a place to talk about Pelune."));
        QTRY_COMPARE_WITH_TIMEOUT(info->memberFaces().size(), 5, 5000); // six members, five shown
        QTRY_COMPARE_WITH_TIMEOUT(info->selfCommunityName(), QString("Demo Traveller"), 5000);
        QVERIFY(!info->isManager());
        QVERIFY(info->showExits()); // one exit used of two
        QVERIFY(!info->isDoNotDisturb());

        // Do-not-disturb: stored per community, the tab's badges follow; twice gives false, and
        // the other community's entry stays.
        info->muteGroute();
        QVERIFY(info->isDoNotDisturb());
        QVERIFY(c->isDoNotDisturb());
        info->muteGroute();
        QVERIFY(!c->isDoNotDisturb());
        const QJsonObject map = SharedPreferencesTool::getObject("CommunityMuteMapKey").value_or(QJsonObject());
        QCOMPARE(map.value(peluneEn), QJsonValue(false));
        QCOMPARE(map.value("@TGS#_other"), QJsonValue(true));

        // A change of another community leaves the page alone; its own renames it.
        info->imCommunityInfoChanged("@TGS#_other", {V2TimGroupChangeInfo{1, "Elsewhere", {}, false}});
        QCOMPARE(info->groupName(), QString("Pelune Harbour"));
        info->imCommunityInfoChanged(peluneEn, {V2TimGroupChangeInfo{2, "Harbour talk.", {}, false}, V2TimGroupChangeInfo{8, {}, {}, true}});
        QCOMPARE(info->introduction(), QString("Harbour talk."));

        // A refused leave keeps the confirmation open and says why.
        QVERIFY(StandinControl::imFail("quitGroup", 10007, 1, false, "not now"));
        info->showLeaveConfirm();
        QVERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), QString("not now"), 5000);
        QVERIFY(TNDialog::instance()->isShowing());
        QCOMPARE(Userservice::instance()->userAssertsModel()->communityExitsCount, 1);

        // The leave: the dialog closes, the exit is counted, the page closes with the ID and the
        // tab, left without a community, shows the join screen.
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("exitSuccessful"), 5000);
        QVERIFY(!TNDialog::instance()->isShowing());
        QCOMPARE(Userservice::instance()->userAssertsModel()->communityExitsCount, 2);
        QVERIFY(!info->showExits());
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-home"), 5000);
        QCOMPARE(c->tabState(), 1);
        QVERIFY(Userservice::instance()->joinedCommunityIds().isEmpty());
        QVERIFY(c->topicSections().isEmpty());

        // With the exits used up the next page offers no leave.
        auto *again = open<CommunityInfoController>("/community-info", {{"groupID", lighthouse}});
        QVERIFY(!again->showExits());
        Navigator::instance()->back();
    }

    void managerAndNameCard_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("nameCard");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("manager");
        QTest::newRow("administrator with a name card") << 300 << QString("Lamp Reader") << QString("Lamp Reader") << true;
        QTest::newRow("owner with a blank name card") << 400 << QString("   ") << QString("Demo Traveller") << true;
        QTest::newRow("member") << 200 << QString("") << QString("Demo Traveller") << false;
    }
    void managerAndNameCard()
    {
        QFETCH(int, role);
        QFETCH(QString, nameCard);
        QFETCH(QString, shown);
        QFETCH(bool, manager);
        // The demo user belongs to the lighthouse with that role and card; the group information
        // names the user otherwise, and the member record's name wins whichever answers last.
        QJsonObject groups = StandinControl::store().value("imgroups").toObject();
        QJsonObject all = groups.value("groups").toObject();
        QJsonObject keepers = all.value(lighthouse).toObject();
        QJsonArray members;
        for (const QJsonValue &m : keepers.value("members").toArray())
            if (m.toObject().value("userID").toString() != "10001")
                members.append(m);
        members.append(QJsonObject{{"userID", "10001"}, {"role", role}, {"nameCard", nameCard}, {"muteUntil", 0},
                                   {"joinTime", 1765000100}, {"customInfo", QJsonObject()}});
        keepers.insert("members", members);
        QJsonObject info = keepers.value("info").toObject();
        info.insert("customInfo", QJsonObject{{"10001", "Name From Group"}});
        keepers.insert("info", info);
        all.insert(lighthouse, keepers);
        groups.insert("groups", all);
        QVERIFY(StandinControl::setStore("imgroups", groups));

        auto *page = open<CommunityInfoController>("/community-info", {{"groupID", lighthouse}});
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->groupName(), QString("Lighthouse Keepers"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(page->memberFaces().size(), 3, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(page->isManager(), manager, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(page->selfCommunityName(), shown, 5000);
        QTest::qWait(100);
        QCOMPARE(page->selfCommunityName(), shown);
        Navigator::instance()->back();
    }

    void administratorRail()
    {
        // The settings name the demo user an administrator (an override beside the stand-in's).
        const QByteArray before = qgetenv("TALVENOR_SETTINGS");
        QFile ports(QString::fromLocal8Bit(before));
        QVERIFY(ports.open(QIODevice::ReadOnly));
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.ini");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(ports.readAll() + "\n[im]\nadmin_ids=10001\n");
        out.close();
        qputenv("TALVENOR_SETTINGS", path.toLocal8Bit());
        AppConfig::reload();

        // Three communities: the lighthouse (from the case before) and both English ones.
        for (const QString &id : {peluneEn, QString("@TGS#_others_en")}) {
            std::optional<int> code;
            TNMessageService::imManager()->joinGroup(id, "hello", [&](const V2TimCallback &r) { code = r.code; });
            QTRY_VERIFY_WITH_TIMEOUT(code.has_value(), 5000);
            QVERIFY2(*code == 0 || *code == 10013, qPrintable(QString::number(*code)));
        }
        CommunityHomeController *c = home();
        c->reload();
        QTRY_COMPARE_WITH_TIMEOUT(c->railRows().size(), 3, 5000);
        QVERIFY(c->isAdmin());
        QCOMPARE(c->selectedIndex(), 0);
        QCOMPARE(c->groupID(), Userservice::instance()->joinedCommunityIds().first());

        // A rail tap switches header and topics together.
        const QString third = c->railRows().at(2).toMap().value("groupID").toString();
        c->communityClick(2);
        QCOMPARE(c->groupID(), third);
        QTRY_VERIFY_WITH_TIMEOUT(!c->topicSections().isEmpty() && c->topicSections().first().topics.first().topicID.startsWith(third), 5000);

        // The third community is left elsewhere: the next refresh moves to the last one that
        // remains, and header and topics still show one and the same community.
        std::optional<int> quit;
        TNMessageService::imManager()->quitGroup(third, [&](const V2TimCallback &r) { quit = r.code; });
        QTRY_COMPARE_WITH_TIMEOUT(quit.value_or(-1), 0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(Userservice::instance()->joinedCommunityIds().size(), 2, 5000);
        QSignalSpy done(c, &CommunityHomeController::refreshFinished);
        c->refreshGroupData();
        QVERIFY(done.wait(5000));
        QCOMPARE(c->railRows().size(), 2);
        QCOMPARE(c->selectedIndex(), 1);
        QCOMPARE(c->groupID(), c->currentOfficialGroup());
        QCOMPARE(c->groupID(), c->railRows().at(1).toMap().value("groupID").toString());
        QVERIFY(!c->topicSections().isEmpty());
        for (const TopicSection &s : c->topicSections())
            for (const V2TimTopicInfo &topicInfo : s.topics)
                QVERIFY(topicInfo.topicID.startsWith(c->groupID()));

        qputenv("TALVENOR_SETTINGS", before);
        AppConfig::reload();
    }
};

QTEST_MAIN(TestCommunitiesService)
#include "tst_communities_service.moc"
