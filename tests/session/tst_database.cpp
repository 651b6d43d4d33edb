/*
 * Drives the per-user SQLite store through its public calls and compares what comes back with what
 * is on disk. Where those calls cannot set up a state, a case edits the file directly, opens a
 * second raw SQLite connection, or runs a separate writer process and kills it. Before each case
 * init() removes the database folder and empties the shared error listener, so file and error
 * counts start from zero. Failures are watched on two paths: the ok flag a call returns, and the
 * notification that reaches the listener.
 */
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlError>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>

#include "framework/tn_base_getx_controller.h"
#include "foundation/shared_preferences.h"
#include "foundation/shared_prefs.h"
#include "services/notification_center.h"
#include "services/session/database_service.h"
#include "support/link_double.h"
#include "support/test_support.h"

namespace {
// Keeps the text of database error notifications in order of arrival and drops every other name,
// so the size of the list is a count of database failures alone.
class ErrorListener : public TNBaseGetXController
{
public:
    QStringList errors;
    void performAsyncOperation(const QString &name, const QVariant &data) override
    {
        if (name == NotificationNames::draftboxDatabaseError)
            errors.append(data.toString());
    }
};

// Leaves the row ID as the model sets it, because the store gives out the ID on insertion.
DraftsBoxDataBaseModel draft(qint64 type, const QString &json, qint64 time)
{
    DraftsBoxDataBaseModel row;
    row.type = type;
    row.modelJson = json;
    row.createTime = time;
    return row;
}
}

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init()
    {
        // Files left by an earlier case would break the checks that look for an empty folder or an
        // empty store, so the folder goes before any store is opened.
        QDir(TNDatabaseService::databaseFolder()).removeRecursively();
        // The clear comes before the registration; in the other order it could drop the listener
        // just added.
        TNNotifacationCenter::instance().clearNotifacations();
        TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::draftboxDatabaseError, &listener);
        listener.errors.clear();
    }

    void draftsInsertUpdateListDeleteClean()
    {
        TNDatabaseService db;
        QVERIFY(db.initDB(QStringLiteral("1001")).ok);
        QCOMPARE(db.dbName(), QStringLiteral("talve_nor_1001.db"));
        // The file has to exist as soon as initDB returns, before any row is written.
        QVERIFY(QFile::exists(QDir(TNDatabaseService::databaseFolder()).filePath(db.dbName())));

        const auto first = db.insertDraftsBoxDataBaseModel(draft(0, QStringLiteral("{\"a\":1}"), 10));
        // The quote would end a string literal if the statement were joined from text. Reading the
        // same value back below shows that it travels as data.
        auto second = draft(2, QStringLiteral("{\"b\":\"'; DROP TABLE drafts_box; --\"}"), 20);
        second.id = 999; // a given row ID is not used
        const auto secondId = db.insertDraftsBoxDataBaseModel(second);
        QVERIFY(first.ok && secondId.ok);
        QVERIFY(secondId.value != first.value);

        auto rows = db.getAllDatas();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(*rows[0].id, secondId.value); // newest first, and the ID insert gave is the row's
        QCOMPARE(rows[0].modelJson, second.modelJson);
        QCOMPARE(rows[1].type, 0);

        auto edited = rows[1];
        edited.modelJson = QStringLiteral("{\"a\":2}");
        // The time is raised to 30, above the other row's 20, yet the edited row is still expected
        // at index 1 below. An edit therefore does not move a row to the front, and the list order
        // does not follow createTime.
        edited.createTime = 30;
        QVERIFY(db.updateDraftsBoxDataBaseModel(edited).ok);
        rows = db.getAllDatas();
        QCOMPARE(rows[1].modelJson, QStringLiteral("{\"a\":2}"));
        QCOMPARE(rows[1].createTime, 30);

        QVERIFY(db.deletItem(secondId.value).ok);
        QCOMPARE(db.getAllDatas().size(), 1);
        QVERIFY(db.clean().ok);
        QVERIFY(db.getAllDatas().isEmpty());
        // Insert, update, list, delete and clean on an open store must not post an error.
        QVERIFY(listener.errors.isEmpty());
    }

    // A failed list read gives an empty list and one notification, so the caller can only tell
    // failure from emptiness by that notification. The failed insert and the failed reply read
    // answer through ok and post nothing: the count is 1 after the first read and only 2 after the
    // broken table.
    void failingStoreNotifiesAndGivesEmptyList()
    {
        TNDatabaseService db;
        QVERIFY(db.getAllDatas().isEmpty()); // before any sign-in
        QCOMPARE(listener.errors.size(), 1);
        QVERIFY(!listener.errors[0].isEmpty());
        QVERIFY(!db.insertDraftsBoxDataBaseModel(draft(0, QStringLiteral("{}"), 1)).ok);
        QVERIFY(!db.getReplyDatas(QStringLiteral("1_0")).ok);

        // A broken table: the failure's text reaches the listeners.
        QVERIFY(db.initDB(QStringLiteral("77")).ok);
        {
            // The raw connection and its query live in this inner block so that they are destroyed
            // before removeDatabase is called. Qt warns about a connection that is removed while
            // still in use.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            raw.setDatabaseName(QDir(TNDatabaseService::databaseFolder()).filePath(db.dbName()));
            QVERIFY(raw.open());
            // The table is dropped behind the service, whose own connection stays open, so the
            // failure appears at its next read and not at opening.
            QSqlQuery(raw).exec(QStringLiteral("DROP TABLE drafts_box"));
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        QVERIFY(db.getAllDatas().isEmpty());
        QCOMPARE(listener.errors.size(), 2);
        QVERIFY(listener.errors[1].contains(QStringLiteral("drafts_box")));
    }

    // Supplies the rows for the case of the same name. The ID becomes part of a file name, so the
    // path row would point outside the folder, and the blank row checks that a leading space is
    // refused and not trimmed away.
    void userIdMustBeDigits_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        QTest::newRow("path") << QStringLiteral("../../etc/x");
        QTest::newRow("sql") << QStringLiteral("1; DROP");
        QTest::newRow("blank") << QStringLiteral(" 12");
        QTest::newRow("letters") << QStringLiteral("12a");
    }
    void userIdMustBeDigits()
    {
        QFETCH(QString, id);
        TNDatabaseService db;
        QVERIFY(!db.initDB(id).ok);
        QVERIFY(!db.isOpen());
        // A refused ID must not leave even an empty file behind. The check also holds when the
        // folder was never created, since entryList of a missing folder is empty.
        QVERIFY(QDir(TNDatabaseService::databaseFolder()).entryList(QDir::Files).isEmpty());
    }

    void usersFilesStayApartAndCloseAtSignOut()
    {
        TNDatabaseService db;
        QVERIFY(db.initDB(QStringLiteral("1")).ok);
        QVERIFY(db.insertDraftsBoxDataBaseModel(draft(1, QStringLiteral("{\"u\":1}"), 1)).ok);
        // The second user is opened without closing the first, so initDB has to switch files by
        // itself.
        QVERIFY(db.initDB(QStringLiteral("2")).ok);
        QVERIFY(db.getAllDatas().isEmpty());
        db.closeDB();
        QVERIFY(!db.isOpen());
        QVERIFY(db.getAllDatas().isEmpty()); // closed: nothing from the previous user
        // The one error comes from reading the closed store. Reading the second user's open but
        // empty store is no failure and adds none.
        QCOMPARE(listener.errors.size(), 1);
        QVERIFY(db.initDB(QStringLiteral("1")).ok);
        QCOMPARE(db.getAllDatas().size(), 1);
    }

    // A file cut short or overwritten with garbage is kept beside the others under a dated
    // name, a fresh store starts (drafts and exports work again), and the user is told once.
    void damagedFileIsSetAsideAndAFreshOneStarts_data()
    {
        QTest::addColumn<bool>("truncate");
        QTest::newRow("truncated") << true;
        QTest::newRow("garbage") << false;
    }
    void damagedFileIsSetAsideAndAFreshOneStarts()
    {
        QFETCH(bool, truncate);
        // The double records the dialogs that are shown and has to be in place before the damaged
        // file is opened below, because the notice is raised during that opening.
        LinkDouble link;
        link.install();
        const QDir folder(TNDatabaseService::databaseFolder());
        {
            // This store goes out of scope before the file is edited, so the damage is not done
            // under a service still using it.
            TNDatabaseService db;
            QVERIFY(db.initDB(QStringLiteral("1001")).ok);
            // 200 drafts of 400 characters make at least 80,000 bytes, well over the 16384 checked
            // below, so half of the file still holds many pages.
            for (int i = 0; i < 200; ++i)
                QVERIFY(db.insertDraftsBoxDataBaseModel(draft(0, QString(400, QLatin1Char('d')), i)).ok);
            QVERIFY(db.setAsideName().isEmpty());
        }
        QFile file(folder.filePath(QStringLiteral("talve_nor_1001.db")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (truncate) {
            QVERIFY(file.size() > 16384);
            // Halving leaves the start of the file intact and loses the later pages, so the file
            // still begins like a proper database. The garbage variant destroys the beginning as
            // well.
            QVERIFY(file.resize(file.size() / 2));
        } else {
            QByteArray garbage(8192, '\0');
            for (char &c : garbage)
                c = char(QRandomGenerator::global()->bounded(256));
            file.seek(0);
            file.write(garbage);
            // Cutting the file to the 8192 bytes just written leaves nothing of the old content
            // behind them.
            QVERIFY(file.resize(garbage.size()));
        }
        file.seek(0);
        // These bytes are compared with the kept file below: setting aside must preserve the file
        // exactly, with no attempt at repair.
        const QByteArray damaged = file.readAll();
        file.close();

        TNDatabaseService db;
        // Opening reports success although the file was damaged, because the fresh store is
        // already in place. The only trace in the service is setAsideName.
        QVERIFY(db.initDB(QStringLiteral("1001")).ok);
        QVERIFY(db.isOpen());
        const QString kept = db.setAsideName();
        // The original file name stays as the prefix, followed by eight digits, a hyphen and six
        // digits. The result is a bare name, so it is joined to the folder before use.
        QVERIFY2(QRegularExpression(QStringLiteral("^talve_nor_1001\\.db\\.damaged-\\d{8}-\\d{6}$")).match(kept).hasMatch(),
                 qPrintable(kept));
        QFile keptFile(folder.filePath(kept));
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), damaged);
        QVERIFY(db.getAllDatas().isEmpty());
        QVERIFY(db.insertDraftsBoxDataBaseModel(draft(1, QStringLiteral("{}"), 1)).ok);
        QVERIFY(db.addTranscript(QStringLiteral("m"), QStringLiteral("{}")).ok);
        QCOMPARE(db.getAllDatas().size(), 1);
        QCOMPARE(link.dialogs.size(), 1);
        QVERIFY(link.dialogs.first().content.contains(kept));
        // An empty cancel text makes this a notice and not a question.
        QVERIFY(link.dialogs.first().cancelText.isEmpty());

        // The fresh store opens quietly from then on; the kept file stays.
        QVERIFY(db.initDB(QStringLiteral("1001")).ok);
        // The name describes the latest opening only, so a clean opening empties it again.
        QVERIFY(db.setAsideName().isEmpty());
        QCOMPARE(db.getAllDatas().size(), 1);
        QCOMPARE(link.dialogs.size(), 1);
        QVERIFY(QFile::exists(folder.filePath(kept)));
        // Damage is told through the dialog alone; it does not also count as a database error.
        QCOMPARE(listener.errors.size(), 0);
    }

    void replyRowsUpsertByKey()
    {
        TNDatabaseService db;
        QVERIFY(db.initDB(QStringLiteral("5")).ok);
        QVERIFY(db.getReplyDatas(QStringLiteral("9_1")).value.isEmpty());
        // The embedded quote and the non-Latin text check that the stored form of the lists
        // escapes and encodes them, since they are compared after a round trip.
        const SLDetailInfoDataBaseModel row{QStringLiteral("9_1"),
                                            {QStringLiteral("a\"b"), QStringLiteral("角色")},
                                            {QStringLiteral("角色")}};
        const auto id = db.insertSLDetailInfoDataBaseModel(row);
        QVERIFY(id.ok);
        SLDetailInfoDataBaseModel again = row;
        // An empty list is a value like any other: it has to overwrite the stored one and not be
        // taken as "leave unchanged".
        again.openReplyIds = {};
        const auto id2 = db.insertSLDetailInfoDataBaseModel(again);
        // The second insert finds the existing key, replaces that row and returns its ID, so one
        // key has one row.
        QCOMPARE(id2.value, id.value);
        auto rows = db.getReplyDatas(QStringLiteral("9_1")).value;
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].replyIds, row.replyIds);
        QVERIFY(rows[0].openReplyIds.isEmpty());

        again.replyIds = {QStringLiteral("x")};
        again.openReplyIds = {QStringLiteral("x")};
        QVERIFY(db.updateSLDetailReplyList(again).ok);
        rows = db.getReplyDatas(QStringLiteral("9_1")).value;
        QCOMPARE(rows[0].replyIds, QStringList{QStringLiteral("x")});
        QCOMPARE(rows[0].openReplyIds, QStringList{QStringLiteral("x")});
    }

    void transcriptRowsKeepTheirOrder()
    {
        TNDatabaseService db;
        QVERIFY(!db.addTranscript(QStringLiteral("a"), QStringLiteral("{}")).ok); // not open
        QVERIFY(db.initDB(QStringLiteral("8")).ok);
        QVERIFY(db.addTranscript(QStringLiteral("a"), QStringLiteral("{\"n\":1}")).ok);
        QVERIFY(db.addTranscript(QStringLiteral("b'; DROP TABLE chat_transcripts; --"), QStringLiteral("{\"n\":2}")).ok);
        // The payload is stored as given, without being parsed, so text that is not JSON is
        // accepted too.
        QVERIFY(db.addTranscript(QStringLiteral("a"), QStringLiteral("not json at all")).ok);
        // Rows come back in the order they were added. The repeated ID neither replaces the first
        // row nor groups the two together.
        QCOMPARE(db.transcripts().value,
                 QStringList({QStringLiteral("{\"n\":1}"), QStringLiteral("{\"n\":2}"), QStringLiteral("not json at all")}));
        QVERIFY(db.deleteTranscript(QStringLiteral("a")).ok); // every row of that ID
        QCOMPARE(db.transcripts().value, QStringList{QStringLiteral("{\"n\":2}")});
        QVERIFY(db.clearTranscripts().ok);
        QVERIFY(db.transcripts().value.isEmpty());
    }

    // Transcripts older versions kept in one preference value move into rows once; a value that
    // cannot be read stays where it is.
    void transcriptsOfOlderVersionsAreAdopted()
    {
        // init() does not touch the preferences, so a value from an earlier case has to be cleared
        // here.
        TestSupport::resetPreferences();
        SharedPreferencesTool::putString(QStringLiteral("chat_history_list"),
                                         QStringLiteral("[{\"modelID\":\"x\",\"name\":\"one\"},{\"modelID\":\"y\"}]"));
        {
            TNDatabaseService db;
            QVERIFY(db.initDB(QStringLiteral("9")).ok);
            const QStringList rows = db.transcripts().value;
            // Each array element becomes its own row, including the second one, which has no name.
            QCOMPARE(rows.size(), 2);
            QVERIFY(rows.first().contains(QStringLiteral("\"one\"")));
            // The value goes once its rows are stored; otherwise the next opening would adopt them
            // again.
            QVERIFY(!SharedPreferencesTool::contains(QStringLiteral("chat_history_list")));
        }
        // The array is cut off in the middle, so it cannot be parsed. Opening still succeeds, and
        // the text must survive unchanged.
        const QString damaged = QStringLiteral("[{\"modelID\": ");
        SharedPreferencesTool::putString(QStringLiteral("chat_history_list"), damaged);
        TNDatabaseService db;
        QVERIFY(db.initDB(QStringLiteral("10")).ok);
        QVERIFY(db.transcripts().value.isEmpty());
        QCOMPARE(SharedPreferencesTool::getString(QStringLiteral("chat_history_list")), damaged);
    }

    // A database of the first schema gains the transcripts table when it is opened.
    void firstSchemaIsUpgraded()
    {
        {
            TNDatabaseService db;
            QVERIFY(db.initDB(QStringLiteral("11")).ok);
        }
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            raw.setDatabaseName(QDir(TNDatabaseService::databaseFolder()).filePath(QStringLiteral("talve_nor_11.db")));
            QVERIFY(raw.open());
            // Dropping the table and setting the version back to 1 together turn a current file
            // into one of the first schema.
            QSqlQuery(raw).exec(QStringLiteral("DROP TABLE chat_transcripts"));
            QSqlQuery(raw).exec(QStringLiteral("PRAGMA user_version = 1"));
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        TNDatabaseService db;
        QVERIFY(db.initDB(QStringLiteral("11")).ok);
        // This insert needs the dropped table, so it succeeds only if opening created it again.
        QVERIFY(db.addTranscript(QStringLiteral("z"), QStringLiteral("{}")).ok);
    }

    // A writer killed at a random moment has on disk every draft and transcript it reported saved.
    void savedSurvivesKill()
    {
        // The kill lands at a different point in each run, so several runs cover more moments of a
        // write. Each has its own temporary folder, so rows do not carry over from run to run.
        for (int run = 0; run < 5; ++run) {
            QTemporaryDir dir;
            QProcess writer;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Qt takes the data folder from this variable on Linux, which keeps the writer's
            // database inside the temporary folder.
            env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
            writer.setProcessEnvironment(env);
            writer.start(QStringLiteral(DURABLE_WRITER), {dir.filePath(QStringLiteral("prefs.ini"))});
            QVERIFY(writer.waitForStarted());
            // The upper bound is exclusive, so the value is 1 to 199 and at least one transcript
            // has been reported before the kill.
            const int killAfter = QRandomGenerator::global()->bounded(1, 200);
            QString dbPath;
            int lastDraft = 0;
            int lastTranscript = 0;
            while (lastTranscript < killAfter) {
                // Waiting is needed only when no full line is buffered; with one already there,
                // the wait could block for output that has arrived.
                if (!writer.canReadLine())
                    QVERIFY(writer.waitForReadyRead(20000));
                while (writer.canReadLine()) {
                    const QString line = QString::fromUtf8(writer.readLine()).trimmed();
                    // Takes everything after the first space, so a path that contains spaces stays
                    // whole, and "draft 12" gives 12.
                    const QString value = line.section(QLatin1Char(' '), 1);
                    if (line.startsWith(QLatin1String("db ")))
                        dbPath = value;
                    else if (line.startsWith(QLatin1String("draft ")))
                        lastDraft = value.toInt();
                    else if (line.startsWith(QLatin1String("transcript ")))
                        lastTranscript = value.toInt();
                }
            }
            ::kill(pid_t(writer.processId()), SIGKILL);
            // SIGKILL leaves the writer no chance to flush. The files are read only after it has
            // ended, so nothing changes them during the checks.
            QVERIFY(writer.waitForFinished());

            const QSettings prefs(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
            // The stored text is a word and a number. A missing value turns into 0, which fails
            // the next check once a draft has been reported.
            const int draftOnDisk = prefs.value(QStringLiteral("draft")).toString().section(QLatin1Char(' '), 1).toInt();
            // More on disk than reported is fine: the writer may have saved again before its
            // report was read. Less means that a reported save was lost.
            QVERIFY2(draftOnDisk >= lastDraft, qPrintable(QStringLiteral("draft %1 reported, %2 on disk").arg(lastDraft).arg(draftOnDisk)));

            // Starting at -1 makes a failed query fail the comparison, where 0 could look like an
            // empty table.
            int rowsOnDisk = -1;
            {
                QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("killed"));
                raw.setDatabaseName(dbPath);
                QVERIFY(raw.open());
                QSqlQuery q(raw);
                if (q.exec(QStringLiteral("SELECT COUNT(*) FROM chat_transcripts")) && q.next())
                    rowsOnDisk = q.value(0).toInt();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("killed"));
            QVERIFY2(rowsOnDisk >= lastTranscript,
                     qPrintable(QStringLiteral("transcript %1 reported, %2 rows on disk").arg(lastTranscript).arg(rowsOnDisk)));
        }
    }

private:
    // A member, so that it outlives the single cases: it is registered by address before each of
    // them.
    ErrorListener listener;
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
