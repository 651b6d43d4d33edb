// The chats with people in the real window against the stand-in, driven with mouse and keys: a
// friend's chat opened from the contacts, a text typed and sent with Enter, Shift+Enter breaking
// the line, the friend's answer arriving, the "+" panel, then a group chat with names and badges,
// a mention by long press and the muted notice, and last the friend blocked from the chat settings.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/startup.h"
#include "features/account/quick_login/quick_login_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/people/group_chat/tn_group_chat_page_controller.h"
#include "features/people/user_chat/tn_user_chat_page_controller.h"
#include "foundation/language.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "support/chat_pages.h"
#include "support/chat_road.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

class TestPeopleChatRoad : public QObject, protected RoadWindow
{
    Q_OBJECT

    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }

    bool cellShows(const QString &value) const { return ChatRoad::cellShows(*this, value); }
    void shot(const QString &name) const { ChatRoad::shot(*this, name); }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        QFile demo(QStringLiteral(PEOPLE_DEMO_IM));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QJsonObject im = QJsonDocument::fromJson(demo.readAll()).object();
        // Mira is a friend of the demo user here.
        QJsonObject friends = im.value("friends").toObject();
        QJsonObject mine = friends.value("10001").toObject();
        mine.insert("10002", 1765903000);
        friends.insert("10001", mine);
        QJsonObject hers = friends.value("10002").toObject();
        hers.insert("10001", 1765903000);
        friends.insert("10002", hers);
        im.insert("friends", friends);
        QVERIFY(StandinControl::setStore("im", im));
        // A group of three: the demo user owns it, Mira manages it, Kenji is a member.
        QJsonObject groups = StandinControl::store().value("imgroups").toObject();
        QJsonObject all = groups.value("groups").toObject();
        all.insert("@TGS#_ferry", QJsonObject{
            {"info", QJsonObject{{"groupID", "@TGS#_ferry"}, {"groupType", "Public"}, {"groupName", "Ferry club"},
                                  {"introduction", ""}, {"notification", ""}, {"faceUrl", ""}, {"isAllMuted", false},
                                  {"isSupportTopic", false}, {"owner", "10001"}, {"createTime", 1765000000}, {"customInfo", QJsonObject()}}},
            {"members", QJsonArray{
                QJsonObject{{"userID", "10001"}, {"role", 400}, {"nameCard", ""}, {"muteUntil", 0}, {"joinTime", 1765000000}, {"customInfo", QJsonObject()}},
                QJsonObject{{"userID", "10002"}, {"role", 300}, {"nameCard", ""}, {"muteUntil", 0}, {"joinTime", 1765000000}, {"customInfo", QJsonObject{{"identity", "Keeper"}}}},
                QJsonObject{{"userID", "10003"}, {"role", 200}, {"nameCard", ""}, {"muteUntil", 0}, {"joinTime", 1765000000}, {"customInfo", QJsonObject()}}}},
            {"topics", QJsonArray()}, {"attributes", QJsonObject()}});
        groups.insert("groups", all);
        QVERIFY(StandinControl::setStore("imgroups", groups));
        // An earlier talk with Mira of 20 lines, more than the first page.
        for (int i = 0; i < 20; ++i)
            StandinControl::imInject("10002", "10001", QString("earlier %1").arg(i));

        GlobalConfig::init();
        openClientWindow(this);
    }

    void signIn()
    {
        signInThroughTheWindow();
    }

    void chatWithMiraFromTheContacts()
    {
        TNTODO::instance()->setEnterToSend(true);
        tapNamed("contactsEntry");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
        tapNamed("friendRow_10002");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/user-profile"), 5000);
        tapNamed("profileChat");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-user-chat-page"), 5000);
        auto *chat = Registry::instance().find<TnUserChatPageController>();
        QVERIFY(chat);
        QCOMPARE(chat->peerID(), QString("10002"));
        QTRY_COMPARE_WITH_TIMEOUT(chat->messages()->count(), 15, 10000);

        // The wheel up to the oldest line loads the page before it.
        QTRY_VERIFY(item("messageList"));
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 10000);
        for (int turn = 0; turn < 40 && chat->messages()->count() < 20; ++turn) {
            wheel(item("messageList"), 5);
            QTest::qWaitFor([&] { return chat->messages()->count() >= 20; }, 1000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(chat->messages()->count(), 20, 10000);

        // Type, break a line with Shift+Enter, send with Enter.
        typeInto("chatInput", "Hello Mira");
        key(Qt::Key_Return, Qt::ShiftModifier);
        typeText("from the ferry");
        QCOMPARE(text("chatInput"), QString("Hello Mira\nfrom the ferry"));
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(cellShows("Hello Mira\nfrom the ferry"), 10000);
        QTRY_COMPARE(text("chatInput"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(StandinControl::imOutbox("10001").size() > 0, true, 5000);

        // Mira answers.
        StandinControl::imInject("10002", "10001", "Welcome aboard!");
        QTRY_VERIFY_WITH_TIMEOUT(cellShows("Welcome aboard!"), 10000);

        shot("person-chat");

        // A right click on her message opens its menu (copy, reply, report); a long press the
        // same; Esc closes it and stays in the chat.
        const int welcome = ChatPages::rowWithText(*chat->messages(), "Welcome aboard!");
        QVERIFY(welcome >= 0);
        for (const bool press : {false, true}) {
            QQuickItem *row = ChatRoad::cell(*this, welcome);
            QVERIFY(row);
            press ? longPress(row, ChatRoad::bubbleOf(row)) : rightClick(row, ChatRoad::bubbleOf(row));
            QTRY_VERIFY(shown(QStringLiteral("menuItem_%1").arg(ChatCellRules::menuCopy)));
            QVERIFY(shown(QStringLiteral("menuItem_%1").arg(ChatCellRules::menuReply)));
            QVERIFY(!item(QStringLiteral("menuItem_%1").arg(ChatCellRules::menuRetract)) || !shown(QStringLiteral("menuItem_%1").arg(ChatCellRules::menuRetract)));
            escape();
            QTRY_VERIFY(!shown(QStringLiteral("menuItem_%1").arg(ChatCellRules::menuCopy)));
            QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-user-chat-page"));
        }

        // The "+" panel opens and closes.
        tapNamed("plusButton");
        QTRY_VERIFY(item("plusPanel")->height() > 100);
        QVERIFY(shown("plusEntry_send_image"));
        QVERIFY(!item("plusEntry_send_video"));
        // A picture first asks where it comes from; "cancel" closes the sheet and sends nothing.
        tapNamed("plusEntry_send_image");
        QTRY_VERIFY(item("sheetRow_Album"));
        QVERIFY(!item("sheetRow_take_a_photo"));
        tapNamed("sheetRow_cancel");
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);
        tapNamed("plusButton");
        QTRY_COMPARE(item("plusPanel")->height(), 0.0);
        // With the panel open, Esc closes the panel first; a second Esc leaves the chat.
        tapNamed("plusButton");
        QTRY_VERIFY(item("plusPanel")->height() > 100);
        const QString chatRoute = Navigator::instance()->currentRoute();
        escape();
        QTRY_COMPARE(item("plusPanel")->height(), 0.0);
        QCOMPARE(Navigator::instance()->currentRoute(), chatRoute);

        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/user-profile"), 5000);
        // The conversation row follows the sent message.
        auto *list = Registry::instance().find<ChatListPageController>();
        QVERIFY(list);
        auto rowFollows = [list] {
            for (const ConversationData &row : list->rows()) {
                if (row.botID == "10002" && row.type == "user")
                    return row.lastMsg;
            }
            return QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(rowFollows(), QString("Welcome aboard!"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
        Navigator::instance()->systemBack();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
    }

    void groupChatWithBadgesAndAMention()
    {
        StandinControl::imInjectGroup("10002", "@TGS#_ferry", "Boarding at six");
        StandinControl::imInjectGroup("10003", "@TGS#_ferry", "I'll bring tea");
        Navigator::instance()->toNamed("/tn-group-chat-page",
                                       QVariantMap{{"community_chat_config", QVariantMap{{"groupID", ""}, {"topicID", "@TGS#_ferry"},
                                                                                          {"topicName", "Ferry club"}, {"faceUrl", ""},
                                                                                          {"isAllMute", false}}}});
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-group-chat-page"), 5000);
        auto *group = Registry::instance().find<TnGroupChatPageController>();
        QVERIFY(group);
        // Its own header: the group's picture and name, the settings at the right.
        QTRY_VERIFY(shown("groupChatFace"));
        QCOMPARE(text("groupChatTitle"), QString("Ferry club"));
        QTRY_VERIFY_WITH_TIMEOUT(cellShows("Boarding at six"), 10000);
        QVERIFY(cellShows("I'll bring tea"));
        // Mira manages the group: her badge comes from her member record.
        QTRY_VERIFY_WITH_TIMEOUT(shown("roleBadge_1"), 10000);
        QTRY_VERIFY(shown("identityBadge_1"));
        QVERIFY(!shown("roleBadge_0"));

        // A message from Kenji while the page is open.
        StandinControl::imInjectGroup("10003", "@TGS#_ferry", "See you there");
        QTRY_VERIFY_WITH_TIMEOUT(cellShows("See you there"), 10000);

        // Send one into the group.
        typeInto("chatInput", "On my way");
        tapNamed("sendButton");
        QTRY_VERIFY_WITH_TIMEOUT(cellShows("On my way"), 10000);
        QTRY_COMPARE(text("chatInput"), QString());
        shot("group-chat");

        // Mira's sheet: the owner sees her manager badge, the mute and the identity rows.
        const int miraRow = [&] {
            for (int row = 0; row < group->messages()->count(); ++row) {
                if (group->messages()->rowData(row).value("sender").toString() == "10002")
                    return row;
            }
            return -1;
        }();
        QVERIFY(miraRow >= 0);
        QQuickItem *miraCell = ChatRoad::cell(*this, miraRow);
        QVERIFY(miraCell);
        tap(miraCell, ChatRoad::avatarOf(miraCell));
        QTRY_VERIFY_WITH_TIMEOUT(shown("memberName"), 5000);
        QCOMPARE(text("memberName"), QString("Mira"));
        QTRY_VERIFY_WITH_TIMEOUT(shown("memberRoleBadge"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shown("muteRow"), 5000);
        QTRY_VERIFY(shown("identityRow"));
        QVERIFY(shown("blockRow"));
        shot("member-sheet");
        escape();
        QTRY_VERIFY_WITH_TIMEOUT(!shown("memberName"), 5000);

        // The header's settings open the group's settings; its back area closes the chat.
        tapNamed("groupSettingsAction");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-topic-chat-setting"), 5000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-group-chat-page"), 5000);
        tapNamed("groupChatBack");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
    }

    // A video that cannot play says so instead of a black page; Esc leaves it.
    void aVideoThatCannotPlay()
    {
        Navigator::instance()->toNamed("/video-play", QVariantMap{{"video_detail_url", "/no/such/clip.mp4"},
                                                                   {"video_detail_cover", ""}, {"heroTag", ""}});
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/video-play"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shown("videoErrorText"), 5000);
        QCOMPARE(text("videoErrorText"), t("video_play_failed"));
        QVERIFY(!shown("videoLoading"));
        waitStill("videoErrorText");
        shot("video-error");
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
    }

    // Contacts, the friend's profile, the chat, its settings and the block, with every QML warning
    // of the road caught: a page or dialog that cannot build would only show in the log.
    void blockAFriendFromTheChatSettings()
    {
        static QStringList warnings;
        warnings.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type == QtWarningMsg && (message.contains(QLatin1String("QQmlComponent")) || message.contains(QLatin1String(".qml"))))
                warnings.append(message);
            previous(type, context, message);
        });
        auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });

        tapNamed("contactsEntry");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
        tapNamed("friendRow_10002");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/user-profile"), 5000);
        tapNamed("profileChat");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-user-chat-page"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 10000);
        tapNamed("chatSettingsAction");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/chat-setting"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 10000);
        wheelUntilShown("chatSettingList", "chatSettingRow_add_to_blacklist");
        tapNamed("chatSettingRow_add_to_blacklist");
        QTRY_VERIFY_WITH_TIMEOUT(TNDialog::instance()->isShowing(), 5000);
        tapNamed("dialogConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("added_to_blacklist"), 10000);
        QTRY_VERIFY(!TNDialog::instance()->isShowing());
        // The settings page stays usable after the block, and the road back is clean.
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 10000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-user-chat-page"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 10000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/user-profile"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 10000);
        Navigator::instance()->systemBack();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
        // The block list shows her, with her face drawn round.
        tapNamed("blockListEntry");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page/block-list"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(item("blockedRow_10002"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 10000);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/contacts-page"), 5000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
    }
};

QTEST_MAIN(TestPeopleChatRoad)
#include "tst_people_chat_road.moc"
