/*
 * Exercises the preference store through its typed accessors and the settings built on top of it,
 * together with the tightening of permissions on the profile directory. Calling setStorePath(),
 * even with the current path, stands for a new run: values read afterwards must come from disk.
 * Many rows plant absent, empty or damaged values to fix what a reader returns for them: a
 * default, an empty value or no value at all. Preferences are reset before every row, so a row
 * that plants nothing meets an absent key.
 */
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include "foundation/shared_preferences.h"
#include "foundation/shared_prefs.h"
#include "foundation/tntodo.h"
#include "foundation/tn_profile_files.h"
#include "support/test_support.h"

class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init() { TestSupport::resetPreferences(); }

    // Profile files an earlier version left readable by others are tightened at start; links are
    // neither followed nor changed, and what they point at keeps its mode.
    void profileIsTightened()
    {
        QTemporaryDir root;
        const QString profile = root.filePath(QStringLiteral("profile"));
        const QString outside = root.filePath(QStringLiteral("outside.txt"));
        QVERIFY(QDir().mkpath(profile + QStringLiteral("/db/sub")));
        const QFile::Permissions open644 = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions open755 = open644 | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        for (const QString &path : {profile + QStringLiteral("/preferences.ini"), profile + QStringLiteral("/db/sub/a.db"), outside}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
            file.close();
            QVERIFY(QFile::setPermissions(path, open644));
        }
        for (const QString &dir : {profile, profile + QStringLiteral("/db"), profile + QStringLiteral("/db/sub")})
            QVERIFY(QFile::setPermissions(dir, open755));
        QVERIFY(QFile::link(outside, profile + QStringLiteral("/link")));

        QVERIFY(TNProfileFiles::tighten(profile));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        // Hidden entries are included, and links are listed but not entered because FollowSymlinks
        // is not set. The profile directory itself is not part of the listing and is checked
        // separately below.
        QDirIterator it(profile, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        int seen = 0;
        while (it.hasNext()) {
            it.next();
            // permissions() on a link reports the target's mode, which is still 0644, so the link
            // has to be left out.
            if (it.fileInfo().isSymLink())
                continue;
            ++seen;
            QVERIFY2(!(it.fileInfo().permissions() & others), qPrintable(it.filePath()));
        }
        // The four are preferences.ini, db, db/sub and db/sub/a.db; the count keeps the loop from
        // passing because it found nothing.
        QCOMPARE(seen, 4);
        QVERIFY(!(QFileInfo(profile).permissions() & others));
        // Masked to group and others, 0644 leaves exactly the two read bits, so the link's target
        // was not touched.
        QCOMPARE(QFileInfo(outside).permissions() & others, QFile::ReadGroup | QFile::ReadOther);
        // A profile that does not exist yet counts as success, as on a first start.
        QVERIFY(TNProfileFiles::tighten(root.filePath(QStringLiteral("missing"))));
    }

    void writeBeforeTheStoreOpensIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("early.ini"));
        // A fresh process: nothing has opened the store yet.
        SharedPreferencesTool::setStorePath(path);
        // putString() reports success as its result; the value must be readable at once and again
        // after the path is set anew, with no sync() in between.
        QVERIFY(SharedPreferencesTool::putString(QStringLiteral("early"), QStringLiteral("kept")));
        QCOMPARE(SharedPreferencesTool::getString(QStringLiteral("early")), QStringLiteral("kept"));
        // And it reaches the disk: the next run reads it.
        SharedPreferencesTool::setStorePath(path);
        QCOMPARE(SharedPreferencesTool::getString(QStringLiteral("early")), QStringLiteral("kept"));
    }

    void typedValuesRoundTrip()
    {
        SharedPreferencesTool::putInt(QStringLiteral("i"), 7);
        SharedPreferencesTool::putDouble(QStringLiteral("d"), 1.1);
        SharedPreferencesTool::putBoolValue(QStringLiteral("b"), false);
        // An empty list has to be stored as a present key, not dropped, so that it stays distinct
        // from an absent one.
        SharedPreferencesTool::putStringList(QStringLiteral("empty"), {});
        // Joining the items with commas and splitting them again would turn these two items into
        // three: "a", "b" and an empty one.
        SharedPreferencesTool::putStringList(QStringLiteral("l"), {QStringLiteral("a,b"), QStringLiteral("")});
        SharedPreferencesTool::sync();
        SharedPreferencesTool::setStorePath(SharedPreferencesTool::storePath()); // reopen from disk
        QCOMPARE(SharedPreferencesTool::getInt(QStringLiteral("i"), 0), 7);
        QCOMPARE(SharedPreferencesTool::getDouble(QStringLiteral("d"), 0), 1.1);
        // The fallback is the opposite of the stored value, so a lost key would show up as true.
        QCOMPARE(SharedPreferencesTool::getBoolValue(QStringLiteral("b"), true), false);
        QVERIFY(SharedPreferencesTool::contains(QStringLiteral("empty")));
        QCOMPARE(SharedPreferencesTool::getStringList(QStringLiteral("empty")), QStringList());
        QCOMPARE(SharedPreferencesTool::getStringList(QStringLiteral("l")), (QStringList{"a,b", ""}));
        QCOMPARE(SharedPreferencesTool::getInt(QStringLiteral("absent"), 5), 5);
        QCOMPARE(SharedPreferencesTool::getString(QStringLiteral("absent"), QStringLiteral("x")), QStringLiteral("x"));
    }

    void storedObjects_data()
    {
        QTest::addColumn<QString>("stored"); // "-" leaves the key out
        QTest::addColumn<bool>("present");
        QTest::newRow("absent") << "-" << false;
        QTest::newRow("empty text") << "" << false;
        QTest::newRow("corrupt") << "{\"a\": 1" << false;
        // Valid JSON with a list or a number at the top level is treated like text that does not
        // parse: no object.
        QTest::newRow("a list, not an object") << "[1]" << false;
        QTest::newRow("a number") << "12" << false;
        QTest::newRow("an object") << "{\"a\": 1}" << true;
    }
    void storedObjects()
    {
        QFETCH(QString, stored);
        QFETCH(bool, present);
        if (stored != QLatin1String("-"))
            SharedPreferencesTool::putString(QStringLiteral("obj"), stored);
        const auto object = SharedPreferencesTool::getObject(QStringLiteral("obj"));
        QCOMPARE(object.has_value(), present);
        if (present)
            QCOMPARE(object->value(QStringLiteral("a")).toInt(), 1);
    }

    void searchHistory()
    {
        // Without a key argument the list lives under "searchHistoryKey", as the direct writes
        // below show, with one JSON text per entry.
        QVERIFY(!SharedPreferencesTool::getObjectList().has_value()); // absent: none
        SharedPreferencesTool::putObjectList({});
        QVERIFY(SharedPreferencesTool::getObjectList().has_value()); // empty list: an empty list
        QVERIFY(SharedPreferencesTool::getObjectList()->isEmpty());
        SharedPreferencesTool::putObjectList({QJsonObject{{"k", "first"}}, QJsonObject{{"k", "second"}}});
        const auto list = SharedPreferencesTool::getObjectList();
        QCOMPARE(list->size(), 2);
        QCOMPARE(list->at(1).value("k").toString(), QStringLiteral("second"));
        // One corrupt entry does not take the others with it.
        SharedPreferencesTool::putStringList(QStringLiteral("searchHistoryKey"),
                                             {QStringLiteral("{\"k\":\"ok\"}"), QStringLiteral("{broken")});
        QCOMPARE(SharedPreferencesTool::getObjectList()->size(), 1);
        // A stored list that is not JSON reads as an empty list.
        SharedPreferencesTool::putString(QStringLiteral("searchHistoryKey"), QStringLiteral("not a list"));
        QVERIFY(SharedPreferencesTool::getObjectList()->isEmpty());
    }

    void defaultSortKey()
    {
        // getBool() and putBool() take no key: they work on "defaultSort", which counts as true
        // when nothing is stored, and the flag can be read back as the text "false".
        QCOMPARE(SharedPreferencesTool::getBool(), true);
        SharedPreferencesTool::putBool(false);
        QCOMPARE(SharedPreferencesTool::getBool(), false);
        QCOMPARE(SharedPreferencesTool::getString(QStringLiteral("defaultSort")), QStringLiteral("false"));
    }

    void securityString_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::newRow("ascii") << "hunter2";
        // Sixteen bytes, the same length as the single block in the wrong padding row further
        // down, is the edge case for padding.
        QTest::newRow("one full block") << "0123456789abcdef";
        QTest::newRow("non-ascii") << "密码 パスワード ✓";
        QTest::newRow("empty") << "";
    }
    void securityString()
    {
        QFETCH(QString, secret);
        QVERIFY(SharedPreferencesTool::putSecurityString(secret));
        const QString stored = SharedPreferencesTool::getString(QStringLiteral("xxx_xxx_xxx"));
        QVERIFY(!stored.isEmpty());
        // Every string contains the empty string, so the check below would fail for the empty
        // secret.
        if (!secret.isEmpty())
            QVERIFY(!stored.contains(secret)); // never in the clear
        QCOMPARE(SharedPreferencesTool::getSecurityString(), secret);
    }

    void unreadableSecurityStringReadsEmpty_data()
    {
        QTest::addColumn<QString>("stored"); // "-" leaves the key out
        QTest::newRow("absent") << "-";
        QTest::newRow("blank") << "   ";
        QTest::newRow("not base64") << "***not base64***";
        QTest::newRow("not a whole block") << "aGVsbG8=";
        // A whole block in valid base64, so it gets past the format, and only the padding found
        // after decrypting can give it away.
        QTest::newRow("wrong padding") << QString::fromLatin1(QByteArray(16, 'x').toBase64());
    }
    void unreadableSecurityStringReadsEmpty()
    {
        QFETCH(QString, stored);
        if (stored != QLatin1String("-"))
            SharedPreferencesTool::putString(QStringLiteral("xxx_xxx_xxx"), stored);
        QCOMPARE(SharedPreferencesTool::getSecurityString(), QString());
    }

    void chatExportsOfOlderVersions()
    {
        // The result is an optional: an empty list means nothing was stored, while no value means
        // the text is damaged, as damagedChatExportsAreKept() expects.
        QVERIFY(SharedPrefs::chatHistoryObjects()->isEmpty()); // absent: an empty list
        SharedPreferencesTool::putString(QStringLiteral("chat_history_list"),
                                         QStringLiteral("[{\"modelID\":\"a\",\"name\":\"first\"},{\"modelID\":\"b\"}]"));
        QCOMPARE(SharedPrefs::chatHistoryObjects()->size(), 2);
        QCOMPARE(SharedPrefs::chatHistoryObjects()->first().value("name").toString(), QStringLiteral("first"));
        QVERIFY(SharedPrefs::clearAllHistories());
        // Clearing removes the key itself instead of storing an empty list.
        QVERIFY(!SharedPreferencesTool::contains(QStringLiteral("chat_history_list")));
    }

    void damagedChatExportsAreKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not json") << "[{\"modelID\": ";
        QTest::newRow("an object, not a list") << "{\"modelID\": \"a\"}";
        // One wrong entry rejects the whole list, unlike the search history, where it is skipped.
        QTest::newRow("an entry that is not a record") << "[{\"modelID\": \"a\"}, 3]";
    }
    void damagedChatExportsAreKept()
    {
        QFETCH(QString, stored);
        SharedPreferencesTool::putString(QStringLiteral("chat_history_list"), stored);
        QVERIFY(!SharedPrefs::chatHistoryObjects().has_value());
        // Reading must neither repair nor clear the stored text; only then can the data still be
        // recovered.
        QCOMPARE(SharedPreferencesTool::getString(QStringLiteral("chat_history_list")), stored);
    }

    void displaySettings()
    {
        QCOMPARE(SharedPrefs::loadBubbleBlur(), true);
        QCOMPARE(SharedPrefs::getEasterEggState(), false);
        QCOMPARE(SharedPrefs::getScaleFactor(), 25.0);
        QCOMPARE(SharedPrefs::getMaxEffect(), 35.0);
        // The shared flag is set to the opposite first, so the check after the load proves that
        // loadTimeShow() also pushes its result into TNTODO.
        TNTODO::instance()->setTimeShow(false);
        QCOMPARE(SharedPrefs::loadTimeShow(), true); // absent: shown
        QCOMPARE(TNTODO::instance()->timeShow(), true);

        SharedPrefs::saveBubbleBlur(false);
        SharedPrefs::saveEasterEggState(true);
        SharedPrefs::saveScaleFactor(10);
        SharedPrefs::saveMaxEffect(50.5);
        SharedPrefs::saveTimeShow(false);
        // Saving updates the shared flag at once, not only the store.
        QCOMPARE(TNTODO::instance()->timeShow(), false);
        SharedPreferencesTool::setStorePath(SharedPreferencesTool::storePath()); // next run
        QCOMPARE(SharedPrefs::loadBubbleBlur(), false);
        QCOMPARE(SharedPrefs::getEasterEggState(), true);
        QCOMPARE(SharedPrefs::getScaleFactor(), 10.0);
        QCOMPARE(SharedPrefs::getMaxEffect(), 50.5);
        TNTODO::instance()->setTimeShow(true);
        QCOMPARE(SharedPrefs::loadTimeShow(), false);
        QCOMPARE(TNTODO::instance()->timeShow(), false);
    }
};

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
