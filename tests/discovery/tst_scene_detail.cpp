// The scene page and the official map pages against the stand-in service: a scene's card, author
// and storylines by partition, the preview that starts its chat, the author's storyline and scene
// deletions (a refusal changes nothing), the region map, its lore and the relations page.
#include <QJsonArray>
#include <QtTest>

#include "app/service_wiring.h"
#include "features/discovery/region/region_info_controller.h"
#include "features/discovery/region/roles_region_controller.h"
#include "features/discovery/region/roles_relations_controller.h"
#include "features/discovery/scene/scene_detail_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

// The tests share one signed-in session, one service store and one page stack, and Qt Test runs
// them in the order they are declared. cleanup() removes faults and pages but leaves the store
// alone, so a test that changes scene 10 must seed it again or reset the store for those after it.
class TestSceneDetail : public QObject
{
    Q_OBJECT

    static QStringList shownIndexes(SceneDetailController *page)
    {
        // The rows are read in display order, so comparing the result checks both which storylines
        // are shown and how they are sorted.
        QStringList out;
        for (const QVariantMap &row : page->shownList()->rows())
            out << row.value("index").toString();
        return out;
    }
    static QJsonObject scene(const QString &id)
    {
        // Reads the service's own copy, not the page's. A missing key anywhere on the path gives
        // an empty object, which is why an empty result can stand for a deleted scene.
        return StandinControl::store().value("aichat").toObject().value("scenes").toObject().value(id).toObject();
    }
    // The user's own scene 10 with four storylines in three partitions.
    static bool seedOwnScene()
    {
        // Qt's JSON objects are values, so each level taken out here is a copy. The change has to
        // be put back level by level, storylines into the scene, the scene into scenes, scenes
        // into aichat, or it would be lost.
        QJsonObject aichat = StandinControl::store().value("aichat").toObject();
        QJsonObject scenes = aichat.value("scenes").toObject();
        QJsonObject own = scenes.value("10").toObject();
        QJsonObject lines = own.value("storylines").toObject();
        QJsonObject first = lines.value("1").toObject();
        // Each new storyline starts as a copy of storyline 1 and so keeps the fields not
        // overwritten here. Scene 10 must therefore still have storyline 1 when this runs.
        const auto line = [&](const char *name, const char *sort, const char *order, const char *date) {
            QJsonObject l = first;
            l.insert("Name", name);
            l.insert("Sort", sort);
            l.insert("Order", order);
            l.insert("Date_Active", date);
            return l;
        };
        // With Order 2 this one is expected ahead of storyline 3, whose Order is 0: the higher
        // number comes first.
        lines.insert("2", line("Night watch", "Night", "2", "2026-12-17 21:30:00"));
        lines.insert("3", line("Falling stars", "Night", "0", "2026-12-01 20:00:00"));
        // Both odd values matter: an Order that is not a number is expected to sort last, and
        // "bad" is greater than any of the dates as text because 'b' comes after '2'.
        lines.insert("4", line("First light", "Dawn", "x", "bad"));
        own.insert("storylines", lines);
        own.insert("Tag", QJsonArray{"stars", "quiet"});
        scenes.insert("10", own);
        aichat.insert("scenes", scenes);
        return StandinControl::setStore("aichat", aichat);
    }
    void closePages()
    {
        // The dialog goes first so that none is left over the next test's page. The loop stops at
        // depth 1 to keep the root page that initTestCase() pushed.
        TNDialog::instance()->close();
        while (Navigator::instance()->depth() > 1)
            Navigator::instance()->back();
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        LanguageUtil::setCurrentLocale("en", "US");
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        // The session wiring is connected before the login, so it is in place when the login
        // completes.
        ServiceWiring::connectSession();
        Userservice::instance()->userLogin("demo@talvenor.test", "talvenor-demo");
        // The login finishes later, so it is polled for up to ten seconds. If it fails, the last
        // toast becomes the failure message.
        QTRY_VERIFY2_WITH_TIMEOUT(Userservice::instance()->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(OfficialBotService::instance()->botCount() == 4, 10000);
        // The pages under test need something beneath them: closePages() stops at this page, and
        // deleting a scene is expected to land on it.
        if (Navigator::instance()->depth() == 0)
            Navigator::instance()->pushPage("/root-tabbar", QString(), nullptr);
    }
    // Requests are recorded across tests, so they are cleared here. Otherwise last() and isEmpty()
    // could answer for an earlier test.
    void init() { QVERIFY(StandinControl::clearRequests()); }
    void cleanup()
    {
        // A failed check leaves the test function at once, possibly with its fault unused.
        // Clearing here keeps that fault from hitting the next test's requests.
        StandinControl::clearFaults();
        closePages();
    }

    void aSceneOfSomeoneElseAndItsChat()
    {
        Navigator::instance()->toNamed("/scene-detail", QVariantMap{{"scene_detail_config",
                                                                     QVariantMap{{"sceneID", "7"}, {"previewIsSelf", false}, {"type", "check"}}}});
        auto *page = Registry::instance().find<SceneDetailController>();
        QVERIFY(page);
        // Checked straight after opening, before the event loop has run for the reply: until the
        // scene arrives the page shows a translated placeholder as its name.
        QCOMPARE(page->sceneName(), LanguageConfig::translate("sceneName"));
        QTRY_VERIFY_WITH_TIMEOUT(page->sceneLoaded(), 5000);
        QCOMPARE(page->sceneName(), QString("The Night Ferry"));
        QVERIFY(!page->isOwner());
        QCOMPARE(page->authorID(), QString("10002"));
        // The author's name is polled separately from the scene, since it may arrive after
        // sceneLoaded() has turned true.
        QTRY_COMPARE_WITH_TIMEOUT(page->authorName(), QString("Mira"), 5000);
        QCOMPARE(page->tags(), QStringList{"mystery"});
        QTRY_COMPARE_WITH_TIMEOUT(page->shownList()->count(), 1, 5000);
        QTRY_VERIFY(!TNLoading::instance()->showing());
        // The expected text is the day with the space that follows it and without the time.
        QCOMPARE(page->latestActiveDate(), QString("2026-12-15 "));
        // Others read the storylines for viewers.
        QCOMPARE(StandinControl::requests("get_AI_Multi_List").last().toObject().value("request").toObject().value("getType").toInt(), 7);

        // The click opens the preview at once, so nothing is polled. The route is compared letter
        // for letter, spelling included.
        page->storylineItemClick(0);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/scene-storyline-priveiw"));
        // The preview receives the storyline as a page argument. Multi_ID must name the scene and
        // Index the storyline within it, since the two together identify what was clicked.
        const QVariantMap item = Navigator::instance()->argumentsOf(Navigator::instance()->topPageId()).toMap()
                                     .value("sceneStorylinePreviewItem").toMap();
        QCOMPARE(item.value("Multi_ID").toString(), QString("7"));
        QCOMPARE(item.value("Index").toString(), QString("1"));
    }

    void theAuthorSeesPartitionsAndDeletesAStoryline()
    {
        QVERIFY(seedOwnScene());
        Navigator::instance()->toNamed("/scene-detail", QVariantMap{{"scene_detail_config",
                                                                     QVariantMap{{"sceneID", "10"}, {"previewIsSelf", true}, {"type", "check"}}}});
        auto *page = Registry::instance().find<SceneDetailController>();
        QTRY_VERIFY_WITH_TIMEOUT(page->sceneLoaded(), 5000);
        QVERIFY(page->isOwner());
        // Before a chip is chosen the storylines of all partitions are listed together, so 1 from
        // the default partition stands between 2 and 3 from Night.
        QTRY_COMPARE_WITH_TIMEOUT(shownIndexes(page), (QStringList{"2", "1", "3", "4"}), 5000);
        // The author's request carries getType 9, where a viewer's carries 7.
        QCOMPARE(StandinControl::requests("get_AI_Multi_List").last().toObject().value("request").toObject().value("getType").toInt(), 9);
        QCOMPARE(page->groupTitles(), (QStringList{LanguageConfig::translate("defaultPartition"), "Night", "Dawn"}));
        QCOMPARE(page->tags(), (QStringList{"stars", "quiet"}));
        // The greatest date as text; a malformed one does not break it.
        QCOMPARE(page->latestActiveDate(), QString("bad"));

        // The argument is a position in groupTitles(): 0 is the default partition, 1 is Night and
        // 2 is Dawn.
        page->storyCategoryItemClick(1);
        QCOMPARE(shownIndexes(page), (QStringList{"2", "3"}));
        // Back on the first chip: the default partition alone, no longer every storyline.
        page->storyCategoryItemClick(0);
        const QStringList defaults = shownIndexes(page);
        QVERIFY(!defaults.isEmpty());
        QVERIFY(!defaults.contains("2") && !defaults.contains("3"));
        page->storyCategoryItemClick(1);
        QCOMPARE(shownIndexes(page), (QStringList{"2", "3"}));

        // Deleting asks first; a refusal leaves the page as it was.
        QVERIFY(StandinControl::fault("status500", "delete_AI_Multi_Scene", "*", {{"count", 1}}));
        // deleteItem() takes a position in the shown list, not a storyline index. With Night
        // selected the list is 2, 3, so position 1 means storyline 3. The fault has a count of 1
        // and is spent on this attempt, which lets the later one through.
        page->deleteItem(1);
        QVERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->confirmTapped();
        QTRY_VERIFY_WITH_TIMEOUT(!StandinControl::requests("delete_AI_Multi_Scene").isEmpty(), 5000);
        QTRY_VERIFY(!TNToast::instance()->lastText().isEmpty());
        QCOMPARE(shownIndexes(page), (QStringList{"2", "3"}));
        // The store is checked as well as the page, because an unchanged list alone would not show
        // that the service kept the storyline.
        QVERIFY(scene("10").value("storylines").toObject().contains("3"));

        // Cancelling sends nothing.
        QVERIFY(StandinControl::clearRequests());
        page->deleteItem(1);
        TNDialog::instance()->cancelTapped();
        // A request that must not be sent cannot be polled for, so the test allows 100 ms for one
        // to turn up before checking that there is none.
        QTest::qWait(100);
        QVERIFY(StandinControl::requests("delete_AI_Multi_Scene").isEmpty());

        page->deleteItem(1);
        TNDialog::instance()->confirmTapped();
        // The row goes only after the service has answered, so the list is polled rather than
        // compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(shownIndexes(page), QStringList{"2"}, 5000);
        // A storyline deletion is sent as deleteType 2, with the scene in deleteID and the
        // storyline in indexID. Swapping the two ids would name a different record.
        const QJsonObject sent = StandinControl::requests("delete_AI_Multi_Scene").last().toObject().value("request").toObject();
        QCOMPARE(sent.value("deleteType").toInt(), 2);
        QCOMPARE(sent.value("deleteID").toString(), QString("10"));
        QCOMPARE(sent.value("indexID").toString(), QString("3"));
        QVERIFY(!scene("10").value("storylines").toObject().contains("3"));

        // The last storyline of a partition takes its chip with it.
        page->storyCategoryItemClick(2);
        // Dawn holds only storyline 4, so position 0 empties the partition.
        page->deleteItem(0);
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE_WITH_TIMEOUT(shownIndexes(page), QStringList{}, 5000);
        // The emptied partition keeps its place as an empty string, so the list still has three
        // entries.
        QCOMPARE(page->groupTitles(), (QStringList{LanguageConfig::translate("defaultPartition"), "Night", ""}));
    }

    void deletingTheSceneAsksAndGoesBack()
    {
        // Seeded again because the previous test deleted storylines 3 and 4 from the store.
        QVERIFY(seedOwnScene());
        Navigator::instance()->toNamed("/scene-detail", QVariantMap{{"scene_detail_config",
                                                                     QVariantMap{{"sceneID", "10"}, {"previewIsSelf", true}, {"type", "check"}}}});
        auto *page = Registry::instance().find<SceneDetailController>();
        QTRY_VERIFY_WITH_TIMEOUT(page->sceneLoaded(), 5000);
        QVERIFY(StandinControl::fault("status500", "delete_AI_Multi_Scene", "*", {{"count", 1}}));
        page->showDeletWarning();
        TNDialog::instance()->confirmTapped();
        QTRY_VERIFY_WITH_TIMEOUT(!StandinControl::requests("delete_AI_Multi_Scene").isEmpty(), 5000);
        // The recorded request only shows that the service was asked. Waiting for the loading
        // indicator to go lets the page deal with the refusal before its state is checked.
        QTRY_VERIFY(!TNLoading::instance()->showing());
        // The dialog stays for another try; nothing was deleted.
        QVERIFY(TNDialog::instance()->isShowing());
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/scene-detail"));
        QVERIFY(!scene("10").isEmpty());
        // The same dialog is confirmed a second time without calling showDeletWarning() again. The
        // single fault is used up, so this attempt succeeds.
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
        QVERIFY(!TNDialog::instance()->isShowing());
        QVERIFY(scene("10").isEmpty());
        // Scene 10 is gone from the store by now, so the fixture is restored for whatever runs
        // next.
        QVERIFY(StandinControl::reset());
    }

    void theRegionMapCentresClampsAndSteps()
    {
        Navigator::instance()->toNamed("/official-profile/roles-region",
                                       QVariantMap{{"botID", "25"}, {"regionName", "Tidewater"}, {"role_bg", "https://x/bg.png"}});
        auto *map = Registry::instance().find<RolesRegionController>();
        QVERIFY(map);
        // Centring depends on the window size, so the viewport is set before the offset is
        // checked.
        map->setViewport(390, 844);
        QTRY_COMPARE(map->selectedIndex(), 6);
        QCOMPARE(map->regionName(), QString("Tidewater"));
        // The region's point lands in the middle of the window, at 195, 422. An offset of -1868.6,
        // -690.8 puts that point at 2063.6, 1112.8 on the map at zoom 1.
        QVERIFY(qAbs(map->mapOffset().x() + 1868.6) < 0.01 && qAbs(map->mapOffset().y() + 690.8) < 0.01);
        QVERIFY(map->panelShown());
        // Dragging never uncovers the window.
        map->panBy(5000, 5000);
        QCOMPARE(map->mapOffset(), QPointF(0, 0));
        map->panBy(-9000, -9000);
        // The far limit is window size minus map size: 390 - 3200 = -2810 across and 844 - 1706.4
        // = -862.4 down.
        QVERIFY(qAbs(map->mapOffset().x() + (3200 - 390)) < 0.01 && qAbs(map->mapOffset().y() + (1706.4 - 844)) < 0.01);
        // Zooming out stops where the map still covers the window.
        for (int i = 0; i < 20; ++i)
            map->zoomAt(0.8, 195, 422);
        // Twenty steps of 0.8 would bring the zoom to about 0.01. Height sets the limit here: 844
        // / 1706.4 is about 0.49, while the width would allow 390 / 3200, about 0.12.
        QVERIFY(map->zoom() * 1706.4 >= 844 - 0.01);
        map->mapTapped();
        QVERIFY(!map->panelShown());
        // Stepping does more than move the selection from 6 to 5: it also brings the hidden panel
        // back and returns the zoom to 1.
        map->stepLeft();
        QVERIFY(map->panelShown());
        QCOMPARE(map->selectedIndex(), 5);
        QCOMPARE(map->zoom(), 1.0);
        // The lore of another region goes without the character's picture.
        map->toRegionDetailPage();
        auto *lore = Registry::instance().find<RegionInfoController>();
        QVERIFY(lore);
        QCOMPARE(lore->regionName(), map->regionName());
        QCOMPARE(lore->roleBg(), QString());
        Navigator::instance()->back();
        // Index 6 is the region the page was opened with, so this time the picture is passed on.
        map->setCountryIndexOffset(6);
        map->toRegionDetailPage();
        lore = Registry::instance().find<RegionInfoController>();
        QCOMPARE(lore->roleBg(), QString("https://x/bg.png"));
        QVERIFY(!lore->lore().isEmpty());
    }

    void anUnknownRegionLeavesTheMapAlone()
    {
        Navigator::instance()->toNamed("/official-profile/roles-region", QVariantMap{{"botID", "28"}, {"regionName", "Atlantis"}});
        auto *map = Registry::instance().find<RolesRegionController>();
        // The expected state is the initial one, so there is nothing to poll for. The short wait
        // gives a late selection the chance to show itself.
        QTest::qWait(50);
        QCOMPARE(map->selectedIndex(), 0);
        QCOMPARE(map->mapOffset(), QPointF(0, 0));
        QCOMPARE(map->regionName(), QString("Atlantis"));
        QCOMPARE(map->blurb(), QString());
        QVERIFY(!map->canStepLeft());
        // The lore page still opens for a region the map does not know, with an empty text.
        map->toRegionDetailPage();
        QCOMPARE(Registry::instance().find<RegionInfoController>()->lore(), QString());
    }

    void relationsShowAtMostSixAndReadTheCache()
    {
        // Eight relations exceed the limit of six. The second has an ID that matches no character,
        // and the others share ID 26.
        QVariantList relations;
        for (int i = 0; i < 8; ++i)
            relations << QVariantMap{{"ID", i == 1 ? QVariant(9999) : QVariant(26)},
                                     {"name", QVariantMap{{"en", QString("label %1").arg(i)}, {"zh", QString("标签 %1").arg(i)}}},
                                     {"desc", QVariantMap{{"en", "desc"}}}};
        Navigator::instance()->toNamed("/official-profile/roles-relations",
                                       QVariantMap{{"self_role_name", "Aria"}, {"relations_list", relations}, {"self_role_avator", ""}});
        auto *page = Registry::instance().find<RolesRelationsController>();
        QVERIFY(page);
        QCOMPARE(page->relations().size(), 6);
        QCOMPARE(page->selectedIndex(), 0);
        // The relation itself carries only a label, so the name Bastian has to come from looking
        // up ID 26.
        QCOMPARE(page->selected().value("name").toString(), QString("Bastian"));
        page->select(1);
        QCOMPARE(page->selected().value("name").toString(), QString()); // not in the cache
        QCOMPARE(page->selected().value("avatar").toString(), QString());
        QVERIFY(!page->selected().value("label").toString().isEmpty());
        // With six relations the last valid position is 5, so 6 is the first one out of range and
        // leaves the selection at 1.
        page->select(6);
        QCOMPARE(page->selectedIndex(), 1);
        Navigator::instance()->back();
        // An empty list shows the empty view rather than reading a first relation.
        Navigator::instance()->toNamed("/official-profile/roles-relations", QVariantMap{{"self_role_name", "Corin"}, {"relations_list", QVariantList()}});
        page = Registry::instance().find<RolesRelationsController>();
        QVERIFY(page->relations().isEmpty());
        QVERIFY(page->selected().isEmpty());
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included
// after it or the program will not link.
QTEST_MAIN(TestSceneDetail)
#include "tst_scene_detail.moc"
