#include <QtTest>

#include "foundation/shared_preferences.h"
#include "foundation/tn_profile_files.h"
#include "network/tn_encryption_service.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "services/message_service.h"
#include "services/session/credential_store.h"
#include "services/session/database_service.h"
#include "services/session/official_bot_service.h"
#include "app/service_wiring.h"
#include "services/session/user_service.h"
#include "session/secret_store_double.h"
#include "session/session_fixture.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_toast.h"

namespace {
const QString demoEmail = QStringLiteral("demo@talvenor.test");
const QString demoPassword = QStringLiteral("talvenor-demo");

// Notes observer calls by name in the order they arrive. The two bases serve the two arguments of
// addObserver, which is given the same object once as a QObject and once as an observer.
class Recorder : public QObject, public UserProfileObserver
{
public:
    QStringList events;
    void userLogined() override { events << QStringLiteral("logined"); }
    void userProfileModelUpdate(const TNUserProfileModel &) override { events << QStringLiteral("profile"); }
    void userAssetsModelUpdate(const TNUserAssertsModel &) override { events << QStringLiteral("assets"); }
    void blockAuthotChanged(const QVariantList &) override { events << QStringLiteral("block"); }
    void userLogout() override { events << QStringLiteral("logout"); }
};

// Gives the API line each recorded request came in on, in request order, so that a retry sequence
// can be compared as one list.
QStringList linesOf(const QJsonArray &requests)
{
    QStringList lines;
    for (const QJsonValue &r : requests)
        lines << r.toObject().value(QStringLiteral("line")).toString();
    return lines;
}

// Counts how often a route is on the stack, which tells a page opened once from one opened again
// on top of itself.
int openCount(const QString &route)
{
    return int(Navigator::instance()->routeStack().count(route));
}
}

class TestSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        // A failure here stops the run before any case, where a skip would let a missing service
        // pass unnoticed.
        QVERIFY2(StandinControl::available(), "the stand-in service is not running");
        ServiceWiring::connectSession();
    }

    // The double is stored in the member while it is passed on, so a case can still change its
    // behaviour after the credential store has it.
    void init()
    {
        // Nobody signed in anywhere from an earlier case.
        QVERIFY(SessionFixture::startSignedOut(store = std::make_shared<SecretStoreDouble>(),
                                                   // a page that makes no service calls of its own
                                                   QStringLiteral("/tn-customer-service")));
    }

    // Qt Test runs only private slots that return void and take no arguments, so this and signIn()
    // are helpers and not cases. It has to be called before the case first asks for Userservice,
    // which looks for kept credentials.
    void keepCredentials(const QString &email, const QString &password)
    {
        TNCredentialStore::saveEmail(email);
        bool saved = false;
        // The flag means that saving has finished, not that it succeeded; the result is ignored.
        TNCredentialStore::instance().savePassword(password, this, [&saved](bool) { saved = true; });
        QTRY_VERIFY(saved);
    }

    Userservice *signIn()
    {
        Userservice *session = Userservice::instance();
        session->userLogin(demoEmail, demoPassword);
        // The macro leaves its function with a plain return, which does not compile where a
        // pointer is returned, so it sits in a lambda. A timeout is recorded as a failure, but the
        // caller still gets the session and goes on.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(session->isLogin(), 10000); }();
        return session;
    }

    // There is no userLogin call: asking for the service while credentials are kept is what starts
    // the sign-in.
    void automaticSignInFromKeptCredentials()
    {
        keepCredentials(demoEmail, demoPassword);
        Recorder recorder;
        Userservice *session = Userservice::instance();
        // The observer is added while the sign-in is still under way, so it hears the events from
        // the first one.
        session->addObserver(&recorder, &recorder);
        QTRY_VERIFY_WITH_TIMEOUT(session->isLogin(), 10000);
        QCOMPARE(session->userProfileModel()->ID, QStringLiteral("10001"));
        QVERIFY(!session->userProfileModel()->verify.isEmpty());
        QCOMPARE(StandinControl::requests(QStringLiteral("login")).size(), 1);
        // The stored profile has neither the session token nor the signature.
        const auto stored = SharedPreferencesTool::getObject(Userservice::profileKey);
        QVERIFY(stored && stored->value(QStringLiteral("ID")).toString() == QLatin1String("10001"));
        QVERIFY(!stored->contains(QStringLiteral("verify")) && !stored->contains(QStringLiteral("secretkey")));
        // The work after sign-in: the user's database, the official characters, the observers.
        QTRY_VERIFY(TNDatabaseService::instance()->isOpen());
        QCOMPARE(TNDatabaseService::instance()->dbName(), QStringLiteral("talve_nor_10001.db"));
        QTRY_VERIFY_WITH_TIMEOUT(OfficialBotService::instance()->botCount() > 0, 10000);
        QTRY_VERIFY(recorder.events.contains(QStringLiteral("logined")));
        // Assets and profile are announced before the sign-in itself, so an observer of
        // userLogined finds both records present. The wait above ensures that the list already
        // holds them.
        QCOMPARE(recorder.events.mid(0, 2), (QStringList{QStringLiteral("assets"), QStringLiteral("profile")}));
        QVERIFY(StandinControl::requests(QStringLiteral("get_AI_Single_List")).size() >= 1);

        // Local sign-out: records, credentials and the database go; observers hear it.
        bool cleared = false;
        session->clear(this, [&cleared] { cleared = true; });
        QTRY_VERIFY(cleared);
        QVERIFY(!session->isLogin());
        QVERIFY(!session->userProfileModel());
        QVERIFY(!TNDatabaseService::instance()->isOpen());
        QVERIFY(TNCredentialStore::storedEmail().isEmpty());
        QVERIFY(!TNCredentialStore::instance().hasStoredPassword());
        QVERIFY(!SharedPreferencesTool::contains(Userservice::profileKey));
        QCOMPARE(recorder.events.last(), QStringLiteral("logout"));
        // This user is on the demo account's block list while signed in, so the answer shows that
        // the list went with the session.
        QVERIFY(!session->hasBlockedUser(QStringLiteral("10004")));
    }

    // After a sign-in on a machine without a keychain no file of the profile can be read by
    // others, and the kept password opens with nothing the program carries.
    void profileIsPrivateAfterSignIn()
    {
        // With the secret store unavailable, the password is kept in encrypted form in the
        // preferences, which is the state inspected here.
        store->available = false;
        Userservice *session = signIn();
        QTRY_VERIFY(TNDatabaseService::instance()->isOpen());
        QTRY_VERIFY(TNCredentialStore::instance().hasStoredPassword());
        // The file is read directly below, so pending changes have to be written first.
        SharedPreferencesTool::sync();
        QStringList folders = TNProfileFiles::standardFolders();
        folders << QFileInfo(SharedPreferencesTool::storePath()).absolutePath() << TNDatabaseService::databaseFolder();
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        int files = 0;
        for (const QString &folder : folders) {
            // Not every standard folder has to exist after a sign-in, and a missing one has no
            // permissions to check.
            if (!QFileInfo::exists(folder))
                continue;
            QVERIFY2(!(QFileInfo(folder).permissions() & others), qPrintable(folder));
            // Hidden entries and subfolders are included, so a private file cannot be missed
            // because of its name or depth. Folders count as entries too.
            QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                // The permissions read through a link belong to its target, which may lie outside
                // the profile.
                if (it.fileInfo().isSymLink())
                    continue;
                ++files;
                QVERIFY2(!(it.fileInfo().permissions() & others), qPrintable(it.filePath()));
            }
        }
        // Without a minimum count, the loop would also pass when it found nothing at all.
        QVERIFY(files >= 3); // preferences, the key beside them, the user's database
        QFile prefs(SharedPreferencesTool::storePath());
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        const QByteArray onDisk = prefs.readAll();
        QVERIFY(!onDisk.contains(demoPassword.toUtf8()) && !onDisk.contains(demoEmail.toUtf8()));
        const QString raw = SharedPreferencesTool::getString(QLatin1String(TNCredentialStore::encryptedPasswordKey));
        // Decrypting without the key kept beside the preferences must give no value.
        QVERIFY(!TNEncryptionService::decryptString(raw).has_value());
        QVERIFY(session->isLogin());
    }

    void blankKeptEmailStartsNothing()
    {
        // Spaces alone count as no email, even though a password is kept.
        keepCredentials(QStringLiteral("   "), demoPassword);
        Userservice *session = Userservice::instance();
        QVERIFY(!session->hasStoredCredentials());
        // Something that must not happen cannot be awaited, so the case gives a wrongly started
        // sign-in 200 ms to show itself.
        QTest::qWait(200);
        QVERIFY(!session->isLogin());
        QVERIFY(StandinControl::requests(QStringLiteral("login")).isEmpty());
    }

    // The refusal is tried twice on line A and once on line B, three requests in all. The user
    // sees one toast and one sign-in page for the whole sequence, and line B stays current
    // although it refused too.
    void refusedPasswordTriesEveryLineThenOpensSignIn()
    {
        keepCredentials(demoEmail, QStringLiteral("wrong"));
        const int toasts = TNToast::instance()->shownCount();
        Userservice *session = Userservice::instance();
        QTRY_VERIFY_WITH_TIMEOUT(openCount(QStringLiteral("/quick-login")) == 1, 10000);
        const QJsonArray logins = StandinControl::requests(QStringLiteral("login"));
        QCOMPARE(logins.size(), 3);
        QCOMPARE(linesOf(logins), (QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(ApiLine::current(), AppConfig::instance().apiLineB());
        QVERIFY(!session->isLogin());
        QCOMPARE(TNToast::instance()->shownCount(), toasts + 1);
    }

    void lineAFailingFallsBackToLineB()
    {
        // The fault has no count, so both attempts on line A fail and the third, on line B,
        // succeeds.
        QVERIFY(StandinControl::fault(QStringLiteral("status500"), QStringLiteral("login"), QStringLiteral("a")));
        Userservice *session = signIn();
        QCOMPARE(linesOf(StandinControl::requests(QStringLiteral("login"))),
                 (QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")}));
        // Line B stays current for every later command.
        QCOMPARE(ApiLine::current(), AppConfig::instance().apiLineB());
        QVERIFY(session->userAssertsModel().has_value());
        // A fault without a count stays until it is cleared.
        QVERIFY(StandinControl::clearFaults());
    }

    void failuresWithSignInPageOpenOnlyToast()
    {
        Navigator::instance()->toNamed(QStringLiteral("/quick-login"));
        Userservice *session = Userservice::instance();
        bool finished = false;
        // The flag is set only by a callback that reports failure, so an unexpected success would
        // run into the timeout.
        session->userLogin(demoEmail, QStringLiteral("wrong"), 0, this, [&finished](bool ok) { finished = !ok; });
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        // Still one: the failure found the page already open and did not put a second one on the
        // stack.
        QCOMPARE(openCount(QStringLiteral("/quick-login")), 1);
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/quick-login"));
    }

    void code4FromAnyCommandOpensSignInOnce()
    {
        Userservice *session = signIn();
        Navigator::instance()->toNamed(QStringLiteral("/settings"));
        // Two commands come back with code 4 (the work after sign-in may still be posting others).
        QVERIFY(StandinControl::fault(QStringLiteral("code4"), QStringLiteral("get_User_Info"), QStringLiteral("*"),
                                      {{QStringLiteral("count"), 2}}));
        QList<qint64> codes;
        // Both requests are sent before either answer is handled, so the second code 4 arrives
        // when the sign-in page may already be open.
        for (int i = 0; i < 2; ++i)
            session->requestUserAssetsModel(this, [&codes](const TNRespones<TNUserAssertsModel> &r) { codes.append(r.code); });
        QTRY_COMPARE_WITH_TIMEOUT(codes.size(), 2, 10000);
        QCOMPARE(codes, (QList<qint64>{4, 4}));
        QCOMPARE(openCount(QStringLiteral("/quick-login")), 1);
        QVERIFY(session->isLogin()); // the records stay
    }

    // Blocking and unblocking use the same request, which toggles. The answer holds the new list,
    // and the caller passes it to setBlockAutorList, which tells the observers.
    void blockListToggles()
    {
        Userservice *session = signIn();
        Recorder recorder;
        session->addObserver(&recorder, &recorder);
        QVERIFY(session->hasBlockedUser(QStringLiteral("10004")));
        // An empty ID never matches an entry.
        QVERIFY(!session->hasBlockedUser(QString()));

        TNRespones<> answer;
        bool done = false;
        session->blockUserRequest(QStringLiteral("10004"), this, [&](const TNRespones<> &r) { answer = r; done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY(answer.isSuccess);
        const QJsonObject sent = StandinControl::requests(QStringLiteral("edit_User_AI_Block")).last().toObject()
                                     .value(QStringLiteral("request")).toObject();
        // The ID is passed in as text but has to reach the server as a JSON number.
        QVERIFY(sent.value(QStringLiteral("userID")).isDouble());
        QCOMPARE(sent.value(QStringLiteral("editType")).toInt(), 1);
        session->setBlockAutorList(answer.json->value(QStringLiteral("list")).toObject()
                                       .value(QStringLiteral("Author")).toArray().toVariantList());
        QVERIFY(!session->hasBlockedUser(QStringLiteral("10004")));
        QCOMPARE(recorder.events.last(), QStringLiteral("block"));

        // And back: a number in the list matches its text.
        done = false;
        session->blockUserRequest(QStringLiteral("10004"), this, [&](const TNRespones<> &r) { answer = r; done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        session->setBlockAutorList(answer.json->value(QStringLiteral("list")).toObject()
                                       .value(QStringLiteral("Author")).toArray().toVariantList());
        QVERIFY(session->hasBlockedUser(QStringLiteral("10004")));

        // An ID that is not digits fails before any request.
        const int before = int(StandinControl::requests(QStringLiteral("edit_User_AI_Block")).size());
        done = false;
        session->blockUserRequest(QStringLiteral("10004; x"), this, [&](const TNRespones<> &r) { answer = r; done = true; });
        QTRY_VERIFY(done);
        // The answer still held the earlier success, so a false value proves that this call
        // delivered its own result.
        QVERIFY(!answer.isSuccess);
        QCOMPARE(int(StandinControl::requests(QStringLiteral("edit_User_AI_Block")).size()), before);
    }

    // The caller object bounds the life of the callback, not of the sign-in: deleting it right
    // after the call silences the callback while the session still signs in.
    void closedCallerReceivesNothing()
    {
        Userservice *session = Userservice::instance();
        auto *caller = new QObject;
        bool called = false;
        session->userLogin(demoEmail, demoPassword, 0, caller, [&called](bool) { called = true; });
        delete caller;
        QTRY_VERIFY_WITH_TIMEOUT(session->isLogin(), 10000);
        // The callback could come slightly after isLogin() turns true, so a short wait is given
        // before checking that it did not.
        QTest::qWait(50);
        QVERIFY(!called);
    }

    void joinedCommunitiesLoad()
    {
        const QString community = QStringLiteral("@TGS#_lighthouse"); // seeded: owned by 10002, 10001 a member
        Userservice *session = Userservice::instance();
        QCOMPARE(session->joinedCommunityCode(), 999); // never asked before instant messaging signs in
        signIn();
        QTRY_VERIFY_WITH_TIMEOUT(session->joinedCommunityIds().contains(community), 10000);
        QCOMPARE(session->joinedCommunityCode(), 0);
    }

    // The account is accepted here and only instant messaging refuses. The sign-in counts as
    // failed as a whole: its text becomes the toast, no session stays and no credentials are kept.
    void instantMessagingRefusalLeavesNobodySignedIn()
    {
        QVERIFY(StandinControl::imFail(QStringLiteral("login"), 6206, 1, false, QStringLiteral("sig expired")));
        Userservice *session = Userservice::instance();
        bool failed = false;
        session->userLogin(demoEmail, demoPassword, 0, this, [&failed](bool ok) { failed = !ok; });
        QTRY_VERIFY_WITH_TIMEOUT(failed, 10000);
        QCOMPARE(TNToast::instance()->lastText(), QStringLiteral("sig expired"));
        QVERIFY(!session->isLogin());
        QCOMPARE(openCount(QStringLiteral("/quick-login")), 1);
        QVERIFY(TNCredentialStore::storedEmail().isEmpty()); // nothing kept from a failed sign-in
    }

    void forcedLogoutClearsTheSession()
    {
        Userservice *session = signIn();
        // isLogin() alone is not enough, because the kick can only reach a user whom instant
        // messaging already knows as signed in.
        QTRY_VERIFY(TNMessageService::imManager()->getLoginUser() == QLatin1String("10001"));
        QVERIFY(StandinControl::imKick(QStringLiteral("10001")));
        QTRY_VERIFY_WITH_TIMEOUT(!session->isLogin(), 10000);
        QVERIFY(!session->userProfileModel());
        QTRY_COMPARE(openCount(QStringLiteral("/quick-login")), 1);
        // A forced sign-out closes the database just as a local one does, so the next user cannot
        // read this one's rows.
        QVERIFY(!TNDatabaseService::instance()->isOpen());
    }

private:
    // Shared with the credential store, so changing the double here takes effect there at once.
    std::shared_ptr<SecretStoreDouble> store;
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
