/*
 * Keeps profile files private to their owner and gives files saved elsewhere ordinary permissions.
 * The process mask covers new files, while a recursive walk corrects those already on disk. Both
 * halves share the remembered mask: once it is replaced, the permissions for saved files can only
 * be worked out from that copy.
 */
#include "foundation/tn_profile_files.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kPrivateFolder = kPrivateFile | QFileDevice::ExeOwner;

bool g_restricted = false;
unsigned g_previousMask = 022;

bool setMode(const QFileInfo &info)
{
    if (info.isSymLink())
        return true;
    const QFileDevice::Permissions wanted = info.isDir() ? kPrivateFolder : kPrivateFile;
    // Owner bits as they are where they are already tighter (a read-only file stays so).
    const QFileDevice::Permissions current = info.permissions()
                                             & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A folder gets the full 0700, since its owner must be able to list and enter it. A file only
    // loses bits, apart from owner read: 0644 becomes 0600 and 0444 becomes 0400.
    const QFileDevice::Permissions target = info.isDir() ? wanted : (current & wanted) | QFileDevice::ReadOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (!(info.permissions() & others) && (!info.isDir() || (current & kPrivateFolder) == kPrivateFolder))
        return true;
    return QFile::setPermissions(info.absoluteFilePath(), target);
}
} // namespace

namespace TNProfileFiles {

void restrictNewFiles()
{
#ifdef Q_OS_UNIX
    // A second call would read back 077 as the previous mask, and saved files would then come out
    // as 0600.
    if (g_restricted)
        return;
    g_previousMask = ::umask(077);
    g_restricted = true;
#endif
}

QFileDevice::Permissions userFilePermissions()
{
    // A previous mask of 027 gives 0640; until a mask has been remembered, 022 is assumed, giving
    // 0644.
    const unsigned mode = 0666u & ~(g_restricted ? g_previousMask : 022u);
    QFileDevice::Permissions p;
    if (mode & 0400) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & 0040) p |= QFileDevice::ReadGroup;
    if (mode & 0020) p |= QFileDevice::WriteGroup;
    if (mode & 0004) p |= QFileDevice::ReadOther;
    if (mode & 0002) p |= QFileDevice::WriteOther;
    return p;
}

bool applyUserPermissions(const QString &path)
{
    return QFile::setPermissions(path, userFilePermissions());
}

bool tighten(const QString &folder)
{
    const QFileInfo root(folder);
    if (folder.isEmpty() || !root.exists() || root.isSymLink())
        return true;
    // The root goes first, so its owner can list it before the walk starts.
    bool ok = setMode(root);
    if (!root.isDir())
        return ok;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // setMode() stands on the left so that an earlier failure does not skip the remaining
        // entries.
        ok = setMode(it.fileInfo()) && ok;
    }
    return ok;
}

QStringList standardFolders()
{
    QStringList folders;
    for (const auto location : {QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation,
                                QStandardPaths::CacheLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        // Two locations may share a path, which should be listed once.
        if (!path.isEmpty() && !folders.contains(path))
            folders.append(path);
    }
    return folders;
}

} // namespace TNProfileFiles
