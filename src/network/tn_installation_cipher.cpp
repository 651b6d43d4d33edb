/*
 * Seals short texts for storage and reads them back. encrypt() fetches the key from its file,
 * making it the first time, passes the UTF-8 bytes to seal() and writes the result as prefixed
 * base64. decrypt() goes the other way through open(), or hands a text without the prefix to
 * TNEncryptionService. The key is read from disk at each call and not cached, so a changed key
 * path or file counts from the next call on. Failures come back as an empty optional.
 */
#include "network/tn_installation_cipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "foundation/shared_preferences.h"
#include "network/tn_encryption_service.h"

namespace {
// These lengths and the prefix fix the stored format: a 5-byte text seals to 12 + 5 + 16 = 33
// bytes, which is 44 base64 characters and 47 with the prefix. Changing one of them makes texts
// already stored unreadable.
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
const QLatin1String kPrefix("v2:");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Draws a fresh nonce at each call, because GCM must not use one nonce twice under the same key;
// equal texts therefore seal to different bytes.
std::optional<QByteArray> seal(const QByteArray &key, const QByteArray &plain)
{
    QByteArray nonce(kNonceBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceBytes) != 1)
        return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int written = 0, last = 0;
    QByteArray tag(kTagBytes, Qt::Uninitialized);
    // The nonce length has to be set after the cipher is chosen and before the key and nonce go
    // in, and the tag exists only after the final step. The chain keeps that order and stops at
    // the first failure.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) != 1
        || EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &written,
                             reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + written, &last) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1)
        return std::nullopt;
    out.truncate(written + last);
    return nonce + out + tag;
}

std::optional<QByteArray> open(const QByteArray &key, const QByteArray &sealed)
{
    // An empty text seals to exactly 28 bytes (nonce and tag), so 28 is accepted and anything
    // shorter cannot be split.
    if (sealed.size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    const QByteArray nonce = sealed.left(kNonceBytes);
    const QByteArray tag = sealed.right(kTagBytes);
    const QByteArray body = sealed.mid(kNonceBytes, sealed.size() - kNonceBytes - kTagBytes);
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(body.size() + 16, Qt::Uninitialized);
    int written = 0, last = 0;
    // The expected tag must be set before the final step, which compares it. Until that step
    // succeeds the bytes in `out` are unverified, so a wrong key or a changed byte returns
    // nothing.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &written,
                             reinterpret_cast<const unsigned char *>(body.constData()), int(body.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, const_cast<char *>(tag.constData())) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + written, &last) != 1)
        return std::nullopt;
    out.truncate(written + last);
    return out;
}
} // namespace

TNInstallationCipher::TNInstallationCipher(std::function<QString()> keyPath)
    : m_keyPath(std::move(keyPath))
{
}

QString TNInstallationCipher::defaultKeyPath()
{
    // A store named "a.b.ini" gives "a.b.key": only the last suffix is replaced.
    const QFileInfo prefs(SharedPreferencesTool::storePath());
    return prefs.absoluteDir().filePath(prefs.completeBaseName() + QStringLiteral(".key"));
}

QString TNInstallationCipher::keyPath() const
{
    return m_keyPath ? m_keyPath() : defaultKeyPath();
}

bool TNInstallationCipher::isCurrent(const QString &cipherText)
{
    return cipherText.trimmed().startsWith(kPrefix);
}

std::optional<QByteArray> TNInstallationCipher::key(bool create) const
{
    const QString path = keyPath();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = QByteArray::fromHex(file.read(4 * kKeyBytes).trimmed());
        if (key.size() == kKeyBytes)
            return key;
        // A damaged key reads nothing; it is never replaced silently, which would lose
        // what it protects for good.
        return std::nullopt;
    }
    // A key file that exists but could not be opened ends here as well, so its key is not
    // overwritten by a new one.
    if (!create || QFileInfo::exists(path))
        return std::nullopt;
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), kKeyBytes) != 1)
        return std::nullopt;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The key goes to a temporary file that commit() renames into place, so no half-written key
    // appears under `path`. commit() also reports a failed write, and the key is returned only
    // after it succeeds.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return std::nullopt;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key.toHex() + '\n');
    if (!out.commit())
        return std::nullopt;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

std::optional<QString> TNInstallationCipher::encrypt(const QString &text) const
{
    const auto k = key(true);
    if (!k)
        return std::nullopt;
    const auto sealed = seal(*k, text.toUtf8());
    if (!sealed)
        return std::nullopt;
    return kPrefix + QString::fromLatin1(sealed->toBase64());
}

std::optional<QString> TNInstallationCipher::decrypt(const QString &cipherText) const
{
    const QString text = cipherText.trimmed();
    if (!isCurrent(text))
        return TNEncryptionService::decryptString(text); // written by an earlier version
    const auto sealed = TNEncryptionService::strictBase64Decode(text.mid(kPrefix.size()).toLatin1());
    // Reading never makes a key, since a new one could not open a text sealed earlier.
    const auto k = key(false);
    if (!sealed || !k)
        return std::nullopt;
    const auto plain = open(*k, *sealed);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}
