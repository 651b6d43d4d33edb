/*
 * Checks how settings text becomes the configuration the client runs with: which URL a server line
 * turns into, how an override is merged over the base text, and what is reported as a problem. The
 * first tests pass text to AppConfig::fromIni() and touch nothing shared. The last one works on
 * the shared instance through an environment variable, and because that variable is read on
 * reload(), each change to it is followed by a reload.
 */
#include <QtTest>

#include "network/app_config.h"
#include "support/test_support.h"

namespace {
// The text mixes forms the parser has to accept: a leading comment line, spaces around "=" for
// api_line_b, and "#" inside values, which must not start a comment. payload_key has 16
// characters, so the base on its own gives no problem.
const QByteArray kBase = R"(; comment
[api]
api_scheme=http
api_line_a=127.0.0.1:18081
api_line_b = api-b.example.invalid
initial_api_line=a
cloud_function_host=fn.example.invalid
signing_secret_id=AKIDtest
signing_secret_key=secret
cloud_account_number=100
payload_key=0123456789abcdef
local_string_key=fedcba9876543210
platform=2
[ids]
admin_ids=@TLS#Admin, 1001 ,,1002
announcement_topic_ids=@TGS#_a#topic_1
)";
}

class TestAppConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void schemes_data()
    {
        QTest::addColumn<QByteArray>("overrideText");
        QTest::addColumn<bool>("release");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("url");
        QTest::newRow("http on loopback with port") << QByteArray() << false << "127.0.0.1:18081"
                                                   << "http://127.0.0.1:18081/";
        // The base asks for http, but that is honoured only for a loopback host. Here the same
        // setting gives https.
        QTest::newRow("http refused for a remote line") << QByteArray() << false << "api-b.example.invalid"
                                                        << "https://api-b.example.invalid/";
        QTest::newRow("localhost") << QByteArray() << false << "localhost:9" << "http://localhost:9/";
        QTest::newRow("ipv6 loopback") << QByteArray() << false << "[::1]:9" << "http://[::1]:9/";
        QTest::newRow("loopback-looking name") << QByteArray() << false << "127.0.0.1.example.invalid"
                                               << "https://127.0.0.1.example.invalid/";
        QTest::newRow("https asked") << QByteArray("api_scheme=https") << false << "127.0.0.1:1"
                                     << "https://127.0.0.1:1/";
        QTest::newRow("release is https only") << QByteArray() << true << "127.0.0.1:18081"
                                               << "https://127.0.0.1:18081/";
    }
    void schemes()
    {
        QFETCH(QByteArray, overrideText);
        QFETCH(bool, release);
        QFETCH(QString, line);
        QFETCH(QString, url);
        const AppConfig c = AppConfig::fromIni(kBase, overrideText, release);
        QCOMPARE(c.urlFor(line), url);
    }

    void valuesAndOverride()
    {
        // The override has no [api] header and is still applied. It is merged key by key:
        // initial_api_line becomes b, while the address of line b still comes from the base text.
        const QByteArray over = "api_line_a=127.0.0.1:5000\ninitial_api_line=b\npayload_key=short\n";
        const AppConfig dev = AppConfig::fromIni(kBase, over, false);
        QCOMPARE(dev.apiLineA(), QStringLiteral("127.0.0.1:5000"));
        QCOMPARE(dev.initialApiLine(), QStringLiteral("api-b.example.invalid"));
        QVERIFY(dev.problem().contains("payload_key"));
        QVERIFY(!dev.problem().contains("short")); // never echoes values

        // A release build never reads the override.
        const AppConfig rel = AppConfig::fromIni(kBase, over, true);
        QCOMPARE(rel.apiLineA(), QStringLiteral("127.0.0.1:18081"));
        QCOMPARE(rel.initialApiLine(), QStringLiteral("127.0.0.1:18081"));
        QVERIFY(rel.problem().isEmpty());

        // Entries are trimmed and empty ones dropped: "@TLS#Admin, 1001 ,,1002" has four parts,
        // and three remain.
        QCOMPARE(rel.adminIds(), QStringList({"@TLS#Admin", "1001", "1002"}));
        QCOMPARE(rel.announcementTopicIds(), QStringList({"@TGS#_a#topic_1"}));
        QCOMPARE(rel.apiLineB(), QStringLiteral("api-b.example.invalid"));

        // Absent keys do not stop the parsing. The object is still built, and problem() names what
        // is lacking.
        const AppConfig missing = AppConfig::fromIni("api_line_a=x\n", {}, false);
        QVERIFY(missing.problem().contains("signing_secret_key"));
    }

    // The compiled-in file, then the file named by TALVENOR_SETTINGS.
    void builtInFileAndEnvironment()
    {
        const QByteArray saved = qgetenv("TALVENOR_SETTINGS");
        // The variable has to be gone before the reload, or settings from the developer's own
        // environment would be mixed into the values checked next.
        qunsetenv("TALVENOR_SETTINGS");
        AppConfig::reload();
        QVERIFY2(AppConfig::instance().problem().isEmpty(), qPrintable(AppConfig::instance().problem()));
        QCOMPARE(AppConfig::instance().payloadKey().size(), 16);
        QVERIFY(!AppConfig::instance().platform().isEmpty());

        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("[api]\napi_line_b=127.0.0.1:4242\ninitial_api_line=b\n");
        // Closing writes the buffered text out, so that reload() finds it when it opens the file
        // by name. The file itself stays until the object is destroyed.
        file.close();
        qputenv("TALVENOR_SETTINGS", file.fileName().toUtf8());
        AppConfig::reload();
        if (AppConfig::instance().isRelease()) {
            // A release build never reads the override.
            QVERIFY(AppConfig::instance().apiLineB() != QStringLiteral("127.0.0.1:4242"));
            qunsetenv("TALVENOR_SETTINGS");
            AppConfig::reload();
            return;
        }
        QCOMPARE(AppConfig::instance().apiLineB(), QStringLiteral("127.0.0.1:4242"));
        // The reload also resets the current line: initial_api_line=b makes line b current and
        // leaves line a as the other one.
        QCOMPARE(ApiLine::current(), QStringLiteral("127.0.0.1:4242"));
        QCOMPARE(ApiLine::other(), AppConfig::instance().apiLineA());
        ApiLine::setCurrent(ApiLine::other());
        QCOMPARE(ApiLine::current(), AppConfig::instance().apiLineA());

        if (saved.isEmpty())
            qunsetenv("TALVENOR_SETTINGS");
        else
            qputenv("TALVENOR_SETTINGS", saved);
        // The instance is shared by the whole process, so it is loaded once more to drop the
        // temporary file's values.
        AppConfig::reload();
    }
};

QTEST_MAIN(TestAppConfig)
#include "tst_app_config.moc"
