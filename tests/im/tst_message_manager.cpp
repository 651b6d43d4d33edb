#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "im_test_people.h"
#include "platform/im/im_wire.h"
#include "support/test_support.h"
#include "ui/tn_toast.h"

namespace {
// A chat page controller that records the manager's calls in order.
class ChatProbe : public QObject, public TNMessageManagerMixin
{
public:
    QStringList calls;
    bool allow = true;
    QList<TNV2MessagModelPtr> list;

    bool beforeSendMsgBeforeCreateMsg() override
    {
        calls << QStringLiteral("before");
        return allow;
    }
    void sendTextOrAtOrRePlayMsgCreateMsgFinished() override { calls << QStringLiteral("created"); }
    void beforeSendMsgNotSpacialHandle(const TNV2MessagModelPtr &record) override
    {
        calls << QStringLiteral("show");
        list.prepend(record);
    }
    void sendMsgFailed(int code, const QString &description) override
    {
        calls << QStringLiteral("failed:%1").arg(code);
        TNMessageManagerMixin::sendMsgFailed(code, description);
    }
    void sendMsgSuccess(bool flag, const TNV2MessagModelPtr &) override { calls << QStringLiteral("sent:%1").arg(flag); }
    QList<TNV2MessagModelPtr> msgListData() const override { return list; }
    int refreshed = 0;
    void refreshMsgList() override { ++refreshed; }
};

class FakeMedia : public TNMessageMediaSource
{
public:
    QStringList pictures;
    std::optional<QString> video;
    std::optional<QString> thumbnail;
    std::optional<double> duration = 12.6;
    int maxAsked = 0;
    void pickImages(bool, int maxCount, std::function<void(QStringList)> done) override
    {
        maxAsked = maxCount;
        done(pictures); // a picker that ignores the limit
    }
    void pickVideo(bool, std::function<void(std::optional<QString>)> done) override { done(video); }
    void makeThumbnail(const QString &, int, int, std::function<void(std::optional<QString>)> done) override { done(thumbnail); }
    void videoDuration(const QString &, std::function<void(std::optional<double>)> done) override { done(duration); }
};
}

class TestMessageManager : public QObject, private TwoPeople
{
    Q_OBJECT
    QTemporaryDir files;

    QString picture(const QString &name, QSize size = QSize(40, 30))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = files.filePath(name);
        image.save(path);
        return path;
    }

    QString plainFile(const QString &name)
    {
        // An MP4 file's opening box, and nothing playable after it.
        QFile file(files.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("\x00\x00\x00\x18" "ftypmp42", 12) + QByteArray(12, '\0') + "not really a video");
        return file.fileName();
    }

    TNV2MessagModel convert(TNMessageManager &manager, const V2TimMessage &message)
    {
        std::optional<TNV2MessagModel> out;
        manager.transferMsg(message, [&](TNV2MessagModel r) { out = r; });
        if (!QTest::qWaitFor([&] { return out.has_value(); }, 2000))
            return {};
        return *out;
    }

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

    // ---- two people on the stand-in

    void twoPeopleExchangeTextReplyAndPicture()
    {
        ChatProbe aliceChat, bobChat;
        auto media = std::make_shared<FakeMedia>();
        alice->manager->setMediaSource(media);
        alice->manager->enterChatWithUser(QStringLiteral("user"), People::bobID, TNMessageManager::ChatKind::c2c, {}, {}, &aliceChat);
        alice->manager->setDelegate(&aliceChat);
        alice->manager->setCustomInfo({{QStringLiteral("role"), QStringLiteral("member")}});
        bob->manager->enterChatWithUser(QStringLiteral("user"), People::aliceID, TNMessageManager::ChatKind::c2c, {}, {}, &bobChat);
        bob->manager->setDelegate(&bobChat);

        // A text.
        alice->manager->sendTextMsg(QStringLiteral("hello Bob"));
        QTRY_COMPARE(bob->observer.received.size(), 1);
        QTRY_COMPARE(aliceChat.calls.size(), 4);
        const TNV2MessagModel atBob = convert(*bob->manager, bob->observer.received.first());
        QCOMPARE(atBob.content.value_or(QString()), QStringLiteral("hello Bob"));
        QCOMPARE(atBob.sender.value_or(QString()), People::aliceID);
        QCOMPARE(atBob.nickName.value_or(QString()), QStringLiteral("Demo Traveller"));
        QCOMPARE(atBob.avatar.value_or(QString()), bob->observer.received.first().faceUrl);
        QCOMPARE(atBob.msgID, aliceChat.list.first()->msgID);
        QCOMPARE(atBob.communityIdentity().value("role").toString(), QStringLiteral("member"));

        // A reply quoting it.
        const QString quoted = QString::fromUtf8(QJsonDocument(atBob.toJson()).toJson(QJsonDocument::Compact));
        bob->manager->sendReplyMsg(QStringLiteral("hi Alice!"), quoted);
        QTRY_COMPARE(alice->observer.received.size(), 1);
        QCOMPARE(bobChat.calls, (QStringList{"created", "show", "sent:0"}));
        const TNV2MessagModel reply = convert(*alice->manager, alice->observer.received.first());
        QCOMPARE(reply.itemType, 2);
        QCOMPARE(reply.content.value_or(QString()), QStringLiteral("hi Alice!"));
        const auto quote = TNV2MessagModel::fromJson(QJsonDocument::fromJson(reply.replyMsg->toUtf8()).object());
        QVERIFY(quote);
        QCOMPARE(quote->content.value_or(QString()), QStringLiteral("hello Bob"));

        // A picture.
        if (!uploadAvailable())
            QSKIP("the stand-in takes no uploads yet");
        media->pictures = {picture(QStringLiteral("p.png"), QSize(64, 48))};
        alice->manager->sendImagesMsg(false);
        QTRY_COMPARE(bob->observer.received.size(), 2);
        QTRY_VERIFY(aliceChat.calls.last() == QLatin1String("sent:0"));
        const TNV2MessagModelPtr mine = aliceChat.list.first();
        QVERIFY(mine->mediaUrl->startsWith(QLatin1String("http://127.0.0.1:")));
        QCOMPARE(mine->content.value_or(QString()), media->pictures.first());
        const TNV2MessagModel theirs = convert(*bob->manager, bob->observer.received.last());
        QCOMPARE(theirs.itemType, 3);
        QCOMPARE(theirs.mediaUrl, mine->mediaUrl);
        QCOMPARE(theirs.imageWidth.value_or(0), 64);
        QCOMPARE(theirs.imageHeight.value_or(0), 48);
        QVERIFY(!theirs.content); // the sender's local path does not travel
        QCOMPARE(theirs.safeMediaAddress(People::bobID), *mine->mediaUrl);

        // Both sides see the same history.
        std::optional<QList<V2TimMessage>> history;
        bob->service->chatHistoryC2CHistoryGet(People::aliceID, QString(), [&](auto list) { history = list; });
        QTRY_VERIFY(history.has_value());
        QCOMPARE(history->size(), 3);
        QCOMPARE(history->first().elemType, int(V2TIM_ELEM_TYPE_IMAGE)); // newest first
    }

    // ---- the send pipeline

    void delegateOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<QString>("failOperation");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("sent");
        QTest::newRow("text") << "text" << true << "" << QStringList{"before", "created", "show", "sent:0"} << 1;
        QTest::newRow("mention") << "mention" << true << "" << QStringList{"before", "created", "show", "sent:0"} << 1;
        QTest::newRow("reply") << "reply" << true << "" << QStringList{"created", "show", "sent:0"} << 1;
        QTest::newRow("picture") << "picture" << true << "" << QStringList{"before", "show", "sent:0"} << 1;
        QTest::newRow("video") << "video" << true << "" << QStringList{"before", "show", "sent:0"} << 1;
        QTest::newRow("text refused") << "text" << false << "" << QStringList{"before"} << 0;
        QTest::newRow("picture refused") << "picture" << false << "" << QStringList{"before"} << 0;
        QTest::newRow("video refused") << "video" << false << "" << QStringList{"before"} << 0;
        QTest::newRow("reply not asked") << "reply" << false << "" << QStringList{"created", "show", "sent:0"} << 1;
        QTest::newRow("text send fails") << "text" << true << "sendMessage" << QStringList{"before", "created", "show", "failed:6014"} << 0;
        QTest::newRow("text create fails") << "text" << true << "createTextMessage" << QStringList{"before"} << 0;
        QTest::newRow("mention create fails") << "mention" << true << "createTextAtMessage" << QStringList{"before"} << 0;
        QTest::newRow("reply create fails") << "reply" << true << "createCustomMessage" << QStringList{} << 0;
        QTest::newRow("picture create fails") << "picture" << true << "createImageMessage" << QStringList{"before"} << 0;
    }
    void delegateOrder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, allow);
        QFETCH(QString, failOperation);
        QFETCH(QStringList, calls);
        QFETCH(int, sent);
        if ((kind == QLatin1String("picture") || kind == QLatin1String("video")) && allow && !uploadAvailable())
            QSKIP("the stand-in takes no uploads yet");
        ChatProbe chat;
        chat.allow = allow;
        auto media = std::make_shared<FakeMedia>();
        media->pictures = {picture(QStringLiteral("a.png"))};
        media->video = plainFile(QStringLiteral("clip.mp4"));
        media->thumbnail = picture(QStringLiteral("thumb.jpg"));
        TNMessageManager &manager = *alice->manager;
        manager.setMediaSource(media);
        manager.enterChatWithUser(QStringLiteral("user"), People::bobID, TNMessageManager::ChatKind::c2c);
        manager.setDelegate(&chat);
        // Creation is local: it fails when the client is signed out (code 6014, "not logged in").
        if (failOperation == QLatin1String("sendMessage"))
            QVERIFY(StandinControl::imFail(failOperation, 6014));
        else if (!failOperation.isEmpty())
            {
            bool out = false;
            alice->client->logout([&](const V2TimCallback &) { out = true; });
            QTRY_VERIFY(out);
        }
        const int toasts = TNToast::instance()->shownCount();
        if (kind == QLatin1String("text"))
            manager.sendTextMsg(QStringLiteral("hi"), {});
        else if (kind == QLatin1String("mention"))
            manager.sendTextMsg(QStringLiteral("hi @Bob"), {People::bobID});
        else if (kind == QLatin1String("reply"))
            manager.sendReplyMsg(QStringLiteral("yes"), QStringLiteral("{\"itemType\":1}"));
        else if (kind == QLatin1String("picture"))
            manager.sendImagesMsg(false);
        else
            manager.sendVideoMsg(false);
        if (!calls.isEmpty())
            QTRY_COMPARE(chat.calls.size(), calls.size());
        QTest::qWait(200);
        QCOMPARE(chat.calls, calls);
        const QJsonArray outbox = StandinControl::imOutbox(People::aliceID);
        QCOMPARE(outbox.size(), sent);
        const bool createFailed = failOperation.startsWith(QLatin1String("create"));
        QCOMPARE(TNToast::instance()->shownCount() - toasts, createFailed || failOperation == QLatin1String("sendMessage") ? 1 : 0);
        if (createFailed)
            QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate(QStringLiteral("login_first")));
        if (sent) {
            const QJsonObject entry = outbox.first().toObject();
            const V2TimMessage message = ImWire::message(entry.value(QStringLiteral("message")).toObject());
            QCOMPARE(entry.value(QStringLiteral("receiver")).toString(), People::bobID);
            QCOMPARE(message.cloudCustomData, QStringLiteral("{}"));
            if (kind == QLatin1String("mention"))
                QCOMPARE(message.groupAtUserList, QStringList{People::bobID});
            if (kind == QLatin1String("video")) {
                QCOMPARE(message.videoElem->videoType, QStringLiteral("mp4"));
                QCOMPARE(message.videoElem->duration, 13);
                QVERIFY(chat.list.first()->mediaUrl->startsWith(QLatin1String("http://127.0.0.1:")));
            }
            const QString entryMsgID = message.msgID;
            QCOMPARE(chat.list.first()->msgID, entryMsgID);
            QCOMPARE(chat.list.first()->status, int(V2TIM_MSG_STATUS_SEND_SUCC));
        }
        // A failed send leaves the shown record marked as failed.
        if (failOperation == QLatin1String("sendMessage"))
            QCOMPARE(chat.list.first()->status, int(V2TIM_MSG_STATUS_SEND_FAIL));
    }

    void nothingIsSentWithoutPickOrThumbnail()
    {
        ChatProbe chat;
        auto media = std::make_shared<FakeMedia>();
        alice->manager->setMediaSource(media);
        alice->manager->enterChatWithUser(QStringLiteral("user"), People::bobID, TNMessageManager::ChatKind::c2c);
        alice->manager->setDelegate(&chat);
        alice->manager->sendImagesMsg(false); // nothing picked
        alice->manager->sendVideoMsg(true);   // nothing taken
        media->video = plainFile(QStringLiteral("v.mp4"));
        alice->manager->sendVideoMsg(false);  // no thumbnail
        QTest::qWait(200);
        QVERIFY(StandinControl::imOutbox(People::aliceID).isEmpty());
        QCOMPARE(chat.calls, (QStringList{"before", "before", "before"}));
        // Without a delegate nothing is sent at all.
        alice->manager->leaveChat();
        alice->manager->sendTextMsg(QStringLiteral("x"));
        QTest::qWait(200);
        QVERIFY(StandinControl::imOutbox(People::aliceID).isEmpty());
    }

    void galleryPicksAreCappedAtFive()
    {
        if (!uploadAvailable())
            QSKIP("the stand-in takes no uploads yet");
        ChatProbe chat;
        auto media = std::make_shared<FakeMedia>();
        for (int i = 0; i < 7; ++i)
            media->pictures.append(picture(QStringLiteral("g%1.png").arg(i)));
        alice->manager->setMediaSource(media);
        alice->manager->setShowBottomView(true);
        alice->manager->enterChatWithUser(QStringLiteral("user"), People::bobID, TNMessageManager::ChatKind::c2c);
        alice->manager->setDelegate(&chat);
        alice->manager->sendImagesMsg(false);
        QVERIFY(!alice->manager->showBottomView());
        QTRY_COMPARE(StandinControl::imOutbox(People::aliceID).size(), 5);
        QTest::qWait(300);
        QCOMPARE(StandinControl::imOutbox(People::aliceID).size(), 5);
        QCOMPARE(media->maxAsked, 5);
    }

    void sendFailureToasts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blocked") << 20007 << LanguageConfig::translate(QStringLiteral("you_have_been_blocked"));
        QTest::newRow("other") << 6014 << LanguageConfig::translate(QStringLiteral("msg_send_fail")) + QStringLiteral(" 6014");
    }
    void sendFailureToasts()
    {
        QFETCH(int, code);
        QFETCH(QString, expected);
        ChatProbe chat;
        chat.sendMsgFailed(code, QStringLiteral("description not shown"));
        QCOMPARE(TNToast::instance()->lastText(), expected);
    }

    void blockedByPeerIsCode20007()
    {
        bool blocked = false;
        bob->client->getFriendshipManager()->addToBlackList({People::aliceID}, [&](const auto &) { blocked = true; });
        QTRY_VERIFY(blocked);
        ChatProbe chat;
        alice->manager->enterChatWithUser(QStringLiteral("user"), People::bobID, TNMessageManager::ChatKind::c2c);
        alice->manager->setDelegate(&chat);
        alice->manager->sendTextMsg(QStringLiteral("hello?"));
        QTRY_COMPARE(chat.calls.last(), QStringLiteral("failed:20007"));
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate(QStringLiteral("you_have_been_blocked")));
        QVERIFY(bob->observer.received.isEmpty());
    }

    // ---- current chat

    void chatsStackAndLeavingRestores()
    {
        TNMessageManager &manager = *alice->manager;
        ChatProbe first, second;
        QObject firstPage, secondPage;
        manager.enterChatWithUser(QStringLiteral("user"), People::bobID, TNMessageManager::ChatKind::c2c, {}, {}, &firstPage);
        manager.setDelegate(&first);
        manager.setCustomInfo({{QStringLiteral("role"), QStringLiteral("a")}});
        manager.enterChatWithUser(QStringLiteral("group"), QString(), TNMessageManager::ChatKind::community,
                                  QStringLiteral("@TGS#_1@TOPIC#_x"), QStringLiteral("@TGS#_1"), &secondPage);
        manager.setDelegate(&second);
        manager.setShowEmojisView(true);
        QCOMPARE(manager.groupID(), QStringLiteral("@TGS#_1@TOPIC#_x"));
        QCOMPARE(manager.delegate(), &second);
        QVERIFY(manager.customInfo().isEmpty());

        manager.leaveChat(&secondPage);
        QCOMPARE(manager.type(), QStringLiteral("user"));
        QCOMPARE(manager.id(), People::bobID);
        QCOMPARE(manager.groupID(), QString());
        QCOMPARE(manager.delegate(), &first);
        QCOMPARE(manager.customInfo().value(QStringLiteral("role")), QStringLiteral("a"));
        QVERIFY(!manager.showEmojisView());

        // Leaving a chat below the top keeps the top one current.
        manager.enterChatWithUser(QStringLiteral("bot"), QStringLiteral("25"), TNMessageManager::ChatKind::c2b, {}, {}, &secondPage);
        manager.leaveChat(&firstPage);
        QCOMPARE(manager.id(), QStringLiteral("25"));
        manager.leaveChat();
        QCOMPARE(manager.id(), QString());
        QCOMPARE(manager.type(), QString());
        // A page that is gone without leaving no longer counts as open.
        {
            QObject gone;
            manager.enterChatWithUser(QStringLiteral("user"), QStringLiteral("789"), TNMessageManager::ChatKind::c2c, {}, {}, &gone);
            QCOMPARE(manager.id(), QStringLiteral("789"));
        }
        QCOMPARE(manager.id(), QString());
        QCOMPARE(manager.delegate(), nullptr);
        QCOMPARE(manager.openChatCount(), 0);
    }

    // The chat on top is read on the messaging side when it becomes the top and for every message
    // that arrives while it is there; a chat covered by another one counts again until uncovered.
    void theChatOnTopIsRead()
    {
        TNMessageManager &manager = *alice->manager;
        QStringList reads;
        connect(&manager, &TNMessageManager::conversationRead, this,
                [&](const QString &type, const QString &id) { reads.append(type + QLatin1Char(':') + id); });
        auto unreadFromBob = [&] {
            std::optional<int> count;
            alice->service->getUsersConversationList([&](std::optional<QList<V2TimConversation>> list) {
                count = 0;
                for (const V2TimConversation &c : list.value_or(QList<V2TimConversation>()))
                    if (c.userID == People::bobID)
                        count = c.unreadCount;
            });
            (void)QTest::qWaitFor([&] { return count.has_value(); }, 5000);
            return count.value_or(-1);
        };
        ChatProbe bobSide;
        QObject bobPage;
        bob->manager->enterChatWithUser(QStringLiteral("user"), People::aliceID, TNMessageManager::ChatKind::c2c, {}, {}, &bobPage);
        bob->manager->setDelegate(&bobSide);
        auto bobSays = [&](const QString &text) {
            const int before = int(alice->observer.received.size());
            bob->manager->sendTextMsg(text);
            QTRY_COMPARE(int(alice->observer.received.size()), before + 1);
        };

        bobSays(QStringLiteral("one"));
        QCOMPARE(unreadFromBob(), 1);

        QObject chatPage, topicPage;
        manager.enterChatWithUser(QStringLiteral("user"), People::bobID, TNMessageManager::ChatKind::c2c, {}, {}, &chatPage);
        QTRY_COMPARE(unreadFromBob(), 0);
        QCOMPARE(reads, QStringList{QStringLiteral("user:") + People::bobID});
        bobSays(QStringLiteral("two"));
        QTRY_COMPARE(unreadFromBob(), 0);
        QCOMPARE(reads.size(), 2);

        // A topic opened over the chat: Bob's messages wait until the chat is in view again.
        const QString topic = QStringLiteral("@TGS#_pelune_zh@TOPIC#_lounge");
        manager.enterChatWithUser(QStringLiteral("group"), QString(), TNMessageManager::ChatKind::community, topic,
                                  QStringLiteral("@TGS#_pelune_zh"), &topicPage);
        QVERIFY(manager.isReadingGroup(topic));
        QVERIFY(!manager.isReadingGroup(QStringLiteral("@TGS#_pelune_zh@TOPIC#_events")));
        QCOMPARE(reads.last(), QStringLiteral("group:") + topic);
        bobSays(QStringLiteral("three"));
        QCOMPARE(unreadFromBob(), 1);
        manager.leaveChat(&topicPage);
        QTRY_COMPARE(unreadFromBob(), 0);
        QCOMPARE(reads.last(), QStringLiteral("user:") + People::bobID);

        manager.leaveChat(&chatPage);
        bobSays(QStringLiteral("four"));
        QCOMPARE(unreadFromBob(), 1);
        QVERIFY(!manager.isReadingGroup(topic));
    }

    void ownNameIsReadWhenConverting()
    {
        V2TimMessage own;
        own.elemType = V2TIM_ELEM_TYPE_TEXT;
        own.textElem = V2TimTextElem{QStringLiteral("x")};
        alice->profile.name = QStringLiteral("Alice Renamed");
        QCOMPARE(convert(*alice->manager, own).nickName.value_or(QString()), QStringLiteral("Alice Renamed"));
        alice->manager->enterChatWithUser(QStringLiteral("group"), QString(), TNMessageManager::ChatKind::community, QStringLiteral("g"));
        alice->manager->setNickName(QStringLiteral("Card"));
        QCOMPARE(convert(*alice->manager, own).nickName.value_or(QString()), QStringLiteral("Card"));
        alice->manager->leaveChat();
        QCOMPARE(convert(*alice->manager, own).nickName.value_or(QString()), QStringLiteral("Alice Renamed"));
    }

    // ---- conversion of every element type

    void transferMsg_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("content");   // "<absent>" when absent
        QTest::addColumn<QString>("mediaUrl");  // "<absent>" when absent
        QTest::addColumn<QString>("replyMsg");  // "<absent>" when absent
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("onlineQueries");
        QTest::newRow("text") << "text" << "hi" << "<absent>" << "<absent>" << "Card" << "10002" << 0;
        QTest::newRow("text, blank card") << "text blank card" << "hi" << "<absent>" << "<absent>" << "Bob" << "10002" << 0;
        QTest::newRow("own text") << "own" << "mine" << "<absent>" << "<absent>" << "Alice" << "10001" << 0;
        QTest::newRow("custom") << "custom" << "data" << "<absent>" << "ext" << "Card" << "10002" << 0;
        QTest::newRow("picture") << "picture" << "<absent>" << "https://cdn/0.png" << "<absent>" << "Card" << "10002" << 0;
        QTest::newRow("picture, no list") << "picture no list" << "<absent>" << "[Pic]" << "<absent>" << "Card" << "10002" << 0;
        QTest::newRow("video online") << "video url" << "[Video]" << "https://cdn/v.mp4" << "<absent>" << "Card" << "10002" << 0;
        QTest::newRow("video local") << "video local" << "/tmp/s.jpg" << "/tmp/v.mp4" << "<absent>" << "Card" << "10002" << 0;
        QTest::newRow("video asks") << "video query" << "https://cdn/s2.jpg" << "https://cdn/v2.mp4" << "<absent>" << "Card" << "10002" << 1;
        QTest::newRow("video query fails") << "video query fails" << "[Video]" << "" << "<absent>" << "Card" << "10002" << 1;
        QTest::newRow("group tip") << "tip" << R"({"faceUrl":null,"nameCard":null,"nickName":"Bob","userID":"10002"})"
                                   << "<absent>" << R"({"muteTime":600,"userID":"10002"})" << "" << "" << 0;
        QTest::newRow("group tip, empty lists") << "tip empty" << "" << "<absent>" << "" << "" << "" << 0;
        QTest::newRow("unknown element") << "sound" << "" << "<absent>" << "<absent>" << "Card" << "10002" << 0;
    }
    void transferMsg()
    {
        QFETCH(QString, kind);
        QFETCH(QString, content);
        QFETCH(QString, mediaUrl);
        QFETCH(QString, replyMsg);
        QFETCH(QString, nickName);
        QFETCH(QString, sender);
        QFETCH(int, onlineQueries);
        V2TimMessage m;
        m.msgID = QStringLiteral("m1");
        m.sender = People::bobID;
        m.nickName = QStringLiteral("Bob");
        m.nameCard = QStringLiteral("Card");
        m.faceUrl = QStringLiteral("https://img/bob.png");
        m.timestamp = 1700000000;
        m.status = 2;
        m.cloudCustomData = QStringLiteral("{\"role\":\"member\"}");
        m.messageFromWeb = QStringLiteral("web-1");
        m.elemType = V2TIM_ELEM_TYPE_TEXT;
        m.textElem = V2TimTextElem{QStringLiteral("hi")};
        if (kind == QLatin1String("text blank card")) {
            m.nameCard = QStringLiteral("   ");
        } else if (kind == QLatin1String("own")) {
            m.sender = QString();
            m.textElem = V2TimTextElem{QStringLiteral("mine")};
        } else if (kind == QLatin1String("custom")) {
            m.elemType = V2TIM_ELEM_TYPE_CUSTOM;
            m.customElem = V2TimCustomElem{QStringLiteral("data"), QString(), QStringLiteral("ext")};
        } else if (kind.startsWith(QLatin1String("picture"))) {
            m.elemType = V2TIM_ELEM_TYPE_IMAGE;
            m.imageElem = V2TimImageElem{};
            if (kind == QLatin1String("picture")) {
                V2TimImage image;
                image.url = QStringLiteral("https://cdn/0.png");
                image.width = 7;
                image.height = 9;
                m.imageElem->imageList = QList<V2TimImage>{image};
            }
        } else if (kind.startsWith(QLatin1String("video"))) {
            m.elemType = V2TIM_ELEM_TYPE_VIDEO;
            V2TimVideoElem video;
            if (kind == QLatin1String("video url"))
                video.videoUrl = QStringLiteral("https://cdn/v.mp4");
            if (kind == QLatin1String("video local")) {
                video.localVideoUrl = QStringLiteral("/tmp/v.mp4");
                video.localSnapshotUrl = QStringLiteral("/tmp/s.jpg");
            }
            m.videoElem = video;
            if (kind == QLatin1String("video query")) {
                const QJsonObject stored = StandinControl::imInject(People::bobID, People::aliceID, QString(), {
                    {QStringLiteral("elemType"), V2TIM_ELEM_TYPE_VIDEO},
                    {QStringLiteral("video"), QJsonObject{{QStringLiteral("url"), QStringLiteral("https://cdn/v2.mp4")},
                                                          {QStringLiteral("type"), QStringLiteral("mp4")},
                                                          {QStringLiteral("snapshotUrl"), QStringLiteral("https://cdn/s2.jpg")}}}});
                m.msgID = stored.value(QStringLiteral("msgID")).toString();
                QVERIFY(!m.msgID.isEmpty());
            }
        } else if (kind.startsWith(QLatin1String("tip"))) {
            m.elemType = V2TIM_ELEM_TYPE_GROUP_TIPS;
            V2TimGroupTipsElem tips;
            if (kind == QLatin1String("tip")) {
                tips.memberList = {V2TimGroupMemberInfo{People::bobID, QStringLiteral("Bob"), QString(), QString()}};
                tips.memberChangeInfoList = {V2TimGroupMemberChangeInfo{People::bobID, 600}};
            }
            m.groupTipsElem = tips;
        } else if (kind == QLatin1String("sound")) {
            m.elemType = V2TIM_ELEM_TYPE_SOUND;
            m.textElem.reset();
        }
        QVERIFY(StandinControl::imClearOutbox()); // and the call counts
        const TNV2MessagModel r = convert(*alice->manager, m);
        QCOMPARE(r.content.value_or(QStringLiteral("<absent>")), content);
        QCOMPARE(r.mediaUrl.value_or(QStringLiteral("<absent>")), mediaUrl);
        QCOMPARE(r.replyMsg.value_or(QStringLiteral("<absent>")), replyMsg);
        QCOMPARE(r.nickName.value_or(QString()), nickName);
        QCOMPARE(r.sender.value_or(QString()), sender);
        QCOMPARE(StandinControl::imCalls(QStringLiteral("findMessages")), onlineQueries);
        QCOMPARE(r.itemType, m.elemType);
        QCOMPARE(r.time.value_or(-1), qint64(1700000000000));
        QCOMPARE(r.status, 2);
        QCOMPARE(r.msgCustomInfo.value_or(QString()), m.cloudCustomData);
        QCOMPARE(r.msgFromWebInsrance.value_or(QString()), QStringLiteral("web-1"));
        QCOMPARE(r.userID.value_or(QString()), m.sender);
        if (kind == QLatin1String("own"))
            QCOMPARE(r.avatar.value_or(QString()), alice->profile.avatar);
        if (kind == QLatin1String("picture")) {
            QCOMPARE(r.imageWidth.value_or(0), 7);
            QCOMPARE(r.imageHeight.value_or(0), 9);
        }
        if (kind == QLatin1String("picture no list"))
            QVERIFY(!r.imageWidth && !r.imageHeight);
    }

    void missingTimestampGivesZero()
    {
        V2TimMessage m;
        m.elemType = V2TIM_ELEM_TYPE_TEXT;
        QCOMPARE(convert(*alice->manager, m).time.value_or(-1), qint64(0));
    }

    // ---- unread flags, panels, picture viewer, revoke

    void unreadFlagsPersistAndKeepOtherKeys()
    {
        const QString ownKey = QStringLiteral("message_unread-") + People::aliceID;
        SharedPreferencesTool::putString(ownKey, QStringLiteral("{\"bot25\":true,\"user9\":true}"));
        TNMessageManager manager(alice->client.get(), &alice->bridge);
        manager.init();
        QVERIFY(manager.unreadFlag(QStringLiteral("bot25")));
        manager.changeUnreadItem(QStringLiteral("bot25"), false);
        SharedPreferencesTool::putString(ownKey, QStringLiteral("{}")); // later init calls do nothing
        manager.init();
        QVERIFY(manager.unreadFlag(QStringLiteral("user9")));
        manager.changeUnreadItem(QStringLiteral("scene7"), true);
        // The changes are stored together a moment later, or at once when flushed (quit, sign-out).
        QCOMPARE(*SharedPreferencesTool::getObject(ownKey), QJsonObject());
        manager.flushUnreadFlags();
        const QJsonObject stored = *SharedPreferencesTool::getObject(ownKey);
        QCOMPARE(stored, (QJsonObject{{"bot25", false}, {"user9", true}, {"scene7", true}}));

        // A flag set to what it is stores nothing; a change is stored by the timer alone.
        SharedPreferencesTool::putString(ownKey, QStringLiteral("{}"));
        manager.changeUnreadItem(QStringLiteral("scene7"), true);
        manager.flushUnreadFlags();
        QCOMPARE(*SharedPreferencesTool::getObject(ownKey), QJsonObject());
        manager.changeUnreadItem(QStringLiteral("scene7"), false);
        manager.changeUnreadItem(QStringLiteral("bot25"), true);
        QTRY_COMPARE_WITH_TIMEOUT(*SharedPreferencesTool::getObject(ownKey),
                                  (QJsonObject{{"bot25", true}, {"user9", true}, {"scene7", false}}), 20000);

        // A manager that goes keeps no change unstored.
        {
            TNMessageManager leaving(alice->client.get(), &alice->bridge);
            leaving.init();
            leaving.changeUnreadItem(QStringLiteral("user9"), false);
        }
        QCOMPARE(SharedPreferencesTool::getObject(ownKey)->value("user9"), QJsonValue(false));

        SharedPreferencesTool::putString(ownKey, QStringLiteral("not json"));
        TNMessageManager fresh(alice->client.get(), &alice->bridge);
        QVERIFY(fresh.init()->unreadStorage().isEmpty());
    }

    // Each account on the installation keeps its own flags; the one object of earlier versions
    // goes to the first user who signs in, and to nobody after.
    void unreadFlagsAreEachUsersOwn()
    {
        const QString old = QStringLiteral("message_unread");
        const QString a = old + QLatin1Char('-') + People::aliceID;
        const QString b = old + QLatin1Char('-') + People::bobID;
        for (const QString &key : {a, b})
            SharedPreferencesTool::remove(key);
        SharedPreferencesTool::putString(old, QStringLiteral("{\"bot25\":true}"));
        QString user = People::aliceID;
        ImSessionBridge bridge;
        bridge.currentProfile = [&user]() -> std::optional<ImSessionProfile> {
            if (user.isEmpty())
                return std::nullopt;
            return ImSessionProfile{user, QString(), QString(), QString()};
        };
        TNMessageManager manager(alice->client.get(), &bridge);
        QVERIFY(manager.unreadFlag(QStringLiteral("bot25")));
        manager.flushUnreadFlags();
        QCOMPARE(*SharedPreferencesTool::getObject(a), (QJsonObject{{"bot25", true}}));
        QVERIFY(!SharedPreferencesTool::getObject(old));

        // Another account neither sees nor clears the first one's marks.
        user = People::bobID;
        QVERIFY(!manager.unreadFlag(QStringLiteral("bot25")));
        manager.changeUnreadItem(QStringLiteral("user9"), true);
        manager.changeUnreadItem(QStringLiteral("bot25"), false);
        // Signed out: nothing is shown, and a change is stored for nobody.
        user.clear();
        QVERIFY(manager.unreadStorage().isEmpty());
        manager.changeUnreadItem(QStringLiteral("bot7"), true);
        manager.flushUnreadFlags();
        QCOMPARE(*SharedPreferencesTool::getObject(b), (QJsonObject{{"user9", true}, {"bot25", false}}));

        user = People::aliceID;
        QVERIFY(manager.unreadFlag(QStringLiteral("bot25")));
        QVERIFY(!manager.unreadFlag(QStringLiteral("user9")));
        QVERIFY(!manager.unreadFlag(QStringLiteral("bot7")));
        manager.changeUnreadItem(QStringLiteral("bot25"), false);
        user = People::bobID;
        QVERIFY(manager.unreadFlag(QStringLiteral("user9")));
        QCOMPARE(*SharedPreferencesTool::getObject(a), (QJsonObject{{"bot25", false}}));
        QVERIFY(!SharedPreferencesTool::getObject(old));
        for (const QString &key : {a, b})
            SharedPreferencesTool::remove(key);
    }

    void panelTogglesGiveFocusBack()
    {
        ChatProbe chat;
        TNMessageManager &manager = *alice->manager;
        manager.enterChatWithUser(QStringLiteral("user"), People::bobID, TNMessageManager::ChatKind::c2c);
        manager.setDelegate(&chat);
        chat.textEditingFocusNode()->requestFocus();
        manager.setShowBottomView(true);
        manager.showOrHideemojisView();
        QVERIFY(manager.showEmojisView());
        QVERIFY(!manager.showBottomView());
        QVERIFY(!chat.textEditingFocusNode()->hasFocus());
        manager.showOrHideemojisView(); // within 500 ms: closed again
        QVERIFY(!manager.showEmojisView());
        int focusGains = 0;
        QObject::connect(chat.textEditingFocusNode(), &TNFocusNode::focusChanged, [&] {
            if (chat.textEditingFocusNode()->hasFocus())
                ++focusGains;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chat.textEditingFocusNode()->hasFocus(), 10000);
        QCOMPARE(focusGains, 1); // the second wait finds the focus given back already

        manager.showOrHidebottomView();
        QVERIFY(manager.showBottomView());
        QTest::qWait(600);
        QVERIFY(!chat.textEditingFocusNode()->hasFocus()); // stays open: no focus back
    }

    void pictureViewerCollectsAroundTheTappedOne()
    {
        ChatProbe chat;
        for (int i = 0; i < 10; ++i) {
            auto r = std::make_shared<TNV2MessagModel>();
            r->itemType = (i == 3 || i == 7 || i == 9 || i == 1 || i == 5) ? 3 : 1;
            r->mediaUrl = QStringLiteral("https://cdn/%1.png").arg(i);
            if (i == 5)
                r->status = 6; // revoked
            if (i == 1)
                r->mediaUrl = QStringLiteral("  ");
            chat.list.append(r);
        }
        const QVariantMap args = chat.imageViewerArguments(3, QStringLiteral("https://cdn/3.png"));
        QCOMPARE(args.value("photo_preview_list").toStringList(),
                 (QStringList{"https://cdn/7.png", "https://cdn/9.png", "https://cdn/3.png"}));
        QCOMPARE(args.value("photo_preview_hero_tags_list").toStringList(),
                 (QStringList{"CommunityChatHistoryItem7", "CommunityChatHistoryItem9", "CommunityChatHistoryItem 3"}));
        QCOMPARE(args.value("photo_preview_inital_index").toInt(), 2);

        chat.heroTagPrefix = QStringLiteral("TNUserChatHistoryItem");
        chat.list[0]->itemType = 3;
        const QVariantMap later = chat.imageViewerArguments(7, QStringLiteral("https://cdn/7.png"));
        QCOMPARE(later.value("photo_preview_list").toStringList(),
                 (QStringList{"https://cdn/9.png", "https://cdn/7.png", "https://cdn/3.png", "https://cdn/0.png"}));
        QCOMPARE(later.value("photo_preview_inital_index").toInt(), 1);

        Navigator::instance()->toNamed(QStringLiteral("/root-tabbar"));
        chat.showImages(3, QStringLiteral("https://cdn/3.png"));
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/community-show-images-page"));
    }

    void revokeMarksTheRecord()
    {
        ChatProbe chat;
        alice->manager->enterChatWithUser(QStringLiteral("user"), People::bobID, TNMessageManager::ChatKind::c2c);
        alice->manager->setDelegate(&chat);
        alice->manager->sendTextMsg(QStringLiteral("oops"));
        QTRY_COMPARE(chat.calls.last(), QStringLiteral("sent:0"));
        // Through the program's client the message is unknown: the revoke fails with a toast.
        struct OwnRevoke : ChatProbe {
            V2TIMManager *client = nullptr;
            void revockMessageByIm(const QString &msgID, const QString &web, ImDone done) override
            {
                client->getMessageManager()->revokeMessage(msgID, web, std::move(done));
            }
        } own;
        own.client = alice->client.get();
        own.list = chat.list;
        own.revokeMsg(own.list.first());
        QTRY_COMPARE(own.list.first()->status, 6);
        QCOMPARE(own.refreshed, 1);
        QTRY_COMPARE(bob->observer.count(QStringLiteral("revoked:") + *own.list.first()->msgID), 1);

        // Bob may not revoke Alice's message.
        own.client = bob->client.get();
        own.list.first()->status = 2;
        const int toasts = TNToast::instance()->shownCount();
        own.revokeMsg(own.list.first());
        QTRY_COMPARE(TNToast::instance()->shownCount(), toasts + 1);
        QCOMPARE(own.list.first()->status, 2);
    }
};

QTEST_MAIN(TestMessageManager)
#include "tst_message_manager.moc"
