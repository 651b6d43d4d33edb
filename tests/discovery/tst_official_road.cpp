// The official characters in the real window against the stand-in service, as a user drives
// them: the third tab with both lists and both orders, a character's detail with an open and a
// locked chapter, the biography and the chat it starts.
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "app/service_wiring.h"
#include "app/startup.h"
#include "features/discovery/common/discovery_pager.h"
#include "features/discovery/square/ai_square_controller.h"
#include "features/discovery/official/officail_role_detail_controller.h"
#include "features/discovery/official/official_profile_controller.h"
#include "features/discovery/region/roles_region_controller.h"
#include "features/discovery/scene/scene_detail_controller.h"
#include "foundation/language.h"
#include "foundation/screen_adapter.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

class TestOfficialRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQuickWindow *m_window = nullptr;

    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }
    // The cards of a list, top to bottom.
    QStringList cardOrder(const QString &list) const
    {
        QList<QQuickItem *> cards;
        QList<QQuickItem *> queue{item(list)};
        while (!queue.isEmpty()) {
            QQuickItem *next = queue.takeFirst();
            if (!next)
                continue;
            if (next->objectName().startsWith("officialCard_") && next->isVisible())
                cards << next;
            queue.append(next->childItems());
        }
        std::sort(cards.begin(), cards.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        QStringList out;
        for (QQuickItem *card : cards)
            out << card->objectName().mid(13);
        return out;
    }

    // Turns the wheel over a page, three notches at a time, until `target` lies inside the window
    // and clear of the button floating over the page's lower edge.
    bool scrollUntilShown(const QString &over, const QString &target)
    {
        for (int i = 0; i < 20; ++i) {
            if (QQuickItem *t = item(target)) {
                const QPointF top = t->mapToScene(QPointF(0, 0));
                if (top.y() >= 60 && top.y() + t->height() <= m_window->height() - 130)
                    return true;
            }
            QQuickItem *t = item(target);
            wheel(item(over), t && t->mapToScene(QPointF(0, 0)).y() < 0 ? 3 : -3);
            QTest::qWait(100);
        }
        return false;
    }

    // A right click on a row opens its menu; its delete is clicked with the mouse.
    void deleteRow(const QString &name)
    {
        QQuickItem *row = item(name);
        QVERIFY(row);
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
        QTRY_VERIFY(item("rowMenu_delete"));
        waitStill("rowMenu_delete");
        tap(item("rowMenu_delete"));
    }

    // The map's selected region is wider than the narrowest window: its name stays inside the
    // window and clear of the two arrows, which stay between the bar and the panel.
    void inTheNarrowestWindowTheRegionNameFits()
    {
        const QSize wide = m_window->size();
        m_window->resize(WindowAspectKeeper::minimumWidth, WindowAspectKeeper::minimumHeight);
        QTRY_COMPARE(item("regionViewport")->width(), qreal(WindowAspectKeeper::minimumWidth));
        waitStill("regionPanel");
        const auto box = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        QQuickItem *label = item("regionLabel_Tidewater");
        QVERIFY(label);
        const qreal drawn = label->property("contentWidth").toReal();
        QVERIFY2(drawn <= label->width() + 1, qPrintable(QString("%1 > %2").arg(drawn).arg(label->width())));
        const QRectF name = box(label);
        const qreal from = name.center().x() - drawn / 2, to = name.center().x() + drawn / 2;
        const QRectF left = box(item("regionLeft")), right = box(item("regionRight"));
        QVERIFY2(from >= left.right() && to <= right.left() && from >= 0 && to <= m_window->width(),
                 qPrintable(QString("name %1..%2, arrows end %3 and start %4").arg(from).arg(to).arg(left.right()).arg(right.left())));
        QVERIFY(left.top() >= box(item("regionBack")).bottom());
        QVERIFY(left.bottom() <= box(item("regionPanel")).top());
        m_window->resize(wide);
        QTRY_COMPARE(item("regionViewport")->width(), qreal(wide.width()));
        waitStill("regionPanel");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            // Every warning of the discovery views fails the road.
            if ((type == QtWarningMsg || text.contains("QML error")) && text.contains("Talvenor/Discovery"))
                qApp->setProperty("officialWarnings", qApp->property("officialWarnings").toStringList() << text);
            if (previous)
                previous(type, context, text);
        });
        QVERIFY(RoadSetup::signInAtTheService());
        GlobalConfig::init();
        // A first run: nothing stored for the order.
        SharedPreferencesTool::remove("defaultSort");
        // English texts, whatever this machine's locale.
        LanguageUtil::setCurrentLocale("en", "US");
        LanguageConfig::setInterfaceLocale("en_US");
        openClientWindow(this);
        m_window = window();
        QTRY_COMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
        // The seeded welcome notice pops up once the notices load; the back key closes it.
        if (QTest::qWaitFor([] { return TNDialog::instance()->isShowing(); }, 8000)) {
            escape();
            QTRY_VERIFY(!TNDialog::instance()->isShowing());
        }
    }
    void cleanupTestCase()
    {
        QCOMPARE(qApp->property("officialWarnings").toStringList(), QStringList());
    }

    void theThirdTabListsTheCharactersInBothOrders()
    {
        tapNamed("tabButton2");
        QTRY_COMPARE(Registry::instance().find<RootTabbarController>()->currentIndex(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(item("officialCard_25"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(cardOrder("officialList0"), (QStringList{"25", "27", "28"}), 10000);
        QVERIFY(item("officialNewBadge"));
        // The collaborative tab.
        tapNamed("officialTab1");
        QTRY_VERIFY_WITH_TIMEOUT(item("officialCard_26"), 5000);
        QVERIFY(!item("officialCard_25"));
        tapNamed("officialTab0");
        QTRY_VERIFY(item("officialCard_25"));
        // The sort toggle shows which order is in use.
        QCOMPARE(text("officialSortLabel"), t("defaultSort"));
        tapNamed("officialSortToggle");
        QTRY_COMPARE(text("officialSortLabel"), t("popularitySort"));
        tapNamed("officialSortToggle");
        QTRY_COMPARE(text("officialSortLabel"), t("defaultSort"));
    }

    void aCharacterShowsItsDetailAndChapters()
    {
        tapNamed("officialCard_25");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/officail-role-detail"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        auto *detail = Registry::instance().find<OfficailRoleDetailController>();
        QVERIFY(detail);
        QTRY_VERIFY_WITH_TIMEOUT(detail->loaded(), 5000);
        QCOMPARE(text("officialName"), detail->name());
        QVERIFY(!text("officialDesc").isEmpty());
        QCOMPARE(text("officialDesc"), detail->desc());
        QCOMPARE(text("officialRegionName"), t("Tidewater"));
        QCOMPARE(item("officialLevel")->property("text").toString(), QString("Lv.4"));
        // Chapters lie below the information: the wheel brings them into view.
        QVERIFY(scrollUntilShown("officialDetailList", "officialChapter2"));
        QVERIFY(item("chapterLock2"));
        QCOMPARE(item("chapterLock2")->property("text").toString(), LanguageConfig::translate("unlock_at_level").replace("%s", "6"));
        QVERIFY(painted(item("chapterLock2")));
        QVERIFY(!item("chapterLock1"));
        // A locked chapter does nothing.
        tapNamed("officialChapter2");
        settle();
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/officail-role-detail"));
        tapNamed("officialChapter1");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/official-profile/official-profile-biography"), 5000);
        const QVariantMap chapter = detail->chapters().at(1).toMap();
        QTRY_COMPARE(text("biographyName"), chapter.value("name").toString());
        QVERIFY(!text("biographyName").isEmpty());
        QCOMPARE(text("biographyDesc"), chapter.value("desc").toString());
    }

    void theBiographyStartsTheChat()
    {
        tapNamed("biographyToChat");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        const QJsonObject choices = StandinControl::store().value("aichat").toObject().value("choices").toObject();
        QCOMPARE(choices.value("10001").toObject().value("1_25").toString(), QString("2"));
        // The detail and biography pages stay below the chat.
        const QStringList stack = Navigator::instance()->routeStack();
        QVERIFY(stack.contains("/official-profile/official-profile-biography"));
        QVERIFY(stack.contains("/officail-role-detail"));
        // The chat's storyline button lists the chapters; the locked one shows its veil.
        waitStill("plusButton");
        tap(item("plusButton"));
        QTRY_VERIFY(shown("panelItem_storyline"));
        waitStill("panelItem_storyline");
        tap(item("panelItem_storyline"));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/role-biography-list"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(shown("biographyLock_2"), 5000);
        QVERIFY(!shown("biographyLock_1"));
        QCOMPARE(text("biographyLockText_2"), LanguageConfig::translate("unlock_at_level").replace("%s", "6"));
        QVERIFY(painted(item("biographyLockText_2")));
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"), 5000);
        // The "+" panel the storyline entry left open closes first; the chat's next back goes to
        // the root page.
        QTRY_VERIFY(item("bottomPanel")->height() > 0);
        escape();
        QTRY_COMPARE(item("bottomPanel")->height(), 0.0);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
        // The detail page's own button starts the chat too.
        tapNamed("officialCard_25");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/officail-role-detail"), 5000);
        tapNamed("officialGoChat");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"), 5000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
        tapNamed("officialCard_25");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/officail-role-detail"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
    }

    void theRegionMapPansZoomsAndSteps()
    {
        QVERIFY(scrollUntilShown("officialDetailList", "officialRegionBox"));
        // Scrolled down a little first, so that a page coming back at its top shows.
        QQuickItem *detailList = item("officialDetailList");
        // The page may still be growing (its chapters come in apart), so the wheel turns again
        // until the list has room to move.
        for (int i = 0; i < 25 && detailList->property("contentY").toReal() < 20; ++i) {
            wheel(detailList, -1);
            QTest::qWait(200);
        }
        QVERIFY(detailList->property("contentY").toReal() >= 20);
        waitStill("officialRegionBox");
        QVERIFY(scrollUntilShown("officialDetailList", "officialRegionBox"));
        const qreal scrolledTo = detailList->property("contentY").toReal();
        QVERIFY(scrolledTo >= 20);
        tapNamed("officialRegionBox");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/official-profile/roles-region"), 5000);
        auto *map = Registry::instance().find<RolesRegionController>();
        QVERIFY(map);
        QTRY_COMPARE_WITH_TIMEOUT(text("regionTitle"), t("Tidewater"), 5000);
        // The character's own region is selected once the page has drawn its first frame.
        QTRY_VERIFY_WITH_TIMEOUT(!text("regionBlurb").isEmpty(), 5000);
        waitStill("regionPanel");
        // The wheel zooms, a drag pans.
        const double zoom = map->zoom();
        wheel(item("regionViewport"), 2);
        QTRY_VERIFY(map->zoom() > zoom);
        const QPointF before = map->mapOffset();
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(m_window, QPoint(200 + step * 8, 200 + step * 4), 10);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(280, 240), 10);
        QTRY_VERIFY(map->mapOffset() != before);
        // The arrows step; at the end the arrow does nothing.
        tapNamed("regionRight");
        QTRY_COMPARE(text("regionTitle"), t("Mistral"));
        tapNamed("regionRight");
        QTRY_COMPARE(map->selectedIndex(), 8);
        tapNamed("regionRight");
        settle();
        QCOMPARE(map->selectedIndex(), 8);
        tapNamed("regionLeft");
        QTRY_COMPARE(map->selectedIndex(), 7);
        // The lore of the region.
        waitStill("regionPanel");
        tapNamed("regionViewMore");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/ai-square/region-info"), 5000);
        QTRY_COMPARE(text("regionInfoTitle"), t("Mistral"));
        // The name is drawn smaller before it is cut.
        QVERIFY(!item("regionInfoTitle")->property("truncated").toBool());
        QVERIFY(text("regionLore").length() > 40);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/official-profile/roles-region"), 5000);
        // The whole map opens over the page; the back key closes it first.
        tapNamed("regionWorldMap");
        QTRY_VERIFY(shown("wholeMap"));
        escape();
        QTRY_VERIFY(!shown("wholeMap"));
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/official-profile/roles-region"));
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/officail-role-detail"), 5000);
        // The detail page is back where the user left it.
        settle();
        QCOMPARE(item("officialDetailList"), detailList);
        QCOMPARE(qRound(detailList->property("contentY").toReal()), qRound(scrolledTo));
    }

    void theRegionMapFitsTheNarrowestWindow()
    {
        QVERIFY(scrollUntilShown("officialDetailList", "officialRegionBox"));
        tapNamed("officialRegionBox");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/official-profile/roles-region"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!text("regionBlurb").isEmpty(), 5000);
        waitStill("regionPanel");
        inTheNarrowestWindowTheRegionNameFits();
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/officail-role-detail"), 5000);
    }

    void theRelationsPage()
    {
        QVERIFY(scrollUntilShown("officialDetailList", "officialRelatedBox"));
        tapNamed("officialRelatedBox");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/official-profile/roles-relations"), 5000);
        QTRY_COMPARE(text("relationName"), QString("Bastian"));
        QVERIFY(!item("relationLabel")->property("text").toString().isEmpty());
        tapNamed("relation1");
        QTRY_COMPARE(text("relationName"), QString("Corin"));
        tapNamed("relation2"); // not in the cache: no name, but its label
        QTRY_COMPARE(text("relationName"), QString());
        QVERIFY(!item("relationLabel")->property("text").toString().isEmpty());
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/officail-role-detail"), 5000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
    }

    void aSceneFromTheSquareStartsItsChat()
    {
        tapNamed("tabButton3");
        QTRY_COMPARE(Registry::instance().find<RootTabbarController>()->currentIndex(), 3);
        tapNamed("squareTab1");
        // Selecting a tab reloads its lists: the rows shown before that answer are replaced by it.
        AiSquareSubController *scenes = AiSquareController::instance()->scenes();
        QTRY_COMPARE(AiSquareController::instance()->selectedIndex(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!scenes->newest()->refreshing() && scenes->newest()->rows()->count() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(item("sceneRow"), 10000);
        waitStill("sceneRow");
        // The first card on screen.
        QQuickItem *card = nullptr;
        for (QQuickItem *row : items("sceneRow")) {
            const QPointF top = row->mapToScene(QPointF(0, 0));
            if (top.x() >= 0 && top.x() + row->width() <= m_window->width() && top.y() >= 0
                && top.y() + row->height() < m_window->height() - 120) {
                card = row;
                break;
            }
        }
        QVERIFY(card);
        tap(card);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/scene-detail"), 5000);
        auto *page = Registry::instance().find<SceneDetailController>();
        QTRY_VERIFY_WITH_TIMEOUT(page->sceneLoaded(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        QCOMPARE(text("sceneName"), page->sceneName());
        QVERIFY(text("sceneAuthor").startsWith("By:[" + page->authorID() + "]"));
        QVERIFY(item("sceneReport"));
        QVERIFY(!item("sceneOwnerMenu"));
        QVERIFY(!item("sceneCreateStoryline"));
        QTRY_VERIFY_WITH_TIMEOUT(item("sceneStoryline_1"), 5000);
        QVERIFY(scrollUntilShown("sceneDetailPage", "sceneStoryline_1"));
        tapNamed("sceneStoryline_1");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/scene-storyline-priveiw"), 5000);
        // The box under the roles taking part shows the chosen role's introduction.
        QTRY_VERIFY_WITH_TIMEOUT(item("previewRole0"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!text("previewRoleIntro").isEmpty(), 10000);
        tapNamed("startSceneButton");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        escape();
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance()->currentRoute() != QString("/tn-chat-c2-c-user"), 5000);
        while (Navigator::instance()->depth() > 1) {
            escape();
            QTest::qWait(50);
        }
        QTRY_COMPARE(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"});
    }

    void theAuthorDeletesAStorylineOnlyOnceTheServiceAgrees()
    {
        // The user's own scene 10 with storylines in two partitions.
        QJsonObject aichat = StandinControl::store().value("aichat").toObject();
        QJsonObject scenes = aichat.value("scenes").toObject();
        QJsonObject own = scenes.value("10").toObject();
        QJsonObject lines = own.value("storylines").toObject();
        QJsonObject line = lines.value("1").toObject();
        line.insert("Sort", "Night");
        line.insert("Name", "Night watch");
        lines.insert("2", line);
        line.insert("Name", "Falling stars");
        lines.insert("3", line);
        own.insert("storylines", lines);
        scenes.insert("10", own);
        aichat.insert("scenes", scenes);
        QVERIFY(StandinControl::setStore("aichat", aichat));

        // Opened as the user's own scene.
        Navigator::instance()->toNamed("/scene-detail", QVariantMap{{"scene_detail_config",
                                                                     QVariantMap{{"sceneID", "10"}, {"previewIsSelf", true}, {"type", "check"}}}});
        QTRY_VERIFY_WITH_TIMEOUT(item("sceneStoryline_3"), 10000);
        QVERIFY(item("sceneOwnerMenu"));
        QVERIFY(!item("sceneReport"));
        tapNamed("scenePartition1");
        QTRY_VERIFY(!item("sceneStoryline_1"));
        QVERIFY(scrollUntilShown("sceneDetailPage", "sceneStoryline_3"));
        QVERIFY(StandinControl::fault("status500", "delete_AI_Multi_Scene", "*", {{"count", 1}}));
        deleteRow("sceneStoryline_3");
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        tapNamed("dialogConfirm");
        QTRY_VERIFY_WITH_TIMEOUT(!TNToast::instance()->lastText().isEmpty(), 5000);
        settle();
        // Refused: the row is still there, and so is the storyline.
        QVERIFY(item("sceneStoryline_3"));
        QVERIFY(StandinControl::store().value("aichat").toObject().value("scenes").toObject().value("10").toObject()
                    .value("storylines").toObject().contains("3"));
        // Again, and the service agrees.
        deleteRow("sceneStoryline_3");
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        tapNamed("dialogConfirm");
        QTRY_VERIFY_WITH_TIMEOUT(!item("sceneStoryline_3"), 5000);
        QVERIFY(item("sceneStoryline_2"));
        QVERIFY(!StandinControl::store().value("aichat").toObject().value("scenes").toObject().value("10").toObject()
                     .value("storylines").toObject().contains("3"));
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"}, 5000);
    }
};

QTEST_MAIN(TestOfficialRoad)
#include "tst_official_road.moc"
