#include "services/session/database_service.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include "foundation/shared_prefs.h"
#include "foundation/tn_logger.h"
#include "framework/registry.h"
#include "services/notification_center.h"

namespace {
int g_connectionCounter = 0;

QString listToJson(const QStringList &list)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

QStringList listFromJson(const QString &text)
{
    QStringList out;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    const QJsonArray array = doc.array();
    for (const QJsonValue &value : array) {
        if (value.isString())
            out.append(value.toString());
        else if (value.isDouble())
            out.append(QString::number(value.toInteger()));
    }
    return out;
}

QString notOpenText()
{
    return QStringLiteral("database is not open");
}
}

TNDatabaseService::TNDatabaseService(QObject *parent)
    : QObject(parent)
    , m_connection(QStringLiteral("talvenor_user_db_%1").arg(++g_connectionCounter))
{
}

TNDatabaseService::~TNDatabaseService()
{
    closeDB();
}

TNDatabaseService *TNDatabaseService::instance()
{
    return Registry::instance().findOrPut<TNDatabaseService>();
}

QString TNDatabaseService::databaseFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.talvenor");
    return folder + QStringLiteral("/databases");
}

bool TNDatabaseService::isValidUserId(const QString &userId)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,32}$"));
    return digits.match(userId).hasMatch();
}

bool TNDatabaseService::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

TNDbResult<bool> TNDatabaseService::initDB(const QString &userId)
{
    closeDB();
    if (!isValidUserId(userId))
        return {false, false, QStringLiteral("invalid user ID")};
    const QString folder = databaseFolder();
    if (!QDir().mkpath(folder))
        return {false, false, QStringLiteral("cannot create the database folder")};
    m_dbName = QStringLiteral("talve_nor_") + userId + QStringLiteral(".db");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(QDir(folder).filePath(m_dbName));
    if (!db.open()) {
        const QString text = db.lastError().text();
        closeDB();
        return {false, false, text};
    }
    QString error;
    if (!ensureSchema(&error)) {
        closeDB();
        return {false, false, error};
    }
    adoptStoredTranscripts();
    return {true, true, {}};
}

bool TNDatabaseService::ensureSchema(QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version"))) {
        *error = q.lastError().text();
        return false;
    }
    const int version = q.next() ? q.value(0).toInt() : 0;
    if (version >= schemaVersion)
        return true;
    const QStringList steps = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS drafts_box ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL, "
                       "modelJson TEXT NOT NULL, createTime INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS sl_detail_info ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, sidAndIndex TEXT NOT NULL UNIQUE, "
                       "replyIds TEXT NOT NULL, openReplyIds TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS chat_transcripts ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, modelID TEXT NOT NULL, record TEXT NOT NULL)"),
        QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion),
    };
    db.transaction();
    for (const QString &step : steps) {
        if (!q.exec(step)) {
            *error = q.lastError().text();
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

void TNDatabaseService::closeDB()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QList<DraftsBoxDataBaseModel> TNDatabaseService::getAllDatas()
{
    QList<DraftsBoxDataBaseModel> rows;
    QString error;
    if (!isOpen()) {
        error = notOpenText();
    } else {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        if (q.exec(QStringLiteral("SELECT id, type, modelJson, createTime FROM drafts_box ORDER BY id DESC"))) {
            while (q.next()) {
                DraftsBoxDataBaseModel row;
                row.id = q.value(0).toLongLong();
                row.type = q.value(1).toLongLong();
                row.modelJson = q.value(2).toString();
                row.createTime = q.value(3).toLongLong();
                rows.append(row);
            }
            return rows;
        }
        error = q.lastError().text();
    }
    TNNotifacationCenter::instance().postNotifacationWith(error, NotificationNames::draftboxDatabaseError);
    return {};
}

TNDbResult<qint64> TNDatabaseService::insertDraftsBoxDataBaseModel(const DraftsBoxDataBaseModel &row)
{
    if (!isOpen())
        return {false, 0, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("INSERT INTO drafts_box (type, modelJson, createTime) VALUES (?, ?, ?)"));
    q.addBindValue(row.type);
    q.addBindValue(row.modelJson);
    q.addBindValue(row.createTime);
    if (!q.exec())
        return {false, 0, q.lastError().text()};
    return {true, q.lastInsertId().toLongLong(), {}};
}

TNDbResult<bool> TNDatabaseService::updateDraftsBoxDataBaseModel(const DraftsBoxDataBaseModel &row)
{
    if (!isOpen())
        return {false, false, notOpenText()};
    if (!row.id)
        return {false, false, QStringLiteral("draft has no row ID")};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("UPDATE drafts_box SET type = ?, modelJson = ?, createTime = ? WHERE id = ?"));
    q.addBindValue(row.type);
    q.addBindValue(row.modelJson);
    q.addBindValue(row.createTime);
    q.addBindValue(*row.id);
    if (!q.exec())
        return {false, false, q.lastError().text()};
    return {true, true, {}};
}

TNDbResult<bool> TNDatabaseService::deletItem(qint64 id)
{
    if (!isOpen())
        return {false, false, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("DELETE FROM drafts_box WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec())
        return {false, false, q.lastError().text()};
    return {true, true, {}};
}

TNDbResult<bool> TNDatabaseService::clean()
{
    if (!isOpen())
        return {false, false, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("DELETE FROM drafts_box")))
        return {false, false, q.lastError().text()};
    return {true, true, {}};
}

TNDbResult<QList<SLDetailInfoDataBaseModel>> TNDatabaseService::getReplyDatas(const QString &sidAndIndex)
{
    if (!isOpen())
        return {false, {}, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT sidAndIndex, replyIds, openReplyIds FROM sl_detail_info WHERE sidAndIndex = ? ORDER BY id"));
    q.addBindValue(sidAndIndex);
    if (!q.exec())
        return {false, {}, q.lastError().text()};
    QList<SLDetailInfoDataBaseModel> rows;
    while (q.next())
        rows.append({q.value(0).toString(), listFromJson(q.value(1).toString()), listFromJson(q.value(2).toString())});
    return {true, rows, {}};
}

TNDbResult<qint64> TNDatabaseService::insertSLDetailInfoDataBaseModel(const SLDetailInfoDataBaseModel &row)
{
    if (!isOpen())
        return {false, 0, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("INSERT INTO sl_detail_info (sidAndIndex, replyIds, openReplyIds) VALUES (?, ?, ?) "
                             "ON CONFLICT(sidAndIndex) DO UPDATE SET replyIds = excluded.replyIds, "
                             "openReplyIds = excluded.openReplyIds"));
    q.addBindValue(row.sidAndIndex);
    q.addBindValue(listToJson(row.replyIds));
    q.addBindValue(listToJson(row.openReplyIds));
    if (!q.exec())
        return {false, 0, q.lastError().text()};
    // After an upsert that updated, the last insert ID is not the row's; read it by key.
    QSqlQuery idQuery(QSqlDatabase::database(m_connection, false));
    idQuery.prepare(QStringLiteral("SELECT id FROM sl_detail_info WHERE sidAndIndex = ?"));
    idQuery.addBindValue(row.sidAndIndex);
    if (!idQuery.exec() || !idQuery.next())
        return {false, 0, idQuery.lastError().text()};
    return {true, idQuery.value(0).toLongLong(), {}};
}

TNDbResult<bool> TNDatabaseService::updateSLDetailReplyList(const SLDetailInfoDataBaseModel &row)
{
    if (!isOpen())
        return {false, false, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("UPDATE sl_detail_info SET openReplyIds = ?, replyIds = ? WHERE sidAndIndex = ?"));
    q.addBindValue(listToJson(row.openReplyIds));
    q.addBindValue(listToJson(row.replyIds));
    q.addBindValue(row.sidAndIndex);
    if (!q.exec())
        return {false, false, q.lastError().text()};
    return {true, true, {}};
}

TNDbResult<qint64> TNDatabaseService::addTranscript(const QString &modelID, const QString &recordJson)
{
    if (!isOpen())
        return {false, 0, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("INSERT INTO chat_transcripts (modelID, record) VALUES (?, ?)"));
    q.addBindValue(modelID);
    q.addBindValue(recordJson);
    if (!q.exec())
        return {false, 0, q.lastError().text()};
    return {true, q.lastInsertId().toLongLong(), {}};
}

TNDbResult<QStringList> TNDatabaseService::transcripts()
{
    if (!isOpen())
        return {false, {}, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT record FROM chat_transcripts ORDER BY id")))
        return {false, {}, q.lastError().text()};
    QStringList rows;
    while (q.next())
        rows.append(q.value(0).toString());
    return {true, rows, {}};
}

TNDbResult<bool> TNDatabaseService::deleteTranscript(const QString &modelID)
{
    if (!isOpen())
        return {false, false, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("DELETE FROM chat_transcripts WHERE modelID = ?"));
    q.addBindValue(modelID);
    if (!q.exec())
        return {false, false, q.lastError().text()};
    return {true, true, {}};
}

TNDbResult<bool> TNDatabaseService::clearTranscripts()
{
    if (!isOpen())
        return {false, false, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("DELETE FROM chat_transcripts")))
        return {false, false, q.lastError().text()};
    return {true, true, {}};
}

void TNDatabaseService::adoptStoredTranscripts()
{
    const auto stored = SharedPrefs::chatHistoryObjects();
    if (!stored || stored->isEmpty())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    db.transaction();
    for (const QJsonObject &record : *stored) {
        const QString text = QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
        if (!addTranscript(record.value(QStringLiteral("modelID")).toVariant().toString(), text).ok) {
            db.rollback();
            Log::d(QStringLiteral("Stored chat exports could not be moved into the database; kept as they were"));
            return;
        }
    }
    if (db.commit())
        SharedPrefs::clearAllHistories();
}
