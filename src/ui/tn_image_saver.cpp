#include "ui/tn_image_saver.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "foundation/tn_profile_files.h"
#include "foundation/language.h"
#include "ui/tn_image_util.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_logger.h"
#include "network/tn_picture_policy.h"
#include "ui/tn_image_fetch.h"
#include "ui/tn_toast.h"

namespace {
QString &picturesOverride()
{
    static QString path;
    return path;
}

void report(const QString &path, const std::function<void(const QString &)> &done)
{
    TNToast::showText(LanguageConfig::translate(path.isEmpty() ? QStringLiteral("save_failed")
                                                               : QStringLiteral("saveSuccess")));
    if (done)
        done(path);
}
} // namespace

TNImageSaver::TNImageSaver(QObject *parent)
    : QObject(parent)
{
}

TNImageSaver *TNImageSaver::instance()
{
    static TNImageSaver *saver = new TNImageSaver();
    return saver;
}

TNImageSaver *TNImageSaver::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QString TNImageSaver::picturesDirectory()
{
    if (!picturesOverride().isEmpty())
        return picturesOverride();
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void TNImageSaver::setPicturesDirectoryForTests(const QString &path)
{
    picturesOverride() = path;
}

QString TNImageSaver::writePicture(const QByteArray &bytes)
{
    const QByteArray format = TNImageFetcher::pictureFormat(bytes);
    const QString dir = picturesDirectory();
    if (format.isEmpty() || dir.isEmpty() || !QDir().mkpath(dir))
        return {};
    const QString extension = format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12));
    const QString path = dir + QStringLiteral("/talve_nor_") + QString::number(TNClock::nowMs())
                         + QLatin1Char('_') + hash + QLatin1Char('.') + extension;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    // A picture in the user's gallery, not a file of the profile.
    TNProfileFiles::applyUserPermissions(path);
    return path;
}

void TNImageSaver::saveNetworkImage(const QString &link)
{
    saveNetworkImage(link, {});
}

void TNImageSaver::saveNetworkImage(const QString &link, std::function<void(const QString &)> done)
{
    const QUrl url(link.trimmed());
    const QString scheme = url.scheme().toLower();
    const bool localFile = url.isLocalFile() || (scheme.isEmpty() && !link.trimmed().isEmpty());
    if (!localFile) {
        if (!TNPicturePolicy::isAllowed(url)) {
            QTimer::singleShot(0, instance(), [done] { report({}, done); });
            return;
        }
        const QString real = TNImageUtils::transitionRealImgUrl(link.trimmed());
        Log::d(QStringLiteral("save image --> ") + real);
        TNImageFetcher::instance()->fetch(QUrl(real), {}, instance(), [done](const TNImageFetcher::Result &r) {
            report(r.ok ? writePicture(r.bytes) : QString(), done);
        });
        return;
    }
    const QString path = url.isLocalFile() ? url.toLocalFile() : link.trimmed();
    QString saved;
    QFile file(path);
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && file.size() <= TNImageFetcher::maxBytes)
        saved = writePicture(file.readAll());
    QTimer::singleShot(0, instance(), [saved, done] { report(saved, done); });
}
