/*
 * Turns a command map into an encrypted, signed POST and turns the service's answers back into
 * plain bytes. On the way out, signRequest writes the command as JSON, then signJson encrypts it,
 * encodes it as base64, hashes that text and derives the Authorization header from the hash, the
 * timestamp and the UTC day. On the way back, decryptResponseBytes drops a leading character,
 * decodes strict base64 and decrypts with the same payload key. Failures come back as an empty
 * optional and no exception is thrown here on purpose. The scratch buffer, the OpenSSL contexts
 * and the derived signing key are kept per thread, so no locks are needed.
 */
#include "network/tn_encryption_service.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QStringList>
#include <cstring>
#include <memory>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "network/app_config.h"

// Reads the settings anew at each call, so keys taken after AppConfig::reload() are the new ones.
// The values are matched by position, and several share a type, so swapping two of them would
// still compile.
TNSigningKeys TNSigningKeys::fromConfig()
{
    const AppConfig &c = AppConfig::instance();
    return {c.payloadKey(), c.localStringKey(), c.signingSecretId(), c.signingSecretKey(),
            c.cloudFunctionHost(), c.cloudAccountNumber()};
}

namespace {
// Lets unique_ptr release the context on each early return of the functions below.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Runs AES-128-ECB with PKCS7 padding in either direction over the whole input. A key of any
// length but 16 bytes is refused up front, because OpenSSL takes a bare pointer and would read
// past a shorter one.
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
    // Padding adds 1 to 16 bytes, so one spare block is enough: 32 bytes of input encrypt to 48.
    // Decryption shrinks the data, but OpenSSL may still ask for a block of headroom.
    QByteArray out(input.size() + 16, Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int total = 0;
    // EVP_CipherUpdate takes an int length; feed large inputs in pieces.
    constexpr qsizetype kChunk = 1 << 30;
    // The piece size is a multiple of 16, so cutting the input here never splits a block. Empty
    // input skips the loop and leaves all the work to the final call.
    for (qsizetype offset = 0; offset < input.size(); offset += kChunk) {
        const int len = int(std::min(kChunk, input.size() - offset));
        if (EVP_CipherUpdate(ctx.get(), o + total, &written,
                             reinterpret_cast<const unsigned char *>(input.constData()) + offset, len) != 1)
            return std::nullopt;
        total += written;
    }
    // When encrypting, this writes the last, padded block. When decrypting, it checks the padding,
    // so damaged data or a wrong key usually shows up here rather than in the loop.
    if (EVP_CipherFinal_ex(ctx.get(), o + total, &written) != 1)
        return std::nullopt;
    total += written;
    // The buffer was allocated uninitialized and oversized; what lies past the written bytes is
    // garbage and has to go.
    out.truncate(total);
    return out;
}

// JSON text of one value the way QJsonDocument writes it, for the kinds the fast writer leaves
// to Qt (numbers with a fraction, hashes, Qt's own JSON values, anything rarer).
void appendQtJson(const QJsonValue &value, QByteArray &out)
{
    // QJsonDocument holds an array or an object at its top level, so a single value is wrapped in
    // an array and the two brackets are cut off: 1.5 becomes "[1.5]", then "1.5".
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    out.append(wrapped.constData() + 1, wrapped.size() - 2);
}

// A JSON string, escaped as Qt's writer escapes it. Text with characters whose form Qt decides
// on its own (other control characters, DEL, a lone surrogate) goes through Qt's writer.
void appendJsonString(QStringView text, QByteArray &out)
{
    // Marks where this string begins, so that the fallbacks to Qt's writer can discard a
    // half-written string without touching the JSON before it.
    const qsizetype start = out.size();
    // At most three bytes of UTF-8 per UTF-16 unit, two quotes.
    out.resize(start + text.size() * 3 + 2);
    // The pointer stays valid only while `out` is not resized. Both fallbacks below return right
    // after handing `out` to Qt's writer, so it is never used again after a reallocation.
    char *o = out.data() + start;
    *o++ = '"';
    const char16_t *p = text.utf16();
    const char16_t *end = p + text.size();
    while (p < end) {
        const char16_t c = *p++;
        // Plain printable ASCII is copied as it is, the slash included. DEL (0x7f) is left out on
        // purpose and reaches the fallback below.
        if (c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\') {
            *o++ = char(c);
            continue;
        }
        if (c < 0x80) {
            char esc = 0;
            switch (c) {
            case u'"': esc = '"'; break;
            case u'\\': esc = '\\'; break;
            case u'\n': esc = 'n'; break;
            case u'\r': esc = 'r'; break;
            case u'\t': esc = 't'; break;
            case u'\b': esc = 'b'; break;
            case u'\f': esc = 'f'; break;
            default: break;
            }
            // A control character with no short escape, such as 0x01, or DEL: the whole string is
            // started over by Qt's writer, which adds its own quotes.
            if (!esc) {
                out.truncate(start);
                appendQtJson(QJsonValue(text.toString()), out);
                return;
            }
            *o++ = '\\';
            *o++ = esc;
        } else if (c < 0x800) {
            *o++ = char(0xc0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            // A surrogate pair uses up two UTF-16 units and gives four bytes, which fits the three
            // bytes reserved per unit. For example D83D DE00 is U+1F600 and becomes F0 9F 98 80.
            const char32_t u = QChar::surrogateToUcs4(c, *p++);
            *o++ = char(0xf0 | (u >> 18));
            *o++ = char(0x80 | ((u >> 12) & 0x3f));
            *o++ = char(0x80 | ((u >> 6) & 0x3f));
            *o++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isSurrogate(c)) {
            // A high surrogate without its low half, or a low one on its own, has no valid UTF-8
            // form, so the string is redone by Qt's writer.
            out.truncate(start);
            appendQtJson(QJsonValue(text.toString()), out);
            return;
        } else {
            *o++ = char(0xe0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3f));
            *o++ = char(0x80 | (c & 0x3f));
        }
    }
    *o++ = '"';
    // Cuts the worst-case reservation down to what was used: "ab" reserves 8 bytes and keeps 4,
    // quotes included.
    out.truncate(o - out.constData());
}

// Declared ahead because objects and values call each other for nested data.
void appendJsonValue(const QVariant &value, QByteArray &out);

// QVariantMap iterates in ascending key order, so equal maps give equal text whatever order they
// were filled in. An empty map gives "{}".
void appendJsonObject(const QVariantMap &map, QByteArray &out)
{
    out.append('{');
    bool first = true;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!first)
            out.append(',');
        first = false;
        appendJsonString(it.key(), out);
        out.append(':');
        appendJsonValue(it.value(), out);
    }
    out.append('}');
}

void appendJsonValue(const QVariant &value, QByteArray &out)
{
    // The choice goes by the exact type stored in the variant; nothing is converted to find a
    // match, so the string "1" stays a quoted string.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        out.append("null");
        return;
    case QMetaType::QString:
        appendJsonString(value.toString(), out);
        return;
    case QMetaType::Bool:
        out.append(value.toBool() ? "true" : "false");
        return;
    // Each of these types fits a signed 64-bit integer and is written digit for digit. Unsigned
    // 64-bit values are not listed, since toLongLong cannot hold those above 2^63-1; they take the
    // default branch.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        out.append(QByteArray::number(value.toLongLong()));
        return;
    case QMetaType::QVariantMap:
        appendJsonObject(value.toMap(), out);
        return;
    case QMetaType::QVariantList: {
        out.append('[');
        bool first = true;
        for (const QVariant &item : value.toList()) {
            if (!first)
                out.append(',');
            first = false;
            appendJsonValue(item, out);
        }
        out.append(']');
        return;
    }
    case QMetaType::QStringList: {
        out.append('[');
        bool first = true;
        for (const QString &item : value.toStringList()) {
            if (!first)
                out.append(',');
            first = false;
            appendJsonString(item, out);
        }
        out.append(']');
        return;
    }
    default:
        appendQtJson(QJsonValue::fromVariant(value), out);
        return;
    }
}

struct DigestFree {
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};

// A buffer kept between requests on this thread; one that grew past this is let go after use.
constexpr qsizetype kKeptBufferBytes = 32 * 1024 * 1024;

// One buffer per thread, handed out by reference. A second user on the same thread would overwrite
// the first one's text, so its content must not be needed beyond the call that filled it.
QByteArray &scratchJson()
{
    thread_local QByteArray buffer;
    return buffer;
}

// Base64 of the AES-128-ECB (PKCS7) ciphertext of `plain`, and the lower-case hex SHA-256 of
// that base64 text, in one pass: each piece is encrypted, encoded straight into the body and
// hashed while it is still in the cache.
std::optional<QByteArray> encryptEncodeHash(const QByteArray &key, const QByteArray &plain, QByteArray *hashHex)
{
    if (key.size() != 16)
        return std::nullopt;
    // Created once per thread and initialized again on each call, which also clears whatever a
    // call that returned early left behind.
    thread_local std::unique_ptr<EVP_CIPHER_CTX, CtxFree> cipher(EVP_CIPHER_CTX_new());
    thread_local std::unique_ptr<EVP_MD_CTX, DigestFree> digest(EVP_MD_CTX_new());
    if (!cipher || !digest)
        return std::nullopt;
    if (EVP_EncryptInit_ex(cipher.get(), EVP_aes_128_ecb(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()), nullptr) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(cipher.get(), 1);
    if (hashHex && EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr) != 1)
        return std::nullopt;

    // Padding always adds at least one byte, so a length that is already a multiple of 16 gains a
    // full block. 20 bytes give 32 of ciphertext and 44 characters of base64; empty input gives 16
    // and 24.
    const qsizetype cipherSize = (plain.size() / 16 + 1) * 16;
    QByteArray body(4 * ((cipherSize + 2) / 3), Qt::Uninitialized);
    auto *b = reinterpret_cast<unsigned char *>(body.data());
    qsizetype written = 0;

    // 48 KB pieces: whole AES blocks and whole base64 groups. Up to two bytes of ciphertext
    // wait at the front of the piece buffer for the next piece.
    constexpr int kPiece = 48 * 1024;
    // The spare 32 bytes hold the carried ciphertext, at most two bytes, plus the final padded
    // block.
    unsigned char piece[kPiece + 32];
    int carried = 0;
    // Base64 may be padded only at its very end, so until the last call just whole groups of three
    // are encoded. With 20 bytes of input, the update yields 16: 15 become 20 characters and one
    // byte is carried. The final block makes 17, which become 24 characters, 44 in all.
    const auto encode = [&](int available, bool last) {
        const int whole = last ? available : available - available % 3;
        // EVP_EncodeBlock also writes a NUL after its output. The next piece overwrites it, and
        // the last one falls on the terminator QByteArray keeps past its end.
        const int n = EVP_EncodeBlock(b + written, piece, whole);
        // The hash covers the base64 text, since that is the body that gets sent and signed, not
        // the raw ciphertext.
        if (hashHex)
            EVP_DigestUpdate(digest.get(), b + written, size_t(n));
        written += n;
        carried = available - whole;
        // The source and target can overlap in general, hence memmove. It must come after the
        // encoding, which still reads the front of the piece.
        if (carried)
            std::memmove(piece, piece + whole, size_t(carried));
    };
    const auto *in = reinterpret_cast<const unsigned char *>(plain.constData());
    for (qsizetype offset = 0; offset < plain.size(); offset += kPiece) {
        const int len = int(std::min<qsizetype>(kPiece, plain.size() - offset));
        int out = 0;
        // Writes behind the carried bytes, so that leftovers and new ciphertext form one
        // continuous run for the encoder.
        if (EVP_EncryptUpdate(cipher.get(), piece + carried, &out, in + offset, len) != 1)
            return std::nullopt;
        encode(carried + out, false);
    }
    int out = 0;
    if (EVP_EncryptFinal_ex(cipher.get(), piece + carried, &out) != 1)
        return std::nullopt;
    encode(carried + out, true);
    // The body was allocated uninitialized at its exact final size, so a shortfall would send
    // stray bytes at its end.
    Q_ASSERT(written == body.size());
    if (hashHex) {
        unsigned char sum[EVP_MAX_MD_SIZE];
        unsigned int sumSize = 0;
        if (EVP_DigestFinal_ex(digest.get(), sum, &sumSize) != 1)
            return std::nullopt;
        *hashHex = QByteArray(reinterpret_cast<const char *>(sum), int(sumSize)).toHex();
    }
    return body;
}

// Used both in the string to sign and in the Authorization header; the two must name the same
// scope, or the signature will not match.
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

// Encryption never yields less than one block, so empty input or a partial block cannot be
// ciphertext and is refused before OpenSSL sees it.
std::optional<QByteArray> TNEncryptionService::aesEcbDecrypt(const QByteArray &key, const QByteArray &cipher)
{
    if (cipher.isEmpty() || cipher.size() % 16 != 0)
        return std::nullopt;
    return aesEcb(key, cipher, false);
}

// Accepts only the standard alphabet with full padding; blanks, line breaks and the URL-safe
// characters are refused. "QUI=" decodes to "AB", while "QUI" fails on its length and "QU=I" on
// the letter after the padding. Empty text passes and decodes to nothing, which aesEcbDecrypt then
// refuses.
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

// Gives 64 lower-case hex digits. If OpenSSL reports an error, Qt computes the same digest, so
// callers have no failure to handle.
QByteArray TNEncryptionService::sha256Hex(const QByteArray &data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), digest, &size, EVP_sha256(), nullptr) != 1)
        return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
    return QByteArray(reinterpret_cast<const char *>(digest), int(size)).toHex();
}

// Returns the 32 raw bytes, not hex, because calculateSignature feeds each result in as the next
// key. Qt's fallback takes the message before the key, the reverse of this function.
QByteArray TNEncryptionService::hmacSha256(const QByteArray &key, const QByteArray &message)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()), reinterpret_cast<const unsigned char *>(message.constData()),
              size_t(message.size()), digest, &size))
        return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
    return QByteArray(reinterpret_cast<const char *>(digest), int(size));
}

QByteArray TNEncryptionService::commandJson(const QJsonObject &command)
{
    return QJsonDocument(command).toJson(QJsonDocument::Compact);
}

// Adds to what `out` already holds; a caller that reuses a buffer has to empty it first, as
// signRequest does.
void TNEncryptionService::appendCommandJson(const QVariantMap &command, QByteArray &out)
{
    appendJsonObject(command, out);
}

QByteArray TNEncryptionService::commandJson(const QVariantMap &command)
{
    QByteArray out;
    appendCommandJson(command, out);
    return out;
}

std::optional<QByteArray> TNEncryptionService::encryptPayload(const QJsonObject &command, const TNSigningKeys &keys)
{
    const auto cipher = aesEcbEncrypt(keys.payloadKey, commandJson(command));
    if (!cipher)
        return std::nullopt;
    return cipher->toBase64();
}

// Goes through QJsonObject and Qt's writer, unlike the map form of signRequest, which uses the
// writer above.
std::optional<QByteArray> TNEncryptionService::encryptPayload(const QVariantMap &command, const TNSigningKeys &keys)
{
    return encryptPayload(QJsonObject::fromVariantMap(command), keys);
}

// Malformed UTF-8 turns into U+FFFD here. A caller that has to see the original bytes takes
// decryptResponseBytes, as DioUtil::decodeAnswer does.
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
    // The cast matters: where char is signed, bytes from 0x80 up would be negative and the
    // comparison would fail.
    const auto lead = static_cast<unsigned char>(answer.at(0));
    if (lead >= 0xC0) {
        // Continuation bytes have the form 10xxxxxx. A leading C3 A9 is skipped as two bytes, an
        // ASCII letter as one. Base64 is pure ASCII, so the loop cannot eat into the payload.
        while (skip < answer.size() && (static_cast<unsigned char>(answer.at(skip)) & 0xC0) == 0x80)
            ++skip;
    }
    const auto cipher = strictBase64Decode(answer.mid(skip));
    if (!cipher)
        return std::nullopt;
    return aesEcbDecrypt(keys.payloadKey, *cipher);
}

// Joins the parts in the fixed order the signature depends on. The first empty entry is the query
// string; the second gives the blank line that closes the headers. The host signed is the one in
// the keys, not the API line the request is posted to. signJson builds the same text by hand, so a
// change here has to be made there too.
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

// `date` must be the UTC day that `timestamp` falls on, as signJson ensures by taking both from
// one instant.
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
    // The signing key depends only on the secret and the day, so it is derived once a day (per
    // thread: answers and uploads may be signed off the UI thread).
    thread_local QString derivedFor;
    thread_local QString derivedOn;
    thread_local QByteArray signingKey;
    // An empty key marks the first use on this thread. The secret is compared as well as the day,
    // so a reload with another secret does not go on signing with the old key.
    if (signingKey.isEmpty() || derivedOn != date || derivedFor != keys.secretKey) {
        // A chain of three HMACs, secret to day to service to request type, each raw result being
        // the key of the next. Changing the order or using hex in between gives a different
        // signature.
        const QByteArray dateKey = hmacSha256(QByteArray("TC3") + keys.secretKey.toUtf8(), date.toUtf8());
        const QByteArray serviceKey = hmacSha256(dateKey, kService);
        signingKey = hmacSha256(serviceKey, kRequestType);
        derivedOn = date;
        derivedFor = keys.secretKey;
    }
    return QString::fromLatin1(hmacSha256(signingKey, stringToSign.toUtf8()).toHex());
}

QString TNEncryptionService::buildAuthorizationHeader(const QString &signature, const QString &date,
                                                      const TNSigningKeys &keys)
{
    return QLatin1String(kAlgorithm) + QStringLiteral(" Credential=") + keys.secretId + QLatin1Char('/')
        + credentialScope(date) + QStringLiteral(", SignedHeaders=") + QLatin1String(kSignedHeaders)
        + QStringLiteral(", Signature=") + signature;
}

namespace {
// Encrypts first, because everything signed afterwards depends on the hash of the finished body.
// The body must not be altered once this returns.
std::optional<TNSignedRequest> signJson(const QByteArray &json, const QDateTime &nowUtc, const TNSigningKeys &keys)
{
    QByteArray bodyHash;
    auto body = encryptEncodeHash(keys.payloadKey, json, &bodyHash);
    if (!body)
        return std::nullopt;
    TNSignedRequest request;
    request.body = std::move(*body);
    // The day is taken in UTC, not local time: at 01:00 in a zone eight hours ahead, the UTC day
    // is still the previous one, and the scope would not agree with the timestamp.
    const QDateTime utc = nowUtc.toUTC();
    // Whole seconds, with the milliseconds dropped: 86399999 becomes 86399, which is still the
    // same day.
    request.timestamp = QString::number(utc.toMSecsSinceEpoch() / 1000);
    request.date = utc.date().toString(QStringLiteral("yyyy-MM-dd"));
    // The canonical request of buildCanonicalRequest, with the body's hash taken in the pass above.
    QByteArray canonical;
    canonical.reserve(256);
    canonical.append("POST\n/\n\ncontent-type:").append(TNEncryptionService::kContentType);
    canonical.append("\nhost:").append(keys.cloudFunctionHost.toUtf8());
    canonical.append("\nx-scf-cam-timestamp:").append(request.timestamp.toLatin1());
    canonical.append("\nx-scf-cam-uin:").append(keys.cloudAccountNumber.toUtf8());
    // The first newline ends the last header line and the second makes the blank line after the
    // headers, as the empty entry does in buildCanonicalRequest.
    canonical.append("\n\n").append(TNEncryptionService::kSignedHeaders).append('\n').append(bodyHash);
    const QString toSign = QLatin1String(TNEncryptionService::kAlgorithm) + QLatin1Char('\n') + request.timestamp
        + QLatin1Char('\n') + credentialScope(request.date) + QLatin1Char('\n')
        + QString::fromLatin1(TNEncryptionService::sha256Hex(canonical));
    const QString signature = TNEncryptionService::calculateSignature(toSign, request.date, keys);
    // The content type, timestamp and account number repeat the values signed above; sending any
    // other value would break the signature.
    request.headers = {
        {"Authorization", TNEncryptionService::buildAuthorizationHeader(signature, request.date, keys).toUtf8()},
        {"Content-Type", TNEncryptionService::kContentType},
        {"X-Scf-Cam-Timestamp", request.timestamp.toUtf8()},
        {"X-Scf-Cam-Uin", keys.cloudAccountNumber.toUtf8()},
    };
    return request;
}
} // namespace

std::optional<TNSignedRequest> TNEncryptionService::signRequest(const QJsonObject &command, const QDateTime &nowUtc,
                                                                const TNSigningKeys &keys)
{
    return signJson(commandJson(command), nowUtc, keys);
}

std::optional<TNSignedRequest> TNEncryptionService::signRequest(const QVariantMap &command, const QDateTime &nowUtc,
                                                                const TNSigningKeys &keys)
{
    QByteArray &json = scratchJson();
    // truncate(0) keeps the allocated memory for the next command, where clear() would give it
    // back.
    json.truncate(0);
    appendCommandJson(command, json);
    auto request = signJson(json, nowUtc, keys);
    json.truncate(0);
    // The capacity decides, as the size is already zero: a buffer that grew to 40 MB is released,
    // one of 1 MB stays. The request is unaffected, since it owns its own body.
    if (json.capacity() > kKeptBufferBytes)
        json.squeeze();
    return request;
}

// Uses the local string key, not the payload key, so its output cannot be exchanged with command
// bodies. Empty text still fills one padded block and gives 24 characters, so it can be told apart
// from an empty stored value.
std::optional<QString> TNEncryptionService::encryptString(const QString &text, const TNSigningKeys &keys)
{
    const auto cipher = aesEcbEncrypt(keys.localStringKey, text.toUtf8());
    if (!cipher)
        return std::nullopt;
    return QString::fromLatin1(cipher->toBase64());
}

std::optional<QString> TNEncryptionService::decryptString(const QString &base64, const TNSigningKeys &keys)
{
    // Characters outside Latin-1 become '?', which the strict decoder refuses, so such text fails
    // instead of decoding to something else.
    const auto cipher = strictBase64Decode(base64.toLatin1());
    if (!cipher)
        return std::nullopt;
    const auto plain = aesEcbDecrypt(keys.localStringKey, *cipher);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}
