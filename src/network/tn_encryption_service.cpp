#include "network/tn_encryption_service.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QStringList>
#include <memory>
#include <openssl/evp.h>

#include "network/app_config.h"

TNSigningKeys TNSigningKeys::fromConfig()
{
    const AppConfig &c = AppConfig::instance();
    return {c.payloadKey(), c.localStringKey(), c.signingSecretId(), c.signingSecretKey(),
            c.cloudFunctionHost(), c.cloudAccountNumber()};
}

namespace {
struct CtxFree {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<QByteArray> aesEcb(const QByteArray &key, const QByteArray &input, bool encrypt)
{
    if (key.size() != 16)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return std::nullopt;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    QByteArray out(input.size() + 16, Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int total = 0;
    // EVP_CipherUpdate takes an int length; feed large inputs in pieces.
    constexpr qsizetype kChunk = 1 << 30;
    for (qsizetype offset = 0; offset < input.size(); offset += kChunk) {
        const int len = int(std::min(kChunk, input.size() - offset));
        if (EVP_CipherUpdate(ctx.get(), o + total, &written,
                             reinterpret_cast<const unsigned char *>(input.constData()) + offset, len) != 1)
            return std::nullopt;
        total += written;
    }
    if (EVP_CipherFinal_ex(ctx.get(), o + total, &written) != 1)
        return std::nullopt;
    total += written;
    out.truncate(total);
    return out;
}

QString credentialScope(const QString &date)
{
    return date + QLatin1Char('/') + QLatin1String(TNEncryptionService::kService) + QLatin1Char('/')
        + QLatin1String(TNEncryptionService::kRequestType);
}
} // namespace

std::optional<QByteArray> TNEncryptionService::aesEcbEncrypt(const QByteArray &key, const QByteArray &plain)
{
    return aesEcb(key, plain, true);
}

std::optional<QByteArray> TNEncryptionService::aesEcbDecrypt(const QByteArray &key, const QByteArray &cipher)
{
    if (cipher.isEmpty() || cipher.size() % 16 != 0)
        return std::nullopt;
    return aesEcb(key, cipher, false);
}

std::optional<QByteArray> TNEncryptionService::strictBase64Decode(const QByteArray &text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '+' || c == '/';
        if (c == '=') {
            // '=' only in the last two places, and nothing but '=' after the first one.
            if (i < text.size() - 2)
                return std::nullopt;
            ++padding;
        } else if (!alphabet || padding > 0) {
            return std::nullopt;
        }
    }
    const auto result = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return std::nullopt;
    return result.decoded;
}

QByteArray TNEncryptionService::sha256Hex(const QByteArray &data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), digest, &size, EVP_sha256(), nullptr) != 1)
        return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
    return QByteArray(reinterpret_cast<const char *>(digest), int(size)).toHex();
}

QByteArray TNEncryptionService::hmacSha256(const QByteArray &key, const QByteArray &message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

QByteArray TNEncryptionService::commandJson(const QJsonObject &command)
{
    return QJsonDocument(command).toJson(QJsonDocument::Compact);
}

std::optional<QByteArray> TNEncryptionService::encryptPayload(const QJsonObject &command, const TNSigningKeys &keys)
{
    const auto cipher = aesEcbEncrypt(keys.payloadKey, commandJson(command));
    if (!cipher)
        return std::nullopt;
    return cipher->toBase64();
}

std::optional<QByteArray> TNEncryptionService::encryptPayload(const QVariantMap &command, const TNSigningKeys &keys)
{
    return encryptPayload(QJsonObject::fromVariantMap(command), keys);
}

std::optional<QString> TNEncryptionService::decryptResponse(const QByteArray &answer, const TNSigningKeys &keys)
{
    const auto plain = decryptResponseBytes(answer, keys);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

std::optional<QByteArray> TNEncryptionService::decryptResponseBytes(const QByteArray &answer, const TNSigningKeys &keys)
{
    if (answer.isEmpty())
        return std::nullopt;
    // The first character is dropped whatever it is; it may be a multi-byte UTF-8 sequence.
    qsizetype skip = 1;
    const auto lead = static_cast<unsigned char>(answer.at(0));
    if (lead >= 0xC0) {
        while (skip < answer.size() && (static_cast<unsigned char>(answer.at(skip)) & 0xC0) == 0x80)
            ++skip;
    }
    const auto cipher = strictBase64Decode(answer.mid(skip));
    if (!cipher)
        return std::nullopt;
    return aesEcbDecrypt(keys.payloadKey, *cipher);
}

QString TNEncryptionService::buildCanonicalRequest(const QByteArray &body, const QString &timestamp,
                                                   const TNSigningKeys &keys)
{
    const QStringList lines = {
        QStringLiteral("POST"),
        QStringLiteral("/"),
        QString(),
        QStringLiteral("content-type:") + QLatin1String(kContentType),
        QStringLiteral("host:") + keys.cloudFunctionHost,
        QStringLiteral("x-scf-cam-timestamp:") + timestamp,
        QStringLiteral("x-scf-cam-uin:") + keys.cloudAccountNumber,
        QString(),
        QLatin1String(kSignedHeaders),
        QString::fromLatin1(sha256Hex(body)),
    };
    return lines.join(QLatin1Char('\n'));
}

QString TNEncryptionService::buildStringToSign(const QString &canonicalRequest, const QString &date,
                                               const QString &timestamp)
{
    const QStringList lines = {QLatin1String(kAlgorithm), timestamp, credentialScope(date),
                               QString::fromLatin1(sha256Hex(canonicalRequest.toUtf8()))};
    return lines.join(QLatin1Char('\n'));
}

QString TNEncryptionService::calculateSignature(const QString &stringToSign, const QString &date,
                                                const TNSigningKeys &keys)
{
    const QByteArray dateKey = hmacSha256(QByteArray("TC3") + keys.secretKey.toUtf8(), date.toUtf8());
    const QByteArray serviceKey = hmacSha256(dateKey, kService);
    const QByteArray signingKey = hmacSha256(serviceKey, kRequestType);
    return QString::fromLatin1(hmacSha256(signingKey, stringToSign.toUtf8()).toHex());
}

QString TNEncryptionService::buildAuthorizationHeader(const QString &signature, const QString &date,
                                                      const TNSigningKeys &keys)
{
    return QLatin1String(kAlgorithm) + QStringLiteral(" Credential=") + keys.secretId + QLatin1Char('/')
        + credentialScope(date) + QStringLiteral(", SignedHeaders=") + QLatin1String(kSignedHeaders)
        + QStringLiteral(", Signature=") + signature;
}

std::optional<TNSignedRequest> TNEncryptionService::signRequest(const QJsonObject &command, const QDateTime &nowUtc,
                                                                const TNSigningKeys &keys)
{
    const auto body = encryptPayload(command, keys);
    if (!body)
        return std::nullopt;
    TNSignedRequest request;
    request.body = *body;
    const QDateTime utc = nowUtc.toUTC();
    request.timestamp = QString::number(utc.toMSecsSinceEpoch() / 1000);
    request.date = utc.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString canonical = buildCanonicalRequest(request.body, request.timestamp, keys);
    const QString toSign = buildStringToSign(canonical, request.date, request.timestamp);
    const QString signature = calculateSignature(toSign, request.date, keys);
    request.headers = {
        {"Authorization", buildAuthorizationHeader(signature, request.date, keys).toUtf8()},
        {"Content-Type", kContentType},
        {"X-Scf-Cam-Timestamp", request.timestamp.toUtf8()},
        {"X-Scf-Cam-Uin", keys.cloudAccountNumber.toUtf8()},
    };
    return request;
}

std::optional<QString> TNEncryptionService::encryptString(const QString &text, const TNSigningKeys &keys)
{
    const auto cipher = aesEcbEncrypt(keys.localStringKey, text.toUtf8());
    if (!cipher)
        return std::nullopt;
    return QString::fromLatin1(cipher->toBase64());
}

std::optional<QString> TNEncryptionService::decryptString(const QString &base64, const TNSigningKeys &keys)
{
    const auto cipher = strictBase64Decode(base64.toLatin1());
    if (!cipher)
        return std::nullopt;
    const auto plain = aesEcbDecrypt(keys.localStringKey, *cipher);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}
