#include <QDir>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "framework/tn_base_getx_controller.h"
#include "services/notification_center.h"
#include "services/session/database_service.h"
#include "support/test_support.h"

namespace {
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
        QDir(TNDatabaseService::databaseFolder()).removeRecursively();
        TNNotifacationCenter::instance().clearNotifacations();
        TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::draftboxDatabaseError, &listener);
        listener.errors.clear();
    }

    void draftsInsertUpdateListDeleteClean()
    {
        TNDatabaseService db;
        QVERIFY(db.initDB(QStringLiteral("1001")).ok);
        QCOMPARE(db.dbName(), QStringLiteral("talve_nor_1001.db"));
        QVERIFY(QFile::exists(QDir(TNDatabaseService::databaseFolder()).filePath(db.dbName())));

        const auto first = db.insertDraftsBoxDataBaseModel(draft(0, QStringLiteral("{\"a\":1}"), 10));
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
        edited.createTime = 30;
        QVERIFY(db.updateDraftsBoxDataBaseModel(edited).ok);
        rows = db.getAllDatas();
        QCOMPARE(rows[1].modelJson, QStringLiteral("{\"a\":2}"));
        QCOMPARE(rows[1].createTime, 30);

        QVERIFY(db.deletItem(secondId.value).ok);
        QCOMPARE(db.getAllDatas().size(), 1);
        QVERIFY(db.clean().ok);
        QVERIFY(db.getAllDatas().isEmpty());
        QVERIFY(listener.errors.isEmpty());
    }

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
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            raw.setDatabaseName(QDir(TNDatabaseService::databaseFolder()).filePath(db.dbName()));
            QVERIFY(raw.open());
            QSqlQuery(raw).exec(QStringLiteral("DROP TABLE drafts_box"));
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        QVERIFY(db.getAllDatas().isEmpty());
        QCOMPARE(listener.errors.size(), 2);
        QVERIFY(listener.errors[1].contains(QStringLiteral("drafts_box")));
    }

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
        QVERIFY(QDir(TNDatabaseService::databaseFolder()).entryList(QDir::Files).isEmpty());
    }

    void usersFilesStayApartAndCloseAtSignOut()
    {
        TNDatabaseService db;
        QVERIFY(db.initDB(QStringLiteral("1")).ok);
        QVERIFY(db.insertDraftsBoxDataBaseModel(draft(1, QStringLiteral("{\"u\":1}"), 1)).ok);
        QVERIFY(db.initDB(QStringLiteral("2")).ok);
        QVERIFY(db.getAllDatas().isEmpty());
        db.closeDB();
        QVERIFY(!db.isOpen());
        QVERIFY(db.getAllDatas().isEmpty()); // closed: nothing from the previous user
        QCOMPARE(listener.errors.size(), 1);
        QVERIFY(db.initDB(QStringLiteral("1")).ok);
        QCOMPARE(db.getAllDatas().size(), 1);
    }

    void replyRowsUpsertByKey()
    {
        TNDatabaseService db;
        QVERIFY(db.initDB(QStringLiteral("5")).ok);
        QVERIFY(db.getReplyDatas(QStringLiteral("9_1")).value.isEmpty());
        const SLDetailInfoDataBaseModel row{QStringLiteral("9_1"),
                                            {QStringLiteral("a\"b"), QStringLiteral("角色")},
                                            {QStringLiteral("角色")}};
        const auto id = db.insertSLDetailInfoDataBaseModel(row);
        QVERIFY(id.ok);
        SLDetailInfoDataBaseModel again = row;
        again.openReplyIds = {};
        const auto id2 = db.insertSLDetailInfoDataBaseModel(again);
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

private:
    ErrorListener listener;
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
