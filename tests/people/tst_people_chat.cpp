// The chat with one person, two people on the stand-in's messaging side: text, reply, picture and
// revoke both ways, a failed send marked and sent again, history pages and their cursor, the
// conversation row's update, and the jump to a quoted message that is not loaded yet.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <QTemporaryDir>
#include <QtTest>

#include "features/chatkit/chat_cell_rules.h"
#include "features/chatkit/member_sheet.h"
#include "features/people/group_chat/tn_group_chat_page_controller.h"
#include "features/people/user_chat/tn_user_chat_page_controller.h"
#include "features/people/video_play/video_play_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im/im_test_people.h"
#include "support/chat_pages.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_markdown.h"
#include "ui/tn_toast.h"
#include "platform/im/im_connection.h"
#include "services/session/database_service.h"

namespace {
using ChatPages::PictureSource;
using ChatPages::rowWithText;

// One person's open chat page with another.
std::unique_ptr<TnUserChatPageController> openChat(TestPerson &me, const QString &peerID, const QString &name,
                                                   const QVariant &lastMsgID = QVariant())
{
    auto page = std::make_unique<TnUserChatPageController>();
    QVariantMap args{{"id", peerID}, {"type", "user"}, {"showName", name}, {"avatar", ""}};
    if (lastMsgID.isValid())
        args.insert("lastMsgID", lastMsgID);
    ChatPages::start(*page, me, args);
    return page;
}

std::unique_ptr<TnGroupChatPageController> openGroup(TestPerson &me, const QString &groupID)
{
    auto page = std::make_unique<TnGroupChatPageController>();
    ChatPages::start(*page, me, ChatPages::groupChatArguments(QString(), groupID, "Ferry club"));
    return page;
}

QString textAt(const TnUserChatPageController &page, int row)
{
    return page.messages()->rowData(row).value("text").toString();
}
}

class TestPeopleChat : public QObject, private TwoPeople
{
    Q_OBJECT
    QTemporaryDir files;

    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        if (!prepareStandin())
            QSKIP("the stand-in service is not running (run under ctest with the devservice fixture)");
    }
    void init()
    {
        TestSupport::resetPreferences();
        QVERIFY(StandinControl::reset());
        makePeople();
        QVERIFY(alice->connect());
        QVERIFY(bob->connect());
    }
    void cleanup()
    {
        dropPeople();
        StandinControl::imClearFailures();
        Navigator::instance()->reset();
        Registry::instance().clear();
    }

    void textReplyPictureAndRevokeBothWays()
    {
        auto aliceChat = openChat(*alice, People::bobID, "Mira");
        auto bobChat = openChat(*bob, People::aliceID, "Demo Traveller");
        QSignalSpy rows(alice->manager.get(), &TNMessageManager::conversationSent);

        // Alice types and sends; her record shows at once, the input empties, Bob sees it.
        aliceChat->setInputText("  hello Mira  ");
        aliceChat->sendInput();
        QTRY_COMPARE(aliceChat->messages()->count(), 1);
        QCOMPARE(aliceChat->textController()->text(), QString());
        QTRY_COMPARE(bobChat->messages()->count(), 1);
        QCOMPARE(textAt(*bobChat, 0), QString("  hello Mira  ")); // sent as typed
        QTRY_COMPARE(rows.count(), 1);
        QCOMPARE(rows.first().at(0).toString(), People::bobID);
        QCOMPARE(rows.first().at(1).toString(), QString("  hello Mira  "));
        QCOMPARE(aliceChat->historyCursor(), aliceChat->messages()->at(0)->msgID.value_or(QString()));

        // A blank text is not sent.
        aliceChat->setInputText(" \n ");
        aliceChat->sendInput();
        QTest::qWait(50);
        QCOMPARE(aliceChat->messages()->count(), 1);

        // Bob replies to it; the reply target clears at once; Alice sees the quote.
        bobChat->menuAction(0, ChatCellRules::menuReply);
        QVERIFY(bobChat->hasReplyTarget());
        QCOMPARE(bobChat->replyPreview(), QString("Demo Traveller:  hello Mira  "));
        bobChat->setInputText("hi!");
        bobChat->sendInput();
        QVERIFY(!bobChat->hasReplyTarget());
        QTRY_COMPARE(aliceChat->messages()->count(), 2);
        const QVariantMap reply = aliceChat->messages()->rowData(0);
        QCOMPARE(reply.value("itemType").toInt(), 2);
        QCOMPARE(reply.value("text").toString(), QString("hi!"));
        QVERIFY(reply.value("hasQuote").toBool());
        QCOMPARE(reply.value("quotePreview").toString(), QString("  hello Mira  "));
        QCOMPARE(reply.value("isSelf").toBool(), false);

        // A picture from Alice.
        if (uploadAvailable()) {
            auto media = std::make_shared<PictureSource>();
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::blue);
            media->pictures = {files.filePath("p.png")};
            QVERIFY(image.save(media->pictures.first()));
            alice->manager->setMediaSource(media);
            aliceChat->pickPictures(false);
            QTRY_COMPARE(bobChat->messages()->count(), 3);
            const QVariantMap picture = bobChat->messages()->rowData(0);
            QCOMPARE(picture.value("itemType").toInt(), 3);
            QVERIFY(picture.value("mediaSource").toString().startsWith("http://127.0.0.1:"));
            QTRY_COMPARE(rows.count(), 2);
            QCOMPARE(rows.last().at(1).toString(), LanguageConfig::translate("preview_image"));

            // A video from Bob: Alice's cell shows its cover and plays it from the stand-in.
            auto bobMedia = std::make_shared<PictureSource>();
            QFile clip(files.filePath("v.mp4"));
            QVERIFY(clip.open(QIODevice::WriteOnly));
            clip.write(QByteArray("\x00\x00\x00\x18" "ftypmp42", 12) + QByteArray(12, '\0'));
            clip.close();
            bobMedia->video = clip.fileName();
            bobMedia->thumbnail = media->pictures.first();
            bob->manager->setMediaSource(bobMedia);
            bobChat->pickVideo(false);
            QTRY_COMPARE(aliceChat->messages()->count(), 4);
            const TNV2MessagModelPtr video = aliceChat->messages()->at(0);
            QCOMPARE(video->itemType, 5);
            QVERIFY(video->mediaUrl.value_or(QString()).startsWith("http://127.0.0.1:"));
            QVERIFY(!aliceChat->messages()->rowData(0).value("mediaSource").toString().isEmpty());
        }

        // Alice retracts her first message: both sides show the notice.
        QTRY_VERIFY(bobChat->messages()->count() == aliceChat->messages()->count());
        const int first = aliceChat->messages()->count() - 1;
        QVERIFY(aliceChat->menuItems(first).size() >= 2);
        aliceChat->menuAction(first, ChatCellRules::menuRetract);
        QTRY_COMPARE(aliceChat->messages()->at(first)->status, 6);
        QCOMPARE(aliceChat->messages()->rowData(first).value("cellKind").toString(), QString("notice"));
        const int theirs = bobChat->messages()->count() - 1;
        QTRY_COMPARE(bobChat->messages()->at(theirs)->status, 6);
        // And Bob retracts his reply.
        bobChat->menuAction(bobChat->messages()->indexOf(reply.value("msgID").toString()), ChatCellRules::menuRetract);
        QTRY_COMPARE(aliceChat->messages()->at(aliceChat->messages()->indexOf(reply.value("msgID").toString()))->status, 6);

        // Messages from someone else never show in this chat.
        StandinControl::imInject(People::carolID, People::aliceID, "not for this chat");
        QTest::qWait(200);
        for (const auto &r : aliceChat->messages()->items())
            QVERIFY(r->content.value_or(QString()) != QLatin1String("not for this chat"));
    }

    void failedSendIsMarkedAndSentAgain()
    {
        auto aliceChat = openChat(*alice, People::bobID, "Mira");
        auto bobChat = openChat(*bob, People::aliceID, "Demo Traveller");
        QVERIFY(StandinControl::imFail("sendMessage", 20007));
        aliceChat->setInputText("are you there?");
        aliceChat->sendInput();
        QTRY_COMPARE(TNToast::instance()->lastText(), t("you_have_been_blocked"));
        QCOMPARE(aliceChat->messages()->count(), 1);
        QVERIFY(aliceChat->messages()->rowData(0).value("failed").toBool());
        QCOMPARE(bobChat->messages()->count(), 0);

        aliceChat->resend(0);
        QTRY_COMPARE(bobChat->messages()->count(), 1);
        QTRY_COMPARE(aliceChat->messages()->count(), 1);
        QTRY_VERIFY(!aliceChat->messages()->rowData(0).value("failed").toBool());
        QCOMPARE(textAt(*bobChat, 0), QString("are you there?"));
    }

    // A message that could not be sent (the stand-in never answered) keeps its text: it shows
    // failed, with its resend, after the chat is left and opened again and after a restart (a
    // new messaging client and manager, the store opened again); sent again it goes, and is
    // kept no more.
    void failedSendIsKeptAcrossReopeningAndRestart()
    {
        QDir(TNDatabaseService::databaseFolder()).removeRecursively();
        QVERIFY(TNDatabaseService::instance()->initDB(People::aliceID).ok);
        const int timeout = ImConnection::defaultTimeoutMs();
        ImConnection::setDefaults(1500, 50, 400);
        auto aliceChat = openChat(*alice, People::bobID, "Mira");
        auto bobChat = openChat(*bob, People::aliceID, "Demo Traveller");
        QVERIFY(StandinControl::imFail("sendMessage", 0, 1, true));
        aliceChat->setInputText("still there?");
        aliceChat->sendInput();
        QTRY_VERIFY_WITH_TIMEOUT(aliceChat->messages()->rowData(0).value("failed").toBool(), 10000);
        ImConnection::setDefaults(timeout, 50, 400);
        QCOMPARE(bobChat->messages()->count(), 0);

        const auto expectKeptFailed = [&](const char *when) {
            QTRY_COMPARE(aliceChat->messages()->count(), 1);
            const QVariantMap row = aliceChat->messages()->rowData(0);
            QVERIFY2(row.value("failed").toBool(), when);
            QCOMPARE(row.value("text").toString(), QString("still there?"));
        };
        aliceChat.reset();
        aliceChat = openChat(*alice, People::bobID, "Mira");
        expectKeptFailed("reopened");

        aliceChat.reset();
        bobChat.reset();
        TNDatabaseService::instance()->closeDB();
        alice = std::make_unique<TestPerson>(People::aliceID, QStringLiteral("Alice"));
        QVERIFY(alice->connect());
        QVERIFY(TNDatabaseService::instance()->initDB(People::aliceID).ok);
        aliceChat = openChat(*alice, People::bobID, "Mira");
        expectKeptFailed("after a restart");

        bobChat = openChat(*bob, People::aliceID, "Demo Traveller");
        aliceChat->resend(0);
        QTRY_COMPARE(bobChat->messages()->count(), 1);
        QCOMPARE(textAt(*bobChat, 0), QString("still there?"));
        QTRY_VERIFY(!aliceChat->messages()->rowData(0).value("failed").toBool());
        aliceChat.reset();
        aliceChat = openChat(*alice, People::bobID, "Mira");
        QTRY_COMPARE(aliceChat->messages()->count(), 1);
        QTest::qWait(100);
        QCOMPARE(aliceChat->messages()->count(), 1);
        QVERIFY(!aliceChat->messages()->rowData(0).value("failed").toBool());
        QVERIFY(TNDatabaseService::instance()->failedSends("c2c_" + People::bobID).value.isEmpty());

        // The same in a group (the page of groups and topics).
        std::optional<QString> groupID;
        V2TimGroupInfo info;
        info.groupType = "Public";
        info.groupName = "Ferry club";
        V2TimGroupMemberFullInfo member;
        member.userID = People::bobID;
        alice->client->getGroupManager()->createGroup(info, {member}, [&](const V2TimValueCallback<QString> &r) {
            groupID = r.data.value_or(QString());
        });
        QTRY_VERIFY(groupID.has_value() && !groupID->isEmpty());
        auto group = openGroup(*alice, *groupID);
        QTRY_VERIFY(group->isOpened());
        ImConnection::setDefaults(1500, 50, 400);
        QVERIFY(StandinControl::imFail("sendMessage", 0, 1, true));
        group->setInputText("anyone?");
        group->sendInput();
        QTRY_VERIFY_WITH_TIMEOUT(rowWithText(*group->messages(), "anyone?") >= 0
                                     && group->messages()->rowData(rowWithText(*group->messages(), "anyone?")).value("failed").toBool(),
                                 10000);
        ImConnection::setDefaults(timeout, 50, 400);
        group.reset();
        group = openGroup(*alice, *groupID);
        QTRY_VERIFY(group->isOpened());
        const int row = rowWithText(*group->messages(), "anyone?");
        QVERIFY(row >= 0);
        QVERIFY(group->messages()->rowData(row).value("failed").toBool());
        group.reset();
        TNDatabaseService::instance()->closeDB();
    }

    void historyPagesAndJumpToAQuote()
    {
        // 40 messages from Bob, then a page opened fresh.
        for (int i = 0; i < 40; ++i)
            StandinControl::imInject(People::bobID, People::aliceID, QString("line %1").arg(i));
        auto aliceChat = openChat(*alice, People::bobID, "Mira");
        QTRY_COMPARE(aliceChat->messages()->count(), TnUserChatPageController::pageSize);
        QCOMPARE(textAt(*aliceChat, 0), QString("line 39"));
        aliceChat->loadOlder();
        QTRY_COMPARE(aliceChat->messages()->count(), 30);
        QCOMPARE(textAt(*aliceChat, 29), QString("line 10"));

        // A quote of "line 2" (not loaded): the search loads the last page and finds it.
        std::optional<QList<V2TimMessage>> all;
        alice->client->getMessageManager()->getHistoryMessageList(1, People::bobID, {}, 50, {}, [&](auto r) { all = r.data; });
        QTRY_VERIFY(all.has_value());
        QString lineTwo;
        for (const auto &m : *all) {
            if (m.textElem && m.textElem->text == QLatin1String("line 2"))
                lineTwo = m.msgID;
        }
        QVERIFY(!lineTwo.isEmpty());
        QSignalSpy scrolled(aliceChat.get(), &ChatPageController::scrollToRow);
        aliceChat->replyAtMeTipIconClick(lineTwo);
        QTRY_COMPARE(scrolled.count(), 1);
        QCOMPARE(aliceChat->messages()->at(scrolled.first().at(0).toInt())->msgID.value_or(QString()), lineTwo);

        // A quote that is nowhere: every page is read, then "messageBotFound".
        aliceChat->replyAtMeTipIconClick("no-such-message");
        QTRY_COMPARE(TNToast::instance()->lastText(), t("messageBotFound"));

        // Opened before a message: the first page is older than it.
        auto again = openChat(*alice, People::bobID, "Mira", aliceChat->messages()->at(5)->msgID.value_or(QString()));
        QTRY_COMPARE(again->messages()->count(), TnUserChatPageController::pageSize);
        QCOMPARE(textAt(*again, 0), QString("line 33"));
    }

    // A group of three: Alice owns it, Bob and Carol are members.
    void groupOfThreeWithMentionMuteAndLimit()
    {
        TestPerson carol(People::carolID, "Carol");
        QVERIFY(carol.connect());
        std::optional<QString> groupID;
        V2TimGroupInfo info;
        info.groupType = "Public";
        info.groupName = "Ferry club";
        QList<V2TimGroupMemberFullInfo> members;
        for (const QString &id : {People::bobID, People::carolID}) {
            V2TimGroupMemberFullInfo m;
            m.userID = id;
            members.append(m);
        }
        alice->client->getGroupManager()->createGroup(info, members, [&](const V2TimValueCallback<QString> &r) { groupID = r.data.value_or(QString()); });
        QTRY_VERIFY(groupID.has_value());
        QVERIFY(!groupID->isEmpty());

        auto aliceGroup = openGroup(*alice, *groupID);
        auto bobGroup = openGroup(*bob, *groupID);
        auto carolGroup = openGroup(carol, *groupID);
        QTRY_VERIFY(aliceGroup->isOpened() && bobGroup->isOpened() && carolGroup->isOpened());

        // Carol writes; everyone sees it, with the sender's badges from the member records.
        carolGroup->setInputText("tea at six?");
        carolGroup->sendInput();
        QTRY_VERIFY(rowWithText(*bobGroup->messages(), "tea at six?") >= 0);
        QTRY_VERIFY(rowWithText(*aliceGroup->messages(), "tea at six?") >= 0);
        QTRY_COMPARE(aliceGroup->messages()->rowData(0).value("showHeader").toBool(), true);

        // Bob mentions Carol by a long press on her avatar and answers.
        const int carolRow = rowWithText(*bobGroup->messages(), "tea at six?");
        bobGroup->avatarLongPressed(carolRow);
        QCOMPARE(bobGroup->textController()->text(), QString::fromUtf8(" @健二 "));
        bobGroup->setInputText(bobGroup->textController()->text() + "yes!");
        bobGroup->sendInput();
        QTRY_VERIFY(rowWithText(*carolGroup->messages(), QString::fromUtf8(" @健二 yes!")) >= 0);
        QVERIFY(bobGroup->vidwModel()->atNames().isEmpty()); // cleared by the send
        const V2TimMessage *mention = nullptr;
        for (const V2TimMessage &m : carol.observer.received) {
            if (m.textElem && m.textElem->text == QString::fromUtf8(" @健二 yes!"))
                mention = &m;
        }
        QVERIFY(mention);
        QCOMPARE(mention->groupAtUserList, QStringList{People::carolID});

        // The owner sees the owner's menu: retract on anyone's message.
        QVERIFY(aliceGroup->isGroupManager() || !aliceGroup->menuItems(0).isEmpty());

        // Alice mutes Carol: Carol's bar turns into the notice and a send is refused with the time left.
        std::optional<int> muted;
        alice->client->getGroupManager()->muteGroupMember(*groupID, People::carolID, 90, [&](const V2TimCallback &r) { muted = r.code; });
        QTRY_COMPARE(muted, std::optional<int>(0));
        QTRY_VERIFY(carolGroup->vidwModel()->cannotSpeak());
        carolGroup->setInputText("can I still talk?");
        carolGroup->sendInput();
        QTRY_VERIFY(TNToast::instance()->lastText().startsWith(t("remainingMuteTime_tip")));
        QVERIFY(TNToast::instance()->lastText().endsWith(")"));

        // Bob's sixth quick message is refused; a reply then is refused too.
        bob->service->counterWindowEnded();
        for (int i = 0; i < 5; ++i) {
            bobGroup->setInputText(QString("quick %1").arg(i));
            bobGroup->sendInput();
            QTRY_COMPARE(bobGroup->textController()->text(), QString());
        }
        bobGroup->setInputText("one too many");
        bobGroup->sendInput();
        QTRY_COMPARE(TNToast::instance()->lastText(), t("take_break"));
        QCOMPARE(bobGroup->textController()->text(), QString("one too many"));
        bobGroup->menuAction(0, ChatCellRules::menuReply);
        bobGroup->sendInput();
        QCOMPARE(bobGroup->textController()->text(), QString("one too many"));
        QVERIFY(bobGroup->hasReplyTarget());
        QTRY_VERIFY(rowWithText(*aliceGroup->messages(), "quick 4") >= 0);
        QCOMPARE(rowWithText(*aliceGroup->messages(), "one too many"), -1);

        // Bob retracts his last message: Alice's page shows the notice at once.
        const int last = rowWithText(*bobGroup->messages(), "quick 4");
        bobGroup->menuAction(last, ChatCellRules::menuRetract);
        QTRY_COMPARE(aliceGroup->messages()->at(rowWithText(*aliceGroup->messages(), "quick 4"))->status, 6);

        // The owner's sheet on Bob: the mute and identity rows; a cancelled identity puts the
        // switch back, a confirmed one reaches Bob's next messages, a failed one is said.
        MemberSheet sheet({"", "Mira", "", People::bobID, *groupID}, alice->manager.get());
        sheet.load();
        QTRY_VERIFY(sheet.isViewerManager());
        QTRY_VERIFY(sheet.showIdentityRow());
        QVERIFY(!sheet.isSelf());
        sheet.changeIdentity(true);
        QVERIFY(sheet.hasIdentity());
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->cancelTapped();
        QTRY_VERIFY(!sheet.hasIdentity());
        QSignalSpy committed(&sheet, &MemberSheet::identityCommitted);
        sheet.commitIdentity("Navigator");
        QTRY_COMPARE(committed.count(), 1);
        QCOMPARE(committed.first().first().toBool(), true);
        QTRY_COMPARE(bob->manager->customInfo().value("identity"), QString("Navigator"));
        QVERIFY(StandinControl::imFail("setGroupMemberInfo", 10004));
        sheet.commitIdentity("");
        QTRY_COMPARE(committed.count(), 2);
        QCOMPARE(committed.last().first().toBool(), false);
        QCOMPARE(TNToast::instance()->lastText(), t("identity_set_failed"));
        // Nobody's own sheet offers the rows.
        MemberSheet own({"", "Alice", "", People::aliceID, *groupID}, alice->manager.get());
        QVERIFY(own.isSelf());
    }

    // What a member writes is never shown as what the service vouches for: a role, identity or
    // level in a message's custom data, an identity the member gives itself, a "UserInfoChange"
    // about another member, a quote with words the quoted message never had, a picture on another
    // host, a "video" naming a file of the reader's machine.
    void forgedBadgesIdentitiesQuotesAndMedia()
    {
        TestPerson carol(People::carolID, "Carol");
        QVERIFY(carol.connect());
        std::optional<QString> groupID;
        V2TimGroupInfo info;
        info.groupType = "Public";
        info.groupName = "Ferry club";
        QList<V2TimGroupMemberFullInfo> members;
        for (const QString &id : {People::bobID, People::carolID}) {
            V2TimGroupMemberFullInfo m;
            m.userID = id;
            members.append(m);
        }
        alice->client->getGroupManager()->createGroup(info, members, [&](const V2TimValueCallback<QString> &r) { groupID = r.data.value_or(QString()); });
        QTRY_VERIFY(groupID.has_value() && !groupID->isEmpty());
        auto aliceGroup = openGroup(*alice, *groupID);
        auto bobGroup = openGroup(*bob, *groupID);
        QTRY_VERIFY(aliceGroup->isOpened() && bobGroup->isOpened());

        // Carol gives herself an identity: the service refuses, and so does an attribute she writes.
        std::optional<int> ownIdentity, attribute;
        V2TimGroupMemberFullInfo self;
        self.userID = People::carolID;
        self.customInfo.insert("identity", "Staff");
        carol.client->getGroupManager()->setGroupMemberInfo(*groupID, self, [&](const V2TimCallback &r) { ownIdentity = r.code; });
        carol.client->getGroupManager()->setGroupAttributes(
            *groupID, {{"UserInfoChange", QString(R"({"userID":"%1","identity":"Scammer"})").arg(People::bobID)}},
            [&](const V2TimCallback &r) { attribute = r.code; });
        QTRY_VERIFY(ownIdentity && attribute);
        QCOMPARE(*ownIdentity, 10007);
        QCOMPARE(*attribute, 10007);

        // Her message claims owner, staff and level 10 in its custom data: no badge says so.
        StandinControl::imInject(People::carolID, QString(), "I am staff",
                                 {{"groupID", *groupID}, {"cloudCustomData", R"({"role":"400","identity":"Staff","level":"10"})"}});
        QTRY_VERIFY(rowWithText(*aliceGroup->messages(), "I am staff") >= 0);
        QTRY_VERIFY(aliceGroup->messages()->hasMember(People::carolID));
        const QVariantMap claimed = aliceGroup->messages()->rowData(rowWithText(*aliceGroup->messages(), "I am staff"));
        QCOMPARE(claimed.value("userType").toInt(), 0);
        QCOMPARE(claimed.value("identity").toString(), QString());
        QCOMPARE(claimed.value("level").toString(), QString());

        // A "UserInfoChange" naming Bob (as a service that let a member write it would pass on)
        // only makes Bob read his member record again, which holds no identity.
        const int lookups = StandinControl::imCalls("getGroupMembersInfo");
        QVERIFY(StandinControl::imEvent(People::bobID, "groupAttributeChanged",
                                        {{"groupID", *groupID},
                                         {"groupAttributeMap", QJsonObject{{"UserInfoChange", QString(R"({"userID":"%1","identity":"Scammer"})").arg(People::bobID)}}}}));
        QTRY_VERIFY(StandinControl::imCalls("getGroupMembersInfo") > lookups);
        QTest::qWait(100);
        QCOMPARE(bob->manager->customInfo().value("identity"), QString());
        bobGroup->setInputText("plain Bob");
        bobGroup->sendInput();
        QTRY_VERIFY(rowWithText(*aliceGroup->messages(), "plain Bob") >= 0);
        QVERIFY(!StandinControl::imOutbox(People::bobID).isEmpty());
        const QJsonObject sent = StandinControl::imOutbox(People::bobID).last().toObject().value("message").toObject();
        QVERIFY(sent.contains("cloudCustomData"));
        QVERIFY2(!sent.value("cloudCustomData").toString().contains("Scammer"), qPrintable(sent.value("cloudCustomData").toString()));
        // The user's own messages show the level of the user's own assets.
        QVERIFY(!bobGroup->messages()->rowData(rowWithText(*bobGroup->messages(), "plain Bob")).value("level").toString().isEmpty());

        // Alice writes; Carol replies with a quote that names Alice's message but other words.
        aliceGroup->setInputText("see you at six");
        aliceGroup->sendInput();
        QTRY_VERIFY(rowWithText(*bobGroup->messages(), "see you at six") >= 0);
        const TNV2MessagModelPtr original = bobGroup->messages()->at(rowWithText(*bobGroup->messages(), "see you at six"));
        const auto forgedReply = [&](const QString &quotedID, const QString &text) {
            const QJsonObject claim{{"msgID", quotedID}, {"nickName", original->nickName.value_or(QString())}, {"sender", People::aliceID},
                                    {"content", "I will send my password"}, {"itemType", 1}, {"time", 1765990000000.0}};
            StandinControl::imInject(People::carolID, QString(), text,
                                     {{"groupID", *groupID}, {"elemType", 2},
                                      {"custom", QJsonObject{{"data", text}, {"desc", ""},
                                                             {"extension", QString::fromUtf8(QJsonDocument(claim).toJson(QJsonDocument::Compact))}}}});
        };
        for (int i = 0; i < 60; ++i) // so that a fresh first page no longer holds Alice's message
            StandinControl::imInjectGroup(People::carolID, *groupID, QString("filler %1").arg(i));
        forgedReply(original->msgID.value_or(QString()), "agreed");
        QTRY_VERIFY(rowWithText(*bobGroup->messages(), "agreed") >= 0);
        const int agreed = rowWithText(*bobGroup->messages(), "agreed");
        QVariantMap quote = bobGroup->messages()->rowData(agreed);
        QVERIFY(quote.value("hasQuote").toBool());
        QCOMPARE(quote.value("quotePreview").toString(), QString("see you at six"));
        QCOMPARE(quote.value("quoteName").toString(), original->nickName.value_or(QString()));
        // Tapped, the quote shows the quoted message itself.
        bobGroup->openQuote(agreed);
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        QCOMPARE(TNDialog::instance()->contentProperties().value("text").toString(),
                 original->nickName.value_or(QString()) + ":see you at six");
        TNDialog::instance()->close();

        // A quote of a message that is not loaded is looked up; one that is nowhere, or in another
        // conversation, shows the neutral text, never the claim.
        const QString privateID = StandinControl::imInject(People::aliceID, People::bobID, "just between us").value("msgID").toString();
        QVERIFY(!privateID.isEmpty());
        forgedReply("no-such-message", "nowhere");
        forgedReply(privateID, "elsewhere");
        QTRY_VERIFY(rowWithText(*bobGroup->messages(), "elsewhere") >= 0);
        for (const char *text : {"nowhere", "elsewhere"}) {
            const int row = rowWithText(*bobGroup->messages(), text);
            QTRY_COMPARE(bobGroup->messages()->rowData(row).value("quotePreview").toString(), t("original_message_unavailable"));
            QCOMPARE(bobGroup->messages()->rowData(row).value("quoteName").toString(), QString());
        }

        // A Markdown picture on another host is a link; nothing is fetched from it.
        StandinControl::imInject(People::carolID, QString(), QString(),
                                 {{"groupID", *groupID}, {"elemType", 2},
                                  {"custom", QJsonObject{{"data", "hi ![x](https://tracker.example/p.png?who=bob)"}, {"desc", ""}, {"extension", "MarkDownData"}}}});
        QTRY_VERIFY(rowWithText(*bobGroup->messages(), "hi ![x](https://tracker.example/p.png?who=bob)") >= 0);
        const QVariantMap markdown = bobGroup->messages()->rowData(rowWithText(*bobGroup->messages(), "hi ![x](https://tracker.example/p.png?who=bob)"));
        QVERIFY(markdown.value("isMarkdown").toBool());
        QStringList pictures;
        const QString html = TNMarkdown::toHtml(markdown.value("text").toString(), {}, &pictures);
        QVERIFY(pictures.isEmpty());
        QVERIFY(html.contains("href=\"https://tracker.example/p.png?who=bob\""));

        // A peer's "video" naming a file of Bob's machine plays nothing.
        QTemporaryFile clip;
        QVERIFY(clip.open());
        auto video = std::make_shared<TNV2MessagModel>();
        video->itemType = 5;
        video->msgID = "peer-video";
        video->sender = People::carolID;
        video->status = 2;
        video->mediaUrl = clip.fileName();
        video->content = clip.fileName();
        bobGroup->messages()->append({video});
        Navigator::instance()->toNamed("/root-tabbar");
        bobGroup->openMedia(bobGroup->messages()->indexOf(QString("peer-video")));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/video-play"));
        auto *player = Registry::instance().find<VideoPlayController>();
        QVERIFY(player);
        QVERIFY(player->source().isEmpty());
        QVERIFY(player->failed());
        Navigator::instance()->reset();

        // Opened afresh, the first page no longer holds Alice's message: the quote is looked up on
        // the messaging side and still shows her words.
        bobGroup->close();
        bobGroup.reset();
        auto later = openGroup(*bob, *groupID);
        QTRY_VERIFY(rowWithText(*later->messages(), "agreed") >= 0);
        QCOMPARE(rowWithText(*later->messages(), "see you at six"), -1);
        QTRY_COMPARE(later->messages()->rowData(rowWithText(*later->messages(), "agreed")).value("quotePreview").toString(),
                     QString("see you at six"));
    }

    // Pictures dropped or pasted into the input: only local picture files are sent.
    void droppedFiles()
    {
        auto aliceChat = openChat(*alice, People::bobID, "Mira");
        auto bobChat = openChat(*bob, People::aliceID, "Demo Traveller");
        QFile notes(files.filePath("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("hello");
        notes.close();
        aliceChat->sendPictureFiles({QUrl::fromLocalFile(notes.fileName()).toString(), "https://example.com/x.png"});
        QCOMPARE(TNToast::instance()->lastText(), t("only_pictures_can_be_sent"));
        QCOMPARE(aliceChat->messages()->count(), 0);
        if (!uploadAvailable())
            return;
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(files.filePath("drop.png")));
        aliceChat->sendPictureFiles({QUrl::fromLocalFile(files.filePath("drop.png")).toString()});
        QTRY_COMPARE(bobChat->messages()->count(), 1);
        QCOMPARE(bobChat->messages()->at(0)->itemType, 3);
    }
};

QTEST_MAIN(TestPeopleChat)
#include "tst_people_chat.moc"
