#include <QSignalSpy>
#include <QtTest>

#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/message_service.h"
#include "services/session/official_bot_service.h"
#include "app/service_wiring.h"
#include "services/session/user_service.h"
#include "session/secret_store_double.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "foundation/shared_preferences.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

namespace {
// The result is dereferenced unchecked, so the literal passed in has to be valid JSON.
TNJson parse(const char *text)
{
    return *TNJsonUtil::parse(QByteArray(text));
}
}

class TestOfficial : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        ServiceWiring::connectSession();
        TNMessageService::instance()->initTUI();
    }

    void records()
    {
        // Numbers may arrive as text: "1200" gives 1200. Text that is no number gives 0 and does
        // not reject the record.
        const auto rank = BotRank::fromJson(parse(R"({"Bot_ID": "25", "Exp": "1200"})"));
        QCOMPARE(rank->botId, 25);
        QCOMPARE(rank->exp, 1200);
        QCOMPARE(BotRank::fromJson(parse(R"({"Bot_ID": 25, "Exp": "abc"})"))->exp, 0);

        // The second entry has neither ID nor Bot_ID and is still accepted. For isNew the number 1
        // counts as true, while a JSON true reads as false.
        const char *bot = R"({"list": [{"ID": 1, "Bot_ID": 7, "Name": "N", "Author": "A", "Bg": "b", "Cover": "c",
                               "Avator": "v", "isNew": 1, "isCollaborative": "0"},
                              {"Name": "M", "Author": "A", "Bg": "b", "Cover": "c", "Avator": "v", "isNew": true}]})";
        const auto list = OfficialBotShowListResponse::fromJson(parse(bot));
        QCOMPARE(list->list.size(), 2);
        QVERIFY(list->list[0].isNew);
        QVERIFY(!list->list[0].isCollaborative);
        QVERIFY(!list->list[1].isNew);
        // A response without a list is valid and empty, but one entry that lacks its required
        // texts rejects the whole response.
        QVERIFY(OfficialBotShowListResponse::fromJson(parse(R"({"code": 200})")) ->list.isEmpty());
        QVERIFY(!OfficialBotShowListResponse::fromJson(parse(R"({"list": [{"Name": "N"}]})")));
    }

    void storedDisplayState()
    {
        TestSupport::resetPreferences();
        QVERIFY(!OfficialBotService::getBotState(25, 1));
        QVERIFY(OfficialBotService::saveBotState({25, 1, QStringLiteral("happy"), QStringLiteral("naked")}));
        const auto state = OfficialBotService::getBotState(25, 1);
        QVERIFY(state);
        QCOMPARE(state->emotion, QStringLiteral("happy"));
        QCOMPARE(state->dress, QStringLiteral("naked"));
        // This stored state parses but has only the character's ID, so it must be treated as if
        // nothing were stored.
        SharedPreferencesTool::putString(OfficialBotState::storeKey(25, 2), QStringLiteral("{\"botId\": \"25\"}"));
        QVERIFY(!OfficialBotService::getBotState(25, 2));
    }

    void loadsWithOverlayOnlyTheFirstTime()
    {
        if (!StandinControl::available())
            QSKIP("the stand-in service is not running");
        QVERIFY(StandinControl::reset());
        // The double is set before signing in, so the password does not go to the machine's real
        // keychain.
        TNCredentialStore::instance().setSecretStore(std::make_shared<SecretStoreDouble>());
        Userservice *session = Userservice::instance();
        session->userLogin(QStringLiteral("demo@talvenor.test"), QStringLiteral("talvenor-demo"));
        QTRY_VERIFY_WITH_TIMEOUT(session->isLogin(), 10000);
        OfficialBotService *official = OfficialBotService::instance();
        // Characters and ranks are loaded separately, so both have to arrive before their values
        // are used.
        QTRY_VERIFY_WITH_TIMEOUT(official->botCount() > 0 && !official->botExp().isEmpty(), 10000);
        const BotRank first = official->botExp().first();
        QCOMPARE(official->expOf(first.botId), first.exp);
        QCOMPARE(official->expOf(-1), 0);

        // A reload with characters held shows no overlay.
        QSignalSpy overlay(TNLoading::instance(), &TNLoading::showingChanged);
        bool done = false;
        official->getOfficialProfile(this, [&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QCOMPARE(overlay.count(), 0);

        // A failed rank load keeps the previous values and says nothing.
        const QList<BotRank> before = official->botExp();
        const int toasts = TNToast::instance()->shownCount();
        QVERIFY(StandinControl::fault(QStringLiteral("status500"), QStringLiteral("get_AI_Ofiicial_Rank"), QStringLiteral("*"),
                                      {{QStringLiteral("count"), 1}}));
        done = false;
        official->getOfficialExp(this, [&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QCOMPARE(official->botExp().size(), before.size());
        // Compared with the count taken before the fault, since toasts from the sign-in may
        // already be included.
        QCOMPARE(TNToast::instance()->shownCount(), toasts);
    }
};

QTEST_MAIN(TestOfficial)
#include "tst_official.moc"
