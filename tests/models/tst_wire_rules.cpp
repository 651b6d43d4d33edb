// The wire rules of the AI conversation have one owner each; every area that reads the same text
// must come to the same answer. Each table below feeds one set of texts through the owner and
// through every reader of it (the chat page, the chats list, the records of the service's
// answers) and checks that they agree.

#include <QJsonDocument>
#include <QtTest>
#include <limits>

#include "features/aichat/chat_page/tn_chat2_bot_view_model.h"
#include "features/aichat/common/aichat_rules.h"
#include "features/conversations/chat_list/conversation_rules.h"
#include "features/conversations/chat_list/conversations_im.h"
#include "features/conversations/data/conversation_model.h"
#include "models/ai_message.h"
#include "models/archive_records.h"
#include "models/character_id.h"
#include "models/official_bot_models.h"
#include "foundation/tn_json.h"
#include "services/session/official_bot_service.h"
#include "services/tn_v2_message_model.h"
#include "support/test_support.h"

namespace {
// Marks "no number" in the tables, since a plain qint64 column can't be left empty. A row can
// therefore never expect a real -1, and the negative case in the number table uses -7 instead.
constexpr qint64 kNone = -1;

// Text that doesn't parse, or whose top level isn't an object, comes back as an empty object, so a
// mistyped row shows up as a failed comparison on a missing member and not as a crash.
QJsonObject objectOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}
}

// QtTest pairs the slots by name: the slot ending in _data fills a table, and the slot without the
// suffix runs once for each row. The QFETCH names and types have to match the columns, and each
// row streams its values in column order.
class TestWireRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    // ---- the AI reply ----------------------------------------------------------------------
    void aiReplyReadersAgree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decodes");     // AIMessage
        QTest::addColumn<bool>("chatPage");    // shown by the chat page of a character
        QTest::addColumn<bool>("scenePage");   // shown by the chat page of a scene (never for "AIType" 1)
        QTest::addColumn<bool>("chatsList");   // moves a row of the chats list
        QTest::addColumn<qint64>("time");      // seconds, kNone when absent
        // The %1 takes the members that vary from row to row and comes last, so a row may also
        // repeat a member that the base already has.
        const QString base = QStringLiteral(R"({"AIType":1,"botID":"25","contentType":1,"content":"hi","AI_MsgID":"m1",%1})");
        auto with = [&](const char *members) { return base.arg(QLatin1String(members)); };
        QTest::newRow("plain") << with(R"("AI_MsgTime":1700000000,"state":"{happy}{casual}")") << true << true << false << true << qint64(1700000000);
        QTest::newRow("time as text") << with(R"("AI_MsgTime":"1700000000")") << true << true << false << true << qint64(1700000000);
        // A time that is present but unreadable doesn't stop the record from decoding, yet the
        // pages and the list turn the reply down. The two rows without a time, absent or null,
        // also expect kNone but stay visible, so the readers have to tell "no time" from "bad
        // time".
        QTest::newRow("time soon") << with(R"("AI_MsgTime":"soon")") << true << false << false << false << kNone;
        QTest::newRow("time 1.5") << with(R"("AI_MsgTime":1.5)") << true << false << false << false << kNone;
        QTest::newRow("no time") << with(R"("state":"")") << true << true << false << true << kNone;
        QTest::newRow("null time") << with(R"("AI_MsgTime":null)") << true << true << false << true << kNone;
        // The next three rows decode but have no usable ID: empty, with a leading blank, or
        // absent. The time is still read as 5, which shows that the ID alone keeps the reply off
        // the pages and out of the list.
        QTest::newRow("empty botID") << QStringLiteral(R"({"botID":"","content":"x","AI_MsgTime":5})") << true << false << false << false << qint64(5);
        QTest::newRow("blank botID") << QStringLiteral(R"({"botID":" 25","content":"x","AI_MsgTime":5})") << true << false << false << false << qint64(5);
        QTest::newRow("no botID") << QStringLiteral(R"({"content":"x","AI_MsgTime":5})") << true << false << false << false << qint64(5);
        // A number is taken in its text form, so 25 names the same chat as "25". With no AIType in
        // the text, both kinds of page accept the reply.
        QTest::newRow("numeric botID") << QStringLiteral(R"({"botID":25,"content":"x","AI_MsgTime":5})") << true << true << true << true << qint64(5);
        // AIType 4 is the mirror of the base text: the scene page shows it and the character page
        // doesn't, while the chats list takes both kinds.
        QTest::newRow("scene reply") << QStringLiteral(R"({"AIType":4,"botID":"30","charID":"31","content":"x","AI_MsgTime":5})") << true << false << true << true << qint64(5);
        QTest::newRow("no indexID") << QStringLiteral(R"({"botID":"25","AI_MsgTime":5})") << true << true << true << true << qint64(5);
        // The finished text holds contentType twice, 1 from the base and then 3. The checks
        // compare each reader's alert answer with the owner's, so all of them have to settle on
        // the same one of the two.
        QTest::newRow("contentType 3") << with(R"("AI_MsgTime":5,"contentType":3)") << true << true << false << true << qint64(5);
        QTest::newRow("contentType text 3") << with(R"("AI_MsgTime":5,"contentType":"3")") << true << true << false << true << qint64(5);
        // A state that doesn't split into two parts costs the reply nothing but its look; it is
        // still shown and still moves the row.
        QTest::newRow("state one part") << with(R"("AI_MsgTime":5,"state":"{happy}")") << true << true << false << true << qint64(5);
        QTest::newRow("state three parts") << with(R"("AI_MsgTime":5,"state":"{a}{b}{c}")") << true << true << false << true << qint64(5);
        QTest::newRow("state two empty") << with(R"("AI_MsgTime":5,"state":"{}{}")") << true << true << false << true << qint64(5);
        // From here on the wrong type of a member, or of the whole text, makes decoding fail. The
        // time column is then never compared, because the test returns before it reaches the time.
        QTest::newRow("state not text") << QStringLiteral(R"({"botID":"25","state":1,"AI_MsgTime":5})") << false << false << false << false << kNone;
        QTest::newRow("content not text") << QStringLiteral(R"({"botID":"25","content":[],"AI_MsgTime":5})") << false << false << false << false << kNone;
        QTest::newRow("not an object") << QStringLiteral("[1]") << false << false << false << false << kNone;
        QTest::newRow("not JSON") << QStringLiteral("hello") << false << false << false << false << kNone;
    }
    void aiReplyReadersAgree()
    {
        QFETCH(QString, text);
        QFETCH(bool, decodes);
        QFETCH(bool, chatPage);
        QFETCH(bool, scenePage);
        QFETCH(bool, chatsList);
        QFETCH(qint64, time);

        const auto owner = AIMessage::fromText(text);
        QCOMPARE(owner.has_value(), decodes);
        // Both record types are read from every text, whatever its AIType, and must accept or
        // refuse it together.
        const auto sceneOwner = SceneAIMessage::fromText(text);
        QCOMPARE(sceneOwner.has_value(), decodes);

        // The chat page shows a reply only in the chat it names, and only readable IDs open a chat.
        auto shownBy = [&](const QString &chatType) -> std::optional<AiChatRules::ParsedReply> {
            // The reply's own botID is passed as the ID of the open chat, so no row fails merely
            // because another chat is open. What decides is whether the text reads, whether the ID
            // is readable and whether the reply fits the chat type.
            const auto reply = AiChatRules::readReply(chatType, text);
            if (!reply || !CharacterId::read(reply->botID) || !AiChatRules::replyBelongs(*reply, chatType, reply->botID))
                return std::nullopt;
            return reply;
        };
        const auto page = shownBy(QStringLiteral("bot"));
        const auto scene = shownBy(QStringLiteral("scene"));
        const auto row = AiReply::parse(text);
        QCOMPARE(page.has_value(), chatPage);
        QCOMPARE(scene.has_value(), scenePage);
        QCOMPARE(row.has_value(), chatsList);
        // Rows that don't decode have been fully checked by now, and the comparisons below
        // dereference the owner.
        if (!owner)
            return;

        const auto ownerTime = owner->time();
        QCOMPARE(ownerTime.seconds.value_or(kNone), time);
        if (page) {
            QCOMPARE(page->botID, owner->botID);
            QCOMPARE(page->record.sender, owner->botID);
            QCOMPARE(page->record.content, owner->content.value_or(QString()));
            QCOMPARE(page->record.msgID, owner->AI_MsgID.value_or(QString()));
            // The page's record keeps a plain number, so an absent time becomes 0 there, while the
            // list's record keeps it absent. For the row "no time" the owner has no seconds,
            // record.time is 0 and row->time is still empty.
            QCOMPARE(page->record.time, ownerTime.seconds.value_or(0));
            QCOMPARE(page->contentType == QLatin1String("3"), owner->isAlert());
            // An empty kind is shown as "text", so the page's record is expected to name a type
            // even when the reply doesn't.
            QCOMPARE(page->record.msgType, owner->kind().isEmpty() ? QStringLiteral("text") : owner->kind());
            QCOMPARE(page->state, owner->state);
        }
        if (scene) {
            QCOMPARE(scene->botID, sceneOwner->botID.value_or(QString()));
            // The time is dereferenced without a check. That holds because the three rows with
            // scenePage true all carry the time 5; a new row of that kind needs a readable time as
            // well.
            QCOMPARE(scene->record.time, *sceneOwner->time().seconds);
            QCOMPARE(scene->contentType == QLatin1String("3"), sceneOwner->isAlert());
        }
        if (row) {
            QCOMPARE(row->botID, owner->botID);
            QCOMPARE(row->indexID, owner->indexID);
            QCOMPARE(row->content, owner->content.value_or(QString()));
            QCOMPARE(row->time, ownerTime.seconds);
            QCOMPARE(row->isNotice(), owner->isAlert());
            QCOMPARE(row->emotion, owner->emotion);
            QCOMPARE(row->dress, owner->dress);
        }
    }

    void stateReadersAgree_data()
    {
        QTest::addColumn<QString>("state");
        // The dash keeps an absent name apart from an empty one: "{}{}" has two parts that are
        // both empty, while "{happy}" gives no names at all.
        QTest::addColumn<QString>("emotion"); // "-" when absent
        QTest::addColumn<QString>("dress");
        QTest::addColumn<bool>("stageShows"); // both names known to the official characters
        // Splitting and knowing are separate steps. Both names are read from this state, but the
        // stage refuses it; since the next row passes with the same emotion, it is the dress
        // "casual" that isn't on the list.
        QTest::newRow("happy casual") << "{happy}{casual}" << "happy" << "casual" << false;
        QTest::newRow("happy naked") << "{happy}{naked}" << "happy" << "naked" << true;
        QTest::newRow("one part") << "{happy}" << "-" << "-" << false;
        QTest::newRow("three parts") << "{a}{b}{c}" << "-" << "-" << false;
        QTest::newRow("two empty") << "{}{}" << "" << "" << false;
        QTest::newRow("empty") << "" << "-" << "-" << false;
    }
    void stateReadersAgree()
    {
        QFETCH(QString, state);
        QFETCH(QString, emotion);
        QFETCH(QString, dress);
        QFETCH(bool, stageShows);
        // The object is built member by member and then serialised, so whatever a row puts into
        // the state is escaped properly and reaches the readers unchanged.
        QJsonObject json{{QStringLiteral("AIType"), 1}, {QStringLiteral("botID"), QStringLiteral("3")},
                         {QStringLiteral("state"), state}, {QStringLiteral("AI_MsgTime"), 5}};
        const QString text = QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
        const auto owner = AIMessage::fromText(text);
        QVERIFY(owner);
        QCOMPARE(owner->emotion.value_or(QStringLiteral("-")), emotion);
        QCOMPARE(owner->dress.value_or(QStringLiteral("-")), dress);
        const auto row = AiReply::parse(text);
        QVERIFY(row);
        QCOMPARE(row->emotion, owner->emotion);
        QCOMPARE(row->dress, owner->dress);
        // The stage of the chat page and the stored display state of the chats list take the same
        // names from the same list.
        QCOMPARE(OfficialBotLooks::knownExpression(state).has_value(), stageShows);
        // No earlier display state is passed in, so a stored result can come only from this reply.
        // For states the stage doesn't know, the result is left unchecked.
        const auto stored = ConversationRules::displayStateAfterReply(*row, std::nullopt);
        if (stageShows) {
            QVERIFY(stored);
            QCOMPARE(stored->emotion, emotion);
            QCOMPARE(stored->dress, dress);
        }
        // These two comparisons don't depend on the row; they hold the service's lists to the same
        // names that the stage uses.
        QCOMPARE(OfficialBotService::botEmotion(), OfficialBotLooks::emotions());
        QCOMPARE(OfficialBotService::botDress(), OfficialBotLooks::dresses());
    }

    // ---- IDs and the official-ID rule --------------------------------------------------------
    void idReadersAgree_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("official");
        QTest::newRow("-5") << "-5" << false << false;
        QTest::newRow("blank 25") << " 25" << false << false;
        QTest::newRow("+25") << "+25" << false << false;
        QTest::newRow("25") << "25" << true << true;
        QTest::newRow("0") << "0" << true << true;
        // The official range ends here: 9999 is still official and 10000 is not, though both are
        // readable.
        QTest::newRow("9999") << "9999" << true << true;
        QTest::newRow("10000") << "10000" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("abc") << "abc" << false << false;
        // Twenty digits go past 9223372036854775807, the largest 64-bit value, so the ID is
        // unreadable and must not wrap round or be cut to fit. The next row is that largest value
        // itself, which still reads.
        QTest::newRow("20 nines") << "99999999999999999999" << false << false;
        QTest::newRow("largest") << "9223372036854775807" << true << false;
        // Only ASCII digits make an ID. A test such as QChar::isDigit would accept this character
        // too.
        QTest::newRow("full-width digit") << "\xef\xbc\x90" << false << false;
    }
    void idReadersAgree()
    {
        QFETCH(QString, id);
        QFETCH(bool, readable);
        QFETCH(bool, official);
        QCOMPARE(CharacterId::read(id).has_value(), readable);
        QCOMPARE(CharacterId::isOfficial(id), official);
        // An unreadable ID isn't official, so it falls under code 2. For "abc" kindCode gives 2
        // but requestKind gives nothing, which is compared as 0 below. For "25" both give 1, and
        // for "10000" both give 2.
        const int code = official ? 1 : 2;
        QCOMPARE(CharacterId::kindCode(QStringLiteral("bot"), id), code);
        // A scene has code 4 whatever its ID looks like, even when the ID can't be read.
        QCOMPARE(CharacterId::kindCode(QStringLiteral("scene"), id), 4);
        // The request refuses an ID it cannot read.
        QCOMPARE(CharacterId::requestKind(QStringLiteral("bot"), id).value_or(0), readable ? code : 0);
        // The chat page.
        QCOMPARE(AiChatRules::isOfficial(QStringLiteral("bot"), id), official);
        TnChat2BotViewModel vm(id, QStringLiteral("bot"), QString(), QString());
        QCOMPARE(vm.isOfficial(), official);
        QCOMPARE(vm.kindCode(), code);
        // The chats list: edit type and the pinned list a row belongs to.
        QCOMPARE(ConversationRules::editTypeOf(QStringLiteral("bot"), id), code);
        QCOMPARE(ConversationRules::editTypeOf(QStringLiteral("scene"), id), 4);
        // The ID goes into just one of the two lists, the one that matches the expected kind. The
        // row is found as pinned only if pinnedState picks its list by the same rule; unreadable
        // IDs count as custom here.
        PinnedAiLists pins;
        (official ? pins.chatOfficial : pins.chatCustom).append(id);
        ConversationData row;
        row.type = QStringLiteral("bot");
        row.botID = id;
        QCOMPARE(ConversationRules::pinnedState(pins, row), std::optional<bool>(true));
    }

    // ---- whole numbers from answers ---------------------------------------------------------
    // Numbers outside the 64-bit range, or with a fraction, are no number at all to any reader
    // (a plain cast of such a double is undefined).
    void wholeNumberReadersAgree_data()
    {
        // The value is pasted into the JSON unchanged, so a text value has to bring its own
        // quotes, as "\"40\"" does.
        QTest::addColumn<QString>("value"); // JSON text of the value
        QTest::addColumn<qint64>("number"); // kNone: not a whole number
        QTest::newRow("small") << "25" << qint64(25);
        QTest::newRow("negative") << "-7" << qint64(-7);
        // A double can't hold this value: the nearest one is 9223372036854775808, which is already
        // out of range. The number has to be kept as an integer from the parser onwards to pass.
        QTest::newRow("largest 64-bit") << "9223372036854775807" << qint64(9223372036854775807LL);
        // Only slightly above the largest 64-bit value, so a check that merely counts digits would
        // let it through.
        QTest::newRow("a time far past 64 bits") << "9285458071700000000" << kNone;
        QTest::newRow("twenty threes") << "33333333333333333333" << kNone;
        QTest::newRow("2e99") << "2e99" << kNone;
        QTest::newRow("-1e30") << "-1e30" << kNone;
        QTest::newRow("fraction") << "1.5" << kNone;
        QTest::newRow("whole as real") << "12.0" << qint64(12);
        QTest::newRow("text digits") << "\"40\"" << qint64(40);
        // A QVariant holding true converts to 1 if asked for a number, so the variant reader has
        // to look at the type first.
        QTest::newRow("true") << "true" << kNone;
    }
    void wholeNumberReadersAgree()
    {
        QFETCH(QString, value);
        QFETCH(qint64, number);
        const std::optional<qint64> expected = number == kNone ? std::nullopt : std::optional<qint64>(number);
        const QJsonObject object = objectOf(QStringLiteral(R"({"n":%1})").arg(value));
        const QJsonValue v = object.value(QStringLiteral("n"));
        // The same value is read once as a QJsonValue and once as a QVariant, because the records
        // below are built from both forms.
        QCOMPARE(TNJsonUtil::wholeNumber(v), expected);
        QCOMPARE(TNJsonUtil::wholeNumber(v.toVariant()), expected);

        // A saved history entry: an unreadable time or type reads as 0.
        const HistoryLog log = HistoryLog::fromVariant(QVariantMap{{"timestamp", v.toVariant()}, {"type", v.toVariant()}});
        QCOMPARE(log.timestamp, expected.value_or(0));
        QCOMPARE(log.type, expected.value_or(0));

        // A message of the chat page: a time that is no number refuses the record; a text time
        // is refused too (the record keeps numbers only).
        const auto message = TNV2MessagModel::fromJson(
            objectOf(QStringLiteral(R"({"msgID":"m","itemType":1,"time":%1})").arg(value)));
        QCOMPARE(message.has_value(), expected.has_value() && !v.isString());
        if (message)
            QCOMPARE(message->time, *expected);
        const auto typed = TNV2MessagModel::fromJson(objectOf(QStringLiteral(R"({"msgID":"m","itemType":%1})").arg(value)));
        // The item type has a narrower range than the time. The largest 64-bit value is accepted
        // as a time but refused as an item type, -7 passes as both, and the text "40" is refused
        // as both although wholeNumber reads it as 40.
        const bool fitsInt = expected && !v.isString() && *expected >= std::numeric_limits<int>::min()
                             && *expected <= std::numeric_limits<int>::max();
        QCOMPARE(typed.has_value(), fitsInt);
    }

    // ---- JSON values as text -----------------------------------------------------------------
    void textFormReadersAgree_data()
    {
        QTest::addColumn<QString>("value"); // JSON text of the value
        QTest::addColumn<QString>("text");  // its text form
        QTest::newRow("1.23456789") << "1.23456789" << "1.23456789";
        QTest::newRow("0.1") << "0.1" << "0.1";
        QTest::newRow("whole") << "25" << "25";
        // A whole number loses its fraction part, so 25.0 and 25 give the same ID text and name
        // the same chat.
        QTest::newRow("whole as real") << "25.0" << "25";
        QTest::newRow("large") << "1e300" << "1e+300";
        // This is 2^53 + 1, the first whole number a double can't hold. Passing through a double
        // would give 9007199254740992 and so a different ID.
        QTest::newRow("big whole") << "9007199254740993" << "9007199254740993";
        // textForm writes a JSON null as the word "null", while textFormOrAbsent treats it as
        // nothing. The readers below differ by which of the two they follow.
        QTest::newRow("null") << "null" << "null";
        QTest::newRow("true") << "true" << "true";
        QTest::newRow("text") << "\"x y\"" << "x y";
        // Arrays and objects are written back as compact JSON with no added spaces.
        QTest::newRow("nested") << R"({"a":[1,2.5,null]})" << R"({"a":[1,2.5,null]})";
    }
    void textFormReadersAgree()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        // One value is placed under three names so that a single object serves each record: botID
        // and charID for the replies, Bot_ID for the chats list. History and AI_MsgTime stay the
        // same in every row.
        const QString member = QStringLiteral(R"({"botID":%1,"charID":%1,"Bot_ID":%1,"History":"h","AI_MsgTime":5})").arg(value);
        const QJsonObject object = objectOf(member);
        const QJsonValue v = object.value(QStringLiteral("botID"));
        const bool isNull = v.isNull();
        const bool scalar = !v.isArray() && !v.isObject();

        QCOMPARE(TNJsonUtil::textForm(v), text);
        const auto parsed = TNJsonUtil::parse(member);
        QVERIFY(parsed);
        // The text is parsed a second time by the project's own parser, whose values must give the
        // same form as Qt's, down to the last digit of the big whole number.
        QCOMPARE(TNJsonUtil::textForm((*parsed)["botID"]), text);
        QCOMPARE(TNJsonUtil::textFormOrAbsent(v), isNull ? std::nullopt : std::optional<QString>(text));

        // The reply records and the chat page's reading of them.
        QCOMPARE(AIMessage::fromJson(object)->botID, text);
        // charID is optional, so null leaves it absent here and empty in the page's reading,
        // whereas botID takes the word "null" from the same value.
        QCOMPARE(SceneAIMessage::fromJson(object)->charID, isNull ? std::nullopt : std::optional<QString>(text));
        QCOMPARE(AiChatRules::parseCharacterReply(object)->botID, text);
        QCOMPARE(AiChatRules::parseSceneReply(object)->charID, isNull ? QString() : text);
        // The chats list's record of the service's AI chat list reads scalars only.
        const auto bot = ChatBot::fromJson(object);
        // The whole record is refused for null, an array or an object. A number or true still
        // makes an ID, in its text form.
        QCOMPARE(bot.has_value(), scalar && !isNull);
        if (bot)
            QCOMPARE(bot->id, text);
    }

    // ---- the record of the user's own message --------------------------------------------------
    void echoAndUnsentBubbleAgree_data()
    {
        QTest::addColumn<qint64>("nowMs");
        QTest::addColumn<qint64>("seconds");
        // The clock reading is rounded up and not to the nearest second: 1700000000200 ms is
        // 1700000000.2 s and becomes 1700000001. The second row shows that an exact second isn't
        // moved on.
        QTest::newRow("200 ms after a second") << qint64(1700000000200) << qint64(1700000001);
        QTest::newRow("on a second") << qint64(1700000000000) << qint64(1700000000);
    }
    void echoAndUnsentBubbleAgree()
    {
        QFETCH(qint64, nowMs);
        QFETCH(qint64, seconds);
        const TNV2MessagModel echo = TNV2MessagModel::aiEcho(QStringLiteral("2-123-10001-1-000000000"), QStringLiteral("hi"),
                                                            QStringLiteral("https://a/me.png"), QStringLiteral("123"), nowMs,
                                                            QStringLiteral("10001"), QStringLiteral("bot"));
        QCOMPARE(echo.time, std::optional<qint64>(seconds));
        QCOMPARE(echo.status, 0);
        // Both names are present but empty, which is not the same as absent: an optional without a
        // value would fail this comparison.
        QCOMPARE(echo.userID, std::optional<QString>(QString()));
        QCOMPARE(echo.nickName, std::optional<QString>(QString()));
        QCOMPARE(echo.itemType, 0);
        QCOMPARE(echo.contentKind, QStringLiteral("text"));
        QVERIFY(!echo.openText && !echo.isAIReply && !echo.regenerated && !echo.regenerating);
        QVERIFY(!echo.mediaUrl && !echo.replyMsg && !echo.cloudCustomData);

        // The chat page's record of the echo and its bubble of an unsent text are the same record.
        const AiChatRecord shown = AiChatRules::recordOfEcho(echo);
        const AiChatRecord unsent = AiChatRules::unsentRecord(QStringLiteral("unsent-1"), QStringLiteral("hi"),
                                                              QStringLiteral("https://a/me.png"), QStringLiteral("123"),
                                                              nowMs, QStringLiteral("10001"), QStringLiteral("bot"));
        // The failed mark is what tells the two records apart, so it is checked before the loop
        // holds both to the same values.
        QVERIFY(unsent.sendFailed && !shown.sendFailed);
        for (const AiChatRecord *r : {&shown, &unsent}) {
            QCOMPARE(r->content, QStringLiteral("hi"));
            QCOMPARE(r->avatar, QStringLiteral("https://a/me.png"));
            QCOMPARE(r->sender, QStringLiteral("123"));
            QCOMPARE(r->time, seconds);
            QCOMPARE(r->botID, QStringLiteral("10001"));
            QCOMPARE(r->chatType, QStringLiteral("bot"));
            QCOMPARE(r->msgType, QStringLiteral("text"));
            QVERIFY(!r->isAIMessage);
            // Type and ID must both match. A scene with the ID 10001 is another chat than the
            // character 10001, so the last check has to fail on the type alone.
            QVERIFY(AiChatRules::echoBelongs(*r, QStringLiteral("bot"), QStringLiteral("10001")));
            QVERIFY(!AiChatRules::echoBelongs(*r, QStringLiteral("bot"), QStringLiteral("10002")));
            QVERIFY(!AiChatRules::echoBelongs(*r, QStringLiteral("scene"), QStringLiteral("10001")));
        }
        // The chats list reads the same echo.
        const AiEcho row = ConversationsIm::echo(echo);
        QCOMPARE(row.content, QStringLiteral("hi"));
        QCOMPARE(row.timeSeconds, seconds);
        QCOMPARE(row.id, QStringLiteral("10001"));
        QCOMPARE(row.kind, QStringLiteral("bot"));
    }

    // ---- commands and keys ---------------------------------------------------------------------
    void commandsAndKeys()
    {
        const QStringList words{"/reset", "/resetnow", "/resetstart", "/openChatting", "/regenerate"};
        QCOMPARE(AIMessageFormat::commands(), words);
        for (const QString &w : words) {
            QVERIFY(AIMessageFormat::isCommand(w));
            QCOMPARE(AiChatRules::decideSend(w, false), AiChatRules::SendDecision::ConfirmCommand);
        }
        // A command must match exactly: a trailing space, another case or an empty text makes it
        // ordinary text. Matching by prefix wouldn't do either, since "/resetnow" begins with
        // "/reset".
        for (const QString &text : {QStringLiteral("/reset "), QStringLiteral("/Reset"), QString()})
            QVERIFY(!AIMessageFormat::isCommand(text));
        // The chat type and the ID are joined with nothing between them, while the per-user store
        // key further down puts a dash before the user's ID. Changing either form would lose the
        // counts already stored under the old keys.
        QCOMPARE(AIMessageFormat::unreadKey(QStringLiteral("bot"), QStringLiteral("25")), QStringLiteral("bot25"));
        QCOMPARE(AIMessageFormat::unreadStoreKey, QStringLiteral("message_unread"));
        QCOMPARE(AIMessageFormat::unreadStoreKeyOf(QStringLiteral("10001")), QStringLiteral("message_unread-10001"));
    }
};

QTEST_MAIN(TestWireRules)
#include "tst_wire_rules.moc"
