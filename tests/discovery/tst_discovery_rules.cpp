// The rules of the discovery area as case tables: the list requests, the tab filter and its
// stored form, the answers' readers, search tags and history, storyline order and partitions,
// and the way a storyline starts a chat.
#include <QFile>
#include <QtTest>

#include "features/discovery/common/discovery_rules.h"
#include "foundation/language.h"
#include "models/discovery_records.h"
#include "support/test_support.h"

using namespace Discovery;

namespace {
// Builds a list of text values. The codes travel as text, so "1" must not become the number 1 in
// an expected value.
QVariantList codes(std::initializer_list<const char *> list)
{
    QVariantList out;
    for (const char *c : list)
        out << QString::fromLatin1(c);
    return out;
}

// For literals that are known to be valid JSON: the parse result is dereferenced without a check.
TNJson parsed(const char *text)
{
    return *TNJsonUtil::parse(QByteArray(text));
}
}

// Most slots are driven by tables: Qt Test runs the _data slot first and then calls the slot of
// the same name once per row. The rule functions are called directly and their results compared,
// so no request leaves the process.
class TestDiscoveryRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    // Member order and values of every list request, per caller and kind.
    void requests_data()
    {
        // Each row must give its values in the order and with the types of these columns, and the
        // QFETCH names must match them. "keys" is the complete set of members, while "values"
        // lists only those the row cares about.
        QTest::addColumn<QVariant>("command");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QVariantMap>("values");
        // With no stored text, restoreFilter() returns the default filter with the language given
        // here.
        TabFilter roles = restoreFilter(rolesTab, QString(), "en");
        TabFilter scenes = restoreFilter(scenesTab, QString(), "en");
        // Role requests carry these five filter members after the common ones. Scene requests have
        // no "classify" and place theirs differently.
        const QStringList roleFilter{"gender", "classify", "classify1", "classify2", "language"};

        // The page argument counts from zero and a page holds 20 entries, so page 3 is index 2 and
        // starts at 2 * 20 = 40.
        QTest::newRow("square roles newest, page 3")
            << QVariant::fromValue(squareListRequest(rolesTab, true, 2, roles.filter).toMap())
            << (QStringList{"type", "ID", "verify", "platform", "getType", "search", "startNum"} + roleFilter)
            << QVariantMap{{"type", "get_AI_Custom_List"}, {"getType", 1}, {"startNum", 40}, {"search", ""}, {"language", "en"}};
        // The random list differs from the newest one by getType, 4 in place of 1.
        QTest::newRow("square roles random")
            << QVariant::fromValue(squareListRequest(rolesTab, false, 0, roles.filter).toMap())
            << (QStringList{"type", "ID", "verify", "platform", "getType", "search", "startNum"} + roleFilter)
            << QVariantMap{{"getType", 4}, {"startNum", 0}};
        // With nothing stored, a scene request names every gender and background code explicitly
        // instead of leaving the lists empty. Page index 1 gives startNum 20.
        QTest::newRow("square scenes")
            << QVariant::fromValue(squareListRequest(scenesTab, true, 1, scenes.filter).toMap())
            << QStringList{"type", "ID", "verify", "language", "platform", "getType", "classify1", "classify2", "gender", "search", "startNum"}
            << QVariantMap{{"type", "get_AI_Multi_List"}, {"getType", 1}, {"startNum", 20},
                           {"gender", codes({"1", "2"})}, {"classify1", codes({"0", "1", "2", "3", "4"})}};
        // The ranking's kind comes in as text and is sent as text, so "2" is expected here where
        // the square sends a number. Page index 3 gives 60.
        QTest::newRow("rank roles hot, text kind")
            << QVariant::fromValue(rankListRequest("bot", "2", 3, roles.filter).toMap())
            << (QStringList{"type", "ID", "verify", "platform", "getType", "search", "startNum"} + roleFilter)
            << QVariantMap{{"type", "get_AI_Custom_List"}, {"getType", QString("2")}, {"startNum", 60}};
        // An empty filter adds no members at all, not even empty lists.
        QTest::newRow("rank scenes recent")
            << QVariant::fromValue(rankListRequest("scene", "3", 0, SquareFilter()).toMap())
            << QStringList{"type", "ID", "verify", "platform", "getType", "search", "startNum"}
            << QVariantMap{{"type", "get_AI_Multi_List"}, {"getType", QString("3")}};
        // The search takes a start position and not a page index: 50 goes out as 50. Without a
        // stored filter, only the common members are sent.
        QTest::newRow("search roles by name")
            << QVariant::fromValue(searchRequest(rolesTab, 1, "Wren", 50, std::nullopt).toMap())
            << QStringList{"type", "ID", "verify", "language", "platform", "getType", "startNum", "searchType", "search"}
            << QVariantMap{{"getType", 5}, {"startNum", 50}, {"searchType", 1}, {"search", "Wren"}};
        SquareFilter stored;
        stored.set("gender", codes({"0"}));
        stored.set("language", "jp");
        // A search by tags sends a list: the seven words are cut to the first five and the double
        // blank yields no empty tag. The stored "jp" replaces the value of the language member,
        // and the stored gender is added at the end.
        QTest::newRow("search scenes by tags with stored filter: its language wins")
            << QVariant::fromValue(searchRequest(scenesTab, 2, "a  b c d e f g", 0, stored).toMap())
            << QStringList{"type", "ID", "verify", "language", "platform", "getType", "startNum", "searchType", "search", "gender"}
            << QVariantMap{{"type", "get_AI_Multi_List"}, {"search", codes({"a", "b", "c", "d", "e"})}, {"language", "jp"}};
        // A viewer asks with getType 7 and the author with 9. The character's id travels in
        // "search", and gender is sent as an empty list, not left out.
        QTest::newRow("storylines for a viewer")
            << QVariant::fromValue(characterStorylinesRequest("10025", false).toMap())
            << QStringList{"type", "ID", "verify", "language", "platform", "getType", "gender", "classify", "search", "startNum"}
            << QVariantMap{{"getType", 7}, {"search", "10025"}, {"startNum", 0}, {"gender", QVariantList()}};
        QTest::newRow("storylines for the author")
            << QVariant::fromValue(characterStorylinesRequest("10025", true).toMap())
            << QStringList{"type", "ID", "verify", "language", "platform", "getType", "gender", "classify", "search", "startNum"}
            << QVariantMap{{"getType", 9}};
    }
    void requests()
    {
        QFETCH(QVariant, command);
        QFETCH(QStringList, keys);
        QFETCH(QVariantMap, values);
        // The map loses the order; the order is checked through the command's own keys below.
        const QVariantMap map = command.toMap();
        // Comparing sets catches a missing member as well as one too many.
        QCOMPARE(QSet<QString>(map.keyBegin(), map.keyEnd()), QSet<QString>(keys.cbegin(), keys.cend()));
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // Checked first, because value() on a missing key returns an invalid variant and the
            // failure would not name the key.
            QVERIFY2(map.contains(it.key()), qPrintable(it.key()));
            // Text and number are different things in JSON, so getType "2" and getType 2 must not
            // pass for each other. Only text against non-text is compared here; an int and a
            // 64-bit integer count as the same.
            QCOMPARE(map.value(it.key()).typeId() == QMetaType::QString, it.value().typeId() == QMetaType::QString);
            QCOMPARE(map.value(it.key()), it.value());
        }
    }

    void requestMemberOrder()
    {
        TabFilter roles = restoreFilter(rolesTab, QString(), "en");
        // keys() gives the members in the order they are sent, which a QVariantMap would sort by
        // name.
        QCOMPARE(squareListRequest(rolesTab, true, 0, roles.filter).keys(),
                 (QStringList{"type", "ID", "verify", "platform", "getType", "search", "startNum", "gender", "classify",
                              "classify1", "classify2", "language"}));
        QCOMPARE(searchRequest(rolesTab, 1, "x", 0, std::nullopt).keys(),
                 (QStringList{"type", "ID", "verify", "language", "platform", "getType", "startNum", "searchType", "search"}));
        // In a scene request the filter members stand before "search" and "startNum"; in a role
        // request they come after.
        QCOMPARE(squareListRequest(scenesTab, false, 0, restoreFilter(scenesTab, {}, "zh").filter).keys(),
                 (QStringList{"type", "ID", "verify", "language", "platform", "getType", "classify1", "classify2", "gender",
                              "search", "startNum"}));
        // "openTime" only once the filter was confirmed or restored with it.
        QVERIFY(!roles.filter.contains("openTime"));
        QVERIFY(confirmFilter(rolesTab, roles.filter, roles.selections).contains("openTime"));
    }

    // The filter as stored and read back, per tab.
    void storedFilter_data()
    {
        // "second" and "third" are the sheet's two lists, whose meaning depends on the tab.
        // "language" is the fallback for a filter that has none of its own, and "sentLanguage" is
        // what the filter ends up with.
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("third");
        QTest::addColumn<qint64>("openTime");
        QTest::addColumn<QString>("sentLanguage");
        // The lists are compared in order, so 12 and 13 stand where the defaults have them and not
        // in numeric order. 10 is not among the defaults.
        const QStringList racesButHumanAndBl{"0", "1", "2", "3", "4", "5", "6", "7", "12", "8", "9", "13", "11"};
        // The language index is 0 for zh, 1 for en and 2 for jp.
        QTest::newRow("roles, nothing stored") << rolesTab << "" << "zh" << 0 << QStringList{"1", "2"} << racesButHumanAndBl
                                               << qint64(0) << "zh";
        // Text that cannot be parsed counts as nothing stored, so the full defaults come back.
        QTest::newRow("roles, unreadable text") << rolesTab << "{not json" << "en" << 1 << QStringList{"1", "2"}
                                                << racesButHumanAndBl << qint64(0) << "en";
        // The stored language wins over the one passed in: "jp" gives index 2 although the
        // fallback is "en".
        QTest::newRow("roles, stored with its reply language")
            << rolesTab << R"({"gender":["0"],"classify":["3"],"classify1":[],"classify2":["2"],"language":"jp","openTime":30})"
            << "en" << 2 << QStringList{"0"} << QStringList{"3"} << qint64(30) << "jp";
        // Once the text is a readable object, the defaults no longer fill gaps. A missing list, or
        // plain text where a list belongs, becomes an empty list; openTime as text counts as 0;
        // and a language that is no text gives way to the fallback.
        QTest::newRow("roles, members missing or mistyped")
            << rolesTab << R"({"gender":"0","language":7,"openTime":"30"})" << "zh" << 0 << QStringList() << QStringList()
            << qint64(0) << "zh";
        // Numbers inside a list are turned into text, while null and nested arrays are dropped:
        // [0, null, [1]] leaves only "0".
        QTest::newRow("roles, numbers in the lists read as text")
            << rolesTab << R"({"gender":[1,2],"classify":[0, null, [1]],"language":"en"})" << "zh" << 1
            << QStringList{"1", "2"} << QStringList{"0"} << qint64(0) << "en";
        QTest::newRow("scenes, nothing stored") << scenesTab << "" << "en" << 1 << QStringList{"0", "1", "2", "3", "4"}
                                                << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8"} << qint64(0) << "en";
        // For scenes the second list comes from classify1 and the third from classify2. The stored
        // gender "1" shows up in neither, and the empty classify2 stays empty.
        QTest::newRow("scenes, stored") << scenesTab << R"({"gender":["1"],"classify1":["4"],"classify2":[],"language":"zh"})"
                                        << "en" << 0 << QStringList{"4"} << QStringList() << qint64(0) << "zh";
    }
    void storedFilter()
    {
        QFETCH(QString, tab);
        QFETCH(QString, stored);
        QFETCH(QString, language);
        QFETCH(int, languageIndex);
        QFETCH(QStringList, second);
        QFETCH(QStringList, third);
        QFETCH(qint64, openTime);
        QFETCH(QString, sentLanguage);
        const TabFilter restored = restoreFilter(tab, stored, language);
        QCOMPARE(restored.selections.languageIndex, languageIndex);
        QCOMPARE(restored.selections.genderOrBackgroundList, second);
        QCOMPARE(restored.selections.raceOrThemeList, third);
        QCOMPARE(restored.selections.openTimeValue, openTime);
        QCOMPARE(restored.filter.value("language").toString(), sentLanguage);
        // Confirming and restoring again keeps every member.
        const SquareFilter confirmed = confirmFilter(tab, restored.filter, restored.selections);
        // The second restore gets a different fallback language on purpose, so the language can
        // only survive if it was written into the stored text.
        const TabFilter again = restoreFilter(tab, confirmed.toJsonText(), language == "zh" ? "en" : "zh");
        QCOMPARE(again.selections, restored.selections);
        // Comparing the text also covers the order of the members, which the selections alone
        // would not show.
        QCOMPARE(again.filter.toJsonText(), confirmed.toJsonText());
    }

    void storeKey()
    {
        // The key is made from the user id and the tab, so each user has one filter per tab. The
        // spelling is part of the key: changing it would leave filters already stored out of
        // reach.
        QCOMPARE(filterStoreKey("10001", rolesTab), QString("loacalFilterDataKey-10001-ai_actor"));
        // A null user id is written as the word "null".
        QCOMPARE(filterStoreKey(QString(), scenesTab), QString("loacalFilterDataKey-null-scene_square"));
    }

    void confirmWritesTheSelections()
    {
        TabFilter t = restoreFilter(rolesTab, {}, "en");
        t.selections.languageIndex = 2;
        // A cleared list has to be written as an empty list; it must neither disappear nor fall
        // back to the defaults.
        t.selections.genderOrBackgroundList.clear();
        // The body types end up in classify2, as checked below.
        t.selections.bodyTypeList = {"3"};
        t.selections.openTimeValue = 7;
        const SquareFilter f = confirmFilter(rolesTab, t.filter, t.selections);
        // Changed members keep their places, and openTime, which was not there before, goes to the
        // end.
        QCOMPARE(f.names(), (QStringList{"gender", "classify", "classify1", "classify2", "language", "openTime"}));
        QCOMPARE(f.value("gender").toList(), QVariantList());
        QCOMPARE(f.value("classify2").toList(), codes({"3"}));
        QCOMPARE(f.value("language").toString(), QString("jp"));
        QCOMPARE(f.value("openTime").toLongLong(), 7);
    }

    // The readers of list answers: missing and mistyped members never fail the list.
    void readers_data()
    {
        // An empty firstName stands for a name that must be absent. The id and name columns only
        // matter when count is above zero.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstId");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("authorAbsent");
        QTest::newRow("no list") << R"({"code":200})" << 0 << "" << "" << true;
        QTest::newRow("list not an array") << R"({"code":200,"list":{}})" << 0 << "" << "" << true;
        // The number and the text are skipped without failing the list, so one of the three items
        // remains.
        QTest::newRow("items that are no objects are skipped")
            << R"({"code":200,"list":[1,"x",{"Bot_ID":"10030","Name":"Ash","Author_ID":"10002"}]})" << 1 << "10030" << "Ash" << false;
        // The id 10031 comes as a number and is read as "10031". An array for the name and null
        // for the author both count as absent.
        QTest::newRow("numbers read as text, arrays as absent")
            << R"({"list":[{"Bot_ID":10031,"Name":["x"],"Author_ID":null}]})" << 1 << "10031" << "" << true;
    }
    void readers()
    {
        QFETCH(QString, answer);
        QFETCH(int, count);
        QFETCH(QString, firstId);
        QFETCH(QString, firstName);
        QFETCH(bool, authorAbsent);
        const auto json = TNJsonUtil::parse(answer);
        QVERIFY(json);
        const auto roles = TNCustomListNewest::fromJson(*json);
        QVERIFY(roles);
        QCOMPARE(roles->list.size(), count);
        // first() may not be called on an empty list, and two of the rows have none to offer.
        if (count) {
            QCOMPARE(roles->list.first().botID, firstId);
            // An absent member is a null string and not merely an empty one, so isNull() is what
            // is checked.
            QCOMPARE(roles->list.first().name.isNull(), firstName.isEmpty());
            QCOMPARE(roles->list.first().authorID.isNull(), authorAbsent);
            // The page's argument: exactly the five keys, in order.
            const TNJson out = roles->list.first().toJson();
            // Collected by iterating, because the order of the members is part of what is checked.
            QStringList keys;
            for (auto it = out.begin(); it != out.end(); ++it)
                keys << QString::fromStdString(it.key());
            // Desc and Avator are written out although the answers in the table do not contain
            // them.
            QCOMPARE(keys, (QStringList{"Bot_ID", "Name", "Desc", "Avator", "Author_ID"}));
        }
        // The same answers go through the scene reader, which must skip the same items and reach
        // the same count.
        QCOMPARE(TNSceneListData::fromJson(*json)->list.size(), count);
    }

    void storylineReader()
    {
        // The first entry has Index as text and Order as a number, and the second has Index as a
        // number; all of them must come out as text. The id is taken from Multi_ID.
        const auto data = TNBotStoryLineItemData::fromJson(parsed(
            R"({"list":[{"Multi_ID":"7","Index":"1","Order":2},{"Bot_ID":"10025","Index":3,"Sort":"Side","Date_Active":"2026-01-01 10:00:00"}]})"));
        QCOMPARE(data->list.size(), 2);
        QCOMPARE(data->list.at(0).id, QString("7"));
        QCOMPARE(data->list.at(0).order, QString("2"));
        // A date that is not in the answer stays null.
        QVERIFY(data->list.at(0).dateActive.isNull());
        QCOMPARE(data->list.at(1).index, QString("3"));
    }

    void blockedAuthors_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QVariantList>("blocked");
        QTest::addColumn<bool>("isBlocked");
        QTest::newRow("text match") << "10002" << QVariantList{"10002"} << true;
        // The blocked list may hold ids as numbers, so 10002 has to match the text "10002".
        QTest::newRow("number in the list") << "10002" << QVariantList{10002} << true;
        QTest::newRow("other author") << "10003" << QVariantList{"10002"} << false;
        // A null author must match neither the empty text nor the word "null", the two forms a
        // missing id could take in the list.
        QTest::newRow("no author is never blocked") << QString() << QVariantList{"", "null"} << false;
    }
    void blockedAuthors()
    {
        QFETCH(QString, author);
        QFETCH(QVariantList, blocked);
        QFETCH(bool, isBlocked);
        QCOMPARE(tnIsBlockedAuthor(author, blocked), isBlocked);
    }

    void searchTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tags");
        // Two blanks in a row yield no empty tag, and of the seven words only the first five are
        // kept.
        QTest::newRow("seven words, two blanks") << "a b  c d e f g" << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("blanks only") << "   " << QStringList();
        QTest::newRow("one") << "cozy" << QStringList{"cozy"};
    }
    void searchTags()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tags);
        // The qualified name is needed because this slot has the same name and would hide the
        // function.
        QCOMPARE(Discovery::searchTags(text), tags);
    }

    void history()
    {
        QVariantList h;
        h = addHistoryEntry(h, "Wren", rolesTab, 1);
        h = addHistoryEntry(h, "  ", rolesTab, 1); // blank: not kept
        h = addHistoryEntry(h, "ferry", scenesTab, 2);
        h = addHistoryEntry(h, "Wren", scenesTab, 2); // moves to the front unchanged
        // Four calls leave two entries: the blank one was refused and the second "Wren" merged
        // with the first.
        QCOMPARE(h.size(), 2);
        QCOMPARE(h.at(0).toMap().value("content").toString(), QString("Wren"));
        // The repeated search came from the scenes tab with type 2, yet the entry keeps the tab
        // and type of its first use.
        QCOMPARE(h.at(0).toMap().value("superTag").toString(), rolesTab);
        QCOMPARE(h.at(0).toMap().value("searchType").toInt(), 1);
        // Thirty new entries on top of the two push the list past its limit. The oldest fall off
        // the end, and the latest, "29", stands in front.
        for (int i = 0; i < 30; ++i)
            h = addHistoryEntry(h, QString::number(i), rolesTab, 1);
        QCOMPARE(h.size(), historyLimit);
        QCOMPARE(h.first().toMap().value("content").toString(), QString("29"));
        // Stored and read back; broken, empty and repeated entries are dropped.
        QStringList stored = historyToStored(h);
        // Three entries to be dropped: text that is no JSON, an entry with empty content, and a
        // repeat of "29".
        stored << "not json" << R"({"content":""})" << R"({"content":"29"})";
        const QVariantList back = historyFromStored(stored);
        QCOMPARE(back.size(), historyLimit);
        // An entry read back has its delete mark off, held as the text "0".
        QCOMPARE(back.first().toMap().value("showDelete").toString(), QString("0"));
    }

    // The rank page's picture by its arguments as they came; anything else has the hot roles' one.
    void rankHeaderPictures_data()
    {
        QTest::addColumn<QString>("getType");
        QTest::addColumn<QString>("botType");
        QTest::addColumn<QString>("picture");
        QTest::newRow("hot roles") << "2" << "bot" << "botHotRank";
        QTest::newRow("recent roles") << "3" << "bot" << "botRecently";
        QTest::newRow("hot scenes") << "2" << "scene" << "sceneHotRank";
        QTest::newRow("recent scenes") << "3" << "scene" << "sceneRecently";
        // The picture depends on both arguments together. An unknown kind gives the hot roles'
        // picture even for scenes, and an unknown type gives it even with the valid kind "3".
        QTest::newRow("other kind") << "7" << "scene" << "botHotRank";
        QTest::newRow("other type") << "3" << "user" << "botHotRank";
        QTest::newRow("nothing") << "" << "" << "botHotRank";
    }
    void rankHeaderPictures()
    {
        QFETCH(QString, getType);
        QFETCH(QString, botType);
        QFETCH(QString, picture);
        const QString path = Discovery::rankHeaderPicture(getType, botType);
        QCOMPARE(path, "qrc:/assets/images/" + picture + ".svg");
        // Cutting three characters turns "qrc:/assets" into ":/assets", the form QFile
        // understands; it does not read qrc URLs. This proves that the picture is really built
        // into the resources.
        QVERIFY2(QFile::exists(path.mid(3)), qPrintable(path));
    }

    void collapseFractions()
    {
        QCOMPARE(Discovery::collapseFraction(-40, 154), 0.0); // pulled beyond the top
        QCOMPARE(Discovery::collapseFraction(0, 154), 0.0);
        // Halfway through the range: 77 / 154 = 0.5.
        QCOMPARE(Discovery::collapseFraction(77, 154), 0.5);
        QCOMPARE(Discovery::collapseFraction(154, 154), 1.0);
        // Scrolling past the range stays at 1.
        QCOMPARE(Discovery::collapseFraction(900, 154), 1.0);
        // A range of zero gives 0 and must not lead to a division by zero.
        QCOMPARE(Discovery::collapseFraction(10, 0), 0.0);
    }

    void storylineOrder()
    {
        // Entries without a third argument have an empty sort, which means that they belong to no
        // partition.
        const auto entry = [](const char *order, const char *index, const char *sort = "") {
            BotData d;
            d.order = order;
            d.index = index;
            d.sort = sort;
            return d;
        };
        // Higher orders come first and are compared as numbers, so 10 precedes 2. The two entries
        // with order 10 are settled by the lower index, and the order "x", which is no number,
        // goes last: 1, 2, 3, 9.
        const QList<BotData> sorted = sortStorylines({entry("2", "3"), entry("10", "2"), entry("x", "9"), entry("10", "1")});
        QStringList indexes;
        for (const BotData &d : sorted)
            indexes << d.index;
        QCOMPARE(indexes, (QStringList{"1", "2", "3", "9"}));

        // The default group comes first and holds entry 2. The others follow in the order their
        // names first appear: Side with entries 1 and 3, then Extra with entry 4.
        const auto groups = groupByTag({entry("1", "1", "Side"), entry("1", "2"), entry("1", "3", "Side"), entry("1", "4", "Extra")}, "Default");
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).size(), 1);
        // The entry without a partition takes on the default name, so its own sort field is
        // changed.
        QCOMPARE(groups.at(0).first().sort, QString("Default"));
        QCOMPARE(groups.at(1).size(), 2);
        QCOMPARE(groups.at(2).first().index, QString("4"));
        // All partitioned: the default group still leads, empty.
        const auto named = groupByTag({entry("1", "1", "Side")}, "Default");
        // Callers can rely on group 0 being the default one whenever there is at least one
        // storyline.
        QCOMPARE(named.size(), 2);
        QVERIFY(named.first().isEmpty());
        // With no storylines there are no groups at all, not even an empty default.
        QVERIFY(groupByTag({}, "Default").isEmpty());

        // The text is cut after the blank, so the blank stays at the end. Text without a blank
        // comes back whole.
        QCOMPARE(dateWithoutTime("2024-05-01 12:30:00"), QString("2024-05-01 "));
        QCOMPARE(dateWithoutTime("12:30:00"), QString("12:30:00"));
    }

    // The one table from what is open to what a storyline's chat start does.
    void chatStart_data()
    {
        // Two facts decide the step: whether a chat with a person is open, and which character's
        // chat is open, with empty text for none.
        QTest::addColumn<bool>("peerChatOpen");
        QTest::addColumn<QString>("openAiChat");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("nothing open") << false << "" << int(ChatStartStep::OpenNow) << 0;
        QTest::newRow("same character's chat open") << false << "10025" << int(ChatStartStep::ReuseOpenChat) << 0;
        // Going back to the root first needs a pause before the new chat opens, 1000 ms when it is
        // another character's chat that has to close.
        QTest::newRow("another character's chat open") << false << "10026" << int(ChatStartStep::BackToRootThenOpen) << 1000;
        QTest::newRow("a chat with a person open") << true << "" << int(ChatStartStep::BackToRootThenOpen) << 500;
        // The open chat with a person decides before the character is compared. The character's
        // own chat lies below it and is not reused, and the delay is the 500 ms of that case.
        QTest::newRow("a person's chat above this character's") << true << "10025" << int(ChatStartStep::BackToRootThenOpen) << 500;
    }
    void chatStart()
    {
        QFETCH(bool, peerChatOpen);
        QFETCH(QString, openAiChat);
        QFETCH(int, step);
        QFETCH(int, delayMs);
        // Only the last two arguments vary between the rows. The route, the arguments and the
        // command below must therefore come out the same for every step, even when the open chat
        // is reused.
        const ChatStart start = Discovery::chatStart("10025", "2", "http://x/a.png", "Wren", peerChatOpen, openAiChat);
        QCOMPARE(int(start.step), step);
        QCOMPARE(start.delayMs, delayMs);
        QCOMPARE(start.route, QString("/tn-chat-c2-c-user"));
        QCOMPARE(start.arguments, (QVariantMap{{"id", "10025"}, {"type", "bot"}, {"avatar", "http://x/a.png"},
                                               {"showName", "Wren"}, {"lastMsgID", ""}}));
        QCOMPARE(start.setStoryline.type(), QString("set_AI_Chat_Storyline"));
        QCOMPARE(start.setStoryline.value("editType").toInt(), 2);
        // The storyline's index goes into the command as text, while editType is a number.
        QCOMPARE(start.setStoryline.value("indexID").toString(), QString("2"));
    }
};

// Supplies main() with an application object and runs the slots in the order they are declared.
QTEST_MAIN(TestDiscoveryRules)
#include "tst_discovery_rules.moc"
