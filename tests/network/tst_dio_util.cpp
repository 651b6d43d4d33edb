/*
 * Drives the API client from both ends. Most tests hand an HTTP status and an encrypted body
 * straight to DioUtil::dealData() and check the result object, then pass such results to
 * withModel() for typed conversion. The last test goes through post() and real loopback sockets to
 * cover failures of the transport itself. Navigator, the lost-session handler, the clipboard and
 * AppConfig are shared by the process, so tests reset, seed or restore them around their checks.
 */
#include <QtTest>

#include "foundation/tn_json.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "foundation/app_util.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "services/session/user_service.h"
#include "support/test_support.h"

namespace {
// An answer as the service writes it: one arbitrary character, then base64 of the ciphertext.
QByteArray answer(const QByteArray &plain, const QByteArray &key = AppConfig::instance().payloadKey())
{
    // The default key is looked up at each call, so an answer is encrypted with whatever
    // configuration is loaded at that moment.
    return "~" + TNEncryptionService::aesEcbEncrypt(key, plain)->toBase64();
}

// Qt takes a plain function as message handler, which cannot capture anything, so the lines are
// collected in a global. A test clears it before installing the handler.
QStringList g_logged;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    g_logged << msg;
}

struct Model {
    QString name;
    static std::optional<Model> fromJson(const TNJson &j, QString *error)
    {
        // The reader remembers a failed read, so the fields are read first and ok() is asked once
        // before the model is handed out.
        TNJsonReader r(j);
        Model m{r.requiredText("name")};
        if (!r.ok()) {
            tnSetError(error, r.error());
            return std::nullopt;
        }
        return m;
    }
};
} // namespace

class TestDioUtil : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        // The expected failure texts come from the translations, so the language is fixed and does
        // not depend on the machine.
        LanguageConfig::setInterfaceLocale(QStringLiteral("en_US"));
    }
    void init()
    {
        Navigator::instance()->reset();
        // Installed anew before each test because one test replaces it with a lambda that refers
        // to its own local counter. Left in place, that lambda would write to a dead variable on
        // the next lost session.
        DioUtil::setLoginStatusInvalidHandler([] { Userservice::loginStatusInvalid(); });
    }

    void outcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("error"); // "@net" / "@unknown": the translated failure texts
        QTest::addColumn<bool>("hasJson");

        // A perfectly good answer, reused with the bad statuses below. Its "fine" must not show up
        // there, which proves that the status is judged before the body.
        const QByteArray ok = answer(R"({"code":200,"error":"fine","list":[]})");
        QTest::newRow("500") << 500 << ok << false << qint64(10000) << "@net" << false;
        QTest::newRow("302 is not followed") << 302 << ok << false << qint64(10000) << "@net" << false;
        QTest::newRow("no status") << 0 << ok << false << qint64(10000) << "@net" << false;
        // Unlike 500 or 302, this status is passed on as the code itself, though the text is still
        // the network one.
        QTest::newRow("204") << 204 << QByteArray() << false << qint64(204) << "@net" << false;
        QTest::newRow("success") << 200 << ok << true << qint64(200) << "fine" << true;
        QTest::newRow("server failure") << 200 << answer(R"({"code":3,"error":"bad"})") << false << qint64(3)
                                        << "bad" << true;
        // The literal is split after \xff because a hex escape takes every hex digit that follows,
        // and "b" is one. The bad byte becomes EF BF BD, which is U+FFFD in UTF-8.
        QTest::newRow("malformed UTF-8 reads as U+FFFD")
            << 200 << answer(QByteArray("{\"code\":200,\"error\":\"a\xff" "b\"}")) << true << qint64(200)
            << QString::fromUtf8("a\xEF\xBF\xBD" "b") << true;
        // An absent or null code reads as 0. That is not 200, so the call fails, but the server's
        // text and the JSON are kept.
        QTest::newRow("no code") << 200 << answer(R"({"error":"x"})") << false << qint64(0) << "x" << true;
        QTest::newRow("no error") << 200 << answer(R"({"code":200})") << true << qint64(200) << "" << true;
        QTest::newRow("null code and error") << 200 << answer(R"({"code":null,"error":null})") << false << qint64(0)
                                             << "" << true;
        // A code of the wrong type is treated differently from an absent one: the whole answer is
        // rejected with 10001 and no JSON is handed on.
        QTest::newRow("code as text") << 200 << answer(R"({"code":"200"})") << false << qint64(10001) << "@unknown"
                                      << false;
        QTest::newRow("code as real") << 200 << answer(R"({"code":200.5})") << false << qint64(10001) << "@unknown"
                                      << false;
        // This number is 2^64 - 1, beyond the qint64 maximum of 9223372036854775807. It must be
        // refused and not wrap round to -1.
        QTest::newRow("code too large") << 200 << answer(R"({"code":18446744073709551615})") << false
                                        << qint64(10001) << "@unknown" << false;
        QTest::newRow("error not text") << 200 << answer(R"({"code":200,"error":{}})") << false << qint64(10001)
                                        << "@unknown" << false;
        // This row and the next three are valid JSON, but only an object counts as an answer.
        QTest::newRow("json string") << 200 << answer(R"("plain words")") << false << qint64(10001) << "@unknown"
                                     << false;
        QTest::newRow("json array") << 200 << answer("[1,2]") << false << qint64(10001) << "@unknown" << false;
        QTest::newRow("json number") << 200 << answer("5") << false << qint64(10001) << "@unknown" << false;
        QTest::newRow("json null") << 200 << answer("null") << false << qint64(10001) << "@unknown" << false;
        QTest::newRow("not json") << 200 << answer("{code:200}") << false << qint64(10001) << "@unknown" << false;
        QTest::newRow("malformed UTF-8, not json") << 200 << answer(QByteArray("{code:\xff}")) << false << qint64(10001)
                                                  << "@unknown" << false;
        QTest::newRow("empty body") << 200 << QByteArray() << false << qint64(10001) << "@unknown" << false;
        QTest::newRow("one character") << 200 << QByteArray("x") << false << qint64(10001) << "@unknown" << false;
        QTest::newRow("bad base64") << 200 << QByteArray("x%%%%") << false << qint64(10001) << "@unknown" << false;
        // The reader drops the first character whatever it is. Without the "~" it eats a real
        // base64 character, and the rest no longer decodes to the ciphertext.
        QTest::newRow("prefix missing") << 200 << ok.mid(1) << false << qint64(10001) << "@unknown" << false;
        // The outer object counts as a level too: nested(2) gives {"code":200,"a":[[]]}, which is
        // three deep. So kMaxDepth - 1 arrays reach the limit exactly, and kMaxDepth arrays are
        // one too many.
        const auto nested = [](int depth) {
            return QByteArray(R"({"code":200,"a":)") + QByteArray(depth, '[') + QByteArray(depth, ']') + '}';
        };
        QTest::newRow("nested to the limit") << 200 << answer(nested(TNJsonUtil::kMaxDepth - 1)) << true << qint64(200)
                                             << "" << true;
        QTest::newRow("nested past the limit") << 200 << answer(nested(TNJsonUtil::kMaxDepth)) << false
                                               << qint64(10001) << "@unknown" << false;
        // Extreme depth has to end as an ordinary failed result, not exhaust the stack.
        QTest::newRow("nested very deep") << 200 << answer(nested(100000)) << false << qint64(10001) << "@unknown"
                                          << false;
        // The 5000 brackets sit inside a string value, so a depth check that merely counts bracket
        // characters would wrongly refuse this answer.
        QTest::newRow("brackets inside text do not count")
            << 200 << answer(R"({"code":200,"error":")" + QByteArray(5000, '[') + R"("})") << true << qint64(200)
            << QString(5000, QLatin1Char('[')) << true;
        QTest::newRow("wrong key") << 200 << answer(R"({"code":200})", "0000000000000000") << false << qint64(10001)
                                   << "@unknown" << false;
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(qint64, code);
        QFETCH(QString, error);
        QFETCH(bool, hasJson);
        if (error == "@net")
            error = LanguageConfig::translate("error_occurred_please_retry");
        else if (error == "@unknown")
            error = LanguageConfig::translate("request_unknow_error_tip");
        // If translate() handed back the key for lack of a text, the comparison below could still
        // pass, so that case is ruled out first.
        QVERIFY(error != "error_occurred_please_retry" && error != "request_unknow_error_tip");

        TNAppUtil::setDataToClipboard(QStringLiteral("before"));
        const TNRespones<> r = DioUtil::dealData(status, body, {}, false);
        QCOMPARE(r.isSuccess, success);
        QCOMPARE(r.code, code);
        QCOMPARE(r.error, error);
        QCOMPARE(r.json.has_value(), hasJson);
        QCOMPARE(bool(r.orderedJson), hasJson);
        // Nothing of the answer reaches the clipboard.
        QCOMPARE(TNAppUtil::clipboardText(), QStringLiteral("before"));
        // No row carries code 4, so nothing here may open the login page.
        QVERIFY(Navigator::instance()->routeStack().isEmpty());
    }

    void models()
    {
        // "z" comes before "a" on purpose: a container that sorts its keys would print "a" first
        // and fail the comparison below.
        const TNRespones<> ok = DioUtil::dealData(200, answer(R"({"code":200,"name":"Ann","z":1,"a":2})"), {}, false);
        // The ordered value keeps the members as they arrived.
        QCOMPARE(TNJsonUtil::toText(*ok.orderedJson), QStringLiteral(R"({"code":200,"name":"Ann","z":1,"a":2})"));

        const auto typed = DioUtil::withModel<Model>(ok, [](const TNJson &j) { return Model::fromJson(j, nullptr); });
        QVERIFY(typed.isSuccess);
        QCOMPARE(typed.data->name, QStringLiteral("Ann"));

        // A converter that fails, or throws, gives 10001 and no answer object.
        const DioUtil::Converter<Model> failing = [](const TNJson &) { return std::optional<Model>(); };
        // at() throws for a member that is not there. withModel() must catch this and give the
        // same result as for a converter that returns nothing.
        const DioUtil::Converter<Model> throwing = [](const TNJson &j) -> std::optional<Model> {
            return Model{QString::fromStdString(j.at("missing").get<std::string>())};
        };
        for (const auto &conv : {failing, throwing}) {
            const auto r = DioUtil::withModel<Model>(ok, conv);
            QVERIFY(!r.isSuccess);
            QCOMPARE(r.code, qint64(10001));
            QVERIFY(!r.json && !r.data);
        }
        // The converter runs only for code 200.
        bool ran = false;
        // A failed answer passes through withModel() with its code, text and JSON untouched, so
        // the caller can still see why the server refused.
        const TNRespones<> failed = DioUtil::dealData(200, answer(R"({"code":7,"error":"no"})"), {}, false);
        const auto r = DioUtil::withModel<Model>(failed, [&](const TNJson &) { ran = true; return std::optional<Model>(); });
        QVERIFY(!ran);
        QCOMPARE(r.code, qint64(7));
        QCOMPARE(r.error, QStringLiteral("no"));
        QVERIFY(r.json);
    }

    void lostSessionOpensQuickLoginOnce()
    {
        const QByteArray lost = answer(R"({"code":4,"error":"session expired"})");
        // Code 4 does two things: the handler opens the login page, and the caller still gets the
        // server's code, text and JSON.
        const TNRespones<> r = DioUtil::dealData(200, lost, {}, false);
        QVERIFY(!r.isSuccess);
        QCOMPARE(r.code, qint64(4));
        QCOMPARE(r.error, QStringLiteral("session expired"));
        QVERIFY(r.json);
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/quick-login"));
        // A second lost session, as when several requests fail together, must not stack another
        // login page on the first.
        DioUtil::dealData(200, lost, {}, false);
        QCOMPARE(Navigator::instance()->depth(), 1);

        int calls = 0;
        // The login page is still open here, yet the handler is called. So dealData() reports each
        // lost session, and keeping to one page is left to the code behind the handler.
        DioUtil::setLoginStatusInvalidHandler([&] { ++calls; });
        DioUtil::dealData(200, lost, {}, false);
        QCOMPARE(calls, 1);
    }

    // The debug log names the command, the answer's code and its size, and nothing of either
    // body: no token, password, code, e-mail address or message text.
    void loggingWritesNoBody()
    {
        // Only the value of "type" may appear in the log. The other values are markers, one of
        // them in a nested map, and the long run of Q would reveal even a shortened dump of the
        // request.
        const QVariantMap request{{"type", "regis_Code_Verify"}, {"verify", "TOKEN-abc"}, {"userpass", "PW-secret"},
                                  {"code", "CODE-8842"}, {"email", "ann@example.test"},
                                  {"avatar", QString(5000, QLatin1Char('Q'))},
                                  {"nested", QVariantMap{{"secretkey", "SIG-1"}}}};
        const QByteArray body = answer(R"({"code":200,"verify":"TOKEN-new","secretkey":"SIG-2","ID":"42",)"
                                       R"("Email":"bob@example.test","content":"private words"})");
        g_logged.clear();
        const auto previous = qInstallMessageHandler(captureLog);
        const TNRespones<> r = DioUtil::dealData(200, body, request, true);
        // Restored before the first check, because a failing QVERIFY returns from the function at
        // once and would leave the capture installed, swallowing the test's own output.
        qInstallMessageHandler(previous);
        QVERIFY(r.isSuccess);
        const QString all = g_logged.join('\n');
#ifndef TALVENOR_RELEASE
        QVERIFY(all.contains("regis_Code_Verify"));
        QVERIFY(all.contains("code 200"));
        // The size logged is that of the body as received, prefix and base64 included, not of the
        // decrypted text.
        QVERIFY(all.contains(QString::number(body.size()) + " bytes"));
#endif
        for (const char *secret : {"TOKEN-abc", "PW-secret", "CODE-8842", "QQQQQQQQ", "SIG-1", "TOKEN-new", "SIG-2",
                                   "ann@example.test", "bob@example.test", "private words", "\"ID\""})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);
    }

    // Transport failures without a service: nobody listening, and a server that never answers.
    void transportFailures()
    {
        if (AppConfig::instance().isRelease())
            QSKIP("a release build speaks https only");
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // The accepted sockets are kept open and left unanswered, so the client sees a connection
        // that is made and then stays quiet.
        QList<QTcpSocket *> held;
        connect(&silent, &QTcpServer::newConnection, this, [&] { held << silent.nextPendingConnection(); });
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // Listening first gets a free port from the system. Once the server is closed nobody
        // listens there, so a connection to it is refused.
        const quint16 refusedPort = closed.serverPort();
        closed.close();

        QTemporaryFile settings;
        QVERIFY(settings.open());
        // Line a points at the refused port and line b at the silent server, so switching the line
        // selects the kind of failure.
        settings.write(QStringLiteral("api_scheme=http\napi_line_a=127.0.0.1:%1\napi_line_b=127.0.0.1:%2\ninitial_api_line=a\n")
                           .arg(refusedPort).arg(silent.serverPort()).toUtf8());
        settings.close();
        const QByteArray saved = qgetenv("TALVENOR_SETTINGS");
        qputenv("TALVENOR_SETTINGS", settings.fileName().toUtf8());
        AppConfig::reload();

        std::optional<TNRespones<>> refused;
        DioUtil::instance()->post({{"type", "get_Version"}}, nullptr, [&](const TNRespones<> &r) { refused = r; });
        QVERIFY(!refused); // never inside post()
        QTRY_VERIFY(refused);
        QCOMPARE(refused->code, qint64(10000));
        QCOMPARE(refused->error, Api::netErrowTip());

        ApiLine::setCurrent(ApiLine::other());
        std::optional<TNRespones<>> stalled;
        TNPostOptions quick;
        // Short, so that the stall ends quickly. The 5000 ms below is only the upper bound for the
        // wait.
        quick.timeoutMs = 300;
        DioUtil::instance()->post({{"type", "get_Version"}}, nullptr, [&](const TNRespones<> &r) { stalled = r; }, quick);
        QTRY_VERIFY_WITH_TIMEOUT(stalled, 5000);
        QCOMPARE(stalled->code, qint64(10000));
        // The silent server did accept one connection, so this failure came from the timeout and
        // not from a refused connection.
        QCOMPARE(held.size(), 1);

        // A page closed while its request is in flight receives nothing.
        bool delivered = false;
        auto *page = new QObject;
        DioUtil::instance()->post({{"type", "get_Version"}}, page, [&](const TNRespones<> &) { delivered = true; }, quick);
        // The page goes before the event loop runs again, so the request is still unanswered when
        // its receiver disappears.
        delete page;
        bool witness = false;
        // Sent after the page's request with the same timeout. Once this one has ended, the
        // earlier one has had its time as well, so the check on "delivered" does not depend on a
        // fixed delay.
        DioUtil::instance()->post({{"type", "get_Version"}}, this, [&](const TNRespones<> &) { witness = true; }, quick);
        QTRY_VERIFY_WITH_TIMEOUT(witness, 5000);
        QVERIFY(!delivered);

        // Deleting a socket also takes it out of its parent server, so the server's destructor
        // does not delete it a second time.
        qDeleteAll(held);
        if (saved.isEmpty())
            qunsetenv("TALVENOR_SETTINGS");
        else
            qputenv("TALVENOR_SETTINGS", saved);
        AppConfig::reload();
    }
};

QTEST_MAIN(TestDioUtil)
#include "tst_dio_util.moc"
