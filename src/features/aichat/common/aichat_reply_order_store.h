#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One stored reply order of a scene storyline.
struct AiChatReplyOrderRow {
    QString sidAndIndex;
    QString replyIds;     // JSON text of the list of ids in reply order
    QString openReplyIds; // JSON text of the ids that reply
};

// The reply-order rows in the signed-in user's local database.
namespace AiChatReplyOrderStore {
// Rows of the key in insertion order; none on a store error.
std::optional<QList<AiChatReplyOrderRow>> getReplyDatas(const QString &userId, const QString &key);
bool insertSLDetailInfoDataBaseModel(const QString &userId, const AiChatReplyOrderRow &row);
bool updateSLDetailReplyList(const QString &userId, const AiChatReplyOrderRow &row);
// The ids of a stored JSON list as texts; empty for anything that is not a list.
QStringList idsOf(const QString &jsonText);
QString toJsonText(const QStringList &ids);
}
