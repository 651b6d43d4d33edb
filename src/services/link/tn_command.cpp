/*
 * Builds a command as an ordered list of name and value pairs: the factories fill in the shared
 * members and the chained calls add, replace or remove the rest. Each addition goes through set(),
 * which keeps a name unique, so a lookup can stop at the first match. keys() gives the names in
 * insertion order, while toMap() loses that order because QVariantMap sorts by key.
 */
#include "services/link/tn_command.h"

#include "foundation/language.h"
#include "network/app_config.h"
#include "services/session/user_service.h"

namespace {
// An empty text becomes a null value, so the member is still present in the command instead of
// being sent as "" or left out.
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
}

TNCommand TNCommand::session(const QString &type)
{
    // The raw pointer is only read while the command is being built and is not kept in it.
    const auto &profile = Userservice::instance()->userProfileModel();
    return session(type, profile ? &*profile : nullptr);
}

TNCommand TNCommand::session(const QString &type, const TNUserProfileModel *profile)
{
    TNCommand c;
    c.set(QStringLiteral("type"), type);
    c.set(QStringLiteral("ID"), profile ? orNull(profile->ID) : QVariant());
    c.set(QStringLiteral("verify"), profile ? orNull(profile->verify) : QVariant());
    c.set(QStringLiteral("language"), orNull(LanguageUtil::languageCode()));
    c.set(QStringLiteral("platform"), AppConfig::instance().platform());
    return c;
}

TNCommand TNCommand::signIn(const QString &type)
{
    TNCommand c;
    c.set(QStringLiteral("type"), type);
    c.set(QStringLiteral("language"), orNull(LanguageUtil::languageCode()));
    c.set(QStringLiteral("version"), AppConfig::instance().clientVersion());
    c.set(QStringLiteral("platform"), AppConfig::instance().platform());
    return c;
}

TNCommand &TNCommand::set(const QString &key, const QVariant &value)
{
    // Replacing in place keeps the order: with type, ID, page present, setting ID again leaves it
    // second.
    for (auto &member : m_members) {
        if (member.first == key) {
            member.second = value;
            return *this;
        }
    }
    m_members.append({key, value});
    return *this;
}

TNCommand &TNCommand::merge(const QVariantMap &members)
{
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        set(it.key(), it.value());
    return *this;
}

TNCommand &TNCommand::merge(const QJsonObject &members)
{
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        set(it.key(), it.value().toVariant());
    return *this;
}

TNCommand &TNCommand::remove(const QString &key)
{
    m_members.removeIf([&key](const auto &member) { return member.first == key; });
    return *this;
}

// An unknown name and a member stored as null both give a null variant; contains() tells the two
// apart.
QVariant TNCommand::value(const QString &key) const
{
    for (const auto &member : m_members) {
        if (member.first == key)
            return member.second;
    }
    return {};
}

bool TNCommand::contains(const QString &key) const
{
    for (const auto &member : m_members) {
        if (member.first == key)
            return true;
    }
    return false;
}

QStringList TNCommand::keys() const
{
    QStringList out;
    for (const auto &member : m_members)
        out.append(member.first);
    return out;
}

QVariantMap TNCommand::toMap() const
{
    QVariantMap out;
    for (const auto &member : m_members)
        out.insert(member.first, member.second);
    return out;
}
