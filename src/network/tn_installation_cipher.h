#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "foundation/tn_string_cipher.h"

// The cipher of what the client keeps in its preferences when no system keychain holds it (the
// password, the sign-in e-mail): AES-256-GCM under a key made at random for this installation and
// kept, readable by the user alone, in a file beside the preferences. No key is built into the
// program, so a copy of the preferences says nothing without that file.
//
// Texts read "v2:" + base64(nonce 12 bytes | cipher text | tag 16 bytes). A text without the
// prefix was written by an earlier version under the build-time key; it still reads (and
// `isCurrent` tells the caller to write it again), but nothing is written that way.
class TNInstallationCipher : public TNStringCipher
{
public:
    // `keyPath` names the key file at each call (it follows the preference store); by default the
    // file "<preferences base name>.key" beside the preference file.
    explicit TNInstallationCipher(std::function<QString()> keyPath = {});

    std::optional<QString> encrypt(const QString &text) const override;
    std::optional<QString> decrypt(const QString &cipherText) const override;

    static bool isCurrent(const QString &cipherText);
    static QString defaultKeyPath();
    QString keyPath() const;

private:
    // The key, made and kept on first use when `create` is true; none when it cannot be had.
    std::optional<QByteArray> key(bool create) const;
    std::function<QString()> m_keyPath;
};
