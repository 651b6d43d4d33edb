// The people area in the real window against the stand-in service, driven with mouse and keys:
// the contacts page with friends and the request badge, a request accepted, a person found by ID
// and asked to be a friend, a user unblocked and a group made.
#include <QFile>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "app/startup.h"
#include "features/account/quick_login/quick_login_controller.h"
#include "features/people/contacts/contacts_page_controller.h"
#include "features/people/create_group/create_group_page_controller.h"
#include "features/people/search_friend/search_friend_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

class TestPeopleRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQuickWindow *m_window = nullptr;

    // Expected texts go through the same translation keys as the client, so the comparisons don't
    // depend on the wording of one language.
    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }

private slots:
    // Qt Test calls this once before the other slots, and a failed check here keeps them from
    // running. The store is filled before the window opens, so the client finds the demo data from
    // its first request.
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        QFile demo(QStringLiteral(PEOPLE_DEMO_IM));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QVERIFY(StandinControl::setStore("im", QJsonDocument::fromJson(demo.readAll()).object()));
        GlobalConfig::init();
        openClientWindow(this);
        m_window = window();
    }

    void signInAndOpenTheContacts()
    {
        signInThroughTheWindow();

        tapNamed("contactsEntry");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
        // The QTRY macros keep processing events until the condition holds or the time in
        // milliseconds runs out. Once this row is there, 10006 is checked without waiting, so both
        // must appear together.
        QTRY_VERIFY_WITH_TIMEOUT(item("friendRow_10005"), 10000);
        QVERIFY(item("friendRow_10006"));
        QTRY_VERIFY_WITH_TIMEOUT(item("serviceRow_10009"), 5000);
        QVERIFY(item("onlineDot_10009")); // the service account always shows online
        // The one request counted here is the one from 10007, which the next slot accepts.
        QTRY_COMPARE_WITH_TIMEOUT(text("friendRequestEntryBadgeText"), QString("1"), 5000);
    }

    void acceptARequest()
    {
        tapNamed("friendRequestEntry");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page/friend-verify-list"), 5000);
        tapNamed("requestRow_10007");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page/friend-verify-detail"), 5000);
        QCOMPARE(text("requestMessage"), QString("Hi, I liked your ferry story. Can we be friends?"));
        tapNamed("acceptButton");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("already_agreed_to_friend_request"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
        // createAGroup later picks 10007 from the friends, so it relies on this acceptance.
        QTRY_VERIFY_WITH_TIMEOUT(item("friendRow_10007"), 5000);
        // The list was read: no badge.
        QTRY_VERIFY(!item("friendRequestEntryBadge"));
    }

    void findAPersonAndSendARequest()
    {
        tapNamed("searchFriendAction");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page/search-friend"), 5000);
        QTRY_VERIFY(item("searchField"));
        // Typed keys go to the item with focus, so focus is forced only when the page hasn't
        // already given it to the field.
        if (!item("searchField")->hasActiveFocus())
            item("searchField")->forceActiveFocus(Qt::MouseFocusReason);
        typeText("10x002"); // letters never reach the field
        QCOMPARE(text("searchField"), QString("10002"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(item("searchRow_10002"), 5000);
        tapNamed("searchRow_10002");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/user-profile"), 5000);
        // The profile of someone who is not a friend offers the request.
        tapNamed("profileChat");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page/add-friend-apply"), 5000);
        QTRY_VERIFY(item("applyMessage"));
        if (!item("applyMessage")->hasActiveFocus())
            item("applyMessage")->forceActiveFocus(Qt::MouseFocusReason);
        typeText("Hello Mira");
        // The counter includes the space: 5 + 1 + 4 characters make 10 of the 50.
        QCOMPARE(text("applyCounter"), QString("10/50"));
        tapNamed("sendApplication");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("friend_request_has_been_sent"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/user-profile"), 5000);
        // The profile page is the me area's: closed as the window's back shortcut closes it.
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
        Navigator::instance()->systemBack();
        // Search lies between the profile and the contacts, so it takes two steps back to reach
        // the page the next slot starts from.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page/search-friend"), 5000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
    }

    void unblockAUser()
    {
        tapNamed("blockListEntry");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page/block-list"), 5000);
        tapNamed("unblock_10004");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("unblocked"), 5000);
        QTRY_VERIFY(!item("blockedRow_10004"));
        // The row leaving the page isn't enough: the session's user service must also have dropped
        // the block.
        QTRY_VERIFY_WITH_TIMEOUT(!Userservice::instance()->hasBlockedUser("10004"), 5000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
    }

    void createAGroup()
    {
        Navigator::instance()->toNamed("/create-group-page", QVariantMap());
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/create-group-page"), 5000);
        QVERIFY(!item("createGroupAction")); // nobody picked yet
        tapNamed("groupFriend_10005");
        tapNamed("groupFriend_10007");
        QTRY_VERIFY(item("createGroupAction"));
        tapNamed("createGroupAction");
        // With friends picked but no name, the tap must give the "is empty" toast, built from two
        // translations joined without a space. The page stays open, so the name can be typed next.
        QTRY_COMPARE(TNToast::instance()->lastText(), t("group_chat_name") + t("isEmpty"));
        typeInto("groupNameField", "Ferry club");
        tapNamed("createGroupAction");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("group_created"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
        const QJsonObject groups = StandinControl::store().value("imgroups").toObject().value("groups").toObject();
        bool found = false;
        // Groups are keyed by their ID, which the test doesn't know, so it looks through the
        // values for the name. An empty store leaves found false and fails the check.
        for (const QJsonValue &g : groups)
            found = found || g.toObject().value("info").toObject().value("groupName").toString() == "Ferry club";
        QVERIFY(found);
    }
};

// Supplies main() for the test. The class with Q_OBJECT is declared in this .cpp, so its generated
// moc code has to be included below it.
QTEST_MAIN(TestPeopleRoad)
#include "tst_people_road.moc"
