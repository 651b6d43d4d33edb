// The openers of the community pages and of the contacts and chats with people, each held to the
// contract of the route it opens: the community tab, a community's information, members, member
// sheet, management, editing and topic administration, the topic chat and its settings, the
// contacts with friend requests and search, the add-friend page, group creation and the chat with
// a person with its settings. Each row drives the real opener, signed in at the stand-in with the
// program's own messaging client, against the real navigator, which records what was opened.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "app/service_wiring.h"
#include "features/chatkit/chat_cell_rules.h"
#include "features/chatkit/member_sheet.h"
#include "features/chattools/chat_setting/chat_setting_controller.h"
#include "features/communities/community_add_group/community_add_group_controller.h"
#include "features/communities/community_chat_page/community_chat_page_controller.h"
#include "features/communities/community_create_topic/community_create_topic_controller.h"
#include "features/communities/community_home/communities_screens.h"
#include "features/communities/community_home/community_home_controller.h"
#include "features/communities/community_info/community_info_controller.h"
#include "features/communities/community_info_edit/community_info_edit_controller.h"
#include "features/communities/community_management/community_management_controller.h"
#include "features/communities/community_member_search/community_member_search_controller.h"
#include "features/communities/community_members/community_members_controller.h"
#include "features/communities/community_topic_chat_setting/community_topic_chat_setting_controller.h"
#include "features/communities/community_topic_management/topic_management_home_controller.h"
#include "features/me/user_profile/user_profile_controller.h"
#include "features/people/add_friend/add_friend_apply_controller.h"
#include "features/people/contacts/contacts_page_controller.h"
#include "features/people/create_group/create_group_page_controller.h"
#include "features/people/friend_verify/friend_verify_controllers.h"
#include "features/people/group_chat/tn_group_chat_page_controller.h"
#include "features/people/search_friend/search_friend_controller.h"
#include "features/people/user_chat/tn_user_chat_page_controller.h"
#include "framework/navigator.h"
#include "im/im_test_people.h"
#include "support/road_setup.h"
#include "support/route_contract_check.h"
#include "support/standin_control.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"

namespace {
using namespace RouteContractCheck;

// The community used by the community rows. openHome() also compares the loaded community with
// this ID, so it has to be the one the signed-in user's community tab shows.
const QString kGroup = QStringLiteral("@TGS#_lighthouse");
// The topic has an ID of its own beside the community's, and the rows keep the two apart: a mute
// has to name kGroup even from the topic's chat, while the message search has to name kGeneral.
const QString kGeneral = QStringLiteral("@TGS#_lighthouse@TOPIC#_general");
// The signed-in user (10001) is an administrator of the community; Bob (10002) owns it and is no
// friend; Kenji (10003) is an ordinary member and, here, a friend.
const QString kBob = QStringLiteral("10002");
const QString kKenji = QStringLiteral("10003");

// The newest member sheet over the window.
MemberSheet *memberSheet()
{
    // The sheets are found as descendants of the bottom sheet host, not through the navigator,
    // since a sheet is no page with a route. The last one found is taken as the newest.
    const QList<MemberSheet *> sheets = TNbottomsheet::instance()->findChildren<MemberSheet *>();
    // Null when no sheet is up. The callers test for it, because a tap that opens nothing must
    // fail its row and not crash the run.
    return sheets.isEmpty() ? nullptr : sheets.constLast();
}
}

// One data-driven test. The _data slot lists rows of route, expected arguments, opener and shown
// properties, and the test slot hands each row to m_recorder. The helpers in between bring the
// program to the page an opener starts from. They return null or -1 when that page isn't ready in
// time, and the opener then leaves its last step out, so the target route isn't opened.
class TestRouteContractsPeople : public QObject
{
    Q_OBJECT
    Recorder m_recorder;
    // Bob's own client, connected beside the program's. It stays for the whole run and is let go
    // in cleanupTestCase(); bobSends() needs it connected.
    std::unique_ptr<TestPerson> m_bob;
    // Ada's group of people, the signed-in user one of its administrators, with a message of hers.
    std::unique_ptr<TestPerson> m_ada;
    // The ID the service gives Ada's group. It isn't known before initTestCase() has created the
    // group, and the table copies it into its expected values. That works because Qt Test runs
    // initTestCase() before the _data slot.
    QString m_ferry;
    // Holds the picture and the video Bob sends. The directory is deleted with this object, so as
    // a member it keeps the files in place while they are being sent.
    QTemporaryDir m_files;

    // Bob sends what `create` makes to the community's first topic; the send's code.
    int bobSends(const std::function<void(V2TIMMessageManager *, ImValueDone<V2TimMsgCreateInfoResult>)> &create)
    {
        // Sending takes two steps in this SDK: a create call yields a message ID, and
        // sendMessage() sends what that ID stands for. The caller chooses the create call, so one
        // helper serves picture, video and text.
        V2TIMMessageManager *messages = m_bob->client->getMessageManager();
        // Empty means no answer yet. A plain int could not tell that from code 0, which is
        // success.
        std::optional<int> sent;
        create(messages, [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &made) {
            // A create that failed brings no data and so no ID to send. Its code is kept as the
            // result, which ends the wait below at once instead of after ten seconds.
            if (!made.data) {
                sent = made.code;
                return;
            }
            // The empty string before kGeneral is the receiver: a message goes either to a person
            // or to a group, and a topic is addressed in the group's place.
            messages->sendMessage(made.data->id, QString(), kGeneral, QString(), QString(), {},
                                  [&](const V2TimValueCallback<V2TimMessage> &r) { sent = r.code; });
        });
        // Gives 0 when the message was sent, the service's code when it was refused and -1 when no
        // answer came within ten seconds. initTestCase() accepts nothing but 0.
        return QTest::qWaitFor([&] { return sent.has_value(); }, 10000) ? *sent : -1;
    }

    // ---- the community pages, each opened by its route with what its opener hands it, so that a
    // row fails for its own opener only

    CommunityHomeController *openHome()
    {
        nav()->toNamed("/community-home");
        // The community tab's controller is taken from CommunitiesScreens and not from the top
        // page, unlike the controllers of the other pages here.
        CommunityHomeController *home = CommunitiesScreens::instance()->home();
        if (!home)
            return nullptr;
        home->reload();
        // Both parts matter: the ID shows that the expected community is the one loaded, and the
        // sections show that its topics have arrived, which toTopicChatPage(kGeneral) depends on.
        if (!QTest::qWaitFor([home] { return home->groupID() == kGroup && !home->topicSections().isEmpty(); }, 10000))
            return nullptr;
        return home;
    }
    // Opens the information page and waits for its name and for the viewer's role. The signed-in
    // user is an administrator, so isManager() has to turn true; for an ordinary member this wait
    // would run out and give null.
    CommunityInfoController *openInfo()
    {
        nav()->toNamed("/community-info", QVariantMap{{"groupID", kGroup}});
        auto *info = top<CommunityInfoController>();
        // The role is awaited with the name because the management row acts as a manager. With the
        // name alone, the opener could run before the role is known.
        if (!info || !QTest::qWaitFor([info] { return !info->groupName().isEmpty() && info->isManager(); }, 10000))
            return nullptr;
        idle();
        return info;
    }
    // Waits for the owner rather than for just some member, because openOwnersSheet() passes
    // owner() on as the row that was tapped.
    CommunityMembersController *openMembers()
    {
        nav()->toNamed("/community-members", QVariantMap{{"groupID", kGroup}});
        auto *members = top<CommunityMembersController>();
        if (!members || !QTest::qWaitFor([members] { return members->hasOwner(); }, 10000))
            return nullptr;
        idle();
        return members;
    }
    // The sheet a tap on the owner's row of the member list opens (Bob's).
    MemberSheet *openOwnersSheet()
    {
        CommunityMembersController *members = openMembers();
        if (!members)
            return nullptr;
        // openMembers() returns a page only once hasOwner() is true, so owner() is filled here.
        members->showMember(members->owner());
        return sheetRead();
    }
    // The sheet a tap on a member found by ID opens (Kenji's).
    MemberSheet *openFoundMembersSheet()
    {
        nav()->toNamed("/community-member-search", QVariantMap{{"groupID", kGroup}});
        auto *search = top<CommunityMemberSearchController>();
        if (!search)
            return nullptr;
        // The text goes in first, since searchNow() takes no argument and looks for what was
        // typed. A whole user ID is typed, which is meant to find Kenji alone.
        search->textInputOnchange(kKenji);
        search->searchNow();
        if (!QTest::qWaitFor([search] { return !search->results().isEmpty(); }, 10000))
            return nullptr;
        // first() must not be called on an empty list, so the wait above has to succeed before
        // this line. The results are variants, hence the conversion to the map showMember() takes.
        search->showMember(search->results().first().toMap());
        return sheetRead();
    }
    // The newest member sheet once it has read who looks at whom.
    static MemberSheet *sheetRead()
    {
        // Takes the newest sheet right after the tap, so the sheet has to exist as soon as
        // showMember() or avatarTapped() returns. What it reads may come later, and the wait
        // covers that.
        MemberSheet *sheet = memberSheet();
        // The viewer's role serves as the sign that the sheet has read its data. This holds in
        // both places the sheet is used, because the signed-in user is an administrator of the
        // community and of Ada's group.
        if (!sheet || !QTest::qWaitFor([sheet] { return sheet->isViewerManager(); }, 10000))
            return nullptr;
        // The condition above covers the viewer's role alone, so a short fixed pause follows it.
        // Friendship is not awaited here; the row that chats with a friend waits for isFriend()
        // itself.
        QTest::qWait(200);
        return sheet;
    }
    // Opens the management page by its route instead of through the information page, so the rows
    // for topics and editing don't depend on the information page's own button.
    CommunityManagementController *openManagement()
    {
        nav()->toNamed("/community-management", QVariantMap{{"groupID", kGroup}});
        auto *management = top<CommunityManagementController>();
        if (!management || !QTest::qWaitFor([management] { return management->loaded(); }, 10000))
            return nullptr;
        idle();
        return management;
    }
    // Waits for loaded() because the name and introduction rows expect the current texts to be
    // handed on: "Lighthouse Keepers" and "Stories told by the lamp." must have been read before
    // the opener runs.
    CommunityInfoEditController *openEditing()
    {
        nav()->toNamed("/community-info-edit", QVariantMap{{"groupID", kGroup}});
        auto *edit = top<CommunityInfoEditController>();
        if (!edit || !QTest::qWaitFor([edit] { return edit->loaded(); }, 10000))
            return nullptr;
        idle();
        return edit;
    }
    // Waits for rows as well as for loaded(): a list that is loaded but empty would hold no
    // "General" for toEditTopic(kGeneral) to open.
    TopicManagementHomeController *openTopicAdministration()
    {
        nav()->toNamed("/topic-management-home", QVariantMap{{"groupID", kGroup}});
        auto *topics = top<TopicManagementHomeController>();
        if (!topics || !QTest::qWaitFor([topics] { return topics->loaded() && !topics->rows().isEmpty(); }, 10000))
            return nullptr;
        idle();
        return topics;
    }
    // Waits for nothing, unlike the helpers above, because the page is for a new section that
    // starts without topics. The row that makes a topic relies on that when it expects a list of
    // exactly one.
    CommunityAddGroupController *openSectionPage()
    {
        nav()->toNamed("/community-add-group", QVariantMap{{"groupID", kGroup}});
        return top<CommunityAddGroupController>();
    }
    // The topic chat of "General" from the community tab, with Bob's message in it.
    CommunityChatPageController *openTopicChat()
    {
        // The chat takes a single argument, a map of its own. The rows reach into such a map with
        // dots, so "community_chat_config.topicID" is the topicID inside it.
        nav()->toNamed("/community-chat-page",
                       QVariantMap{{"community_chat_config", QVariantMap{{"groupID", kGroup}, {"topicID", kGeneral},
                                                                         {"topicName", "General"}, {"faceUrl", ""},
                                                                         {"isAllMute", false}}}});
        auto *chat = top<CommunityChatPageController>();
        // initTestCase() had Bob send three messages to this topic, so an empty list means that
        // the history hasn't been read yet.
        if (!chat || !QTest::qWaitFor([chat] { return chat->messages()->count() > 0; }, 10000))
            return nullptr;
        idle();
        return chat;
    }
    // The row of the newest message of the kind (3 picture, 5 video) in the open chat.
    static int rowOfKind(CommunityChatPageController *chat, int kind)
    {
        // Rows run from the newest message at 0 to older ones, so the first match on the way up is
        // the newest of its kind.
        for (int row = 0; row < chat->messages()->count(); ++row) {
            // at() may give no message for a row; such a row is passed over.
            if (chat->messages()->at(row) && chat->messages()->at(row)->itemType == kind)
                return row;
        }
        // No message of that kind. The openers test for a row of 0 or more before they act, so
        // they then open nothing.
        return -1;
    }
    // In the open chat, the user answers the newest message of the kind; the answer's row.
    static int replyTo(CommunityChatPageController *chat, int kind)
    {
        // An answer needs a message to quote. Bob's picture and video from initTestCase() provide
        // one of kind 3 and one of kind 5.
        const int row = rowOfKind(chat, kind);
        if (row < 0)
            return -1;
        // Counted before sending, so that the new message can be told by the count going up. With
        // 3 messages before, the wait ends at 4.
        const int before = chat->messages()->count();
        // The order matters: the menu's reply action picks the message to quote, then the text is
        // filled in, then both are sent. Without the first step the text would go out as an
        // ordinary message, with no quote for openQuote() to open.
        chat->menuAction(row, ChatCellRules::menuReply);
        chat->setInputText("Seen it.");
        chat->sendInput();
        if (!QTest::qWaitFor([chat, before] { return chat->messages()->count() > before; }, 10000))
            return -1;
        // The answer is now the newest message, and the newest is on row 0.
        return 0;
    }
    // The row of the newest message of Bob's in the open chat.
    static int bobsRow(CommunityChatPageController *chat)
    {
        // Row 0 is not necessarily Bob's: the rows on quoted media leave the user's own answers in
        // this topic. The search goes by sender and passes over those, down to Bob's latest, his
        // text "The lamp is lit."
        for (int row = 0; row < chat->messages()->count(); ++row) {
            // The sender is optional. A message without one counts as an empty ID, which never
            // equals Bob's.
            if (chat->messages()->at(row) && chat->messages()->at(row)->sender.value_or(QString()) == kBob)
                return row;
        }
        return -1;
    }

    // ---- the contacts and the chats with people

    // Ada's group chat, opened by its route as a conversation row of a group opens it.
    TnGroupChatPageController *openGroupChat()
    {
        // A group of people goes in by the same argument as a topic, with groupID left empty and
        // the group's own ID as topicID. That is why the group's settings row expects m_ferry
        // under topicID.
        nav()->toNamed("/tn-group-chat-page",
                       QVariantMap{{"community_chat_config", QVariantMap{{"groupID", ""}, {"topicID", m_ferry}, {"topicName", "Ferry club"},
                                                                         {"faceUrl", ""}, {"isAllMute", false}}}});
        auto *chat = top<TnGroupChatPageController>();
        // Ada's "Boarding at six." is already in the group, so the list fills once the history has
        // been read. openGroupMembersSheet() needs that message for a picture to tap.
        if (!chat || !QTest::qWaitFor([chat] { return chat->messages()->count() > 0; }, 10000))
            return nullptr;
        idle();
        return chat;
    }
    // The sheet a tap on Ada's picture in her group chat opens.
    MemberSheet *openGroupMembersSheet()
    {
        TnGroupChatPageController *chat = openGroupChat();
        if (!chat)
            return nullptr;
        // Stays at -1 until one of Ada's messages turns up. The loop's condition then stops the
        // search, so her newest message is the one used.
        int row = -1;
        for (int r = 0; r < chat->messages()->count() && row < 0; ++r) {
            if (chat->messages()->at(r) && chat->messages()->at(r)->sender.value_or(QString()) == "10005")
                row = r;
        }
        if (row < 0)
            return nullptr;
        // Once her picture is tapped, the sheet is awaited as in the community. The signed-in user
        // was made an administrator of the group at its creation, so sheetRead() finds a manager
        // here too.
        chat->avatarTapped(row);
        return sheetRead();
    }

    // Opens the contacts and waits until both lists the rows use are there: the friends, with Ada
    // (10005) among them, and the service accounts, with 10009.
    ContactsPageController *openContacts()
    {
        nav()->toNamed("/contacts-page");
        auto *contacts = top<ContactsPageController>();
        // Three friends or more are asked for, not just one, so a list that is still short doesn't
        // pass as read. The service accounts are tested separately, since friends alone don't show
        // that they have arrived.
        if (!contacts || !QTest::qWaitFor([contacts] {
                return contacts->friends().size() >= 3 && !contacts->serviceAccounts().isEmpty();
            }, 10000))
            return nullptr;
        idle();
        return contacts;
    }
    // The contacts with the friend requests read (the contacts live as long as the root page).
    ContactsPageController *openContactsWithRequests()
    {
        ContactsPageController *contacts = openContacts();
        if (!contacts)
            return nullptr;
        // The controller outlives a single visit, so its list may already be filled from an
        // earlier one. Waiting for the change signal ensures a fresh reading, which a test for a
        // non-empty list would not.
        QSignalSpy read(contacts, &ContactsPageController::applicationsChanged);
        // The answer has to come through the event loop after this call returns: wait() counts
        // signals that arrive while it is waiting, not earlier ones.
        contacts->requestFriendVirifyList();
        return read.wait(10000) ? contacts : nullptr;
    }
    // Opens the list of requests with the list itself as the argument, in the form the contacts
    // hand it over. The requests therefore have to be read by the contacts first.
    FriendVerifyListController *openRequests()
    {
        ContactsPageController *contacts = openContactsWithRequests();
        if (!contacts)
            return nullptr;
        QVariantList list;
        // Route arguments travel as variants, so each typed request is turned into one before it
        // goes into the list.
        for (const TNFriendApplication &a : contacts->userFriendApplicationList())
            list.append(a.toVariant());
        nav()->toNamed("/contacts-page/friend-verify-list", QVariantMap{{"userFriendApplicationList", list}});
        auto *requests = top<FriendVerifyListController>();
        if (!requests || !QTest::qWaitFor([requests] { return !requests->applications().isEmpty(); }, 10000))
            return nullptr;
        return requests;
    }
    // The chat with a friend (Ada, 10005), opened by its route as a person's conversation row opens
    // it (the contacts' friends lead to the profile).
    TnUserChatPageController *openPersonChat()
    {
        // Goes straight to the chat route with the arguments of a conversation row. The name is
        // under showName here, while the settings page below takes it under nick.
        nav()->toNamed("/tn-user-chat-page", QVariantMap{{"id", "10005"}, {"type", "user"}, {"avatar", ""},
                                                         {"showName", "Ada Lindqvist"}, {"lastMsgID", ""}});
        idle();
        // No message is awaited, since the rows starting here open the settings and the help, and
        // neither needs one.
        return top<TnUserChatPageController>();
    }
    // Opens the settings by their route and not through the chat, so that a failure in the chat's
    // own settings button shows in that button's row and not in the rows for profile and report.
    ChatSettingController *openPersonChatSettings()
    {
        nav()->toNamed("/chat-setting", QVariantMap{{"chatType", "user"}, {"id", "10005"}, {"avatar", ""}, {"nick", "Ada Lindqvist"}});
        idle();
        return top<ChatSettingController>();
    }

private slots:
    // Builds what the rows rely on, in a fixed order: the seed, the messaging store, the program's
    // sign-in, Bob's three messages, then Ada's group and her message. A failed check leaves the
    // slot at once, and Qt Test then skips the rows.
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        // The messaging side's demo content (friends, requests, a blocked user), and Kenji, a
        // member of the community, a friend too.
        QFile demo(QStringLiteral(PEOPLE_DEMO_IM));
        // PEOPLE_DEMO_IM has to expand to a string literal with the path of the demo content, or
        // QStringLiteral would not compile.
        QVERIFY(demo.open(QIODevice::ReadOnly));
        // Qt's JSON objects are values: each one read out below is a copy. The copies have to be
        // put back from the inside out, person into friends and friends into im, or the change
        // would be lost.
        QJsonObject im = QJsonDocument::fromJson(demo.readAll()).object();
        QJsonObject friends = im.value("friends").toObject();
        QJsonObject mine = friends.value("10001").toObject();
        // The friendship is entered on both sides, Kenji under 10001 here and 10001 under Kenji
        // below, so that both people's lists agree.
        mine.insert(kKenji, 1765900000);
        friends.insert("10001", mine);
        // If Kenji has no entry yet, value() gives an empty object, and the insert below creates
        // his list.
        QJsonObject kenjis = friends.value(kKenji).toObject();
        kenjis.insert("10001", 1765900000);
        friends.insert(kKenji, kenjis);
        im.insert("friends", friends);
        // Stored before the program signs in to messaging, so that its client meets Kenji as a
        // friend from its first reading.
        QVERIFY(StandinControl::setStore("im", im));
        QVERIFY(RoadSetup::signInAtTheService());
        QVERIFY(RoadSetup::messagingAtTheService());
        // Bob writes in the community's first topic: a message to report and a member to look at.
        ImConnection::setDefaults(3000, 50, 400);
        // The user behind kBob carries the nickname "Mira". The row that asks the owner to be
        // friends therefore expects "Mira" and not "Bob".
        m_bob = std::make_unique<TestPerson>(kBob, QStringLiteral("Mira"));
        QVERIFY(m_bob->connect());
        // A picture and a video to open, and a text to report.
        const QString picture = m_files.filePath("lamp.png");
        // A small image in one colour. It is sent as the picture message and used again as the
        // still image of the video.
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(QColor(200, 160, 40));
        QVERIFY(image.save(picture, "PNG"));
        const QString video = m_files.filePath("beam.mp4");
        QFile clip(video);
        QVERIFY(clip.open(QIODevice::WriteOnly));
        // The length 12 is given because the text starts with zero bytes, where a plain conversion
        // would stop at once. The literal is split after \x18 because the f that follows is a hex
        // digit and would be read as part of the escape. With the 500 zeros the file has 512
        // bytes.
        clip.write(QByteArray("\0\0\0\x18" "ftypmp42", 12) + QByteArray(500, '\0'));
        // QFile buffers what is written. Closing puts the bytes on disk before the SDK reads the
        // file by its path.
        clip.close();
        // Each call waits for its send to finish, so the topic gets picture, video and text in
        // this order. The text ends up as Bob's newest, which is the message bobsRow() finds for
        // the report.
        QCOMPARE(bobSends([picture](V2TIMMessageManager *m, auto done) { m->createImageMessage(picture, done); }), 0);
        QCOMPARE(bobSends([video, picture](V2TIMMessageManager *m, auto done) { m->createVideoMessage(video, "mp4", 3, picture, done); }), 0);
        QCOMPARE(bobSends([](V2TIMMessageManager *m, auto done) { m->createTextMessage("The lamp is lit.", done); }), 0);
        // Ada is the demo content's friend 10005. Her display name matters, since the person chat
        // rows expect "Ada Lindqvist" as the name handed on or shown.
        m_ada = std::make_unique<TestPerson>(QStringLiteral("10005"), QStringLiteral("Ada Lindqvist"));
        QVERIFY(m_ada->connect());
        V2TimGroupInfo ferry;
        ferry.groupType = QStringLiteral("Public");
        ferry.groupName = QStringLiteral("Ferry club");
        // The signed-in user joins as an administrator at creation, so no invitation or later
        // change of role is needed. Without the role the mute row of the group chat would fail, as
        // sheetRead() waits for a manager.
        V2TimGroupMemberFullInfo admin;
        admin.userID = QStringLiteral("10001");
        admin.role = V2TIM_GROUP_MEMBER_ROLE_ADMIN;
        // Has three states: no value while the answer is pending, an empty ID when creation
        // failed, and the group's ID on success. The two checks after the call tell the first two
        // apart.
        std::optional<QString> made;
        m_ada->client->getGroupManager()->createGroup(ferry, {admin}, [&](const V2TimValueCallback<QString> &r) {
            made = r.code == 0 ? r.data.value_or(QString()) : QString();
        });
        QTRY_VERIFY_WITH_TIMEOUT(made.has_value(), 10000);
        QVERIFY(!made->isEmpty());
        // Has to be set before the slot ends: the rows built afterwards copy the ID into their
        // expected arguments.
        m_ferry = *made;
        // Ada's message serves two helpers: openGroupChat() waits for a message to appear, and
        // openGroupMembersSheet() needs a row of hers to tap.
        std::optional<int> said;
        V2TIMMessageManager *adas = m_ada->client->getMessageManager();
        adas->createTextMessage("Boarding at six.", [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &c) {
            adas->sendMessage(c.data->id, QString(), m_ferry, QString(), QString(), {},
                              [&](const V2TimValueCallback<V2TimMessage> &r) { said = r.code; });
        });
        // First that an answer came at all, then that it was 0. A timeout and a refusal so show up
        // as different failures.
        QTRY_VERIFY_WITH_TIMEOUT(said.has_value(), 10000);
        QCOMPARE(*said, 0);
        // Comes last, after the content is in place and both other people are connected, since a
        // check that fails above leaves the slot before this line.
        m_recorder.listen();
    }
    void cleanupTestCase()
    {
        // The size is cast because %d takes an int, while Qt's size type may be wider.
        qInfo("%d openers checked, over %d routes", m_recorder.openers, int(m_recorder.routesCovered.size()));
        closeAll();
        // The pages are closed first and the other two clients let go after that, so no chat is
        // still open when its other side leaves.
        m_bob.reset();
        m_ada.reset();
    }

    // Runs before each row. The contacts controller lives as long as the root page, so there has
    // to be one underneath before an opener goes anywhere.
    void init()
    {
        // Pushed only on an empty stack; a root page that is still there is kept and not doubled.
        if (nav()->depth() == 0)
            nav()->pushPage("/root-tabbar", QString(), nullptr);
    }
    // Runs after each row, a failed one too, so pages left by one opener don't lie under the next
    // one's.
    void cleanup() { closeAll(); }

    // Builds the table without opening anything: the lambdas are stored here and run later, one
    // per row. Expected values such as m_ferry are copied now, while what an opener reads through
    // this is looked up when it runs.
    void openersKeepTheirTargetsContracts_data()
    {
        // The page the opener must end on. The helpers often open other pages on the way, such as
        // the community tab before the topic chat.
        QTest::addColumn<QString>("route");
        // Dots lead into nested maps and lists: "userFriendApplicationList.0.userID" is the userID
        // of the first request. A regular expression stands where the exact text isn't fixed, and
        // "." asks for at least one character.
        QTest::addColumn<QVariantMap>("expected"); // path -> value; an invalid value: absent
        // A function can be a column because Opener is a type Qt's meta-type system knows. The row
        // carries the action itself, so no switch over row names is needed.
        QTest::addColumn<Opener>("opener");
        // Checks that the page took its arguments in and did not merely receive them. An empty map
        // asks for nothing beyond the arguments.
        QTest::addColumn<QVariantMap>("shown"); // property of the opened page -> its text

        // The community tab.
        QTest::newRow("community tab: a topic")
            << "/community-chat-page"
            << QVariantMap{{"community_chat_config.groupID", kGroup}, {"community_chat_config.topicID", kGeneral},
                           {"community_chat_config.topicName", "General"}}
            << Opener([this] {
                   // When openHome() gives null the opener ends here, and the expected route stays
                   // unopened. The other openers guard their steps in the same way.
                   if (CommunityHomeController *home = openHome())
                       home->toTopicChatPage(kGeneral);
               }) << QVariantMap();
        QTest::newRow("community tab: menu")
            << "/community-info" << QVariantMap{{"groupID", kGroup}}
            << Opener([this] {
                   if (CommunityHomeController *home = openHome())
                       home->toCommunityDetaiInfoView();
               }) << QVariantMap{{"groupId", kGroup}, {"groupName", "Lighthouse Keepers"}};
        QTest::newRow("community tab: picture")
            << "/image-preview" << QVariantMap{{"image_Url", ""}, {"hero_Key", "communiti_"}}
            << Opener([this] {
                   if (CommunityHomeController *home = openHome())
                       home->showCommunityPicture();
               }) << QVariantMap();

        // Community information.
        QTest::newRow("community information: members")
            << "/community-members" << QVariantMap{{"groupID", kGroup}}
            << Opener([this] {
                   if (CommunityInfoController *info = openInfo())
                       info->openMembers();
               }) << QVariantMap{{"groupId", kGroup}};
        QTest::newRow("community information: management")
            << "/community-management" << QVariantMap{{"groupID", kGroup}}
            << Opener([this] {
                   if (CommunityInfoController *info = openInfo())
                       info->openManagement();
               }) << QVariantMap{{"groupId", kGroup}};
        QTest::newRow("community information: name card")
            << "/community-change-self-namecard" << QVariantMap{{"groupID", kGroup}}
            << Opener([this] {
                   // The name card's text depends on the user's current name in the community, so
                   // the row asks merely for some text.
                   if (CommunityInfoController *info = openInfo())
                       info->changeCommunityNickName();
               }) << QVariantMap{{"text", QRegularExpression(".")}};
        QTest::newRow("community information: blocked authors")
            << "/my-block-author" << QVariantMap()
            << Opener([this] {
                   if (CommunityInfoController *info = openInfo())
                       info->openBlockList();
               }) << QVariantMap();

        // Members and the member sheet.
        QTest::newRow("community members: search")
            << "/community-member-search" << QVariantMap{{"groupID", kGroup}}
            << Opener([this] {
                   if (CommunityMembersController *members = openMembers())
                       members->openSearch();
               }) << QVariantMap{{"groupId", kGroup}};
        QTest::newRow("member search: a member's profile")
            << "/user-profile" << QVariantMap{{"userID", kKenji}, {"isSelf", false}}
            << Opener([this] {
                   // Kenji's sheet comes from the search and Bob's from the member list, so both
                   // ways to a member sheet are driven.
                   if (MemberSheet *sheet = openFoundMembersSheet())
                       sheet->openProfile();
               }) << QVariantMap{{"userID", kKenji}};
        QTest::newRow("member search: mute a member")
            << "/community-mute-page" << QVariantMap{{"userID", kKenji}, {"groupID", kGroup}}
            << Opener([this] {
                   if (MemberSheet *sheet = openFoundMembersSheet())
                       sheet->openMute();
               }) << QVariantMap{{"userId", kKenji}, {"groupId", kGroup}};
        QTest::newRow("member search: chat with a friend")
            << "/tn-user-chat-page" << QVariantMap{{"id", kKenji}, {"type", "user"}, {"showName", QRegularExpression(".")}}
            << Opener([this] {
                   MemberSheet *sheet = openFoundMembersSheet();
                   // chat() on the sheet has two targets, chosen by friendship. Kenji was made a
                   // friend in initTestCase(), so the row waits until the sheet knows it;
                   // otherwise chat() could lead to the add-friend page.
                   if (sheet && QTest::qWaitFor([sheet] { return sheet->isFriend(); }, 5000))
                       sheet->chat();
               }) << QVariantMap{{"peerID", kKenji}};
        QTest::newRow("member list: ask the owner to be friends")
            << "/contacts-page/add-friend-apply"
            << QVariantMap{{"apply_target_user.userID", kBob}, {"apply_target_user.nickName", "Mira"}}
            << Opener([this] {
                   // The same chat() call as for Kenji, but Bob is no friend, so it must lead to
                   // the add-friend page with his ID and nickname filled in.
                   if (MemberSheet *sheet = openOwnersSheet())
                       sheet->chat();
               }) << QVariantMap();

        // Management, editing and topic administration.
        QTest::newRow("management: topics")
            << "/topic-management-home" << QVariantMap{{"groupID", kGroup}}
            << Opener([this] {
                   if (CommunityManagementController *management = openManagement())
                       management->toTopicManagement();
               }) << QVariantMap{{"groupId", kGroup}};
        QTest::newRow("management: edit the community")
            << "/community-info-edit" << QVariantMap{{"groupID", kGroup}}
            << Opener([this] {
                   if (CommunityManagementController *management = openManagement())
                       management->toEditCommunityInfo();
               }) << QVariantMap{{"groupId", kGroup}, {"groupName", "Lighthouse Keepers"}};
        QTest::newRow("community editing: name")
            << "/community-info-edit/community-info-edit-name"
            << QVariantMap{{"community_name", "Lighthouse Keepers"}, {"groupID", kGroup}}
            << Opener([this] {
                   // The old name has to travel with the ID, because the page for the name starts
                   // from it: the row checks it both as an argument and as the text shown.
                   if (CommunityInfoEditController *edit = openEditing())
                       edit->toEditCommunityName();
               }) << QVariantMap{{"text", "Lighthouse Keepers"}};
        QTest::newRow("community editing: introduction")
            << "/community-info-edit/community-info-edit-desc"
            << QVariantMap{{"community_desc", "Stories told by the lamp."}, {"groupID", kGroup}}
            << Opener([this] {
                   if (CommunityInfoEditController *edit = openEditing())
                       edit->toEditCommunityDesc();
               }) << QVariantMap{{"text", "Stories told by the lamp."}};
        QTest::newRow("topic administration: a topic")
            << "/community-topic-management"
            << QVariantMap{{"topicInfo.topicID", kGeneral}, {"topicInfo.topicName", "General"}, {"groupID", kGroup}}
            << Opener([this] {
                   if (TopicManagementHomeController *topics = openTopicAdministration())
                       topics->toEditTopic(kGeneral);
               }) << QVariantMap{{"name", "General"}, {"groupId", kGroup}};
        QTest::newRow("topic administration: new section")
            << "/community-add-group" << QVariantMap{{"groupID", kGroup}}
            << Opener([this] {
                   if (TopicManagementHomeController *topics = openTopicAdministration())
                       topics->toAddGroup();
               }) << QVariantMap{{"groupId", kGroup}};
        // A new topic and an existing one share this route, and topicInfo tells them apart. Here
        // it must be absent and the page must not be editing; in the next row it is present and
        // isEditing is true.
        QTest::newRow("section page: new topic")
            << "/community-create-topic" << QVariantMap{{"topicInfo", QVariant()}, {"groupID", kGroup}}
            << Opener([this] {
                   if (CommunityAddGroupController *section = openSectionPage())
                       section->toAddTopic();
               }) << QVariantMap{{"isEditing", false}, {"name", ""}};
        QTest::newRow("section page: a topic made there")
            << "/community-create-topic" << QVariantMap{{"topicInfo.topicName", "Tide tables"}, {"groupID", kGroup}}
            << Opener([this] {
                   CommunityAddGroupController *section = openSectionPage();
                   if (!section)
                       return;
                   // The row drives two pages in turn. It opens the topic page from the section
                   // page, saves a topic there, waits for it to reach the section's list, then
                   // opens that topic again from the list.
                   section->toAddTopic();
                   auto *topic = top<CommunityCreateTopicController>();
                   if (!topic)
                       return;
                   // The name is set before saving because it becomes the entry's name, which the
                   // reopened page has to show.
                   topic->setName("Tide tables");
                   topic->save();
                   // The section began empty, so one entry means that "Tide tables" has arrived,
                   // and it sits at index 0, the index passed to toEditGroup() below.
                   if (QTest::qWaitFor([section] { return section->topicList().size() == 1; }, 10000)) {
                       idle();
                       section->toEditGroup(0);
                   }
               }) << QVariantMap{{"isEditing", true}, {"name", "Tide tables"}};

        // The topic chat and its settings.
        QTest::newRow("topic chat: settings")
            << "/community-topic-chat-setting"
            << QVariantMap{{"community_chat_config.groupID", kGroup}, {"community_chat_config.topicID", kGeneral},
                           {"community_chat_config.topicName", "General"}}
            << Opener([this] {
                   if (CommunityChatPageController *chat = openTopicChat())
                       chat->toSettings();
               }) << QVariantMap{{"topicName", "General"}};
        // The search page takes the ID of the conversation to search under groupID, so for a topic
        // it must get kGeneral and not the community's ID.
        QTest::newRow("topic chat settings: message search")
            << "/community-search-message" << QVariantMap{{"groupID", kGeneral}}
            << Opener([this] {
                   // Opened by its route with three keys of the chat's map, so the row doesn't
                   // depend on the chat page's settings button.
                   nav()->toNamed("/community-topic-chat-setting",
                                  QVariantMap{{"community_chat_config",
                                               QVariantMap{{"groupID", kGroup}, {"topicID", kGeneral}, {"topicName", "General"}}}});
                   if (auto *settings = top<CommunityTopicChatSettingController>())
                       settings->toSearchMessage();
               }) << QVariantMap();
        QTest::newRow("topic chat: report a message")
            << "/tn-report-suport" << QVariantMap{{"id", kBob}, {"chatType", "5"}}
            << Opener([this] {
                   CommunityChatPageController *chat = openTopicChat();
                   // A missing chat and a chat without a message of Bob's both end as -1, so one
                   // test covers the two.
                   const int row = chat ? bobsRow(chat) : -1;
                   if (row >= 0)
                       chat->menuAction(row, ChatCellRules::menuReport);
               }) << QVariantMap();
        // The sheet of a member seen in a topic chat mutes in the community, not in the topic.
        QTest::newRow("topic chat, member sheet: mute")
            << "/community-mute-page" << QVariantMap{{"userID", kBob}, {"groupID", kGroup}}
            << Opener([this] {
                   CommunityChatPageController *chat = openTopicChat();
                   const int row = chat ? bobsRow(chat) : -1;
                   if (row < 0)
                       return;
                   // The sheet is opened from a message in the topic, so the chat knows both IDs,
                   // and the row shows which of them reaches the mute page.
                   chat->avatarTapped(row);
                   MemberSheet *sheet = memberSheet();
                   // Muting is a manager's action, so the viewer's role has to be read before
                   // openMute() is called, as in sheetRead().
                   if (sheet && QTest::qWaitFor([sheet] { return sheet->isViewerManager(); }, 10000)) {
                       QTest::qWait(200);
                       sheet->openMute();
                   }
               }) << QVariantMap{{"userId", kBob}, {"groupId", kGroup}};
        QTest::newRow("topic chat, member sheet: profile")
            << "/user-profile" << QVariantMap{{"userID", kBob}, {"isSelf", false}}
            << Opener([this] {
                   CommunityChatPageController *chat = openTopicChat();
                   const int row = chat ? bobsRow(chat) : -1;
                   if (row < 0)
                       return;
                   chat->avatarTapped(row);
                   // The profile is opened without waiting for the viewer's role, since looking at
                   // someone is not a manager's action and the row needs nothing but Bob's ID.
                   if (MemberSheet *sheet = memberSheet())
                       sheet->openProfile();
               }) << QVariantMap{{"userID", kBob}};
        const QRegularExpression webAddress("^http://127\\.0\\.0\\.1:");
        QTest::newRow("topic chat: a picture")
            << "/community-show-images-page"
            << QVariantMap{{"photo_preview_list.0", webAddress}, {"photo_preview_inital_index", "0"}}
            << Opener([this] {
                   CommunityChatPageController *chat = openTopicChat();
                   // Kind 3 is the picture. The viewer gets a list and a starting index; the
                   // picture is expected as the list's first entry, with index "0" handed over as
                   // text.
                   const int row = chat ? rowOfKind(chat, 3) : -1;
                   if (row >= 0)
                       chat->openMedia(row);
               }) << QVariantMap{{"initialIndex", "0"}};
        QTest::newRow("topic chat: a video")
            << "/video-play" << QVariantMap{{"video_detail_url", webAddress}, {"video_local_allowed", false}}
            << Opener([this] {
                   CommunityChatPageController *chat = openTopicChat();
                   // The same openMedia() call as for the picture, but a message of kind 5 must
                   // lead to the video page. The row thus checks how the target is chosen as well
                   // as what is handed over.
                   const int row = chat ? rowOfKind(chat, 5) : -1;
                   if (row >= 0)
                       chat->openMedia(row);
               }) << QVariantMap();
        // The pattern for hero_Key wants at least one character and then a 0 at the very end, so a
        // bare "0" would not pass.
        QTest::newRow("topic chat: a quoted picture")
            << "/image-preview" << QVariantMap{{"image_Url", webAddress}, {"hero_Key", QRegularExpression(".+0$")}}
            << Opener([this] {
                   CommunityChatPageController *chat = openTopicChat();
                   // The answer is made afresh in this opener, so the row doesn't depend on
                   // another having run before it. It stays in the topic afterwards, which is why
                   // bobsRow() goes by sender.
                   const int row = chat ? replyTo(chat, 3) : -1;
                   if (row >= 0)
                       chat->openQuote(row);
               }) << QVariantMap();
        QTest::newRow("topic chat: a quoted video")
            << "/video-play" << QVariantMap{{"video_detail_url", webAddress}, {"video_local_allowed", false}}
            << Opener([this] {
                   CommunityChatPageController *chat = openTopicChat();
                   // Quotes the video this time. openQuote() has to go by the kind of the quoted
                   // message, because the answer itself is plain text in both rows.
                   const int row = chat ? replyTo(chat, 5) : -1;
                   if (row >= 0)
                       chat->openQuote(row);
               }) << QVariantMap();
        QTest::newRow("group chat: settings")
            << "/community-topic-chat-setting"
            << QVariantMap{{"community_chat_config.topicID", m_ferry}, {"community_chat_config.topicName", "Ferry club"}}
            << Opener([this] {
                   if (TnGroupChatPageController *chat = openGroupChat())
                       chat->toSettings();
               }) << QVariantMap{{"topicName", "Ferry club"}};

        // A group of people: its member sheet mutes in the group itself.
        QTest::newRow("group chat, member sheet: mute")
            << "/community-mute-page" << QVariantMap{{"userID", "10005"}, {"groupID", m_ferry}}
            << Opener([this] {
                   // For a group there is no community around it, so the group's own ID is
                   // expected, where the topic chat's sheet has to give kGroup.
                   if (MemberSheet *sheet = openGroupMembersSheet())
                       sheet->openMute();
               }) << QVariantMap{{"userId", "10005"}, {"groupId", m_ferry}};
        QTest::newRow("group chat, member sheet: profile")
            << "/user-profile" << QVariantMap{{"userID", "10005"}, {"isSelf", false}}
            << Opener([this] {
                   if (MemberSheet *sheet = openGroupMembersSheet())
                       sheet->openProfile();
               }) << QVariantMap{{"userID", "10005"}};

        // The contacts.
        QTest::newRow("contacts: friend requests")
            << "/contacts-page/friend-verify-list" << QVariantMap{{"userFriendApplicationList.0.userID", "10007"}}
            << Opener([this] {
                   // Uses the helper that reads the requests first: the list is handed over as an
                   // argument, and its first entry has to be 10007.
                   if (ContactsPageController *contacts = openContactsWithRequests())
                       contacts->showFriendApplyList();
               }) << QVariantMap();
        QTest::newRow("contacts: block list")
            << "/contacts-page/block-list" << QVariantMap()
            << Opener([this] {
                   if (ContactsPageController *contacts = openContacts())
                       contacts->openBlockList();
               }) << QVariantMap();
        QTest::newRow("contacts: search")
            << "/contacts-page/search-friend" << QVariantMap()
            << Opener([this] {
                   if (ContactsPageController *contacts = openContacts())
                       contacts->openSearch();
               }) << QVariantMap();
        QTest::newRow("contacts: a friend")
            << "/user-profile" << QVariantMap{{"userID", "10005"}, {"isSelf", false}}
            << Opener([this] {
                   // A friend in the contacts leads to the profile, while the service account in
                   // the next row leads straight to a chat.
                   if (ContactsPageController *contacts = openContacts())
                       contacts->openFriend("10005");
               }) << QVariantMap{{"userID", "10005"}};
        QTest::newRow("contacts: the service account")
            << "/tn-user-chat-page" << QVariantMap{{"id", "10009"}, {"type", "user"}, {"lastMsgID", ""}}
            << Opener([this] {
                   if (ContactsPageController *contacts = openContacts())
                       contacts->openServiceAccount("10009");
               }) << QVariantMap{{"peerID", "10009"}, {"isServiceAccount", true}};
        QTest::newRow("friend requests: a request")
            << "/contacts-page/friend-verify-detail" << QVariantMap{{"friend_request_model.userID", "10007"}}
            << Opener([this] {
                   // Index 0 is the request of 10007. openRequests() returns only after the list
                   // has entries, so there is one to open.
                   if (FriendVerifyListController *requests = openRequests())
                       requests->openDetail(0);
               }) << QVariantMap();
        QTest::newRow("friend request: the applicant")
            << "/user-profile" << QVariantMap{{"userID", "10007"}, {"isSelf", false}}
            << Opener([this] {
                   FriendVerifyListController *requests = openRequests();
                   if (!requests)
                       return;
                   // Opens the detail page by its route with the request as the argument, so that
                   // the row tests the way from there to the profile and not the list's own tap.
                   nav()->toNamed("/contacts-page/friend-verify-detail",
                                  QVariantMap{{"friend_request_model", requests->applications().value(0)}});
                   if (auto *detail = top<FriendVerifyDetailController>())
                       detail->openProfile();
               }) << QVariantMap{{"userID", "10007"}};
        QTest::newRow("friend search: the user found")
            << "/user-profile"
            << QVariantMap{{"userID", "10005"}, {"userprofile_formpage", "/contacts-page/search-friend"}, {"isSelf", false}}
            << Opener([this] {
                   nav()->toNamed("/contacts-page/search-friend");
                   auto *search = top<SearchFriendController>();
                   if (!search)
                       return;
                   // Ada is searched for by her full ID. The profile must also be told in
                   // userprofile_formpage that it was reached from the search page.
                   search->textInputOnchange("10005");
                   search->searchNow();
                   if (QTest::qWaitFor([search] { return !search->results().isEmpty(); }, 10000))
                       search->toCommitApply(0);
               }) << QVariantMap{{"userID", "10005"}};
        QTest::newRow("add-friend page: the user")
            << "/user-profile" << QVariantMap{{"userID", kBob}, {"isSelf", false}}
            << Opener([this] {
                   // The user map is written out here with the keys the page takes, so the row
                   // needs no member sheet or profile before it.
                   nav()->toNamed("/contacts-page/add-friend-apply",
                                  QVariantMap{{"apply_target_user", QVariantMap{{"userID", kBob}, {"nickName", "Mira"}, {"faceUrl", ""}}}});
                   if (auto *apply = top<AddFriendApplyController>())
                       apply->openProfile();
               }) << QVariantMap{{"userID", kBob}};
        QTest::newRow("group creation: one friend")
            << "/tn-user-chat-page" << QVariantMap{{"id", "10005"}, {"type", "user"}, {"isFromChatListPage", false}}
            << Opener([] {
                   nav()->toNamed("/create-group-page");
                   auto *page = top<CreateGroupPageController>();
                   // togglePick() names a friend by ID, so the friends have to be loaded before
                   // anyone can be picked.
                   if (!page || !QTest::qWaitFor([page] { return !page->friends().isEmpty(); }, 10000))
                       return;
                   page->setGroupName("Ferry club");
                   page->togglePick("10005");
                   // With a single friend picked, the commit must open the chat with that person
                   // and no group, although a group name was set. Two or more picks are outside
                   // this row.
                   page->createGroupCommit();
               }) << QVariantMap{{"peerID", "10005"}};

        // A person's profile: chat with a friend, ask someone found by ID to be friends.
        QTest::newRow("friend's profile: chat")
            << "/tn-user-chat-page" << QVariantMap{{"id", "10005"}, {"type", "user"}, {"showName", "Ada Lindqvist"}}
            << Opener([] {
                   nav()->toNamed("/user-profile", QVariantMap{{"userID", "10005"}, {"isSelf", false}});
                   auto *profile = top<UserProfileController>();
                   // chatToUser() goes by friendship, so the profile alone is not enough: called
                   // too early, it could take Ada for a stranger and open the add-friend page.
                   if (profile && QTest::qWaitFor([profile] { return profile->hasProfile() && profile->isFriend(); }, 10000))
                       profile->chatToUser();
               }) << QVariantMap{{"peerID", "10005"}, {"peerName", "Ada Lindqvist"}};
        QTest::newRow("found user's profile: ask to be friends")
            << "/contacts-page/add-friend-apply"
            << QVariantMap{{"apply_target_user.userID", "10008"}, {"apply_target_user.nickName", "Oskar"}}
            << Opener([] {
                   nav()->toNamed("/user-profile", QVariantMap{{"userID", "10008"}, {"isSelf", false},
                                                               {"userprofile_formpage", "/contacts-page/search-friend"}});
                   auto *profile = top<UserProfileController>();
                   // Oskar is no friend, and isFriend() staying false can't be awaited, since it
                   // looks the same before and after the reading. The row waits for the profile
                   // and then gives the page time with idle().
                   if (profile && QTest::qWaitFor([profile] { return profile->hasProfile(); }, 10000)) {
                       idle();
                       profile->chatToUser();
                   }
               }) << QVariantMap();

        // The chat with a person and its settings.
        QTest::newRow("person chat: settings")
            << "/chat-setting" << QVariantMap{{"chatType", "user"}, {"id", "10005"}, {"nick", "Ada Lindqvist"}}
            << Opener([this] {
                   if (TnUserChatPageController *chat = openPersonChat())
                       chat->toChatSetting();
               }) << QVariantMap();
        QTest::newRow("person chat: help")
            << "/help-page" << QVariantMap()
            << Opener([this] {
                   if (TnUserChatPageController *chat = openPersonChat())
                       chat->openHelp();
               }) << QVariantMap();
        QTest::newRow("person chat settings: profile")
            << "/user-profile" << QVariantMap{{"userID", "10005"}, {"isSelf", false}}
            << Opener([this] {
                   // Rows of the settings page are tapped by their key, not by position, so a
                   // change in their order doesn't break the test.
                   if (ChatSettingController *settings = openPersonChatSettings())
                       settings->rowTapped("profile");
               }) << QVariantMap{{"userID", "10005"}};
        QTest::newRow("person chat settings: report")
            << "/tn-report-suport" << QVariantMap{{"id", "10005"}, {"chatType", "user"}, {"nick", "Ada Lindqvist"}}
            << Opener([this] {
                   // The report from a person's settings gives chatType as "user" and adds the
                   // nickname, while the report from a topic chat is expected with "5".
                   if (ChatSettingController *settings = openPersonChatSettings())
                       settings->rowTapped("report_this_character");
               }) << QVariantMap();
    }
    // Runs once per row of the table above, with init() before it and cleanup() after it.
    void openersKeepTheirTargetsContracts()
    {
        // Names and types must match the columns added in the _data slot; a mismatch stops the
        // test at run time, not at compile time.
        QFETCH(QString, route);
        QFETCH(QVariantMap, expected);
        QFETCH(Opener, opener);
        QFETCH(QVariantMap, shown);
        // The opener is handed over without having been run, so that the recorder can set what it
        // opens against the expected route.
        m_recorder.check(route, expected, opener, shown);
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so moc's output has to be included after it.
// The include's name follows this file's name and must change with it.
QTEST_MAIN(TestRouteContractsPeople)
#include "tst_route_contracts_people.moc"
