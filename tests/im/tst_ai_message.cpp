#include <QJsonDocument>
#include <QtTest>

#include "im_test_people.h"
#include "models/ai_message.h"
#include "models/character_id.h"
#include "services/tn_v2_message_model.h"
#include "support/test_support.h"

namespace {
// Text that does not parse, or whose top level is no object, gives an empty object here, so a slip
// in a literal shows up as missing members and not as a parse error.
QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}
}

class TestAiMessage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    // 9999 and 10000 pin the border where a bot's kind changes from 1 to 2. For a scene the size
    // of the ID does not matter, but it must still be digits.
    void aiType_data()
    {
        QTest::addColumn<QString>("chatType");
        QTest::addColumn<QString>("botID");
        QTest::addColumn<int>("expected"); // 0: refused
        QTest::newRow("official") << "bot" << "9999" << 1;
        QTest::newRow("first user-made") << "bot" << "10000" << 2;
        QTest::newRow("scene, small ID") << "scene" << "5" << 4;
        QTest::newRow("scene, large ID") << "scene" << "123456" << 4;
        // Leading digits must not be enough: "12a" is refused as a whole, not read as 12.
        QTest::newRow("not digits") << "bot" << "12a" << 0;
        QTest::newRow("empty") << "bot" << "" << 0;
        QTest::newRow("scene, not digits") << "scene" << "x" << 0;
    }
    void aiType()
    {
        QFETCH(QString, chatType);
        QFETCH(QString, botID);
        QFETCH(int, expected);
        // A refusal is an empty optional; folding it into 0 is unambiguous because the kinds
        // expected here are 1, 2 and 4.
        QCOMPARE(CharacterId::requestKind(chatType, botID).value_or(0), expected);
    }

    // Exactly two brace groups are accepted. The parsed column is needed because the text columns
    // cannot tell "{}{}", which gives two present but empty values, from "{happy}", which gives
    // none.
    void stateParse_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("emotion");
        QTest::addColumn<QString>("dress");
        QTest::newRow("two parts") << "{happy}{casual}" << true << "happy" << "casual";
        QTest::newRow("one part") << "{happy}" << false << "" << "";
        QTest::newRow("three parts") << "{a}{b}{c}" << false << "" << "";
        QTest::newRow("two empty parts") << "{}{}" << true << "" << "";
        QTest::newRow("empty") << "" << false << "" << "";
        QTest::newRow("lone brace") << "{" << false << "" << "";
        QTest::newRow("no braces") << "happy casual" << false << "" << "";
    }
    void stateParse()
    {
        QFETCH(QString, state);
        QFETCH(bool, parsed);
        QFETCH(QString, emotion);
        QFETCH(QString, dress);
        const auto reply = AIMessage::fromJson(QJsonObject{{"state", state}});
        // A state that does not split in two must not fail the whole reply: the record is still
        // there, with emotion and dress both absent.
        QVERIFY(reply);
        QCOMPARE(reply->emotion.has_value(), parsed);
        QCOMPARE(reply->dress.has_value(), parsed);
        if (parsed) {
            QCOMPARE(*reply->emotion, emotion);
            QCOMPARE(*reply->dress, dress);
        }
    }

    // Decoding a reply as either record: defaults for missing members, failure for mistyped text members.
    void replyDecoding_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("aiOk");
        QTest::addColumn<QString>("aiBotID");
        QTest::addColumn<QString>("aiIndexID");
        // The two records treat a missing or null indexID differently: the AI record falls back to
        // "1", the scene record leaves it absent. Hence separate columns for the same JSON.
        QTest::addColumn<bool>("sceneOk");
        QTest::addColumn<QString>("sceneIndexID"); // "<absent>" when absent
        // botID and indexID arrive as numbers here and are read as texts, 25 as "25" and 3 as "3".
        QTest::newRow("full") << R"({"AIType":1,"botID":25,"indexID":3,"usage":4,"contentType":1,"content":"hi","state":"{a}{b}","AI_MsgID":"m","AI_MsgTime":1700000000,"charID":7})"
                              << true << "25" << "3" << true << "3";
        QTest::newRow("no indexID") << R"({"botID":"25"})" << true << "25" << "1" << true << "<absent>";
        QTest::newRow("null indexID") << R"({"botID":"25","indexID":null})" << true << "25" << "1" << true << "<absent>";
        // A missing botID reads as the text "null", so isEmpty() does not detect it.
        QTest::newRow("no botID") << R"({"content":"x"})" << true << "null" << "1" << true << "<absent>";
        QTest::newRow("content a number") << R"({"content":5})" << false << "" << "" << false << "";
        QTest::newRow("state a number") << R"({"state":1})" << false << "" << "" << false << "";
        QTest::newRow("AI_MsgID an object") << R"({"AI_MsgID":{}})" << false << "" << "" << false << "";
        QTest::newRow("typeDetail a list") << R"({"typeDetail":["busy"]})" << false << "" << "" << false << "";
        QTest::newRow("null texts") << R"({"content":null,"state":null,"AI_MsgID":null,"typeDetail":null})" << true << "null" << "1" << true << "<absent>";
    }
    void replyDecoding()
    {
        QFETCH(QString, json);
        QFETCH(bool, aiOk);
        QFETCH(QString, aiBotID);
        QFETCH(QString, aiIndexID);
        QFETCH(bool, sceneOk);
        QFETCH(QString, sceneIndexID);
        const auto ai = AIMessage::fromText(json);
        QCOMPARE(ai.has_value(), aiOk);
        if (ai) {
            QCOMPARE(ai->botID, aiBotID);
            QCOMPARE(ai->indexID, aiIndexID);
            // The fallback is written out too: a reply that came without indexID encodes "1".
            QCOMPARE(ai->toJson().value("indexID").toString(), aiIndexID);
        }
        const auto scene = SceneAIMessage::fromText(json);
        QCOMPARE(scene.has_value(), sceneOk);
        if (scene)
            QCOMPARE(scene->indexID.value_or(QStringLiteral("<absent>")), sceneIndexID);
    }

    // Some members arrive as a number or as a text. usageText() and kind() read them in either
    // form, while toJson() gives AIType back as the text it came as and AI_MsgTime as a number.
    void replyMembersKeepTheirForm()
    {
        const auto ai = AIMessage::fromJson(obj(R"({"AIType":"2","usage":12,"contentType":"3","AI_MsgTime":1700000000,"state":"{shy}{dressed}","typeDetail":"busy"})"));
        QVERIFY(ai);
        QCOMPARE(ai->usageText(), QStringLiteral("12"));
        QCOMPARE(ai->kind(), QStringLiteral("alert"));
        QCOMPARE(AIMessage::fromJson(obj(R"({"contentType":3})"))->kind(), QStringLiteral("alert"));
        QCOMPARE(AIMessage::fromJson(obj(R"({"contentType":2})"))->kind(), QStringLiteral("tip"));
        const QJsonObject out = ai->toJson();
        QCOMPARE(out.value("AIType").toString(), QStringLiteral("2"));
        QCOMPARE(out.value("AI_MsgTime").toInteger(), qint64(1700000000));
        QCOMPARE(out.value("emotion").toString(), QStringLiteral("shy"));
        QCOMPARE(out.value("dress").toString(), QStringLiteral("dressed"));
        QCOMPARE(out.value("typeDetail").toString(), QStringLiteral("busy"));
        // value() gives Undefined for a key that is not there, and isNull() is false for that, so
        // content has to be written as an explicit null.
        QVERIFY(out.value("content").isNull());
        // Pins the number of keys written, 12 here and 11 for the scene record; adding or dropping
        // a member in toJson() must be matched here.
        QCOMPARE(out.size(), 12);
        QCOMPARE(SceneAIMessage::fromJson(obj(R"({"charID":7})"))->toJson().size(), 11);
        // A list is valid JSON but no object, and is refused just like text that does not parse.
        QVERIFY(!AIMessage::fromText(QStringLiteral("[1]")));
        QVERIFY(!AIMessage::fromText(QStringLiteral("{broken")));
    }

    // The stand-in AI answers every well-formed request with a reply the client decodes.
    void defaultResponder_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("replies");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typeDetail");
        QTest::addColumn<bool>("hasState");
        // The type and the list go in unquoted, so that botList can be null, texts or numbers. One
        // arg() call fills all three places, so a percent sign in a value is not replaced again.
        auto req = [](const char *type, const char *content, const char *list) {
            return QStringLiteral("{\"language\":\"en\",\"platform\":\"2\",\"AIType\":%1,\"content\":\"%2\",\"botID\":\"25\",\"botList\":%3,\"contentType\":1,\"msgID\":\"x\"}")
                .arg(QLatin1String(type), QLatin1String(content), QLatin1String(list));
        };
        QTest::newRow("official text") << req("1", "hello", "[]") << 1 << "text" << "" << true;
        QTest::newRow("user-made text") << req("2", "hello", "null") << 1 << "text" << "" << false;
        QTest::newRow("reset") << req("1", "/reset", "null") << 1 << "tip" << "reset" << false;
        QTest::newRow("resetnow") << req("2", "/resetnow", "null") << 1 << "tip" << "reset" << false;
        QTest::newRow("regenerate") << req("1", "/regenerate", "null") << 1 << "text" << "" << true;
        // For type 4 the list decides the number of replies: two speakers give two, one gives one,
        // and null still gives one.
        QTest::newRow("scene, two speakers") << req("4", "hi", "[\"3\",\"4\"]") << 2 << "text" << "" << false;
        QTest::newRow("scene, numeric speakers") << req("4", "/openChatting", "[3]") << 1 << "text" << "" << false;
        QTest::newRow("scene, no list") << req("4", "hi", "null") << 1 << "text" << "" << false;
        QTest::newRow("unknown type") << req("3", "hi", "null") << 0 << "" << "" << false;
        QTest::newRow("not json") << QStringLiteral("hello") << 0 << "" << "" << false;
    }
    void defaultResponder()
    {
        QFETCH(QString, request);
        QFETCH(int, replies);
        QFETCH(QString, kind);
        QFETCH(QString, typeDetail);
        QFETCH(bool, hasState);
        // The stand-in's AI account answers the request sent as a text.
        if (!prepareStandin())
            QSKIP("the stand-in service is not running (run under ctest with the devservice fixture)");
        QVERIFY(StandinControl::imAi({{QStringLiteral("delay_ms"), 0}}));
        TestPerson alice(People::aliceID);
        QVERIFY(alice.connect());
        std::optional<int> sent;
        // Sending takes two steps: creation yields the ID that sendMessage() refers to, so the
        // send has to start inside the first callback.
        alice.client->getMessageManager()->createTextMessage(request, [&](const V2TimValueCallback<V2TimMsgCreateInfoResult> &created) {
            alice.client->getMessageManager()->sendMessage(created.data->id, AIMessageFormat::aiAccount(), QString(), QString(), QString(), {},
                                                           [&](const V2TimValueCallback<V2TimMessage> &r) { sent = r.code; });
        });
        QTRY_COMPARE(sent.value_or(-1), 0);
        if (replies > 0)
            QTRY_COMPARE(alice.observer.received.size(), replies);
        // The wait above ends as soon as the expected number is reached, so a surplus reply would
        // go unnoticed; this gives it time to arrive. For rows with no replies it is the whole
        // wait.
        QTest::qWait(300);
        QStringList out;
        for (const V2TimMessage &m : alice.observer.received)
            out.append(m.textElem->text);
        QCOMPARE(out.size(), replies);
        for (const QString &text : out) {
            const auto ai = AIMessage::fromText(text);
            const auto scene = SceneAIMessage::fromText(text);
            // A reply must decode as both records, whatever type the request had.
            QVERIFY(ai && scene);
            QCOMPARE(ai->kind(), kind);
            QCOMPARE(ai->typeDetail.value_or(QString()), typeDetail);
            QCOMPARE(ai->emotion.has_value(), hasState);
            // toInt() gives 0 for a text that is no number, so this also refuses an unreadable
            // usage.
            QVERIFY(ai->usageText().toInt() >= 1);
            QVERIFY(ai->AI_MsgID && !ai->AI_MsgID->isEmpty());
            QVERIFY(!ai->content->isEmpty());
            if (request.contains(QLatin1String("\"AIType\":4")))
                QVERIFY(scene->charID.has_value());
        }
    }

    // ---- the chat-message record's JSON form

    void recordRoundTrip()
    {
        // Some fields travel in the JSON and some stay in memory. status, isAIReply, chatType and
        // imageWidth get values here so that finding their defaults in the decoded record proves
        // they were not carried over.
        TNV2MessagModel r;
        r.msgID = QStringLiteral("m1");
        r.content = QStringLiteral("hello");
        r.avatar = QStringLiteral("https://a/b.png");
        r.sender = QStringLiteral("123");
        r.time = 1700000000123;
        r.itemType = 2;
        r.replyMsg = QStringLiteral("{}");
        r.userID = QStringLiteral("123");
        r.msgCustomInfo = QStringLiteral("{\"role\":\"admin\"}");
        r.msgFromWebInsrance = QStringLiteral("web");
        r.openText = true;
        r.status = 6;
        r.isAIReply = true;
        r.chatType = QStringLiteral("bot");
        r.imageWidth = 10;
        const QJsonObject json = r.toJson();
        // Unset members still have a key: mediaUrl and nickName are written as null, for which
        // isNull() is true, unlike for a key left out.
        QCOMPARE(json.keys().size(), 13);
        QVERIFY(json.value("mediaUrl").isNull());
        QVERIFY(json.value("nickName").isNull());
        const auto back = TNV2MessagModel::fromJson(json);
        QVERIFY(back);
        QCOMPARE(back->toJson(), json);
        QCOMPARE(back->status, 0);
        QVERIFY(!back->isAIReply);
        QCOMPARE(back->chatType, QString());
        QVERIFY(!back->imageWidth);
        QVERIFY(!back->mediaUrl);
    }

    // itemType is required and must be a whole JSON number, so "1" and 1.5 both fail. The other
    // members tried may be missing or null, but not of another type.
    void recordFromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("minimal") << R"({"itemType":1})" << true;
        QTest::newRow("no itemType") << R"({"content":"x"})" << false;
        QTest::newRow("itemType as text") << R"({"itemType":"1"})" << false;
        QTest::newRow("itemType fractional") << R"({"itemType":1.5})" << false;
        QTest::newRow("content a number") << R"({"itemType":1,"content":3})" << false;
        QTest::newRow("time as text") << R"({"itemType":1,"time":"5"})" << false;
        QTest::newRow("openText as text") << R"({"itemType":1,"openText":"true"})" << false;
        QTest::newRow("msgCustomInfo an object") << R"({"itemType":1,"msgCustomInfo":{}})" << false;
        QTest::newRow("nulls") << R"({"itemType":1,"msgID":null,"time":null,"openText":null,"msgCustomInfo":null})" << true;
    }
    void recordFromJson()
    {
        QFETCH(QString, json);
        QFETCH(bool, ok);
        QString error;
        const auto r = TNV2MessagModel::fromJson(obj(json.toUtf8().constData()), &error);
        QCOMPARE(r.has_value(), ok);
        // The error text and the result must agree: empty with a record, filled with a refusal.
        QCOMPARE(error.isEmpty(), ok);
        if (r) {
            QVERIFY(!r->openText);
            // Missing and null members give the same defaults: openText is false, and both
            // custom-data members hold an empty JSON object as text.
            QCOMPARE(r->msgCustomInfo.value_or(QString()), QStringLiteral("{}"));
            QCOMPARE(r->msgFromWebInsrance.value_or(QString()), QStringLiteral("{}"));
        }
    }

    // The sender's custom data is a display hint; a media address of another person is used only
    // when it is https.
    void identityAndMediaAreReadSafely_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("itemType");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("mediaUrl");
        QTest::addColumn<QString>("expected");
        // The viewer is "123" in the check below, so "456" is another person.
        QTest::newRow("other, https") << "456" << 3 << "" << "https://cdn/x.png" << "https://cdn/x.png";
        QTest::newRow("other, http") << "456" << 3 << "" << "http://cdn/x.png" << "";
        QTest::newRow("other, local path") << "456" << 3 << "/home/me/x.png" << "/etc/passwd" << "";
        QTest::newRow("other, file url") << "456" << 5 << "" << "file:///etc/passwd" << "";
        // While one's own picture is being sent, mediaUrl holds a placeholder and the local path
        // is taken from content; an https address wins once it is there.
        QTest::newRow("own, sending") << "123" << 3 << "/tmp/pic.png" << "[Pic]" << "/tmp/pic.png";
        QTest::newRow("own, sent") << "123" << 3 << "/tmp/pic.png" << "https://cdn/p.png" << "https://cdn/p.png";
        // For itemType 5 the local path comes from mediaUrl, not from content.
        QTest::newRow("own video, sending") << "123" << 5 << "/tmp/s.jpg" << "/tmp/v.mp4" << "/tmp/v.mp4";
    }
    void identityAndMediaAreReadSafely()
    {
        QFETCH(QString, sender);
        QFETCH(int, itemType);
        QFETCH(QString, content);
        QFETCH(QString, mediaUrl);
        QFETCH(QString, expected);
        TNV2MessagModel r;
        r.sender = sender;
        r.itemType = itemType;
        r.content = content;
        r.mediaUrl = mediaUrl;
        QCOMPARE(r.safeMediaAddress(QStringLiteral("123")), expected);

        r.msgCustomInfo = QStringLiteral("{\"role\":\"owner\",\"level\":3,\"identity\":{\"admin\":true},\"extra\":1}");
        const QJsonObject identity = r.communityIdentity();
        // identity and extra are dropped. QJsonObject sorts its keys, so the order expected here
        // does not depend on the order in the text.
        QCOMPARE(identity.keys(), (QStringList{"level", "role"}));
        r.msgCustomInfo = QStringLiteral("not json");
        QVERIFY(r.communityIdentity().isEmpty());
    }
};

// The class is defined in this .cpp file, so its generated .moc has to be included after it;
// without that the link lacks its meta-object.
QTEST_MAIN(TestAiMessage)
#include "tst_ai_message.moc"
