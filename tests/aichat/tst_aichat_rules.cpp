/*
 * Checks the AI chat's rule functions and record parsers with fixed values, without a service or a
 * page. The parsers turn JSON into records or refuse it, and the rules then decide from such
 * records what is shown, sent, exported or offered in a menu. The cases sit mostly on the
 * boundaries, with one value just inside a limit and one just outside. Where a function returns an
 * optional, an absent result is a different outcome from false or empty, and the tests keep the
 * two apart.
 */
#include <QJsonDocument>
#include <QtTest>

#include "features/aichat/common/aichat_rules.h"
#include "models/ai_message.h"
#include "models/character_id.h"
#include "models/chat_records.h"
#include "models/official_bot_models.h"
#include "support/test_support.h"

using namespace AiChatRules;

namespace {
// Text that does not parse gives an empty object and no error, so a typing mistake in a case looks
// like a reply with all members absent.
QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}
// A history entry as the history record reads it; none when the record refuses it.
std::optional<ChatItem> item(const char *json)
{
    // The parse result is dereferenced at once, so the argument must be valid JSON. An empty
    // optional then means that the record itself refused the entry.
    return ChatItem::fromJson(*TNJsonUtil::parse(QByteArray(json)));
}
// Sets just what the time line and notice rules look at. Tests that need a sender or an AI message
// fill those in themselves.
AiChatRecord at(qint64 time, const QString &id = {}, const QString &typeDetail = {})
{
    AiChatRecord r;
    r.time = time;
    r.msgID = id;
    r.typeDetail = typeDetail;
    return r;
}
}

// A slot with a _data partner runs once per row of that partner. QFETCH looks columns up by name,
// so a column and its variable have to be renamed together, and their types have to match.
class TestAiChatRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    // The sheets: slider rounding, placement drags and clamps, reply-order moves, mode members.
    void sheetRules()
    {
        const QList<QPair<double, double>> tenths{{0.46, 0.5}, {0.44, 0.4}, {0.45, 0.5}, {123.456, 123.5}, {50, 50}};
        // Halves round up: 0.45 becomes 0.5, while 0.44 becomes 0.4. QCOMPARE compares doubles
        // with a relative tolerance, so binary rounding noise does not matter.
        for (const auto &[in, out] : tenths)
            QCOMPARE(AiChatRules::roundToTenth(in), out);
        QCOMPARE(AiChatRules::decimalText(0.5), QStringLiteral("0.5"));
        QCOMPARE(AiChatRules::decimalText(1), QStringLiteral("1.0"));
        // At least one decimal is written, so 1 becomes "1.0", but further digits are kept and not
        // rounded to a tenth.
        QCOMPARE(AiChatRules::decimalText(1.25), QStringLiteral("1.25"));

        // 100 right and 50 up on the official stage: 0.2 and 0.1; on a picture 100 and 50.
        auto p = AiChatRules::dragPlacement({}, 100, -50, true);
        // The y axis is flipped, as a drag of -50 raises the offset. The official stage scales
        // pixels by 1/500: 100 / 500 = 0.2 and 50 / 500 = 0.1.
        QVERIFY(qAbs(p.x - 0.2) < 1e-9 && qAbs(p.y - 0.1) < 1e-9);
        p = AiChatRules::dragPlacement({}, 100, -50, false);
        QCOMPARE(p.x, 100.0);
        QCOMPARE(p.y, 50.0);
        // Clamped to what can be shown; a value that is not a number falls back.
        p = AiChatRules::clampPlacement({1e9, -1e9, 99}, false);
        QCOMPARE(p.x, AiChatRules::kPlacementOffsetLimit);
        QCOMPARE(p.y, -AiChatRules::kPlacementOffsetLimit);
        // The scale is held between 0.5 and 3.0: 99 comes down to 3.0 here, and 0.1 goes up to 0.5
        // below.
        QCOMPARE(p.scale, 3.0);
        p = AiChatRules::clampPlacement({qQNaN(), 0, 0.1}, true);
        QCOMPARE(p.x, 0.0);
        QCOMPARE(p.scale, 0.5);

        const QList<QString> rows{"a", "b", "c", "d"};
        // The target is a position in the list before the row is taken out. Moving row 0 to 3
        // therefore puts "a" in front of "d", and 4, the length of the list, means the end.
        QCOMPARE(AiChatRules::moveRow(rows, 0, 3), (QList<QString>{"b", "c", "a", "d"}));
        QCOMPARE(AiChatRules::moveRow(rows, 2, 0), (QList<QString>{"c", "a", "b", "d"}));
        QCOMPARE(AiChatRules::moveRow(rows, 0, 4), (QList<QString>{"b", "c", "d", "a"}));
        // A source row outside the list leaves the order unchanged.
        QCOMPARE(AiChatRules::moveRow(rows, 5, 0), rows);

        // Every member goes, in order; absent ones as null, an absent temperature as the default.
        TNModeData data;
        // Only Mode and Length are set, so the remaining members show how absent values are passed
        // on.
        data.Mode = 1;
        data.Length = 2;
        const auto members = AiChatRules::modeRequestMembers(data);
        QStringList names;
        for (const auto &m : members)
            names << m.first;
        // The checks below address the members by position, so this order has to hold first.
        QCOMPARE(names, (QStringList{"Mode", "Model", "Novel", "Length", "Summary", "Language", "Temperature", "Model_List"}));
        QCOMPARE(members.at(0).second.toInt(), 1);
        QVERIFY(members.at(1).second.isNull());
        QCOMPARE(members.at(3).second.toInt(), 2);
        // Temperature is the exception among the absent members: it goes out as the default and
        // not as null.
        QCOMPARE(members.at(6).second.toDouble(), AiChatRules::kTemperatureDefault);
        QVERIFY(members.at(7).second.isNull());
        // "short" is shown first but is replyIndex 2.
        QCOMPARE(AiChatRules::replyLengths().first().replyIndex, 2);
    }

    void kindCodesAndKeys_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("official");
        QTest::addColumn<int>("code");
        // A bot is official when its id is a number from the range below 10000: 9999 still gives
        // code 1, and 10000 already gives code 2.
        QTest::newRow("official") << "bot" << "25" << true << 1;
        QTest::newRow("last official") << "bot" << "9999" << true << 1;
        QTest::newRow("user-made") << "bot" << "10000" << false << 2;
        QTest::newRow("user-made 10025") << "bot" << "10025" << false << 2;
        // The type outranks the id: a scene is code 4 even though 7 would be an official number
        // for a bot.
        QTest::newRow("scene small id") << "scene" << "7" << false << 4;
        // An id that does not read as a valid number is not official, so a bot with such an id
        // falls to code 2.
        QTest::newRow("not a number") << "bot" << "25x" << false << 2;
        QTest::newRow("negative") << "bot" << "-5" << false << 2;
    }
    void kindCodesAndKeys()
    {
        QFETCH(QString, type);
        QFETCH(QString, id);
        QFETCH(bool, official);
        QFETCH(int, code);
        QCOMPARE(isOfficial(type, id), official);
        QCOMPARE(CharacterId::kindCode(type, id), code);
        // The two keys differ by the underscore: "bot_25" names the chat and "bot25" its unread
        // entry. They cannot be used for each other.
        QCOMPARE(chatKey(type, id), type + "_" + id);
        QCOMPARE(AIMessageFormat::unreadKey(type, id), type + id);
    }

    void idsMustBeNumbers()
    {
        QVERIFY(CharacterId::read("10025").has_value());
        // Only plain ASCII digits pass. "1e3" would satisfy a floating-point parser, and the last
        // entry is a full-width zero, which Unicode counts as a digit.
        for (const char *bad : {"", " 25", "25;DROP", "../1", "1e3", "０"})
            QVERIFY2(!CharacterId::read(QString::fromUtf8(bad)).has_value(), bad);
    }

    void sendDecisionAndBotList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("continueOpen");
        QTest::addColumn<int>("decision");
        QTest::addColumn<bool>("hasBotList");
        // The decisions travel as int, so the enum needs no registration as a meta type for the
        // data table.
        const int nothing = int(SendDecision::Nothing), send = int(SendDecision::Send),
                  confirm = int(SendDecision::ConfirmCommand);
        // Empty text is sent only while continuing is switched on; otherwise nothing happens.
        QTest::newRow("empty, continue on") << "" << true << send << true;
        QTest::newRow("empty, continue off") << "" << false << nothing << true;
        QTest::newRow("text") << "hello" << false << send << true;
        QTest::newRow("/reset") << "/reset" << true << confirm << false;
        QTest::newRow("/resetnow") << "/resetnow" << true << confirm << false;
        QTest::newRow("/resetstart") << "/resetstart" << true << confirm << false;
        QTest::newRow("/regenerate") << "/regenerate" << true << confirm << false;
        // The opening command asks for confirmation like the others but, unlike the reset and
        // regenerate commands, keeps the bot list.
        QTest::newRow("/openChatting") << "/openChatting" << true << confirm << true;
        // Commands match exactly, including case. One trailing blank turns "/reset" into ordinary
        // text, which is sent without confirmation.
        QTest::newRow("/reset with blank is text") << "/reset " << true << send << true;
        QTest::newRow("case differs is text") << "/Reset" << true << send << true;
    }
    void sendDecisionAndBotList()
    {
        QFETCH(QString, text);
        QFETCH(bool, continueOpen);
        QFETCH(int, decision);
        QFETCH(bool, hasBotList);
        QCOMPARE(int(decideSend(text, continueOpen)), decision);
        const auto list = botListFor(text, {"11", "12"});
        // No list at all is the expected result for the reset and regenerate commands, which is
        // not the same as an empty list.
        QCOMPARE(list.has_value(), hasBotList);
        if (list)
            QCOMPARE(*list, QStringList({"11", "12"}));
    }

    void stateToEmotionAndDress_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("emotion");
        QTest::addColumn<QString>("dress");
        QTest::addColumn<bool>("usable");
        QTest::newRow("valid") << "{happy}{dressed}" << "happy" << "dressed" << true;
        // Parsing and recognising are separate steps: "casual" is split off as the dress, but the
        // pair is not usable because the looks do not know it.
        QTest::newRow("unknown dress") << "{happy}{casual}" << "happy" << "casual" << false;
        QTest::newRow("unknown emotion") << "{furious}{naked}" << "furious" << "naked" << false;
        QTest::newRow("one part") << "{happy}" << "" << "" << false;
        QTest::newRow("three parts") << "{a}{b}{c}" << "" << "" << false;
        QTest::newRow("two empty") << "{}{}" << "" << "" << false;
        QTest::newRow("empty") << "" << "" << "" << false;
        QTest::newRow("no braces") << "happy dressed" << "" << "" << false;
    }
    void stateToEmotionAndDress()
    {
        QFETCH(QString, state);
        QFETCH(QString, emotion);
        QFETCH(QString, dress);
        QFETCH(bool, usable);
        const auto parts = AIMessageFormat::parseState(state);
        // "{}{}" has the expected two parts, both empty, whereas a wrong number of parts gives no
        // values. Both have an empty emotion column, so the state itself has to tell them apart.
        if (!emotion.isEmpty() || state == "{}{}") {
            QVERIFY(parts.first && parts.second);
            QCOMPARE(*parts.first, emotion);
            QCOMPARE(*parts.second, dress);
        } else {
            QVERIFY(!parts.first && !parts.second);
        }
        QCOMPARE(OfficialBotLooks::knownExpression(state).has_value(), usable);
    }

    void experienceFromUsage_data()
    {
        QTest::addColumn<QJsonValue>("usage");
        QTest::addColumn<qint64>("points");
        // Whole numbers count, also when written as text. Everything else in the table is worth 0
        // points, and a fraction is dropped rather than cut: 1.5 gives 0, not 1.
        QTest::newRow("number") << QJsonValue(120) << qint64(120);
        QTest::newRow("text") << QJsonValue("120") << qint64(120);
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << qint64(0);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0);
        QTest::newRow("not a number") << QJsonValue("lots") << qint64(0);
        QTest::newRow("fraction") << QJsonValue(1.5) << qint64(0);
        QTest::newRow("object") << QJsonValue(QJsonObject{{"n", 1}}) << qint64(0);
    }
    void experienceFromUsage()
    {
        QFETCH(QJsonValue, usage);
        QFETCH(qint64, points);
        QCOMPARE(usagePoints(usage), points);
    }

    void replyMappingPerContentType_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("msgType");
        QTest::addColumn<qint64>("time");
        QTest::newRow("text") << R"({"botID":"25","contentType":1,"content":"**hi**","AI_MsgID":"m1","AI_MsgTime":1700000000})"
                              << true << "text" << qint64(1700000000);
        // Numbers and texts are interchangeable for the id, the content type and the time: 25, "2"
        // and "17" read as "25", 2 and 17.
        QTest::newRow("tip as text") << R"({"botID":25,"contentType":"2","content":"tip","AI_MsgTime":"17"})" << true << "tip"
                                     << qint64(17);
        // Content and time may be absent in a character reply; the time then reads as 0.
        QTest::newRow("alert") << R"({"botID":"25","contentType":3})" << true << "alert" << qint64(0);
        // A content type without a meaning of its own is shown as text and does not cause a
        // refusal.
        QTest::newRow("other type") << R"({"botID":"25","contentType":9,"content":"x"})" << true << "text" << qint64(0);
        // A member that is present with the wrong type makes the parser refuse the whole reply,
        // where an absent one would be accepted.
        QTest::newRow("time not integer") << R"({"botID":"25","contentType":1,"AI_MsgTime":"soon"})" << false << "" << qint64(0);
        QTest::newRow("content not text") << R"({"botID":"25","contentType":1,"content":5})" << false << "" << qint64(0);
        QTest::newRow("state not text") << R"({"botID":"25","state":[1]})" << false << "" << qint64(0);
    }
    void replyMappingPerContentType()
    {
        QFETCH(QString, json);
        QFETCH(bool, parsed);
        QFETCH(QString, msgType);
        QFETCH(qint64, time);
        // The temporary byte array lives until the end of this full expression, so the pointer
        // stays valid while obj() reads it.
        const auto reply = parseCharacterReply(obj(json.toUtf8().constData()));
        QCOMPARE(reply.has_value(), parsed);
        // A refused reply has no record, so the remaining columns do not apply to it.
        if (!reply)
            return;
        QCOMPARE(reply->record.msgType, msgType);
        QCOMPARE(reply->record.time, time);
        QCOMPARE(reply->record.sender, QString("25"));
        QVERIFY(reply->record.isAIMessage);
    }

    void sceneRepliesNeedTime()
    {
        // A scene reply without a time is refused, while a character reply in the same state is
        // accepted with time 0.
        QVERIFY(!parseSceneReply(obj(R"({"botID":"7","charID":"11","contentType":1,"content":"x"})")));
        const auto r = parseSceneReply(obj(R"({"botID":7,"charID":11,"contentType":1,"content":"x","AI_MsgTime":5})"));
        QVERIFY(r);
        QCOMPARE(r->charID, QString("11"));
        QCOMPARE(r->botID, QString("7"));
    }

    void repliesAndEchoesBelongToThisChat_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("belongs");
        QTest::newRow("same id, kind 2") << R"({"botID":"10025","AIType":2})" << "bot" << "10025" << true;
        // A reply that names no kind is judged by its id alone.
        QTest::newRow("kind absent") << R"({"botID":"10025"})" << "bot" << "10025" << true;
        QTest::newRow("other id") << R"({"botID":"10026","AIType":2})" << "bot" << "10025" << false;
        // The id matches, but kind 4 is a scene. Characters and scenes can share a number, so
        // comparing ids would not be enough.
        QTest::newRow("scene reply in character chat") << R"({"botID":"25","AIType":4})" << "bot" << "25" << false;
        QTest::newRow("character reply in scene") << R"({"botID":"7","AIType":1})" << "scene" << "7" << false;
        // A reply without an id still parses, but it belongs to no chat.
        QTest::newRow("missing id reads null") << R"({"AIType":2})" << "bot" << "10025" << false;
    }
    void repliesAndEchoesBelongToThisChat()
    {
        QFETCH(QString, json);
        QFETCH(QString, type);
        QFETCH(QString, id);
        QFETCH(bool, belongs);
        const auto reply = parseCharacterReply(obj(json.toUtf8().constData()));
        QVERIFY(reply);
        QCOMPARE(replyBelongs(*reply, type, id), belongs);

        // An echo is compared by chat type and id together. These checks do not depend on the row
        // and simply repeat with each one.
        AiChatRecord echo;
        echo.botID = "7";
        echo.chatType = "scene";
        QVERIFY(echoBelongs(echo, "scene", "7"));
        QVERIFY(!echoBelongs(echo, "bot", "7"));
        QVERIFY(!echoBelongs(echo, "scene", "8"));
    }

    void historyEntries()
    {
        const QList<SceneRole> roles = {{"11", "Mo", "https://a/mo.png"}};
        const auto userEntry = item(R"({"role":"user","content":"hi","MsgID":"u1","timestamp":10})");
        QVERIFY(userEntry);
        const AiChatRecord user = historyRecord(*userEntry, "7", "https://a/s.png", "123", roles);
        QCOMPARE(user.sender, QString("123"));
        QVERIFY(!user.isAIMessage);
        const auto speakerEntry = item(R"({"role":"bot","ID":11,"type":1,"content":"x"})");
        QVERIFY(speakerEntry);
        const AiChatRecord speaker = historyRecord(*speakerEntry, "7", "https://a/s.png", "123", roles);
        // The numeric ID 11 finds the role with id "11", which supplies the name and picture. The
        // sender stays the scene's own id, "7".
        QCOMPARE(speaker.nickName, QString("Mo"));
        QCOMPARE(speaker.avatar, QString("https://a/mo.png"));
        // In a stored entry type 1 is a tip, whereas in a live reply content type 1 is text and 2
        // is the tip. The two numberings must not be mixed.
        QCOMPARE(speaker.msgType, QString("tip"));
        QCOMPARE(speaker.sender, QString("7"));
        const auto strangerEntry = item(R"({"role":"bot","ID":"99"})");
        QVERIFY(strangerEntry);
        const AiChatRecord stranger = historyRecord(*strangerEntry, "7", "https://a/s.png", "123", roles);
        // A speaker who is not among the roles gets the picture of the chat and an empty name.
        QCOMPARE(stranger.avatar, QString("https://a/s.png"));
        QCOMPARE(stranger.nickName, QString());
        QCOMPARE(stranger.msgID, QString());
        QCOMPARE(stranger.time, qint64(0));
        // The role is required, since it decides whose message this is. A missing id or timestamp
        // is tolerated, but a timestamp that is not a number is refused.
        QVERIFY(!item(R"({"content":"no role"})"));
        QVERIFY(!item(R"({"role":"bot","timestamp":"later"})"));
    }

    void timeLineAndNoticeRules()
    {
        // Newest first.
        const QList<AiChatRecord> list = {at(3000, "d"), at(2099, "c", "reset"), at(1199, "b"), at(299, "a")};
        // A row is compared with the next older one, at index + 1. The line needs a gap of more
        // than 900 s: 3000 - 2099 = 901 shows it, 2099 - 1199 = 900 does not.
        QCOMPARE(showTimeLine(list, 3), true);   // the oldest
        QCOMPARE(showTimeLine(list, 2), false);  // 900 s after the oldest
        QCOMPARE(showTimeLine(list, 1), false);  // 900 s
        QCOMPARE(showTimeLine(list, 0), true);   // 901 s
        QCOMPARE(showAiNotice(list, 3), true);
        QCOMPARE(showAiNotice(list, 1), true);   // a reset reply
        QCOMPARE(showAiNotice(list, 0), false);
        // An index beyond the list answers false and reads nothing.
        QCOMPARE(showTimeLine(list, 9), false);
    }

    void regenerateRowAndMenu()
    {
        AiChatRecord reply = at(10, "r1");
        reply.isAIMessage = true;
        reply.sender = "25";
        AiChatRecord mine = at(5, "u1");
        mine.sender = "123";
        // The base case that the refusals below vary one condition at a time: the newest message,
        // in a bot chat, from the AI, with an id and not an alert.
        QVERIFY(showRegenerateRow({reply, mine}, 0, "bot", "123"));
        QVERIFY(!showRegenerateRow({reply, mine}, 0, "scene", "123"));
        // The same reply one row further down is no longer the newest, so it cannot be
        // regenerated.
        QVERIFY(!showRegenerateRow({mine, reply}, 1, "bot", "123"));
        QVERIFY(!showRegenerateRow({mine, reply}, 0, "bot", "123"));
        AiChatRecord alert = reply;
        alert.msgType = "alert";
        QVERIFY(!showRegenerateRow({alert}, 0, "bot", "123"));
        AiChatRecord noId = reply;
        noId.msgID.clear();
        QVERIFY(!showRegenerateRow({noId}, 0, "bot", "123"));

        // Delete and edit need a message id and a chat with an AI, and an alert cannot be copied.
        // A reply without an id is therefore left with copy alone.
        QCOMPARE(menuItems(reply, "bot"), QStringList({"copy", "delete", "edit"}));
        QCOMPARE(menuItems(reply, "user"), QStringList({"copy"}));
        QCOMPARE(menuItems(alert, "scene"), QStringList({"delete", "edit"}));
        QCOMPARE(menuItems(noId, "bot"), QStringList({"copy"}));
    }

    void dragFormulas()
    {
        const double H = 600, B = 100;
        // With a height of 600 and 100 for B, L is (100 - 16.67) * 1.075 = 89.58 percent, and Tmax
        // is just under 537.5.
        const double L = (100 - 100 * B / H) * 1.075;
        QCOMPARE(lowestPercent(H, B), L);
        const double Tmax = H * L / 100 * 0.99999;
        QCOMPARE(lowestDistance(H, B), Tmax);
        QVERIFY(qFuzzyCompare(Tmax, 0.99999 * 1.075 * (H - B)));

        // A step adds d and never goes below 0; it shows the list.
        auto s = dragUpdate(40, 40, H, B, 25);
        // The step is added to the first argument: 40 + 25 = 65. Below, 10 - 50 would be negative
        // and is held at 0.
        QCOMPARE(s.topDistance, 65.0);
        QCOMPARE(s.showList, std::optional<bool>(true));
        QCOMPARE(dragUpdate(10, 10, H, B, -50).topDistance, 0.0);
        // A step that starts below the lowest position goes back to it and leaves the list alone.
        s = dragUpdate(600, H * (L + 1) / 100, H, B, 10);
        // L + 1 percent of 600 is about 543.5, past the lowest position of about 537.5, so the
        // step of 10 is ignored and the distance is set to Tmax.
        QCOMPARE(s.topDistance, Tmax);
        // An empty showList means that the current visibility stays as it is, which differs from
        // false, the request to hide the list.
        QVERIFY(!s.showList);

        // Release: under 5 % snaps to the top; beyond 90 % of the lowest position rests there.
        QCOMPARE(dragEnd(0.049 * H, H, B).topDistance, 0.0);
        QVERIFY(!dragEnd(0.049 * H, H, B).showList);
        // 91 percent of the lowest position is about 489, beyond the threshold of about 484, so
        // the sheet drops to Tmax and the list is hidden.
        s = dragEnd(H * 0.91 * L / 100, H, B);
        QCOMPARE(s.topDistance, Tmax);
        QCOMPARE(s.showList, std::optional<bool>(false));
        // Between the two snapping zones, here from 30 to about 484, the sheet stays where it was
        // released.
        QCOMPARE(dragEnd(200, H, B).topDistance, 200.0);

        QVERIFY(initialShowList(40, H, B));
        // The starting state follows the same 90 percent threshold as the release, so a sheet that
        // opens at rest begins with its list hidden.
        QVERIFY(!initialShowList(H * 0.91 * L / 100, H, B));
        QVERIFY(initialShowList(40, 0, 0)); // not laid out yet
    }

    void inputByteLimit()
    {
        const QString threeByte = QString(2000, QChar(0x4E2D)); // 2000 x 3 bytes
        // The limit is 6000 bytes of UTF-8 and not a number of characters: 2000 * 3 = 6000 just
        // fits, and one more letter does not.
        QVERIFY(fitsInputLimit(threeByte));
        QVERIFY(!fitsInputLimit(threeByte + "a"));
        QVERIFY(fitsInputLimit(QString(6000, 'a')));
        QVERIFY(!fitsInputLimit(QString(6001, 'a')));
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, two UTF-16 units
        QVERIFY(fitsInputLimit(QString(5996, 'a') + emoji));
        // 5997 + 4 = 6001 bytes is too long, although the string has only 5999 UTF-16 units.
        // Checking QString::size() would let it through.
        QVERIFY(!fitsInputLimit(QString(5997, 'a') + emoji));
    }

    void storylineActivity()
    {
        // A fixed time is passed in as now, so the result does not depend on the day the test
        // runs.
        const QDateTime now = QDateTime::fromString("2026-03-10 12:00:00", "yyyy-MM-dd HH:mm:ss");
        const QString fmt = "yyyy-MM-dd HH:mm:ss";
        // Six days and 23 hours ago still counts as active, and exactly seven days ago no longer
        // does. A time in the future is active too.
        QCOMPARE(isActive(now.addDays(-6).addSecs(-23 * 3600).toString(fmt), now), std::optional<bool>(true));
        QCOMPARE(isActive(now.addDays(-7).toString(fmt), now), std::optional<bool>(false));
        QCOMPARE(isActive(now.addSecs(3600).toString(fmt), now), std::optional<bool>(true));
        // The negation tests for an absent value, not for false: a time that cannot be read gives
        // no answer about activity.
        QVERIFY(!isActive("", now));
        QVERIFY(!isActive("yesterday", now));
    }

    void transcriptHeadersAndText()
    {
        // The fields are filled by position: chat type, chat name, storyline number, storyline
        // title, user id and user name.
        TranscriptContext official{"bot", "Kai", "1", "Dawn", "123", "Ann"};
        AiChatRecord reply = at(0);
        reply.isAIMessage = true;
        reply.sender = "25";
        QCOMPARE(transcriptHeader(reply, official), QString("[Kai-SL1-Dawn]"));
        TranscriptContext scene{"scene", "Harbour", "2", "Night", "123", ""};
        AiChatRecord mo = reply;
        mo.nickName = "Mo";
        // A scene adds the speaker's name at the end, because several characters share one chat.
        QCOMPARE(transcriptHeader(mo, scene), QString("[Harbour-SL2-Night-Mo]"));
        AiChatRecord mine = at(0);
        mine.sender = "123";
        // The scene context has no user name, so the header falls back to the user id; the other
        // context supplies "Ann".
        QCOMPARE(transcriptHeader(mine, scene), QString("[123]"));
        QCOMPARE(transcriptHeader(mine, official), QString("[Ann]"));
        TranscriptContext person{"user", "Lee", "1", "x", "123", "Ann"};
        // In a chat with a person the header is the bare name, and the storyline fields are
        // ignored even though they are filled.
        QCOMPARE(transcriptHeader(reply, person), QString("[Lee]"));

        reply.content = "Hello";
        const QString text = transcript({reply}, official);
        const QStringList lines = text.split('\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[1], QString("[Kai-SL1-Dawn]"));
        QCOMPARE(lines[2], QString("Hello"));
        QCOMPARE(lines[3], QString(28, '='));
        QVERIFY(!text.contains('}'));
        // Without messages the result is empty text, with no header or separator.
        QCOMPARE(transcript({}, official), QString());
    }
};

QTEST_MAIN(TestAiChatRules)
#include "tst_aichat_rules.moc"
