#include "network/dio_util.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_logger.h"
#include "foundation/tn_port.h"
#include "framework/tn_lifetime.h"
#include "network/app_config.h"
#include "network/tn_network.h"

QString Api::netErrowTip()
{
    return LanguageConfig::translate(QStringLiteral("error_occurred_please_retry"));
}

QString Api::unKnowErrowTip()
{
    return LanguageConfig::translate(QStringLiteral("request_unknow_error_tip"));
}

namespace {
std::function<void()> &lostSessionHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

DioUtil::DioUtil(QObject *parent)
    : QObject(parent)
{
}

DioUtil *DioUtil::instance()
{
    // Lives for the whole run.
    static DioUtil *client = new DioUtil();
    return client;
}

void DioUtil::setLoginStatusInvalidHandler(std::function<void()> handler)
{
    lostSessionHandler() = std::move(handler);
}

QString DioUtil::logLine(const QVariantMap &params, qsizetype bodyBytes, qint64 code)
{
    return QStringLiteral("%1 -> code %2, %3 bytes")
        .arg(params.value(QStringLiteral("type")).toString())
        .arg(code)
        .arg(bodyBytes);
}

std::optional<TNSignedRequest> DioUtil::setHeaderEachRequest(const QVariantMap &params)
{
    return TNEncryptionService::signRequest(params, QDateTime::fromMSecsSinceEpoch(TNClock::nowMs(), QTimeZone::utc()));
}

QString DioUtil::buildAuthorizationHeader(const QString &signature, const QString &date)
{
    return TNEncryptionService::buildAuthorizationHeader(signature, date);
}

TNRespones<> DioUtil::dealData(int httpStatus, const QByteArray &body, const QVariantMap &params, bool enablePrint)
{
    return finishAnswer(decodeAnswer(httpStatus, body), params, body.size(), enablePrint);
}

TNRespones<> DioUtil::decodeAnswer(int httpStatus, const QByteArray &body)
{
    if (httpStatus < 200 || httpStatus > 299)
        return failure(Api::kTransportFailure, Api::netErrowTip());
    if (httpStatus != 200)
        return failure(httpStatus, Api::netErrowTip());

    const auto undecodable = [] { return failure(Api::kUndecodable, Api::unKnowErrowTip()); };
    const auto plain = TNEncryptionService::decryptResponseBytes(body);
    if (!plain)
        return undecodable();
    // Malformed UTF-8 reads as U+FFFD; the JSON reader refuses it, so only then is the text
    // repaired and read again (a text the repair left alone would only fail the same way).
    auto decoded = TNJsonUtil::parse(*plain);
    if (!decoded) {
        const QString repaired = QString::fromUtf8(*plain);
        if (repaired.contains(QChar::ReplacementCharacter))
            decoded = TNJsonUtil::parse(repaired);
    }
    if (!decoded || !decoded->is_object()) {
        // A JSON string, array, number, boolean or null is no answer either.
        return undecodable();
    }

    static const TNJson absent;
    const TNJson &object = *decoded;
    const auto codeIt = object.find("code");
    const auto errorIt = object.find("error");
    const TNJson &code = codeIt == object.end() ? absent : *codeIt;
    const TNJson &error = errorIt == object.end() ? absent : *errorIt;
    if (!(code.is_null() || TNJsonUtil::isInteger(code)) || !(error.is_null() || error.is_string()))
        return undecodable();

    TNRespones<> r;
    r.code = code.is_null() ? 0 : (code.is_number_unsigned() ? qint64(code.get<std::uint64_t>()) : code.get<qint64>());
    r.error = error.is_null() ? QString() : TNJsonUtil::fromStd(error.get<std::string>());
    r.isSuccess = r.code == 200;
    // Qt's object for convenient reading; the ordered value for converters.
    r.json = TNJsonUtil::toQJson(*decoded).toObject();
    r.orderedJson = std::make_shared<const TNJson>(std::move(*decoded));
    return r;
}

TNRespones<> DioUtil::finishAnswer(TNRespones<> r, const QVariantMap &params, qsizetype bodyBytes, bool enablePrint)
{
    if (enablePrint && r.orderedJson)
        Log::d(logLine(params, bodyBytes, r.code));
    if (r.code == Api::kSessionLost) {
        if (lostSessionHandler())
            lostSessionHandler()();
        else
            TNPort::missing("lost-session handler");
    }
    return r;
}

void DioUtil::post(const QVariantMap &params, QObject *context, std::function<void(const TNRespones<> &)> done,
                   TNPostOptions options)
{
    postRaw(params, context, options, std::move(done));
}

void DioUtil::postRaw(const QVariantMap &params, QObject *context, const TNPostOptions &options,
                      std::function<void(const TNRespones<> &)> done)
{
    // A page that has closed, or a context that is gone, hears nothing.
    auto deliver = TNLifetime::guarded(context, [done = std::move(done)](const TNRespones<> &r) {
        if (done)
            done(r);
    });

    const auto signedRequest = setHeaderEachRequest(params);
    if (!signedRequest) {
        Log::d(QStringLiteral("request not sent: the command could not be encrypted"));
        QTimer::singleShot(0, this, [deliver] { deliver(failure(Api::kTransportFailure, Api::netErrowTip())); });
        return;
    }

    // The line is read afresh for every post, so a line switch applies to every later command.
    const QString line = ApiLine::current();
    QNetworkRequest request(QUrl(AppConfig::instance().urlFor(line)));
    for (const auto &header : signedRequest->headers)
        request.setRawHeader(header.first, header.second);
    // A redirect is an answer outside 200-299, never followed with the signed body.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // The idle time-out, and the overall deadline a few times it.
    QNetworkReply *reply = TNNetwork::post(request, signedRequest->body,
                                           options.timeoutMs > 0 ? options.timeoutMs : kDefaultTimeoutMs);
    const bool print = options.enablePrint;
    // An answer larger than any the service sends is refused as soon as its size is known: from
    // the declared length before the body arrives, or while it is being read.
    auto tooLarge = std::make_shared<bool>(false);
    const auto refuseIfTooLarge = [reply, tooLarge](qint64 bytes) {
        if (bytes > kMaxAnswerBytes && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, refuseIfTooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            refuseIfTooLarge(length.toLongLong());
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [refuseIfTooLarge](qint64 received, qint64) { refuseIfTooLarge(received); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, params, print, deliver, tooLarge] {
        reply->deleteLater();
        if (*tooLarge) {
            Log::d(QStringLiteral("answer refused: larger than %1 bytes").arg(kMaxAnswerBytes));
            deliver(failure(Api::kUndecodable, Api::unKnowErrowTip()));
            return;
        }
        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
        if (reply->error() != QNetworkReply::NoError) {
            Log::d(QStringLiteral("request failed: ") + reply->errorString());
            deliver(failure(Api::kTransportFailure, Api::netErrowTip()));
            return;
        }
        const QByteArray body = reply->readAll();
        if (body.size() < kBackgroundDecodeBytes) {
            deliver(dealData(status, body, params, print));
            return;
        }
        // A large answer is deciphered and parsed off the UI thread, so the window keeps drawing;
        // the session handler and the completion still run here.
        QPointer<DioUtil> self(this);
        QThreadPool::globalInstance()->start([self, status, body, params, print, deliver] {
            TNRespones<> decoded = decodeAnswer(status, body);
            if (!self)
                return;
            QMetaObject::invokeMethod(self.data(), [decoded = std::move(decoded), params, size = body.size(), print,
                                                    deliver]() mutable {
                deliver(finishAnswer(std::move(decoded), params, size, print));
            }, Qt::QueuedConnection);
        });
    });
}
