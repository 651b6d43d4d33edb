/*
 * Checks the records of the signed-in user (profile, assets, persona) and the lookup of other
 * users. The tables feed JSON to checkConversion, where an empty expectation means that the
 * conversion must fail. Blocked authors need more work: helpers build their nested text form, and
 * assets() reads the record a second time, because toJson() does not show the block list. A broken
 * block list does not fail the record, while members of the wrong kind do.
 */
#include <QtTest>

#include "models/session_records.h"
#include "record_test_util.h"
#include "support/test_support.h"

namespace {
// The service nests the block list as JSON text inside JSON text inside "User_Info".
TNJson wrapped(const char *blockObject)
{
    // Parsing and printing the text again gives it compact form: {"Author":[1]} ends up as
    // {"block":"{\"Author\":[1]}"}.
    return TNJson{{"block", TNJsonUtil::toText(fixture(blockObject)).toStdString()}};
}

// Adds "User_Info" to the members in `base`, which must be a JSON object.
QByteArray userInfo(const char *base, const TNJson &info)
{
    TNJson j = fixture(base);
    // A string goes in as it stands, which lets a row pass broken text such as "{oops"; anything
    // else is first printed as JSON text.
    j["User_Info"] = info.is_string() ? info : TNJson(TNJsonUtil::toText(info).toStdString());
    return TNJsonUtil::toText(j).toUtf8();
}
} // namespace

class TestSessionRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void profile_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected"); // toJson, or empty when the conversion fails
        // "code" is accepted in the input but is not part of the output.
        QTest::newRow("full") << QByteArray(R"({"code":200,"ID":"42","name":"Ann","gender":"0","secretkey":"s","avatar":"a","signature":"hi","bg_profile":"b","verify":"v"})")
                              << QByteArray(R"({"ID":"42","name":"Ann","secretkey":"s","verify":"v","avatar":"a","signature":"hi","bg_profile":"b","gender":"0"})");
        // Gender may come as a number and is kept as text, unlike the ID, where a number fails.
        QTest::newRow("gender number") << QByteArray(R"({"gender":1})")
                                       << QByteArray(R"({"ID":null,"name":null,"secretkey":null,"verify":null,"avatar":null,"signature":null,"bg_profile":null,"gender":"1"})");
        // A null gender falls back to "2", as does a missing one in the persona rows. The empty
        // name stays empty and does not become null.
        QTest::newRow("gender null") << QByteArray(R"({"gender":null,"name":""})")
                                     << QByteArray(R"({"ID":null,"name":"","secretkey":null,"verify":null,"avatar":null,"signature":null,"bg_profile":null,"gender":"2"})");
        QTest::newRow("ID as number fails") << QByteArray(R"({"ID":42})") << QByteArray();
        QTest::newRow("avatar as object fails") << QByteArray(R"({"avatar":{}})") << QByteArray();
    }
    void profile()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        checkConversion<TNUserProfileModel>(input, expected);
    }

    void assets_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("blocked"); // JSON text of the list; "none" when absent
        // The output shared by the rows that give none of these members: the points are null and
        // the exits count takes its default of 2.
        const QByteArray none = R"({"credit_paid":null,"credit_free":null,"coin_creator":null,"exp":null,"communityExitsCount":2})";
        // The exits count arrives as the text "5" and is written as a number. The authors keep
        // their kinds, 12 as a number and "34" as text.
        QTest::newRow("exits text and block list")
            << userInfo(R"({"credit_paid":"10","credit_free":"5","coin_creator":"0","exp":"99","communityExitsCount":"5"})",
                        wrapped(R"({"Author":[12,"34"]})"))
            << QByteArray(R"({"credit_paid":"10","credit_free":"5","coin_creator":"0","exp":"99","communityExitsCount":5})")
            << R"([12,"34"])";
        QTest::newRow("exits missing") << QByteArray("{}") << none << "[]";
        // Only text is accepted for the count: the number 5 fails although the text "5" is read.
        QTest::newRow("exits number fails") << QByteArray(R"({"communityExitsCount":5})") << QByteArray() << "";
        QTest::newRow("exits not a number fails") << QByteArray(R"({"communityExitsCount":"many"})") << QByteArray() << "";
        QTest::newRow("points as number fail") << QByteArray(R"({"credit_paid":10})") << QByteArray() << "";
        // The block is a real object here instead of text, so it is not unpacked and the list is
        // empty.
        QTest::newRow("block not text") << userInfo("{}", TNJson{{"block", fixture(R"({"Author":[1]})")}}) << none << "[]";
        QTest::newRow("User_Info not JSON") << userInfo("{}", TNJson("{oops")) << none << "[]";
        QTest::newRow("User_Info missing block") << userInfo("{}", TNJson::object()) << none << "[]";
        // With a readable block but no "Author", or a null one, the list is absent. The other
        // faults give an empty list, and assets() tells the two apart.
        QTest::newRow("Author missing") << userInfo("{}", wrapped("{}")) << none << "none";
        QTest::newRow("Author null") << userInfo("{}", wrapped(R"({"Author":null})")) << none << "none";
        QTest::newRow("Author not a list") << userInfo("{}", wrapped(R"({"Author":5})")) << none << "[]";
        QTest::newRow("block not JSON") << userInfo("{}", TNJson{{"block", "[oops"}}) << none << "[]";
    }
    void assets()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(QString, blocked);
        checkConversion<TNUserAssertsModel>(input, expected);
        // Failing rows have no record, and their last column is only a placeholder.
        if (expected.isEmpty())
            return;
        const auto m = TNUserAssertsModel::fromJson(fixture(input.constData()));
        if (blocked == "none") {
            QVERIFY(!m->blockList);
            // Callers of blockedAuthors() get an empty result even when the list itself is absent.
            QVERIFY(m->blockedAuthors().isEmpty());
        } else {
            QVERIFY(m->blockList);
            // Going back to JSON text shows the kind of each author, which a comparison of plain
            // strings would hide.
            QCOMPARE(TNJsonUtil::toText(TNJsonUtil::fromVariant(*m->blockList)), blocked);
        }
    }

    void persona_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        // The gender 0 is a real value and must come out as "0", not as the default "2".
        QTest::newRow("full") << QByteArray(R"({"code":200,"gender":0,"name":"N","intro":"I"})")
                              << QByteArray(R"({"code":200,"gender":"0","name":"N","intro":"I"})");
        QTest::newRow("empty") << QByteArray("{}") << QByteArray(R"({"code":null,"gender":"2","name":null,"intro":null})");
        // The code must be a number; the text "200" is not converted.
        QTest::newRow("code text fails") << QByteArray(R"({"code":"200"})") << QByteArray();
        QTest::newRow("intro number fails") << QByteArray(R"({"intro":3})") << QByteArray();
    }
    void persona()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        checkConversion<TNUserSettingModel>(input, expected);
    }

    void otherUsers()
    {
        // Users keep the answer's order, not a sorted one.
        const auto r = OtherUserProfileResponse::fromJson(fixture(R"({"code":200,"list":{
            "9":{"avatar":"a9","name":"Nine","bg_profile":"b9","signature":"s","gender":1},
            "10":{"avatar":"a10","name":"Ten","bg_profile":"","signature":""}}})"));
        QVERIFY(r);
        QCOMPARE(r->list.size(), 2);
        // Sorted as text, "10" would come before "9", so finding "9" first shows that the order
        // was kept.
        QCOMPARE(r->list.at(0).first, QStringLiteral("9"));
        // This user was sent without a gender, which does not fail the answer.
        QCOMPARE(r->list.at(1).second.name, QStringLiteral("Ten"));
        QCOMPARE(r->find("9")->avatar, QStringLiteral("a9"));
        // An unknown ID gives an empty result, which must be tested before it is used.
        QVERIFY(!r->find("11"));

        // An empty object is a valid answer with no users, while an empty array in its place is
        // among the bad ones below.
        QVERIFY(OtherUserProfileResponse::fromJson(fixture(R"({"code":200,"list":{}})"))->list.isEmpty());
        // In turn: a user without "bg_profile", a signature that is a number, no code, a list that
        // is an array, and no list. One bad user fails the whole answer, unlike the chat history,
        // which drops single entries.
        for (const char *bad : {R"({"code":200,"list":{"1":{"avatar":"a","name":"n","signature":"s"}}})",
                                R"({"code":200,"list":{"1":{"avatar":"a","name":"n","bg_profile":"b","signature":1}}})",
                                R"({"list":{}})", R"({"code":200,"list":[]})", R"({"code":200})"})
            QVERIFY2(!OtherUserProfileResponse::fromJson(fixture(bad)), bad);
    }
};

QTEST_MAIN(TestSessionRecords)
#include "tst_session_records.moc"
