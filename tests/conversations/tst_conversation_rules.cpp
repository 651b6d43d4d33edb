#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "features/conversations/data/announce_model.h"
#include "features/conversations/chat_list/conversation_rules.h"
#include "foundation/language.h"
#include "support/test_support.h"

// JSON fixtures written as tokens.
#define J(...) #__VA_ARGS__

Q_DECLARE_METATYPE(ImConversationInfo)

namespace {
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

ImConversationInfo conv(const QString &user, int elem, const QString &text, int status = 2)
{
    ImConversationInfo c;
    c.conversationID = QStringLiteral("c2c_") + user;
    c.userID = user;
    c.showName = QStringLiteral("name ") + user;
    c.hasLastMessage = true;
    c.lastElemType = elem;
    c.lastText = text;
    c.lastStatus = status;
    c.lastTimestamp = 100;
    c.lastMsgID = QStringLiteral("m-") + user;
    return c;
}

ConversationData row(const QString &id, qint64 time, bool pinned = false)
{
    ConversationData r;
    r.botID = id;
    r.type = QStringLiteral("bot");
    r.lastMsgTime = time;
    r.isPinned = pinned;
    return r;
}

QStringList ids(const QList<ConversationData> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out.append(r.type + QLatin1Char(':') + r.botID);
    return out;
}
}

class TestConversationRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void peopleRowsFilterAndPreview_data()
    {
        QTest::addColumn<ImConversationInfo>("conversation");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("preview");

        const QString revoked = QLatin1Char('[') + LanguageConfig::translate(QStringLiteral("messageBotFound")) + QLatin1Char(']');
        QTest::newRow("text") << conv(QStringLiteral("2001"), 1, QStringLiteral("hi")) << true << QStringLiteral("hi");
        QTest::newRow("picture") << conv(QStringLiteral("2001"), 3, QString()) << true << QStringLiteral("[Pic]");
        QTest::newRow("video") << conv(QStringLiteral("2001"), 5, QString()) << true << QStringLiteral("[Video]");
        QTest::newRow("custom") << conv(QStringLiteral("2001"), 2, QStringLiteral("data")) << true << QString();
        QTest::newRow("revoked picture") << conv(QStringLiteral("2001"), 3, QString(), 6) << true << revoked;
        QTest::newRow("deleted text") << conv(QStringLiteral("2001"), 1, QStringLiteral("x"), 4) << true << revoked;
        QTest::newRow("AI account") << conv(QStringLiteral("@RBT#AI"), 1, QStringLiteral("{}")) << false << QString();
        QTest::newRow("non-numeric peer") << conv(QStringLiteral("admin"), 1, QStringLiteral("x")) << false << QString();
        QTest::newRow("empty peer") << conv(QString(), 1, QStringLiteral("x")) << false << QString();
        ImConversationInfo group = conv(QStringLiteral("2001"), 1, QStringLiteral("x"));
        group.groupType = QStringLiteral("Community");
        group.groupID = QStringLiteral("@TGS#1");
        QTest::newRow("group") << group << false << QString();
        ImConversationInfo empty = conv(QStringLiteral("2001"), 1, QStringLiteral("x"));
        empty.hasLastMessage = false;
        QTest::newRow("no last message") << empty << false << QString();
    }
    void peopleRowsFilterAndPreview()
    {
        QFETCH(ImConversationInfo, conversation);
        QFETCH(bool, kept);
        QFETCH(QString, preview);
        bool unread = false;
        const auto rows = ConversationRules::peopleRows({conversation}, &unread);
        QCOMPARE(rows.size(), kept ? 1 : 0);
        if (!kept)
            return;
        const ConversationData &r = rows.first();
        QCOMPARE(r.lastMsg, preview);
        QCOMPARE(r.type, QStringLiteral("user"));
        QCOMPARE(r.botID, conversation.userID);
        QCOMPARE(r.conversationID, conversation.conversationID);
        QCOMPARE(r.lastMsgID, conversation.lastMsgID);
        QCOMPARE(r.lastMsgTime, qint64(100));
        QVERIFY(!unread);
    }

    void peopleRowsAreUnreadWhileTheServiceCountsSo()
    {
        bool unread = false;
        ImConversationInfo read = conv(QStringLiteral("1"), 1, QStringLiteral("a"));
        ImConversationInfo waiting = conv(QStringLiteral("2"), 1, QStringLiteral("b"));
        waiting.unreadCount = 3;
        const auto rows = ConversationRules::peopleRows({read, waiting}, &unread);
        QCOMPARE(rows.size(), 2);
        QVERIFY(!rows.at(0).isUnread);
        QVERIFY(rows.at(1).isUnread);
        QVERIFY(unread);
    }

    void aiRowsFromTheFourLists()
    {
        const auto data = ChatListData::fromJson(json(J({"code": 200, "list": {
            "Chat_Official": [{"Bot_ID": 3, "History": "hello", "Date_Last": 1700028800, "Name": "ignored", "Avator": "ignored"},
                              {"Bot_ID": "7", "History": "unknown official", "Date_Last": "1700028800"}],
            "Chat_Custom": [{"Bot_ID": "10001", "History": "c1", "Date_Last": 1700028801, "Name": "Custom", "Avator": "https://a/c.png"},
                            {"Bot_ID": "10002", "History": "c2", "Date_Last": 1700028802}],
            "Scene_Custom": [{"Multi_ID": "20001", "History": "s1", "Date_Last": 1700028803, "Name": "Scene"},
                             {"Bot_ID": "55", "History": "s2", "Date_Last": 1700028804}],
            "Scene_Official": null}})));
        QVERIFY(data);
        const PinnedAiLists pins = PinnedAiLists::fromAnswer(json(J({"list": {
            "Chat_Official": [3], "Chat_Custom": ["10002"], "Scene_Custom": [""], "Scene_Official": []}})));
        const QList<OfficialBotInfo> officials{{QStringLiteral("3"), QStringLiteral("Aria"), QStringLiteral("https://a/3.png")}};
        const auto rows = ConversationRules::aiRows(data->list, pins, officials, json(J({"scene20001": true, "bot3": false})));

        struct Expect { const char *type, *id, *name, *avatar; bool pinned, unread; };
        const Expect expected[] = {
            {"bot", "10001", "Custom", "https://a/c.png", false, false},
            {"bot", "10002", "10002", "", true, false},
            {"bot", "3", "Aria", "https://a/3.png", true, false},
            {"bot", "7", "7", "", false, false},          // not in the cache: ID as name, no picture
            {"scene", "20001", "Scene", "", false, true}, // stored flag read at reload
            {"scene", "", "55", "", true, false},         // no "Multi_ID": empty ID, pinned by ""
        };
        QCOMPARE(rows.size(), int(std::size(expected)));
        for (int i = 0; i < rows.size(); ++i) {
            const auto &r = rows.at(i);
            const Expect &e = expected[i];
            QCOMPARE(r.type, QLatin1String(e.type));
            QCOMPARE(r.botID, QLatin1String(e.id));
            QCOMPARE(r.showName, QLatin1String(e.name));
            QCOMPARE(r.avatar, QLatin1String(e.avatar));
            QCOMPARE(r.isPinned, e.pinned);
            QCOMPARE(r.isUnread, e.unread);
            QVERIFY(r.lastMsgID.isEmpty() && r.conversationID.isEmpty() && r.groupID.isEmpty());
        }
        QCOMPARE(rows.at(2).lastMsgTime, qint64(1700028800 - 28800));
        QCOMPARE(rows.at(2).lastMsg, QStringLiteral("hello"));
    }

    void chatListAnswerShapes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<int>("rows");
        QTest::newRow("all missing") << J({"code":200,"list":{}}) << true << 0;
        QTest::newRow("list not an object") << J({"code":200,"list":[]}) << false << 0;
        QTest::newRow("entry without history") << J({"list":{"Chat_Custom":[{"Bot_ID":"10001","Date_Last":1}]}}) << true << 0;
        QTest::newRow("entry without time") << J({"list":{"Chat_Custom":[{"Bot_ID":"10001","History":"x"}]}}) << true << 0;
        QTest::newRow("time not a number") << J({"list":{"Chat_Custom":[{"Bot_ID":"10001","History":"x","Date_Last":"soon"}]}}) << true << 0;
        QTest::newRow("member not a list") << J({"list":{"Chat_Custom":"x","Chat_Official":[{"Bot_ID":1,"History":"h","Date_Last":5}]}}) << true << 1;
    }
    void chatListAnswerShapes()
    {
        QFETCH(QString, answer);
        QFETCH(bool, parsed);
        QFETCH(int, rows);
        const auto data = ChatListData::fromJson(QJsonDocument::fromJson(answer.toUtf8()).object());
        QCOMPARE(bool(data), parsed);
        if (data)
            QCOMPARE(ConversationRules::aiRows(data->list, {}, {}, {}).size(), rows);
    }

    void pinnedListsStopAtTheFirstFault()
    {
        // Official read, custom is not a list: it and what follows count as empty.
        const auto pins = PinnedAiLists::fromAnswer(json(J({"list": {"Chat_Official": ["1"], "Chat_Custom": 5, "Scene_Official": ["2"]}})));
        QCOMPARE(pins.chatOfficial, QStringList{QStringLiteral("1")});
        QVERIFY(pins.chatCustom.isEmpty() && pins.sceneOfficial.isEmpty());
        QVERIFY(PinnedAiLists::fromAnswer(json(J({"code": 500}))).chatOfficial.isEmpty());
    }

    void orderPinnedFirstThenNewest()
    {
        QList<ConversationData> rows{row(QStringLiteral("a"), 50), row(QStringLiteral("b"), 10, true),
                                     row(QStringLiteral("c"), 90), row(QStringLiteral("d"), 5, true),
                                     row(QStringLiteral("e"), 70)};
        ConversationRules::sortRows(rows);
        QCOMPARE(ids(rows), (QStringList{"bot:b", "bot:d", "bot:c", "bot:e", "bot:a"}));
    }

    void duplicatesKeepTheFirst()
    {
        ConversationData user = row(QStringLiteral("5"), 1);
        user.type = QStringLiteral("user");
        QList<ConversationData> rows{row(QStringLiteral("5"), 1), user, row(QStringLiteral("5"), 9)};
        ConversationRules::dropDuplicates(rows);
        QCOMPARE(ids(rows), (QStringList{"bot:5", "user:5"}));
        QCOMPARE(rows.first().lastMsgTime, qint64(1));
    }

    void suspensionOnAClock()
    {
        UpdateSuspension s;
        QVERIFY(s.isSuspended(0)); // before the first reload
        QVERIFY(s.isSuspended(1000000));
        s.reloadFinished(10000);
        QVERIFY(s.isSuspended(10999)); // within 1 s
        QVERIFY(!s.isSuspended(11000)); // after
        s.reloadFinished(20000); // a reload at another time does not suspend
        QVERIFY(!s.isSuspended(20001));
        s.logout();
        QVERIFY(s.isSuspended(30000));
        QVERIFY(s.isSuspended(90000000));
        s.reloadFinished(40000);
        QVERIFY(s.isSuspended(40500));
        s.reloadFinished(40800); // a second reload within the second restarts it
        QVERIFY(s.isSuspended(41500));
        QVERIFY(!s.isSuspended(41800));
        s.reloadFinished(50000);
        s.logout(); // a log-out cancels a running countdown
        QVERIFY(s.isSuspended(51500));
    }

    void pointsArithmetic_data()
    {
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<qint64>("usage");
        QTest::addColumn<qint64>("paidAfter");
        QTest::addColumn<qint64>("freeAfter");
        QTest::newRow("free covers") << 5ll << 10ll << 3ll << 5ll << 7ll;
        QTest::newRow("free exactly") << 5ll << 10ll << 10ll << 5ll << 0ll;
        QTest::newRow("paid takes the rest") << 5ll << 10ll << 12ll << 3ll << 0ll;
        QTest::newRow("paid never below zero") << 5ll << 10ll << 20ll << 0ll << 0ll;
        QTest::newRow("nothing used") << 5ll << 10ll << 0ll << 5ll << 10ll;
    }
    void pointsArithmetic()
    {
        QFETCH(qint64, paid);
        QFETCH(qint64, free);
        QFETCH(qint64, usage);
        QFETCH(qint64, paidAfter);
        QFETCH(qint64, freeAfter);
        const auto after = ConversationRules::applyUsage({paid, free}, usage);
        QCOMPARE(after.paid, paidAfter);
        QCOMPARE(after.free, freeAfter);
    }

    void aiReplyParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("emotion");
        QTest::newRow("character") << J({"AIType":1,"botID":3,"content":"hi","state":"{happy}{naked}"}) << true << "bot" << "happy";
        QTest::newRow("user-made") << J({"AIType":"2","botID":"10001","content":"hi"}) << true << "bot" << "-";
        QTest::newRow("scene 3") << J({"AIType":3,"botID":"20001"}) << true << "scene" << "-";
        QTest::newRow("scene 4") << J({"AIType":"4","botID":"20001"}) << true << "scene" << "-";
        QTest::newRow("unknown kind") << J({"AIType":9,"botID":"1"}) << true << "bot" << "-";
        QTest::newRow("three parts of state") << J({"botID":"1","state":"{a}{b}{c}"}) << true << "bot" << "-";
        QTest::newRow("no botID") << J({"AIType":1,"content":"hi"}) << false << "" << "";
        QTest::newRow("not JSON") << "hello" << false << "" << "";
        QTest::newRow("array") << "[1,2]" << false << "" << "";
        QTest::newRow("content not text") << J({"botID":"1","content":5}) << false << "" << "";
    }
    void aiReplyParsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, kind);
        QFETCH(QString, emotion);
        const auto reply = AiReply::parse(text);
        QCOMPARE(bool(reply), valid);
        if (!reply)
            return;
        QCOMPARE(reply->chatKind(), kind);
        QCOMPARE(reply->emotion.value_or(QStringLiteral("-")), emotion);
    }

    void displayStateIsKeptForOfficialCharactersOnly_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("hasStored");
        QTest::addColumn<QString>("expected"); // "" when nothing is stored
        const QStringList x;
        QTest::newRow("reply state") << J({"AIType":1,"botID":3,"indexID":"2","state":"{sad}{naked}"}) << false << "3/2/sad/naked";
        QTest::newRow("stored state") << J({"AIType":1,"botID":3}) << true << "3/1/happy/naked";
        QTest::newRow("defaults") << J({"AIType":1,"botID":3}) << false << "3/1/normal/dressed";
        QTest::newRow("unknown emotion") << J({"AIType":1,"botID":3,"state":"{furious}{dressed}"}) << false << "";
        QTest::newRow("unknown dress") << J({"AIType":1,"botID":3,"state":"{sad}{armour}"}) << false << "";
        QTest::newRow("user-made character") << J({"AIType":2,"botID":10001,"state":"{sad}{naked}"}) << false << "";
        QTest::newRow("scene") << J({"AIType":4,"botID":5,"state":"{sad}{naked}"}) << false << "";
        QTest::newRow("index not a number") << J({"AIType":1,"botID":3,"indexID":"x"}) << false << "";
    }
    void displayStateIsKeptForOfficialCharactersOnly()
    {
        QFETCH(QString, reply);
        QFETCH(bool, hasStored);
        QFETCH(QString, expected);
        const auto parsed = AiReply::parse(reply);
        QVERIFY(parsed);
        std::optional<BotDisplayState> stored;
        if (hasStored)
            stored = BotDisplayState{3, 1, QStringLiteral("happy"), QStringLiteral("naked")};
        const auto state = ConversationRules::displayStateAfterReply(*parsed, stored);
        const QString got = state ? QStringLiteral("%1/%2/%3/%4").arg(state->botId).arg(state->index).arg(state->emotion, state->dress)
                                  : QString();
        QCOMPARE(got, expected);
    }

    void noticeDialogs_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("action");
        QTest::newRow("busy character") << J({"AIType":1,"botID":"3","typeDetail":"busy","content":"wait"})
                                        << "wait\nID: 3" << "cancel" << "resend" << int(NoticeDialogSpec::Resend);
        QTest::newRow("busy scene") << J({"AIType":4,"botID":"9","typeDetail":"busy"})
                                    << "\nID: 9" << "" << "ack" << int(NoticeDialogSpec::Close);
        QTest::newRow("no credit") << J({"AIType":4,"botID":"9","typeDetail":"no-credit","content":"empty"})
                                   << "empty" << "cancel" << "jumpToMyAccount" << int(NoticeDialogSpec::OpenAssets);
        QTest::newRow("other") << J({"AIType":1,"botID":"9","typeDetail":"reset","content":"done"})
                               << "done" << "" << "ack" << int(NoticeDialogSpec::Close);
    }
    void noticeDialogs()
    {
        QFETCH(QString, reply);
        QFETCH(QString, content);
        QFETCH(QString, cancel);
        QFETCH(QString, confirm);
        QFETCH(int, action);
        const auto dialogPlan = ConversationRules::noticeDialog(*AiReply::parse(reply));
        QCOMPARE(dialogPlan.content, content);
        QCOMPARE(dialogPlan.cancelKey, cancel);
        QCOMPARE(dialogPlan.confirmKey, confirm);
        QCOMPARE(int(dialogPlan.confirm), action);
    }

    void noticeModelsAndMerge()
    {
        const auto system = SystemNoticeTotalModel::fromJson(json(J({"code": 200, "list": [
            {"ID": 1, "Type": 1, "Pop": 1, "Title": "Old", "Content": "a", "Date_Create": "2026-01-01T10:00:00"},
            {"ID": "2", "Pop": "0", "Title": "Undated"},
            {"ID": 3, "Pop": "1", "Title": "New", "Date_Create": "2026-03-01T10:00:00Z"}]})));
        const auto reward = RewardNoticeTotalModel::fromJson(json(J({"code": 200, "list": [
            {"ID": 1, "User_ID": 1001, "Sponsor_ID": 2002, "Amount": 50, "Date_Create": "2026-02-01T10:00:00"}]})));
        QVERIFY(system && reward);
        QCOMPARE(system->at(1).Title, QStringLiteral("Undated"));
        QVERIFY(!system->at(1).Content);
        QCOMPARE(system->at(1).itmestramp, qint64(0));
        QCOMPARE(reward->first().Amount, QStringLiteral("50"));
        QVERIFY(!reward->first().Message);

        const auto merged = NoticeRules::merge(*system, *reward);
        QStringList order;
        for (const auto &n : merged)
            order.append(n.readKey());
        QCOMPARE(order, (QStringList{"system:3", "reward:1", "system:1", "system:2"}));

        // Unread: some listed notice without a mark; a system and a reward notice never share one.
        QSet<QString> read{QStringLiteral("system:1"), QStringLiteral("system:2"), QStringLiteral("system:3")};
        QVERIFY(NoticeRules::hasUnread(merged, read));
        read.insert(QStringLiteral("reward:1"));
        QVERIFY(!NoticeRules::hasUnread(merged, read));
        // Marks of notices no longer listed do not hide unread rows.
        const QSet<QString> stale{QStringLiteral("system:90"), QStringLiteral("system:91"), QStringLiteral("system:92"),
                                  QStringLiteral("system:93")};
        QVERIFY(NoticeRules::hasUnread(merged, stale));
        QVERIFY(!NoticeRules::hasUnread({}, {}));

        const auto pops = NoticeRules::popups(*system, {QStringLiteral("system:1")});
        QCOMPARE(pops.size(), 1);
        QCOMPARE(pops.first().ID, QStringLiteral("3"));

        QVERIFY(!SystemNoticeTotalModel::fromJson(json(J({"code": "200", "list": []}))));
        QVERIFY(!SystemNoticeTotalModel::fromJson(json(J({"code": 200, "list": {}}))));
        QVERIFY(!RewardNoticeTotalModel::fromJson(json(J({"code": 200}))));
    }
};

QTEST_MAIN(TestConversationRules)
#include "tst_conversation_rules.moc"
