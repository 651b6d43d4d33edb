/*
 * Keeps one user's drafts, reply settings, exported transcripts and unsent messages in an SQLite
 * file reached through a named Qt SQL connection. initDB has to succeed first: it closes the
 * previous database, checks the file, replaces a damaged one, brings the tables up to
 * schemaVersion and moves older transcripts in. After that the data methods look the connection up
 * by name, check that it is open and report failures in their result, except getAllDatas, which
 * posts a notification. No database handle is kept as a member, because a connection may be
 * removed only when no handle or query still uses it.
 */
#include "services/session/database_service.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <optional>

#include "foundation/shared_prefs.h"
#include "foundation/tn_logger.h"
#include "foundation/language.h"
#include "framework/registry.h"
#include "services/link/ui_port.h"
#include "services/notification_center.h"

namespace {
// Qt keeps connections in one global table by name, so each service object needs a name of its
// own: the first gets talvenor_user_db_1, the second talvenor_user_db_2.
int g_connectionCounter = 0;

QString listToJson(const QStringList &list)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

// Numbers are turned into decimal text, so [12,"7"] gives "12" and "7"; values of other kinds are
// skipped. Text that is not a JSON array gives an empty list rather than an error.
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
    // The named connection lives in Qt's global table and would otherwise outlast this object.
    closeDB();
}

TNDatabaseService *TNDatabaseService::instance()
{
    return Registry::instance().findOrPut<TNDatabaseService>();
}

QString TNDatabaseService::databaseFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The location can come back empty; without this fallback the path would become "/databases"
    // at the root of the file system.
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.talvenor");
    return folder + QStringLiteral("/databases");
}

// Keeps separators, dots and letters out of the file name that initDB builds: "123" passes, while
// an empty ID, "12a" and "../1" do not.
bool TNDatabaseService::isValidUserId(const QString &userId)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,32}$"));
    return digits.match(userId).hasMatch();
}

bool TNDatabaseService::isOpen() const
{
    // The name is looked up first because asking for an unknown connection makes Qt print a
    // warning. The false argument stops Qt from opening a closed connection just because it was
    // asked for.
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

TNDbResult<bool> TNDatabaseService::initDB(const QString &userId)
{
    // Closing comes before the ID check, so a rejected ID leaves no database open instead of
    // leaving the previous user's in use.
    closeDB();
    m_setAside.clear();
    if (!isValidUserId(userId))
        return {false, false, QStringLiteral("invalid user ID")};
    const QString folder = databaseFolder();
    if (!QDir().mkpath(folder))
        return {false, false, QStringLiteral("cannot create the database folder")};
    m_dbName = QStringLiteral("talve_nor_") + userId + QStringLiteral(".db");
    const QString path = QDir(folder).filePath(m_dbName);
    QString error;
    OpenOutcome outcome = openChecked(path, &error);
    if (outcome == OpenOutcome::Damaged) {
        // Nothing in the client can read it again: it is kept for the user (or for support) and
        // the user starts over with an empty one.
        Log::d(QStringLiteral("database damaged (%1), set aside").arg(error));
        // openChecked has already removed its connection, so the file is no longer held open here;
        // Windows would refuse to rename an open one.
        const QString kept = setAside(path);
        if (kept.isEmpty())
            return {false, false, error};
        // Recorded before the second attempt, so setAsideName() names the kept file even when the
        // fresh database cannot be opened.
        m_setAside = kept;
        // The path is free now, so this attempt creates an empty file there and builds the tables
        // in it.
        outcome = openChecked(path, &error);
        // The user hears of it only once the replacement works; otherwise the caller gets the
        // error text instead.
        if (outcome == OpenOutcome::Open)
            tellSetAside(kept);
    }
    if (outcome != OpenOutcome::Open)
        return {false, false, error};
    // Needs the open connection and the chat_transcripts table, hence its place after the schema
    // step. It runs on each successful initDB, and a failure in it does not fail the opening.
    adoptStoredTranscripts();
    return {true, true, {}};
}

// Leaves the connection registered and open only for Open. Both other outcomes remove it again, so
// the caller can rename the file or try once more under the same connection name.
TNDatabaseService::OpenOutcome TNDatabaseService::openChecked(const QString &path, QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    // Optional so that the statement can be destroyed on demand, before the connection it belongs
    // to is removed.
    std::optional<QSqlQuery> check;
    // The connection is removed only once nothing holds it.
    const auto fail = [&](OpenOutcome outcome) {
        check.reset();
        // Assigning an empty handle drops this function's own reference, which would otherwise
        // still be alive when closeDB removes the connection.
        db = QSqlDatabase();
        closeDB();
        return outcome;
    };
    if (!db.open()) {
        *error = db.lastError().text();
        return fail(OpenOutcome::Failed);
    }
    // SQLite reads the file only at the first statement: a file that is not a database, or is
    // cut short, shows here. Only those count as damaged; a locked or unreadable file is left
    // as it is.
    check.emplace(db);
    if (!check->exec(QStringLiteral("PRAGMA quick_check"))) {
        *error = check->lastError().text();
        const QString code = check->lastError().nativeErrorCode();
        // SQLite's codes of a corrupt file and of a file that is not a database.
        const bool damaged = code == QLatin1String("11") || code == QLatin1String("26");
        // The outcome matters for the file: Damaged makes initDB rename it and start afresh,
        // Failed leaves it untouched.
        return fail(damaged ? OpenOutcome::Damaged : OpenOutcome::Failed);
    }
    QStringList problems;
    while (check->next())
        problems.append(check->value(0).toString());
    // The finished check is released before ensureSchema starts its transaction on the same
    // connection.
    check.reset();
    // A sound file gives the single row "ok", a faulty one gives a row per problem, so anything
    // but exactly that one row counts as damage. Of five problems, the first three go into the
    // error text.
    if (problems != QStringList{QStringLiteral("ok")}) {
        *error = problems.mid(0, 3).join(QStringLiteral("; "));
        return fail(OpenOutcome::Damaged);
    }
    // A schema step that fails says nothing about the file's contents, so it counts as Failed and
    // the file is not set aside.
    if (!ensureSchema(error))
        return fail(OpenOutcome::Failed);
    return OpenOutcome::Open;
}

void TNDatabaseService::tellSetAside(const QString &keptName)
{
    TNConfirm notice;
    notice.content = LanguageConfig::translate(QStringLiteral("local_store_set_aside")).arg(keptName);
    notice.cancelText = QString();
    notice.confirmText = LanguageConfig::translate(QStringLiteral("ack"));
    UiPort *ui = UiPort::instance();
    // The answer is ignored, since there is nothing to choose: either reply just closes the
    // dialog.
    const bool shown = ui->confirm(notice, [](bool, const UiPort::Closer &close) { close(); });
    if (!shown) // another dialog is open: the notice still reaches the user
        ui->toast(notice.content);
}

QString TNDatabaseService::setAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = path + QStringLiteral(".damaged-") + stamp;
    // The stamp is exact only to the second. If the name is already taken, "-2" is added, then
    // "-3", until a free one is found, so an earlier kept file is not overwritten.
    for (int n = 2; QFile::exists(kept); ++n)
        kept = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    // An empty name tells initDB to give up, with the damaged file still at its old path.
    if (!QFile::rename(path, kept))
        return {};
    // Its journal belongs to it, never to the fresh file.
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QString companion = path + QLatin1String(suffix);
        // A companion keeps its suffix behind the new name, so SQLite can still match it to the
        // kept file. One that cannot be moved is deleted, because SQLite could otherwise apply it
        // to the fresh database at the old path.
        if (QFile::exists(companion) && !QFile::rename(companion, kept + QLatin1String(suffix)))
            QFile::remove(companion);
    }
    return QFileInfo(kept).fileName();
}

bool TNDatabaseService::ensureSchema(QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version"))) {
        *error = q.lastError().text();
        return false;
    }
    // SQLite reports 0 for a file whose version was never set, so a new database goes through all
    // the steps below.
    const int version = q.next() ? q.value(0).toInt() : 0;
    // A file with a higher version than this code knows is accepted as it stands.
    if (version >= schemaVersion)
        return true;
    // One list serves every older version, because IF NOT EXISTS passes over tables that are
    // already there: a file at version 2 gains only failed_sends. That works for whole new tables;
    // a changed column in an existing table would need a step of its own.
    const QStringList steps = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS drafts_box ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL, "
                       "modelJson TEXT NOT NULL, createTime INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS sl_detail_info ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, sidAndIndex TEXT NOT NULL UNIQUE, "
                       "replyIds TEXT NOT NULL, openReplyIds TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS chat_transcripts ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, modelID TEXT NOT NULL, record TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS failed_sends ("
                       "creationID TEXT PRIMARY KEY, conversation TEXT NOT NULL, record TEXT NOT NULL, "
                       "time INTEGER NOT NULL)"),
        QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion),
    };
    // Tables and version number are committed together. After a failed or interrupted upgrade the
    // file still carries its old version, so the next opening runs the steps again.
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

// Does nothing when no connection is registered, so repeated calls do no harm. The file name and
// the set-aside name keep their values.
void TNDatabaseService::closeDB()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        // The inner block ends this handle's life before removeDatabase; Qt warns when a
        // connection is removed while a handle still refers to it.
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
        // IDs grow with each insert, so descending ID means latest inserted first. An update keeps
        // the ID, so saving a draft again does not move it up.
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
    // Reached both when the database is closed and when the query failed; the empty list alone
    // would look the same as having no drafts.
    TNNotifacationCenter::instance().postNotifacationWith(error, NotificationNames::draftboxDatabaseError);
    return {};
}

// Any ID in the row is ignored. The result carries the new one, which the caller needs for a later
// update or delete.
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
    // Tests whether an ID is present, not whether it is zero. A draft without one has not been
    // inserted yet.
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
    // Means that the statement ran: an ID that matches no row changes nothing and still gives
    // true.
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

// Empties the drafts only, the other tables stay. Because of AUTOINCREMENT, later drafts do not
// reuse the deleted IDs.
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
    // A key without a row gives ok with an empty list, so callers can tell "nothing stored" from a
    // failure.
    return {true, rows, {}};
}

TNDbResult<qint64> TNDatabaseService::insertSLDetailInfoDataBaseModel(const SLDetailInfoDataBaseModel &row)
{
    if (!isOpen())
        return {false, 0, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // The upsert changes the existing row in place and so keeps its ID, where INSERT OR REPLACE
    // would delete it and insert another under a new ID.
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

// Updates only: a key that has no row stays absent and the result is still true.
// insertSLDetailInfoDataBaseModel covers both cases.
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

// The model ID is not unique in this table, so several exports of one model stand side by side.
// adoptStoredTranscripts calls this inside its own transaction.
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

TNDbResult<bool> TNDatabaseService::keepFailedSend(const QString &conversation, const QString &creationID,
                                                  const QString &recordJson, qint64 timeMs)
{
    if (!isOpen())
        return {false, false, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // creationID is the primary key, so keeping the same message again replaces its record,
    // conversation and time instead of adding a second row.
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO failed_sends (creationID, conversation, record, time) "
                             "VALUES (?, ?, ?, ?)"));
    q.addBindValue(creationID);
    q.addBindValue(conversation);
    q.addBindValue(recordJson);
    q.addBindValue(timeMs);
    if (!q.exec())
        return {false, false, q.lastError().text()};
    return {true, true, {}};
}

TNDbResult<QList<QPair<QString, QString>>> TNDatabaseService::failedSends(const QString &conversation)
{
    if (!isOpen())
        return {false, {}, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    // The row ID settles equal times: messages stored with times 5, 3 and 5 come back as 3, then
    // the two fives in the order of their row IDs.
    q.prepare(QStringLiteral("SELECT creationID, record FROM failed_sends WHERE conversation = ? ORDER BY time, rowid"));
    q.addBindValue(conversation);
    if (!q.exec())
        return {false, {}, q.lastError().text()};
    QList<QPair<QString, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return {true, rows, {}};
}

TNDbResult<bool> TNDatabaseService::dropFailedSend(const QString &creationID)
{
    if (!isOpen())
        return {false, false, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // The creation ID is enough without the conversation, being unique across the whole table.
    q.prepare(QStringLiteral("DELETE FROM failed_sends WHERE creationID = ?"));
    q.addBindValue(creationID);
    if (!q.exec())
        return {false, false, q.lastError().text()};
    return {true, true, {}};
}

TNDbResult<QStringList> TNDatabaseService::transcripts()
{
    if (!isOpen())
        return {false, {}, notOpenText()};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // The rows are read once from first to last, so Qt need not cache them for moving back.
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
    // Takes all the exports of that model at once, since each has its own row under the same model
    // ID.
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
    // Covers both a value that could not be read, which stays where it is, and an empty list,
    // which leaves nothing to move.
    if (!stored || stored->isEmpty())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // addTranscript uses the same named connection, so its inserts belong to this transaction and
    // the move happens as a whole or not at all.
    db.transaction();
    for (const QJsonObject &record : *stored) {
        const QString text = QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
        // Going through a variant accepts the ID as JSON text or number, so 42 becomes "42". A
        // record without one is stored with an empty ID.
        if (!addTranscript(record.value(QStringLiteral("modelID")).toVariant().toString(), text).ok) {
            // Undoes the rows already added; as the preference value stays, a half-finished move
            // would be inserted a second time at the next initDB.
            db.rollback();
            Log::d(QStringLiteral("Stored chat exports could not be moved into the database; kept as they were"));
            return;
        }
    }
    // The old value goes only after the rows are committed. If the commit fails it remains, and
    // the next initDB tries again.
    if (db.commit())
        SharedPrefs::clearAllHistories();
}
