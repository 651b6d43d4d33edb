/*
 * Pins down the text forms of times, durations, byte sizes and experience levels at the points
 * where they switch. Functions ending in _data fill a table, and the function of the same name
 * without the suffix runs once per row. Clock, time zone and interface locale are shared state:
 * the zone is set once, the locale goes back to en_US before every row, and the tests that depend
 * on the current time freeze it before formatting.
 */
#include <QtTest>

#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_exp.h"
#include "foundation/tn_show_time.h"
#include "support/test_support.h"

namespace {
// Every time here is read in UTC+8.
const QTimeZone kZone(8 * 3600);

// Parses the text and then relabels its zone: setTimeZone keeps the written clock digits and
// changes the instant, so "12:00:00" means noon in kZone whatever zone the machine uses.
QDateTime local(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    time.setTimeZone(kZone);
    return time;
}
// The milliseconds are computed once and captured by value, so the clock stands still at this
// instant until another source is set.
void setNow(const QString &text)
{
    const qint64 ms = local(text).toMSecsSinceEpoch();
    TNClock::setNowSource([ms] { return ms; });
}
QString lang(const char *key)
{
    return LanguageConfig::translate(QString::fromLatin1(key), QStringLiteral("en_US"));
}
}

class TestFormat : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        TNClock::setTimeZone(kZone);
    }
    void cleanupTestCase() { TNClock::reset(); }
    // Qt Test calls init() before every data row, so a locale set by one row, such as ja_JP, does
    // not leak into the next.
    void init() { LanguageConfig::setInterfaceLocale(QStringLiteral("en_US")); }

    // In the rows under an hour the elapsed seconds decide: 299 s is still "just now", 300 s gives
    // 300 / 60 = 5 minutes and 3599 s gives 59. From 3600 s on, calendar days decide.
    void relativeTime_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        const QString noon = QStringLiteral("2024-03-15 12:00:00"); // a Friday
        QTest::newRow("future") << noon << "2024-03-15 12:05:00" << "en_US" << lang("just_now");
        QTest::newRow("299 s") << noon << "2024-03-15 11:55:01" << "en_US" << lang("just_now");
        QTest::newRow("300 s") << noon << "2024-03-15 11:55:00" << "en_US" << "5 " + lang("minutes_ago");
        QTest::newRow("59 min 59 s") << noon << "2024-03-15 11:00:01" << "en_US" << "59 " + lang("minutes_ago");
        QTest::newRow("60 min, same day") << noon << "2024-03-15 11:00:00" << "en_US" << "11:00";
        QTest::newRow("just after midnight") << noon << "2024-03-15 00:00:30" << "en_US" << "00:00";
        QTest::newRow("late yesterday") << noon << "2024-03-14 23:00:00" << "en_US" << lang("yesterday");
        QTest::newRow("early yesterday") << noon << "2024-03-14 00:00:01" << "en_US" << lang("yesterday");
        QTest::newRow("two hours, other day") << "2024-03-15 01:00:00" << "2024-03-14 23:00:00" << "en_US" << lang("yesterday");
        QTest::newRow("24.5 hours") << "2024-03-15 23:30:00" << "2024-03-14 23:00:00" << "en_US" << lang("yesterday");
        QTest::newRow("two days") << noon << "2024-03-13 23:59:00" << "en_US" << "Wednesday";
        QTest::newRow("weekday in japanese") << noon << "2024-03-13 10:00:00" << "ja_JP" << "水曜日";
        QTest::newRow("weekday in chinese") << noon << "2024-03-13 10:00:00" << "zh_CN" << "星期三";
        QTest::newRow("six days") << noon << "2024-03-09 08:00:00" << "en_US" << "Saturday";
        // Six days and 13 hours have passed, but the dates differ by seven; a weekday name would
        // be the same as today's, so month and day are shown.
        QTest::newRow("seven days") << noon << "2024-03-08 23:00:00" << "en_US" << "03-08";
        QTest::newRow("new year's day") << noon << "2024-01-01 00:00:00" << "en_US" << "01-01";
        QTest::newRow("last year") << noon << "2023-12-31 23:59:59" << "en_US" << "2023-12-31";
        QTest::newRow("yesterday across the year") << "2024-01-01 09:00:00" << "2023-12-31 20:00:00" << "en_US" << lang("yesterday");
    }
    void relativeTime()
    {
        QFETCH(QString, now);
        QFETCH(QString, time);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        LanguageConfig::setInterfaceLocale(locale);
        setNow(now);
        QCOMPARE(TNshowTime::formatRelativeTime(local(time).toSecsSinceEpoch()), expected);
    }

    // Message times have no minutes-ago form and no word for yesterday; the further back the day
    // lies, the more of the date is written out, up to the seconds for an earlier year.
    void messageTime_data()
    {
        QTest::addColumn<qint64>("offsetMs"); // age relative to now, used when time is empty
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("300.4 s") << qint64(300400) << "" << lang("just_now");
        // 12:00:00 minus 300.6 s is 11:54:59.4, shown as 11:54 with the seconds cut off. The
        // switch lies between 300.4 s and this row, not at exactly 300 s as in the relative form.
        QTest::newRow("300.6 s") << qint64(300600) << "" << "11:54";
        QTest::newRow("future") << qint64(-60000) << "" << lang("just_now");
        QTest::newRow("this morning") << qint64(0) << "2024-03-15 08:05:09" << "08:05";
        QTest::newRow("yesterday") << qint64(0) << "2024-03-14 23:59:00" << "03-14 23:59";
        QTest::newRow("same day last year") << qint64(0) << "2023-03-15 12:00:00" << "2023-03-15 12:00:00";
        QTest::newRow("new year's eve") << qint64(0) << "2023-12-31 23:59:08" << "2023-12-31 23:59:08";
    }
    void messageTime()
    {
        QFETCH(qint64, offsetMs);
        QFETCH(QString, time);
        QFETCH(QString, expected);
        setNow(QStringLiteral("2024-03-15 12:00:00"));
        // nowMs() must be read after setNow(). A negative offset gives a time ahead of now: -60000
        // is one minute in the future.
        const qint64 ms = time.isEmpty() ? TNClock::nowMs() - offsetMs : local(time).toMSecsSinceEpoch();
        QCOMPARE(TNshowTime::formatMessageTime(ms), expected);
    }

    void patternWriterCopiesOtherCharacters()
    {
        const QDateTime time = local(QStringLiteral("2024-03-05 07:08:09"));
        QCOMPARE(TNshowTime::commentformatDate(time), QStringLiteral("2024-03-05 07:08:09"));
        // QDateTime::toString() would read the "a" as an AM/PM marker and the quotes as literal
        // delimiters; here both have to come out unchanged, and only the date and time fields are
        // replaced.
        QCOMPARE(TNshowTime::commentformatDate(time, QStringLiteral("dd/MM/yyyy at HH.mm'ss' T")),
                 QStringLiteral("05/03/2024 at 07.08'09' T"));
    }

    // A unit is left only when its upper limit is exceeded: 60 s stays in seconds, 61 s becomes 61
    // / 60 = 1 minute, 3600 s is 60 minutes and 3601 s is 1 hour. Division cuts off, so 7199 s is
    // 1 hour, and negative input counts as zero.
    void duration_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("negative") << "zh_CN" << qint64(-5) << "0秒";
        QTest::newRow("0") << "zh_CN" << qint64(0) << "0秒";
        QTest::newRow("60") << "zh_CN" << qint64(60) << "60秒";
        QTest::newRow("61") << "zh_CN" << qint64(61) << "1分钟";
        QTest::newRow("3600") << "zh_CN" << qint64(3600) << "60分钟";
        QTest::newRow("3601") << "zh_CN" << qint64(3601) << "1小时";
        QTest::newRow("7199") << "zh_CN" << qint64(7199) << "1小时";
        QTest::newRow("english minutes") << "en_US" << qint64(61) << "1 min";
        QTest::newRow("english hours") << "en_US" << qint64(86400) << "24 h";
        QTest::newRow("japanese seconds") << "ja_JP" << qint64(45) << "45秒";
        QTest::newRow("traditional minutes") << "zh_TW" << qint64(61) << "1分鐘";
    }
    void duration()
    {
        QFETCH(QString, locale);
        QFETCH(qint64, seconds);
        QFETCH(QString, expected);
        LanguageConfig::setInterfaceLocale(locale);
        QCOMPARE(TNAppUtil::formatDateFromSeconds(seconds), expected);
    }

    // Sizes round to the nearest whole unit, with halves going up: 1535 / 1024 = 1.499 gives 1 and
    // 1536 / 1024 = 1.5 gives 2. KB begins at exactly 1024, but M needs more than 1048576, which
    // is why 1 MiB itself reads 1024 KB.
    void bytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << qint64(0) << "0 b";
        QTest::newRow("1023") << qint64(1023) << "1023 b";
        QTest::newRow("1024") << qint64(1024) << "1 KB";
        QTest::newRow("1535") << qint64(1535) << "1 KB";
        QTest::newRow("1536") << qint64(1536) << "2 KB";
        QTest::newRow("1 MiB") << qint64(1048576) << "1024 KB";
        QTest::newRow("1 MiB + 1") << qint64(1048577) << "1 M";
        QTest::newRow("1.5 MiB") << qint64(1572864) << "2 M";
    }
    void bytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(TNAppUtil::stringFromBytes(bytes), expected);
    }

    // The threshold is the total experience for the next step, "missing" is threshold minus exp,
    // and progress is exp / threshold counted from zero, not from the start of the level: 3000
    // gives 8000, 5000 and 0.375.
    void levels_data()
    {
        QTest::addColumn<qint64>("exp");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("archives");
        QTest::newRow("negative") << qint64(-500) << 1 << "1000" << "1500" << 0.0 << "3";
        QTest::newRow("0") << qint64(0) << 1 << "1000" << "1000" << 0.0 << "3";
        QTest::newRow("999") << qint64(999) << 1 << "1000" << "1" << 0.999 << "3";
        QTest::newRow("1000") << qint64(1000) << 2 << "3000" << "2000" << 1000.0 / 3000 << "5";
        QTest::newRow("3000") << qint64(3000) << 3 << "8000" << "5000" << 0.375 << "7";
        QTest::newRow("8000") << qint64(8000) << 4 << "20000" << "12000" << 0.4 << "9";
        QTest::newRow("20000") << qint64(20000) << 5 << "50000" << "30000" << 0.4 << "12";
        QTest::newRow("50000") << qint64(50000) << 6 << "120000" << "70000" << 50000.0 / 120000 << "15";
        QTest::newRow("120000") << qint64(120000) << 7 << "300000" << "180000" << 0.4 << "18";
        QTest::newRow("300000") << qint64(300000) << 8 << "1000000" << "700000" << 0.3 << "21";
        QTest::newRow("4999999") << qint64(4999999) << 9 << "5000000" << "1" << 0.9999998 << "26";
        // Level 10 is the last level, yet one more threshold lies above it; once that is reached
        // both texts become "--" and progress is 1.
        QTest::newRow("5000000") << qint64(5000000) << 10 << "1000000000" << "995000000" << 0.005 << "31";
        QTest::newRow("1000000000") << qint64(1000000000) << 10 << "--" << "--" << 1.0 << "31";
        QTest::newRow("above every threshold") << qint64(7000000000) << 10 << "--" << "--" << 1.0 << "31";
    }
    void levels()
    {
        QFETCH(qint64, exp);
        QFETCH(int, level);
        QFETCH(QString, threshold);
        QFETCH(QString, missing);
        QFETCH(double, progress);
        QFETCH(QString, archives);
        QCOMPARE(TnExp::getLevel(exp), level);
        QCOMPARE(TnExp::getNextLevelThresholdString(exp), threshold);
        QCOMPARE(TnExp::getNextLevelExp(exp), missing);
        QCOMPARE(TnExp::getProgress(exp), progress);
        QVERIFY(TnExp::getProgress(exp) >= 0.0 && TnExp::getProgress(exp) <= 1.0);
        QCOMPARE(TnExp::getMaxArchive(exp), archives);
    }
};

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
