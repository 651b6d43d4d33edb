#pragma once

#include <QList>
#include <QPair>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// One draft of the character and scene builder.
struct DraftsBoxDataBaseModel {
    std::optional<qint64> id;   // row ID; none before the first insert
    qint64 type = 0;            // 0 character card, 1 character storyline, 2 scene card, 3 scene storyline
    QString modelJson;          // JSON text of the builder's form
    qint64 createTime = 0;      // milliseconds since the epoch at the last save
};

// Reply settings of the characters of one scene storyline.
struct SLDetailInfoDataBaseModel {
    QString sidAndIndex;        // scene ID, "_", storyline index
    QStringList replyIds;       // character IDs in reply order
    QStringList openReplyIds;   // characters whose replies are switched on
};

// Outcome of a database operation that reports its failure to the caller.
template <typename T>
struct TNDbResult {
    bool ok = false;
    T value{};
    QString error;
};

// The per-user local database: one SQLite file per user, "talve_nor_" + user ID + ".db", under the
// application data folder. Opened after every sign-in, closed at sign-out. Every statement binds
// its values; the user ID becomes part of the file name only after it is checked to be digits.
class TNDatabaseService : public QObject
{
    Q_OBJECT
public:
    // 2 added the exported chat transcripts, 3 the messages to people that could not be sent.
    static constexpr int schemaVersion = 3;

    explicit TNDatabaseService(QObject *parent = nullptr);
    ~TNDatabaseService() override;

    // The registered service (registered on first use, owned by the application).
    static TNDatabaseService *instance();

    // Opens (creating on first use) the database of the signed-in user, closing the one held before.
    // A file that is damaged (not a database, or failing its integrity check) is kept beside the
    // others under a dated name ("talve_nor_<ID>.db.damaged-<yyyyMMdd-HHmmss>") and a fresh one is
    // started; the user is told once, with the kept file's name, and setAsideName() names it until
    // the next initDB.
    TNDbResult<bool> initDB(const QString &userId);
    QString setAsideName() const { return m_setAside; }
    void closeDB();
    bool isOpen() const;
    QString dbName() const { return m_dbName; }
    // The folder holding the users' database files.
    static QString databaseFolder();
    // Whether a user ID may name a database file: decimal digits only.
    static bool isValidUserId(const QString &userId);

    // Drafts, newest first. Never fails: a failure posts the draft-box error notification with its
    // text and gives an empty list.
    QList<DraftsBoxDataBaseModel> getAllDatas();
    TNDbResult<qint64> insertDraftsBoxDataBaseModel(const DraftsBoxDataBaseModel &row);
    TNDbResult<bool> updateDraftsBoxDataBaseModel(const DraftsBoxDataBaseModel &row);
    TNDbResult<bool> deletItem(qint64 id);
    TNDbResult<bool> clean();

    // Reply rows of one key (at most one, since rows are unique by key).
    TNDbResult<QList<SLDetailInfoDataBaseModel>> getReplyDatas(const QString &sidAndIndex);
    // Inserts the row, or replaces the lists of the row with the same key; gives the row ID.
    TNDbResult<qint64> insertSLDetailInfoDataBaseModel(const SLDetailInfoDataBaseModel &row);
    TNDbResult<bool> updateSLDetailReplyList(const SLDetailInfoDataBaseModel &row);

    // Exported chat transcripts, one row each, in the order they were exported. Each row keeps the
    // record's JSON text as written; reading it is the caller's.
    TNDbResult<qint64> addTranscript(const QString &modelID, const QString &recordJson);
    TNDbResult<QStringList> transcripts();
    // Removes every transcript of that model ID.
    TNDbResult<bool> deleteTranscript(const QString &modelID);
    TNDbResult<bool> clearTranscripts();
    // Messages to people, groups and topics that could not be sent, kept with their record (JSON
    // text) under the creation ID of the message until it is sent again or deleted; a
    // conversation's are given oldest first as (creation ID, record) pairs.
    TNDbResult<bool> keepFailedSend(const QString &conversation, const QString &creationID, const QString &recordJson,
                                    qint64 timeMs);
    TNDbResult<QList<QPair<QString, QString>>> failedSends(const QString &conversation);
    TNDbResult<bool> dropFailedSend(const QString &creationID);

    // Moves transcripts kept by older versions in one preference value ("chat_history_list") into
    // the rows, then removes the value; a value that cannot be read is left where it is.
    void adoptStoredTranscripts();

private:
    enum class OpenOutcome { Open, Damaged, Failed };
    OpenOutcome openChecked(const QString &path, QString *error);
    QString setAside(const QString &path);
    void tellSetAside(const QString &keptName);
    bool ensureSchema(QString *error);
    QString m_setAside;
    QString m_connection;
    QString m_dbName;
};
