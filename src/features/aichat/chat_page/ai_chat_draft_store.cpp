#include "features/aichat/chat_page/ai_chat_draft_store.h"

#include "foundation/shared_preferences.h"

AiChatDraftStore::AiChatDraftStore(const QString &chatType, const QString &chatKey)
    : m_chatType(chatType), m_chatKey(chatKey)
{
}

bool AiChatDraftStore::keepsDrafts() const
{
    return m_chatType != QLatin1String("user");
}

QString AiChatDraftStore::read()
{
    if (!keepsDrafts())
        return QString();
    m_readMap = SharedPreferencesTool::getObject(preferenceKey).value_or(QJsonObject());
    return m_readMap->value(m_chatKey).toString();
}

void AiChatDraftStore::write(const QString &text)
{
    if (!keepsDrafts())
        return;
    // Re-read so drafts of other chats written meanwhile are kept.
    QJsonObject map = SharedPreferencesTool::getObject(preferenceKey).value_or(m_readMap.value_or(QJsonObject()));
    map.insert(m_chatKey, text);
    SharedPreferencesTool::putObject(preferenceKey, map);
}
