/*
 * Checks how a stored choice and the platform's locale become an interface locale and a service
 * code, and how texts are then looked up in the language tables. The tables are shared by the
 * whole process, so the test that swaps in small ones reloads the packaged ones when it is done.
 * Lookups are also made from several threads, since the first one may be what causes a table to be
 * read.
 */
#include <QtTest>

#include "foundation/language.h"
#include "support/test_support.h"

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void choice_data()
    {
        // An empty "stored" means no choice was saved. The last two columns are expectations, and
        // they differ in kind: Japanese is "ja_JP" for the interface but "jp" for the service, and
        // each Chinese variant becomes "zh".
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("interfaceLocale");
        QTest::addColumn<QString>("serviceCode");
        // English keeps whatever country it comes with, unlike Japanese, where "ja_US" ends as
        // "ja_JP". Languages without a table read as "en_US".
        QTest::newRow("british english keeps its country") << "" << "en_GB" << "en_GB" << "en";
        QTest::newRow("french reads english") << "" << "fr_FR" << "en_US" << "en";
        QTest::newRow("japanese") << "" << "ja_JP" << "ja_JP" << "jp";
        QTest::newRow("japanese without country") << "" << "ja" << "ja_JP" << "jp";
        QTest::newRow("simplified chinese") << "" << "zh_CN" << "zh_CN" << "zh";
        QTest::newRow("simplified script") << "" << "zh_Hans_CN" << "zh_CN" << "zh";
        // For Chinese, the traditional script or the places Taiwan, Hong Kong and Macao lead to
        // "zh_TW"; the remaining cases, including no country at all, lead to "zh_CN".
        QTest::newRow("traditional script") << "" << "zh_Hant_TW" << "zh_TW" << "zh";
        QTest::newRow("hong kong") << "" << "zh_HK" << "zh_TW" << "zh";
        QTest::newRow("macao") << "" << "zh_MO" << "zh_TW" << "zh";
        QTest::newRow("C locale") << "" << "C" << "en_US" << "en";
        QTest::newRow("POSIX") << "" << "POSIX" << "en_US" << "en";
        QTest::newRow("english without country") << "" << "en" << "en_US" << "en";
        QTest::newRow("serbian with script") << "" << "sr_Latn_RS" << "en_US" << "en";
        QTest::newRow("encoding suffix") << "" << "ja_JP.UTF-8" << "ja_JP" << "jp";
        QTest::newRow("stored wins") << "zh_TW" << "en_US" << "zh_TW" << "zh";
        QTest::newRow("empty everything") << "" << "" << "en_US" << "en";
        QTest::newRow("chinese without country") << "" << "zh" << "zh_CN" << "zh";
        QTest::newRow("singapore chinese") << "" << "zh_SG" << "zh_CN" << "zh";
        QTest::newRow("traditional script without country") << "" << "zh_Hant" << "zh_TW" << "zh";
        QTest::newRow("japanese of another country") << "" << "ja_US" << "ja_JP" << "jp";
        QTest::newRow("hyphenated") << "" << "en-AU" << "en_AU" << "en";
        // A stored language without a table still outranks the platform: the result is the English
        // default, not the platform's Chinese.
        QTest::newRow("stored other language wins over chinese platform") << "fr_FR" << "zh_CN" << "en_US" << "en";
    }
    void choice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, platform);
        QFETCH(QString, interfaceLocale);
        QFETCH(QString, serviceCode);
        const QStringList pair = LanguageUtil::getLocalLanguage(stored, platform);
        QCOMPARE(pair.join(QLatin1Char('_')), interfaceLocale);
        // languageCode takes no argument and answers for the choice just made, so it has to come
        // after getLocalLanguage.
        QCOMPARE(LanguageUtil::languageCode(), serviceCode);
    }

    void lookup()
    {
        // Only this table holds "b", so the Japanese lookup below can find it nowhere else.
        LanguageConfig::setTable(QStringLiteral("zh_CN"), {{"a", "简"}, {"b", "只简"}});
        LanguageConfig::setTable(QStringLiteral("zh_TW"), {{"a", "繁"}});
        LanguageConfig::setTable(QStringLiteral("en_US"), {{"a", "en"}});
        LanguageConfig::setTable(QStringLiteral("ja_JP"), {});
        QCOMPARE(LanguageConfig::translate("a", "en_GB"), QStringLiteral("en")); // same language
        // No table is named zh_HK and both Chinese ones share its language. The traditional one
        // must win, unlike a plain first match on "zh".
        QCOMPARE(LanguageConfig::translate("a", "zh_HK"), QStringLiteral("繁")); // later Chinese table
        QCOMPARE(LanguageConfig::translate("a", "zh_CN"), QStringLiteral("简"));
        QCOMPARE(LanguageConfig::translate("b", "ja_JP"), QStringLiteral("只简")); // falls back
        // An unknown key comes back as its own text, so a missing translation shows the key
        // instead of an empty string.
        QCOMPARE(LanguageConfig::translate("missing", "en_US"), QStringLiteral("missing"));
        LanguageConfig::loadAllLanguages();
    }

    // The packaged tables are read when a lookup first needs them: every key must read the same
    // as with all four tables read, in every kind of locale, also when the first lookups come
    // from several threads at once.
    void tablesReadOnDemandGiveTheSameTexts()
    {
        LanguageConfig::loadAllLanguages();
        // The first table's keys stand for all four, which holds because another test here
        // requires the key sets to be equal.
        const QStringList keys = LanguageConfig::allTraslations().first().second.keys();
        QVERIFY(keys.size() > 100);
        const QStringList locales{"en_US", "en_GB", "ja_JP", "zh_CN", "zh_TW", "zh_HK", "fr_FR"};
        const auto readAll = [&keys](const QString &locale) {
            QStringList texts;
            for (const QString &key : keys)
                texts << LanguageConfig::translate(key, locale);
            texts << LanguageConfig::translate(QStringLiteral("no_such_key"), locale);
            return texts;
        };
        QHash<QString, QStringList> whole;
        for (const QString &locale : locales)
            whole.insert(locale, readAll(locale));
        for (const QString &locale : locales) {
            // Repeated for each locale so that the four tasks below make the first lookups after a
            // fresh load.
            LanguageConfig::loadAllLanguages();
            // Sized before the tasks start: each one writes only its own slot, so no lock is
            // needed. Appending from the tasks would race.
            QList<QStringList> seen(4);
            QThreadPool pool;
            for (int i = 0; i < 4; ++i)
                pool.start([&, i] { seen[i] = readAll(locale); });
            pool.waitForDone();
            for (const QStringList &texts : seen)
                QVERIFY2(texts == whole.value(locale), qPrintable(locale));
        }
        // readAll keeps the order of the keys, so a key's index is also its text's index. Were the
        // key gone, the index would be -1, both values empty, and the inequality below would fail.
        const qsizetype traditional = keys.indexOf("page_coming_soon");
        QCOMPARE(whole.value("zh_HK").value(traditional), whole.value("zh_TW").value(traditional));
        QVERIFY(whole.value("zh_HK").value(traditional) != whole.value("zh_CN").value(traditional));
        QVERIFY(whole.value("en_GB") == whole.value("en_US"));
    }

    void tablesHoldTheSameKeys()
    {
        const auto &tables = LanguageConfig::allTraslations();
        QCOMPARE(tables.size(), 4);
        const auto reference = tables.first().second.keys();
        QVERIFY(!reference.isEmpty());
        for (const auto &pair : tables) {
            // Equal size plus every reference key present proves the sets are the same; the
            // containment check alone would let extra keys through.
            QCOMPARE(pair.second.size(), reference.size());
            for (const QString &key : reference)
                QVERIFY2(pair.second.contains(key), qPrintable(pair.first + ": " + key));
        }
    }

    void unreadableTableIsEmpty()
    {
        QString error;
        // A table that can't be read gives an empty result and a message through the pointer, so
        // callers can tell failure from a table that is merely empty.
        QVERIFY(LanguageConfig::loadLanguageFromJson(QStringLiteral(":/nope.json"), &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
