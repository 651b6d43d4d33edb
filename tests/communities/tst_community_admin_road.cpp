// Community administration in the real window against the stand-in service, driven with mouse and
// keys: the management panel (mute of all members on and off), the editing page and its name page,
// topic administration with its list of sections and a topic's page, and a member's mute page.
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/startup.h"
#include "features/chatkit/member_sheet.h"
#include "services/tn_message_manager.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

namespace {
// The topic object names used further down start with this ID too: "manageTopic_" + this ID +
// "@TOPIC#_" + the topic's own part.
const QString kGroup = QStringLiteral("@TGS#_lighthouse");

// Reads the service's store afresh on every call, so it can be polled. A missing level yields an
// empty object instead of an error, and its fields then read as false, 0 or an empty string.
QJsonObject community()
{
    return StandinControl::store().value("imgroups").toObject().value("groups").toObject().value(kGroup).toObject();
}
}

// QtTest runs the slots in the order they are declared, and they share one window and one seeded
// store. Each later slot starts on "/community-management", where the one before it ends, and
// changes such as the new community name stay in the store. Moving a slot, or running a later one
// by itself, breaks that chain.
class TestCommunityAdminRoad : public QObject, protected RoadWindow
{
    Q_OBJECT

    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }

    // Saves what the window shows when TALVENOR_ROAD_SHOTS names a folder.
    void shot(const QString &name) const
    {
        // Unset reads as empty, so an ordinary run grabs no pictures.
        const QString folder = qEnvironmentVariable("TALVENOR_ROAD_SHOTS");
        if (!folder.isEmpty()) {
            settle();
            // The folder has to exist already, as saving a picture creates none.
            window()->grabWindow().save(folder + QStringLiteral("/comm-admin-") + name + QStringLiteral(".png"));
        }
    }

private slots:
    // The store is put at its seed before the window signs in, since the slots compare against
    // seeded names and IDs. If a check fails here, QtTest runs none of the slots.
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        GlobalConfig::init();
        openClientWindow(this);
        signInThroughTheWindow();
    }

    void managementPanelSwitchesTheMuteOfAll()
    {
        // Opened by its route, as the information page does for managers.
        UiPort::instance()->openRoute("/community-management", QVariantMap{{"groupID", kGroup}});
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-management"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(item("muteAllSwitch"), 10000);
        QVERIFY(texts(item("groupManagementRow")).contains(t("groupManagement")));
        QVERIFY(texts(item("editCommunityInfoRow")).contains(t("editCommunityInfo")));
        QTRY_COMPARE_WITH_TIMEOUT(item("muteAllSwitch")->opacity(), 1.0, 10000); // loaded
        waitStill("muteAllSwitch");
        shot("management");

        tapNamed("muteAllSwitch");
        // The store is polled because the tap returns before the service has recorded the change.
        // Once it has, the switch is checked a single time, without waiting.
        QTRY_VERIFY_WITH_TIMEOUT(community().value("info").toObject().value("isAllMuted").toBool(), 10000);
        QVERIFY(item("muteAllSwitch")->property("value").toBool());
        // The whole row switches too.
        tapNamed("muteAllMembersRow");
        // A missing flag would also read as not muted; this proves a change only because the flag
        // was seen set just above.
        QTRY_VERIFY_WITH_TIMEOUT(!community().value("info").toObject().value("isAllMuted").toBool(), 10000);
        QTRY_VERIFY(!item("muteAllSwitch")->property("value").toBool());
    }

    void editingPageRenamesTheCommunity()
    {
        tapNamed("editCommunityInfoRow");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-info-edit"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(text("editCommunityName"), QString("Lighthouse Keepers"), 10000);
        waitStill("modifyCommunityNameRow");
        shot("edit");

        tapNamed("modifyCommunityNameRow");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-info-edit/community-info-edit-name"), 10000);
        // The counter shows the length of the current name: "Lighthouse Keepers" is 10 + 1 + 7 =
        // 18 characters, out of 50 allowed.
        QTRY_COMPARE_WITH_TIMEOUT(text("textEditCounter"), QString("18/50"), 10000);
        // Esc leaves without saving: nothing changes.
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-info-edit"), 10000);

        tapNamed("modifyCommunityNameRow");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-info-edit/community-info-edit-name"), 10000);
        QQuickItem *field = item("textEditField");
        QTRY_VERIFY(field);
        // The typed name is 6 + 1 + 7 = 14 characters, so the counter checked below reads 14/50
        // only if the old 18 are gone first.
        field->setProperty("text", QString()); // cleared as select-all and delete would
        typeInto("textEditField", "Beacon Keepers");
        QTRY_COMPARE(text("textEditCounter"), QString("14/50"));
        tapNamed("textEditSave");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-info-edit"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(text("editCommunityName"), QString("Beacon Keepers"), 10000);
        // No waiting here: by the time the editing page shows the new name, the store must hold it
        // as well.
        QCOMPARE(community().value("info").toObject().value("groupName").toString(), QString("Beacon Keepers"));

        // A picture link that is not an address is refused with a toast.
        tapNamed("changeAvatarRow");
        QTRY_VERIFY(item("avatarLinkField"));
        typeInto("avatarLinkField", "no link here");
        tapNamed("avatarLinkSave");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), LanguageConfig::translate("cover_link_invalid"), 5000);
        // One Esc has to lead from the link entry straight to the management page, where the next
        // slot begins.
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-management"), 10000);
    }

    void topicManagementListRenamesATopic()
    {
        tapNamed("groupManagementRow");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/topic-management-home"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(item("manageTopic_@TGS#_lighthouse@TOPIC#_general"), 10000);
        QVERIFY(item("manageTopic_@TGS#_lighthouse@TOPIC#_stories"));
        QVERIFY(item("addSectionButton"));
        waitStill("addSectionButton");
        shot("topic-management-list");

        tapNamed("manageTopic_@TGS#_lighthouse@TOPIC#_stories");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-topic-management"), 10000);
        QTRY_VERIFY(item("topicManageNameField"));
        waitStill("topicManageNameField");
        shot("topic");
        // Emptied first, so that the saved name is exactly "Tales" and not the old name with more
        // text.
        item("topicManageNameField")->setProperty("text", QString());
        typeInto("topicManageNameField", "Tales");
        // Name and mute are both changed before the single save, and both are looked up in the
        // store afterwards.
        tapNamed("topicMuteSwitch");
        tapNamed("topicManageSave");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/topic-management-home"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("profile_change_success"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(texts(item("manageTopic_@TGS#_lighthouse@TOPIC#_stories")).contains("Tales"), 10000);
        // A snapshot, taken only after the list shows the new name. Index 1 relies on the
        // "stories" topic being second in the stored list.
        const QJsonArray topics = community().value("topics").toArray();
        QCOMPARE(topics.at(1).toObject().value("topicName").toString(), QString("Tales"));
        QVERIFY(topics.at(1).toObject().value("isAllMute").toBool());
        QCOMPARE(topics.at(1).toObject().value("customString").toString(), QString());

        // A new section: its page opens from the list's button, Esc leaves it.
        tapNamed("addSectionButton");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-add-group"), 10000);
        QTRY_VERIFY(item("addTopicRow"));
        waitStill("addTopicRow");
        shot("section");
        // Each Esc is followed by a wait for its route, so that the second one reaches the list
        // and not a section page still closing.
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/topic-management-home"), 10000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-management"), 10000);
    }

    void memberMutePageMutesAndLifts()
    {
        // From the member sheet of a chat, as a manager looking at another member.
        MemberSheet::show(MemberSheet::Target{QString(), QStringLiteral("健二"), kGroup, QStringLiteral("10003"), QString()},
                          TNMessageManager::instance());
        QTRY_VERIFY_WITH_TIMEOUT(shown("muteRow"), 10000);
        tapNamed("muteRow");
        QTRY_VERIFY_WITH_TIMEOUT(!shown("muteRow"), 5000); // the sheet went
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-mute-page"), 10000);
        tapNamed("muteOption_0");
        QTRY_VERIFY_WITH_TIMEOUT(item("remainingMuteLine"), 10000);
        // Only the label is compared, because the time after it depends on when the page is read.
        QVERIFY(text("remainingMuteLine").startsWith(t("remainingMuteTime")));
        waitStill("unmuteRow");
        shot("mute");
        // Looks up the user ID the sheet was opened for, reading the store again on each call so
        // that the waits below see changes. When nobody matches, the empty object makes
        // "muteUntil" read as 0.
        auto member = [] {
            for (const QJsonValue &m : community().value("members").toArray()) {
                if (m.toObject().value("userID").toString() == "10003")
                    return m.toObject();
            }
            return QJsonObject();
        };
        // Seeing a value above 0 here is what gives the later comparison with 0 its meaning, as a
        // missing member or field would read as 0 too.
        QTRY_VERIFY_WITH_TIMEOUT(member().value("muteUntil").toInteger() > 0, 10000);

        // The custom picker: Esc closes it without sending.
        tapNamed("customSettingRow");
        QTRY_VERIFY_WITH_TIMEOUT(shown("muteTimePicker"), 5000);
        waitStill("muteTimePicker");
        shot("mute-picker");
        escape();
        QTRY_VERIFY_WITH_TIMEOUT(!shown("muteTimePicker"), 5000);
        // The Esc must be used up by the picker: the mute page beneath it stays open.
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/community-mute-page"));

        tapNamed("unmuteRow");
        // Here the line has to be gone altogether, not just hidden: the lookup itself must find
        // nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!item("remainingMuteLine"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(member().value("muteUntil").toInteger(), 0, 10000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-management"), 10000);
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestCommunityAdminRoad)
#include "tst_community_admin_road.moc"
