/*
 * Checks how the credential store keeps the e-mail and the password: the password in a secret
 * store when one answers, otherwise as encrypted text in the preferences. Each case starts from
 * reset preferences, sets the secret store it needs and works through the shared credential store.
 * Saving, reading and clearing answer by callback, so a case waits for the answer, or for its
 * effect, before it checks the result. Several cases also look past the interface, at the double's
 * hash, the raw preference text or the files on disk.
 */
#include <QFile>
#include <QtTest>

#include "foundation/shared_preferences.h"
#include "network/tn_encryption_service.h"
#include "network/tn_installation_cipher.h"
#include "framework/framework_controller.h"
#include "services/session/credential_store.h"
#include "session/secret_store_double.h"
#include "support/test_support.h"

// The credential store is shared by all cases, so a secret store set in one stays in place until
// another is set. A new case should set its own first.
class TestCredentials : public QObject
{
    Q_OBJECT
    QString readBack()
    {
        // The marker tells "no answer yet" from an empty password, which is a real answer. If none
        // comes before the wait runs out, the marker is returned and the caller's comparison
        // fails.
        QString out = QStringLiteral("<none>");
        TNCredentialStore::instance().readPassword(this, [&out](const QString &p) { out = p; });
        QTest::qWaitFor([&out] { return out != QLatin1String("<none>"); });
        return out;
    }

private slots:
    void initTestCase() { TestSupport::initialise(); }
    // Qt Test runs this before each case, so values saved by one case are not found by the next.
    void init() { TestSupport::resetPreferences(); }

    void keptInTheStoreWhenOneExists()
    {
        auto store = std::make_shared<SecretStoreDouble>();
        TNCredentialStore::instance().setSecretStore(store);
        bool saved = false;
        TNCredentialStore::instance().savePassword(QStringLiteral("pässwörd 1"), this, [&saved](bool ok) { saved = ok; });
        QTRY_VERIFY(saved);
        QCOMPARE(store->secrets.size(), 1);
        // The preference must stay empty, or a second copy of the password would outlive its
        // removal from the secret store.
        QVERIFY(SharedPreferencesTool::getString(QLatin1String(TNCredentialStore::encryptedPasswordKey)).isEmpty());
        QVERIFY(TNCredentialStore::instance().hasStoredPassword());
        QCOMPARE(readBack(), QStringLiteral("pässwörd 1"));

        bool cleared = false;
        // Saved only now so that clear() has both an e-mail and a password to remove.
        TNCredentialStore::saveEmail(QStringLiteral("a@b.cd"));
        TNCredentialStore::instance().clear(this, [&cleared] { cleared = true; });
        QTRY_VERIFY(cleared);
        QVERIFY(store->secrets.isEmpty());
        QVERIFY(TNCredentialStore::storedEmail().isEmpty());
        QVERIFY(!TNCredentialStore::instance().hasStoredPassword());
    }

    void encryptedPreferenceWithoutAStore()
    {
        auto store = std::make_shared<SecretStoreDouble>();
        store->available = false;
        TNCredentialStore::instance().setSecretStore(store);
        bool saved = false;
        TNCredentialStore::instance().savePassword(QStringLiteral("secret-pw"), this, [&saved](bool ok) { saved = ok; });
        QTRY_VERIFY(saved);
        const QString raw = SharedPreferencesTool::getString(QLatin1String(TNCredentialStore::encryptedPasswordKey));
        QVERIFY(!raw.isEmpty());
        QVERIFY(!raw.contains(QStringLiteral("secret-pw")));
        // Written out first, so that the search below reads a file that holds the saved value and
        // does not pass merely because nothing was there yet.
        SharedPreferencesTool::sync();
        QFile file(SharedPreferencesTool::storePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("secret-pw")); // never in the clear on disk
        QCOMPARE(readBack(), QStringLiteral("secret-pw"));

        // A value that does not decrypt reads as no password.
        SharedPreferencesTool::putString(QLatin1String(TNCredentialStore::encryptedPasswordKey), QStringLiteral("!!not base64"));
        QVERIFY(!TNCredentialStore::instance().hasStoredPassword());
        QCOMPARE(readBack(), QString());
    }

    // Without a keychain the password is kept under a key made for this installation, in a file
    // only the user may read: nothing built into the program (the build-time key) opens it, and
    // another installation's preferences holding the same text read no password.
    void fallbackKeyIsThisInstallationsOwn()
    {
        auto store = std::make_shared<SecretStoreDouble>();
        store->available = false;
        TNCredentialStore::instance().setSecretStore(store);
        TNCredentialStore::saveEmail(QStringLiteral("someone@example.org"));
        bool saved = false;
        TNCredentialStore::instance().savePassword(QStringLiteral("secret-pw"), this, [&saved](bool ok) { saved = ok; });
        QTRY_VERIFY(saved);
        const QString raw = SharedPreferencesTool::getString(QLatin1String(TNCredentialStore::encryptedPasswordKey));
        QVERIFY(!raw.isEmpty());
        QVERIFY(!TNEncryptionService::decryptString(raw).has_value());
        // Tried again without the first three characters, so that the refusal does not rest on
        // those characters alone.
        QVERIFY(!TNEncryptionService::decryptString(raw.mid(3)).has_value());

        const QFileInfo key(TNInstallationCipher::defaultKeyPath());
        QVERIFY(key.exists());
        QCOMPARE(key.absolutePath(), QFileInfo(SharedPreferencesTool::storePath()).absolutePath());
        // The User flags tell what the current user may do and can repeat the Owner flags, so they
        // are masked out. What is left must be exactly owner read and write: a file with mode 0644
        // would still carry ReadGroup and ReadOther and fail.
        QCOMPARE(key.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        SharedPreferencesTool::sync();
        QFile prefs(SharedPreferencesTool::storePath());
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        const QByteArray onDisk = prefs.readAll();
        QVERIFY(!onDisk.contains("someone@example.org")); // the e-mail is not in the clear either
        QVERIFY(!onDisk.contains("secret-pw"));
        QCOMPARE(TNCredentialStore::storedEmail(), QStringLiteral("someone@example.org"));
        QCOMPARE(readBack(), QStringLiteral("secret-pw"));

        // The same preference text in another installation (another key) reads nothing.
        TestSupport::resetPreferences();
        // The text was copied before the reset and goes back unchanged, so the key is what differs
        // from the successful read above. The double still answers Unavailable and cannot supply
        // the password.
        SharedPreferencesTool::putString(QLatin1String(TNCredentialStore::encryptedPasswordKey), raw);
        QVERIFY(!TNCredentialStore::instance().hasStoredPassword());
        QCOMPARE(readBack(), QString());
    }

    // What an earlier version kept (the e-mail in the clear, the password under the build-time
    // key) still signs in, and is written again in the current form.
    void earlierValuesAreCarriedOver()
    {
        TNCredentialStore::instance().setSecretStore(nullptr);
        SharedPreferencesTool::putString(QLatin1String(TNCredentialStore::emailKey), QStringLiteral("old@example.org"));
        // Both values are put straight into the preferences, past the credential store, so nothing
        // has yet written them in the current form.
        SharedPreferencesTool::putString(QLatin1String(TNCredentialStore::encryptedPasswordKey),
                                         *TNEncryptionService::encryptString(QStringLiteral("old-pw")));
        // These two reads also do the rewriting: the checks below find the current form although
        // nothing was saved in between.
        QCOMPARE(TNCredentialStore::storedEmail(), QStringLiteral("old@example.org"));
        QCOMPARE(readBack(), QStringLiteral("old-pw"));
        const QString email = SharedPreferencesTool::getString(QLatin1String(TNCredentialStore::emailKey));
        const QString password = SharedPreferencesTool::getString(QLatin1String(TNCredentialStore::encryptedPasswordKey));
        QVERIFY(TNInstallationCipher::isCurrent(email) && !email.contains(QLatin1String("old@")));
        QVERIFY(TNInstallationCipher::isCurrent(password));
        QVERIFY(!TNEncryptionService::decryptString(password).has_value());
        // The second round reads the rewritten values, which shows that they still open to the
        // same text.
        QCOMPARE(TNCredentialStore::storedEmail(), QStringLiteral("old@example.org"));
        QCOMPARE(readBack(), QStringLiteral("old-pw"));
    }

    // The sign-in page says once per installation that no keychain was found.
    void keychainProbe()
    {
        auto store = std::make_shared<SecretStoreDouble>();
        for (bool available : {true, false}) {
            store->available = available;
            TNCredentialStore::instance().setSecretStore(store);
            // -1 means no answer yet. The callback stores 1 or 0, so an answer of false is not
            // mistaken for silence.
            int answer = -1;
            TNCredentialStore::instance().probeKeychain(this, [&answer](bool ok) { answer = ok; });
            QTRY_VERIFY(answer != -1);
            QCOMPARE(bool(answer), available);
        }
        // Probing does not use up the notice: it is still pending after both answers, and ends
        // once it is noted as shown.
        QVERIFY(TNCredentialStore::keychainNoticePending());
        TNCredentialStore::noteKeychainNoticeShown();
        QVERIFY(!TNCredentialStore::keychainNoticePending());
    }

    // A page that has closed hears no answer of the store, while the store still does the work;
    // an open page and a caller without a context hear every answer.
    void closedPageHearsNothing()
    {
        auto store = std::make_shared<SecretStoreDouble>();
        TNCredentialStore::instance().setSecretStore(store);
        TNCredentialStore &credentials = TNCredentialStore::instance();
        // Both controllers live until the end of the case, so it is the closed state, not a
        // destroyed context, that has to hold the callbacks back.
        FrameworkController closing, staying;
        closing.start();
        staying.start();
        closing.close(); // the route closed; the controller itself is deleted later

        int closedHeard = 0;
        credentials.savePassword(QStringLiteral("kept-pw"), &closing, [&closedHeard](bool) { ++closedHeard; });
        // No callback will come for the closed page, so the wait watches the effect of the save
        // instead.
        QTRY_VERIFY(credentials.hasStoredPassword());
        QCOMPARE(store->secrets.values(), QStringList{QStringLiteral("kept-pw")});
        credentials.readPassword(&closing, [&closedHeard](const QString &) { ++closedHeard; });
        credentials.clear(&closing, [&closedHeard] { ++closedHeard; });
        QTRY_VERIFY(store->secrets.isEmpty());
        // The double empties its hash inside remove(), before the queued answer runs. The extra 20
        // ms give a late callback time to arrive before the count is checked.
        QTest::qWait(20);
        QCOMPARE(closedHeard, 0);

        // The casts give both entries one type, without which the element type of the braced list
        // could not be deduced.
        for (QObject *context : {static_cast<QObject *>(&staying), static_cast<QObject *>(nullptr)}) {
            int heard = 0;
            QString read;
            // Each answer adds one, so the count goes 1, 2, 3 through save, read and clear. The
            // save adds `ok` itself: a failed save leaves 0 and the wait below fails.
            credentials.savePassword(QStringLiteral("kept-pw"), context, [&heard](bool ok) { heard += ok; });
            QTRY_COMPARE(heard, 1);
            credentials.readPassword(context, [&heard, &read](const QString &p) { read = p; ++heard; });
            QTRY_COMPARE(heard, 2);
            QCOMPARE(read, QStringLiteral("kept-pw"));
            credentials.clear(context, [&heard] { ++heard; });
            QTRY_COMPARE(heard, 3);
        }
        // Checked again because the waits in the loop ran more events, which could have delivered
        // a late answer to the closed page.
        QCOMPARE(closedHeard, 0);
    }
};

// Supplies main() with an application object, which gives the timers and waits their event loop.
// The include after it is needed because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestCredentials)
#include "tst_credentials.moc"
