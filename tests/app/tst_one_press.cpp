// One press, one action, window-wide: signed in against the stand-in service, every route of the
// table is opened (the root page once per tab) and every tappable piece it shows is pressed at its
// centre with real mouse events through the window. Each press must be taken by the piece's own
// handler alone, at a point no other control covers (see PressCheck). A planted nested tap and a
// control floated over a list's last row must fail the same check.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/startup.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "support/press_check.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"

class TestOnePress : public QObject, protected RoadWindow
{
    Q_OBJECT
    int m_pressed = 0;
    int m_routes = 0;

    QQuickItem *stack() const
    {
        for (QQuickItem *i : all())
            if (i->inherits("QQuickStackView"))
                return i;
        return nullptr;
    }
    // Waits for the page to settle: nothing sliding, no loading overlay, no dialog.
    void quiet()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        QTest::qWait(150); // answers of the page's first loads
        for (int i = 0; i < 3 && TNDialog::instance()->isShowing(); ++i) {
            TNDialog::instance()->backPressed();
            QTest::qWait(100);
        }
        settle();
    }
    void check(const QString &where)
    {
        quiet();
        PressCheck check(window());
        const PressCheck::Result result = check.run();
        m_pressed += result.pressed;
        ++m_routes;
        qInfo("%s: %d pieces pressed, %d covered by their own parts", qPrintable(where), result.pressed, result.skipped);
        QVERIFY2(result.failures.isEmpty(), qPrintable(where + ":\n    " + result.failures.join(QStringLiteral("\n    "))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        GlobalConfig::init();
        // English texts, whatever this machine's locale.
        LanguageUtil::setCurrentLocale("en", "US");
        LanguageConfig::setInterfaceLocale("en_US");
        openClientWindow(this);
        signInThroughTheWindow();
        QList<RouteEntry> routes = Navigator::instance()->routes();
        for (RouteEntry &entry : routes)
            entry.durationMs = 20;
        Navigator::instance()->setRoutes(routes);
    }

    void cleanupTestCase()
    {
        qInfo("pressed %d tappable pieces on %d routes", m_pressed, m_routes);
    }

    // The check itself: pieces planted to break the rule fail it, sound ones pass.
    void plantedFaultsFail()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            import Talvenor
            Window {
                width: 300; height: 400; visible: true
                Column {
                    // Sound: a tap inside a tap, both the shared kind.
                    Rectangle { objectName: "soundCard"; width: 300; height: 60
                        TNTap { onTapped: {} }
                        Rectangle { objectName: "soundToggle"; x: 250; width: 40; height: 40; TNTap { onTapped: {} } }
                    }
                    // Planted: a plain TapHandler inside another one.
                    Rectangle { objectName: "nestedCard"; width: 300; height: 60
                        TapHandler { onTapped: {} }
                        Rectangle { objectName: "nestedToggle"; x: 250; width: 40; height: 40; TapHandler { onTapped: {} } }
                    }
                    ListView { objectName: "rows"; width: 300; height: 200; clip: true; model: 3
                        delegate: Button { objectName: "row" + index; required property int index; width: 300; height: 60; onClicked: {} }
                    }
                }
                // Planted: a control floating over the list's last row.
                Button { objectName: "floating"; x: 100; y: 120 + 130; width: 100; height: 60; onClicked: {} }
            }
        )", QUrl(QStringLiteral("qrc:/planted.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *planted = qobject_cast<QQuickWindow *>(object.get());
        QVERIFY(planted);
        QVERIFY(QTest::qWaitForWindowExposed(planted));
        PressCheck check(planted);
        const PressCheck::Result result = check.run();
        const QString all = result.failures.join(QStringLiteral("\n"));
        QVERIFY2(all.contains(QStringLiteral("2 handlers")) && all.contains(QStringLiteral("nestedToggle")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("row2")) && all.contains(QStringLiteral("floating")), qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("soundToggle")) && !all.contains(QStringLiteral("soundCard")), qPrintable(all));
        QCOMPARE(result.failures.size(), 2);
        // The sound card, its toggle, the nested card's own area, two rows and the floating button.
        QVERIFY2(result.pressed >= 6, qPrintable(QString::number(result.pressed)));
        // The client's window takes the keys again (the window shortcuts answer the active one).
        object.reset();
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    // The back key closes one layer at a time, the top one first: a pop-up menu, the dialog,
    // the upper sheet, the lower sheet, and only then the page.
    void backClosesOneLayerAtATime()
    {
        Navigator *navigator = Navigator::instance();
        QVERIFY(navigator->toNamed(QStringLiteral("/pointsmall")) != 0);
        quiet();
        const int depth = navigator->depth();
        const int lower = TNbottomsheet::showAdvice();
        const int upper = TNbottomsheet::showAdvice();
        QTRY_VERIFY(TNbottomsheet::instance()->isOpen(upper));
        settle();
        escape();
        QTRY_VERIFY(!TNbottomsheet::instance()->isOpen(upper));
        QVERIFY(TNbottomsheet::instance()->isOpen(lower));
        QCOMPARE(navigator->depth(), depth);
        // A dialog over the sheet closes first.
        QVERIFY(TNDialog::defaultDialogConfirm(true, QStringLiteral("no"), QStringLiteral("yes"), QStringLiteral("?"), {}, {}));
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        settle();
        escape();
        QTRY_VERIFY(!TNDialog::instance()->isShowing());
        QVERIFY(TNbottomsheet::instance()->isOpen(lower));
        QCOMPARE(navigator->depth(), depth);
        escape();
        QTRY_VERIFY(!TNbottomsheet::instance()->isOpen(lower));
        QCOMPARE(navigator->depth(), depth);
        escape();
        QTRY_COMPARE(navigator->depth(), depth - 1);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
    }

    // A pop-up menu (a row's actions) closes on the back key before anything under it.
    void backClosesAnOpenMenuFirst()
    {
        QCOMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
        QQuickItem *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = [this] {
            for (QQuickItem *i : all())
                if (i->objectName().startsWith(QLatin1String("chatRow_")) && i->isVisible())
                    return i;
            return static_cast<QQuickItem *>(nullptr);
        }()) != nullptr, 15000);
        rightClick(row);
        QTRY_VERIFY(item(QStringLiteral("rowMenu_delete")));
        escape();
        QTRY_VERIFY(!item(QStringLiteral("rowMenu_delete")));
        QCOMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
    }

    void everyTabOfTheRootPage()
    {
        QCOMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
        for (int tab = 0; tab < 5; ++tab) {
            QQuickItem *button = item(QStringLiteral("tabButton%1").arg(tab));
            if (!button)
                break;
            tap(button);
            check(QStringLiteral("/root-tabbar tab %1").arg(tab));
        }
        tap(item(QStringLiteral("tabButton0")));
    }

    void everyRoute_data()
    {
        QTest::addColumn<QString>("name");
        QSet<QString> seen;
        for (const RouteEntry &entry : Navigator::instance()->routes()) {
            // The root page is checked tab by tab; the sign-in pages would end the session.
            if (seen.contains(entry.name) || entry.name == QLatin1String("/root-tabbar"))
                continue;
            seen.insert(entry.name);
            QTest::newRow(qPrintable(entry.name)) << entry.name;
        }
    }
    void everyRoute()
    {
        QFETCH(QString, name);
        Navigator *navigator = Navigator::instance();
        const int depth = navigator->depth();
        // As the all-routes test opens it: the least map a route's contract takes, or a key that
        // no page reads.
        const RouteContract &contract = navigator->findRoute(name)->contract;
        const QVariantMap arguments = contract.declared ? contract.sample() : QVariantMap{{QStringLiteral("probe"), name}};
        QVERIFY(navigator->toNamed(name, arguments) != 0);
        check(name);
        while (navigator->depth() > depth)
            QVERIFY(navigator->back());
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
    }
};

QTEST_MAIN(TestOnePress)
#include "tst_one_press.moc"
