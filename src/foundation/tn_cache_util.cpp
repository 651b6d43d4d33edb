/*
 * Measures and empties one folder tree with recursive walks that list hidden and system entries
 * too. Both public operations ask cacheDirectory() on each call, so an override takes effect at
 * the next one. Links are tested before folders, because QFileInfo::isDir() answers for a link's
 * target.
 */
#include "foundation/tn_cache_util.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &overridePath()
{
    static QString path;
    return path;
}

qint64 sizeOf(const QString &dirPath)
{
    qint64 total = 0;
    const QFileInfoList entries = QDir(dirPath).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                              | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        if (info.isSymLink())
            continue;
        if (info.isDir())
            total += sizeOf(info.filePath());
        else if (info.isFile())
            total += info.size();
    }
    return total;
}

bool removeTree(const QString &dirPath)
{
    bool ok = true;
    QDir dir(dirPath);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                    | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        if (info.isSymLink() || !info.isDir()) {
            // A link (to a file or a folder) goes as a link; its target stays.
            ok = QFile::remove(info.filePath()) && ok;
        } else {
            // The call stands left of && so that it runs even after an earlier failure: one
            // stubborn entry does not keep the others from being deleted.
            ok = removeTree(info.filePath()) && ok;
        }
    }
    // rmdir() removes only an empty folder, so it fails as well when an entry below stayed.
    return dir.rmdir(dirPath) && ok;
}
} // namespace

QString TNAppUtil::cacheDirectory()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/talvenor-cache");
}

void TNAppUtil::setCacheDirectoryForTests(const QString &path)
{
    overridePath() = path;
}

qint64 TNAppUtil::calculateCacheSize()
{
    const QFileInfo root(cacheDirectory());
    if (!root.exists() || root.isSymLink() || !root.isDir())
        return 0;
    return sizeOf(root.absoluteFilePath());
}

bool TNAppUtil::clearCache()
{
    const QFileInfo root(cacheDirectory());
    // Tested before exists(), which follows links: a dangling link would count as absent and stay
    // on disk.
    if (root.isSymLink())
        return QFile::remove(root.absoluteFilePath());
    if (!root.exists())
        return true;
    return removeTree(root.absoluteFilePath());
}
