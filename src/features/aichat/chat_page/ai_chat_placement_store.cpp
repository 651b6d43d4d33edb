/*
 * Reads and writes the chat's picture placements in the preferences and tracks the path of the
 * user's own picture. Each preference key starts with the chat key, so setChat has to run before
 * loading or saving. Loads fill the properties and saves write their current values; setChat
 * itself loads nothing.
 */
#include "features/aichat/chat_page/ai_chat_placement_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "foundation/shared_preferences.h"
#include "models/app_constants.h"

AiChatPlacementStore::AiChatPlacementStore(QObject *parent) : QObject(parent) {}

void AiChatPlacementStore::setChat(const QString &chatType, const QString &id, const QString &chatKey)
{
    m_chatType = chatType;
    m_id = id;
    m_chatKey = chatKey;
}

// The signal also fires when one picture replaces another, as paths are compared and not just
// presence.
void AiChatPlacementStore::checkLocalImage()
{
    const QString found = BotImageStorage::getBotImagePath(m_chatType, m_id).value_or(QString());
    if (found != m_localImagePath) {
        m_localImagePath = found;
        emit hasLocalImageChanged();
    }
}

// An empty chat key means no chat is set yet, so the change is ignored.
void AiChatPlacementStore::onBotImageChanged(const QString &chatType, const QString &botID)
{
    if (!m_chatKey.isEmpty() && chatType == m_chatType && botID == m_id)
        checkLocalImage();
}

void AiChatPlacementStore::loadPositionAndScale()
{
    setLocalImageX(SharedPreferencesTool::getDouble(key(QStringLiteral("_x_offset")), 0));
    setLocalImageY(SharedPreferencesTool::getDouble(key(QStringLiteral("_y_offset")), 0));
    setLocalImageScale(SharedPreferencesTool::getDouble(key(QStringLiteral("_scale")), 1));
}

void AiChatPlacementStore::savePositionAndScale()
{
    SharedPreferencesTool::putDouble(key(QStringLiteral("_x_offset")), m_localImageX);
    SharedPreferencesTool::putDouble(key(QStringLiteral("_y_offset")), m_localImageY);
    SharedPreferencesTool::putDouble(key(QStringLiteral("_scale")), m_localImageScale);
}

void AiChatPlacementStore::loadBgSettings(const QString &storyLineIndex)
{
    const QString stored = key(QLatin1Char('_') + storyLineIndex);
    if (!SharedPreferencesTool::contains(stored)) {
        setBgX(QStringLiteral("0"));
        setBgY(QStringLiteral("0"));
        setBgScale(QStringLiteral("1"));
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(SharedPreferencesTool::getString(stored).toUtf8());
    if (!doc.isObject())
        return;
    const QJsonObject o = doc.object();
    // Missing or null gives the fallback, a numeric string is returned unchanged, and anything
    // else gives nullopt. So {"x":"12.5"} reads as 12.5, 0 and 1, while {"x":12.5} is refused
    // because the value is not a string.
    auto numericText = [&o](const char *name, const QString &fallback) -> std::optional<QString> {
        const QJsonValue v = o.value(QLatin1String(name));
        if (v.isUndefined() || v.isNull())
            return fallback;
        bool ok = false;
        v.toString().toDouble(&ok);
        if (!v.isString() || !ok)
            return std::nullopt;
        return v.toString();
    };
    const auto x = numericText("x", QStringLiteral("0"));
    const auto y = numericText("y", QStringLiteral("0"));
    const auto s = numericText("scale", QStringLiteral("1"));
    // One unreadable value rejects all three, so a placement is never half applied.
    if (!x || !y || !s)
        return;
    setBgX(*x);
    setBgY(*y);
    setBgScale(*s);
}

// The values are written as JSON strings, the only form loadBgSettings accepts.
void AiChatPlacementStore::saveBgSettings(const QString &storyLineIndex)
{
    const QJsonObject o{{QStringLiteral("x"), m_bgX}, {QStringLiteral("y"), m_bgY}, {QStringLiteral("scale"), m_bgScale}};
    SharedPreferencesTool::putString(key(QLatin1Char('_') + storyLineIndex),
                                     QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}
