/*
 * Covers the conversion of design units to window pixels and the arithmetic that keeps the window
 * at its 390 x 844 ratio while it is resized, held within the screen or first opened. The adapter
 * is a shared instance, whereas the WindowAspectKeeper functions tested here get everything as
 * arguments and need no window.
 */
#include <QtTest>

#include "foundation/screen_adapter.h"
#include "support/test_support.h"

class TestScreenAdapter : public QObject
{
    Q_OBJECT
private slots:
    void designUnits()
    {
        TNScreenAdapter *adapter = TNScreenAdapter::instance();
        adapter->setWindowSize(750, 1218);
        adapter->setTextScale(1.1);
        // 750 pixels over a design width of 375 give a factor of 2, and 1218 over 812 gives 1.5
        // for heights. Text uses the width factor times the text scale: 10 * 2 * 1.1 = 22.
        QCOMPARE(adapter->w(10), 20.0);
        QCOMPARE(adapter->h(812), 1218.0);
        QCOMPARE(adapter->sp(10), 22.0);
        adapter->setWindowSize(0, 100); // a window that is not laid out yet changes nothing
        QCOMPARE(adapter->w(10), 20.0);
        adapter->setTextScale(1.0);
    }

    // The side that changed more, relatively, leads and the other follows: for 500 x 900 the width
    // grew by 28 % and the height by 7 %, so the height becomes 500 * 844 / 390 = 1082.
    void windowKeepsItsRatio_data()
    {
        QTest::addColumn<QSize>("previous");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("wider") << QSize(390, 844) << QSize(585, 844) << QSize(585, 1266);
        QTest::newRow("taller") << QSize(390, 844) << QSize(390, 1266) << QSize(585, 1266);
        QTest::newRow("corner, mostly wider") << QSize(390, 844) << QSize(500, 900) << QSize(500, 1082);
        QTest::newRow("narrower") << QSize(390, 844) << QSize(300, 844) << QSize(300, 649);
        QTest::newRow("below the minimum") << QSize(390, 844) << QSize(100, 844) << QSize(195, 422);
        QTest::newRow("much shorter") << QSize(390, 844) << QSize(390, 300) << QSize(195, 422);
        QTest::newRow("unchanged") << QSize(390, 844) << QSize(390, 844) << QSize(390, 844);
    }
    void windowKeepsItsRatio()
    {
        QFETCH(QSize, previous);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        const QSize result = WindowAspectKeeper::constrained(requested, previous);
        QCOMPARE(result, expected);
        QVERIFY(result.width() >= 195 && result.height() >= 422);
    }

    // The kept ratio never makes the window larger than the screen's available area.
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<QSize>("previous");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("expected");
        // 585 x 1266 would be too tall, so the height is cut to 728 and the width follows: 728 *
        // 390 / 844 = 336.
        QTest::newRow("wider than a short screen") << QSize(390, 844) << QSize(585, 844) << QSize(1366, 728) << QSize(336, 728);
        QTest::newRow("fits") << QSize(390, 844) << QSize(500, 900) << QSize(1920, 1160) << QSize(500, 1082);
        QTest::newRow("narrow screen") << QSize(390, 844) << QSize(390, 1266) << QSize(400, 2000) << QSize(400, 866);
        // The minimum size takes precedence over the screen limit.
        QTest::newRow("smaller than the minimum") << QSize(390, 844) << QSize(390, 844) << QSize(300, 400) << QSize(195, 422);
        // With an invalid QSize no screen limit is applied.
        QTest::newRow("no screen") << QSize(390, 844) << QSize(585, 844) << QSize() << QSize(585, 1266);
    }
    void windowFitsTheScreen()
    {
        QFETCH(QSize, previous);
        QFETCH(QSize, requested);
        QFETCH(QSize, available);
        QFETCH(QSize, expected);
        QCOMPARE(WindowAspectKeeper::constrained(requested, previous, available), expected);
    }
    void windowOpensInsideTheScreen()
    {
        QCOMPARE(WindowAspectKeeper::initial(QSize(1920, 1080)), QSize(390, 844));
        QCOMPARE(WindowAspectKeeper::initial(QSize(1366, 728)), QSize(336, 728));
        QCOMPARE(WindowAspectKeeper::initial(QSize()), QSize(390, 844));
    }
};

QTEST_GUILESS_MAIN(TestScreenAdapter)
#include "tst_screen_adapter.moc"
