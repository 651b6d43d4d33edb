// The square in the real window against the stand-in service, as a user drives it: open the
// square tab, scroll with the wheel, switch lists, filter, search by name with Enter, open a
// character page, choose a storyline and start the chat on it. The filter chosen on the way
// (men off) also narrows the search, so the character searched is one of neither gender.
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "app/service_wiring.h"
#include "app/startup.h"
#include "features/discovery/character/custom_character_page_controller.h"
#include "features/discovery/search/search_page_controller.h"
#include "features/discovery/square/ai_square_controller.h"
#include "foundation/language.h"
#include "foundation/theme.h"
#include "foundation/tn_error_log.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

class TestDiscoveryRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QStringList m_warnings;

    bool onScreen(QQuickItem *target) const
    {
        const QPointF c = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        return c.x() > 0 && c.y() > 0 && c.x() < m_window->width() && c.y() < m_window->height();
    }
    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            // Every warning of the discovery views fails the road.
            if (type == QtWarningMsg && text.contains("Talvenor/Discovery"))
                qApp->setProperty("discoveryWarnings", qApp->property("discoveryWarnings").toStringList() << text);
            if (previous)
                previous(type, context, text);
        });
        QVERIFY(RoadSetup::signInAtTheService());
        GlobalConfig::init();
        m_engine = new QQmlApplicationEngine(this);
        m_window = RoadSetup::startClientWindow(*m_engine);
        QVERIFY(m_window);
        attach(m_window);
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTRY_COMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
        // The seeded welcome notice pops up once the notices load; it is read and dismissed.
        QTRY_VERIFY_WITH_TIMEOUT(item("noticePopup"), 10000);
        TNDialog::instance()->close();
        QTRY_VERIFY(!TNDialog::instance()->isShowing());
    }
    void cleanupTestCase()
    {
        QCOMPARE(qApp->property("discoveryWarnings").toStringList(), QStringList());
    }

    void theSquareTabShowsBothListsAndScrolls()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 15000);
        tap(item("tabButton3"));
        QTRY_COMPARE(Registry::instance().find<RootTabbarController>()->currentIndex(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(items("roleRow").size() >= 8, 10000);
        auto *list = qobject_cast<QQuickItem *>(item("squareList0"));
        QVERIFY(list);
        // Rows run on under the floating bar: a tap on its buttons (or between them) opens none
        // of them, and the tab buttons still switch tabs.
        auto rowUnder = [this](QQuickItem *control) {
            const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
            for (QQuickItem *row : items("roleRow")) {
                const QRectF r = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
                if (row->isVisible() && r.contains(centre))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(rowUnder(item("tabButton3")), 20000);
        tap(item("tabButton3"));
        tap(item("tabButton4"));
        QTRY_COMPARE(Registry::instance().find<RootTabbarController>()->currentIndex(), 4);
        tap(item("tabButton3"));
        QTRY_COMPARE(Registry::instance().find<RootTabbarController>()->currentIndex(), 3);
        QCOMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
        // The refresh control stands in its own strip above the first row, covering none: a tap
        // on it reloads and opens nothing.
        QQuickItem *refresh = item("refreshButton", list);
        QVERIFY(refresh);
        QTRY_VERIFY_WITH_TIMEOUT(items("roleRow").size() >= 1, 20000);
        QVERIFY(!rowUnder(refresh));
        tap(refresh);
        QTRY_VERIFY_WITH_TIMEOUT(items("roleRow").size() >= 8, 10000);
        QCOMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
        // The wheel scrolls; at the end the next page comes.
        const qreal before = list->property("contentY").toReal();
        wheel(list, -3);
        QTRY_VERIFY(list->property("contentY").toReal() > before);
        for (int i = 0; i < 200 && !list->property("atYEnd").toBool(); ++i)
            wheel(list, -2);
        QVERIFY(list->property("atYEnd").toBool());
        AiSquareController *square = AiSquareController::instance();
        QTRY_VERIFY_WITH_TIMEOUT(square->roles()->newest()->rows()->count() > 20, 10000);
        // The random chip shows the other list.
        tap(item("listChip1"));
        QTRY_COMPARE(square->roles()->selectedIndex(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(square->roles()->random()->rows()->count() == 20, 10000);
        // The scenes tab.
        tap(item("squareTab1"));
        QTRY_COMPARE(square->selectedIndex(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!items("sceneRow").isEmpty(), 10000);
        tap(item("squareTab0"));
        QTRY_COMPARE(square->selectedIndex(), 0);
        tap(item("listChip0"));
        QTRY_COMPARE(square->roles()->selectedIndex(), 0);
    }

    void theFilterSheetAppliesItsChoice()
    {
        AiSquareSubController *roles = AiSquareController::instance()->roles();
        tap(item("squareFilterButton"));
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        QTRY_VERIFY(item("squareFilterSheet"));
        QTRY_VERIFY(item("filterChip_second_1"));
        tap(item("filterChip_second_1")); // men off
        QTRY_COMPARE(roles->genderOrBackgroundList(), QStringList{"2"});
        QVERIFY(StandinControl::clearRequests());
        QTRY_VERIFY2(item("filterConfirm"), qPrintable(QString::number(items("squareFilterSheet").size())));
        tap(item("filterConfirm"));
        QTRY_VERIFY(!TNDialog::instance()->isShowing());
        QTRY_VERIFY_WITH_TIMEOUT(!StandinControl::requests("get_AI_Custom_List").isEmpty(), 5000);
        QTRY_VERIFY(!roles->newest()->refreshing());
        for (const QVariantMap &row : roles->newest()->rows()->rows())
            QCOMPARE(row.value("Gender").toString(), QString("2"));
    }

    // The hot ranking of roles opens under its picture; the wheel closes the header down to its
    // toolbar, where the ranking's name fades in as the title, and opens it again.
    void theRankHeaderClosesUnderTheWheel()
    {
        tap(item("rankBanner0"));
        QTRY_COMPARE(Navigator::instance()->routeStack().last(), QString("/ai-square/tn-bot-list-rank"));
        QTRY_VERIFY_WITH_TIMEOUT(items("roleRow").size() >= 8, 10000);
        waitStill("rankList");
        QQuickItem *header = item("rankHeader");
        QVERIFY(header);
        QVERIFY(item("rankHeaderPicture")->property("source").toUrl().toString().endsWith("botHotRank.svg"));
        QCOMPARE(item("rankHeaderPicture")->property("status").toInt(), 1); // Image.Ready
        const qreal open = header->height();
        const qreal toolbar = header->property("toolbarHeight").toReal();
        QVERIFY(open > 2 * toolbar);
        QCOMPARE(header->findChild<QQuickItem *>("headerTitle")->opacity(), 0.0);
        wheel(item("rankList"), -6);
        QTRY_COMPARE(header->height(), toolbar);
        QTRY_COMPARE(header->findChild<QQuickItem *>("headerTitle")->opacity(), 1.0);
        QVERIFY(!item("rankHeaderName"));
        wheel(item("rankList"), 12);
        QTRY_COMPARE(header->height(), open);
        QTRY_VERIFY(item("rankHeaderName"));
        tap(item("rankBack"));
        QTRY_COMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
        QTRY_VERIFY(!stackBusy());
    }

    void searchByNameWithEnterAndOpenTheCharacter()
    {
        tap(item("squareSearchEntry"));
        QTRY_COMPARE(Navigator::instance()->routeStack().last(), QString("/ai-square/search-page"));
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = item("searchField")) != nullptr);
        QTRY_VERIFY(field->hasActiveFocus());
        for (const char c : QByteArray("Cinder"))
            QTest::keyClick(m_window, c);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(item("searchResults") && !items("roleRow").isEmpty(), 5000);
        tap(items("roleRow").first());
        QTRY_COMPARE(Navigator::instance()->routeStack().last(), QString("/custom-character-page"));
        auto *page = Registry::instance().find<CustomCharacterPageController>();
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->botName(), QString("Cinder"), 5000);
        QTRY_VERIFY(item("goChat"));
    }

    // The report page from the character's menu: every reason chip shows its label, the chosen
    // one in the gradient; another chip becomes the chosen one with its description.
    void theReportPageShowsEveryReason()
    {
        QTest::qWait(400); // the page's fade-in ends
        tapNamed("characterMore");
        QQuickItem *entry = nullptr;
        QTRY_VERIFY((entry = menuEntry(t("report_this_character"))) != nullptr);
        tap(entry);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-report-suport"), 5000);
        QTRY_VERIFY(shown("reportReason8"));
        waitStill("reportReason0");
        // In both palettes (a label drawn white vanishes on the light one).
        for (const int mode : {0, 1}) {
            ThemManger::instance()->changeThemeModel(mode);
            QTRY_COMPARE(ThemManger::instance()->darkMode(), mode == 1);
            QTest::qWait(300); // the redraw with the new palette
            for (int i = 0; i < 9; ++i)
                QVERIFY2(painted(item("reportReasonLabel" + QString::number(i))),
                         qPrintable(QStringLiteral("reason %1 in palette %2").arg(i).arg(mode)));
        }
        QCOMPARE(text("reportDescription"), t("pornographyandobscenityContent"));
        tapNamed("reportReason3");
        QTRY_COMPARE(text("reportDescription"), t("spamAdvertisementDescription"));
        QVERIFY(painted(item("reportReasonLabel3")));
        QVERIFY(painted(item("reportReasonLabel0")));
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/custom-character-page"), 5000);
    }

    // The character page's header closes under the wheel: the name fades in as the title and the
    // tab bar stays under the toolbar; the other tab takes the header as it stands.
    void theCharacterHeaderClosesUnderTheWheel()
    {
        QTest::qWait(400); // the page's fade-in ends
        QQuickItem *header = item("characterHeader");
        QVERIFY(header);
        QCOMPARE(item("characterBackground")->property("imagePlaceholder").toString(),
                 QString("assets/images/characterDefaultBG.png"));
        const qreal open = header->height();
        const qreal toolbar = header->property("toolbarHeight").toReal();
        auto *page = Registry::instance().find<CustomCharacterPageController>();
        QCOMPARE(page->headerFraction(), 0.0);
        QVERIFY(!page->showStickyTabBar());
        wheel(item("introPage"), -8);
        QTRY_VERIFY(qAbs(header->height() - toolbar) < 1);
        QTRY_COMPARE(page->headerFraction(), 1.0);
        QVERIFY(page->showStickyTabBar());
        QCOMPARE(header->findChild<QQuickItem *>("headerTitle")->opacity(), 1.0);
        QVERIFY(qAbs(item("characterTabBar")->y() - toolbar) < 1);
        // The storyline tab opens with the header still closed; its chips are there to tap.
        tap(item("storylineTab"));
        QTRY_VERIFY_WITH_TIMEOUT(items("storylineCard").size() == 3, 5000);
        QVERIFY(item("categoryChip1"));
        QVERIFY(qAbs(header->height() - toolbar) < 1);
        wheel(item("storylineList"), 12);
        QTRY_VERIFY(qAbs(header->height() - open) < 1);
        QTRY_VERIFY(page->headerFraction() < 0.01);
        tap(item("introTab"));
        QTRY_VERIFY(qAbs(header->height() - open) < 1);
    }

    void startAChatOnAChosenStoryline()
    {
        QTest::qWait(400); // the page's fade-in ends
        tap(item("storylineTab"));
        QTRY_VERIFY_WITH_TIMEOUT(items("storylineCard").size() == 3, 5000);
        tap(item("categoryChip1"));
        QTRY_COMPARE(items("storylineCard").size(), 1);
        tap(item("storylineCard"));
        QTRY_VERIFY(item("storylinePopup"));
        QTRY_VERIFY_WITH_TIMEOUT(!Registry::instance().find<CustomCharacterPageController>()->popup().value("desc").toString().isEmpty(), 5000);
        tap(item("startStoryline"));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeStack().last(), QString("/tn-chat-c2-c-user"), 5000);
        const QJsonObject choices = StandinControl::store().value("aichat").toObject().value("choices").toObject();
        QCOMPARE(choices.value("10001").toObject().value("2_10032").toString(), QString("2"));
    }
};

QTEST_MAIN(TestDiscoveryRoad)
#include "tst_discovery_road.moc"
