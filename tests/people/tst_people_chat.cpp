// The chat with one person, two people on the stand-in's messaging side: text, reply, picture and
// revoke both ways, a failed send marked and sent again, history pages and their cursor, the
// conversation row's update, and the jump to a quoted message that is not loaded yet.
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "features/chatkit/chat_cell_rules.h"
#include "features/people/user_chat/tn_user_chat_page_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im/im_test_people.h"
#include "support/test_support.h"
#include "ui/tn_toast.h"

namespace {
class PictureSource : public TNMessageMediaSource
{
public:
    QStringList pictures;
    void pickImages(bool, int, std::function<void(QStringList)> done) override { done(pictures); }
    void pickVideo(bool, std::function<void(std::optional<QString>)> done) override { done(std::nullopt); }
    void makeThumbnail(const QString &, int, int, std::function<void(std::optional<QString>)> done) override { done(std::nullopt); }
    void videoDuration(const QString &, std::function<void(std::optional<double>)> done) override { done(std::nullopt); }
};

// One person's open chat page with another.
std::unique_ptr<TnUserChatPageController> openChat(TestPerson &me, const QString &peerID, const QString &name,
                                                   const QVariant &lastMsgID = QVariant())
{
    auto page = std::make_unique<TnUserChatPageController>();
    QVariantMap args{{"id", peerID}, {"type", "user"}, {"showName", name}, {"avatar", ""}};
    if (lastMsgID.isValid())
        args.insert("lastMsgID", lastMsgID);
    page->setArguments(args);
    page->setMessaging(me.service.get(), me.manager.get());
    page->start();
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
            QCOMPARE(rows.last().at(1).toString(), QString("[Image]"));
        }

        // Alice retracts her first message: both sides show the notice.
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
};

QTEST_MAIN(TestPeopleChat)
#include "tst_people_chat.moc"
