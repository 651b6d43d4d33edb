#pragma once

// What the instant-messaging services need of the signed-in session. The session service fills
// the functions in when it starts; until then nobody is signed in. A test may give a second
// client its own bridge.

#include <QString>
#include <functional>
#include <optional>

struct ImSessionProfile {
    QString userID;
    QString userSig; // the instant-messaging user signature; never logged
    QString avatar;
    QString name;
};

struct ImSessionBridge {
    // The signed-in profile; none when nobody is signed in.
    std::function<std::optional<ImSessionProfile>()> currentProfile;
    // Drops the profile and the stored sign-in, then calls `done`.
    std::function<void(std::function<void()> done)> clearSession;
    // Reloads the joined communities (not awaited).
    std::function<void()> getJoinedCommunity;

    std::optional<ImSessionProfile> profile() const { return currentProfile ? currentProfile() : std::nullopt; }
    QString userID() const
    {
        const auto p = profile();
        return p ? p->userID : QString();
    }

    // The bridge of the running program.
    static ImSessionBridge &shared()
    {
        static ImSessionBridge bridge;
        return bridge;
    }
};
