#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The unsent text of every AI chat, kept in the preferences under one key as a map from the chat's
// key ("bot_25") to its text. Plain conversations keep no draft.
class AiChatDraftStore
{
public:
    static inline const QString preferenceKey = QStringLiteral("InputTextDraft");

    AiChatDraftStore(const QString &chatType, const QString &chatKey);

    // The draft of this chat ("" when none); remembers the map it read.
    QString read();
    // Stores this chat's text; drafts of other chats written meanwhile are kept.
    void write(const QString &text);

private:
    bool keepsDrafts() const;

    QString m_chatType;
    QString m_chatKey;
    std::optional<QJsonObject> m_readMap;
};
