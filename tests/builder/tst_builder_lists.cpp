// The lists of a user's creations driven through their controllers against the stand-in: my
// roles, my scenes and the roles collection page to their ends, keep their rows when a page
// fails, count unpublished items against the allowance and open what a tap names; the drafts box
// with drafts of every kind and a store that fails; the pickers that start a storyline from an
// earlier one; copying a role.
#include <QJsonArray>
#include <QtTest>

#include "app/service_wiring.h"
#include "builder_seed.h"
#include "features/builder/common/builder_creations.h"
#include "features/builder/common/builder_records.h"
#include "features/builder/common/builder_support.h"
#include "features/builder/creat_roles/creat_roles_controller.h"
#include "features/builder/create_role_from_rolelist/create_role_from_rolelist_controller.h"
#include "features/builder/create_scene_sl_selecte_sl/create_scene_sl_selecte_sl_controller.h"
#include "features/builder/create_scene_sl_slecterole/create_scene_sl_slecterole_controller.h"
#include "features/builder/drafts_box/drafts_box_controller.h"
#include "features/builder/selecte_role_list_page/selecte_role_list_page_controller.h"
#include "features/builder/my_roles/my_roles_controller.h"
#include "features/builder/my_scenes/my_scenes_controller.h"
#include "features/builder/roles_collection_page/roles_collection_page_controller.h"
#include "features/builder/scene_collection_page/scene_collection_page_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/notification_center.h"
#include "services/session/database_service.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

#include <QBuffer>
#include <QImage>

namespace {
Navigator *nav()
{
    return Navigator::instance();
}

// C has to be the controller that opening the route registers, because the lookup follows the
// navigation directly without waiting. The page's first load may still be running when the pointer
// comes back, so callers wait on the pager or the placeholder before they read rows.
template <typename C>
C *openPage(const QString &route, const QVariantMap &arguments)
{
    nav()->toNamed(route, arguments);
    return Registry::instance().find<C>();
}

// Lists the "startNum" of the logged requests of one type, in log order. A missing or non-numeric
// value becomes -1, so it shows up in a comparison instead of passing for a first page at 0.
QList<int> startsSent(const QString &type)
{
    QList<int> starts;
    for (const QJsonValue &entry : StandinControl::requests(type))
        starts << entry.toObject().value("request").toObject().value("startNum").toInt(-1);
    return starts;
}

// With nothing logged the result is an empty object, whose values read as 0 or an empty string. A
// comparison such as getType against 6 then fails normally, without reading past the end of the
// log.
QJsonObject lastRequest(const QString &type)
{
    const QJsonArray log = StandinControl::requests(type);
    return log.isEmpty() ? QJsonObject() : log.last().toObject().value("request").toObject();
}

// Encodes a 16 by 16 picture of one colour in memory, so the drafts and the role editor get real
// image bytes without a file on disk. The buffer writes straight into the byte array and has to be
// open for writing before the image is saved.
QByteArray png(QColor colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A key the top page was not given yields an invalid QVariant, which converts to an empty string.
QVariant topArgument(const QString &key)
{
    return nav()->argumentsOf(nav()->topPageId()).toMap().value(key);
}

// Loads pages until the pager says the list has ended; the number of rows after each page.
QList<int> pageToTheEnd(BuilderPager *pager)
{
    QList<int> counts;
    // The first page is started by opening the route, not here, so both conditions are needed: a
    // pager that has not begun could be idle without being loaded. A timeout returns an empty
    // list, which no expected sequence matches.
    if (!QTest::qWaitFor([pager] { return pager->loaded() && !pager->busy(); }, 10000))
        return counts;
    counts << pager->rows()->count();
    // The guard stops after ten further pages, so a pager that never reports its end makes a test
    // fail instead of hang. For 59 items in pages of 20 the loop runs twice and the result is 20,
    // 40, 59.
    for (int guard = 0; pager->hasMore() && guard < 10; ++guard) {
        pager->loadMore();
        // This wait relies on loadMore() marking the pager busy before it returns; otherwise the
        // condition would hold at once and the old row count would be recorded again.
        if (!QTest::qWaitFor([pager] { return !pager->busy(); }, 10000))
            break;
        counts << pager->rows()->count();
    }
    return counts;
}
}

class TestBuilderLists : public QObject
{
    Q_OBJECT
    // The demo user's own roles and scenes: 14 of the seed and 45 added.
    static constexpr int ownItems = 14 + 45;

private slots:
    // Runs once before the other slots; if a check fails here, Qt Test runs none of the test
    // functions. The store is reset before the seed goes in, and both precede the login, so the
    // session starts on the complete data.
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        QVERIFY(BuilderSeed::addCreations(45, 45));
        ServiceWiring::connectSession();
        Userservice *session = Userservice::instance();
        session->userLogin("demo@talvenor.test", "talvenor-demo");
        // The login is finished asynchronously. On a timeout the last toast is printed as the
        // reason, since that is where the application reports to the user.
        QTRY_VERIFY2_WITH_TIMEOUT(session->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
    }

    // The base page is pushed for the first test and then stays, because cleanup() stops at depth
    // 1. Clearing the request log lets startsSent() and lastRequest() see just the requests of the
    // current test.
    void init()
    {
        if (nav()->depth() == 0)
            nav()->pushPage("/base", QString(), nullptr);
        StandinControl::clearRequests();
        StandinControl::clearFaults();
    }

    // Qt Test calls this after a failed test as well, so pages left open halfway do not reach the
    // next one. Faults are lifted before the pages are closed, and the loop ends with "/base"
    // alone on the stack.
    void cleanup()
    {
        StandinControl::clearFaults();
        while (nav()->depth() > 1)
            nav()->back();
    }

    // The rows sit on both sides of a threshold: 1000 still gives 7 and 1001 gives 9, so a level
    // counts once the experience exceeds its threshold, not when it equals it. Text that is no
    // number, and empty text, are treated like 0, and a very large value stays at 25.
    void allowanceFollowsTheLevelBelowTheExperience_data()
    {
        QTest::addColumn<QString>("exp");
        QTest::addColumn<int>("allowed");
        QTest::newRow("none") << "0" << 7;
        QTest::newRow("at the first threshold") << "1000" << 7;
        QTest::newRow("past it") << "1001" << 9;
        QTest::newRow("not a number") << "lots" << 7;
        QTest::newRow("empty") << "" << 7;
        QTest::newRow("far beyond the top") << "999999999" << 25;
    }
    void allowanceFollowsTheLevelBelowTheExperience()
    {
        QFETCH(QString, exp);
        QFETCH(int, allowed);
        QCOMPARE(BuilderCreations::allowance(exp), allowed);
        // For an allowance of 7 the expected text is a middle dot, the translated "not_open" and
        // then ":3/7".
        QCOMPARE(BuilderCreations::counterText(3, allowed),
                 QStringLiteral("\u00B7") + LanguageConfig::translate("not_open") + ":3/" + QString::number(allowed));
    }

    void myRolesPageToTheEndAndCountWhatIsListed()
    {
        auto *roles = openPage<MyRolesController>("/my-roles", {{"isSelf", true}, {"userId", "10001"}, {"name", "Demo"}});
        QVERIFY(roles);
        const QList<int> counts = pageToTheEnd(roles->pager());
        // The start numbers equal the rows already held: 0 before the first page, then 20, then
        // 40. The last page brings the remaining 19 of the 59.
        QCOMPARE(counts, (QList<int>{20, 40, ownItems}));
        QCOMPARE(startsSent("get_AI_Custom_List"), (QList<int>{0, 20, 40}));
        QCOMPARE(lastRequest("get_AI_Custom_List").value("getType").toInt(), 6);
        QCOMPARE(roles->placeHoldType(), CommonPlaceHoldType::normal);

        // The counter counts the listed rows whose "Public" is "0"; a missing one is not counted.
        int unpublished = 0;
        // The rows are counted here by hand, after all pages are in, so the expected number does
        // not come from the helper under test. The added roles alone give 13: 15 of the 45 have an
        // index divisible by 3, less 6 and 27, which have no "Public".
        for (const QVariantMap &row : roles->pager()->rows()->rows())
            unpublished += row.value("Public").toString() == "0" ? 1 : 0;
        // Without an unpublished row the comparison below would also hold for a counter stuck at
        // 0.
        QVERIFY(unpublished > 0);
        QCOMPARE(roles->counterText(), BuilderCreations::counterText(unpublished, BuilderCreations::allowance()));

        // Past the end nothing more is asked for.
        StandinControl::clearRequests();
        // There is no event to wait for when nothing should happen, so a fixed pause gives an
        // unwanted request time to reach the log. The log was emptied just before, so any entry
        // found would come from this call.
        roles->getMore();
        QTest::qWait(200);
        QCOMPARE(startsSent("get_AI_Custom_List"), QList<int>{});

        // A change elsewhere reloads from the first page.
        TNNotifacationCenter::instance().postNotifacationWith(QVariantMap{{"itemID", "20001"}},
                                                              NotificationNames::myScenAndRoleRefresh);
        // The drop from 59 rows to 20 shows that the reload replaces the rows and does not append
        // to them. The log was last cleared before the getMore() above, so a single start of 0
        // also proves that the notification causes one request, not two.
        QTRY_COMPARE_WITH_TIMEOUT(roles->pager()->rows()->count(), 20, 10000);
        QCOMPARE(startsSent("get_AI_Custom_List"), QList<int>{0});
    }

    void aFailedPageKeepsTheRowsAndIsAskedAgain()
    {
        auto *roles = openPage<MyRolesController>("/my-roles", {{"isSelf", true}, {"userId", "10001"}});
        QTRY_VERIFY_WITH_TIMEOUT(roles->pager()->loaded() && !roles->pager()->busy(), 10000);
        // The fault is set after the first page has arrived, so it hits the second page and there
        // are 20 rows to keep.
        QVERIFY(StandinControl::fault("status500", "get_AI_Custom_List"));
        roles->getMore();
        QTRY_VERIFY_WITH_TIMEOUT(!roles->pager()->busy(), 10000);
        QCOMPARE(roles->pager()->rows()->count(), 20);
        QVERIFY(!TNToast::instance()->lastText().isEmpty());
        // The placeholder stays normal because rows are still on show; the error reaches the user
        // as a toast. A failure with no rows gives nonetwork instead, as
        // aFirstLoadThatFailsShowsTheEmptyState() checks.
        QCOMPARE(roles->placeHoldType(), CommonPlaceHoldType::normal);
        QVERIFY(StandinControl::clearFaults());
        roles->getMore();
        // The count reaches 40 only if the failed page is fetched without a gap. Row 20 is then
        // the first row of that page: 14 seed roles precede the added ones, so it is added role 20
        // - 14 = 6, with ID 20006.
        QTRY_COMPARE_WITH_TIMEOUT(roles->pager()->rows()->count(), 40, 10000);
        // The retry asked for the same page again.
        const QList<int> starts = startsSent("get_AI_Custom_List");
        QCOMPARE(starts.first(), 0);
        QCOMPARE(starts.last(), 20);
        // The seed's 14 roles come first (ordered by ID), then the added ones.
        QCOMPARE(roles->pager()->rows()->at(20).value("Bot_ID").toString(), QString("20006"));
    }

    void anotherUsersRolesAreThePublishedOnes()
    {
        auto *roles = openPage<MyRolesController>("/my-roles", {{"isSelf", false}, {"userId", "10002"}, {"name", "Mira"}});
        QTRY_VERIFY_WITH_TIMEOUT(roles->pager()->loaded(), 10000);
        // Another user's roles are asked for with getType 8 and that user's ID as the search text,
        // where the own list sends 6.
        QCOMPARE(lastRequest("get_AI_Custom_List").value("getType").toInt(), 8);
        QCOMPARE(lastRequest("get_AI_Custom_List").value("search").toString(), QString("10002"));
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(roles->pager()->rows()->count() > 0);
        for (const QVariantMap &row : roles->pager()->rows()->rows())
            QCOMPARE(row.value("Public").toString(), QString("1"));
        QVERIFY(!roles->isSelf());
    }

    void aFirstLoadThatFailsShowsTheEmptyState()
    {
        // Opening the route starts the first load, so the fault has to be in place before
        // openPage().
        QVERIFY(StandinControl::fault("status500", "get_AI_Custom_List"));
        auto *roles = openPage<MyRolesController>("/my-roles", {{"isSelf", true}, {"userId", "10001"}});
        QTRY_COMPARE_WITH_TIMEOUT(roles->placeHoldType(), CommonPlaceHoldType::nonetwork, 10000);
        QCOMPARE(roles->pager()->rows()->count(), 0);
    }

    void myScenesPageToTheEndUnderTheOwner()
    {
        auto *scenes = openPage<MyScenesController>("/my-scenes", {{"myscene_page_type", "normal"}, {"isSelf", true}});
        QVERIFY(scenes);
        QCOMPARE(pageToTheEnd(scenes->pager()), (QList<int>{20, 40, ownItems}));
        QCOMPARE(startsSent("get_AI_Multi_List"), (QList<int>{0, 20, 40}));
        // The name is polled for because the end of the paging says nothing about whether the
        // author's data has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(scenes->authorName(), QString("Demo Traveller"), 10000);
        QVERIFY(scenes->authorBg().endsWith("bg_demo.png"));
        QCOMPARE(scenes->counterText(),
                 BuilderCreations::counterText(BuilderCreations::unpublishedCount(scenes->pager()->rows()->rows()),
                                               BuilderCreations::allowance()));

        // The own list opens a scene as its owner.
        scenes->itemClick(0);
        QTRY_COMPARE(nav()->currentRoute(), QString("/scene-detail"));
        // The arguments belong to the page now on top, and the detail settings are a nested map
        // inside them. previewIsSelf is what tells the detail page that the owner is looking.
        const QVariantMap config = nav()->argumentsOf(nav()->topPageId()).toMap().value("scene_detail_config").toMap();
        QCOMPARE(config.value("sceneID").toString(), scenes->pager()->rows()->at(0).value("Multi_ID").toString());
        QCOMPARE(config.value("previewIsSelf").toBool(), true);
    }

    // The page type turns the same tap into another action: "normal" opens the scene's detail,
    // "addStoryline" opens the storyline editor. The scene's ID has to arrive both in the config
    // and in its card model, and backRouteName names this list as the place to return to.
    void addStorylineModeStartsANewStorylineOfTheScene()
    {
        auto *scenes = openPage<MyScenesController>("/my-scenes", {{"myscene_page_type", "addStoryline"}, {"isSelf", true}});
        QTRY_VERIFY_WITH_TIMEOUT(scenes->pager()->loaded(), 10000);
        const QString sceneID = scenes->pager()->rows()->at(1).value("Multi_ID").toString();
        scenes->itemClick(1);
        QTRY_COMPARE(nav()->currentRoute(), QString("/create-scene-story-line"));
        const CreateSceneStoryLineConfig config = CreateSceneStoryLineConfig::fromVariant(
            nav()->argumentsOf(nav()->topPageId()).toMap().value("create_scene_storyLine_config"));
        QCOMPARE(config.sceneID, sceneID);
        QCOMPARE(config.sceneCardModel.botID, sceneID);
        QVERIFY(config.type == CreateStoryLineType::create);
        QCOMPARE(config.backRouteName, QString("/my-scenes"));
    }

    void anotherUsersScenesAndAFailedLoadKeepTheState()
    {
        // This page takes the other user's ID as "otherID", where the roles page takes "userId".
        // The ID serves two requests: the scene list and the profile that supplies the author's
        // name.
        auto *scenes = openPage<MyScenesController>("/my-scenes", {{"isSelf", false}, {"otherID", "10002"}});
        QTRY_VERIFY_WITH_TIMEOUT(scenes->pager()->loaded(), 10000);
        QCOMPARE(lastRequest("get_AI_Multi_List").value("getType").toInt(), 8);
        QCOMPARE(lastRequest("get_User_Other_Profile").value("list").toArray(), QJsonArray{"10002"});
        QTRY_COMPARE_WITH_TIMEOUT(scenes->authorName(), QString("Mira"), 10000);
        // The state is remembered before the fault is set, so the check is that a failed reload
        // leaves it as it was, whichever state that is. The rows of the earlier load have to
        // survive as well.
        const auto state = scenes->placeHoldType();
        QVERIFY(StandinControl::fault("status500", "get_AI_Multi_List"));
        scenes->getData();
        QTRY_VERIFY_WITH_TIMEOUT(!scenes->pager()->busy(), 10000);
        QCOMPARE(scenes->placeHoldType(), state);
        QVERIFY(scenes->pager()->rows()->count() > 0);
    }

    void theRolesCollectionPagesAndTheScenesCollectionStandsEmpty()
    {
        auto *roles = openPage<RolesCollectionPageController>("/roles-collection-page", {});
        QVERIFY(roles);
        QCOMPARE(pageToTheEnd(roles->pager()), (QList<int>{20, 40, ownItems}));
        // Without "userId" the signed-in user's roles are listed.
        QCOMPARE(lastRequest("get_AI_Custom_List").value("search").toString(), QString("10001"));
        // Leaves the roles page first, so the scenes page opens directly above "/base".
        nav()->back();

        auto *scenes = openPage<SceneCollectionPageController>("/scene-collection-page", {});
        QVERIFY(scenes);
        // The spy is made after the page is open and before getData(), so it counts this call
        // alone. The size is compared without waiting, which requires getData() to emit finished
        // before it returns, exactly once.
        QSignalSpy finished(scenes, &SceneCollectionPageController::finished);
        scenes->getData();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(scenes->placeHoldType(), CommonPlaceHoldType::nothing);
    }

    // ---- drafts box

    void draftsOfEveryKindAreListedNewestFirstAndReopen()
    {
        // The counts and row positions below depend on an empty store, and drafts are not reset
        // between tests.
        QVERIFY(TNDatabaseService::instance()->clean().ok);
        BuildRoleCardModel card;
        card.cardName = "Mira";
        card.intro = "A sailor";
        card.selectedUintAvatar = BuilderSupport::byteList(png(Qt::red));
        CreateStoryLineData line;
        line.botID = "10025";
        line.name = "Harbour";
        line.introduction = "At the harbour";
        line.uintImage = BuilderSupport::byteList(png(Qt::blue));
        line.isUintBgImage = false; // picked but not in use: no picture
        BuildSceneCardModel scene;
        scene.name = "Ferry";
        scene.introduction = "Fog";
        CreateSceneSLData sceneLine;
        sceneLine.sceneID = "30001";
        sceneLine.name = "Crossing";
        // The drafts are saved from top to bottom and listed newest first, so the box shows them
        // in reverse: kind 7 lands in row 0 and the role card in row 4. Kind 7 is none of the four
        // named kinds.
        const QList<QPair<int, TNJson>> drafts{{BuilderSupport::RoleCardDraft, card.toJson()},
                                               {BuilderSupport::RoleStorylineDraft, line.toJson()},
                                               {BuilderSupport::SceneCardDraft, scene.toJson()},
                                               {BuilderSupport::SceneStorylineDraft, sceneLine.toJson()},
                                               {7, TNJson::object()}};
        for (const auto &draft : drafts) {
            // The ID is declared anew in each round. An empty one makes saveDraft() add a row,
            // while one that already holds a value makes it update that row, as the later "Mira
            // Two" step does.
            std::optional<qint64> id;
            QVERIFY(BuilderSupport::saveDraft(draft.first, draft.second, id));
        }

        auto *box = openPage<DraftsBoxController>("/drafts-box", {});
        QVERIFY(box);
        QCOMPARE(box->rows()->count(), 5);
        QStringList titles, names;
        for (const QVariantMap &row : box->rows()->rows()) {
            titles << row.value("titleKey").toString();
            names << row.value("name").toString();
        }
        // Row 0 is the draft of kind 7: it falls back to the role card's title, and its name is
        // empty because its JSON object is.
        QCOMPARE(titles, (QStringList{"role_card", "scenarioStoryline", "scenarioCard", "add_storyline", "role_card"}));
        QCOMPARE(names, (QStringList{"", "Crossing", "Ferry", "Harbour", "Mira"}));
        // The role ID in the row comes from the botID of the storyline draft.
        QCOMPARE(box->rows()->at(3).value("roleID").toString(), QString("10025"));
        QCOMPARE(box->rows()->at(3).value("picture").toString(), QString());
        QVERIFY(!box->rows()->at(4).value("picture").toString().isEmpty());
        QVERIFY(!box->readFailed());

        // An unknown kind ignores the tap; each other kind opens its editor with its row ID.
        box->itemClick(0);
        QCOMPARE(nav()->currentRoute(), QString("/drafts-box"));
        // The numbers are rows of the box, not draft kinds. Row 4 holds the oldest draft, the role
        // card, and row 1 the scene storyline.
        const QList<QPair<int, QString>> roads{{4, "/creat-roles"}, {3, "/create-story-line"},
                                               {2, "/creat-scene_full"}, {1, "/create-scene-story-line"}};
        for (const auto &road : roads) {
            const qint64 id = box->rows()->at(road.first).value("id").toLongLong();
            box->itemClick(road.first);
            QTRY_COMPARE(nav()->currentRoute(), road.second);
            const QVariantMap arguments = nav()->argumentsOf(nav()->topPageId()).toMap();
            QVERIFY(!arguments.isEmpty());
            std::optional<qint64> draftID;
            // The editors take their settings under different argument names and in different
            // config types, so the draft ID has to be read by route. A config without one ends up
            // as -1 in the comparison below.
            if (road.second == "/creat-roles")
                draftID = CreateRoleConfig::fromVariant(arguments.value("create_role_config")).draftID;
            else if (road.second == "/create-story-line")
                draftID = CreateStoryLineConfig::fromVariant(arguments.value("create_storyLine_config")).draftID;
            else if (road.second == "/creat-scene_full")
                draftID = CreateSceneConfig::fromVariant(arguments.value("create_scene_config")).draftID;
            else
                draftID = CreateSceneStoryLineConfig::fromVariant(arguments.value("create_scene_storyLine_config")).draftID;
            QCOMPARE(draftID.value_or(-1), id);
            nav()->until("/drafts-box");
            // A dialog may be up once the editor has been left. It has to go before the next
            // round, and one still open would also satisfy the isShowing() checks further down
            // before the clearing question has appeared.
            if (TNDialog::instance()->isShowing())
                TNDialog::instance()->close();
        }

        // Saving a reopened draft while the box is open below updates the same row, and the
        // box lists it again at once.
        std::optional<qint64> same = box->rows()->at(4).value("id").toLongLong();
        card.cardName = "Mira Two";
        // The same row is written because the ID already has a value. The count stays at 5, and
        // the draft keeps row 4 although it was saved last, so an update does not move it to the
        // top.
        QVERIFY(BuilderSupport::saveDraft(BuilderSupport::RoleCardDraft, card.toJson(), same));
        QCOMPARE(box->rows()->count(), 5);
        QCOMPARE(box->rows()->at(4).value("name").toString(), QString("Mira Two"));

        // Deleting one takes it off at once and out of the store.
        box->deleteItem(1);
        QCOMPARE(box->rows()->count(), 4);
        QCOMPARE(TNDatabaseService::instance()->getAllDatas().size(), 4);

        // Clearing asks first; "ack" empties the store and the list.
        box->clearDatabaser();
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        // Cancelling is tried before confirming, while there are still four drafts that could be
        // lost. The question then has to be asked again for the confirmation.
        TNDialog::instance()->cancelTapped();
        QCOMPARE(box->rows()->count(), 4);
        box->clearDatabaser();
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE(box->rows()->count(), 0);
        QCOMPARE(TNDatabaseService::instance()->getAllDatas().size(), 0);
    }

    void aStoreThatFailsShowsItsErrorNotAnEmptyBox()
    {
        // Closing the database makes the read fail when the box opens. An unreadable store has to
        // differ from an empty one, so readFailed() and the error text are checked rather than the
        // row count.
        TNDatabaseService::instance()->closeDB();
        auto *box = openPage<DraftsBoxController>("/drafts-box", {});
        QVERIFY(box);
        QVERIFY(box->readFailed());
        QVERIFY(!box->errorText().isEmpty());
        box->toViewLog();
        QCOMPARE(nav()->currentRoute(), QString("/draftsbox-error-page"));
        QCOMPARE(topArgument("errorText").toString(), box->errorText());
        nav()->back();

        // A later good read lists the drafts again; the failure text stays for the log.
        const QString failure = box->errorText();
        // Opens the drafts store of user 10001 again. The service is a singleton, so without this
        // it would stay closed for the rest of the run.
        QVERIFY(TNDatabaseService::instance()->initDB("10001").ok);
        box->onRefresh();
        QVERIFY(!box->readFailed());
        QCOMPARE(box->errorText(), failure);
        nav()->back();
        // The failure text lives as long as the opened page: a refresh keeps it, but a box opened
        // anew starts without one.
        auto *again = openPage<DraftsBoxController>("/drafts-box", {});
        QVERIFY(again->errorText().isEmpty());
    }

    // ---- pickers

    void storylinesAreSortedAndGroupedByPartition()
    {
        // Fills in the three fields that sorting and grouping depend on: the index as a mark to
        // recognise the row by, the order as text, and the partition name.
        auto row = [](const char *index, const char *order, const char *sort) {
            BotData data;
            data.index = index;
            data.order = order;
            data.sort = sort;
            return data;
        };
        QList<BotData> rows = CreateSceneSlSelecteSlController::sorted(
            {row("1", "1", "Sea"), row("2", "3", ""), row("3", "1", ""), row("4", "3", "Sea"), row("5", "x", "Town")});
        QStringList order;
        for (const BotData &data : rows)
            order << data.index;
        // Higher orders come first, so the two with "3" lead the two with "1". Equal orders keep
        // their input sequence, 2 before 4 and 1 before 3, and "x", which is no number, goes last.
        QCOMPARE(order, (QStringList{"2", "4", "1", "3", "5"}));
        // Rows without a partition are given the name passed in and form the first group; the
        // named partitions follow. Here that makes "2" and "3", then "4" and "1" under Sea, then
        // "5" under Town.
        const QList<QList<BotData>> groups = CreateSceneSlSelecteSlController::groupByTag(rows, "Default");
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).size(), 2); // "2" and "3", now in the default partition
        QCOMPARE(groups.at(0).at(0).sort, QString("Default"));
        QCOMPARE(groups.at(1).at(0).sort, QString("Sea"));
        QCOMPARE(groups.at(2).at(0).index, QString("5"));

        // Every storyline with its own partition still leaves the default one first, empty.
        QList<BotData> named{row("1", "1", "Sea")};
        const auto namedGroups = CreateSceneSlSelecteSlController::groupByTag(named, "Default");
        QCOMPARE(namedGroups.size(), 2);
        QVERIFY(namedGroups.at(0).isEmpty());
        QList<BotData> none;
        // With no storylines there is no group at all, not even the empty default one.
        QVERIFY(CreateSceneSlSelecteSlController::groupByTag(none, "Default").isEmpty());
    }

    void theRolePickerPagesBothListsToTheirEnds()
    {
        auto *picker = openPage<CreateSceneSlSlecteroleController>("/create-scene-sl-slecterole", {});
        QVERIFY(picker);
        // The picker fills two lists with requests of their own, the user's roles and the roles in
        // scenes. The placeholder turning normal is the sign that the test may read both.
        QTRY_COMPARE_WITH_TIMEOUT(picker->placeHoldType(), CommonPlaceHoldType::normal, 10000);
        QCOMPARE(picker->ownRoles()->rows()->count(), 20);
        QVERIFY(picker->ownRoles()->hasMore());
        QVERIFY(picker->sceneRoles()->loaded());
        QCOMPARE(lastRequest("get_AI_Multi_List").value("getType").toInt(), 10);
        QCOMPARE(lastRequest("get_AI_Multi_List").value("search").toString(), QString("10001"));
        // Each getList() adds one page of own roles, and the test waits for its rows before asking
        // for the next: 20, 40, then all 59.
        picker->getList();
        QTRY_COMPARE_WITH_TIMEOUT(picker->ownRoles()->rows()->count(), 40, 10000);
        picker->getList();
        QTRY_COMPARE_WITH_TIMEOUT(picker->ownRoles()->rows()->count(), ownItems, 10000);
        QVERIFY(!picker->ownRoles()->hasMore());
    }

    void aStorylineStartedFromAnOwnRolesStoryline()
    {
        auto *list = openPage<SelecteRoleListPageController>("/selecte-role-list-page", {});
        QVERIFY(list);
        QCOMPARE(pageToTheEnd(list->pager()).last(), ownItems);
        list->itemClick(0);
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 1);
        // The tap puts up a bottom sheet, which is dismissed here because the test takes the next
        // step itself by calling toSelectedRoles(). Sheets are dismissed by their ID, not by their
        // position.
        TNbottomsheet::instance()->dismiss(TNbottomsheet::instance()->sheetAt(0).value("sheetId").toInt());
        // The receiver is the role that gets the new storyline. The role picked further on merely
        // supplies the content, so the two must not be mixed up in the final config.
        const QString receiver = "20003";
        list->toSelectedRoles(receiver);
        QCOMPARE(nav()->currentRoute(), QString("/create-scene-sl-slecterole"));
        // The list opened this page, not openPage(), so its controller is fetched from the
        // registry.
        auto *picker = Registry::instance().find<CreateSceneSlSlecteroleController>();
        QTRY_COMPARE_WITH_TIMEOUT(picker->placeHoldType(), CommonPlaceHoldType::normal, 10000);
        // The seed's first own role has two storylines, one without a partition.
        const QVariantMap role = picker->ownRoles()->rows()->at(0);
        // The storylines page opens at once and loads its content afterwards, hence the direct
        // check of the route and the wait for the list.
        picker->getCommonRoleDetail(0);
        QCOMPARE(nav()->currentRoute(), QString("/create-scene-sl-selecte-sl"));
        auto *storylines = Registry::instance().find<CreateSceneSlSelecteSlController>();
        QTRY_VERIFY_WITH_TIMEOUT(!storylines->showList().isEmpty(), 10000);
        QCOMPARE(storylines->categoryNames().value(0), LanguageConfig::translate("defaultPartition"));
        QCOMPARE(lastRequest("get_AI_Custom_List").value("getType").toInt(), 9);
        storylines->itemClick(0);
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-story-line"), 10000);
        const QStringList stack = nav()->routeStack();
        // Both picker pages have left the stack, so going back from the editor leads to the role
        // list and not into the finished choice.
        QCOMPARE(stack.mid(stack.size() - 2), (QStringList{"/selecte-role-list-page", "/create-story-line"}));
        const CreateStoryLineConfig config = CreateStoryLineConfig::fromVariant(topArgument("create_storyLine_config"));
        QVERIFY(config.type == CreateStoryLineType::create);
        // The receiver's ID has to stand in the role card as well as in the storyline data; the
        // source role's ID left in either would tie the new storyline to the wrong role.
        QCOMPARE(config.roleCardModel.roleID, receiver);
        QVERIFY(config.storyLineData);
        QCOMPARE(config.storyLineData->botID, receiver);
        QVERIFY(!config.storyLineData->name.isEmpty());
        // isNull() is stricter than isEmpty(): an empty but set page name would fail here.
        QVERIFY(config.fromPageName.isNull());
        // The role's list avatar stands in the storyline's picture fallback.
        QVERIFY(!role.value("Avator").toString().isEmpty());
    }

    void aStorylineStartedFromASceneRole()
    {
        auto *list = openPage<SelecteRoleListPageController>("/selecte-role-list-page", {});
        QVERIFY(list);
        list->toSelectedRoles("20004");
        auto *picker = Registry::instance().find<CreateSceneSlSlecteroleController>();
        QTRY_COMPARE_WITH_TIMEOUT(picker->placeHoldType(), CommonPlaceHoldType::normal, 10000);
        QVERIFY(picker->sceneRoles()->rows()->count() > 0);
        const QString sceneRole = picker->sceneRoles()->rows()->at(0).value("Bot_ID").toString();
        // A role from a scene skips the storylines page: its profile is requested by ID and the
        // editor opens as soon as that has arrived.
        picker->getSeceneRoleDetail(0);
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-story-line"), 10000);
        const QStringList stack = nav()->routeStack();
        QCOMPARE(stack.mid(stack.size() - 2), (QStringList{"/selecte-role-list-page", "/create-story-line"}));
        const CreateStoryLineConfig config = CreateStoryLineConfig::fromVariant(topArgument("create_storyLine_config"));
        QCOMPARE(config.storyLineData->botID, QString("20004"));
        QCOMPARE(lastRequest("get_AI_Multi_Profile").value("list").toArray(), QJsonArray{sceneRole});
    }

    // For this opener the picker goes to no editor. It closes itself and hands the chosen record
    // to the callback given to toNamed(), leaving "/base" on top.
    void anOpenerWithoutARoadReceivesTheRecordWithTheRolesCard()
    {
        QVariant result;
        nav()->toNamed("/create-scene-sl-slecterole", QVariantMap{{"from_page_name", "/create-scene-add-roles"}},
                       [&result](const QVariant &value) { result = value; });
        auto *picker = Registry::instance().find<CreateSceneSlSlecteroleController>();
        QTRY_COMPARE_WITH_TIMEOUT(picker->placeHoldType(), CommonPlaceHoldType::normal, 10000);
        // The row is copied before the tap, because the picker page is gone by the time the record
        // is compared with it.
        const QVariantMap role = picker->ownRoles()->rows()->at(0);
        picker->getCommonRoleDetail(0);
        auto *storylines = Registry::instance().find<CreateSceneSlSelecteSlController>();
        QTRY_VERIFY_WITH_TIMEOUT(!storylines->showList().isEmpty(), 10000);
        storylines->itemClick(0);
        QTRY_VERIFY_WITH_TIMEOUT(result.isValid(), 10000);
        QCOMPARE(nav()->currentRoute(), QString("/base"));
        // The exact type is checked first, since value() on a QVariant of another type quietly
        // gives a default-constructed record. The avatar and gender compared below come from the
        // role's row in the list, with the avatar's link passed through BuilderLinks::rewrite().
        QVERIFY(result.metaType() == QMetaType::fromType<StorylineDetailInfoModel>());
        const StorylineDetailInfoModel record = result.value<StorylineDetailInfoModel>();
        QCOMPARE(record.avatar, BuilderLinks::rewrite(role.value("Avator").toString()));
        QCOMPARE(record.gender, role.value("Gender").toString());
    }

    // The same opener gets another type for a scene role than for an own role's storyline: a
    // SelectRoleConfig marked as picked, with the role's details inside. A receiver of the result
    // therefore has to look at its type.
    void aSceneRoleEndsThePickerWithASelectRoleConfig()
    {
        QVariant result;
        nav()->toNamed("/create-scene-sl-slecterole", QVariantMap{{"from_page_name", "/create-scene-add-roles"}},
                       [&result](const QVariant &value) { result = value; });
        auto *picker = Registry::instance().find<CreateSceneSlSlecteroleController>();
        QTRY_COMPARE_WITH_TIMEOUT(picker->placeHoldType(), CommonPlaceHoldType::normal, 10000);
        QVERIFY(picker->sceneRoles()->rows()->count() > 0);
        const QString sceneRole = picker->sceneRoles()->rows()->at(0).value("Bot_ID").toString();
        picker->getSeceneRoleDetail(0);
        QTRY_VERIFY_WITH_TIMEOUT(result.isValid(), 10000);
        QCOMPARE(nav()->currentRoute(), QString("/base"));
        QVERIFY(result.metaType() == QMetaType::fromType<SelectRoleConfig>());
        const SelectRoleConfig picked = result.value<SelectRoleConfig>();
        QVERIFY(picked.isPicked);
        QCOMPARE(picked.detailInfo.botID, sceneRole);
    }

    // ---- copying a role

    void aCopiedRoleKeepsItsAvatarAndCommitsAsANewRole()
    {
        auto *list = openPage<CreateRoleFromRoleListController>("/create-role-from-rolelist", {});
        QVERIFY(list);
        QCOMPARE(pageToTheEnd(list->pager()).last(), ownItems);
        const int at = 16; // one of the added roles
        // Copied before the tap, as the editor replaces the list and its rows. With the 14 seed
        // roles in front, row 16 is added role 2, ID 20002.
        const QVariantMap role = list->pager()->rows()->at(at);
        list->itemClick(at);
        QTRY_COMPARE(nav()->currentRoute(), QString("/creat-roles"));
        // The editor took the list's place.
        QVERIFY(!nav()->routeStack().contains("/create-role-from-rolelist"));
        auto *card = Registry::instance().find<CreatRolesController>();
        QVERIFY(card);
        // The card holds the avatar link just as the list gave it; the rewritten form is compared
        // in the request that commit() sends.
        QCOMPARE(card->avatarUrl(), role.value("Avator").toString());
        QCOMPARE(card->name(), role.value("Name").toString());
        QCOMPARE(card->intro(), role.value("Desc").toString());
        QCOMPARE(card->gender(), role.value("Gender").toInt());
        // The copy supplied the avatar, name, intro and gender; the background and the two picker
        // choices are set here before the commit.
        card->setPickedBgImage(png(Qt::darkGreen));
        card->pickerConfirmed(0, 2);
        card->pickerConfirmed(1, 1);
        card->commit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-story-line"), 10000);
        const QJsonObject sent = lastRequest("create_AI_Custom_Bot");
        QCOMPARE(sent.value("createType").toInt(), 1);
        // isNull() on a JSON value holds for an explicit null and not for a missing key, so the
        // request has to carry "botID" with null. That keeps the copied role's ID out of it, and
        // the card ends up with a role ID that differs from the source.
        QVERIFY(sent.value("botID").isNull());
        QCOMPARE(sent.value("avatar").toString(), BuilderLinks::rewrite(role.value("Avator").toString()));
        QVERIFY(card->roleCardModel().roleID != role.value("Bot_ID").toString());
    }
};

QTEST_MAIN(TestBuilderLists)
#include "tst_builder_lists.moc"
