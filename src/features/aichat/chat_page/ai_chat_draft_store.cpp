/*
 * Keeps a chat's draft as one entry of a JSON object per user, so a write loads, changes and
 * stores the whole object. Reading and writing both do nothing for chats that keep no drafts.
 */
#include "features/aichat/chat_page/ai_chat_draft_store.h"

#include "foundation/shared_preferences.h"

QString AiChatDraftStore::preferenceKey(const QString &userId)
{
    return userId.isEmpty() ? QString() : preferencePrefix + userId;
}

AiChatDraftStore::AiChatDraftStore(const QString &userId, const QString &chatType, const QString &chatKey)
    : m_key(preferenceKey(userId)), m_chatType(chatType), m_chatKey(chatKey)
{
}

bool AiChatDraftStore::keepsDrafts() const
{
    return !m_key.isEmpty() && m_chatType != QLatin1String("user");
}

QString AiChatDraftStore::read()
{
    if (!keepsDrafts())
        return QString();
    m_readMap = SharedPreferencesTool::getObject(m_key).value_or(QJsonObject());
    // A missing entry and one that is not text both give an empty string.
    return m_readMap->value(m_chatKey).toString();
}

void AiChatDraftStore::write(const QString &text)
{
    if (!keepsDrafts())
        return;
    // Re-read so drafts of other chats written meanwhile are kept.
    QJsonObject map = SharedPreferencesTool::getObject(m_key).value_or(m_readMap.value_or(QJsonObject()));
    // A cleared input is stored as an empty string, not removed; read() returns the same for both.
    map.insert(m_chatKey, text);
    SharedPreferencesTool::putObject(m_key, map);
}
