// The rules of the official characters as case tables: the order of the two tabs, the tab to
// open on, the chapters a level opens, the start of a chat, the region keys, the map clamp, and
// reading a character's profile with malformed members.
#include <QtTest>

#include "features/discovery/common/official_rules.h"
#include "foundation/tn_exp.h"

namespace {
// Builds the smallest character record these tables need. A null tokens string stands for an
// absent count, and the name is derived from the id, so bot("1", "12") is called N1.
OfficialBot bot(const QString &id, const QString &tokens, bool collaborative = false, bool isNew = false)
{
    OfficialBot b;
    b.Bot_ID = id;
    b.name = QStringLiteral("N") + id;
    b.tokensAll = tokens;
    b.isCollaborative = collaborative;
    b.isNew = isNew;
    return b;
}
// Reduces a list to its ids in order, so one comparison checks both which characters were kept and
// how they were sorted.
QStringList ids(const QList<OfficialBot> &list)
{
    QStringList out;
    for (const OfficialBot &b : list)
        out << b.Bot_ID.toString();
    return out;
}
}

// Qt Test runs the private slots and pairs a slot such as tabOrder() with tabOrder_data() by name:
// the _data slot fills the table, and the other runs once per row and reads the columns with
// QFETCH. Renaming one half of a pair breaks the link. The checks call the rules directly with
// built values, so no service or page is involved.
class TestOfficialRules : public QObject
{
    Q_OBJECT
private slots:
    void tabOrder_data()
    {
        QTest::addColumn<QList<OfficialBot>>("cache");
        QTest::addColumn<bool>("collaborative");
        QTest::addColumn<bool>("popular");
        QTest::addColumn<QStringList>("expected");
        // Ids 4 and 5 are the collaborative ones. Their counts 9 and 20, like 3 and 12 among the
        // others, would sort the wrong way round as text, so a text comparison fails the rows
        // below.
        const QList<OfficialBot> mixed{bot("1", "12"), bot("2", QString()), bot("3", "3"), bot("4", "9", true), bot("5", "20", true)};
        QTest::newRow("service order") << mixed << false << false << QStringList{"1", "2", "3"};
        QTest::newRow("by popularity, numeric, absent last") << mixed << false << true << QStringList{"1", "3", "2"};
        QTest::newRow("collaborative only") << mixed << true << true << QStringList{"5", "4"};
        // Ids 1 and 3 both have 5, so the sort has to be stable: 2 leads with 7, then 1 stays
        // before 3.
        QTest::newRow("equal counts keep the cache order")
            << QList<OfficialBot>{bot("1", "5"), bot("2", "7"), bot("3", "5")} << false << true << QStringList{"2", "1", "3"};
        // Only "1" reads as a count here. "12x", "-4" and "2.5" all rank as 0 and keep their cache
        // order; taken at its value, 2.5 would come first and -4 last.
        QTest::newRow("a count that is no whole number is 0")
            << QList<OfficialBot>{bot("1", "12x"), bot("2", "1"), bot("3", "-4"), bot("4", "2.5")} << false << true
            << QStringList{"2", "1", "3", "4"};
        QTest::newRow("empty cache") << QList<OfficialBot>{} << true << false << QStringList{};
    }
    void tabOrder()
    {
        QFETCH(QList<OfficialBot>, cache);
        QFETCH(bool, collaborative);
        QFETCH(bool, popular);
        QFETCH(QStringList, expected);
        QCOMPARE(ids(Official::tabList(cache, collaborative, popular)), expected);
    }

    void initialTab()
    {
        // A new character on the official side keeps tab 0; in the next check a new collaborative
        // one selects tab 1. An empty list falls back to 0.
        QCOMPARE(Official::initialTab({bot("1", "", false, true), bot("2", "", true, false)}), 0);
        QCOMPARE(Official::initialTab({bot("1", "", false, false), bot("2", "", true, true)}), 1);
        QCOMPARE(Official::initialTab({}), 0);
    }

    void chaptersOpenByLevel_data()
    {
        // The columns are qint64, and Qt Test requires the streamed type to match the column
        // exactly, hence the qint64() around the numbers in the rows.
        QTest::addColumn<qint64>("exp");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("open");
        // Level 3 begins at exactly 3000 experience, so 2999 and 3000 test both sides of the
        // border, and the limit itself is inclusive.
        QTest::newRow("level 2 below limit 3") << qint64(2999) << qint64(3) << false;
        QTest::newRow("level 3 at limit 3") << qint64(3000) << qint64(3) << true;
        QTest::newRow("no limit") << qint64(0) << qint64(0) << true;
        QTest::newRow("limit 1 at level 1") << qint64(0) << qint64(1) << true;
        // Even two billion experience does not reach level 11, so such a chapter stays closed.
        QTest::newRow("limit beyond the last level") << qint64(2000000000) << qint64(11) << false;
    }
    void chaptersOpenByLevel()
    {
        QFETCH(qint64, exp);
        QFETCH(qint64, limit);
        QFETCH(bool, open);
        StoryItem item;
        item.name = {{"en", "Chapter"}, {"zh", "章"}};
        item.index = "4";
        item.limit = limit;
        // value(0) gives an empty map when no chapter comes back, and that would also read as not
        // open. The name and index checks below prove that a locked chapter is still listed.
        const QVariantMap chapter = Official::chapters({item}, TnExp::getLevel(exp), "en").value(0).toMap();
        QCOMPARE(chapter.value("open").toBool(), open);
        QCOMPARE(chapter.value("name").toString(), QString("Chapter"));
        QCOMPARE(chapter.value("desc").toString(), QString()); // missing language: ""
        QCOMPARE(chapter.value("index").toString(), QString("4"));
    }

    void experienceNeedsExactlyOneEntry()
    {
        // The entries carry the id as a number while the lookup passes text, and the two still
        // have to match. With two entries for 25 the result is 0, neither the first value nor the
        // sum, the same as with no entry.
        QCOMPARE(Official::experience({{25, 3000}, {26, 10}}, "25"), qint64(3000));
        QCOMPARE(Official::experience({{25, 3000}, {25, 10}}, "25"), qint64(0));
        QCOMPARE(Official::experience({{26, 10}}, "25"), qint64(0));
    }

    void chatStart_data()
    {
        QTest::addColumn<QString>("openType");
        QTest::addColumn<QString>("openId");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("delay");
        QTest::newRow("no chat open") << QString() << QString() << int(Discovery::ChatStartStep::OpenNow) << 0;
        // Reuse needs both the type "bot" and the same id. The last row shares the id 25 but has
        // the type "scene", so it goes back to the root like a different character does.
        QTest::newRow("same character open") << "bot" << "25" << int(Discovery::ChatStartStep::ReuseOpenChat) << 0;
        QTest::newRow("another character open") << "bot" << "26" << int(Discovery::ChatStartStep::BackToRootThenOpen) << 150;
        QTest::newRow("a scene with that id open") << "scene" << "25" << int(Discovery::ChatStartStep::BackToRootThenOpen) << 150;
    }
    void chatStart()
    {
        QFETCH(QString, openType);
        QFETCH(QString, openId);
        QFETCH(int, step);
        QFETCH(int, delay);
        const auto start = Official::chatStart("25", "Aria", openType, openId);
        // The enum is compared as int because the table column holds an int; the rows cast it in
        // the same way.
        QCOMPARE(int(start.step), step);
        QCOMPARE(start.delayMs, delay);
        // Route and arguments do not depend on the step, so they are checked for all rows alike.
        QCOMPARE(start.route, QString("/tn-chat-c2-c-user"));
        QCOMPARE(start.arguments.value("showName").toString(), QString("Aria"));
        QCOMPARE(start.arguments.value("type").toString(), QString("bot"));
        // Without the cached name the id stands in.
        QCOMPARE(Official::chatStart("25", QString(), QString(), QString()).arguments.value("showName").toString(), QString("25"));
    }

    void regionKeysAreChecked()
    {
        QCOMPARE(Official::mapItems().size(), 9);
        QCOMPARE(Official::regionIndex("Tidewater"), 6);
        QVERIFY(!Official::isKnownRegion("Atlantis"));
        // The whole key must match. A known name with a path in front of it stays unknown, which
        // matters because the key becomes part of the icon's file name.
        QVERIFY(!Official::isKnownRegion("../Tidewater"));
        // An unknown key yields an empty string, not a file name built from it. QString() equals
        // an empty string in this comparison, so null and empty both pass.
        QCOMPARE(Official::regionIcon("Atlantis"), QString());
        QCOMPARE(Official::regionIcon(""), QString());
        QVERIFY(Official::regionIcon("Tidewater").endsWith("icon_map_Tidewater.png"));
        QCOMPARE(Official::blurb("Atlantis", "en"), QString());
        // Rows 3 and 6 hold the placeholder in every language.
        const QString row3 = Official::mapItems().at(2).key;
        const QString row6 = Official::mapItems().at(5).key;
        QCOMPARE(Official::blurb(row3, "en"), QString("Here's the regional intel waiting to be revealed..."));
        QCOMPARE(Official::lore(row6, "en"), QString("Here's the regional intel waiting to be revealed..."));
        QCOMPARE(Official::blurb(row3, "jp"), QString::fromUtf8("ここに、明らかにされるのを待っている地域情報がある...。"));
        QCOMPARE(Official::lore(row6, "zh"), QString::fromUtf8("此处区域情报等待揭晓…"));
        QCOMPARE(Official::lore(row6, "tw"), QString::fromUtf8("此处区域情报等待揭晓…")); // any other code: Chinese
    }

    void mapClamp_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QPointF>("expected");
        // The offset is half the window minus the region's point, then held so that the map covers
        // the window. The rows imply a map of 3200 by 1706.4.
        QTest::newRow("row 1, y clamped to 0") << 0 << QSizeF(390, 844) << QPointF(-234.7, 0);
        QTest::newRow("row 8, inside") << 7 << QSizeF(390, 844) << QPointF(-2512.9, -521.6);
        QTest::newRow("row 7, inside") << 6 << QSizeF(390, 844) << QPointF(-1868.6, -690.8);
        // Half of 1200 minus the point's y of 1112.8 gives -512.8, which would bare the bottom
        // edge; the limit is 1200 - 1706.4 = -506.4. The x moves by half the extra width, 82.25,
        // and needs no clamp.
        QTest::newRow("row 7 in a tall window, y clamped") << 6 << QSizeF(554.5, 1200) << QPointF(-1786.35, -506.4);
        // A window larger than the map: the map is centred on that axis instead of thrown off.
        QTest::newRow("wider than the map") << 0 << QSizeF(3600, 844) << QPointF(200, 0);
        QTest::newRow("taller than the map") << 7 << QSizeF(390, 2000) << QPointF(-2512.9, 146.8);
    }
    void mapClamp()
    {
        QFETCH(int, row);
        QFETCH(QSizeF, window);
        QFETCH(QPointF, expected);
        const QPointF got = Official::rowOffset(row, window);
        // The offsets are sums of decimal fractions, so they are compared within 0.01, and the
        // message prints the values actually obtained.
        QVERIFY2(qAbs(got.x() - expected.x()) < 0.01 && qAbs(got.y() - expected.y()) < 0.01,
                 qPrintable(QString("%1,%2").arg(got.x()).arg(got.y())));
    }

    void profileWithMalformedMembersStillReads()
    {
        const auto json = TNJsonUtil::parse(QStringLiteral(
            R"({"story": [{"index": 2, "name": {"en": "A"}, "limit": "3"}], "bg": 5, "age": 0, "height": ["x"],
                "name": "not a map", "region": {"en": "Tidewater"},
                "relation": [{"ID": 26, "name": {"en": "Friend"}}, 7, {"ID": null}]})"));
        // QVERIFY leaves the function on failure, so the dereference in the next step is reached
        // only with a parsed value. The same holds for info.
        QVERIFY(json);
        const auto info = CharacterInfo::fromJson(*json);
        QVERIFY(info);
        QCOMPARE(info->story.size(), 1);
        // Numbers and text convert both ways: the limit "3" becomes 3, and bg 5 becomes "5". An
        // age of 0 is kept as "0" and not taken for missing, while an array has no text form and
        // leaves height empty.
        QCOMPARE(info->story.first().limit, qint64(3));
        QCOMPARE(info->bg, QString("5"));
        QCOMPARE(info->age, QString("0"));
        QCOMPARE(info->height, QString());
        QVERIFY(info->name.isEmpty());
        QCOMPARE(info->region.value("en").toString(), QString("Tidewater"));
        // Of the three entries the bare 7 is dropped, because it is no object. The one with a null
        // ID is kept with an empty id, so two remain.
        QCOMPARE(info->relation.size(), 2);
        QCOMPARE(info->relation.first().id, QString("26"));
        QCOMPARE(info->relation.last().id, QString());
    }

    void relationPlaces()
    {
        const auto places = Official::relationPlaces(390, 1);
        // The call receives no relations, so the list has its full length whatever the character
        // has, and a relation's position picks its place.
        QCOMPARE(places.size(), Official::maxRelations);
        QCOMPARE(places.at(0), QPointF(10, 0));
        QCOMPARE(places.at(1), QPointF(280, 364));
        // Places 1 and 5 share x 280, with place 5 the higher one, so the list is not ordered from
        // top to bottom.
        QCOMPARE(places.at(5), QPointF(280, 205));
    }
};

QTEST_MAIN(TestOfficialRules)
#include "tst_official_rules.moc"
