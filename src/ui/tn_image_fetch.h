#pragma once

#include <QBasicTimer>
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QNetworkReply;

// The one path of remote pictures. Every address passes the picture rule (TNPicturePolicy) and
// is fetched through the process's network manager. fetch() has limits: the answer must be
// status 200, at most maxBytes long and decode as a picture of at most maxPixels; with a cache
// key the picture is kept in the client's cache folder under a name made from the key.
class TNImageFetcher : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 maxBytes = 20 * 1024 * 1024;
    static constexpr qint64 maxPixels = 40'000'000;
    // A download ends with an error once the host has sent nothing for this long, or a few times
    // this long has passed (TNNetwork's overall deadline).
    static constexpr int defaultTransferTimeoutMs = 30000;
    // Tests shorten the wait for a silent host; 0 restores the default.
    static void setTransferTimeoutMs(int ms);

    struct Result {
        bool ok = false;
        QByteArray bytes;
        QByteArray format; // "png", "jpeg", ...
        QString localPath; // the cached file, when cached
        QString error;
    };
    using Done = std::function<void(const Result &)>;

    static TNImageFetcher *instance();

    // The picture format of the bytes when they decode within the limits; empty otherwise.
    static QByteArray pictureFormat(const QByteArray &bytes);
    static QString cachePathFor(const QString &cacheKey);

    // Answers later, on the event loop, and only while `context` is live (TNLifetime). An
    // address the picture rule refuses answers "address refused" without a request. Fetches of
    // one picture while its download is under way share that download (a chat's rows showing
    // one avatar make one request), each answered while its own context lives.
    void fetch(const QUrl &address, const QString &cacheKey, QObject *context, Done done);
    // A plain GET of picture bytes from an address the rule allows, without decoding them (an
    // avatar that is sent back as it is). ok is true only for status 200 within maxBytes. Answers later and only
    // while `context` is live.
    void download(const QString &address, QObject *context, std::function<void(bool ok, const QByteArray &bytes)> done);

private:
    explicit TNImageFetcher(QObject *parent = nullptr);
    // The answers waiting on each download under way, by cache file and address.
    QHash<QString, QList<Done>> m_waiting;
    // The picture kept under `cachePath`, when it reads and decodes (any thread); a file that does
    // not is removed.
    static Result readCached(const QString &cachePath);
    // Downloads `address` into `cachePath`, or joins the download of it under way.
    void startDownload(const QUrl &address, const QString &cachePath, const Done &answer);
    // GET with the download rules every picture path shares: no less safe redirects, the
    // transfer time-out and the size cap (aborted as soon as the answer is longer).
    static QNetworkReply *startGet(const QUrl &address);
};

// The network picture of TNImage: downloads through the fetcher and hands QML a local file.
class TNNetworkImage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString link READ link WRITE setLink NOTIFY linkChanged)
    Q_PROPERTY(int status READ status NOTIFY statusChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY statusChanged)
    // The picture cut to a circle (TNRoundPictureProvider) once it is ready; a picture outside
    // the cache folder has no round form and is given as it is.
    Q_PROPERTY(QUrl roundSource READ roundSource NOTIFY statusChanged)
    Q_PROPERTY(QString cacheKey READ cacheKey NOTIFY linkChanged)
    // Still loading after spinnerDelayMs: a picture that shows within a moment (from the cache, a
    // quick host) shows without a spinner flashing over it first.
    Q_PROPERTY(bool slow READ isSlow NOTIFY slowChanged)
public:
    enum Status { Null = 0, Loading = 1, Ready = 2, Error = 3 };
    Q_ENUM(Status)
    static constexpr int spinnerDelayMs = 300;
    explicit TNNetworkImage(QObject *parent = nullptr);
    QString link() const { return m_link; }
    void setLink(const QString &link);
    int status() const { return m_status; }
    bool isSlow() const { return m_slow; }
    QUrl source() const { return m_source; }
    QUrl roundSource() const;
    void classBegin() override {}
    void componentComplete() override;
    QString cacheKey() const;

signals:
    void linkChanged();
    void statusChanged();
    void slowChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void load();
    // Sets the status and says so, starting or ending the wait for slowness.
    void setStatus(int status);
    void setSlow(bool slow);
    QString m_link;
    int m_status = Null;
    bool m_slow = false;
    QBasicTimer m_slowTimer;
    QUrl m_source;
    int m_generation = 0;
};
