#include <QFile>
#include <QtTest>

#include "foundation/shared_preferences.h"
#include "services/session/credential_store.h"
#include "session/secret_store_double.h"
#include "support/test_support.h"

class TestCredentials : public QObject
{
    Q_OBJECT
    QString readBack()
    {
        QString out = QStringLiteral("<none>");
        TNCredentialStore::instance().readPassword(this, [&out](const QString &p) { out = p; });
        QTest::qWaitFor([&out] { return out != QLatin1String("<none>"); });
        return out;
    }

private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init() { TestSupport::resetPreferences(); }

    void keptInTheStoreWhenOneExists()
    {
        auto store = std::make_shared<SecretStoreDouble>();
        TNCredentialStore::instance().setSecretStore(store);
        bool saved = false;
        TNCredentialStore::instance().savePassword(QStringLiteral("pässwörd 1"), this, [&saved](bool ok) { saved = ok; });
        QTRY_VERIFY(saved);
        QCOMPARE(store->secrets.size(), 1);
        QVERIFY(SharedPreferencesTool::getString(QLatin1String(TNCredentialStore::encryptedPasswordKey)).isEmpty());
        QVERIFY(TNCredentialStore::instance().hasStoredPassword());
        QCOMPARE(readBack(), QStringLiteral("pässwörd 1"));

        bool cleared = false;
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
};

QTEST_MAIN(TestCredentials)
#include "tst_credentials.moc"
