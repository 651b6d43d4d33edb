// Writes drafts into the preference store and transcripts into the user's database, printing a
// line after each write reports success, then waits to be killed. The database test kills it at
// a moment of its choosing and checks that everything reported saved is on disk.
#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <cstdio>

#include "foundation/shared_preferences.h"
#include "services/session/database_service.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    SharedPreferencesTool::setStorePath(args.at(1));
    TNDatabaseService db;
    if (!db.initDB(QStringLiteral("42")).ok)
        return 3;
    std::printf("db %s\n", qPrintable(QDir(TNDatabaseService::databaseFolder()).filePath(db.dbName())));
    std::fflush(stdout);
    for (int i = 1; i <= 200; ++i) {
        if (SharedPreferencesTool::putString(QStringLiteral("draft"), QStringLiteral("draft %1").arg(i))) {
            std::printf("draft %d\n", i);
            std::fflush(stdout);
        }
        if (db.addTranscript(QStringLiteral("m%1").arg(i), QStringLiteral("{\"modelID\":\"m%1\"}").arg(i)).ok) {
            std::printf("transcript %d\n", i);
            std::fflush(stdout);
        }
    }
    for (;;)
        QThread::sleep(1);
}
