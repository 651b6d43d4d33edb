// Speed of the API client's request and answer roads for a 1 KB command and a 5 MB picture
// upload, reported beside the raw AES-128-ECB and base64 speed of OpenSSL measured in the same
// run (the ratio is what to compare between machines).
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
        const QByteArray answer = "x" + TNEncryptionService::encryptPayload(answerObject, keys)->toBase64();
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
    out << "(x AES, x base64: how many times slower than the raw library step over the same bytes)\n";
    return g_sink == 0 ? 1 : 0;
}
