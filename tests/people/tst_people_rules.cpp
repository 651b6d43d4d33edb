// The people area's rules: which friend requests are listed and counted, the request message's
// limits, friend rows read from the service's short profiles.
#include <QJsonDocument>
#include <QtTest>

#include "features/people/common/people_rules.h"

namespace {
V2TimFriendApplication app(const QString &id, int type, qint64 time = 100, const QString &nick = {})
{
    V2TimFriendApplication a;
    a.userID = id;
    a.type = type;
    a.addTime = time;
    a.nickname = nick;
    return a;
}
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}
}

class TestPeopleRules : public QObject
{
    Q_OBJECT
private slots:
    void listedRequestsAndBadge_data()
    {
        QTest::addColumn<QList<V2TimFriendApplication>>("apps");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("badge");
        const int in = V2TIM_FRIEND_APPLICATION_COME_IN, out = V2TIM_FRIEND_APPLICATION_SEND_OUT,
                  both = V2TIM_FRIEND_APPLICATION_BOTH;
        QTest::newRow("none") << QList<V2TimFriendApplication>{} << QStringList{} << QStringList{} << 0;
        QTest::newRow("received and both count")
            << QList{app("10007", in), app("10009", both)} << QStringList{} << QStringList{"10007", "10009"} << 2;
        QTest::newRow("sent ones are neither listed nor counted")
            << QList{app("10007", in), app("10008", out)} << QStringList{} << QStringList{"10007"} << 1;
        QTest::newRow("service accounts are neither listed nor counted")
            << QList{app("bot_1", in), app("x_admin", in), app("10007", in)} << QStringList{} << QStringList{"10007"} << 1;
        QTest::newRow("read requests leave the badge")
            << QList{app("10007", in, 100), app("10009", in, 200)} << QStringList{"10007:100"} << QStringList{"10007", "10009"} << 1;
        QTest::newRow("a new request of the same person counts again")
            << QList{app("10007", in, 300)} << QStringList{"10007:100"} << QStringList{"10007"} << 1;
        QTest::newRow("all read") << QList{app("10007", in, 100)} << QStringList{"10007:100"} << QStringList{"10007"} << 0;
    }
    void listedRequestsAndBadge()
    {
        QFETCH(QList<V2TimFriendApplication>, apps);
        QFETCH(QStringList, read);
        QFETCH(QStringList, listed);
        QFETCH(int, badge);
        const auto rows = PeopleRules::listedApplications(apps);
        QStringList ids;
        for (const auto &r : rows)
            ids.append(r.userID);
        QCOMPARE(ids, listed);
        QCOMPARE(PeopleRules::pendingBadge(rows, QSet<QString>(read.cbegin(), read.cend())), badge);
    }

    void requestRowKeepsItsFields()
    {
        const auto rows = PeopleRules::listedApplications({app("10007", 1, 5, QString()), app("10009", 1, 6, "Lena")});
        QCOMPARE(rows[0].name, QString("10007")); // no nickname: the ID
        QCOMPARE(rows[1].name, QString("Lena"));
        const TNFriendApplication back = TNFriendApplication::fromVariant(rows[1].toVariant());
        QCOMPARE(back.readKey(), QString("10009:6"));
        QCOMPARE(back.type, 1);
    }

    void messageCounterAndLimits_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("shown");
        const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"); // one grapheme, 18 bytes
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // 2 UTF-16 units, 4 bytes
        const QString accent = QString::fromUtf8("e\xCC\x81");       // e + combining acute
        QTest::newRow("empty") << QString() << QString() << QString() << 0;
        QTest::newRow("plain text") << QString() << QString("hello") << QString("hello") << 5;
        QTest::newRow("emoji count once") << QString() << smile.repeated(3) << smile.repeated(3) << 3;
        QTest::newRow("joined emoji counts once") << QString() << family << family << 1;
        QTest::newRow("combining mark counts once") << QString() << accent << accent << 1;
        QTest::newRow("50 characters fit") << QString() << QString("a").repeated(50) << QString("a").repeated(50) << 50;
        QTest::newRow("the 51st is refused") << QString("a").repeated(50) << QString("a").repeated(51) << QString("a").repeated(50) << 50;
        QTest::newRow("50 emoji fit the bytes") << QString() << smile.repeated(50) << smile.repeated(50) << 50;
        QTest::newRow("the byte limit refuses long joined emoji")
            << family.repeated(14) << family.repeated(15) << family.repeated(14) << 14; // 270 bytes > 256
        QTest::newRow("deleting always works") << QString("a").repeated(50) << QString("a") << QString("a") << 1;
        QTest::newRow("a paste past the limit is refused whole") << QString("ab") << QString("ab") + QString("x").repeated(60) << QString("ab") << 2;
    }
    void messageCounterAndLimits()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, kept);
        QFETCH(int, shown);
        const QString result = PeopleRules::applyMessageEdit(oldText, newText);
        QCOMPARE(result, kept);
        QCOMPARE(PeopleRules::graphemeCount(result), shown);
        QVERIFY(PeopleRules::graphemeCount(result) <= PeopleRules::kApplyMessageLimit);
    }

    void friendFromProfile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("name");
        QTest::newRow("whole") << R"({"list":{"7":{"avatar":"a","name":"Ann","signature":"s"}}})" << true << "Ann";
        QTest::newRow("no avatar") << R"({"list":{"7":{"name":"Ann","signature":""}}})" << true << "Ann";
        QTest::newRow("missing entry") << R"({"list":{"8":{"name":"B","signature":""}}})" << false << "";
        QTest::newRow("name not text") << R"({"list":{"7":{"name":5,"signature":""}}})" << false << "";
        QTest::newRow("no signature") << R"({"list":{"7":{"name":"Ann"}}})" << false << "";
        QTest::newRow("list not an object") << R"({"list":[1]})" << false << "";
    }
    void friendFromProfile()
    {
        QFETCH(QString, answer);
        QFETCH(bool, read);
        QFETCH(QString, name);
        const auto row = PeopleRules::friendFromProfile("7", json(answer.toUtf8().constData()));
        QCOMPARE(row.has_value(), read);
        if (row) {
            QCOMPARE(row->name, name);
            QCOMPARE(row->status, 1);
        }
    }

    void mergeAddsEachFriendOnce()
    {
        UserModelFriend a{"1", "", "A", "", 2, ""}, b{"2", "", "B", "", 1, ""}, a2{"1", "", "A again", "", 1, ""};
        const auto merged = PeopleRules::mergeFriends({a}, {a2, b});
        QCOMPARE(merged.size(), 2);
        QCOMPARE(merged[0].name, QString("A"));
        QCOMPARE(merged[1].userID, QString("2"));
        // A row without a name shows the ID.
        QCOMPARE(PeopleRules::friendVariant(UserModelFriend{"9", "", "", "", 1, ""}).value("name").toString(), QString("9"));
    }
};

QTEST_GUILESS_MAIN(TestPeopleRules)
#include "tst_people_rules.moc"
