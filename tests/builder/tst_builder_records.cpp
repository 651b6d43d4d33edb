// The builder's records and rules as case tables: the JSON forms of role cards, storylines and
// world books, the transitions into the storyline editor, the detail tables, the byte budget,
// cutting a starting text within its limit and the picture-link rewrite.
#include <QtTest>

#include "tst_builder_records.h"

#include "features/builder/common/builder_records.h"
#include "features/builder/common/detail_tables.h"
#include "features/builder/common/storyline_budget.h"
#include "features/builder/common/universal_text.h"
#include "foundation/language.h"
#include "support/test_support.h"
#include "ui/tn_image_util.h"

namespace {
// The parse result is dereferenced unchecked, so the text passed in has to be valid JSON.
TNJson json(const char *text)
{
    return *TNJsonUtil::parse(QByteArray(text));
}
QString text(const TNJson &j)
{
    return TNJsonUtil::toText(j);
}
// Returns the keys in the order the object holds them. The comparisons below therefore check the
// order of the members as well as their names, which works because TNJson keeps the order of
// insertion.
QStringList keysOf(const TNJson &j)
{
    QStringList keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}
TNJson details(const QVariantMap &values)
{
    // Starting from an empty object matters for an empty map: the result is then {} and not null.
    TNJson j = TNJson::object();
    for (auto it = values.begin(); it != values.end(); ++it)
        j[it.key().toStdString()] = it.value().toString().toStdString();
    return j;
}
}

void TestBuilderRecords::initTestCase() { TestSupport::initialise(); }

// A mode is written with its type name in front, but read with or without it. Reading is case
// sensitive: "Edit" gives no mode at all, not a default one.
void TestBuilderRecords::modeTextForms()
{
    QCOMPARE(BuilderMode::text(CreateStoryLineType::draftboxEdit), QString("CreateStoryLineType.draftboxEdit"));
    QCOMPARE(BuilderMode::fromText("edit"), CreateStoryLineType::edit);
    QCOMPARE(BuilderMode::fromText("CreateStoryLineType.create"), CreateStoryLineType::create);
    QVERIFY(!BuilderMode::fromText("Edit"));
}

void TestBuilderRecords::roleCardJson()
{
    // A new model: every key in order, null but for the flags and the "Tag" text "null".
    const TNJson empty = BuildRoleCardModel().toJson();
    QCOMPARE(keysOf(empty), (QStringList{"roleID", "avatar", "bgimage", "gender", "cardName", "classify",
                                         "classify2", "intro", "oder", "Tag", "sceneID", "base64Avatar",
                                         "base64BgImage", "isbase64Avatar", "isbase64BgImage",
                                         "selectedUintAvatar", "selectedUintBGImage"}));
    // Comparing the whole text also fixes details the key list cannot show, such as the quoted
    // "null" of Tag next to the bare null of the other members.
    QCOMPARE(text(empty), QString(R"({"roleID":null,"avatar":null,"bgimage":null,"gender":null,"cardName":null,)"
                                  R"("classify":null,"classify2":null,"intro":null,"oder":null,"Tag":"null",)"
                                  R"("sceneID":null,"base64Avatar":null,"base64BgImage":null,"isbase64Avatar":false,)"
                                  R"("isbase64BgImage":false,"selectedUintAvatar":null,"selectedUintBGImage":null})"));
    // Reading the quoted "null" must give no tag list, so that writing the model again yields the
    // same text.
    QCOMPARE(text(BuildRoleCardModel::fromJson(empty).toJson()), text(empty));

    // Every member set survives a round trip.
    BuildRoleCardModel full;
    full.roleID = "10031"; full.avatar = "https://a/x.png"; full.bgimage = "https://a/b.png"; full.gender = "1";
    full.cardName = "Mira"; full.classify = "12"; full.classify2 = "3"; full.intro = "Hi"; full.oder = "o";
    full.tag = QStringList{"a", "b c"}; full.sceneID = "s"; full.base64Avatar = "QUJD"; full.base64BgImage = "";
    full.isbase64Avatar = true; full.isbase64BgImage = false;
    full.selectedUintAvatar = QVariantList{1, 2, 255}; full.selectedUintBGImage = std::nullopt;
    const TNJson written = full.toJson();
    // The tag list is stored as a text that itself holds JSON, not as a nested array.
    QCOMPARE(QString::fromStdString(written["Tag"].get<std::string>()), QString(R"(["a","b c"])"));
    // Goes through text and back rather than handing the object over, as a stored draft would.
    const BuildRoleCardModel back = BuildRoleCardModel::fromJson(*TNJsonUtil::parse(text(written)));
    QCOMPARE(text(back.toJson()), text(written));
    QCOMPARE(back.uintAvatar(), QByteArray("\x01\x02\xff", 3));

    // "Tag" stored as an array is read as the list; a model for the storyline holds only the ID.
    QCOMPARE(*BuildRoleCardModel::fromJson(json(R"({"Tag":["x"]})")).tag, QStringList{"x"});
    // A text that does not decode to a list leaves the tags unset; the rest of the model is still
    // read.
    QVERIFY(!BuildRoleCardModel::fromJson(json(R"({"Tag":"not json"})")).tag);
    const TNJson onlyId = BuildRoleCardModel::withRoleID("10031").toJson();
    QCOMPARE(QString::fromStdString(onlyId["roleID"].get<std::string>()), QString("10031"));
    QVERIFY(onlyId["avatar"].is_null() && onlyId["cardName"].is_null());
}

// Members of a wrong type must not make a draft unreadable: each row gives one and the values the
// model should fall back to.
void TestBuilderRecords::roleCardOddValues_data()
{
    QTest::addColumn<QByteArray>("draft");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("hasAvatar");
    // A number is accepted where a text belongs and is read as its digits.
    QTest::newRow("number gender") << QByteArray(R"({"gender":1})") << "1" << false << false;
    // Only a real JSON boolean sets the flag; the text "true" leaves it false.
    QTest::newRow("flag as text") << QByteArray(R"({"isbase64Avatar":"true"})") << QString() << false << false;
    // One value outside 0 to 255 drops the whole picture: the valid 1 before the 256 is not kept
    // as a shortened picture, while the flag beside it is still read.
    QTest::newRow("byte above 255") << QByteArray(R"({"isbase64Avatar":true,"selectedUintAvatar":[1,256]})") << QString() << true << false;
    QTest::newRow("byte not a number") << QByteArray(R"({"selectedUintAvatar":["1"]})") << QString() << false << false;
    QTest::newRow("bytes") << QByteArray(R"({"isbase64Avatar":true,"selectedUintAvatar":[137,80]})") << QString() << true << true;
    // A draft that is no object at all gives the same result as an empty one.
    QTest::newRow("not an object") << QByteArray("[1]") << QString() << false << false;
}
void TestBuilderRecords::roleCardOddValues()
{
    QFETCH(QByteArray, draft);
    QFETCH(QString, gender);
    QFETCH(bool, flag);
    QFETCH(bool, hasAvatar);
    const BuildRoleCardModel m = BuildRoleCardModel::fromJson(*TNJsonUtil::parse(draft));
    QCOMPARE(m.gender, gender);
    QCOMPARE(m.isbase64Avatar, flag);
    // Tests only whether bytes are present. `uintAvatar` returns an optional, which is empty when
    // any element was rejected.
    QCOMPARE(bool(m.uintAvatar()), hasAvatar);
}

// Covers the two ways a storyline begins: a new object has no order, while one read from an empty
// map gets the order "1". The two must not be treated as the same default.
void TestBuilderRecords::storylineJson()
{
    const TNJson fresh = CreateStoryLineData().toJson();
    // The 39 members are 8 leading ones, the 25 detail keys and 6 closing ones, as listed just
    // below.
    QCOMPARE(fresh.size(), size_t(39));
    QStringList expected{"botID", "Gender", "storyIndex", "name", "order", "chatPic", "introduction", "sort"};
    expected << CreateStoryLineData::detailKeys() << QStringList{"isUintBgImage", "uintImage", "sceneID", "all", "book", "isAll"};
    QCOMPARE(keysOf(fresh), expected);
    // The picture flag is the only member written with a value; a failure names the key that broke
    // the rule.
    for (auto it = fresh.begin(); it != fresh.end(); ++it)
        QVERIFY2(it.key() == "isUintBgImage" ? it.value() == false : it.value().is_null(), it.key().c_str());

    const CreateStoryLineData read = CreateStoryLineData::fromJson(TNJson::object());
    QCOMPARE(read.order, QString("1"));
    QVERIFY(!read.isUintBgImage && read.name.isNull() && read.details.isEmpty() && !read.isAll);

    CreateStoryLineData d;
    d.botID = "10031"; d.Gender = "0"; d.name = "Sea"; d.order = "3"; d.chatPic = "https://a/b.png";
    d.introduction = "in"; d.sort = "p"; d.details = {{"charactername", "Mira"}, {"replyFormat", "r"}};
    d.isUintBgImage = true; d.uintImage = QVariantList{0, 128, 255}; d.all = "free"; d.isAll = 1;
    d.book = "[{\"k\":\"v\"}]";
    const TNJson written = d.toJson();
    const CreateStoryLineData back = CreateStoryLineData::fromJson(*TNJsonUtil::parse(text(written)));
    QCOMPARE(text(back.toJson()), text(written));
    // The length is given because the first byte is zero: without it the literal would end there
    // and compare as empty.
    QCOMPARE(TNImageUtils::convertToUint8List(*back.uintImage), QByteArray("\x00\x80\xff", 3));
    // Members a draft map carries beyond these keys are ignored.
    QVERIFY(!CreateStoryLineData::fromJson(json(R"({"highModelContent":"x"})")).details.contains("highModelContent"));
}

// A world book may be stored as a list or as a text holding one. Each row pairs a stored form with
// the entries expected from it, and forms that cannot be read give an empty list instead of a
// failure.
void TestBuilderRecords::worldBook_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("entries"); // key=value
    QTest::newRow("null") << QByteArray("null") << QStringList();
    QTest::newRow("empty text") << QByteArray(R"("")") << QStringList();
    QTest::newRow("undecodable text") << QByteArray(R"("[{")") << QStringList();
    QTest::newRow("text of a list") << QByteArray(R"("[{\"a\":\"1\"},{\"b\":\"2\"}]")") << QStringList{"a=1", "b=2"};
    // Equal entries are both kept, so the list must not be turned into a map on the way.
    QTest::newRow("list") << QByteArray(R"([{"a":"1"},{"a":"1"}])") << QStringList{"a=1", "a=1"};
    // An element stands for one entry, taken from its first member: "n" is read with its number as
    // text, and "x" is ignored.
    QTest::newRow("number value, first member only") << QByteArray(R"([{"n":5,"x":"y"}])") << QStringList{"n=5"};
    // The number and the empty object hold no entry and are passed over; a null value still counts
    // as an entry, with an empty value.
    QTest::newRow("elements not objects skipped") << QByteArray(R"([1,{},{"k":null}])") << QStringList{"k="};
    QTest::newRow("an object") << QByteArray(R"({"a":"1"})") << QStringList();
}
void TestBuilderRecords::worldBook()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, entries);
    QStringList got;
    // Each entry is flattened to key=value, so one list comparison checks keys, values, number and
    // order together.
    for (const ReplaceModel &m : ReplaceModel::modelListFromData(*TNJsonUtil::parse(stored)))
        got << m.key + "=" + m.value;
    QCOMPARE(got, entries);
}

// The two written forms differ for an empty book: the text form is an empty string, the JSON form
// an empty list.
void TestBuilderRecords::worldBookForms()
{
    QCOMPARE(ReplaceModel::modelListToData({}), QString(""));
    QCOMPARE(text(ReplaceModel::modelListToJson({})), QString("[]"));
    const QList<ReplaceModel> one{{"", ""}};
    // An entry with neither key nor value is still written, so an added but unfilled line is not
    // lost.
    QCOMPARE(ReplaceModel::modelListToData(one), QString(R"([{"":""}])"));
    const QList<ReplaceModel> two{{"城", "海\n边"}, {"a\"b", "c"}};
    // The text is wrapped as a JSON string before reading, which takes the path for a stored text.
    // The line break and the quote in the entries would break the result if they were not escaped.
    QCOMPARE(ReplaceModel::modelListFromData(TNJson(ReplaceModel::modelListToData(two).toStdString())), two);
}

// Ties the two tables to the record: the storyline table must follow `detailKeys` row by row, and
// its required rows must be the first 8. Inserting a row in only one of the two places fails here.
void TestBuilderRecords::detailTables()
{
    const auto &story = CreateStoryDetailList();
    const auto &scene = CreateSceneRoleDetailList();
    QCOMPARE(story.size(), 25);
    QCOMPARE(scene.size(), 22);
    QCOMPARE(BuilderDetails::requiredCount(story), 8);
    QCOMPARE(BuilderDetails::requiredCount(scene), 5);
    for (int i = 0; i < story.size(); ++i) {
        QCOMPARE(story.at(i).key, CreateStoryLineData::detailKeys().at(i));
        QCOMPARE(story.at(i).required, i < 8);
    }
    QCOMPARE(story.at(0).key, QString("charactername"));
    QCOMPARE(story.at(4).key, QString("prologue"));
    QCOMPARE(story.last().key, QString("replyFormat"));
    QCOMPARE(BuilderDetails::find(story, "locution")->limit, 2000);
    QCOMPARE(BuilderDetails::find(story, "home")->limit, 1000);
    // The same key may have a different limit in each table: "home" allows 1000 for a storyline
    // and 6000 for a scene role.
    QCOMPARE(BuilderDetails::find(scene, "home")->limit, 6000);
    // `find` gives an empty result for a key the table lacks, so callers have to test it before
    // use.
    QVERIFY(!BuilderDetails::find(scene, "prologue"));
    // Examples are keys, shown in the user's language; the Simplified Chinese one is the fixed text.
    const QVariantMap first = story.first().toDisplay();
    QCOMPARE(first.value("expamle").toString(), LanguageConfig::translate("exampleRoleName"));
    QCOMPARE(LanguageConfig::translate("exampleRoleName", "zh_CN"), QString::fromUtf8("（必填）如：奥利奥利奥"));
    QVERIFY(!first.contains("hintText"));
    QCOMPARE(first.value("limit").toInt(), 300);

    // Titles follow the language shown now, not the one at the first use of the table.
    const QString before = LanguageConfig::interfaceLocale();
    LanguageConfig::setInterfaceLocale("en_US");
    const QString english = story.at(1).toDisplay().value("title").toString();
    LanguageConfig::setInterfaceLocale("ja_JP");
    const QString japanese = story.at(1).toDisplay().value("title").toString();
    LanguageConfig::setInterfaceLocale(before);
    QCOMPARE(english, QString("Age"));
    QCOMPARE(japanese, QString::fromUtf8("年齢"));
}

// The size is counted in bytes, not characters. With nothing filled in it is 364, and the other
// rows without free text are best read as differences from that number.
void TestBuilderRecords::byteBudget_data()
{
    QTest::addColumn<bool>("freeText");
    QTest::addColumn<QString>("freeTextValue");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<int>("bookEntries"); // entries with empty key and value
    QTest::addColumn<int>("total");
    QTest::newRow("nothing filled") << false << QString() << QVariantMap() << 0 << 364;
    QTest::newRow("prologue and reply format not counted")
        << false << QString() << QVariantMap{{"prologue", "long text"}, {"replyFormat", "x"}} << 0 << 364;
    // null (4 bytes) becomes "ab" (4 bytes); a line break is written as two characters, so "a\nb"
        // takes 6; each Chinese character takes 3.
    QTest::newRow("a value replaces null") << false << QString() << QVariantMap{{"age", "ab"}} << 0 << 364;
    // Written as JSON the value takes two quotes, a, b and the two characters of the escaped
    // break, 6 bytes in place of the 4 of null: 364 + 2 = 366.
    QTest::newRow("line break counts two") << false << QString() << QVariantMap{{"age", "a\nb"}} << 0 << 366;
    // Two characters of 3 bytes and two quotes make 8 bytes instead of the 4 of null, which gives
    // 368.
    QTest::newRow("three-byte characters") << false << QString() << QVariantMap{{"age", "中文"}} << 0 << 368;
    QTest::newRow("one empty book entry adds 4") << false << QString() << QVariantMap() << 1 << 368;
    QTest::newRow("free text at the limit") << true << QString(30000, 'x') << QVariantMap() << 0 << 30000;
    // The name counts on top of the free text, and here as its bare byte without quotes: 30000 +
    // 1.
    QTest::newRow("free text one over") << true << QString(30000, 'x') << QVariantMap{{"charactername", "M"}} << 0 << 30001;
    // With free text chosen, the filled age adds nothing and only the 2 bytes of the text remain.
    QTest::newRow("free text ignores the table") << true << QString("ab") << QVariantMap{{"age", "123"}} << 0 << 2;
}
void TestBuilderRecords::byteBudget()
{
    QFETCH(bool, freeText);
    QFETCH(QString, freeTextValue);
    QFETCH(QVariantMap, values);
    QFETCH(int, bookEntries);
    QFETCH(int, total);
    // Makes the wanted number of entries with empty key and value; for 0 the book is empty.
    const QList<ReplaceModel> book(bookEntries, ReplaceModel{});
    const int got = StorylineBudget::total(freeText, freeTextValue, details(values), book);
    QCOMPARE(got, total);
    // The limit itself is still allowed: 30000 passes and 30001 is over.
    QCOMPARE(StorylineBudget::overLimit(got), total > 30000);
}

// The limit is in UTF-8 bytes, and the cut falls back to the last whole character. The byte count
// expected is that of the kept text, which can be lower than the limit.
void TestBuilderRecords::startingTextIsCutAtACharacter_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("bytes");
    QTest::newRow("ascii") << QString("abcdefghij") << 4 << QString("abcd") << 4;
    QTest::newRow("fits") << QString("abc") << 4 << QString("abc") << 3;
    QTest::newRow("exactly at the limit") << QString("中文") << 6 << QString("中文") << 6;
    // The first character ends at byte 3 and the second would end at byte 6, so a limit of 4 keeps
    // one character and reports 3 bytes.
    QTest::newRow("inside a Chinese character") << QString("中文字") << 4 << QString("中") << 3;
    // The emoji takes 4 bytes after the 1 of "a" and would end at byte 5, past the limit of 3; no
    // part of it may stay.
    QTest::newRow("inside an emoji") << QString("a😀b") << 3 << QString("a") << 1;
    QTest::newRow("after the emoji") << QString("a😀b") << 5 << QString("a😀") << 5;
    QTest::newRow("zero") << QString("中") << 0 << QString("") << 0;
}
void TestBuilderRecords::startingTextIsCutAtACharacter()
{
    QFETCH(QString, input);
    QFETCH(int, limit);
    QFETCH(QString, kept);
    QFETCH(int, bytes);
    const UniversalText t = UniversalText::initial(input, limit);
    QCOMPARE(t.text, kept);
    QCOMPARE(t.byteCount, bytes);
    // U+FFFD is what decoding puts in place of a broken sequence, so finding it would mean that a
    // character was split.
    QVERIFY(!t.text.contains(QChar(0xFFFD)));
}

// Runs the same record through both ways into the editor. `transitionData` starts a new storyline
// from it, while `transitionModel` opens it for editing, and the two treat blank values and ids
// differently.
void TestBuilderRecords::transitions()
{
    // Dereferences the result unchecked, so it serves only for records that can be read; the
    // refused one at the end is tested directly.
    const auto record = [](const char *text) {
        return *StorylineDetailInfoModel::fromJson(*TNJsonUtil::parse(QByteArray(text)));
    };
    // A blank background falls back to the avatar for a new storyline, not for an edit.
    const StorylineDetailInfoModel blankBg = record(R"({"Bot_ID":"7","Bg":"  ","Avator":"https://img.talvenor.invalid.cn/a.png",)"
                                                    R"("Name":"N","Desc":"D","AI_Info":{"AI_homeState":"","AI_relation":"rel","AI_name":"Mira","isAll":1,"AI_All":"all","AI_book":"[{\"k\":\"v\"}]"}})");
    const CreateStoryLineData fresh = CreateStoryLineConfig::transitionData(blankBg);
    // The background consists of blanks only, so the avatar is taken, and its link passes through
    // the rewrite as well.
    QCOMPARE(fresh.chatPic, BuilderLinks::rewrite("https://img.talvenor.invalid.cn/a.png"));
    QCOMPARE(fresh.details.value("home"), QString("rel"));
    QCOMPARE(fresh.details.value("charactername"), QString("Mira"));
    // A new storyline carries neither the bot id nor the index of its source, so it is not tied to
    // the record it was started from.
    QVERIFY(fresh.botID.isNull() && fresh.storyIndex.isNull());
    QCOMPARE(fresh.order, QString("1"));
    QCOMPARE(*fresh.isAll, 1);
    QCOMPARE(ReplaceModel::modelListFromData(fresh.book).size(), 1);

    const CreateStoryLineData edited = CreateStoryLineConfig::transitionModel(blankBg, "2");
    // An edit keeps what is stored, here the two blanks and, below, the empty home text, instead
    // of filling in the avatar or the relation.
    QCOMPARE(edited.chatPic, QString("  "));
    QCOMPARE(edited.details.value("home"), QString(""));
    QCOMPARE(edited.storyIndex, QString("2"));
    QCOMPARE(edited.botID, QString("7"));

    // Without a profile every detail, the free text, the book and the mode stay none.
    const CreateStoryLineData bare = CreateStoryLineConfig::transitionData(record(R"({"AI_Info":""})"));
    QVERIFY(bare.details.isEmpty() && bare.all.isNull() && bare.book.is_null() && !bare.isAll);
    // Without a gender in the record, "2" is used.
    QCOMPARE(bare.Gender, QString("2"));
    QCOMPARE(bare.sort, QString(""));
    // An AI profile given as text holding JSON is read too; a number as a text member reads as text.
    const auto asText = record(R"({"Order":5,"AI_Info":"{\"AI_age\":30}"})");
    QCOMPARE(asText.order, QString("5"));
    QCOMPARE(CreateStoryLineConfig::transitionData(asText).details.value("age"), QString("30"));
    // A list where a text belongs fails the record.
    QVERIFY(!StorylineDetailInfoModel::fromJson(json(R"({"Name":[1]})")));
}

// Only the end of the host name is replaced. The rows put the same ending in the path, in the
// query and in the middle of a host, where the link must come back unchanged.
void TestBuilderRecords::pictureLinkRewrite_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("rewritten");
    QTest::newRow("host ending") << "https://img.talvenor.invalid.cn/a.png" << "https://img.talvenor.invalid/a.png";
    QTest::newRow("ending in the path only") << "https://other.example/img.talvenor.invalid.cn/a.png"
                                              << "https://other.example/img.talvenor.invalid.cn/a.png";
    QTest::newRow("ending in the query only") << "https://other.example/a?h=x.talvenor.invalid.cn"
                                               << "https://other.example/a?h=x.talvenor.invalid.cn";
    QTest::newRow("host merely containing it") << "https://talvenor.invalid.cn.evil.example/a"
                                                << "https://talvenor.invalid.cn.evil.example/a";
    QTest::newRow("empty") << "" << "";
    // A text with no host in it is returned as it is, so a caller may pass a picture field without
    // first checking that it holds a link.
    QTest::newRow("not a link") << "QUJD" << "QUJD";
}
void TestBuilderRecords::pictureLinkRewrite()
{
    QFETCH(QString, link);
    QFETCH(QString, rewritten);
    // Both endings are passed in explicitly, so these rows do not depend on the pair used by the
    // call with the link alone.
    QCOMPARE(BuilderLinks::rewrite(link, ".talvenor.invalid.cn", ".talvenor.invalid"), rewritten);
}

// A page can receive its configuration as a plain map or as the finished object inside a QVariant;
// `fromVariant` has to take either.
void TestBuilderRecords::configsFromRouteArguments()
{
    // The creation sheet passes a plain map.
    const CreateRoleConfig sheet = CreateRoleConfig::fromVariant(QVariantMap{{"id", ""}, {"type", "create"}, {"draftId", ""}});
    QCOMPARE(sheet.type, CreateStoryLineType::create);
    // Empty texts in the map count as absent: the draft id stays unset and is not read as 0.
    QVERIFY(!sheet.draftID && !sheet.roleCardModel && !sheet.isCopy);
    const CreateRoleConfig edit = CreateRoleConfig::fromVariant(QVariantMap{{"type", "edit"}, {"roleID", "10031"}});
    QCOMPARE(edit.type, CreateStoryLineType::edit);
    QCOMPARE(edit.roleID, QString("10031"));
    CreateStoryLineConfig story;
    story.type = CreateStoryLineType::draftboxEdit;
    story.draftID = 4;
    const CreateStoryLineConfig back = CreateStoryLineConfig::fromVariant(QVariant::fromValue(story));
    QCOMPARE(back.type, CreateStoryLineType::draftboxEdit);
    QCOMPARE(*back.draftID, 4);
    const CreateStoryLineConfig mapped = CreateStoryLineConfig::fromVariant(
        QVariantMap{{"type", "edit"}, {"roleID", "10031"}, {"storyIndex", "2"}, {"fromPageName", "/root-tabbar"}});
    // The role id arrives as a flat member of the map but ends up inside the role card model,
    // where the editor's configuration keeps it.
    QCOMPARE(mapped.roleCardModel.roleID, QString("10031"));
    QCOMPARE(mapped.storyIndex, QString("2"));
}

// Follows a scene card to its draft text and back. The tags are written as text, and members that
// were not set stay null instead of turning into empty strings.
void TestBuilderRecords::sceneCardJson()
{
    BuildSceneCardModel card;
    card.name = "Ferry";
    card.tag = QStringList{"night", "sea"};
    card.classify1 = "0";
    card.isbase64BgImage = true;
    card.selectedUintBGImage = QVariantList{0, 255};
    const TNJson j = card.toJson();
    QCOMPARE(keysOf(j), QStringList({"botID", "indexID", "chatPic", "name", "Tag", "introduction", "classify1",
                                     "classify2", "base64BgImage", "isbase64BgImage", "selectedUintBGImage"}));
    QVERIFY(j.at("Tag").is_string());
    QVERIFY(j.at("botID").is_null());
    const BuildSceneCardModel back = BuildSceneCardModel::fromJson(*TNJsonUtil::parse(text(j)));
    QCOMPARE(back.name, QString("Ferry"));
    QCOMPARE(*back.tag, QStringList({"night", "sea"}));
    QCOMPARE(back.classify1, QString("0"));
    QVERIFY(back.classify2.isNull());
    // The length is needed because the picture begins with a zero byte, which would otherwise end
    // the literal.
    QCOMPARE(*back.uintbgImage(), QByteArray("\x00\xff", 2));
    // A tag list that is already a list is taken as one.
    QCOMPARE(*BuildSceneCardModel::fromJson(json(R"({"Tag":["a"]})")).tag, QStringList({"a"}));
}

// Separates a missing order from a null one, and shows that one unusable element makes the whole
// picture count as absent.
void TestBuilderRecords::sceneStorylineJson_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("hasBytes");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty map") << "{}" << "1" << false << QByteArray();
    QTest::newRow("two bytes") << R"({"order":"3","uintImage":[0,255]})" << "3" << true << QByteArray("\x00\xff", 2);
    QTest::newRow("256 is no byte") << R"({"uintImage":[0,256]})" << "1" << false << QByteArray();
    QTest::newRow("negative is no byte") << R"({"uintImage":[-1]})" << "1" << false << QByteArray();
    QTest::newRow("text is no byte") << R"({"uintImage":["a"]})" << "1" << false << QByteArray();
    // The default "1" applies only when the member is missing; an order stored as null is kept as
    // none.
    QTest::newRow("null order stays none") << R"({"order":null})" << "" << false << QByteArray();
}

void TestBuilderRecords::sceneStorylineJson()
{
    QFETCH(QString, input);
    QFETCH(QString, order);
    QFETCH(bool, hasBytes);
    QFETCH(QByteArray, bytes);
    const CreateSceneSLData d = CreateSceneSLData::fromJson(*TNJsonUtil::parse(input));
    QCOMPARE(d.order, order);
    // No row sets the flag, and it stays false even where two valid bytes were read: the bytes do
    // not switch it on.
    QVERIFY(!d.isUintBgImage);
    QCOMPARE(d.getUintImage().has_value(), hasBytes);
    if (hasBytes)
        QCOMPARE(*d.getUintImage(), bytes);

    // Every member survives the draft text.
    CreateSceneSLData full;
    // Gives a value to each of the 15 members counted below, so a member added to the record
    // changes the count and points the maintainer to this list.
    full.botID = "7"; full.storyIndex = "2"; full.name = "N"; full.order = "4"; full.chatPic = "c";
    full.introduction = "I"; full.sort = "S"; full.backStory = "b"; full.worldview = "w"; full.prologue = "p";
    full.storyStyle = "s"; full.storyGoes = "g"; full.sceneID = "7"; full.uintImage = QVariantList{1, 2};
    full.isUintBgImage = true;
    QCOMPARE(keysOf(full.toJson()).size(), 15);
    const CreateSceneSLData back = CreateSceneSLData::fromJson(*TNJsonUtil::parse(text(full.toJson())));
    QCOMPARE(text(back.toJson()), text(full.toJson()));
    QCOMPARE(*back.getUintImage(), QByteArray("\x01\x02", 2));
}

// A role read from an empty map gets gender "2" and an empty profile. A new role still writes its
// 34 members, with the unset ones as null, so the stored form keeps the same keys however little
// is filled in.
void TestBuilderRecords::sceneRoleJson()
{
    const CreateScenesRoleModel empty = CreateScenesRoleModel::fromJson(json("{}"));
    QCOMPARE(empty.gender, QString("2"));
    QVERIFY(!empty.isUintAvatar && empty.botID.isNull() && empty.profile.isEmpty() && !empty.isAll);
    const TNJson j = CreateScenesRoleModel().toJson();
    QCOMPARE(j.size(), size_t(34));
    QCOMPARE(keysOf(j).first(), QString("botID"));
    QCOMPARE(keysOf(j).last(), QString("isAll"));
    QVERIFY(j.at("isUintAvatar").is_boolean() && j.at("age").is_null() && j.at("isAll").is_null());

    CreateScenesRoleModel role;
    role.botID = "10025"; role.name = "Wren"; role.avatar = "QUJD"; role.uintImage = QVariantList{65, 66, 67};
    role.isUintAvatar = true; role.profile.insert("home", "friends"); role.profile.insert("prologue", "Hi");
    // The book is given here as a JSON list, not as the text form, and must come back unchanged.
    role.all = "free"; role.book = json(R"([{"k":"v"}])"); role.isAll = 1;
    const CreateScenesRoleModel back = CreateScenesRoleModel::fromJson(*TNJsonUtil::parse(text(role.toJson())));
    QCOMPARE(text(back.toJson()), text(role.toJson()));
    // The stored numbers 65, 66 and 67 are the byte values of A, B and C.
    QCOMPARE(*back.pickedAvatar(), QByteArray("ABC"));
    QCOMPARE(*back.isAll, 1);
}

// In the avatar column "rewritten" is only a mark: the test then compares with the rewritten link
// of the record, while an empty text means that no avatar is expected.
void TestBuilderRecords::sceneRoleFromRecord_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("addDataId");
    QTest::addColumn<QString>("botID");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<QString>("home");
    QTest::addColumn<int>("profiles");
    // The relation becomes the home text although a home state is present too. The profile has 2
    // entries, age and home; the free text and the mode are not counted among them.
    QTest::newRow("kept id, relation as home")
        << R"({"Bot_ID":"10025","indexID":3,"Name":"Wren","Avator":"https://a.talvenor.invalid.cn/x.talvenor.invalid.cn.png",
              "AI_Info":{"AI_age":"20","AI_relation":"friends","AI_homeState":"harbour","AI_All":"t","isAll":1}})"
        << true << "10025" << "rewritten" << "friends" << 2;
    // With `addDataId` false the bot id of the record is dropped, although the rest is taken over.
    QTest::newRow("a copy has no id") << R"({"Bot_ID":"10025","Name":"Wren","AI_Info":{"AI_age":"20"}})" << false << ""
                                      << "" << "" << 1;
    QTest::newRow("no profile") << R"({"Bot_ID":"5","Name":"Ola"})" << true << "5" << "" << "" << 0;
}

void TestBuilderRecords::sceneRoleFromRecord()
{
    QFETCH(QString, record);
    QFETCH(bool, addDataId);
    QFETCH(QString, botID);
    QFETCH(QString, avatar);
    QFETCH(QString, home);
    QFETCH(int, profiles);
    const auto model = StorylineDetailInfoModel::fromJson(*TNJsonUtil::parse(record));
    QVERIFY(model);
    const CreateScenesRoleModel role = CreateScenesRoleModel::fromRecord(*model, addDataId);
    QCOMPARE(role.botID, botID);
    // The avatar goes through the picture-link rewrite of the build.
    QCOMPARE(role.avatar, avatar.isEmpty() ? QString() : BuilderLinks::rewrite(model->avatar));
    QCOMPARE(role.profile.value("home"), home);
    QCOMPARE(role.profile.size(), profiles);
    // The avatar of a record is a link, so the role must not be marked as holding picked picture
    // bytes.
    QVERIFY(!role.isUintAvatar && !role.uintImage);
    QCOMPARE(role.name, model->name);
    QCOMPARE(role.indexID, model->indexID);
}

// Roles are written as letters, so "bac" means that the first two of three changed places. The
// arrow columns depend only on position and number of roles, not on the move made.
void TestBuilderRecords::sceneRoleOrder_data()
{
    QTest::addColumn<int>("roles");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("by");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::newRow("single role has no arrows") << 1 << 0 << 1 << "a" << false << false;
    QTest::newRow("first moves down") << 3 << 0 << 1 << "bac" << false << true;
    QTest::newRow("first cannot move up") << 3 << 0 << -1 << "abc" << false << true;
    QTest::newRow("middle moves up") << 3 << 1 << -1 << "bac" << true << true;
    QTest::newRow("last cannot move down") << 3 << 2 << 1 << "abc" << true << false;
    // A position past the end must leave the list as it was and offer no arrows.
    QTest::newRow("out of range") << 3 << 5 << -1 << "abc" << false << false;
}

void TestBuilderRecords::sceneRoleOrder()
{
    QFETCH(int, roles);
    QFETCH(int, position);
    QFETCH(int, by);
    QFETCH(QString, after);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QList<QChar> list;
    // Fills the list with a, b, c and so on, one letter for each role.
    for (int i = 0; i < roles; ++i)
        list << QChar('a' + i);
    SceneRoles::move(list, position, by);
    QCOMPARE(QString(list.data(), list.size()), after);
    QCOMPARE(SceneRoles::hasUp(position, roles), up);
    QCOMPARE(SceneRoles::hasDown(position, roles), down);
    // Seven roles show the add cell, eight do not.
    QCOMPARE(SceneRoles::cellCount(7), 8);
    QVERIFY(SceneRoles::canAdd(7) && !SceneRoles::canAdd(8));
    QCOMPARE(SceneRoles::cellCount(8), 8);
}

QTEST_MAIN(TestBuilderRecords)
