#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>

// The files of the user's profile (preferences, databases, caches, drafts, backgrounds, the
// key of the kept password) are the user's alone: folders 0700, files 0600. New ones are made so
// by the process's file mask, set once at start; existing ones are tightened at start. Files the
// user saves outside the profile (exports, pictures saved to the gallery) get the permissions the
// user's own mask gives.
namespace TNProfileFiles {

// Sets the process's file mask to "user only" and remembers the mask it had (once).
void restrictNewFiles();
// The permissions of a file the user saves outside the profile.
QFileDevice::Permissions userFilePermissions();
// Gives a file the permissions a saved file of the user has; false when it cannot.
bool applyUserPermissions(const QString &path);

// Tightens a folder of the profile and everything under it (links are neither followed nor
// changed). A missing folder is nothing to do. False when something could not be changed.
bool tighten(const QString &folder);
// The profile's own folders: preferences, application data and cache.
QStringList standardFolders();

} // namespace TNProfileFiles
