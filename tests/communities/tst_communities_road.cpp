// The community tab in the real window against the stand-in service, driven with mouse and keys:
// the demo user, in no community yet, sees the join screen, chooses an official community and
// joins it, sees its sections and topics, folds a section, opens the community's information,
// finds a member by ID and opens the member sheet, and leaves while the exit count allows, which
// brings the join screen back. With TALVENOR_SHOTS_DIR set, the screens are saved there.
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/startup.h"
#include "features/communities/community_home/communities_screens.h"
#include "features/communities/community_home/community_home_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

class TestCommunitiesRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QString m_groupID;
    QString m_topicPrefix;

    QString t(const char *key) const { return LanguageConfig::translate(QString::fromUtf8(key)); }
    void shot(const char *name)
    {
        const QString dir = qEnvironmentVariable("TALVENOR_SHOTS_DIR");
        if (dir.isEmpty())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
        QTest::qWait(400); // let toasts and fades settle in the picture
        settle();
        window()->grabWindow().save(dir + QStringLiteral("/comm-home-") + QLatin1String(name) + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        // The demo user: level 3, one exit left, in no community yet. (The control side's copy of
        // the users holds no password hashes: the password goes back in.)
        QJsonObject users = StandinControl::store().value("users").toObject();
        QJsonArray list = users.value("list").toArray();
        for (int i = 0; i < list.size(); ++i) {
            QJsonObject user = list.at(i).toObject();
            if (user.value("ID").toString() == "10001") {
                user.insert("exp", "3000");
                user.insert("communityExitsCount", "1");
                user.insert("password", "talvenor-demo");
            }
            list[i] = user;
        }
        users.insert("list", list);
        QVERIFY(StandinControl::setStore("users", users));
        QJsonObject groups = StandinControl::store().value("imgroups").toObject();
        QJsonObject all = groups.value("groups").toObject();
        QJsonObject keepers = all.value("@TGS#_lighthouse").toObject();
        QJsonArray members;
        for (const QJsonValue &m : keepers.value("members").toArray())
            if (m.toObject().value("userID").toString() != "10001")
                members.append(m);
        keepers.insert("members", members);
        all.insert("@TGS#_lighthouse", keepers);
        groups.insert("groups", all);
        QVERIFY(StandinControl::setStore("imgroups", groups));
        GlobalConfig::init();
        openClientWindow(this);
    }

    void joinAnOfficialCommunity()
    {
        signInThroughTheWindow();
        tapNamed("tabButton1");
        QTRY_VERIFY_WITH_TIMEOUT(shown("communityJoinScreen"), 10000);
        CommunityHomeController *home = CommunitiesScreens::instance()->home();
        // The pair of the interface language: the first card is its main community.
        const int main = home->officialCards().first().toMap().value("index").toInt();
        const int other = home->officialCards().last().toMap().value("index").toInt();
        m_groupID = home->officialGroupIDs().value(main);
        m_topicPrefix = m_groupID + QStringLiteral("@TOPIC#_");
        QVERIFY(item(QStringLiteral("officialCard_%1").arg(other)));
        QVERIFY(!shown(QStringLiteral("officialCardFrame_%1").arg(main)));
        shot("join");

        tapNamed(QStringLiteral("officialCard_%1").arg(other));
        tapNamed(QStringLiteral("officialCard_%1").arg(main));
        QTRY_VERIFY(shown(QStringLiteral("officialCardFrame_%1").arg(main)));
        QVERIFY(!shown(QStringLiteral("officialCardFrame_%1").arg(other)));
        tapNamed("joinCommunityButton");
        QTRY_VERIFY_WITH_TIMEOUT(TNDialog::instance()->isShowing(), 5000);
        QCOMPARE(text("dialogContent"), t("joinTip"));
        tapNamed("dialogConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), LanguageConfig::translate("community_join_success"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shown("communityView"), 5000);
        QVERIFY(!shown("communityJoinScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(!text("communityHeaderName").isEmpty(), 5000);
        QCOMPARE(text("communityHeaderName"), home->groupName());
    }

    void sectionsAndTopics()
    {
        CommunityHomeController *home = CommunitiesScreens::instance()->home();
        QTRY_VERIFY_WITH_TIMEOUT(item("topicRow_" + m_topicPrefix + "lounge"), 5000);
        const QString firstLabel = home->topicSections().first().label;
        const QString secondLabel = home->topicSections().at(1).label;
        QVERIFY(shown("sectionHeader_" + firstLabel));
        QVERIFY(item("topicRow_" + m_topicPrefix + "notice"));
        shot("tab");

        // A tap on a section header folds it; another opens it again.
        tapNamed("sectionHeader_" + secondLabel);
        QTRY_VERIFY(!item("topicRow_" + m_topicPrefix + "lounge"));
        tapNamed("sectionHeader_" + secondLabel);
        QTRY_VERIFY(item("topicRow_" + m_topicPrefix + "lounge"));
    }

    void informationMembersAndSearch()
    {
        tapNamed("communityMenuButton");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-info"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!text("communityInfoName").isEmpty(), 5000);
        QCOMPARE(text("communityInfoId"), t("communityId") + t("label_colon") + m_groupID);
        QTRY_VERIFY_WITH_TIMEOUT(!text("selfCommunityName").isEmpty(), 5000);
        QVERIFY(!shown("communityManagementPanel")); // a plain member
        shot("info");

        tapNamed("communityMembersPreview");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-members"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shown("memberOwner"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shown("memberAdmin_10008"), 5000);
        shot("members");

        tapNamed("memberSearchBox");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-member-search"), 5000);
        QTRY_VERIFY(item("memberSearchField"));
        if (!item("memberSearchField")->hasActiveFocus())
            item("memberSearchField")->forceActiveFocus(Qt::MouseFocusReason);
        typeText("10x005"); // letters never reach the field
        QCOMPARE(text("memberSearchField"), QString("10005"));
        QTRY_VERIFY_WITH_TIMEOUT(shown("memberResult_10005"), 5000);
        tapNamed("memberResult_10005");
        QTRY_VERIFY_WITH_TIMEOUT(shown("memberName"), 5000);
        shot("member-sheet");
        escape(); // the sheet
        QTRY_VERIFY_WITH_TIMEOUT(!shown("memberName"), 5000);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/community-member-search"));
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-members"), 5000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-info"), 5000);
    }

    void doNotDisturbAndLeave()
    {
        CommunityHomeController *home = CommunitiesScreens::instance()->home();
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
        tapNamed("doNotDisturbSwitch");
        QTRY_VERIFY(home->isDoNotDisturb());
        tapNamed("doNotDisturbSwitch");
        QTRY_VERIFY(!home->isDoNotDisturb());

        wheelUntilShown("communityInfoScroll", "exitThisCommunity");
        tapNamed("exitThisCommunity");
        QTRY_VERIFY_WITH_TIMEOUT(TNDialog::instance()->isShowing(), 5000);
        QCOMPARE(text("dialogContent"), t("leave_community_tip"));
        tapNamed("dialogConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("exitSuccessful"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shown("communityJoinScreen"), 5000);
        QVERIFY(Userservice::instance()->joinedCommunityIds().isEmpty());
        // Both exits are used now: the next information page offers no leave.
        QCOMPARE(Userservice::instance()->userAssertsModel()->communityExitsCount, 2);
    }
};

QTEST_MAIN(TestCommunitiesRoad)
#include "tst_communities_road.moc"
