#pragma once

#include <QString>

// The client's own cache folder (pictures and other downloads) and its size and clearing.
namespace TNAppUtil {
// <application cache location>/talvenor-cache; never the shared temporary folder.
QString cacheDirectory();
// Points the cache elsewhere (tests); empty restores the default.
void setCacheDirectoryForTests(const QString &path);
// Sum of the lengths of the regular files under the cache folder; links count nothing and are
// not followed. 0 when the folder does not exist.
qint64 calculateCacheSize();
// Deletes the cache folder and everything in it. A link is removed as a link: nothing outside
// the folder is touched. False when something could not be removed.
bool clearCache();
}
