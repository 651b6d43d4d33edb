#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The unsent text of every AI chat, kept in the preferences under one key per signed-in user as a
// map from the chat's key ("bot_25") to its text, so one account never sees another's drafts.
// Plain conversations keep no draft; without a user nothing is kept.
class AiChatDraftStore
{
public:
    static inline const QString preferencePrefix = QStringLiteral("InputTextDraft_");
    // The preference key of a user's drafts; empty without a user.
    static QString preferenceKey(const QString &userId);

    AiChatDraftStore(const QString &userId, const QString &chatType, const QString &chatKey);

    // The draft of this chat ("" when none); remembers the map it read.
    QString read();
    // Stores this chat's text; drafts of other chats written meanwhile are kept.
    void write(const QString &text);

private:
    bool keepsDrafts() const;

    QString m_key;
    QString m_chatType;
    QString m_chatKey;
    std::optional<QJsonObject> m_readMap;
};
