/*
 * Keeps the sign-in e-mail and password, with the password either in the system keychain or in an
 * enciphered preference string. A boolean marker in the preferences records that the keychain
 * holds it: saving sets the marker only after the keychain write succeeded, and reading, clearing
 * and the stored-password check consult it first. Keychain jobs answer later through their
 * finished signal, so the paths that skip the keychain answer through a zero timer and callers
 * need to handle only one kind of completion.
 */
#include "services/session/credential_store.h"

#include <QTimer>
#include <qt6keychain/keychain.h>

#include "foundation/shared_preferences.h"
#include "framework/tn_lifetime.h"
#include "network/tn_installation_cipher.h"

namespace {
const QString serviceName = QStringLiteral("Talvenor");
const QString passwordEntry = QStringLiteral("sign_in_password");
const QString probeEntry = QStringLiteral("keychain_probe");

// NotFound stays apart from the failures because probeKeychain counts it as a working keychain. An
// error without its own case, such as a refused access, becomes Failed.
TNSecretStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return TNSecretStore::Ok;
    case QKeychain::EntryNotFound:
        return TNSecretStore::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return TNSecretStore::Unavailable;
    default:
        return TNSecretStore::Failed;
    }
}

// Runs a handler only while its context lives and its page is open (no context: always).
template <typename F>
auto guarded(QObject *context, F handler)
{
    // The inner test accepts an empty handler, which is what savePassword and clear pass by
    // default.
    return TNLifetime::guarded(context, [handler](auto &&...args) {
        if (handler)
            handler(std::forward<decltype(args)>(args)...);
    });
}
}

void TNKeychainSecretStore::read(const QString &key, Handler handler)
{
    auto *job = new QKeychain::ReadPasswordJob(serviceName);
    // The job deletes itself once it has finished, so its result has to be taken inside the
    // connected lambda.
    job->setAutoDelete(true);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [handler](QKeychain::Job *j) {
        auto *read = static_cast<QKeychain::ReadPasswordJob *>(j);
        handler(statusOf(read->error()), read->error() == QKeychain::NoError ? read->textData() : QString());
    });
    job->start();
}

void TNKeychainSecretStore::write(const QString &key, const QString &secret, Handler handler)
{
    auto *job = new QKeychain::WritePasswordJob(serviceName);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(secret);
    QObject::connect(job, &QKeychain::Job::finished, [handler](QKeychain::Job *j) { handler(statusOf(j->error()), {}); });
    job->start();
}

void TNKeychainSecretStore::remove(const QString &key, Handler handler)
{
    auto *job = new QKeychain::DeletePasswordJob(serviceName);
    job->setAutoDelete(true);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [handler](QKeychain::Job *j) { handler(statusOf(j->error()), {}); });
    job->start();
}

TNCredentialStore::TNCredentialStore()
    : m_store(std::make_shared<TNKeychainSecretStore>())
{
}

TNCredentialStore &TNCredentialStore::instance()
{
    static TNCredentialStore store;
    return store;
}

void TNCredentialStore::setSecretStore(std::shared_ptr<TNSecretStore> store)
{
    m_store = std::move(store);
}

QString TNCredentialStore::storedEmail()
{
    const QString key = QLatin1String(emailKey);
    const QString stored = SharedPreferencesTool::getString(key).trimmed();
    if (stored.isEmpty())
        return {};
    // The raw stored text decides the path: a value in the current enciphered form is deciphered,
    // anything else is taken as the plain address.
    if (TNInstallationCipher::isCurrent(stored))
        return SharedPreferencesTool::getSecurityString(key);
    // Kept in the clear by an earlier version: enciphered from now on.
    saveEmail(stored);
    // Returned even if enciphering failed; saveEmail has then removed the entry and the next call
    // gives an empty string.
    return stored;
}

void TNCredentialStore::saveEmail(const QString &email)
{
    if (!SharedPreferencesTool::putSecurityString(QLatin1String(emailKey), email))
        SharedPreferencesTool::remove(QLatin1String(emailKey)); // never in the clear
}

QString TNCredentialStore::getSecurityString()
{
    const QString key = QLatin1String(encryptedPasswordKey);
    const QString stored = SharedPreferencesTool::getString(key).trimmed();
    if (stored.isEmpty())
        return {};
    // A value that deciphers to nothing gives an empty string and stays stored, since only a
    // readable one can be written again below.
    const QString plain = SharedPreferencesTool::getSecurityString(key);
    // Written under the build-time key by an earlier version: under this installation's key now.
    if (!plain.isEmpty() && !TNInstallationCipher::isCurrent(stored) && !putSecurityString(plain))
        SharedPreferencesTool::remove(key);
    // If the rewrite failed the entry is gone, yet this caller still gets the password.
    return plain;
}

bool TNCredentialStore::putSecurityString(const QString &text)
{
    return SharedPreferencesTool::putSecurityString(QLatin1String(encryptedPasswordKey), text);
}

bool TNCredentialStore::hasStoredPassword() const
{
    // The marker answers for the keychain, because asking the keychain itself would be
    // asynchronous.
    if (SharedPreferencesTool::getBoolValue(QLatin1String(keychainMarkerKey), false) && m_store)
        return true;
    return !getSecurityString().isEmpty();
}

void TNCredentialStore::readPassword(QObject *context, std::function<void(const QString &)> handler)
{
    auto done = guarded(context, handler);
    if (!m_store || !SharedPreferencesTool::getBoolValue(QLatin1String(keychainMarkerKey), false)) {
        const QString password = getSecurityString();
        QTimer::singleShot(0, [done, password] { done(password); });
        return;
    }
    m_store->read(passwordEntry, [done](TNSecretStore::Status status, const QString &secret) {
        // Any keychain failure falls back to the preference string. A successful savePassword has
        // removed that string, so the result is then empty.
        done(status == TNSecretStore::Ok ? secret : getSecurityString());
    });
}

void TNCredentialStore::savePassword(const QString &password, QObject *context, std::function<void(bool)> handler)
{
    auto done = guarded(context, handler);
    const auto fallback = [done, password] {
        // Without this, a marker left true by an earlier save would make readPassword return the
        // older keychain password instead of this one.
        SharedPreferencesTool::putBoolValue(QLatin1String(keychainMarkerKey), false);
        done(putSecurityString(password));
    };
    if (!m_store) {
        QTimer::singleShot(0, fallback);
        return;
    }
    m_store->write(passwordEntry, password, [done, fallback](TNSecretStore::Status status, const QString &) {
        if (status != TNSecretStore::Ok) {
            fallback();
            return;
        }
        // The marker is set before the preference string goes: if the program stops between the
        // two steps, the password is still found, in the keychain.
        SharedPreferencesTool::putBoolValue(QLatin1String(keychainMarkerKey), true);
        SharedPreferencesTool::remove(QLatin1String(encryptedPasswordKey));
        done(true);
    });
}

void TNCredentialStore::clear(QObject *context, std::function<void()> handler)
{
    auto done = guarded(context, handler);
    SharedPreferencesTool::remove(QLatin1String(emailKey));
    SharedPreferencesTool::remove(QLatin1String(encryptedPasswordKey));
    // Read before the marker is removed on the next line, since it decides whether the keychain
    // has an entry to delete.
    const bool inStore = SharedPreferencesTool::getBoolValue(QLatin1String(keychainMarkerKey), false);
    SharedPreferencesTool::remove(QLatin1String(keychainMarkerKey));
    if (!m_store || !inStore) {
        QTimer::singleShot(0, [done] { done(); });
        return;
    }
    // The handler runs whatever the status. With the marker gone, readPassword no longer asks the
    // keychain until a later save sets it again.
    m_store->remove(passwordEntry, [done](TNSecretStore::Status, const QString &) { done(); });
}

void TNCredentialStore::probeKeychain(QObject *context, std::function<void(bool)> handler)
{
    auto done = guarded(context, handler);
    if (!m_store) {
        QTimer::singleShot(0, [done] { done(false); });
        return;
    }
    m_store->read(probeEntry, [done](TNSecretStore::Status status, const QString &) {
        // Nothing is stored under the probe entry here, so NotFound is the expected answer and
        // proves that the keychain responded.
        done(status == TNSecretStore::Ok || status == TNSecretStore::NotFound);
    });
}

bool TNCredentialStore::keychainNoticePending()
{
    // An absent key reads as false, so the notice starts out pending.
    return !SharedPreferencesTool::getBoolValue(QLatin1String(keychainNoticeKey), false);
}

void TNCredentialStore::noteKeychainNoticeShown()
{
    SharedPreferencesTool::putBoolValue(QLatin1String(keychainNoticeKey), true);
}
