// The official characters' controllers against the stand-in service: the tab's two lists in both
// orders, a character's detail with an open and a locked chapter, its biography making a chapter
// the chat's storyline (a refusal changes nothing), and a detail that cannot load.
#include <QJsonArray>
#include <QtTest>

#include "app/service_wiring.h"
#include "features/discovery/official/officail_role_detail_controller.h"
#include "features/discovery/official/official_profile_biography_controller.h"
#include "features/discovery/official/official_profile_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

class TestOfficialService : public QObject
{
    Q_OBJECT

    static QStringList ids(DiscoveryRows *rows)
    {
        QStringList out;
        for (const QVariantMap &row : rows->rows())
            out << row.value("Bot_ID").toString();
        return out;
    }
    // Leaves the bottom page in place. The loop runs no events of its own, so it relies on back()
    // lowering the depth within the call.
    void closePages()
    {
        while (Navigator::instance()->depth() > 1)
            Navigator::instance()->back();
    }

private slots:
    // The order matters: the store is reset before the login reads from it, and the session is
    // wired before the login so that its effects are not missed. A failed check here makes Qt Test
    // skip the tests.
    void initTestCase()
    {
        TestSupport::initialise();
        LanguageUtil::setCurrentLocale("en", "US");
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        ServiceWiring::connectSession();
        Userservice::instance()->userLogin("demo@talvenor.test", "talvenor-demo");
        // On a timeout the last toast is printed, as it is the likeliest place to find the reason
        // for a refused login.
        QTRY_VERIFY2_WITH_TIMEOUT(Userservice::instance()->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
        // The tests below read the cached characters and experience without waiting, so both have
        // to arrive first. The four are 25 to 28.
        QTRY_VERIFY_WITH_TIMEOUT(OfficialBotService::instance()->botCount() == 4, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!OfficialBotService::instance()->botExp().isEmpty(), 10000);
        // closePages() stops at depth 1, so there has to be a page below those the tests open.
        if (Navigator::instance()->depth() == 0)
            Navigator::instance()->pushPage("/base", QString(), nullptr);
    }
    // With an empty log, a check that a request was sent, or a look at the last one, concerns the
    // current test only.
    void init() { QVERIFY(StandinControl::clearRequests()); }
    // Qt Test calls this after a failed test too, so an unused fault or an open page does not
    // reach the next one.
    void cleanup()
    {
        StandinControl::clearFaults();
        closePages();
    }

    void theTabListsBothKindsInBothOrders()
    {
        // The stored key is absent while the in-memory default says true, so the two sources
        // disagree and the check below shows which one the tab follows. Both are set before the
        // page opens.
        SharedPreferencesTool::remove("defaultSort");
        TNTODO::instance()->setDefaultSort(true); // what start-up sets on a first run
        Navigator::instance()->toNamed("/official-profile");
        auto *tab = Registry::instance().find<OfficialProfileController>();
        QVERIFY(tab);
        // This tab takes the service's order when nothing is stored.
        QVERIFY(!tab->byPopularity());
        // No collaborative character is new: the official tab first.
        QCOMPARE(tab->tabIndex(), 0);
        // The extra parentheses keep the macro from splitting the braced list at its commas; a
        // list of one needs none.
        QCOMPARE(ids(tab->officialRows()), (QStringList{"25", "27", "28"}));
        QCOMPARE(ids(tab->collaborativeRows()), QStringList{"26"});
        tab->toggleSort();
        QVERIFY(tab->byPopularity());
        // The fallback is the opposite of the expected value, here and after the second toggle, so
        // a key that was never written fails the check.
        QVERIFY(SharedPreferencesTool::getBoolValue("defaultSort", false));
        // Aria 128000, then Corin and Dalia without a count, in the cache's order.
        QCOMPARE(ids(tab->officialRows()), (QStringList{"25", "27", "28"}));
        QCOMPARE(tab->officialRows()->at(0).value("isNew").toBool(), true);

        // A reload that brings new counts reorders the list.
        const QJsonObject seeded = StandinControl::store().value("official").toObject();
        QJsonObject official = seeded;
        QJsonArray bots = official.value("bots").toArray();
        QJsonObject dalia = bots.at(3).toObject();
        // 999999 beats Aria's 128000, so Dalia (28) moves from last to first while Corin, without
        // a count, ends last.
        dalia.insert("Tokens_All", "999999");
        bots.replace(3, dalia);
        official.insert("bots", bots);
        QVERIFY(StandinControl::setStore("official", official));
        tab->reload();
        QTRY_COMPARE_WITH_TIMEOUT(ids(tab->officialRows()), (QStringList{"28", "25", "27"}), 5000);
        // Back in the service's order Dalia is last again although her high count is still loaded,
        // so that count does not affect this order.
        tab->toggleSort();
        QCOMPARE(ids(tab->officialRows()), (QStringList{"25", "27", "28"}));
        QVERIFY(!SharedPreferencesTool::getBoolValue("defaultSort", true));
        // The store outlives this test, so the seed goes back and the characters are loaded once
        // more.
        QVERIFY(StandinControl::setStore("official", seeded));
        tab->reload();
        QTRY_COMPARE_WITH_TIMEOUT(ids(tab->officialRows()), (QStringList{"25", "27", "28"}), 5000);
        QVERIFY(!StandinControl::requests("get_AI_Ofiicial_Rank").isEmpty());
    }

    // Rows brought again keep the list's place: the same records in the same order change in
    // place; another order or other records start the list anew.
    void rowsBroughtAgainChangeInPlace()
    {
        DiscoveryRows rows;
        const auto row = [](const char *id, const char *name) { return QVariantMap{{"Bot_ID", id}, {"Name", name}}; };
        // Filled before the spies exist, so this first reset is not counted.
        rows.reset({row("25", "Ash"), row("26", "Birch")});
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
        // Same ids in the same order with one name changed: a single dataChanged for row 1 and no
        // model reset, which would make a view lose its scroll position.
        rows.reset({row("25", "Ash"), row("26", "Birch Leaf")});
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(rows.at(1).value("Name").toString(), QString("Birch Leaf"));
        rows.reset({row("26", "Birch Leaf"), row("25", "Ash")});
        // The spy's count adds up: the new order makes the first reset, and the shorter list below
        // makes the second.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(ids(&rows), (QStringList{"26", "25"}));
        rows.reset({row("26", "Birch Leaf")});
        QCOMPARE(resets.count(), 2);
    }

    void detailShowsLevelChaptersRegionAndRelations()
    {
        Navigator::instance()->toNamed("/officail-role-detail", QVariantMap{{"botID", "25"}});
        auto *detail = Registry::instance().find<OfficailRoleDetailController>();
        QVERIFY(detail);
        QTRY_VERIFY_WITH_TIMEOUT(detail->loaded(), 5000);
        QVERIFY(!TNLoading::instance()->showing());
        // The last logged request is the one this page sent; the payload sits under "request".
        const QJsonObject sent = StandinControl::requests("get_AI_Single_Info").last().toObject().value("request").toObject();
        QCOMPARE(sent.value("botID").toString(), QString("25"));
        QCOMPARE(sent.value("indexID").toInt(), 1);
        QCOMPARE(detail->author(), QString("Lin Qiao"));
        QCOMPARE(detail->age(), QString("19"));
        QCOMPARE(detail->regionName(), QString("Tidewater"));
        QVERIFY(detail->regionIcon().endsWith("icon_map_Tidewater.png"));
        // 12500 experience: level 4 of 20000.
        QCOMPARE(detail->level(), 4);
        QCOMPARE(detail->nextThreshold(), QString("20000"));
        const QVariantList chapters = detail->chapters();
        QCOMPARE(chapters.size(), 3);
        // At level 4 the limit 3 is met and 6 is not.
        QVERIFY(chapters.at(1).toMap().value("open").toBool());  // limit 3
        QVERIFY(!chapters.at(2).toMap().value("open").toBool()); // limit 6
        // The relation without a cached character keeps its place with an empty picture.
        const QVariantList related = detail->relatedAvatars();
        QCOMPARE(related.size(), 3);
        QVERIFY(!related.at(0).toMap().value("avatar").toString().isEmpty());
        QCOMPARE(related.at(2).toMap().value("avatar").toString(), QString());

        // A locked chapter does nothing; an open one leads to its biography.
        detail->openChapter(2);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/officail-role-detail"));
        // The argument is the position in the list, counted from 0, so 1 opens the chapter whose
        // own index is "2".
        detail->openChapter(1);
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/official-profile/official-profile-biography"));
        auto *biography = Registry::instance().find<OfficialProfileBiographyController>();
        QVERIFY(biography);
        QCOMPARE(biography->index(), QString("2"));
        QCOMPARE(biography->botID(), QString("25"));
        QVERIFY(!biography->name().isEmpty());

        // A refusal leaves everything as it was.
        QVERIFY(StandinControl::fault("status500", "set_AI_Chat_Storyline", "*", {{"count", 1}}));
        biography->ontapToChat();
        // Both waits are needed: right after the tap the route is unchanged anyway, so checking it
        // before the refusal has come back would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!StandinControl::requests("set_AI_Chat_Storyline").isEmpty(), 5000);
        QTRY_VERIFY(!TNLoading::instance()->showing());
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/official-profile/official-profile-biography"));
        // This relies on the store having been reset at the start, as a choice left from an
        // earlier run would be found here.
        QVERIFY(!StandinControl::store().value("aichat").toObject().value("choices").toObject().value("10001").toObject().contains("1_25"));

        biography->ontapToChat();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"), 5000);
        const QJsonObject choices = StandinControl::store().value("aichat").toObject().value("choices").toObject();
        // What gets stored is the chapter's index, not its position in the list.
        QCOMPARE(choices.value("10001").toObject().value("1_25").toString(), QString("2"));
        // Detail and biography stay below the chat.
        QVERIFY(Navigator::instance()->routeStack().contains("/official-profile/official-profile-biography"));
    }

    void aCharacterWithoutRelationsOrKnownRegion()
    {
        // The id is passed as a number here and as text in the other tests; the page has to accept
        // both.
        Navigator::instance()->toNamed("/officail-role-detail", QVariantMap{{"botID", 28}});
        auto *detail = Registry::instance().find<OfficailRoleDetailController>();
        QTRY_VERIFY_WITH_TIMEOUT(detail->loaded(), 5000);
        QCOMPARE(detail->age(), QString("???"));
        // An unknown region still shows its name, and only the icon is left out.
        QCOMPARE(detail->regionName(), QString("Atlantis"));
        QCOMPARE(detail->regionIcon(), QString()); // not one of the nine
        QVERIFY(detail->relatedAvatars().isEmpty());
        // Without relations there is nothing to show, so the call leaves the current page in
        // place.
        detail->toRelations();
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/officail-role-detail"));
    }

    void aDetailThatCannotLoadSaysSo()
    {
        // Set before navigating, because opening the page already sends the request. It hits one
        // request only, which lets the retry below succeed.
        QVERIFY(StandinControl::fault("status500", "get_AI_Single_Info", "*", {{"count", 1}}));
        Navigator::instance()->toNamed("/officail-role-detail", QVariantMap{{"botID", "27"}});
        auto *detail = Registry::instance().find<OfficailRoleDetailController>();
        QTRY_VERIFY_WITH_TIMEOUT(detail->failed(), 5000);
        QVERIFY(!detail->loaded());
        QVERIFY(!TNLoading::instance()->showing());
        QCOMPARE(detail->name(), QString("Corin")); // from the cached list
        // The unit is shown even when no height has been loaded.
        QCOMPARE(detail->height(), QString("CM"));
        QVERIFY(detail->chapters().isEmpty());
        detail->getProfile();
        QTRY_VERIFY_WITH_TIMEOUT(detail->loaded(), 5000);
        // A successful retry also clears the failed state, so the page never reports both at once
        // here.
        QVERIFY(!detail->failed());
        QCOMPARE(detail->chapters().size(), 2);
    }
};

// QTEST_MAIN supplies main() with an application object. The moc include has to follow the class,
// since a Q_OBJECT class defined in a .cpp file gets its meta-object code from there.
QTEST_MAIN(TestOfficialService)
#include "tst_official_service.moc"
