#include "ui/tn_image_fetch.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QThreadPool>
#include <QTimer>
#include <QTimerEvent>

#include "foundation/tn_cache_util.h"
#include "ui/tn_image_util.h"
#include "ui/tn_round_picture.h"
#include <QQmlEngine>
#include "network/app_config.h"
#include "framework/tn_lifetime.h"
#include "network/tn_network.h"
#include "network/tn_picture_policy.h"

TNImageFetcher::TNImageFetcher(QObject *parent)
    : QObject(parent)
{
}

TNImageFetcher *TNImageFetcher::instance()
{
    static TNImageFetcher *fetcher = new TNImageFetcher();
    return fetcher;
}

QByteArray TNImageFetcher::pictureFormat(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > maxBytes)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (format.isEmpty() || !size.isValid() || size.isEmpty())
        return {};
    if (qint64(size.width()) * size.height() > maxPixels)
        return {};
    return format == "jpg" ? QByteArray("jpeg") : format;
}

QString TNImageFetcher::cachePathFor(const QString &cacheKey)
{
    const QByteArray hash = QCryptographicHash::hash(cacheKey.toUtf8(), QCryptographicHash::Sha256).toHex();
    return TNAppUtil::cacheDirectory() + QStringLiteral("/images/") + QString::fromLatin1(hash);
}

namespace {
int &transferTimeout()
{
    static int ms = TNImageFetcher::defaultTransferTimeoutMs;
    return ms;
}
} // namespace

void TNImageFetcher::setTransferTimeoutMs(int ms)
{
    transferTimeout() = ms > 0 ? ms : defaultTransferTimeoutMs;
}

QNetworkReply *TNImageFetcher::startGet(const QUrl &address)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A host that stops sending, or sends too slowly, ends the download instead of holding it
    // open for ever.
    QNetworkReply *reply = TNNetwork::get(request, transferTimeout());
    // Stop reading as soon as the answer is longer than a picture may be.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes)
            reply->abort();
    });
    return reply;
}

void TNImageFetcher::fetch(const QUrl &address, const QString &cacheKey, QObject *context, Done done)
{
    auto answer = TNLifetime::guarded(context, [done](const Result &result) {
        if (done)
            done(result);
    });
    auto fail = [this, answer](const QString &error) {
        Result result;
        result.error = error;
        QTimer::singleShot(0, this, [answer, result] { answer(result); });
    };

    if (!TNPicturePolicy::isAllowed(address)) {
        fail(QStringLiteral("address refused"));
        return;
    }

    // The cache is read off the UI thread (a picture may be megabytes); a download starts from the
    // event loop once it has answered. The fetcher lives as long as the process.
    const QString cachePath = cacheKey.isEmpty() ? QString() : cachePathFor(cacheKey);
    QThreadPool::globalInstance()->start([this, address, cachePath, answer] {
        Result cached = readCached(cachePath);
        QMetaObject::invokeMethod(this, [this, address, cachePath, answer, cached = std::move(cached)] {
            if (cached.ok)
                answer(cached);
            else
                startDownload(address, cachePath, answer);
        }, Qt::QueuedConnection);
    });
}

TNImageFetcher::Result TNImageFetcher::readCached(const QString &cachePath)
{
    Result result;
    if (cachePath.isEmpty() || !QFileInfo::exists(cachePath))
        return result;
    QFile file(cachePath);
    if (file.open(QIODevice::ReadOnly)) {
        result.bytes = file.readAll();
        result.format = pictureFormat(result.bytes);
        result.localPath = cachePath;
        result.ok = !result.format.isEmpty();
        if (result.ok)
            return result;
    }
    // Unreadable or not a picture: fetched again.
    file.close();
    QFile::remove(cachePath);
    return {};
}

void TNImageFetcher::startDownload(const QUrl &address, const QString &cachePath, const Done &answer)
{
    // One download per picture: a fetch of a picture already on its way waits for it.
    const QString waitKey = cachePath + QLatin1Char('\n') + address.toString();
    auto waiting = m_waiting.find(waitKey);
    if (waiting != m_waiting.end()) {
        waiting->append(answer);
        return;
    }
    m_waiting.insert(waitKey, {answer});
    QNetworkReply *reply = startGet(address);
    connect(reply, &QNetworkReply::finished, this, [this, reply, cachePath, waitKey] {
        reply->deleteLater();
        const QList<Done> answers = m_waiting.take(waitKey);
        auto answerAll = [&answers](const Result &result) {
            for (const Done &answer : answers)
                answer(result);
        };
        Result result;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            result.error = QStringLiteral("download failed");
            answerAll(result);
            return;
        }
        result.bytes = reply->readAll();
        result.format = pictureFormat(result.bytes);
        if (result.format.isEmpty()) {
            result.error = QStringLiteral("not a picture");
            answerAll(result);
            return;
        }
        if (!cachePath.isEmpty()) {
            QDir().mkpath(QFileInfo(cachePath).absolutePath());
            QSaveFile file(cachePath);
            if (file.open(QIODevice::WriteOnly) && file.write(result.bytes) == result.bytes.size() && file.commit())
                result.localPath = cachePath;
        }
        result.ok = true;
        answerAll(result);
    });
}

void TNImageFetcher::download(const QString &address, QObject *context,
                              std::function<void(bool, const QByteArray &)> done)
{
    auto answer = TNLifetime::guarded(context, [done](bool ok, const QByteArray &bytes) {
        if (done)
            done(ok, bytes);
    });
    const QUrl url(address);
    if (!TNPicturePolicy::isAllowed(url)) {
        QTimer::singleShot(0, this, [answer] { answer(false, QByteArray()); });
        return;
    }
    QNetworkReply *reply = startGet(url);
    connect(reply, &QNetworkReply::finished, this, [reply, answer] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = reply->error() == QNetworkReply::NoError && status == 200;
        answer(ok, ok ? reply->readAll() : QByteArray());
    });
}

TNNetworkImage::TNNetworkImage(QObject *parent)
    : QObject(parent)
{
}

namespace {
// The pictures already in the cache folder this run, by cache key: a row made again (a list
// scrolled back) shows its picture at once, without reading the file through the fetcher.
QHash<QString, QString> &readyPictures()
{
    static QHash<QString, QString> ready;
    return ready;
}
} // namespace

void TNNetworkImage::componentComplete()
{
    TNRoundPictureProvider::ensureInstalled(qmlEngine(this));
}

QUrl TNNetworkImage::roundSource() const
{
    if (m_status != Ready)
        return QUrl();
    const QUrl round = TNRoundPictureProvider::roundUrl(m_source);
    return round.isEmpty() ? m_source : round;
}

QString TNNetworkImage::cacheKey() const
{
    return TNImageUtils::cacheKey(m_link);
}

void TNNetworkImage::setLink(const QString &link)
{
    if (m_link == link)
        return;
    m_link = link;
    emit linkChanged();
    load();
}

void TNNetworkImage::load()
{
    const int generation = ++m_generation;
    m_source.clear();
    if (m_link.isEmpty()) {
        setStatus(Null);
        return;
    }
    const QString key = cacheKey();
    const auto known = readyPictures().constFind(key);
    if (known != readyPictures().cend() && QFileInfo::exists(known.value())) {
        m_source = QUrl::fromLocalFile(known.value());
        setStatus(Ready);
        return;
    }
    setStatus(Loading);
    const QUrl address(TNImageUtils::transitionRealImgUrl(m_link));
    TNImageFetcher::instance()->fetch(address, key, this, [this, generation, key](const auto &result) {
        if (generation != m_generation)
            return;
        if (result.ok && !result.localPath.isEmpty()) {
            readyPictures().insert(key, result.localPath);
            m_source = QUrl::fromLocalFile(result.localPath);
            setStatus(Ready);
        } else {
            setStatus(Error);
        }
    });
}

void TNNetworkImage::setStatus(int status)
{
    // A new load starts its wait again, even from Loading to Loading (another address).
    m_status = status;
    if (status == Loading) {
        m_slowTimer.start(spinnerDelayMs, this);
    } else {
        m_slowTimer.stop();
    }
    setSlow(false);
    emit statusChanged();
}

void TNNetworkImage::setSlow(bool slow)
{
    if (m_slow == slow)
        return;
    m_slow = slow;
    emit slowChanged();
}

void TNNetworkImage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_slowTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_slowTimer.stop();
    setSlow(m_status == Loading);
}
