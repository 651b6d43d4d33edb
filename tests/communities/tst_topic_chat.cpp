// Topic chats of the seeded community "@TGS#_lighthouse", with several people on the stand-in's
// messaging side: a mention and a reply reach the other member, who jumps to them from the tips;
// the message search finds a message and the chat opens at it; the send limit refuses a member's
// message over the limit, replies counted; blocked authors stay out of the bubble and the jump;
// the picture viewer shows and saves the pictures of a chat (only what the picture rule allows).
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "features/chatkit/chat_cell_rules.h"
#include "features/communities/community_chat_page/community_chat_page_controller.h"
#include "features/communities/community_search_message/community_search_message_controller.h"
#include "features/communities/community_show_images_page/community_show_images_page_controller.h"
#include "features/communities/community_topic_chat_setting/community_topic_chat_setting_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im/im_test_people.h"
#include "services/session/user_service.h"
#include "support/chat_pages.h"
#include "support/test_support.h"
#include "ui/tn_image_saver.h"
#include "ui/tn_toast.h"

namespace {
const QString community = QStringLiteral("@TGS#_lighthouse");
const QString general = QStringLiteral("@TGS#_lighthouse@TOPIC#_general");
const QString stories = QStringLiteral("@TGS#_lighthouse@TOPIC#_stories");

using ChatPages::PictureSource;
using ChatPages::rowWithText;

CommunityChatPageController *openTopic(TestPerson &me, const QString &topicID, const QVariantMap &more = {})
{
    auto *page = new CommunityChatPageController();
    ChatPages::start(*page, me, ChatPages::groupChatArguments(community, topicID, topicID == general ? "General" : "Stories", more));
    return page;
}

// Sends a text from the page's input and waits until the send has left the input.
bool send(CommunityChatPageController &page, const QString &text)
{
    page.setInputText(text);
    page.sendInput();
    return QTest::qWaitFor([&] { return page.textController()->text().isEmpty(); }, 5000);
}
}

class TestTopicChat : public QObject, private TwoPeople
{
    Q_OBJECT
    QTemporaryDir files;
    std::unique_ptr<TestPerson> carol;
    QList<QPointer<CommunityChatPageController>> pages;

    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }

    CommunityChatPageController *open(TestPerson &me, const QString &topicID, const QVariantMap &more = {})
    {
        CommunityChatPageController *page = openTopic(me, topicID, more);
        pages.append(page);
        return page;
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        if (!prepareStandin())
            QSKIP("the stand-in service is not running (run under ctest with the devservice fixture)");
        TNImageSaver::setPicturesDirectoryForTests(files.filePath("Pictures"));
    }
    void init()
    {
        TestSupport::resetPreferences();
        QVERIFY(StandinControl::reset());
        makePeople();
        carol = std::make_unique<TestPerson>(People::carolID, "Carol");
        QVERIFY(alice->connect());
        QVERIFY(bob->connect());
        QVERIFY(carol->connect());
    }
    void cleanup()
    {
        Navigator::instance()->reset();
        Registry::instance().clear();
        for (const auto &page : std::as_const(pages))
            delete page.data();
        pages.clear();
        carol.reset();
        dropPeople();
        StandinControl::imClearFailures();
    }

    // Alice (an administrator) and Carol (a member) in "General": Alice mentions Carol and
    // answers her; Carol sees both, and from the tips of a chat opened later jumps to each.
    void mentionAndReplyReachTheOtherWhoJumpsToThem()
    {
        auto *aliceChat = open(*alice, general);
        auto *carolChat = open(*carol, general);
        QTRY_VERIFY(aliceChat->isOpened() && carolChat->isOpened());
        QTRY_VERIFY(aliceChat->isGroupManager());
        QVERIFY(!carolChat->isGroupManager());

        QVERIFY(send(*carolChat, "morning, keepers"));
        QTRY_VERIFY(rowWithText(*aliceChat->messages(), "morning, keepers") >= 0);

        // A long press on Carol's avatar writes the mention; the send names her.
        aliceChat->avatarLongPressed(rowWithText(*aliceChat->messages(), "morning, keepers"));
        QCOMPARE(aliceChat->textController()->text(), QString::fromUtf8(" @健二 "));
        QVERIFY(aliceChat->focusNode()->hasFocus());
        QVERIFY(send(*aliceChat, aliceChat->textController()->text() + "the lamp needs oil"));
        const QString mentionText = QString::fromUtf8(" @健二 the lamp needs oil");
        QTRY_VERIFY(rowWithText(*carolChat->messages(), mentionText) >= 0);
        QVERIFY(aliceChat->vidwModel()->atNames().isEmpty());
        // Carol's own long press on her own message mentions nobody.
        carolChat->avatarLongPressed(rowWithText(*carolChat->messages(), "morning, keepers"));
        QCOMPARE(carolChat->textController()->text(), QString());

        // Alice answers Carol's message; Carol sees the quote.
        aliceChat->menuAction(rowWithText(*aliceChat->messages(), "morning, keepers"), ChatCellRules::menuReply);
        QVERIFY(aliceChat->hasReplyTarget());
        QVERIFY(send(*aliceChat, "morning, Kenji"));
        QVERIFY(!aliceChat->hasReplyTarget());
        QTRY_VERIFY(rowWithText(*carolChat->messages(), "morning, Kenji") >= 0);
        const QVariantMap reply = carolChat->messages()->rowData(rowWithText(*carolChat->messages(), "morning, Kenji"));
        QCOMPARE(reply.value("itemType").toInt(), 2);
        QVERIFY(reply.value("hasQuote").toBool());
        QCOMPARE(reply.value("quotePreview").toString(), QString("morning, keepers"));

        // What the community tab collects for Carol: the mention (its user list names her) and the reply.
        std::optional<QList<V2TimMessage>> all;
        carol->client->getMessageManager()->getHistoryMessageList(1, {}, general, 20, {}, [&](auto r) { all = r.data; });
        QTRY_VERIFY(all.has_value());
        QString mentionID, replyID;
        for (const V2TimMessage &m : *all) {
            if (m.textElem && m.textElem->text == mentionText) {
                mentionID = m.msgID;
                QCOMPARE(m.groupAtUserList, QStringList{People::carolID});
            }
            if (m.customElem && m.customElem->data == QLatin1String("morning, Kenji"))
                replyID = m.msgID;
        }
        QVERIFY(!mentionID.isEmpty() && !replyID.isEmpty());

        // Twelve newer lines push both out of the ten newest, where no tip is offered.
        for (int i = 0; i < 12; ++i)
            StandinControl::imInjectGroup(People::bobID, general, QString("tide %1").arg(i));
        QStringList manyMentions;
        for (int i = 0; i < 150; ++i)
            manyMentions.append(QString("gone-%1").arg(i));
        manyMentions.append(mentionID);
        auto *later = open(*carol, general, {{"atMeMsgIDs", manyMentions}, {"replyMeMsgIDs", QStringList{replyID}}});
        QTRY_VERIFY(later->isOpened());
        // The tips list is capped, newest kept.
        QCOMPARE(later->vidwModel()->atMeMsgIDs().size(), CommunityChatPageViewModel::maxJumpIDs);
        QCOMPARE(later->vidwModel()->atMeMsgIDs().last(), mentionID);
        QCOMPARE(later->vidwModel()->replyMeMsgIDs(), QStringList{replyID});

        QSignalSpy scrolled(later, &ChatPageController::scrollToRow);
        later->replyMeTipIconClick();
        QTRY_COMPARE(scrolled.count(), 1);
        QCOMPARE(later->messages()->at(scrolled.last().at(0).toInt())->msgID.value_or(QString()), replyID);
        QVERIFY(later->vidwModel()->replyMeMsgIDs().isEmpty());

        later->atMeTipIconClick();
        QTRY_COMPARE(scrolled.count(), 2);
        QCOMPARE(later->messages()->at(scrolled.last().at(0).toInt())->msgID.value_or(QString()), mentionID);
        QCOMPARE(later->vidwModel()->atMeMsgIDs().size(), CommunityChatPageViewModel::maxJumpIDs - 1);

        // A tip whose message is not there: the older pages are read, then "messageBotFound".
        later->atMeTipIconClick();
        QTRY_COMPARE(TNToast::instance()->lastText(), t("messageBotFound"));
        QTRY_COMPARE(later->vidwModel()->atMeMsgIDs().size(), CommunityChatPageViewModel::maxJumpIDs - 2);
    }

    // The search runs on Enter, finds Carol's line in "Stories" (not in "General"), and takes the
    // chat to it: scrolled to when loaded, else shown after a separator with older lines behind.
    void searchFindsTheMessageAndTheChatOpensAtIt()
    {
        StandinControl::imInjectGroup(People::bobID, stories, "an older tale");
        StandinControl::imInjectGroup(People::carolID, stories, "The Lamp at Low Tide, the lamp");
        StandinControl::imInjectGroup(People::bobID, general, "the lamp in General");
        for (int i = 0; i < 60; ++i)
            StandinControl::imInjectGroup(People::bobID, stories, QString("page %1").arg(i));

        auto *chat = open(*alice, stories);
        QTRY_VERIFY(chat->isOpened());
        QCOMPARE(chat->messages()->count(), 45);
        QCOMPARE(rowWithText(*chat->messages(), "The Lamp at Low Tide, the lamp"), -1);
        Registry::instance().put(chat);
        Navigator::instance()->toNamed("/root-tabbar");
        Navigator::instance()->toNamed("/community-chat-page", QVariantMap{{"community_chat_config", chat->config().toVariant()}});

        // The settings page leads to the search with the topic's ID.
        Navigator::instance()->toNamed("/community-topic-chat-setting", QVariantMap{{"community_chat_config", chat->config().toVariant()}});
        auto *settings = Registry::instance().find<CommunityTopicChatSettingController>();
        QVERIFY(settings);
        QCOMPARE(settings->topicName(), QString("Stories"));

        CommunitySearchMessageController search;
        search.setArguments(QVariantMap{{"groupID", stories}});
        search.setMessaging(alice->manager.get());
        search.start();
        QSignalSpy answered(&search, &CommunitySearchMessageController::searched);
        search.searchMessage(); // an empty field does nothing
        QTest::qWait(100);
        QCOMPARE(answered.count(), 0);
        QCOMPARE(search.placeHoldType(), CommonPlaceHold::initial);

        search.setText("lamp");
        search.onSubmitted();
        QTRY_COMPARE(answered.count(), 1);
        QCOMPARE(search.placeHoldType(), CommonPlaceHold::normal);
        QCOMPARE(search.resultMessages().size(), 1);
        const QVariantMap row = search.results().first().toMap();
        QCOMPARE(row.value("text").toString(), QString("The Lamp at Low Tide, the lamp"));
        QCOMPARE(row.value("nickName").toString(), QString::fromUtf8("健二"));
        // Typing hides the results until the next search.
        search.setText("lamps");
        QCOMPARE(search.placeHoldType(), CommonPlaceHold::initial);
        search.onSubmitted();
        QTRY_COMPARE(answered.count(), 2);
        QCOMPARE(search.placeHoldType(), CommonPlaceHold::nothing);
        search.setText("lamp");
        search.onSubmitted();
        QTRY_COMPARE(answered.count(), 3);

        // The hit is older than the loaded pages: separator, the message, then older lines.
        QSignalSpy jumped(chat, &CommunityChatPageController::historyJumped);
        const int before = chat->messages()->count();
        search.historyMsgClick(0);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/community-chat-page"));
        QTRY_COMPARE(jumped.count(), 1);
        QCOMPARE(chat->messages()->rowData(before).value("cellKind").toString(), QString("separator"));
        QCOMPARE(chat->messages()->at(before + 1)->content.value_or(QString()), QString("The Lamp at Low Tide, the lamp"));
        QCOMPARE(jumped.first().at(0).toInt(), before + 1);
        QTRY_VERIFY(rowWithText(*chat->messages(), "an older tale") > before + 1);

        // Loaded now: the chat only scrolls to it.
        QSignalSpy atEnd(chat, &CommunityChatPageController::scrollToRowAtEnd);
        search.historyMsgClick(0);
        QTRY_COMPARE(jumped.count(), 2);
        QCOMPARE(atEnd.count(), 1);
        QCOMPARE(atEnd.first().at(0).toInt(), before + 1);
        Registry::instance().remove<CommunityChatPageController>();
    }

    // Runs of a result's text around the keyword: exact case, every occurrence.
    void highlightRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("runs"); // hits marked with "*"
        QTest::newRow("twice") << "the lamp, the lamp" << "lamp" << QStringList{"the ", "*lamp", ", the ", "*lamp"};
        QTest::newRow("other case is no hit") << "Lamp and lamp" << "lamp" << QStringList{"Lamp and ", "*lamp"};
        QTest::newRow("whole text") << "lamp" << "lamp" << QStringList{"*lamp"};
        QTest::newRow("none") << "tide" << "lamp" << QStringList{"tide"};
        QTest::newRow("blank keyword") << "tide" << "  " << QStringList{"tide"};
        QTest::newRow("side by side") << "aaa" << "a" << QStringList{"*a", "*a", "*a"};
    }
    void highlightRuns()
    {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(QStringList, runs);
        QStringList got;
        for (const auto &run : CommunitySearchMessageController::highlightRuns(text, keyword))
            got.append((run.hit ? "*" : "") + run.text);
        QCOMPARE(got, runs);
    }

    // Carol, a member, sends four lines and a reply (counted), then the next line and the next
    // reply are refused with "take_break"; Alice, an administrator, is never refused.
    void sendLimitRefusesTheMessageOverItRepliesCounted()
    {
        auto *carolChat = open(*carol, general);
        auto *aliceChat = open(*alice, general);
        QTRY_VERIFY(carolChat->isOpened() && aliceChat->isOpened());
        QTRY_VERIFY(aliceChat->isGroupManager());

        for (int i = 0; i < 4; ++i)
            QVERIFY(send(*carolChat, QString("line %1").arg(i)));
        QTRY_VERIFY(rowWithText(*aliceChat->messages(), "line 3") >= 0);
        carolChat->menuAction(rowWithText(*carolChat->messages(), "line 0"), ChatCellRules::menuReply);
        QVERIFY(send(*carolChat, "a reply"));
        QTRY_VERIFY(rowWithText(*aliceChat->messages(), "a reply") >= 0);
        QCOMPARE(carol->service->communityMsgCount(), 5);

        carolChat->setInputText("one too many");
        carolChat->sendInput();
        QTRY_COMPARE(TNToast::instance()->lastText(), t("take_break"));
        QCOMPARE(carolChat->textController()->text(), QString("one too many"));
        TNToast::showText(QString());
        carolChat->menuAction(rowWithText(*carolChat->messages(), "line 1"), ChatCellRules::menuReply);
        carolChat->sendInput();
        QTRY_COMPARE(TNToast::instance()->lastText(), t("take_break"));
        QVERIFY(carolChat->hasReplyTarget());
        QCOMPARE(carol->service->communityMsgCount(), 5);
        QTest::qWait(200);
        QCOMPARE(rowWithText(*aliceChat->messages(), "one too many"), -1);

        for (int i = 0; i < 7; ++i)
            QVERIFY(send(*aliceChat, QString("keeper %1").arg(i)));
        QTRY_VERIFY(rowWithText(*carolChat->messages(), "keeper 6") >= 0);

        // The first message of an empty topic becomes the oldest loaded one: a pull-up starts behind it.
        auto *empty = open(*alice, stories);
        QTRY_VERIFY(empty->isOpened());
        QCOMPARE(empty->messages()->count(), 0);
        QVERIFY(send(*empty, "the first tale"));
        QTRY_VERIFY(!empty->messages()->at(0)->msgID.value_or(QString()).isEmpty());
        QTRY_COMPARE(empty->vidwModel()->oldestMsgID(), empty->messages()->at(0)->msgID.value_or(QString()));
        empty->loadOlder();
        QTRY_VERIFY(!empty->loadingOlder());
        QCOMPARE(empty->messages()->count(), 1);
    }

    // An administrator mutes Carol in the community: her topic chat shows the notice at once, and a
    // send the service refuses tells how long the mute lasts; with no known end, the code.
    void aMuteInTheCommunityReachesTheTopicChat()
    {
        auto *chat = open(*carol, general);
        QTRY_VERIFY(chat->isOpened());
        QVERIFY(!chat->vidwModel()->cannotSpeak());
        std::optional<int> muted;
        alice->client->getGroupManager()->muteGroupMember(community, People::carolID, 90, [&](const V2TimCallback &r) { muted = r.code; });
        QTRY_COMPARE(muted, std::optional<int>(0));
        QTRY_VERIFY(chat->vidwModel()->cannotSpeak());
        QVERIFY(chat->vidwModel()->muteUntil() > 0);
        chat->setInputText("can I still talk?");
        chat->sendInput();
        QTRY_VERIFY(TNToast::instance()->lastText().startsWith(t("remainingMuteTime_tip")));
        QVERIFY(TNToast::instance()->lastText().endsWith(")"));

        // A refusal while no end is known: the code and the service's text.
        auto *other = open(*bob, general);
        QTRY_VERIFY(other->isOpened());
        QVERIFY(StandinControl::imFail("sendMessage", 10017, 1, false, "muted"));
        other->setInputText("hello?");
        other->sendInput();
        QTRY_COMPARE(TNToast::instance()->lastText(), QString("10017 muted"));
    }

    // A blocked author's messages leave the list and the bubble at once, and a search jump to
    // one of them shows nothing.
    void blockedAuthorsStayOutOfTheBubbleAndTheJump()
    {
        auto *chat = open(*carol, general);
        QTRY_VERIFY(chat->isOpened());
        StandinControl::imInjectGroup(People::bobID, general, "shown at once");
        QTRY_VERIFY(rowWithText(*chat->messages(), "shown at once") >= 0);
        chat->scrolledTo(400);
        StandinControl::imInjectGroup(People::bobID, general, "held back 1");
        StandinControl::imInjectGroup(People::aliceID, general, "held back 2");
        QTRY_COMPARE(chat->vidwModel()->pendingCount(), 2);

        TNUserAssertsModel assets;
        Userservice::instance()->saveUserAssertsInfo(assets);
        Userservice::instance()->setBlockAutorList({People::bobID});
        chat->imBlockUserChanged();
        QCOMPARE(chat->vidwModel()->pendingCount(), 1);
        QCOMPARE(rowWithText(*chat->messages(), "shown at once"), -1);
        chat->scrolledTo(0);
        QCOMPARE(rowWithText(*chat->messages(), "held back 2"), 0);

        V2TimMessage blocked;
        blocked.msgID = "some-id";
        blocked.sender = People::bobID;
        const int count = chat->messages()->count();
        chat->jumpToHistoryMessage(blocked);
        QCOMPARE(TNToast::instance()->lastText(), t("messageBotFound"));
        QCOMPARE(chat->messages()->count(), count);
        Userservice::instance()->setBlockAutorList({});
    }

    // A picture sent in the topic opens the viewer from the other member's chat; the viewer saves
    // the picture on screen under our own name; an address that is not https is neither shown
    // nor saved; a local file of another member's message is never offered.
    void galleryOpensAndSavesAPicture()
    {
        QDir pictures(files.filePath("Pictures"));
        pictures.removeRecursively();
        auto saved = [&] { return QDir(files.filePath("Pictures")).entryList(QDir::Files); };

        if (uploadAvailable()) {
            auto *aliceChat = open(*alice, general);
            auto *carolChat = open(*carol, general);
            QTRY_VERIFY(aliceChat->isOpened() && carolChat->isOpened());
            auto media = std::make_shared<PictureSource>();
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            media->pictures = {files.filePath("lamp.png")};
            QVERIFY(image.save(media->pictures.first()));
            alice->manager->setMediaSource(media);
            aliceChat->pickPictures(false);
            QTRY_VERIFY(carolChat->messages()->count() > 0 && carolChat->messages()->at(0)->itemType == 3);
            const QString remote = carolChat->messages()->at(0)->mediaUrl.value_or(QString());
            QVERIFY(remote.startsWith("http://127.0.0.1:"));

            // Another member's message whose media is a local path is left out of the viewer.
            auto foreign = std::make_shared<TNV2MessagModel>();
            foreign->itemType = 3;
            foreign->msgID = "foreign";
            foreign->sender = People::bobID;
            foreign->mediaUrl = media->pictures.first();
            foreign->content = media->pictures.first();
            carolChat->messages()->append({foreign});

            // Its menu's "save_picture" does not read that file either.
            const int foreignRow = carolChat->messages()->indexOf(QString("foreign"));
            TNToast::showText(QString());
            carolChat->menuAction(foreignRow, ChatCellRules::menuSavePicture);
            QTRY_COMPARE(TNToast::instance()->lastText(), t("save_failed"));
            QCOMPARE(saved().size(), 0);

            Navigator::instance()->toNamed("/root-tabbar");
            carolChat->openMedia(0);
            QCOMPARE(Navigator::instance()->currentRoute(), QString("/community-show-images-page"));
            auto *viewer = Registry::instance().find<CommunityShowImagesPageController>();
            QVERIFY(viewer);
            QCOMPARE(viewer->pictures(), QStringList{remote});
            QCOMPARE(viewer->sources().size(), 1);
            QVERIFY(!viewer->sources().first().isEmpty());
            viewer->saveImage();
            QTRY_COMPARE(TNToast::instance()->lastText(), t("saveSuccess"));
            QCOMPARE(saved().size(), 1);
            QVERIFY(saved().first().startsWith("talve_nor_"));
            QVERIFY(saved().first().endsWith(".png"));
            Navigator::instance()->reset();
        }

        // Straight from the arguments: the page on screen is the one saved.
        const QString local = files.filePath("own.png");
        QImage(8, 8, QImage::Format_RGB32).save(local);
        CommunityShowImagesPageController viewer;
        viewer.setArguments(QVariantMap{{"photo_preview_list", QStringList{"http://example.com/far.png", local, "ftp://x/y.png"}},
                                        {"photo_preview_hero_tags_list", QStringList{"a", "b", "c"}},
                                        {"photo_preview_inital_index", 1}});
        viewer.start();
        QCOMPARE(viewer.currentIndex(), 1);
        QCOMPARE(viewer.sources(), (QStringList{"", QUrl::fromLocalFile(local).toString(), ""}));
        const int before = int(saved().size());
        TNToast::showText(QString());
        viewer.saveImage();
        QTRY_COMPARE(TNToast::instance()->lastText(), t("saveSuccess"));
        QCOMPARE(saved().size(), before + 1);
        viewer.setZoomScale(3);
        viewer.pageChange(0);
        QCOMPARE(viewer.zoomScale(), 1.0); // another page starts whole
        TNToast::showText(QString());
        viewer.saveImage();
        QTRY_COMPARE(TNToast::instance()->lastText(), t("save_failed"));
        QCOMPARE(saved().size(), before + 1);

        // A first index outside the list, or of the wrong type, starts at a picture that exists.
        CommunityShowImagesPageController odd;
        odd.setArguments(QVariantMap{{"photo_preview_list", QStringList{local}}, {"photo_preview_inital_index", 7}});
        odd.start();
        QCOMPARE(odd.currentIndex(), 0);
    }
};

QTEST_MAIN(TestTopicChat)
#include "tst_topic_chat.moc"
