// The root tab page in the real window: the sign-in gate, the floating bar, its buttons, the
// unread dot and the notification that switches to the chats tab.
//
// With TALVENOR_HOLD_MS set, the window stays open that long at the end (for screenshots), on
// the tab TALVENOR_HOLD_TAB, with the scheme and theme type TALVENOR_HOLD_SCHEME and _THEME.
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "app/startup.h"
#include "foundation/screen_adapter.h"
#include "foundation/theme.h"
#include "foundation/tn_error_log.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/notification_center.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "support/test_support.h"

// Starts the whole application once and keeps its engine and window for all the tests, which run
// in the order they are declared and build on the state the earlier ones leave. The start-up check
// records the first frame, the next test closes the sign-in page that opens after it, and the
// later ones need the root page uncovered. Taps go in as mouse events on the window. Results are
// read from the controller held in the Registry and from properties of items found by object name.
class TestRootPage : public QObject
{
    Q_OBJECT
private:
    QQmlApplicationEngine *m_engine = nullptr;
    // Borrowed: the window is a root object of the engine, which owns it.
    QQuickWindow *m_window = nullptr;

    // Items by object name, walking the visual tree (delegates are not QObject children).
    QList<QQuickItem *> items(const QString &name) const
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> queue{m_window->contentItem()};
        while (!queue.isEmpty()) {
            // Taking from the front and appending children at the back walks the tree level by
            // level, so matches nearer the root come first. Hidden items are included, which the
            // dot test relies on.
            QQuickItem *next = queue.takeFirst();
            if (next->objectName() == name)
                found.append(next);
            queue.append(next->childItems());
        }
        return found;
    }
    // Null when nothing has that name, and the first match when several do.
    QQuickItem *item(const QString &name) const { return items(name).value(0); }
    // Looked up afresh at each call and null while no controller is registered, which the
    // first-frame check allows for.
    RootTabbarController *controller() const { return Registry::instance().find<RootTabbarController>(); }
    double w(double n) const { return TNScreenAdapter::instance()->w(n); }
    // Clicks the scene point at the item's centre, not the item itself: whatever lies on top
    // there, such as an overlay, receives the tap.
    void tap(QQuickItem *target)
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        GlobalConfig::init();
        m_engine = new QQmlApplicationEngine(this);
        QVERIFY(GlobalConfig::initApp(*m_engine));
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
        QVERIFY(m_window);
        // What the first frame shows: the root page alone, its ready step not run yet (the
        // sign-in page opens after that frame), and of the tabs only the one shown built.
        bool framed = false;
        QStringList routesAtFirstFrame;
        // Starts as true, so the later check passes only if the frame callback really ran and set
        // it to false.
        bool readyBeforeFirstFrame = true;
        QList<bool> tabsBuilt;
        // The signal can come from the render thread. A direct connection reads the state at the
        // moment of the frame; a queued one could run after the ready step and see the sign-in
        // page already open.
        const QMetaObject::Connection watch = QObject::connect(
            m_window, &QQuickWindow::frameSwapped, this,
            [&] {
                if (framed)
                    return;
                // Later frames must not overwrite what the first one recorded.
                framed = true;
                routesAtFirstFrame = Navigator::instance()->routeStack();
                // A running notice timer is taken as the sign that the ready step has run; a
                // controller that does not exist yet counts as not ready.
                readyBeforeFirstFrame = controller() && controller()->timer()->isActive();
                // Each tab sits in a Loader, whose "item" stays null until its content is built.
                // Other children of the container are passed over, so the list gets one entry per
                // tab.
                if (QQuickItem *pages = item(QStringLiteral("rootTabPages")))
                    for (QQuickItem *tab : pages->childItems())
                        if (tab->inherits("QQuickLoader"))
                            tabsBuilt << (tab->property("item").value<QObject *>() != nullptr);
            },
            Qt::DirectConnection);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTRY_VERIFY_WITH_TIMEOUT(framed, 20000);
        // The callback refers to locals of this function, so it has to be cut off before they go
        // out of scope.
        QObject::disconnect(watch);
        QCOMPARE(routesAtFirstFrame, QStringList{QStringLiteral("/root-tabbar")});
        QVERIFY(!readyBeforeFirstFrame);
        QCOMPARE(tabsBuilt, (QList<bool>{true, false, false, false, false}));
    }

    void withoutStoredSignInTheSignInPageOpensWithoutBack()
    {
        QTRY_COMPARE(Navigator::instance()->routeStack(), (QStringList{"/root-tabbar", "/quick-login"}));
        QCOMPARE(Navigator::instance()->argumentsOf(Navigator::instance()->topPageId()).toMap(),
                 (QVariantMap{{"showBackIcon", false}}));
        QCOMPARE(controller()->currentIndex(), 0);
        QVERIFY(controller()->timer()->isActive());
        QCOMPARE(controller()->timer()->interval(), 1200 * 1000);
        // Closing from code works although the page shows no back icon. It takes the depth from 2
        // to 1 and uncovers the root page, which the following tests tap on.
        Navigator::instance()->back();
        QTRY_COMPARE(Navigator::instance()->depth(), 1);
    }

    void theBarFloatsAboveTheBottomEdge()
    {
        QCOMPARE(m_window->width(), 390);
        QCOMPARE(m_window->height(), 844);
        QQuickItem *bar = item(QStringLiteral("bottomNavbar"));
        QVERIFY(bar);
        // With a scale of 1 the bar starts at x 10 and is 390 - 20 = 370 wide, which leaves 10 on
        // either side. Its lower edge then lies at 844 - 28 = 816.
        QCOMPARE(bar->x(), w(10));
        QCOMPARE(bar->width(), m_window->width() - w(20));
        QCOMPARE(bar->height(), w(72));
        QTRY_COMPARE(bar->y() + bar->height(), m_window->height() - w(28));

        controller()->setShowBottomBar(false);
        QTRY_VERIFY(bar->y() >= m_window->height()); // slid out of sight
        // Hiding the bar must leave the chosen tab alone.
        QCOMPARE(controller()->currentIndex(), 0);
        controller()->setShowBottomBar(true);
        QTRY_COMPARE(bar->y() + bar->height(), m_window->height() - w(28));
    }

    void tappingAButtonShowsItsTab()
    {
        QQuickItem *pages = item(QStringLiteral("rootTabPages"));
        QVERIFY(pages);
        // The repeated 1 taps the button of the tab already shown, which must stay shown. The
        // round ends on tab 0.
        for (int index : {3, 4, 1, 1, 0}) {
            QQuickItem *button = item(QStringLiteral("tabButton%1").arg(index));
            QVERIFY(button);
            // The loading overlay of a tab's own request takes every tap while it is up.
            QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 15000);
            tap(button);
            // The message lists what could have kept the tap from the button: another page on top,
            // a hidden bar or an overlay.
            QTRY_VERIFY2(controller()->currentIndex() == index,
                         qPrintable(QStringLiteral("tab %1 not shown; pages open: %2; bar shown: %3; overlay: %4")
                                        .arg(index)
                                        .arg(Navigator::instance()->routeStack().join(QLatin1Char(' ')))
                                        .arg(controller()->isShowBottomBar())
                                        .arg(TNDialog::instance()->isShowing() || TNLoading::instance()->showing())));
            QCOMPARE(pages->property("currentIndex").toInt(), index);
        }
    }

    void bannerTapSwitchesToTheChatsTab()
    {
        // Starts on another tab, since on tab 0 the switch could not be seen.
        controller()->changeCurrentPageIndex(4);
        TNNotifacationCenter::instance().postNotifacationWith({}, NotificationNames::newMessageNavToastClicked);
        QCOMPARE(controller()->currentIndex(), 0);
        QCOMPARE(item(QStringLiteral("rootTabPages"))->property("currentIndex").toInt(), 0);
    }

    // The bar floats over the page: a tap on a button or between the buttons goes to the bar
    // alone, never also to what lies under it (a list row would open its page too).
    void tapsOnTheBarStayOnTheBar()
    {
        QQuickItem *bar = item(QStringLiteral("bottomNavbar"));
        QVERIFY(bar);
        QTRY_COMPARE(bar->y() + bar->height(), m_window->height() - w(28));
        QQmlComponent component(m_engine);
        // Rows of the lists react through mouse areas and tap handlers alike.
        component.setData("import QtQuick\nMouseArea { id: area; property int clicks: 0; property int taps: 0;"
                          " onClicked: clicks++; TapHandler { onTapped: area.taps++ } }",
                          QUrl());
        QScopedPointer<QQuickItem> under(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY(under);
        // The parent has to be set first, because stackBefore() orders items among siblings. The
        // probe then lies directly beneath the bar and fills the whole parent, so a tap that the
        // bar lets through lands on it.
        under->setParentItem(bar->parentItem());
        under->stackBefore(bar);
        under->setSize(bar->parentItem()->size());

        controller()->changeCurrentPageIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 15000);
        tap(item(QStringLiteral("tabButton3")));
        QTRY_COMPARE(controller()->currentIndex(), 3);
        // Right of the bar's middle and 2 pixels above its lower edge. At a scale of 1 the bar is
        // 370 by 72, which gives the point (215, 70) inside it.
        const QPointF between = bar->mapToScene(QPointF(bar->width() / 2 + w(30), bar->height() - 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, between.toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 15000);
        tap(item(QStringLiteral("tabButton0")));
        QTRY_COMPARE(controller()->currentIndex(), 0);
        // By now the bar has had three taps, two on buttons and one between them, and neither
        // counter of the probe may have moved.
        QCOMPARE(under->property("clicks").toInt(), 0);
        QCOMPARE(under->property("taps").toInt(), 0);
        // Above the bar the page takes its taps.
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(m_window->width() / 2, int(bar->y()) - 20));
        // One click has to raise both counters to 1. This also proves that the probe does react,
        // so the zeros above mean something.
        QTRY_COMPARE(under->property("clicks").toInt(), 1);
        QCOMPARE(under->property("taps").toInt(), 1);
    }

    void theDotFollowsUnreadAnnouncements()
    {
        // One dot for each of the five buttons, found whether shown or not. The items are kept,
        // and only their visibility is read again after each change.
        const auto dots = items(QStringLiteral("unreadDot"));
        QCOMPARE(dots.size(), 5);
        // Gives the indexes of the buttons whose dot is visible. The parent's name, such as
        // "tabButton1", loses its first 9 characters and leaves 1.
        const auto shown = [&dots] {
            QList<int> result;
            for (int i = 0; i < dots.size(); ++i) {
                if (dots.at(i)->isVisible())
                    result.append(dots.at(i)->parentItem()->objectName().mid(9).toInt());
            }
            return result;
        };
        // Sets a known start, since the count may already have been changed while the application
        // ran.
        controller()->setUnreadAnnouncementCount(0);
        QCOMPARE(shown(), QList<int>());
        controller()->setUnreadAnnouncementCount(1);
        QCOMPARE(shown(), QList<int>{1});
        controller()->setUnreadAnnouncementCount(0);
        QCOMPARE(shown(), QList<int>());
    }

    void tapOutsideTheFocusedFieldEndsEditing()
    {
        QQmlComponent component(m_engine);
        // The field covers x 40 to 240 and y 200 to 240, so tap() hits (140, 220), while the later
        // click at (300, 450) is well outside.
        component.setData("import QtQuick\nTextInput { x: 40; y: 200; width: 200; height: 40; text: 'draft' }", QUrl());
        QScopedPointer<QQuickItem> field(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY(field);
        field->setParentItem(m_window->contentItem());
        tap(field.get());
        QTRY_VERIFY(field->hasActiveFocus());
        tap(field.get()); // a tap inside keeps editing
        // Gives an end of editing that comes a little late the time to show itself; a retrying
        // check would pass at once and miss it.
        QTest::qWait(50);
        QVERIFY(field->hasActiveFocus());
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 450));
        QTRY_VERIFY(!field->hasActiveFocus());
    }

    void qmlErrorsAreLoggedAndTheProgramGoesOn()
    {
        // Counted relative to this value, because earlier tests may have logged errors of their
        // own.
        const int before = TNErrorLog::errorsSeen();
        QQmlComponent component(m_engine);
        // The name in the binding does not exist, so evaluating it raises a QML error while the
        // item itself can still be created.
        component.setData("import QtQuick\nItem { width: notDefinedAnywhere.x }", QUrl(QStringLiteral("qrc:/probe.qml")));
        QScopedPointer<QObject> object(component.create());
        QVERIFY(object); // the item is made all the same
        QTRY_VERIFY(TNErrorLog::errorsSeen() > before);
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/root-tabbar"));
    }

    void uncaughtExceptionsAreLoggedAndDropped()
    {
        const int before = TNErrorLog::errorsSeen();
        // A call that throws gives the fallback: false when none is passed, or the second
        // argument, as with true on the next line. That one throws an int, so exceptions outside
        // std::exception must be caught too.
        QCOMPARE(TNErrorLog::guarded([]() -> bool { throw std::runtime_error("boom"); }), false);
        QCOMPARE(TNErrorLog::guarded([]() -> bool { throw 42; }, true), true);
        QCOMPARE(TNErrorLog::errorsSeen(), before + 2);
        // Without an exception the function's own result comes through and the count stays at
        // before + 2.
        QCOMPARE(TNErrorLog::guarded([] { return true; }), true);
        QCOMPARE(TNErrorLog::errorsSeen(), before + 2);
    }

    void holdForAScreenshot()
    {
        // An unset variable or one that is not a number reads as 0, so an ordinary run skips this
        // test.
        const int hold = qEnvironmentVariableIntValue("TALVENOR_HOLD_MS");
        if (hold <= 0)
            QSKIP("TALVENOR_HOLD_MS not set");
        controller()->setUnreadAnnouncementCount(1);
        // An unset tab reads as 0, which is simply the first tab. The scheme and the theme are
        // tested for being set, because a 0 from a missing variable would change the look.
        controller()->changeCurrentPageIndex(qEnvironmentVariableIntValue("TALVENOR_HOLD_TAB"));
        if (qEnvironmentVariableIsSet("TALVENOR_HOLD_SCHEME"))
            ThemManger::instance()->changeThemeData(qEnvironmentVariableIntValue("TALVENOR_HOLD_SCHEME"));
        if (qEnvironmentVariableIsSet("TALVENOR_HOLD_THEME"))
            ThemManger::instance()->changeThemeModel(qEnvironmentVariableIntValue("TALVENOR_HOLD_THEME"));
        // Events are still processed during this wait, so the window goes on drawing and reacting.
        QTest::qWait(hold);
    }
};

QTEST_MAIN(TestRootPage)
#include "tst_root_page.moc"
