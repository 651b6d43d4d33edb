/*
 * Runs the client's network code against a live test service and checks both ends: the envelope
 * handed to the caller and the request as the service logged it. A typical test sets a fault,
 * posts with send and compares the envelope, then looks at the newest log entry through
 * lastRequest. Faults, log, clock, API line, navigator and session handler are shared by the whole
 * process, so init puts them back before every test. A few tests bypass the client and post a
 * signed request by hand, to see what the service refuses.
 */
#include <QtTest>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "tst_api_devservice.h"

#include "foundation/app_util.h"
#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "framework/framework_controller.h"
#include "framework/navigator.h"
#include "models/session_records.h"
#include "network/app_config.h"
#include "network/dio_util.h"
#include "support/standin_control.h"
#include "services/session/user_service.h"
#include "support/test_support.h"
#include "ui/tn_image_fetch.h"

namespace {
const QString kDemoUser = QStringLiteral("10001");

// Posts and waits for the envelope.
TNRespones<> send(const QVariantMap &params, TNPostOptions options = {})
{
    std::optional<TNRespones<>> result;
    DioUtil::instance()->post(params, nullptr, [&](const TNRespones<> &r) { result = r; }, options);
    // The callback writes into a local variable by reference. Giving up with qFatal ends the
    // process, so a late answer can't write to a variable that is gone.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 30000))
        qFatal("no answer");
    return *result;
}

QVariantMap common(const QString &type)
{
    return {{"type", type}, {"language", LanguageUtil::languageCode()},
            {"platform", AppConfig::instance().platform()}};
}

QVariantMap signedIn(const QString &type)
{
    // One session serves all tests and is opened on first need. If opening it yields an empty
    // object, the next call tries again. Callers get a copy of the parameters, so a test may
    // change them without harming the session.
    static QJsonObject session;
    if (session.isEmpty())
        session = StandinControl::newSession(kDemoUser);
    QVariantMap p = common(type);
    p.insert("ID", session.value("ID").toString());
    p.insert("verify", session.value("verify").toString());
    return p;
}

QJsonObject lastRequest()
{
    const QJsonArray log = StandinControl::requests();
    // An empty log gives an empty object, so the caller's comparison fails with a clear message
    // where last() on an empty array would not be allowed.
    return log.isEmpty() ? QJsonObject() : log.last().toObject();
}

// A raw POST to an API line with the given body and headers, outside the client (to send
// requests the client would never send). Returns the status; `refusal` gets the stand-in's
// X-Standin-Refused header.
int rawPost(const QString &url, const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &headers,
            QByteArray *refusal, QByteArray *answer)
{
    static QNetworkAccessManager http;
    QNetworkRequest request{QUrl(url)};
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    QNetworkReply *reply = http.post(request, body);
    // After 30 seconds the reply is aborted, which finishes it; the reads below then still work,
    // and the status is 0 if no answer came. Both output pointers are written without a check and
    // must not be null.
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 30000))
        reply->abort();
    *refusal = reply->rawHeader("X-Standin-Refused");
    *answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}
} // namespace

void TestApiDevservice::initTestCase()
{
    TestSupport::initialise();
    LanguageConfig::setInterfaceLocale(QStringLiteral("en_US"));
    LanguageUtil::setCurrentLocale(QStringLiteral("en"), QStringLiteral("US"));
    AppConfig::reload();
    // Skipping inside initTestCase skips every test of the class, not just this step.
    if (AppConfig::instance().isRelease())
        QSKIP("a release build speaks https only; the stand-in serves plain http on loopback");
    QVERIFY2(!qEnvironmentVariableIsEmpty("TALVENOR_SETTINGS"), "needs the devservice fixture");
    QVERIFY(AppConfig::instance().problem().isEmpty());
    QVERIFY(StandinControl::reset());
}

void TestApiDevservice::init()
{
    QVERIFY(StandinControl::clearFaults());
    QVERIFY(StandinControl::clearRequests());
    Navigator::instance()->reset();
    // Must be set again each time, because lostSession installs a handler that refers to one of
    // its own local variables. The clock and the API line are put back for the same kind of
    // reason: other tests pin the one and switch the other.
    DioUtil::setLoginStatusInvalidHandler([] { Userservice::loginStatusInvalid(); });
    TNClock::reset();
    ApiLine::reset();
}

void TestApiDevservice::cleanup()
{
    // QtTest calls this after a failed test as well, so a fault set by a test that stopped halfway
    // doesn't stay in force.
    QVERIFY(StandinControl::clearFaults());
}

void TestApiDevservice::signedRequestIsVerified()
{
    const TNRespones<> r = send(common("get_Version"));
    QVERIFY2(r.isSuccess, qPrintable(r.error));
    QCOMPARE(r.code, qint64(200));
    QVERIFY(r.json);

    const QJsonObject logged = lastRequest();
    QCOMPARE(logged.value("verified").toBool(), true);
    QCOMPARE(logged.value("line").toString(), QStringLiteral("a"));
    QCOMPARE(logged.value("type").toString(), QStringLiteral("get_Version"));
    // The body the stand-in decrypted is the command exactly as the client wrote it.
    QCOMPARE(logged.value("body").toString().toUtf8(),
             TNEncryptionService::commandJson(QJsonObject::fromVariantMap(common("get_Version"))));
    // The log holds header names in lower case, whatever case the client used. Only the start of
    // the authorization value is compared, as the rest changes with the time of the request.
    const QJsonObject headers = logged.value("headers").toObject();
    QCOMPARE(headers.value("content-type").toString(), QStringLiteral("application/json; charset=utf-8"));
    QCOMPARE(headers.value("x-scf-cam-uin").toString(), AppConfig::instance().cloudAccountNumber());
    QVERIFY(headers.value("authorization").toString().startsWith("TC3-HMAC-SHA256 Credential="));
}

void TestApiDevservice::typedModelFromTheService()
{
    std::optional<TNRespones<TNUserProfileModel>> result;
    DioUtil::instance()->post<TNUserProfileModel>(signedIn("get_User_Self_Profile"), this,
                                                  [&](const TNRespones<TNUserProfileModel> &r) { result = r; });
    QTRY_VERIFY_WITH_TIMEOUT(result, 30000);
    QVERIFY2(result->isSuccess, qPrintable(result->error));
    QVERIFY(result->data);
    QCOMPARE(result->data->ID, kDemoUser);
    QVERIFY(!result->data->name.isEmpty());

    // A converter that refuses the answer turns success into 10001.
    std::optional<TNRespones<TNUserProfileModel>> refused;
    // The service answers this post normally; the failure arises in the converter, which returns
    // nothing. The envelope then drops the JSON as well as the data.
    DioUtil::instance()->post<TNUserProfileModel>(
        signedIn("get_User_Self_Profile"), this, [&](const TNRespones<TNUserProfileModel> &r) { refused = r; }, {},
        [](const TNJson &) { return std::optional<TNUserProfileModel>(); });
    QTRY_VERIFY_WITH_TIMEOUT(refused, 30000);
    QCOMPARE(refused->code, qint64(10001));
    QVERIFY(!refused->json && !refused->data);

    // Without a session the service answers its own failure; the envelope carries it.
    const TNRespones<> unknown = send(common("no_Such_Command"));
    // A failure reported by the service itself keeps its own code and its JSON, unlike the refused
    // conversion above.
    QVERIFY(!unknown.isSuccess);
    QCOMPARE(unknown.code, qint64(1001));
    QVERIFY(unknown.json);
}

void TestApiDevservice::outcomes_data()
{
    QTest::addColumn<QJsonObject>("fault");
    // The codes fall into groups: 10000 when the transfer or the HTTP status fails, 10001 when an
    // answer arrives but can't be read, and the service's own code when it can. JSON is expected
    // only in the last group.
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("text"); // "@net", "@unknown" or the server's own text
    QTest::addColumn<bool>("hasJson");
    QTest::newRow("500") << QJsonObject{{"kind", "status500"}} << qint64(10000) << "@net" << false;
    QTest::newRow("404") << QJsonObject{{"kind", "status"}, {"status", 404}} << qint64(10000) << "@net" << false;
    QTest::newRow("302 not followed") << QJsonObject{{"kind", "status"}, {"status", 302}} << qint64(10000) << "@net"
                                      << false;
    // Statuses 204 and 202 count as neither success nor transport failure: the envelope carries
    // the status itself as its code, together with the network text.
    QTest::newRow("204") << QJsonObject{{"kind", "status204"}} << qint64(204) << "@net" << false;
    QTest::newRow("202") << QJsonObject{{"kind", "status"}, {"status", 202}} << qint64(202) << "@net" << false;
    QTest::newRow("connection reset") << QJsonObject{{"kind", "reset"}} << qint64(10000) << "@net" << false;
    QTest::newRow("empty body") << QJsonObject{{"kind", "empty"}} << qint64(10001) << "@unknown" << false;
    QTest::newRow("one character") << QJsonObject{{"kind", "one_char"}} << qint64(10001) << "@unknown" << false;
    QTest::newRow("bad base64") << QJsonObject{{"kind", "bad_base64"}} << qint64(10001) << "@unknown" << false;
    QTest::newRow("wrong key") << QJsonObject{{"kind", "wrong_key"}} << qint64(10001) << "@unknown" << false;
    QTest::newRow("json string") << QJsonObject{{"kind", "json_string"}} << qint64(10001) << "@unknown" << false;
    QTest::newRow("json array") << QJsonObject{{"kind", "json_array"}} << qint64(10001) << "@unknown" << false;
    QTest::newRow("json number") << QJsonObject{{"kind", "json_number"}} << qint64(10001) << "@unknown" << false;
    QTest::newRow("code as text") << QJsonObject{{"kind", "code_text"}} << qint64(10001) << "@unknown" << false;
    QTest::newRow("body not text") << QJsonObject{{"kind", "not_text"}} << qint64(10001) << "@unknown" << false;
    QTest::newRow("raw garbage") << QJsonObject{{"kind", "raw"}, {"text", "<html>busy</html>"}} << qint64(10001)
                                 << "@unknown" << false;
    // A missing code reads as 0 and the answer is kept with its text, whereas a code or error of
    // the wrong type, as in the rows around it, spoils the whole answer.
    QTest::newRow("no code") << QJsonObject{{"kind", "answer"}, {"body", QJsonObject{{"error", "no code here"}}}}
                             << qint64(0) << "no code here" << true;
    QTest::newRow("error not text") << QJsonObject{{"kind", "answer"}, {"body", QJsonObject{{"code", 200}, {"error", 5}}}}
                                    << qint64(10001) << "@unknown" << false;
    // The code must not be cut to 200, which would turn this answer into a success.
    QTest::newRow("real code") << QJsonObject{{"kind", "answer"}, {"body", QJsonObject{{"code", 200.5}}}}
                               << qint64(10001) << "@unknown" << false;
    QTest::newRow("server failure") << QJsonObject{{"kind", "answer"}, {"body", QJsonObject{{"code", 1003}, {"error", "wrong"}}}}
                                    << qint64(1003) << "wrong" << true;
    // Hostile sizes: nesting that would exhaust the stack, and a body larger than any answer.
    QTest::newRow("nested too deep") << QJsonObject{{"kind", "nested"}, {"depth", 5000}} << qint64(10001) << "@unknown"
                                     << false;
    // send waits 30 seconds at most, so the client has to give up on such a body well before then
    // and not read on until it ends.
    QTest::newRow("huge declared length") << QJsonObject{{"kind", "huge_declared"}, {"seconds", 120}} << qint64(10001)
                                          << "@unknown" << false;
}

// An answer past the size where decoding leaves the window's thread still arrives whole.
void TestApiDevservice::largeAnswerArrivesWhole()
{
    QVERIFY(StandinControl::fault({{"kind", "large"}, {"bytes", 3000000}, {"line", "*"}, {"type", "get_Version"}}));
    const TNRespones<> r = send(common("get_Version"));
    QVERIFY(r.isSuccess);
    QVERIFY(r.json);
    // The size is compared as well as the success flag, because an answer cut short would
    // otherwise go unnoticed.
    QCOMPARE(r.json->value(QStringLiteral("padding")).toString().size(), 3000000);
    QVERIFY(StandinControl::clearFaults());
}

void TestApiDevservice::outcomes()
{
    QFETCH(QJsonObject, fault);
    QFETCH(qint64, code);
    QFETCH(QString, text);
    QFETCH(bool, hasJson);
    // The markers stand for the client's own messages, so the table doesn't repeat their wording.
    // Any other text, such as "wrong", must arrive just as the service sent it.
    if (text == "@net")
        text = Api::netErrowTip();
    else if (text == "@unknown")
        text = Api::unKnowErrowTip();
    // Completes the fault from the table: it applies on every line, but only to the command posted
    // below.
    fault.insert("line", "*");
    fault.insert("type", "get_Version");
    QVERIFY(StandinControl::fault(fault));
    // A known text on the clipboard, together with the empty route stack checked below, shows that
    // a failed post only reports back: it copies nothing and opens no page.
    TNAppUtil::setDataToClipboard(QStringLiteral("untouched"));

    const TNRespones<> r = send(common("get_Version"));
    QVERIFY(!r.isSuccess);
    QCOMPARE(r.code, code);
    QCOMPARE(r.error, text);
    QCOMPARE(r.json.has_value(), hasJson);
    QVERIFY(!r.data);
    QCOMPARE(TNAppUtil::clipboardText(), QStringLiteral("untouched"));
    QVERIFY(Navigator::instance()->routeStack().isEmpty());

    // The fault is gone; the next post succeeds.
    QVERIFY(StandinControl::clearFaults());
    QVERIFY(send(common("get_Version")).isSuccess);
}

void TestApiDevservice::malformedUtf8ReadsAsReplacement()
{
    QVERIFY(StandinControl::fault("bad_utf8", "get_Version"));
    const TNRespones<> r = send(common("get_Version"));
    QVERIFY(r.isSuccess);
    // Broken bytes don't spoil the answer. They turn into U+FFFD inside the text, and the post
    // still counts as a success.
    QVERIFY2(r.error.contains(QChar(0xFFFD)), qPrintable(r.error));
}

void TestApiDevservice::lostSession()
{
    QVERIFY(StandinControl::fault("code4"));
    const TNRespones<> r = send(signedIn("get_User_Info"));
    QVERIFY(!r.isSuccess);
    QCOMPARE(r.code, qint64(4));
    QVERIFY(!r.error.isEmpty());
    QVERIFY(r.json);
    QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/quick-login"));
    // The login page is already on top, so a second lost session must leave the depth at 1 and not
    // stack another copy.
    send(signedIn("get_User_Info"));
    QCOMPARE(Navigator::instance()->depth(), 1); // not opened twice

    // A token the service does not know ends the same way, from the service itself.
    QVERIFY(StandinControl::clearFaults());
    int handled = 0;
    // Counting calls in place of opening the page shows that a refusal made by the service itself
    // reaches the handler too, and exactly once for one post.
    DioUtil::setLoginStatusInvalidHandler([&] { ++handled; });
    QVariantMap stale = signedIn("get_User_Info");
    stale.insert("verify", "not-a-token");
    QCOMPARE(send(stale).code, qint64(4));
    QCOMPARE(handled, 1);
}

void TestApiDevservice::stalledServerEndsInTimeout()
{
    // The stall lasts 20 seconds and the client's time-out is 0.8. The limit of 15 seconds checked
    // below lies between them, so passing means that the client ended the wait and not the server.
    QVERIFY(StandinControl::fault("stall", "get_Version", "*", {{"seconds", 20}}));
    TNPostOptions options;
    options.timeoutMs = 800;
    QElapsedTimer clock;
    clock.start();
    const TNRespones<> r = send(common("get_Version"), options);
    QCOMPARE(r.code, qint64(10000));
    QCOMPARE(r.error, Api::netErrowTip());
    QVERIFY(clock.elapsed() < 15000);
}

// A line that sends a byte now and then never lets the idle time-out fire; the overall deadline
// (a few times the idle time-out) ends the request, and a picture download, as a time-out.
void TestApiDevservice::tricklingServerEndsAtTheDeadline()
{
    // A byte every 0.3 seconds always comes before the idle time-out of 0.8 seconds, so that timer
    // keeps starting afresh and only the overall deadline can end the request.
    QVERIFY(StandinControl::fault("trickle", "get_Version", "*", {{"interval", 0.3}}));
    TNPostOptions options;
    options.timeoutMs = 800;
    QElapsedTimer clock;
    clock.start();
    const TNRespones<> r = send(common("get_Version"), options);
    QCOMPARE(r.code, qint64(10000));
    QCOMPARE(r.error, Api::netErrowTip());
    // The whole answer would take more than 30 s at this pace.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(StandinControl::clearFaults());
    QVERIFY(send(common("get_Version")).isSuccess);

    const QUrl picture(AppConfig::instance().urlFor(ApiLine::current()) + QStringLiteral("files/avatar_demo.png"));
    QVERIFY(StandinControl::fault("trickle", "/files/", "*", {{"interval", 0.3}}));
    TNImageFetcher::setTransferTimeoutMs(800);
    bool fetched = false;
    TNImageFetcher::Result result;
    clock.restart();
    TNImageFetcher::instance()->fetch(picture, QString(), this, [&](const TNImageFetcher::Result &got) {
        result = got;
        fetched = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(fetched, 60000);
    // The time-out belongs to the fetcher as a whole and not to one fetch, so it has to be changed
    // back before the picture is asked for again.
    TNImageFetcher::setTransferTimeoutMs(0);
    QVERIFY(!result.ok);
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(StandinControl::clearFaults());
    // Without this the wait below would end at once on the first result. Fetching the same address
    // again also shows that a failed download isn't remembered as the answer for that picture.
    fetched = false;
    TNImageFetcher::instance()->fetch(picture, QString(), this, [&](const TNImageFetcher::Result &got) {
        result = got;
        fetched = true;
    });
    QTRY_VERIFY(fetched);
    QVERIFY(result.ok);
}

void TestApiDevservice::closedPageReceivesNothing()
{
    // The count limits the stall to the first post, so the later get_Version posts in this test
    // are answered without delay.
    QVERIFY(StandinControl::fault("stall", "get_Version", "*", {{"seconds", 1}, {"count", 1}}));
    bool delivered = false;
    auto *page = new QObject;
    DioUtil::instance()->post(common("get_Version"), page, [&](const TNRespones<> &) { delivered = true; });
    // Gives the request time to get under way, so the page is deleted while the answer is pending
    // and not before anything was sent.
    QTest::qWait(100);
    delete page;
    // A later post on the same client completes; the closed page's never does.
    QVERIFY(send(common("get_User_Info")).code != 0);
    // Longer than the one-second stall, so the first answer would have arrived by now if it were
    // still going to be delivered.
    QTest::qWait(1500);
    QVERIFY(!delivered);

    // A page that has closed hears nothing even while its controller still lives.
    FrameworkController closedPage;
    closedPage.start();
    DioUtil::instance()->post(common("get_Version"), &closedPage, [&](const TNRespones<> &) { delivered = true; });
    // The controller is closed but not destroyed, so the end of the receiver's life can't be what
    // stops the callback; the closed state itself has to.
    closedPage.close();
    QVERIFY(send(common("get_Version")).isSuccess);
    QTest::qWait(200);
    QVERIFY(!delivered);
}

void TestApiDevservice::changedByteIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("body byte") << "body" << QByteArray("signature");
    QTest::newRow("timestamp header") << "timestamp" << QByteArray("signature");
    QTest::newRow("account header") << "uin" << QByteArray("header");
    QTest::newRow("authorization header") << "authorization" << QByteArray("signature");
    QTest::newRow("content type header") << "content-type" << QByteArray("header");
    // The control row: the same request left unchanged must be accepted, which shows that the
    // other rows are refused because of their change and not because of how they are sent.
    QTest::newRow("nothing changed") << "" << QByteArray();
}

void TestApiDevservice::changedByteIsRefused()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, reason);
    // The request is signed first and altered afterwards, then posted outside the client, which
    // would otherwise sign the altered content and make it valid again.
    auto request = TNEncryptionService::signRequest(QJsonObject::fromVariantMap(common("get_Version")),
                                                    QDateTime::currentDateTimeUtc());
    QVERIFY(request);
    // Always yields a different byte: an 'A' becomes 'B' and anything else becomes 'A'. The
    // position must lie inside the data.
    const auto flip = [](QByteArray &bytes, qsizetype at) { bytes[at] = bytes[at] == 'A' ? 'B' : 'A'; };
    if (change == "body")
        flip(request->body, 5);
    for (auto &h : request->headers) {
        if (change == "timestamp" && h.first == "X-Scf-Cam-Timestamp")
            h.second = QByteArray::number(h.second.toLongLong() - 1);
        if (change == "uin" && h.first == "X-Scf-Cam-Uin")
            h.second += "1";
        if (change == "authorization" && h.first == "Authorization") {
            char &last = h.second[h.second.size() - 1];
            last = last == '0' ? '1' : '0'; // still a hex digit, a different signature
        }
        if (change == "content-type" && h.first == "Content-Type")
            h.second = "application/json";
    }
    QByteArray refusal;
    QByteArray answer;
    const int status = rawPost(AppConfig::instance().urlFor(ApiLine::current()), request->body, request->headers,
                               &refusal, &answer);
    if (reason.isEmpty()) {
        QCOMPARE(status, 200);
        QVERIFY(TNEncryptionService::decryptResponse(answer));
        QCOMPARE(lastRequest().value("verified").toBool(), true);
        return;
    }
    // Either status will do here; the reason in the refusal header is what has to match exactly.
    QVERIFY2(status == 403 || status == 400, qPrintable(QString::number(status)));
    QCOMPARE(refusal, reason);
    QCOMPARE(lastRequest().value("verified").toBool(), false);
}

void TestApiDevservice::staleClockIsRefused()
{
    // Timestamp and date come from the one clock reading, so a request stamped ten minutes ago
    // is refused as a whole (and reported as a transport failure).
    const QDateTime pinned = QDateTime::currentDateTimeUtc().addSecs(-600);
    // The pinned time is captured by value, as the source outlives this statement and is asked
    // again for each reading.
    TNClock::setNowSource([pinned] { return pinned.toMSecsSinceEpoch(); });
    const TNRespones<> r = send(common("get_Version"));
    QCOMPARE(r.code, qint64(10000));
    const QJsonObject logged = lastRequest();
    QCOMPARE(logged.value("refused").toString(), QStringLiteral("timestamp"));
    QCOMPARE(logged.value("headers").toObject().value("x-scf-cam-timestamp").toString(),
             QString::number(pinned.toSecsSinceEpoch()));
    // The expected date is taken from the pinned time and not from today. At 00:05 UTC the request
    // is stamped 23:55 of the day before, and the signature's scope must name that day too.
    QVERIFY(logged.value("headers").toObject().value("authorization").toString().contains(
        pinned.date().toString("yyyy-MM-dd") + "/scf/tc3_request"));

    TNClock::reset();
    QVERIFY(send(common("get_Version")).isSuccess);
}

void TestApiDevservice::lineSwitchAppliesToLaterPosts()
{
    QVERIFY(send(common("get_Version")).isSuccess);
    QCOMPARE(lastRequest().value("line").toString(), QStringLiteral("a"));
    ApiLine::setCurrent(AppConfig::instance().apiLineB());
    QVERIFY(send(common("get_Version")).isSuccess);
    QCOMPARE(lastRequest().value("line").toString(), QStringLiteral("b"));
    // A fault on line A alone no longer touches the commands.
    QVERIFY(StandinControl::fault("status500", "*", "a"));
    QVERIFY(send(common("get_Version")).isSuccess);
}

void TestApiDevservice::overlappingPosts()
{
    QList<QPair<QString, TNRespones<>>> done;
    const QStringList types{"get_Version", "get_User_Info", "get_User_Self_Profile", "get_User_AI_Profile"};
    // The type is captured by value, because the loop variable is gone when the answer comes.
    // Answers may arrive in any order, so each is stored with its type.
    for (const QString &type : types)
        DioUtil::instance()->post(signedIn(type), this, [&done, type](const TNRespones<> &r) { done.append({type, r}); });
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), types.size(), 30000);
    for (const auto &entry : done)
        QVERIFY2(entry.second.isSuccess, qPrintable(entry.first + ": " + entry.second.error));
    const QJsonArray log = StandinControl::requests();
    // The log was emptied before the test, so equal sizes mean that each post reached the service
    // once: none was lost and none was sent twice.
    QCOMPARE(log.size(), types.size());
    for (const QJsonValue &e : log)
        QVERIFY(e.toObject().value("verified").toBool());
}

QTEST_MAIN(TestApiDevservice)
