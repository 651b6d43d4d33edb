#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "services/link/tn_command.h"

// The log-out road of the account pages and the settings page: instant-messaging log-out, the
// log-out notification, the local sign-out, back to the root page, then the sign-in page.
// The local sign-out always happens, also when instant messaging fails or the machine is
// offline; a failed step is told in a toast.
namespace AccountSession {
void logOut(QObject *context = nullptr, std::function<void()> done = {});
// After a password was set for an address: when it is the kept address, the kept password is
// replaced (reset) or removed (change).
// Sends an "edit_User_Self_Profile" command, reads the profile back and stores it, keeping the
// session's ID and tokens. `finished` hears whether both steps succeeded (only while `owner`
// lives); a failure has shown its toast already.
void saveOwnProfile(QObject *owner, const TNCommand &command, std::function<void(bool)> finished);
void passwordChanged(const QString &email, const QString &newPassword, bool removeKept);
}
