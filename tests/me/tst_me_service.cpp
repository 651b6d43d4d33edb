// The me area's controllers against the stand-in service: the me tab's refresh, an exchange
// that moves points into experience and shows in the history, a refused exchange, profiles
// of oneself and of another user with block and unblock, and the blocked-author page.
#include <QtTest>

#include "app/service_wiring.h"
#include "features/me/block_author/my_block_author_controller.h"
#include "features/me/credit_history/credit_detail_history_controller.h"
#include "features/me/level_privilege/tn_level_privilege_controller.h"
#include "features/me/me_screens.h"
#include "features/me/my_assets/exp_exchange_model.h"
#include "features/me/my_assets/my_assets_controller.h"
#include "features/me/personal/personal_controller.h"
#include "features/me/user_profile/user_profile_controller.h"
#include "framework/navigator.h"
#include "foundation/language.h"
#include "framework/registry.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

class TestMeService : public QObject
{
    Q_OBJECT
    template <typename C>
    C *open(const QString &route, const QVariantMap &args = {})
    {
        // The controller is looked up by its type right after the navigation, with no wait in
        // between, so the route must have registered it by the time toNamed returns. Its data
        // arrives later, which is why callers poll for it.
        Navigator::instance()->toNamed(route, args);
        return Registry::instance().find<C>();
    }
    void closeAll()
    {
        // Stops at an empty stack or when a page refuses to go back; the limit of ten keeps a
        // stack that never empties from hanging the run.
        for (int i = 0; i < 10 && Navigator::instance()->depth() > 0; ++i)
            if (!Navigator::instance()->back())
                break;
    }
    // Tests compare this with a count taken earlier, because requests of the same type may already
    // have been sent before them.
    int sent(const QString &type) { return int(StandinControl::requests(type).size()); }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        ServiceWiring::connectSession();
        Userservice *session = Userservice::instance();
        session->userLogin("demo@talvenor.test", "talvenor-demo");
        // The sign-in is answered asynchronously. If it does not succeed in time, the last toast
        // is printed as the likely reason.
        QTRY_VERIFY2_WITH_TIMEOUT(session->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
    }
    // Qt Test calls this after each test, failed ones included, so pages left open by an early
    // return are closed as well. Waiting for the loading overlay keeps one test's work from
    // reaching into the next.
    void cleanup()
    {
        closeAll();
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 5000);
    }

    void meTabShowsTheSessionAndRefreshesWhenShown()
    {
        PersonalController *me = MeScreens::instance()->personal();
        QTRY_COMPARE(me->userID(), QString("10001"));
        QCOMPARE(me->nickname(), QString("Demo Traveller"));
        // Level 2 runs from 1000 up to 3000 experience, and 1800 lies between.
        QCOMPARE(me->level(), QString("2")); // 1800 experience
        QCOMPARE(me->creditPaid(), QString("5000"));
        const int before = sent("get_User_Info");
        me->setShown(true);
        QTRY_COMPARE(sent("get_User_Info"), before + 1);
        me->setShown(true); // still in view: no second request
        me->setShown(false);
        me->setShown(true);
        // Three calls with true make two requests: only the change from hidden to shown asks the
        // service.
        QTRY_COMPARE(sent("get_User_Info"), before + 2);
    }

    void exchangeMovesPointsIntoExperienceAndHistory()
    {
        MyAssetsController *assets = open<MyAssetsController>("/myassetsview");
        QTRY_COMPARE_WITH_TIMEOUT(assets->storeList().size(), 3, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(assets->expList().size(), 4, 5000);
        QCOMPARE(assets->expList().first().toMap().value("botId").toString(), QString("25")); // 12500, first
        QCOMPARE(assets->paidPoints(), QString("5000"));
        QCOMPARE(assets->freePoints(), QString("300"));

        ExpExchangeModel sheet;
        sheet.setBotId("27");
        // The experience is there as soon as the character is set, without a wait.
        QCOMPARE(sheet.exp(), qint64(880));
        QCOMPARE(sheet.editAmount("2a0b0"), QString("200"));
        // A paste too long for the field is refused whole; the amount sent is the one shown.
        QSignalSpy reset(&sheet, &ExpExchangeModel::amountReset);
        // Fourteen digits exceed the field's limit of ten, so the model keeps "200".
        QCOMPARE(sheet.editAmount("20012345678901"), QString("200"));
        QCOMPARE(reset.size(), 1);
        // The signal carries the kept text, which lets the field replace what was pasted into it.
        QCOMPARE(reset.first().first().toString(), QString("200"));
        sheet.expExchange();
        // The exchange runs asynchronously and busy() drops once it has ended; the checks below
        // rely on that.
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.busy(), 5000);
        QCOMPARE(StandinControl::requests("charge_AI_Single_Exp").last().toObject().value("request").toObject()
                     .value("amount").toString(), QString("200"));
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("exchange_success"));
        // The input is cleared, the sheet's block and the shared records follow at once.
        QCOMPARE(sheet.amountText(), QString());
        // 880 + 200 = 1080, which also passes the step at 1000 and lifts the character to level 2.
        QCOMPARE(sheet.exp(), qint64(1080));
        QCOMPARE(sheet.level(), 2);
        QCOMPARE(OfficialBotService::instance()->expOf(27), qint64(1080));
        // The balances came back from the service: the free points paid for it.
        QTRY_COMPARE(assets->freePoints(), QString("100"));
        // The free points covered the whole 200 (300 - 200 = 100), so the paid ones are untouched.
        QCOMPARE(assets->paidPoints(), QString("5000"));
        // The user's own experience grows by the same amount as the character's: 1800 + 200. The
        // model holds it as text.
        QCOMPARE(Userservice::instance()->userAssertsModel()->exp, QString("2000"));
        bool found = false;
        for (const QVariant &row : assets->expList())
            if (row.toMap().value("botId") == "27")
                found = row.toMap().value("exp").toLongLong() == 1080;
        // Fails both when the row still shows the old experience and when character 27 is missing
        // from the list.
        QVERIFY(found);
        // The service keeps the character's experience for the next reload.
        OfficialBotService::instance()->getOfficialExp();
        QTRY_VERIFY(StandinControl::requests("get_AI_Ofiicial_Rank").size() > 0);
        QTRY_COMPARE(OfficialBotService::instance()->expOf(27), qint64(1080));

        // The history shows the exchange as the newest record of today.
        auto *history = open<CreditDetailHistoryController>("/credit-detail-history");
        QTRY_VERIFY_WITH_TIMEOUT(!history->days().isEmpty(), 5000);
        // Days and rows both come newest first, so the first row of the first day is the exchange
        // just made.
        const QVariantMap today = history->days().first().toMap();
        const QVariantMap newest = today.value("rows").toList().first().toMap();
        QCOMPARE(newest.value("usage").toString(), QString("-200"));
        QVERIFY(newest.value("title").toString().contains("Corin"));
        // The sum equals the exchange alone, so today has no other record that counts.
        QCOMPARE(today.value("total").toString(), QString("-200"));
        // The seeded days follow, each with its sum.
        QCOMPARE(history->days().size(), 3);
        QCOMPARE(history->days().at(2).toMap().value("total").toString(), QString("-30"));

        // The level page reads the new experience.
        auto *levels = open<TnLevelPrivilegeController>("/tn-level-privilege");
        QCOMPARE(levels->state().value("level").toInt(), 2);
        // This page goes by the user's experience, not the character's: 3000 - 2000 = 1000. With
        // the character's 1080 it would be 1920.
        QCOMPARE(levels->state().value("stillNeeded").toString(), QString("1000"));
        QCOMPARE(levels->state().value("maxArchive").toString(), QString("5"));
    }

    void refusedExchangeChangesNothing()
    {
        ExpExchangeModel sheet;
        sheet.setBotId("25");
        // Taken from the model instead of written as a number, so the test compares against
        // whatever state it starts from.
        const qint64 before = sheet.exp();
        const QString paid = Userservice::instance()->userAssertsModel()->credit_paid;
        // Seven digits fit the field, so the amount gets past the input filter and it is the
        // exchange itself that is refused.
        sheet.editAmount("9999999");
        sheet.expExchange();
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.busy(), 5000);
        QCOMPARE(sheet.exp(), before);
        // The amount stays for the user to correct; only a successful exchange clears it.
        QCOMPARE(sheet.amountText(), QString("9999999"));
        QCOMPARE(OfficialBotService::instance()->expOf(25), before);
        QCOMPARE(Userservice::instance()->userAssertsModel()->credit_paid, paid);
        QVERIFY(!TNToast::instance()->lastText().isEmpty());
        // In a full run the exchange before this left its success text as the last toast, so this
        // also shows that a new message has replaced it.
        QVERIFY(TNToast::instance()->lastText() != LanguageConfig::translate("exchange_success"));
    }

    void ownProfileFollowsTheSignedInUser()
    {
        auto *mine = open<UserProfileController>("/user-profile", {{"userID", "10001"}, {"isSelf", false}});
        // The argument said false, but 10001 is the signed-in user: the id decides.
        QVERIFY(mine->isSelf());
        QTRY_VERIFY_WITH_TIMEOUT(mine->hasProfile(), 5000);
        QCOMPARE(mine->userProfile().value("name").toString(), QString("Demo Traveller"));
        // The first profile is closed so that the lookup by type can only meet the page opened
        // next.
        closeAll();
        // An argument alone does not make someone else's profile one's own.
        auto *other = open<UserProfileController>("/user-profile", {{"userID", "10002"}, {"isSelf", true}});
        QVERIFY(!other->isSelf());
        QTRY_VERIFY_WITH_TIMEOUT(other->hasProfile(), 5000);
        QCOMPARE(other->userProfile().value("name").toString(), QString("Mira"));
        // Mira's public roles and scenes as the seed holds them (16 and 15).
        QTRY_COMPARE_WITH_TIMEOUT(other->roleList().size(), 16, 5000);
        // Only the presence of one name is checked, so the order of the roles is free.
        QStringList roleNames;
        for (const QVariant &role : other->roleList())
            roleNames.append(role.toMap().value("name").toString());
        QVERIFY(roleNames.contains(QString("Wren")));
        QTRY_COMPARE_WITH_TIMEOUT(other->sceneList().size(), 15, 5000);
    }

    void blockAndUnblockFromTheProfileReachTheBlockedList()
    {
        // This page is opened first and stays below the profile, so its controller can be watched
        // while the profile blocks and unblocks.
        auto *blocked = open<MyBlockAuthorController>("/my-block-author");
        QTRY_COMPARE_WITH_TIMEOUT(blocked->authorList().size(), 1, 5000);
        QCOMPARE(blocked->authorList().first().toMap().value("ID").toString(), QString("10004"));

        auto *profile = open<UserProfileController>("/user-profile", {{"userID", "10002"}, {"isSelf", false}});
        QVERIFY(!profile->isBlocked());
        QCOMPARE(profile->blockMenuLabel(), LanguageConfig::translate("Block_this_user"));
        // The same call works both ways: it blocks now, and unblocks further down when the user is
        // already blocked.
        profile->blockUser();
        QTRY_VERIFY_WITH_TIMEOUT(profile->isBlocked(), 5000);
        QVERIFY(Userservice::instance()->hasBlockedUser("10002"));
        QCOMPARE(profile->blockMenuLabel(), LanguageConfig::translate("unblock_this_user"));
        // The page below loads again: other authors now.
        QTRY_COMPARE_WITH_TIMEOUT(blocked->authorList().size(), 2, 5000);
        profile->blockUser();
        QTRY_VERIFY_WITH_TIMEOUT(!profile->isBlocked(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(blocked->authorList().size(), 1, 5000);
        // The last edit sent is the one from the second blockUser call, and it carries editType 1.
        QCOMPARE(StandinControl::requests("edit_User_AI_Block").last().toObject().value("request").toObject().value("editType").toInt(), 1);

        // Takes only the profile off; the blocked-author page is on top again with its controller
        // still in use.
        Navigator::instance()->back();
        // Unblocking a row goes by its ID; the last one leaves the placeholder.
        blocked->cancelBlockAuthor("10004");
        QTRY_VERIFY_WITH_TIMEOUT(blocked->authorList().isEmpty(), 5000);
        QCOMPARE(blocked->placeHoldType(), CommonPlaceHold::nothing);
        // The session's own set is checked too, since other pages ask it and not this list.
        QVERIFY(!Userservice::instance()->hasBlockedUser("10004"));
        // Nothing blocked: the page asks nothing.
        const int before = sent("get_User_Other_Profile");
        blocked->onRefresh();
        QCOMPARE(blocked->placeHoldType(), CommonPlaceHold::nothing);
        QCOMPARE(sent("get_User_Other_Profile"), before);
    }
};

QTEST_MAIN(TestMeService)
#include "tst_me_service.moc"
