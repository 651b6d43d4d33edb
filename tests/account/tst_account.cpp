#include <QBuffer>
#include <QImage>
#include <QtTest>

#include "features/account/common/account_common.h"
#include "features/account/edit_profile/edit_profile_controller.h"
#include "features/account/edit_profile_middle/edit_profile_middle_controller.h"
#include "features/account/edit_settings/edit_settings_controller.h"
#include "features/account/forget_pwd/forget_pwd_controller.h"
#include "features/account/quick_login/quick_login_controller.h"
#include "features/account/register_account/register_account_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "network/app_config.h"
#include "services/message_service.h"
#include "services/session/credential_store.h"
#include "app/service_wiring.h"
#include "services/session/user_service.h"
#include "session/secret_store_double.h"
#include "session/session_fixture.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_toast.h"

namespace {
// Two cases change this account's password, and later cases sign in with the one below again, so
// the account has to be back in its first state when a case starts.
const QString demoEmail = QStringLiteral("demo@talvenor.test");
const QString demoPassword = QStringLiteral("talvenor-demo");

// Toasts are compared in their translated form, so the cases hold in whatever language is active.
QString text(const QString &key) { return LanguageConfig::translate(key); }

// The lookup follows at once, so the route has to register its controller before toNamed returns.
// Cases use the result without a null check, so C has to be the type which that route registers.
template <typename C>
C *open(const QString &route, const QVariantMap &args = {})
{
    Navigator::instance()->toNamed(route, args);
    return Registry::instance().find<C>();
}

// The request the stand-in last received for a command, as sent.
QJsonObject lastSent(const QString &type)
{
    // With no request received the object is empty, and then a "does not contain" check passes by
    // itself. Cases therefore also compare a field that must be present.
    const QJsonArray list = StandinControl::requests(type);
    return list.isEmpty() ? QJsonObject() : list.last().toObject().value(QStringLiteral("request")).toObject();
}

int sentCount(const QString &type)
{
    // Converted to int because QCOMPARE wants both sides of the same type.
    return int(StandinControl::requests(type).size());
}
}

// Qt Test runs the private slots that return void in the order they are declared, and a slot
// ending in _data supplies the rows for the slot it is named after. signIn() returns bool, so it
// is not run as a case of its own.
class TestAccount : public QObject
{
    Q_OBJECT
private slots:
    // A failure here keeps all the cases from running. The session is wired once for the whole
    // run, while its state is reset in init().
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service is not running");
        ServiceWiring::connectSession();
    }

    // Runs before each case and each data row. The new secret store double keeps a password stored
    // by one case from being found by the next.
    void init()
    {
        // Nobody signed in anywhere from an earlier case.
        QVERIFY(SessionFixture::startSignedOut(std::make_shared<SecretStoreDouble>()));
    }

    // Signs the demo user in; false when the session did not say so in time.
    [[nodiscard]] bool signIn()
    {
        // The outcome is returned rather than checked here, because a failing QVERIFY would leave
        // only this helper and the case would go on signed out.
        Userservice *session = Userservice::instance();
        session->userLogin(demoEmail, demoPassword);
        return QTest::qWaitFor([session] { return session->isLogin(); }, 10000);
    }

    // ---- quick sign-in

    void signInChecksInOrder_data()
    {
        // Several rows carry more than one mistake, which pins the order of the checks: e-mail,
        // its format, password, tick. "empty password" has the tick off too and still expects the
        // password toast; only the last row gets as far as the tick.
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("toast");
        QTest::newRow("empty e-mail before the tick") << "" << "" << false << "please_enter_email_account";
        QTest::newRow("malformed e-mail") << "demo@@x" << "pw" << true << "please_check_the_email_format";
        // Three blanks do not count as empty, so the format toast is the one expected.
        QTest::newRow("blank e-mail is malformed") << "   " << "pw" << true << "please_check_the_email_format";
        QTest::newRow("empty password") << demoEmail << "" << false << "please_enter_password";
        QTest::newRow("tick off") << demoEmail << "pw" << false << "please_read_and_agree_to_the_user_rules";
    }
    void signInChecksInOrder()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, agree);
        QFETCH(QString, toast);
        auto *c = open<QuickLoginController>(QStringLiteral("/quick-login"));
        c->setEmail(email);
        c->setPassword(password);
        c->setAgreePolicy(agree);
        // false signs in from the form fields; true takes the kept account instead.
        c->login(false);
        QCOMPARE(TNToast::instance()->lastText(), text(toast));
        // A request sent by mistake needs a moment to arrive; counted at once, the zero would
        // prove nothing. The zero also relies on no login request being on record from an earlier
        // case.
        QTest::qWait(50);
        QCOMPARE(sentCount(QStringLiteral("login")), 0);
    }

    void signInFormRoadAndKeptAccount()
    {
        auto *c = open<QuickLoginController>(QStringLiteral("/quick-login"));
        QVERIFY(!c->hasKeptAccount());
        c->setEmail(demoEmail);
        c->setPassword(demoPassword);
        c->toggleAgreePolicy();
        c->toggleAgreePolicy();
        QVERIFY(!c->isAgreePolicy()); // two taps leave it off
        // The third tap turns the tick on, which the sign-in below needs.
        c->toggleAgreePolicy();
        c->login(false);
        // The page closes itself once the sign-in has succeeded, so its absence is the sign to
        // look at the request and the stored e-mail.
        QTRY_VERIFY_WITH_TIMEOUT(!Navigator::instance()->isOpen(QStringLiteral("/quick-login")), 10000);
        const QJsonObject sent = lastSent(QStringLiteral("login"));
        QCOMPARE(sent.value(QStringLiteral("username")).toString(), demoEmail);
        QCOMPARE(sent.value(QStringLiteral("method")).toString(), QStringLiteral("email"));
        QCOMPARE(sent.value(QStringLiteral("version")).toString(), AppConfig::instance().clientVersion());
        QVERIFY(!sent.contains(QStringLiteral("ID")));
        QCOMPARE(TNCredentialStore::storedEmail(), demoEmail);

        // Reopened while signed in: the kept account; the tick is the only check before the
        // kept credentials are read, and a missing password turns to the form without a word.
        auto *kept = open<QuickLoginController>(QStringLiteral("/quick-login"));
        QVERIFY(kept->hasKeptAccount());
        QCOMPARE(kept->keptName(), Userservice::instance()->userProfileModel()->name);
        kept->login(true);
        QCOMPARE(TNToast::instance()->lastText(), text(QStringLiteral("please_read_and_agree_to_the_user_rules")));
        // A new double holds no password, while the session and the stored e-mail stay as they
        // are. That is a kept account whose password cannot be read.
        TNCredentialStore::instance().setSecretStore(std::make_shared<SecretStoreDouble>());
        kept->setAgreePolicy(true);
        // The last toast would look the same whether or not a new one came, so silence is shown by
        // the counters standing still.
        const int toasts = TNToast::instance()->shownCount();
        const int logins = sentCount(QStringLiteral("login"));
        kept->login(true);
        // Polled, since the password is read through a callback and the page turns to the form
        // only after that.
        QTRY_VERIFY(!kept->hasKeptAccount());
        QCOMPARE(TNToast::instance()->shownCount(), toasts);
        QCOMPARE(sentCount(QStringLiteral("login")), logins);
    }

    // Without a keychain the page says so, once per installation; with one it says nothing.
    void noKeychainIsSaidOnce()
    {
        auto *withKeychain = open<QuickLoginController>(QStringLiteral("/quick-login"));
        // The notice may come after the page has opened, so its absence is checked only after a
        // pause.
        QTest::qWait(50);
        QVERIFY(!withKeychain->keychainNotice());
        // Closes the page, so that the next opening asks about the keychain anew.
        Navigator::instance()->back();
        auto store = std::make_shared<SecretStoreDouble>();
        store->available = false;
        TNCredentialStore::instance().setSecretStore(store);
        auto *first = open<QuickLoginController>(QStringLiteral("/quick-login"));
        QTRY_VERIFY(first->keychainNotice());
        Navigator::instance()->back();
        // The store is still the one without a keychain, so what keeps this opening quiet is that
        // the notice was already given.
        auto *again = open<QuickLoginController>(QStringLiteral("/quick-login"));
        QTest::qWait(50);
        QVERIFY(!again->keychainNotice());
    }

    void keptAccountLogOutEvenOffline()
    {
        QVERIFY(signIn());
        auto *c = open<QuickLoginController>(QStringLiteral("/quick-login"));
        QVERIFY(c->hasKeptAccount());
        // Armed after the sign-in, so that the failure meets the log-out alone.
        QVERIFY(StandinControl::imFail(QStringLiteral("logout"), 6208, 1, false, QStringLiteral("offline")));
        c->logoutclick();
        // The failed log-out still ends the session and forgets the kept account and its e-mail.
        // The failure shows only in the toast, and the page stays open.
        QTRY_VERIFY_WITH_TIMEOUT(!c->hasKeptAccount(), 10000);
        QVERIFY(!Userservice::instance()->isLogin());
        QVERIFY(TNCredentialStore::storedEmail().isEmpty());
        QCOMPARE(TNToast::instance()->lastText(), text(QStringLiteral("log_out_im_failed")));
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/quick-login"));
    }

    void closedSignInPageWhileSigningIn()
    {
        auto *c = open<QuickLoginController>(QStringLiteral("/quick-login"));
        c->setEmail(demoEmail);
        c->setPassword(demoPassword);
        c->setAgreePolicy(true);
        c->login(false);
        // From here on the controller may be gone, so the case looks at the session alone. The
        // sign-in has to finish without the page that began it.
        Navigator::instance()->back(); // the page closes with the sign-in in flight
        QTRY_VERIFY_WITH_TIMEOUT(Userservice::instance()->isLogin(), 10000);
    }

    // ---- registration

    void codeRequestChecksInOrder_data()
    {
        // Here the tick comes first, unlike on the sign-in page, where it is the last check. The
        // field holds only the part before the @; the suffix is chosen separately.
        QTest::addColumn<QString>("local");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("toast");
        QTest::newRow("tick off before empty") << "" << false << "please_read_and_agree_to_the_user_rules";
        QTest::newRow("empty local part") << "" << true << "please_enter_email_account";
        QTest::newRow("blank local part") << "  " << true << "please_check_the_email_format";
        QTest::newRow("doubled dot") << "a..b" << true << "please_check_the_email_format";
        // Mail syntax permits a quoted local part, but this form refuses it.
        QTest::newRow("quoted") << "\"a b\"" << true << "please_check_the_email_format";
    }
    void codeRequestChecksInOrder()
    {
        QFETCH(QString, local);
        QFETCH(bool, agree);
        QFETCH(QString, toast);
        auto *c = open<RegisterAccountController>(QStringLiteral("/register-account"));
        // Set by name through the property system, as a binding in QML would do. A misspelt name
        // would only create a dynamic property and leave the field empty.
        c->setProperty("email", local);
        // The tick starts off, so a single call sets it.
        if (agree)
            c->agreePolicy();
        c->sendVerify();
        QCOMPARE(TNToast::instance()->lastText(), text(toast));
        QTest::qWait(50);
        QCOMPARE(sentCount(QStringLiteral("regis_Code_Send")), 0);
    }

    void registrationChecksInOrder_data()
    {
        // Each row fails at one check and is filled in properly for the checks before it. The
        // order is tick, local part, its format, code, password, confirmation.
        QTest::addColumn<QStringList>("fields"); // local, code, password, confirmation
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("toast");
        QTest::newRow("tick off") << QStringList{"a", "1", "p", "p"} << false << "please_read_and_agree_to_the_user_rules";
        // A blank local part counts as empty here, while the code request calls the same input
        // malformed.
        QTest::newRow("blank local part") << QStringList{"  ", "1", "p", "p"} << true << "please_enter_email_account";
        QTest::newRow("local part rule") << QStringList{"a!b", "1", "p", "p"} << true << "please_check_the_email_format";
        QTest::newRow("blank code") << QStringList{"a", " ", "p", "p"} << true << "please_enter_verification_code";
        // Both passwords are the same two blanks, so the toast can only come from the password
        // check and not from the comparison.
        QTest::newRow("blank password") << QStringList{"a", "1", "  ", "  "} << true << "please_enter_password";
        // An empty confirmation has no toast of its own on this page and counts as a mismatch. The
        // password page below has one.
        QTest::newRow("empty confirmation") << QStringList{"a", "1", "p", ""} << true << "the_two_passwords_do_not_match";
        // " p" and "p" differ, since passwords are compared without trimming.
        QTest::newRow("blanks kept") << QStringList{"a", "1", " p", "p"} << true << "the_two_passwords_do_not_match";
    }
    void registrationChecksInOrder()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, agree);
        QFETCH(QString, toast);
        auto *c = open<RegisterAccountController>(QStringLiteral("/register-account"));
        c->setProperty("email", fields[0]);
        c->setProperty("verifyCode", fields[1]);
        c->setProperty("password", fields[2]);
        c->setProperty("confirmPassword", fields[3]);
        if (agree)
            c->agreePolicy();
        c->registedCommit();
        QCOMPARE(TNToast::instance()->lastText(), text(toast));
        QTest::qWait(50);
        QCOMPARE(sentCount(QStringLiteral("regis_Code_Verify")), 0);
    }

    void registrationRoadEndToEnd()
    {
        // Puts the sign-in page under the registration page, so that the stack at the end shows
        // which of the two was removed.
        Navigator::instance()->toNamed(QStringLiteral("/quick-login"));
        auto *c = open<RegisterAccountController>(QStringLiteral("/register-account"));
        // The address is built from the same list entry, so the request below shows whether the
        // chosen suffix was used.
        c->setEmailSuffix(c->emailSuffixList().value(1));
        const QString address = QStringLiteral("first.last+tag") + c->emailSuffixList().value(1);
        c->setProperty("email", QStringLiteral("first.last+tag"));
        c->agreePolicy();
        c->sendVerify();
        // The countdown starts only after the service has accepted the request, and the poll has
        // to see 60 before the first tick.
        QTRY_COMPARE_WITH_TIMEOUT(c->countdown(), 60, 10000);
        QCOMPARE(c->verifyButtonTitle(), QStringLiteral("60 s"));
        QCOMPARE(TNToast::instance()->lastText(),
                 LanguageConfig::instance()->tf(QStringLiteral("verification_email_has_been_sent_to"), {address}));
        const QJsonObject sent = lastSent(QStringLiteral("regis_Code_Send"));
        QCOMPARE(sent.value(QStringLiteral("username")).toString(), address);
        QCOMPARE(sent.value(QStringLiteral("method")).toString(), QStringLiteral("email"));
        QVERIFY(!sent.contains(QStringLiteral("ID")) && !sent.contains(QStringLiteral("verify")));
        c->sendVerify(); // ignored while the countdown runs
        QTest::qWait(50);
        QCOMPARE(sentCount(QStringLiteral("regis_Code_Send")), 1);

        // The code is fetched from the service, since no mail can be read here.
        const QString code = StandinControl::lastCode(address, QStringLiteral("register"));
        QVERIFY(!code.isEmpty());
        c->setProperty("verifyCode", code);
        // The outer blanks must reach the service untouched; a trim anywhere on the way would show
        // in the "userpass" comparison and in the second sign-in.
        c->setProperty("password", QStringLiteral(" new pass "));
        c->setProperty("confirmPassword", QStringLiteral(" new pass "));
        c->registedCommit();
        Userservice *session = Userservice::instance();
        QTRY_VERIFY_WITH_TIMEOUT(session->isLogin(), 10000);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/edit-profile"));
        // The registration page is gone and the editor lies directly on the sign-in page, so going
        // back does not lead to the finished form.
        QCOMPARE(Navigator::instance()->routeStack(),
                 (QStringList{QStringLiteral("/settings"), QStringLiteral("/quick-login"), QStringLiteral("/edit-profile")}));
        auto *editor = Registry::instance().find<EditProfileController>();
        QVERIFY(editor->isRegisted());
        QCOMPARE(lastSent(QStringLiteral("regis_Code_Verify")).value(QStringLiteral("userpass")).toString(), QStringLiteral(" new pass "));
        QCOMPARE(TNCredentialStore::storedEmail(), address);
        // Until it is edited, the name is the whole local part, "+tag" included.
        QCOMPARE(session->userProfileModel()->name, QStringLiteral("first.last+tag"));

        // The new account signs in with what registration kept.
        Navigator::instance()->reset();
        // Emptied after the navigator's reset, so that no controller of the old pages is found on
        // the new stack.
        Registry::instance().clear();
        Navigator::instance()->toNamed(QStringLiteral("/settings"));
        // Registration has already signed the session in, so isLogin() would prove nothing. The
        // callback's own result is awaited; a refusal leaves ok false and the wait runs out.
        bool ok = false;
        Userservice::instance()->userLogin(address, QStringLiteral(" new pass "), 0, this, [&ok](bool r) { ok = r; });
        QTRY_VERIFY_WITH_TIMEOUT(ok, 10000);
    }

    void countdownTicks()
    {
        // The ticks are made by hand, and no event loop runs meanwhile, so the case needs no real
        // minute and the timer adds no ticks of its own.
        CodeCountdown countdown;
        countdown.start();
        QCOMPARE(countdown.title(), QStringLiteral("60 s"));
        countdown.tick();
        QCOMPARE(countdown.title(), QStringLiteral("59 s"));
        // One tick has led to 59, and these 59 lead to 0. The timer still runs at 0; the 61st tick
        // stops it and offers sending again.
        for (int i = 0; i < 59; ++i)
            countdown.tick();
        QCOMPARE(countdown.title(), QStringLiteral("0 s"));
        QVERIFY(countdown.timer()->isActive());
        countdown.tick();
        QCOMPARE(countdown.title(), text(QStringLiteral("re_send")));
        QVERIFY(!countdown.timer()->isActive());
    }

    // ---- password reset and change

    void passwordChecksInOrder_data()
    {
        // The order is e-mail, its format, code, password, confirmation, comparison; this page has
        // no tick. The first row leaves everything empty and expects the e-mail toast.
        QTest::addColumn<QStringList>("fields"); // e-mail, code, password, confirmation
        QTest::addColumn<QString>("toast");
        QTest::newRow("empty e-mail") << QStringList{"", "", "", ""} << "please_enter_email_account";
        // An address literal in brackets is valid mail syntax, yet it is refused here.
        QTest::newRow("bracketed domain") << QStringList{"a@[1.2.3.4]", "1", "p", "p"} << "please_check_the_email_format";
        QTest::newRow("empty code") << QStringList{demoEmail, "", "p", "p"} << "please_enter_verification_code";
        QTest::newRow("empty password") << QStringList{demoEmail, "1", "", "p"} << "please_enter_password";
        QTest::newRow("empty confirmation") << QStringList{demoEmail, "1", "p", ""} << "please_confirm_password";
        QTest::newRow("differs") << QStringList{demoEmail, "1", "p", "q"} << "the_two_passwords_do_not_match";
    }
    void passwordChecksInOrder()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, toast);
        auto *c = open<ForgetPwdController>(QStringLiteral("/forget-pwd"), {});
        c->setProperty("email", fields[0]);
        c->setProperty("verifyCode", fields[1]);
        c->setProperty("password", fields[2]);
        c->setProperty("confirmPassword", fields[3]);
        c->commit();
        QCOMPARE(TNToast::instance()->lastText(), text(toast));
        QTest::qWait(50);
        QCOMPARE(sentCount(QStringLiteral("login_Forget_Verify")), 0);
    }

    void resetReplacesTheKeptPassword()
    {
        QVERIFY(signIn());
        // Polled, as the e-mail may be stored a little after the session reports the sign-in.
        QTRY_COMPARE(TNCredentialStore::storedEmail(), demoEmail);
        Navigator::instance()->toNamed(QStringLiteral("/quick-login"));
        auto *c = open<ForgetPwdController>(QStringLiteral("/forget-pwd"), {});
        QVERIFY(!c->isChangePwd());
        // A domain without a dot is refused. The toast is there when the call returns, so no wait
        // is needed before the comparison.
        c->setProperty("email", QStringLiteral("demo@talvenor"));
        c->startTimer();
        QCOMPARE(TNToast::instance()->lastText(), text(QStringLiteral("please_check_the_email_format")));
        c->setProperty("email", demoEmail);
        c->startTimer();
        QTRY_COMPARE_WITH_TIMEOUT(c->countdown(), 60, 10000);
        c->setProperty("verifyCode", StandinControl::lastCode(demoEmail, QStringLiteral("reset")));
        c->setProperty("password", QStringLiteral("fresh-pass"));
        c->setProperty("confirmPassword", QStringLiteral("fresh-pass"));
        c->commit();
        // A reset closes the page and uncovers the sign-in page opened beneath it.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QStringLiteral("/quick-login"), 10000);
        QCOMPARE(TNToast::instance()->lastText(), text(QStringLiteral("password_change_success")));
        const QJsonObject sent = lastSent(QStringLiteral("login_Forget_Verify"));
        QCOMPARE(sent.value(QStringLiteral("userpass")).toString(), QStringLiteral("fresh-pass"));
        QVERIFY(!sent.contains(QStringLiteral("ID")));
        QString kept;
        // The password arrives through the callback, so the comparison polls. It must be the new
        // one, or the next sign-in with the kept account would send the old password.
        TNCredentialStore::instance().readPassword(this, [&kept](const QString &p) { kept = p; });
        QTRY_COMPARE(kept, QStringLiteral("fresh-pass"));
    }

    void changeEndsInLogOut()
    {
        QVERIFY(signIn());
        QTRY_COMPARE(TNCredentialStore::storedEmail(), demoEmail);
        // This argument decides the ending: a plain reset keeps the account with its new password,
        // while a change signs out and forgets it.
        auto *c = open<ForgetPwdController>(QStringLiteral("/forget-pwd"), {{QStringLiteral("isChangePwd"), true}});
        c->setProperty("email", demoEmail);
        c->startTimer();
        QTRY_COMPARE_WITH_TIMEOUT(c->countdown(), 60, 10000);
        // A change uses the same kind of code as a reset.
        c->setProperty("verifyCode", StandinControl::lastCode(demoEmail, QStringLiteral("reset")));
        c->setProperty("password", QStringLiteral("changed-pass"));
        c->setProperty("confirmPassword", QStringLiteral("changed-pass"));
        c->commit();
        QTRY_VERIFY_WITH_TIMEOUT(!Userservice::instance()->isLogin(), 10000);
        QTRY_COMPARE(Navigator::instance()->routeStack(), (QStringList{QStringLiteral("/settings"), QStringLiteral("/quick-login")}));
        QVERIFY(TNCredentialStore::storedEmail().isEmpty());
        QVERIFY(!TNCredentialStore::instance().hasStoredPassword());
        // The case did not open this page; the log-out did, and it must offer the form rather than
        // a kept account.
        auto *login = Registry::instance().find<QuickLoginController>();
        QVERIFY(!login->hasKeptAccount());
    }

    // ---- profile and persona

    void profileSave()
    {
        QVERIFY(signIn());
        Userservice *session = Userservice::instance();
        auto *c = open<EditProfileController>(QStringLiteral("/edit-profile"), {});
        QCOMPARE(c->nickname(), session->userProfileModel()->name);
        // The setter accepts blanks; commit() is what refuses them, nickname first and description
        // second.
        QVERIFY(c->setNickname(QStringLiteral("  ")));
        c->commit();
        QCOMPARE(TNToast::instance()->lastText(), text(QStringLiteral("please_enter_nickname")));
        QVERIFY(c->setNickname(QStringLiteral(" Mira ")));
        QVERIFY(c->setSignature(QStringLiteral(" ")));
        c->commit();
        QCOMPARE(TNToast::instance()->lastText(), text(QStringLiteral("please_enter_description")));
        QVERIFY(!c->setNickname(QString(101, QChar(0x4E2D)))); // 303 bytes: refused whole
        QCOMPARE(c->nickname(), QStringLiteral(" Mira "));
        c->setSignature(QStringLiteral("Hello"));
        c->setGender(0);

        // A new avatar goes as base64; the service's answer is read back into the session.
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        c->setChosenAvatar(png);
        c->commit();
        // The toast before this one had another text, so waiting for the text is enough here.
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), text(QStringLiteral("profile_change_success")), 10000);
        const QJsonObject sent = lastSent(QStringLiteral("edit_User_Self_Profile"));
        QCOMPARE(sent.value(QStringLiteral("name")).toString(), QStringLiteral(" Mira "));
        // toInt() gives 0 for a text or a missing field as well, so the type is checked before the
        // value.
        QVERIFY(sent.value(QStringLiteral("gender")).isDouble());
        QCOMPARE(sent.value(QStringLiteral("gender")).toInt(), 0);
        QCOMPARE(sent.value(QStringLiteral("bg_profile")).toString(), QString());
        // The picture's own bytes must arrive, not a picture encoded again.
        QCOMPARE(QByteArray::fromBase64(sent.value(QStringLiteral("avatar")).toString().toLatin1()), png);
        QCOMPARE(session->userProfileModel()->name, QStringLiteral(" Mira "));
        QVERIFY(!session->userProfileModel()->verify.isEmpty());
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/settings"));

        // Without a new picture the current one is fetched and re-sent; a fetch that does not
        // answer 200 stops the save with a toast.
        auto *again = open<EditProfileController>(QStringLiteral("/edit-profile"), {});
        // The expected text is already the last toast from the first save, so only a higher count
        // shows that the second save has ended.
        const int toasts = TNToast::instance()->shownCount();
        again->commit();
        QTRY_VERIFY_WITH_TIMEOUT(TNToast::instance()->shownCount() > toasts, 10000);
        QCOMPARE(TNToast::instance()->lastText(), text(QStringLiteral("profile_change_success")));
        QCOMPARE(QByteArray::fromBase64(lastSent(QStringLiteral("edit_User_Self_Profile")).value(QStringLiteral("avatar")).toString().toLatin1()), png);

        // A changed copy goes into the session, and the page opened next takes its avatar address
        // from there.
        TNUserProfileModel broken = *session->userProfileModel();
        // Nothing normally listens on port 1 of the local machine, so the fetch is refused at once
        // instead of running into a timeout.
        broken.avatar = QStringLiteral("http://127.0.0.1:1/files/none.png");
        session->saveUserProfileInfo(broken);
        const int edits = sentCount(QStringLiteral("edit_User_Self_Profile"));
        auto *third = open<EditProfileController>(QStringLiteral("/edit-profile"), {});
        third->commit();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), text(QStringLiteral("avatar_download_failed")), 10000);
        // The failed fetch must stop the save before its request, so the count stays where it was.
        QCOMPARE(sentCount(QStringLiteral("edit_User_Self_Profile")), edits);
    }

    void cardBackgroundSave()
    {
        QVERIFY(signIn());
        Userservice *session = Userservice::instance();
        // Copied by value, since the save replaces what the session's profile holds.
        const TNUserProfileModel before = *session->userProfileModel();
        // The page that the save has to return to.
        Navigator::instance()->toNamed(QStringLiteral("/user-profile"));
        auto *c = open<EditProfileMiddlePageController>(QStringLiteral("/edit-profile-middle-page"), {});
        QImage picture(32, 18, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const int toasts = TNToast::instance()->shownCount();
        // This save changes the background alone, but the request carries the other fields too, so
        // each is compared with the copy taken before.
        c->saveBackground(png);
        QTRY_VERIFY_WITH_TIMEOUT(TNToast::instance()->shownCount() > toasts, 10000);
        QCOMPARE(TNToast::instance()->lastText(), text(QStringLiteral("profile_change_success")));
        const QJsonObject sent = lastSent(QStringLiteral("edit_User_Self_Profile"));
        QCOMPARE(QByteArray::fromBase64(sent.value(QStringLiteral("bg_profile")).toString().toLatin1()), png);
        // The profile editor sends the gender as a number; this page passes on the session's text
        // as it is.
        QVERIFY(sent.value(QStringLiteral("gender")).isString()); // the stored text, unchanged
        QCOMPARE(sent.value(QStringLiteral("gender")).toString(), before.gender);
        QCOMPARE(sent.value(QStringLiteral("name")).toString(), before.name);
        QVERIFY(!sent.value(QStringLiteral("avatar")).toString().isEmpty()); // the current avatar, re-sent
        // The service picks the new address, so the case can only say that it changed.
        QVERIFY(session->userProfileModel()->bg_profile != before.bg_profile);
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/user-profile"));
    }

    void personaNeedsALoadBeforeSaving()
    {
        QVERIFY(signIn());
        // Armed before the page opens, because the page loads the persona by itself. It counts for
        // one request, so the load() further down gets through.
        QVERIFY(StandinControl::fault(QStringLiteral("status500"), QStringLiteral("get_User_AI_Profile"), QStringLiteral("*"),
                                      {{QStringLiteral("count"), 1}}));
        auto *c = open<EditSettingsController>(QStringLiteral("/edit_settings"));
        QTRY_VERIFY_WITH_TIMEOUT(c->loadFailed(), 10000);
        // After the failed load nothing may be sent: the fields do not hold the stored persona,
        // and a save would replace it.
        c->editCommit();
        QCOMPARE(TNToast::instance()->lastText(), text(QStringLiteral("persona_not_loaded")));
        QTest::qWait(50);
        QCOMPARE(sentCount(QStringLiteral("edit_User_AI_Profile")), 0);

        c->load();
        QTRY_VERIFY_WITH_TIMEOUT(c->loaded(), 10000);
        QVERIFY(!c->setIntro(QString(1334, QChar(0x4E2D)))); // 4002 bytes
        // 1333 characters of 3 bytes and one of 1 byte make 4000, which is accepted. The limit
        // counts UTF-8 bytes, not characters.
        QVERIFY(c->setIntro(QString(1333, QChar(0x4E2D)) + QStringLiteral("a")));
        QCOMPARE(c->introBytes(), 4000);
        c->editClear();
        QCOMPARE(TNToast::instance()->lastText(), text(QStringLiteral("cleared")));
        QCOMPARE(c->introBytes(), 0);
        // Unlike the profile editor, this page saves empty fields; clearing and then saving is how
        // a persona is emptied. The gender goes out as 2 after a clear.
        c->editCommit();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), text(QStringLiteral("setting_change_success")), 10000);
        const QJsonObject sent = lastSent(QStringLiteral("edit_User_AI_Profile"));
        QCOMPARE(sent.value(QStringLiteral("name")).toString(), QString());
        QCOMPARE(sent.value(QStringLiteral("intro")).toString(), QString());
        QCOMPARE(sent.value(QStringLiteral("gender")).toInt(), 2);
        QVERIFY(sent.value(QStringLiteral("gender")).isDouble());
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/settings"));
    }
};

// The generated moc source is included below because the class with Q_OBJECT is defined in this
// .cpp and not in a header.
QTEST_MAIN(TestAccount)
#include "tst_account.moc"
