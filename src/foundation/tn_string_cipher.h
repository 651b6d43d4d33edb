#pragma once

#include <QString>
#include <optional>

// The cipher of secrets kept in the preference store (the saved password). The network layer
// holds the keys and implements it; the app installs it at start-up.
class TNStringCipher
{
public:
    virtual ~TNStringCipher() = default;
    // Cipher text, or none when the text cannot be enciphered.
    virtual std::optional<QString> encrypt(const QString &text) const = 0;
    // Plain text, or none when the cipher text is damaged or under another key.
    virtual std::optional<QString> decrypt(const QString &cipherText) const = 0;
};
