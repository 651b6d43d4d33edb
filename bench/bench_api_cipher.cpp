// Speed of the API client's request and answer roads for a 1 KB command and a 5 MB picture
// upload, reported beside the raw AES-128-ECB and base64 speed of OpenSSL measured in the same
// run (the ratio is what to compare between machines). Then the real post path, from the
// request's members (a QVariantMap, as every caller builds it) to the encrypted and signed body,
// beside its floor: AES, base64 and SHA-256 of the same bytes; and the 1 KB command's round trip
// (encrypt and sign, then decrypt and parse an answer of the same size).
//
//   cmake --build build --target bench_api_cipher && build/bench/bench_api_cipher

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTextStream>
#include <openssl/evp.h>

#include "bench_timing.h"
#include "network/dio_util.h"
#include "network/tn_encryption_service.h"

namespace {
struct Result {
    double msPerOp;
    double mbPerSecond;
};

// Repeats `op` until at least `minMs` have passed; `bytes` is the payload of one run.
template <typename Op>
Result measure(qsizetype bytes, Op op, qint64 minMs = 600)
{
    const double ms = benchMsPerRun(op, minMs);
    return {ms, double(bytes) / (1024.0 * 1024.0) / (ms / 1000.0)};
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator rng(42);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char(rng.bounded(256));
    return b;
}

volatile size_t g_sink = 0;

void rawAes(const QByteArray &key, const QByteArray &plain)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       nullptr);
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int n = 0;
    int m = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &n,
                      reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    g_sink = g_sink + size_t(n + m);
}

void rawBase64(const QByteArray &data)
{
    QByteArray out(4 * ((data.size() + 2) / 3) + 1, Qt::Uninitialized);
    g_sink = g_sink + size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                             reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())));
}

// The floor of the post path: AES-128-ECB of the JSON, base64 of the ciphertext, SHA-256 of the
// base64 text, each in one call over whole buffers.
void floorPath(const QByteArray &key, const QByteArray &plain)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                       nullptr);
    QByteArray cipher(plain.size() + 16, Qt::Uninitialized);
    int n = 0;
    int m = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(cipher.data()), &n,
                      reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(cipher.data()) + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    QByteArray text(4 * ((n + m + 2) / 3) + 1, Qt::Uninitialized);
    const int t = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(text.data()),
                                  reinterpret_cast<const unsigned char *>(cipher.constData()), n + m);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.constData(), size_t(t), digest, &size, EVP_sha256(), nullptr);
    g_sink = g_sink + size_t(t) + digest[0];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const TNSigningKeys keys = TNSigningKeys::fromConfig();
    const QDateTime now = QDateTime::currentDateTimeUtc();

    struct Case {
        const char *name;
        QJsonObject command;
    };
    QJsonObject small{{"type", "edit_User_AI_Profile"}, {"ID", "10001"}, {"verify", QString(32, 'v')},
                      {"language", "en"}, {"platform", "2"}, {"name", "Ann"}};
    small.insert("intro", QString(1024 - TNEncryptionService::commandJson(small).size() - 11, QLatin1Char('x')));
    QJsonObject upload = small;
    upload.insert("intro", "");
    upload.insert("avatar", QString::fromLatin1(randomBytes(5 * 1024 * 1024 * 3 / 4).toBase64()));
    const QList<Case> cases{{"1 KB command", small}, {"5 MB upload", upload}};

    out << "case            step                 ms/op     MB/s   raw AES MB/s  raw base64 MB/s  x AES  x base64\n";
    for (const Case &c : cases) {
        const QByteArray json = TNEncryptionService::commandJson(c.command);
        const qsizetype size = json.size();
        const Result aes = measure(size, [&] { rawAes(keys.payloadKey, json); });
        const Result b64 = measure(size, [&] { rawBase64(json); });

        const Result sign = measure(size, [&] { g_sink = g_sink + TNEncryptionService::signRequest(c.command, now, keys)->body.size(); });
        // An answer of the same size: prefix character, base64 of the ciphertext of an object.
        QJsonObject answerObject = c.command;
        answerObject.insert("code", 200);
        answerObject.insert("error", "");
        const QByteArray answer = "x" + *TNEncryptionService::encryptPayload(answerObject, keys);
        const Result read = measure(size, [&] { g_sink = g_sink + size_t(DioUtil::dealData(200, answer, {}, false).code); });

        for (const auto &[step, r] : {std::pair{"encrypt and sign", sign}, std::pair{"decrypt and parse", read}}) {
            out << QString("%1 %2 %3 %4 %5 %6 %7 %8\n")
                       .arg(QString::fromLatin1(c.name), -15)
                       .arg(QString::fromLatin1(step), -18)
                       .arg(r.msPerOp, 9, 'f', 3)
                       .arg(r.mbPerSecond, 8, 'f', 1)
                       .arg(aes.mbPerSecond, 13, 'f', 1)
                       .arg(b64.mbPerSecond, 16, 'f', 1)
                       .arg(aes.mbPerSecond / r.mbPerSecond, 6, 'f', 1)
                       .arg(b64.mbPerSecond / r.mbPerSecond, 9, 'f', 1);
        }
    }
    out << "(x AES, x base64: how many times slower than the raw library step over the same bytes)\n\n";

    // The real post path, from the members the callers build.
    const QVariantMap uploadMembers = upload.toVariantMap();
    const QByteArray uploadJson = TNEncryptionService::commandJson(upload);
    const Result floor = measure(uploadJson.size(), [&] { floorPath(keys.payloadKey, uploadJson); }, 2000);
    const Result post = measure(uploadJson.size(), [&] {
        g_sink = g_sink + DioUtil::setHeaderEachRequest(uploadMembers)->body.size();
    }, 2000);
    out << QString("5 MB post path (members to signed body): %1 ms (%2 MB/s); floor AES + base64 + SHA-256: "
                   "%3 ms (%4 MB/s); speed %5 of the floor (goal >= 0.7)\n")
               .arg(post.msPerOp, 0, 'f', 2)
               .arg(post.mbPerSecond, 0, 'f', 1)
               .arg(floor.msPerOp, 0, 'f', 2)
               .arg(floor.mbPerSecond, 0, 'f', 1)
               .arg(post.mbPerSecond / floor.mbPerSecond, 0, 'f', 2);

    const QVariantMap smallMembers = small.toVariantMap();
    QJsonObject smallAnswer = small;
    smallAnswer.insert("code", 200);
    smallAnswer.insert("error", "");
    const QByteArray smallAnswerBody = "x" + *TNEncryptionService::encryptPayload(smallAnswer, keys);
    const Result round = measure(1024, [&] {
        g_sink = g_sink + DioUtil::setHeaderEachRequest(smallMembers)->body.size();
        g_sink = g_sink + size_t(DioUtil::dealData(200, smallAnswerBody, {}, false).code);
    }, 1000);
    out << QString("1 KB command round trip (members to signed body, answer to parsed object): %1 us (keep <= 30 us)\n")
               .arg(round.msPerOp * 1000.0, 0, 'f', 1);
    return g_sink == 0 ? 1 : 0;
}
