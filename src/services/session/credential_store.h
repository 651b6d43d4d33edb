#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// A secret store of the operating system (or a double in tests).
class TNSecretStore
{
public:
    enum Status { Ok, NotFound, Unavailable, Failed };
    using Handler = std::function<void(Status status, const QString &secret)>;
    virtual ~TNSecretStore() = default;
    virtual void read(const QString &key, Handler handler) = 0;
    virtual void write(const QString &key, const QString &secret, Handler handler) = 0;
    virtual void remove(const QString &key, Handler handler) = 0;
};

// The secret store of the platform through QtKeychain.
class TNKeychainSecretStore : public TNSecretStore
{
public:
    void read(const QString &key, Handler handler) override;
    void write(const QString &key, const QString &secret, Handler handler) override;
    void remove(const QString &key, Handler handler) override;
};

// The kept sign-in credentials: the e-mail in the preferences ("last_login_email", enciphered),
// the password in the operating system's credential store where one is available, otherwise as
// the encrypted preference string. Both go through the preference cipher, whose key is made for
// this installation (never one built into the program). Values an earlier version wrote (the
// e-mail in the clear, the password under the build-time key) still read and are written again
// in the current form. Completions reach a caller only while its context object lives.
class TNCredentialStore
{
public:
    static constexpr const char *emailKey = "last_login_email";
    static constexpr const char *encryptedPasswordKey = "xxx_xxx_xxx";
    static constexpr const char *keychainMarkerKey = "password_in_credential_store";

    static TNCredentialStore &instance();
    // Replaces the secret store (tests pass a double; null keeps only the encrypted preference).
    void setSecretStore(std::shared_ptr<TNSecretStore> store);

    static QString storedEmail();
    static void saveEmail(const QString &email);
    // Whether a password is kept (without reading it).
    bool hasStoredPassword() const;
    void readPassword(QObject *context, std::function<void(const QString &password)> handler);
    void savePassword(const QString &password, QObject *context = nullptr, std::function<void(bool ok)> handler = {});
    // Removes the e-mail and the password from every place they may be kept.
    void clear(QObject *context = nullptr, std::function<void()> handler = {});

    // Asks whether the system keychain can be used (true) or the password would be kept in the
    // preferences (false).
    void probeKeychain(QObject *context, std::function<void(bool available)> handler);
    // Whether the sign-in page should still say that no keychain was found: once per
    // installation, and `noteKeychainNoticeShown` ends it.
    static bool keychainNoticePending();
    static void noteKeychainNoticeShown();
    static constexpr const char *keychainNoticeKey = "no_keychain_notice_shown";

    // The encrypted preference string ("" when absent, blank or unreadable).
    static QString getSecurityString();
    static bool putSecurityString(const QString &text);

private:
    TNCredentialStore();
    std::shared_ptr<TNSecretStore> m_store;
};
