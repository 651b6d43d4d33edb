// The communities' rules as tables: topic sections, the row's preview and badge, which messages
// mention or answer the user, the official pair per language and the do-not-disturb map.
#include <QJsonDocument>
#include <QtTest>

#include "features/communities/common/community_rules.h"
#include "foundation/shared_preferences.h"
#include "support/test_support.h"

namespace {
// The ID doubles as the name, and the section tests number their topics from 1 in list order. The
// check after the grouping relies on that: it turns topic "3" back into index 2 of the input to
// compare custom strings, so IDs in those rows must stay numeric and in step.
V2TimTopicInfo topic(const QString &id, const QString &custom)
{
    V2TimTopicInfo t;
    t.topicID = id;
    t.topicName = id;
    t.customString = custom;
    return t;
}
// "label: id id | label: id" of a list of sections.
QString shape(const QList<TopicSection> &sections)
{
    QStringList parts;
    for (const TopicSection &s : sections) {
        QStringList ids;
        for (const V2TimTopicInfo &t : s.topics)
            ids.append(t.topicID);
        // Only labels and IDs go into the text, so a single string comparison covers the order of
        // the sections, the order inside each one and the label itself.
        parts.append(s.label + QStringLiteral(": ") + ids.join(QLatin1Char(' ')));
    }
    return parts.join(QStringLiteral(" | "));
}
// The group ID is set to a topic's ID because a message without one counts as no mention at all.
// The mention list is separate from the text, so a row can name a user in one and not in the
// other.
V2TimMessage textMessage(const QString &text, const QStringList &at = {})
{
    V2TimMessage m;
    m.msgID = QStringLiteral("m1");
    m.groupID = QStringLiteral("@TGS#_c@TOPIC#_t");
    m.elemType = V2TIM_ELEM_TYPE_TEXT;
    m.textElem = V2TimTextElem{text};
    m.groupAtUserList = at;
    return m;
}
V2TimMessage customMessage(const QString &data, const QString &extension)
{
    V2TimMessage m = textMessage(QString());
    m.elemType = V2TIM_ELEM_TYPE_CUSTOM;
    // The text element inherited from textMessage is dropped, so nothing but the custom element
    // can supply a preview or a match.
    m.textElem.reset();
    m.customElem = V2TimCustomElem{data, QString(), extension};
    return m;
}
}

// Qt Test keeps row values in its own typed storage, so the types used in addColumn and QFETCH
// have to be known to the meta-type system. The macro specialises a Qt template and therefore has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<V2TimTopicInfo>)
Q_DECLARE_METATYPE(V2TimMessage)
Q_DECLARE_METATYPE(std::optional<V2TimMessage>)
Q_DECLARE_METATYPE(CommunityRules::MentionKind)

class TestCommunitiesRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    // Qt Test pairs a table with its test by name and runs the test once per row; renaming one of
    // the two alone breaks the link.
    void sections_data()
    {
        QTest::addColumn<QList<V2TimTopicInfo>>("topics");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no topics, no sections") << QList<V2TimTopicInfo>{} << QString();
        // Topic 1 opens B, 2 opens the default section, 3 opens A, and 4 goes back into B without
        // moving it.
        QTest::newRow("first occurrence orders the sections, topics keep the service's order")
            << QList{topic("1", "B"), topic("2", ""), topic("3", "A"), topic("4", "B")}
            << QString("B: 1 4 | Default: 2 | A: 3");
        QTest::newRow("blank and absent custom strings share the default section")
            << QList{topic("1", "   "), topic("2", QString()), topic("3", "\t")} << QString("Default: 1 2 3");
        QTest::newRow("a custom string equal to the default label joins it")
            << QList{topic("1", ""), topic("2", "Default")} << QString("Default: 1 2");
        // The doubled space before the second A is intended: one belongs to the separator, the
        // other is the label's own leading space. Blankness is tested on trimmed text, but labels
        // are not trimmed or case-folded.
        QTest::newRow("custom strings are compared as they stand")
            << QList{topic("1", "A"), topic("2", " A"), topic("3", "a")} << QString("A: 1 |  A: 2 | a: 3");
    }
    void sections()
    {
        QFETCH(QList<V2TimTopicInfo>, topics);
        QFETCH(QString, expected);
        // Passing the label in keeps the expected strings independent of the interface language.
        const QList<TopicSection> sections = CommunityRules::_groupByCustomString(topics, QStringLiteral("Default"));
        QCOMPARE(shape(sections), expected);
        // The records keep their own custom string: no translated label is written into them.
        for (const TopicSection &s : sections)
            for (const V2TimTopicInfo &t : s.topics)
                QCOMPARE(t.customString, topics.at(t.topicID.toInt() - 1).customString);
    }

    void defaultLabelIsTranslated()
    {
        // Without a second argument the function picks the label itself, which must be the same
        // one defaultSectionLabel gives.
        const QList<TopicSection> sections = CommunityRules::_groupByCustomString({topic("1", "")});
        QCOMPARE(sections.size(), 1);
        QCOMPARE(sections.first().label, CommunityRules::defaultSectionLabel());
        QVERIFY(!sections.first().label.isEmpty());
    }

    void badge_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("badge");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("negative") << -3 << QString();
        QTest::newRow("one") << 1 << QString("1");
        QTest::newRow("99") << 99 << QString("99");
        // The cap starts just above 99: 99 is still written out, 100 is the first count to be
        // shortened.
        QTest::newRow("100") << 100 << QString("99+");
        QTest::newRow("many") << 12345 << QString("99+");
    }
    void badge()
    {
        QFETCH(int, unread);
        QFETCH(QString, badge);
        QCOMPARE(CommunityRules::badgeText(unread), badge);
    }

    void preview_data()
    {
        QTest::addColumn<std::optional<V2TimMessage>>("message");
        QTest::addColumn<QString>("content");
        // The picture and video keep a filled text element, which proves that the element type
        // decides the preview and not whatever text is present.
        V2TimMessage image = textMessage("ignored");
        image.elemType = V2TIM_ELEM_TYPE_IMAGE;
        V2TimMessage video = textMessage("ignored");
        video.elemType = V2TIM_ELEM_TYPE_VIDEO;
        V2TimMessage bare = textMessage(QString());
        bare.textElem.reset();
        V2TimMessage customWithout = customMessage(QString(), QString());
        customWithout.customElem.reset();
        // A row value must have exactly the column's type, so plain messages are wrapped in an
        // optional here.
        QTest::newRow("no last message") << std::optional<V2TimMessage>() << QString();
        QTest::newRow("text") << std::optional(textMessage("hello")) << QString("hello");
        QTest::newRow("picture") << std::optional(image) << QString("[Image]");
        QTest::newRow("video") << std::optional(video) << QString("[Video]");
        QTest::newRow("reply shows its data") << std::optional(customMessage("sure", "{}")) << QString("sure");
        QTest::newRow("custom without element") << std::optional(customWithout) << QString();
        // A missing element is treated differently by type: a text message falls back to a
        // placeholder, a custom one shows nothing.
        QTest::newRow("text without element") << std::optional(bare) << QString("[Message]");
    }
    void preview()
    {
        QFETCH(std::optional<V2TimMessage>, message);
        QFETCH(QString, content);
        QCOMPARE(CommunityRules::contentFromMsg(message), content);
    }

    void mentionsAndReplies_data()
    {
        QTest::addColumn<V2TimMessage>("message");
        QTest::addColumn<CommunityRules::MentionKind>("kind");
        using K = CommunityRules::MentionKind;
        // The two replies differ only in userID, the author of the quoted message, so that field
        // alone separates Reply from None.
        const QString replyToMe = QStringLiteral(R"({"msgID":"q","content":"hi","userID":"10001","itemType":1})");
        const QString replyToOther = QStringLiteral(R"({"msgID":"q","content":"hi","userID":"10002","itemType":1})");
        // The mention list still names the user, which leaves the cleared group as the only reason
        // for None.
        V2TimMessage noGroup = textMessage("hi @me", {"10001"});
        noGroup.groupID.clear();
        // The user stands second in the list, so looking at the first entry alone would fail this
        // row.
        QTest::newRow("mention of the user") << textMessage("@Demo hi", {"10003", "10001"}) << K::Mention;
        QTest::newRow("mention of someone else") << textMessage("@Mira hi", {"10002"}) << K::None;
        QTest::newRow("mention of everyone without the user") << textMessage("@all", {"__kImSDK_MesssageAtALL__"}) << K::None;
        QTest::newRow("no group") << noGroup << K::None;
        QTest::newRow("reply to the user") << customMessage("ok", replyToMe) << K::Reply;
        QTest::newRow("reply to someone else") << customMessage("ok", replyToOther) << K::None;
        QTest::newRow("extension is not JSON") << customMessage("ok", "not json") << K::None;
        QTest::newRow("extension is an array") << customMessage("ok", "[1,2]") << K::None;
        QTest::newRow("extension missing") << customMessage("ok", QString()) << K::None;
        // On a text message this same list would give Mention; for a custom message only the
        // extension is consulted.
        V2TimMessage customAt = customMessage("ok", replyToOther);
        customAt.groupAtUserList = {"10001"};
        QTest::newRow("a custom message's mention list does not count") << customAt << K::None;
    }
    void mentionsAndReplies()
    {
        QFETCH(V2TimMessage, message);
        QFETCH(CommunityRules::MentionKind, kind);
        QCOMPARE(CommunityRules::mentionKindOf(message, QStringLiteral("10001")), kind);
    }

    void officialPairPerLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("indices");
        QTest::newRow("simplified and traditional Chinese") << QString("zh") << QList<int>{0, 1};
        // The code is searched for zh, not compared with it, so a regional suffix keeps the
        // Chinese pair.
        QTest::newRow("a code holding zh") << QString("zh_TW") << QList<int>{0, 1};
        QTest::newRow("English") << QString("en") << QList<int>{2, 3};
        QTest::newRow("Japanese") << QString("jp") << QList<int>{2, 3};
        QTest::newRow("anything else") << QString("") << QList<int>{2, 3};
    }
    void officialPairPerLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QList<int>, indices);
        QCOMPARE(CommunityRules::offeredOfficialIndices(code), indices);
        for (int i : indices)
            QVERIFY(!CommunityRules::officialLabel(i).isEmpty());
        // 999 is the index the home controller reports while no card is chosen, so it must give an
        // empty label and not fail.
        QCOMPARE(CommunityRules::officialLabel(999), QString());
    }

    void doNotDisturbMap()
    {
        // The steps below build on one another in a single stored map, so leftovers from an
        // earlier run would spoil the first expectation.
        TestSupport::resetPreferences();
        const QString key = CommunityRules::muteMapKey;
        // The result has three states: true, false and nothing. Comparing with a filled optional
        // makes sure that "not muted" is a real answer here and not a failed read.
        QVERIFY(CommunityRules::readDoNotDisturb("@TGS#_a") == std::optional<bool>(false)); // no preference
        QVERIFY(CommunityRules::writeDoNotDisturb("@TGS#_a", true));
        QVERIFY(CommunityRules::writeDoNotDisturb("@TGS#_b", true));
        QVERIFY(CommunityRules::readDoNotDisturb("@TGS#_a") == std::optional<bool>(true));
        QVERIFY(CommunityRules::readDoNotDisturb("@TGS#_c") == std::optional<bool>(false)); // no entry
        // Toggled back the entry stays, false; the other community's entry is untouched.
        QVERIFY(CommunityRules::writeDoNotDisturb("@TGS#_a", false));
        // The raw map is read because readDoNotDisturb answers false both for a stored false and
        // for an absent entry.
        const QJsonObject map = SharedPreferencesTool::getObject(key).value_or(QJsonObject());
        QCOMPARE(map.value("@TGS#_a"), QJsonValue(false));
        QCOMPARE(map.value("@TGS#_b"), QJsonValue(true));
        // An unreadable preference or entry gives nothing, so the reader keeps what it had.
        QVERIFY(SharedPreferencesTool::putString(key, "{not json"));
        QVERIFY(!CommunityRules::readDoNotDisturb("@TGS#_a").has_value());
        // This is valid JSON with an entry for the community, but a string is not accepted as a
        // boolean.
        QVERIFY(SharedPreferencesTool::putString(key, R"({"@TGS#_a":"yes"})"));
        QVERIFY(!CommunityRules::readDoNotDisturb("@TGS#_a").has_value());
        QVERIFY(SharedPreferencesTool::putString(key, ""));
        QVERIFY(CommunityRules::readDoNotDisturb("@TGS#_a") == std::optional<bool>(false));
    }

    void managerRoles()
    {
        QVERIFY(!CommunityRules::isManagerRole(0));
        // The boundary lies between 200, a plain member, and 300, an administrator; 400 is the
        // owner.
        QVERIFY(!CommunityRules::isManagerRole(200));
        QVERIFY(CommunityRules::isManagerRole(300));
        QVERIFY(CommunityRules::isManagerRole(400));
    }
};

// This generates the program's main function. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestCommunitiesRules)
#include "tst_communities_rules.moc"
