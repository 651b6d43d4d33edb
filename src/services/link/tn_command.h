#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// One service command: "type", the session members, then the command's own members, in the order
// they were added. Every command of the program is built here, so the session members are
// assembled in one place:
//
//   TNCommand::session("get_AI_Chat_List").set("page", 1)   -> type, ID, verify, language, platform, page
//   TNCommand::signIn("login").set("username", e)           -> type, language, version, platform, username
//
// "ID" and "verify" come from the signed-in session's profile (null when nobody is signed in),
// "language" from the interface locale (null while none is set), "platform" and "version" from the
// build-time settings. Setting a member that is already there replaces its value in place.
struct TNUserProfileModel;

class TNCommand
{
public:
    // A command of the signed-in user.
    static TNCommand session(const QString &type);
    // The same for a given profile (none: signed out).
    static TNCommand session(const QString &type, const TNUserProfileModel *profile);
    // A command sent without a session (sign-in, registration): "version" in place of ID/verify.
    static TNCommand signIn(const QString &type);

    TNCommand &set(const QString &key, const QVariant &value);
    // Adds every member of the map (in the map's order).
    TNCommand &merge(const QVariantMap &members);
    TNCommand &merge(const QJsonObject &members);
    TNCommand &remove(const QString &key);

    QString type() const { return value(QStringLiteral("type")).toString(); }
    QVariant value(const QString &key) const;
    bool contains(const QString &key) const;
    // Member names in order.
    QStringList keys() const;
    QVariantMap toMap() const;

private:
    QList<QPair<QString, QVariant>> m_members;
};
