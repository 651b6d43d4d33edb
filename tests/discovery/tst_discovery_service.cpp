// The discovery controllers against the stand-in service: the square's lists page, refresh and
// drop blocked authors, only the newest answer applies, the filter is stored and restored,
// search by name, ID and tag, the rank lists, and the character page down to a started chat.
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include "app/service_wiring.h"
#include "features/discovery/character/custom_character_page_controller.h"
#include "features/discovery/rank/tn_bot_list_rank_controller.h"
#include "features/discovery/search/search_page_controller.h"
#include "features/discovery/square/ai_square_controller.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "foundation/language.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

using namespace Discovery;

class TestDiscoveryService : public QObject
{
    Q_OBJECT

    static QStringList ids(DiscoveryPager *pager, const char *key = "Bot_ID")
    {
        QStringList out;
        for (const QVariantMap &row : pager->rows()->rows())
            out << row.value(QLatin1String(key)).toString();
        return out;
    }
    static QJsonObject lastRequest(const QString &type)
    {
        const QJsonArray list = StandinControl::requests(type);
        return list.isEmpty() ? QJsonObject() : list.last().toObject().value("request").toObject();
    }
    void closePages()
    {
        while (Navigator::instance()->depth() > 1)
            Navigator::instance()->back();
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        ServiceWiring::connectSession();
        Userservice *session = Userservice::instance();
        session->userLogin("demo@talvenor.test", "talvenor-demo");
        QTRY_VERIFY2_WITH_TIMEOUT(session->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
        if (Navigator::instance()->depth() == 0)
            Navigator::instance()->pushPage("/base", QString(), nullptr);
    }
    void init() { QVERIFY(StandinControl::clearRequests()); }
    void cleanup()
    {
        StandinControl::clearFaults();
        closePages();
    }

    void squareListsPageRefreshAndDropBlockedAuthors()
    {
        AiSquareController square;
        AiSquareSubController *roles = square.roles();
        DiscoveryPager *newest = roles->newest();
        roles->ensureLoaded(newest);
        QTRY_COMPARE_WITH_TIMEOUT(newest->rows()->count(), 20, 5000);
        QCOMPARE(lastRequest("get_AI_Custom_List").value("getType").toInt(), 1);
        newest->loadMore();
        QTRY_VERIFY(newest->rows()->count() > 20);
        QCOMPARE(lastRequest("get_AI_Custom_List").value("startNum").toInt(), 20);
        const QStringList shown = ids(newest);
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), shown.size()); // no row twice
        // Past the end every pull-up still asks for the next 20 (pages loaded x 20, whatever a
        // page held); nothing is added.
        const int all = newest->rows()->count();
        newest->loadMore();
        QTRY_VERIFY(!newest->loadingMore());
        QCOMPARE(lastRequest("get_AI_Custom_List").value("startNum").toInt(), 40);
        newest->loadMore();
        QTRY_VERIFY(!newest->loadingMore());
        QCOMPARE(newest->rows()->count(), all);
        QCOMPARE(lastRequest("get_AI_Custom_List").value("startNum").toInt(), 60);
        QVERIFY(!newest->stopsOnShortPage());

        // The scenes tab and its random list.
        DiscoveryPager *scenes = square.scenes()->random();
        square.scenes()->ensureLoaded(scenes);
        QTRY_COMPARE_WITH_TIMEOUT(scenes->rows()->count(), 20, 5000);
        const QJsonObject sceneRequest = lastRequest("get_AI_Multi_List");
        QCOMPARE(sceneRequest.value("getType").toInt(), 4);
        QCOMPARE(sceneRequest.value("gender").toArray(), (QJsonArray{"1", "2"}));

        // Blocking an author removes their rows at once.
        Userservice::instance()->setBlockAutorList({"10002"});
        for (const QVariantMap &row : newest->rows()->rows())
            QVERIFY(row.value("Author_ID").toString() != "10002");
        for (const QVariantMap &row : scenes->rows()->rows())
            QVERIFY(row.value("Author_ID").toString() != "10002");
        // Refreshing keeps them out.
        newest->refresh();
        QTRY_VERIFY(!newest->refreshing());
        QVERIFY(newest->rows()->count() > 0);
        for (const QVariantMap &row : newest->rows()->rows())
            QVERIFY(row.value("Author_ID").toString() != "10002");
        Userservice::instance()->setBlockAutorList({});
    }

    // A refresh held by the service never lands over the one that followed it.
    void onlyTheNewestAnswerApplies()
    {
        AiSquareController square;
        DiscoveryPager *list = square.scenes()->newest();
        QSignalSpy finished(list, &DiscoveryPager::finished);
        // One request is held for a second; whichever of the two refreshes it catches, only the
        // answer of the second refresh applies. (Clearing the fault here would release the held
        // answer while the control call waits, before the second refresh is even asked.)
        QVERIFY(StandinControl::fault("stall", "get_AI_Multi_List", "*", {{"seconds", 1}, {"count", 1}}));
        list->refresh();
        QTest::qWait(200);
        list->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
        QTest::qWait(1300); // the held answer arrives and is dropped
        QCOMPARE(finished.count(), 1);
        QVERIFY(StandinControl::clearFaults());
        QCOMPARE(list->rows()->count(), 20);
        // A page asked before a refresh does not land after it.
        list->loadMore();
        list->refresh();
        QTRY_COMPARE(finished.count(), 2);
        QTest::qWait(300);
        QCOMPARE(finished.count(), 2);
        QCOMPARE(list->rows()->count(), 20);
        // The same first page again leaves the shown rows (and their place on screen) alone.
        QSignalSpy reset(list->rows(), &QAbstractItemModel::modelReset);
        list->refresh();
        QTRY_COMPARE(finished.count(), 3);
        QCOMPARE(list->rows()->count(), 20);
        QCOMPARE(reset.count(), 0);
    }

    void filterIsStoredAndRestoredAfterARestart()
    {
        TestSupport::resetPreferences();
        {
            AiSquareSubController roles(rolesTab);
            roles.toggleOption("second", "1"); // men off
            roles.toggleOption("language", 2); // Japanese replies
            roles.toggleOption("openTime", 30);
            roles.filterRequest();
            QTRY_VERIFY(roles.newest()->loaded());
            const QJsonObject sent = lastRequest("get_AI_Custom_List");
            QCOMPARE(sent.value("gender").toArray(), QJsonArray{"2"});
            QCOMPARE(sent.value("language").toString(), QString("jp"));
            QCOMPARE(sent.value("openTime").toInt(), 30);
            for (const QVariantMap &row : roles.newest()->rows()->rows())
                QCOMPARE(row.value("Gender").toString(), QString("2"));
        }
        // A new run: the same selections, the same request.
        AiSquareSubController again(rolesTab);
        QCOMPARE(again.genderOrBackgroundList(), QStringList{"2"});
        QCOMPARE(again.languageIndex(), 2);
        QCOMPARE(again.openTimeValue(), 30);
        QCOMPARE(again.filterData().value("language").toString(), QString("jp"));
        // The other tab's filter is its own.
        AiSquareSubController scenes(scenesTab);
        QCOMPARE(scenes.genderOrBackgroundList(), (QStringList{"0", "1", "2", "3", "4"}));
    }

    void searchByNameIdAndTag()
    {
        TestSupport::resetPreferences(); // no stored filter narrows the search
        Navigator::instance()->toNamed("/ai-square/search-page", QVariantMap{{"superTag", rolesTab}});
        auto *search = Registry::instance().find<SearchPageController>();
        QVERIFY(search);
        search->setText("wren");
        search->onRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(ids(search->results()), QStringList{"10025"}, 5000);
        QCOMPARE(search->placeHoldType(), CommonPlaceHold::normal);
        search->setText("10026");
        search->onRefresh();
        QTRY_COMPARE(ids(search->results()), QStringList{"10026"});
        search->setMode(2);
        search->setText("cozy  mystery");
        search->onRefresh();
        QTRY_VERIFY(ids(search->results()).contains("10025"));
        QCOMPARE(lastRequest("get_AI_Custom_List").value("search").toArray(), (QJsonArray{"cozy", "mystery"}));
        search->setMode(1);
        search->setText("no such character");
        search->onRefresh();
        QTRY_COMPARE(search->placeHoldType(), CommonPlaceHold::nothing);
        // The history, newest first, kept in the store.
        QCOMPARE(search->history().first().toMap().value("content").toString(), QString("no such character"));
        QCOMPARE(SharedPreferencesTool::getStringList(searchHistoryKey).size(), 4);

        // A tag from a character page reuses the open page, now for scenes.
        search->reloadWithNewArgs({{"superTag", scenesTab}, {"searchKeywords", QStringList{"mystery"}}});
        QCOMPARE(search->mode(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(ids(search->results(), "Multi_ID").contains("7"), 5000);
    }

    void rankLists()
    {
        Navigator::instance()->toNamed("/ai-square/tn-bot-list-rank",
                                       QVariantMap{{"getType", "2"}, {"botType", "bot"}, {"filterData", QVariantMap{{"language", "en"}}}});
        auto *rank = Registry::instance().find<TnBotListRankController>();
        QVERIFY(rank);
        QTRY_COMPARE_WITH_TIMEOUT(rank->list()->rows()->count(), 20, 5000);
        const QJsonObject sent = lastRequest("get_AI_Custom_List");
        QCOMPARE(sent.value("getType"), QJsonValue("2"));
        QVERIFY(!sent.contains("gender"));
        QCOMPARE(ids(rank->list()).first(), QString("10030")); // the hottest
        closePages();
        QTRY_VERIFY(!Registry::instance().isRegistered<TnBotListRankController>());
        Navigator::instance()->toNamed("/ai-square/tn-bot-list-rank",
                                       QVariantMap{{"getType", "3"}, {"botType", "scene"}, {"filterData", QVariantMap{{"language", "zh"}}}});
        rank = Registry::instance().find<TnBotListRankController>();
        QTRY_COMPARE_WITH_TIMEOUT(rank->list()->rows()->count(), 20, 5000);
        QCOMPARE(rank->title(), LanguageConfig::translate("RecentlyPopular"));
        rank->getMoreData();
        QTRY_COMPARE(rank->list()->rows()->count(), 40);
    }

    void characterPageStartsAChatOnAChosenStoryline()
    {
        const QVariantMap model{{"Bot_ID", "10025"}, {"Name", "Wren"}, {"Desc", ""}, {"Avator", ""}, {"Author_ID", "10002"}};
        Navigator::instance()->toNamed("/custom-character-page", QVariantMap{{"from_aiSquare", true}, {"botModel", model}});
        auto *page = Registry::instance().find<CustomCharacterPageController>();
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->authorName(), QString("Mira"), 5000);
        QTRY_COMPARE(page->visibleList()->count(), 2);
        QCOMPARE(page->groupTitles(), (QStringList{LanguageConfig::translate("defaultPartition"), "Seasons"}));
        QCOMPARE(page->tagList(), (QStringList{"mystery", "cozy"}));
        QCOMPARE(page->latestActiveDate(), QString("2026-12-16 "));
        page->cantoryItemClick(1);
        QCOMPARE(page->visibleList()->count(), 1);
        QCOMPARE(page->visibleList()->at(0).value("index").toString(), QString("2"));

        // The pop-up fetches the storyline once.
        QVERIFY(StandinControl::clearRequests());
        page->openStoryline("2", "Winter Market");
        QTRY_VERIFY(!page->popup().value("desc").toString().isEmpty());
        QCOMPARE(StandinControl::requests("get_AI_Custom_Info").size(), 1);
        QCOMPARE(page->popup().value("date").toString(), QString("2025-01-01 "));
        TNDialog::instance()->close();

        page->toChat("2");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeStack().last(), QString("/tn-chat-c2-c-user"), 5000);
        const QJsonObject choices = StandinControl::store().value("aichat").toObject().value("choices").toObject();
        QCOMPARE(choices.value("10001").toObject().value("2_10025").toString(), QString("2"));
    }
};

QTEST_MAIN(TestDiscoveryService)
#include "tst_discovery_service.moc"
