/*
 * Stores reply orders in one SQLite file per user inside the application data folder. Each
 * database function starts with openFor, which checks the user id, points the one shared
 * connection at that user's file and makes sure the table exists, so callers need no set-up step.
 * The id lists are kept as JSON text that the database functions pass through unread; idsOf and
 * toJsonText convert it.
 */
#include "features/aichat/common/aichat_reply_order_store.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include "features/aichat/common/aichat_rules.h"

namespace {
const QString kConnection = QStringLiteral("aichat_reply_order");

std::optional<QSqlDatabase> openFor(const QString &userId)
{
    // The user id becomes part of a file name: only plain ids are accepted.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_@#.-]{1,64}$"));
    // The pattern allows dots, so `a..b` would match it; the second test refuses such an id.
    if (!safe.match(userId).hasMatch() || userId.contains(QStringLiteral("..")))
        return std::nullopt;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("talve_nor_") + userId + QStringLiteral(".db"));
    // `false` keeps the lookup from opening the connection, which may still point at another
    // user's file.
    QSqlDatabase db = QSqlDatabase::contains(kConnection) ? QSqlDatabase::database(kConnection, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    if (db.databaseName() != path) {
        // A new database name takes effect only when the connection is opened again, so the
        // previous user's file is closed first.
        db.close();
        db.setDatabaseName(path);
    }
    if (!db.isOpen() && !db.open())
        return std::nullopt;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS sl_reply_order (rowid_ INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "sidAndIndex TEXT NOT NULL, replyIds TEXT, openReplyIds TEXT)")))
        return std::nullopt;
    return db;
}
}

namespace AiChatReplyOrderStore {

std::optional<QList<AiChatReplyOrderRow>> getReplyDatas(const QString &userId, const QString &key)
{
    auto db = openFor(userId);
    if (!db)
        return std::nullopt;
    QSqlQuery q(*db);
    q.prepare(QStringLiteral("SELECT sidAndIndex, replyIds, openReplyIds FROM sl_reply_order WHERE sidAndIndex = ? "
                             "ORDER BY rowid_"));
    q.addBindValue(key);
    if (!q.exec())
        return std::nullopt;
    QList<AiChatReplyOrderRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

// Does not look for an existing row: a second insert with the same key adds a duplicate, and
// getReplyDatas then returns both.
bool insertSLDetailInfoDataBaseModel(const QString &userId, const AiChatReplyOrderRow &row)
{
    auto db = openFor(userId);
    if (!db)
        return false;
    QSqlQuery q(*db);
    q.prepare(QStringLiteral("INSERT INTO sl_reply_order (sidAndIndex, replyIds, openReplyIds) VALUES (?, ?, ?)"));
    q.addBindValue(row.sidAndIndex);
    q.addBindValue(row.replyIds);
    q.addBindValue(row.openReplyIds);
    return q.exec();
}

// True means the statement ran, not that a row changed: an unknown key also gives true, and
// duplicates of a key are all overwritten.
bool updateSLDetailReplyList(const QString &userId, const AiChatReplyOrderRow &row)
{
    auto db = openFor(userId);
    if (!db)
        return false;
    QSqlQuery q(*db);
    q.prepare(QStringLiteral("UPDATE sl_reply_order SET replyIds = ?, openReplyIds = ? WHERE sidAndIndex = ?"));
    q.addBindValue(row.replyIds);
    q.addBindValue(row.openReplyIds);
    q.addBindValue(row.sidAndIndex);
    return q.exec();
}

QStringList idsOf(const QString &jsonText)
{
    QStringList ids;
    const QJsonDocument doc = QJsonDocument::fromJson(jsonText.toUtf8());
    if (!doc.isArray())
        return ids;
    for (const QJsonValue &v : doc.array())
        ids.append(AiChatRules::textOf(v));
    return ids;
}

// An empty list becomes `[]`, not an empty text, and idsOf reads that back as empty.
QString toJsonText(const QStringList &ids)
{
    QJsonArray a;
    for (const QString &id : ids)
        a.append(id);
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

}
