// The update check and the reward sheet against the local stand-in service.
#include <QtTest>

#include <QJsonArray>

#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "services/tn_update_util.h"
#include "framework/navigator.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_reward_sheet.h"
#include "ui/tn_toast.h"

// Drives the update check and the reward sheet end to end against a local service whose store and
// faults each test sets first. The update tests plant a version record or a fault, run one check
// through runCheck(), then compare the stored version, the dialog and the toast count. The gift
// test feeds the sheet a session and walks it through a refusal, a dropped connection and a
// confirmed resend. Dialog, loading, toast, navigator and preferences are shared by the whole
// process, so init() and cleanup() run around every data row.
class TestUiStandin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void updateCheck_data();
    void updateCheck();
    void updateCheckBrokenAnswers_data();
    void updateCheckBrokenAnswers();
    void rewardGift();

private:
    bool runCheck();
};

void TestUiStandin::initTestCase()
{
    TestSupport::initialise();
    // A failure here makes Qt Test skip all the test functions, so a missing service gives one
    // clear message instead of a timeout per row.
    QVERIFY2(StandinControl::available(), "needs the stand-in fixture");
}

void TestUiStandin::init()
{
    QVERIFY(StandinControl::reset());
    Navigator::instance()->reset();
    Navigator::instance()->toNamed("/root-tabbar");
    // Without this, a version stored by an earlier row could satisfy the next one, and the
    // broken-answer rows could not expect the key to be absent.
    SharedPreferencesTool::remove(TNVersionUtil::newestVersionKey);
}

void TestUiStandin::cleanup()
{
    // The mandatory row ends with its notice still open, so it has to be closed from here.
    TNDialog::instance()->close();
    TNLoading::instance()->closeAll();
}

// Returns false if checkFinished does not arrive within 20 seconds. wait() counts only signals
// that come after it starts, so the check must finish from the event loop and not inside
// getVersionInfo().
bool TestUiStandin::runCheck()
{
    QSignalSpy finished(AppUpdateController::instance(), &AppUpdateController::checkFinished);
    AppUpdateController::instance()->getVersionInfo();
    return finished.wait(20000);
}

void TestUiStandin::updateCheck_data()
{
    QTest::addColumn<QJsonObject>("version");
    QTest::addColumn<int>("kind"); // 0 none, 1 optional, 2 mandatory
    QTest::addColumn<QString>("stored");
    const QString url = "https://www.talvenor.invalid/download";
    QTest::newRow("newer") << QJsonObject{{"version", "20108"}, {"update", "20100"}, {"url", url}, {"content", "notes"}} << 1 << "20108";
    // Differs from the row above in the update code: 20100 gives a notice that can be dismissed,
    // 20108 one that cannot.
    QTest::newRow("mandatory") << QJsonObject{{"version", "20108"}, {"update", "20108"}, {"url", url}} << 2 << "20108";
    QTest::newRow("equal") << QJsonObject{{"version", "20107"}, {"update", "20100"}, {"url", url}} << 0 << "20107";
    // An empty version must not be stored as such: the key ends up as 20107, the same as in the
    // equal row.
    QTest::newRow("empty version") << QJsonObject{{"version", ""}, {"url", url}} << 0 << "20107";
    // The text is stored as received, yet it raises no notice.
    QTest::newRow("dotted version") << QJsonObject{{"version", "2.1.8"}, {"update", "20100"}, {"url", url}} << 0 << "2.1.8";
    // Without an update code the answer says nothing about whether to update: no notice.
    QTest::newRow("no update member") << QJsonObject{{"version", "20108"}, {"url", url}} << 0 << "20108";
    QTest::newRow("blank url") << QJsonObject{{"version", "20108"}, {"update", "20100"}, {"url", ""}} << 0 << "20108";
}

void TestUiStandin::updateCheck()
{
    QFETCH(QJsonObject, version);
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QVERIFY(StandinControl::setStore("app", QJsonObject{{"version", version}}));
    QVERIFY(runCheck());
    QCOMPARE(SharedPreferencesTool::getString(TNVersionUtil::newestVersionKey), stored);
    // There is no polling here, so the notice must already be up when runCheck() returns.
    QCOMPARE(TNDialog::instance()->isShowing(), kind != 0);
    if (kind != 0) {
        QCOMPARE(TNDialog::instance()->kind(), int(TNDialog::Frame));
        const QVariantMap props = TNDialog::instance()->contentProperties();
        QCOMPARE(props.value("mandatory").toBool(), kind == 2);
        QCOMPARE(TNDialog::instance()->barrierDismissible(), kind == 1);
        QCOMPARE(props.value("url").toString(), version.value("url").toString());
        TNDialog::instance()->backPressed();
        QCOMPARE(TNDialog::instance()->isShowing(), kind == 2); // the back key never closes a mandatory notice
    }
    // The command carries its type and language only.
    const QJsonArray log = StandinControl::requests("get_Version");
    // Guards last(), which needs a non-empty array.
    QVERIFY(!log.isEmpty());
    const QJsonObject request = log.last().toObject().value("request").toObject();
    QCOMPARE(request.value("language").toString(), LanguageUtil::languageCode());
    QVERIFY(!request.contains("ID"));
    QVERIFY(!request.contains("verify"));
}

void TestUiStandin::updateCheckBrokenAnswers_data()
{
    QTest::addColumn<QJsonObject>("fault");
    // The same code as in the newer row, but as a JSON number instead of a string, which must
    // count as a broken answer.
    QTest::newRow("version is a number")
        << QJsonObject{{"kind", "answer"}, {"body", QJsonObject{{"code", 200}, {"version", 20108}, {"url", "https://x.invalid"}}}};
    QTest::newRow("not an object") << QJsonObject{{"kind", "json_string"}};
    QTest::newRow("server error") << QJsonObject{{"kind", "status500"}};
    QTest::newRow("refused") << QJsonObject{{"kind", "answer"}, {"body", QJsonObject{{"code", 1001}, {"error", "no"}}}};
}

void TestUiStandin::updateCheckBrokenAnswers()
{
    QFETCH(QJsonObject, fault);
    fault.insert("type", "get_Version");
    fault.insert("line", "*");
    fault.insert("count", 1);
    QVERIFY(StandinControl::fault(fault));
    // The count runs on across tests, so it is compared with its value before the check and not
    // with zero.
    const int toasts = TNToast::instance()->shownCount();
    QVERIFY(runCheck());
    QVERIFY(!TNDialog::instance()->isShowing());
    QVERIFY(!SharedPreferencesTool::contains(TNVersionUtil::newestVersionKey));
    QCOMPARE(TNToast::instance()->shownCount(), toasts); // every failure is silent
}

void TestUiStandin::rewardGift()
{
    const QJsonObject session = StandinControl::newSession("10001");
    QVERIFY(session.contains("verify"));
    QString balance = "0";
    // The source reports a balance of "0" throughout, yet the gift of 100 below is expected to
    // succeed, so the sheet must not block on this figure.
    TNRewardSheetModel::setSessionSource([&] {
        return QVariantMap{{"ID", session.value("ID").toString()}, {"verify", session.value("verify").toString()},
                           {"credit_paid", balance}};
    });
    int refreshed = 0;
    TNRewardSheetModel::setBalanceRefresher([&](QObject *, std::function<void()> done) {
        ++refreshed;
        done();
    });

    // A gift beyond the balance: the service's text, the confirm page stays, no resend warning.
    TNRewardSheetModel tooMuch;
    tooMuch.setGiftID("10002");
    tooMuch.startCustomEntry();
    tooMuch.editCustomText("9999999999");
    // The first ack() leads to the confirm page, 1; the second one sends.
    tooMuch.ack();
    QCOMPARE(tooMuch.page(), 1);
    tooMuch.ack();
    // The condition is tested at once, so this waits for the answer only if ack() sets sending()
    // before it returns.
    QTRY_VERIFY_WITH_TIMEOUT(!tooMuch.sending(), 20000);
    QCOMPARE(tooMuch.page(), 1);
    QVERIFY(!tooMuch.resendNeedsConfirm());
    QVERIFY(!TNLoading::instance()->showing());
    QVERIFY(!TNToast::instance()->lastText().isEmpty());

    // A lost connection: the balance is refreshed and a second try asks first.
    QVERIFY(StandinControl::fault("reset", "gift_User_Credit"));
    TNRewardSheetModel model;
    model.setGiftID("10002");
    model.chooseAmount(100);
    model.setMessage("thanks");
    model.ack();
    model.ack();
    QTRY_VERIFY_WITH_TIMEOUT(!model.sending(), 20000);
    QVERIFY(model.resendNeedsConfirm());
    // The counter spans both models, so this also shows that the refused gift triggered no
    // refresh.
    QCOMPARE(refreshed, 1);
    QVERIFY(StandinControl::clearFaults());
    // With a resend pending, ack() opens a dialog first, and the gift goes out only after
    // confirmTapped().
    model.ack();
    QVERIFY(TNDialog::instance()->isShowing());
    TNDialog::instance()->confirmTapped();
    QTRY_VERIFY_WITH_TIMEOUT(!model.sending(), 20000);
    QCOMPARE(model.page(), 2);
    const QJsonObject store = StandinControl::store();
    const QJsonArray gifts = store.value("gifts").toArray();
    // One gift from three attempts: neither the refused one nor the dropped one may leave an
    // entry.
    QCOMPARE(gifts.size(), 1);
    QCOMPARE(gifts.first().toObject().value("amount").toInt(), 100);
    QCOMPARE(gifts.first().toObject().value("message").toString(), QStringLiteral("thanks"));
    // Both callbacks hold references to locals of this function and are set statically, so they
    // must be removed before those locals go out of scope.
    TNRewardSheetModel::setSessionSource({});
    TNRewardSheetModel::setBalanceRefresher({});
}

QTEST_MAIN(TestUiStandin)
#include "tst_ui_standin.moc"
