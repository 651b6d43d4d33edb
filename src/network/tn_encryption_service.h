#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "foundation/tn_string_cipher.h"

// The keys and identity that encryption and signing use. By default they are the build-time
// settings; tests pass their own.
struct TNSigningKeys {
    QByteArray payloadKey;      // AES-128 key of request bodies and answers (16 bytes)
    QByteArray localStringKey;  // AES-128 key of locally stored secrets (16 bytes)
    QString secretId;           // credential id of the "Authorization" header
    QString secretKey;          // root of the derived signing keys
    QString cloudFunctionHost;  // the host named in the signature
    QString cloudAccountNumber; // "X-Scf-Cam-Uin"

    static TNSigningKeys fromConfig();
};

// One request ready to post: the body and the four headers, all from one reading of the clock.
struct TNSignedRequest {
    QByteArray body;
    QString timestamp;
    QString date;
    QList<QPair<QByteArray, QByteArray>> headers;
};

// The payload cipher (AES-128-ECB, PKCS7, base64), the answer decipher, the cloud-function
// request signature (TC3-HMAC-SHA256, service "scf") and the cipher of locally stored strings.
// Every operation is stateless. Failures (a key of the wrong length, bad base64, bad padding)
// give an empty optional; nothing throws.
class TNEncryptionService
{
public:
    static constexpr const char *kAlgorithm = "TC3-HMAC-SHA256";
    static constexpr const char *kService = "scf";
    static constexpr const char *kRequestType = "tc3_request";
    static constexpr const char *kContentType = "application/json; charset=utf-8";
    static constexpr const char *kSignedHeaders = "content-type;host;x-scf-cam-timestamp;x-scf-cam-uin";

    // Compact JSON text of a command (no spaces, non-ASCII characters written as they are).
    static QByteArray commandJson(const QJsonObject &command);
    // The same text written straight from the command's members, byte for byte what the
    // QJsonObject form gives (members in key order), appended to `out`.
    static void appendCommandJson(const QVariantMap &command, QByteArray &out);
    static QByteArray commandJson(const QVariantMap &command);

    // Command -> request body (base64 of the AES ciphertext of its JSON).
    static std::optional<QByteArray> encryptPayload(const QJsonObject &command,
                                                    const TNSigningKeys &keys = TNSigningKeys::fromConfig());
    static std::optional<QByteArray> encryptPayload(const QVariantMap &command,
                                                    const TNSigningKeys &keys = TNSigningKeys::fromConfig());
    // Answer body -> plain text: the first character is dropped, the rest must be strict base64
    // (alphabet, padding, length) of an AES ciphertext under the payload key. Malformed UTF-8 in
    // the plain text becomes U+FFFD.
    static std::optional<QString> decryptResponse(const QByteArray &answer,
                                                  const TNSigningKeys &keys = TNSigningKeys::fromConfig());
    // The same, as the plain bytes (not checked for UTF-8).
    static std::optional<QByteArray> decryptResponseBytes(const QByteArray &answer,
                                                          const TNSigningKeys &keys = TNSigningKeys::fromConfig());

    static QString buildCanonicalRequest(const QByteArray &body, const QString &timestamp,
                                         const TNSigningKeys &keys = TNSigningKeys::fromConfig());
    static QString buildStringToSign(const QString &canonicalRequest, const QString &date, const QString &timestamp);
    // Lower-case hex of 64 digits.
    static QString calculateSignature(const QString &stringToSign, const QString &date,
                                      const TNSigningKeys &keys = TNSigningKeys::fromConfig());
    static QString buildAuthorizationHeader(const QString &signature, const QString &date,
                                            const TNSigningKeys &keys = TNSigningKeys::fromConfig());

    // Encrypts and signs a command at the instant `nowUtc` (timestamp and date from that one
    // reading). Empty when the command cannot be encrypted.
    static std::optional<TNSignedRequest> signRequest(const QJsonObject &command, const QDateTime &nowUtc,
                                                      const TNSigningKeys &keys = TNSigningKeys::fromConfig());
    // The same from the command's members, without an intermediate JSON object: the text is
    // written once into a buffer kept between requests, then encrypted, encoded and hashed in
    // one pass over small pieces.
    static std::optional<TNSignedRequest> signRequest(const QVariantMap &command, const QDateTime &nowUtc,
                                                      const TNSigningKeys &keys = TNSigningKeys::fromConfig());

    // Cipher of strings that earlier versions kept under the build-time local-string key; read
    // only to carry them over to the installation cipher.
    static std::optional<QString> encryptString(const QString &text,
                                                const TNSigningKeys &keys = TNSigningKeys::fromConfig());
    static std::optional<QString> decryptString(const QString &base64,
                                                const TNSigningKeys &keys = TNSigningKeys::fromConfig());

    // Building blocks (OpenSSL).
    static std::optional<QByteArray> aesEcbEncrypt(const QByteArray &key, const QByteArray &plain);
    static std::optional<QByteArray> aesEcbDecrypt(const QByteArray &key, const QByteArray &cipher);
    // Standard base64 with padding, nothing else: no whitespace, no missing or extra '='.
    static std::optional<QByteArray> strictBase64Decode(const QByteArray &text);
    static QByteArray sha256Hex(const QByteArray &data);
    static QByteArray hmacSha256(const QByteArray &key, const QByteArray &message);
};
