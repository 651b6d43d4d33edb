/*
 * Checks that the encryption service reproduces known answers for its payload cipher, answer
 * decryption, request signing and local string cipher. The vector file is read once, before the
 * tests, into a shared JSON object and key set, and each test takes its own section from there.
 * Where the file holds no answer, as for another day or secret, or for larger commands, the
 * expected value is worked out in the test, by Qt's JSON writer, or by a second route through the
 * service. Tests that need different keys change a copy, so the shared set stays as loaded for the
 * tests that follow.
 */
#include <QMessageAuthenticationCode>
#include <QtTest>

#include "network/tn_encryption_service.h"
#include "support/test_support.h"

// Known answers computed by Python's cryptography package (tests/data/make_crypto_vectors.py).
class TestEncryption : public QObject
{
    Q_OBJECT
    QJsonObject m_vectors;
    TNSigningKeys m_keys;

private slots:
    // Qt Test runs this before the other slots and skips them if a check here fails, so a vector
    // file that can't be opened stops the run at once.
    void initTestCase()
    {
        TestSupport::initialise();
        QFile f(QStringLiteral(TEST_DATA_DIR "/crypto_vectors.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Text that doesn't parse would give an empty object rather than an error here; the size
        // checks in the tests below then catch it.
        m_vectors = QJsonDocument::fromJson(f.readAll()).object();
        const QJsonObject k = m_vectors.value("keys").toObject();
        // Both cipher keys are the UTF-8 bytes of the text in the file; no hex or base64 decoding
        // takes place.
        m_keys.payloadKey = k.value("payload_key").toString().toUtf8();
        m_keys.localStringKey = k.value("local_string_key").toString().toUtf8();
        m_keys.secretId = k.value("secret_id").toString();
        m_keys.secretKey = k.value("secret_key").toString();
        m_keys.cloudFunctionHost = k.value("cloud_function_host").toString();
        m_keys.cloudAccountNumber = k.value("cloud_account_number").toString();
    }

    void payloadCipher()
    {
        const QJsonArray payloads = m_vectors.value("payloads").toArray();
        // An empty or missing array would let the loop pass without checking anything.
        QVERIFY(payloads.size() >= 2);
        for (const QJsonValue &v : payloads) {
            const QJsonObject p = v.toObject();
            const QByteArray json = p.value("json").toString().toUtf8();
            // QJsonObject keeps its keys sorted, so the vector's text must list its keys in that
            // order for the comparison below to hold.
            const QJsonObject command = QJsonDocument::fromJson(json).object();
            // The command is written compactly, non-ASCII as it is, null kept.
            QCOMPARE(TNEncryptionService::commandJson(command), json);
            const auto body = TNEncryptionService::encryptPayload(command, m_keys);
            QVERIFY(body);
            QCOMPARE(*body, p.value("body").toString().toLatin1());
            // The same map from a QVariantMap gives the same body.
            QCOMPARE(*TNEncryptionService::encryptPayload(command.toVariantMap(), m_keys), *body);
        }
    }

    void answerDecipher()
    {
        for (const QJsonValue &v : m_vectors.value("answers").toArray()) {
            const QJsonObject a = v.toObject();
            const auto plain = TNEncryptionService::decryptResponse(a.value("answer").toString().toUtf8(), m_keys);
            // On failure the message shows the encrypted answer, which tells the vectors apart.
            QVERIFY2(plain, qPrintable(a.value("answer").toString()));
            QCOMPARE(*plain, a.value("plain").toString());
        }
    }

    void answerDecipherRefusesBrokenAnswers()
    {
        const QJsonObject bad = m_vectors.value("bad_answers").toObject();
        // The count guards against cases being lost from the file, since the loop would pass over
        // an empty object without a check.
        QVERIFY(bad.size() >= 7);
        for (auto it = bad.begin(); it != bad.end(); ++it)
            QVERIFY2(!TNEncryptionService::decryptResponse(it.value().toString().toUtf8(), m_keys),
                     qPrintable(it.key()));
        // A key of the wrong length fails rather than crashing.
        TNSigningKeys shortKey = m_keys;
        // Only the payload key changes, in a copy, so a refusal below comes from the key's length
        // alone.
        shortKey.payloadKey = "short";
        // This answer decrypts with the full key in answerDecipher, so the answer itself is not
        // the reason for the refusal.
        const QString good = m_vectors.value("answers").toArray().first().toObject().value("answer").toString();
        QVERIFY(!TNEncryptionService::decryptResponse(good.toUtf8(), shortKey));
        QVERIFY(!TNEncryptionService::encryptPayload(QJsonObject{{"type", "x"}}, shortKey));
    }

    // Follows the signing chain step by step: canonical request, string to sign, signature,
    // header. Each step is fed the result of the one before and compared on its own, so the first
    // failing line shows which step went wrong.
    void signature()
    {
        const QJsonObject s = m_vectors.value("signature").toObject();
        const QByteArray body = s.value("body").toString().toLatin1();
        const QString timestamp = s.value("timestamp").toString();
        const QString date = s.value("date").toString();
        const QString canonical = TNEncryptionService::buildCanonicalRequest(body, timestamp, m_keys);
        QCOMPARE(canonical, s.value("canonical_request").toString());
        const QString toSign = TNEncryptionService::buildStringToSign(canonical, date, timestamp);
        QCOMPARE(toSign, s.value("string_to_sign").toString());
        const QString signature = TNEncryptionService::calculateSignature(toSign, date, m_keys);
        QCOMPARE(signature, s.value("signature").toString());
        QCOMPARE(TNEncryptionService::buildAuthorizationHeader(signature, date, m_keys),
                 s.value("authorization").toString());

        // The key derived for one day and secret is kept, and never used for another day or secret.
        const auto reference = [&](const QString &secret, const QString &day) {
            // Takes the key first and the text second, the reverse of the Qt call it wraps;
            // swapping them would still compile, as both are byte arrays.
            const auto mac = [](const QByteArray &key, const QByteArray &text) {
                return QMessageAuthenticationCode::hash(text, key, QCryptographicHash::Sha256);
            };
            // Read from the inside out: the prefixed secret keys the hash of the day, that result
            // keys the hash of the service, and that one keys the hash of the request type. The
            // results stay raw bytes between steps; only the final signature is turned into hex.
            const QByteArray signingKey = mac(mac(mac("TC3" + secret.toUtf8(), day.toUtf8()), TNEncryptionService::kService), TNEncryptionService::kRequestType);
            return QString::fromLatin1(mac(signingKey, toSign.toUtf8()).toHex());
        };
        // The reference must first agree with the vector before it can supply expected values for
        // days and secrets the file does not hold.
        QCOMPARE(reference(m_keys.secretKey, date), signature);
        TNSigningKeys otherSecret = m_keys;
        otherSecret.secretKey += QLatin1Char('x');
        // Going through QDate carries the day over the end of a month or year.
        const QString nextDay = QDate::fromString(date, Qt::ISODate).addDays(1).toString(Qt::ISODate);
        // Each call differs from the one before in the day, the secret or both. A kept key matched
        // by secret alone would fail on the first call, which follows one for the other day; one
        // matched by day alone would fail on the third, which follows the other secret. The second
        // round repeats this once every pair has been asked for.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(TNEncryptionService::calculateSignature(toSign, nextDay, m_keys), reference(m_keys.secretKey, nextDay));
            QCOMPARE(TNEncryptionService::calculateSignature(toSign, date, otherSecret),
                     reference(otherSecret.secretKey, date));
            QCOMPARE(TNEncryptionService::calculateSignature(toSign, date, m_keys), signature);
        }
    }

    // The whole request from one clock reading: the vector's instant gives the vector's headers.
    void signedRequestFromOneInstant()
    {
        const QJsonObject s = m_vectors.value("signature").toObject();
        // The signature section was made from the first payload, so that entry has to stay first
        // in the file.
        const QJsonObject command =
            QJsonDocument::fromJson(m_vectors.value("payloads").toArray().first().toObject().value("json")
                                        .toString().toUtf8()).object();
        // The last millisecond of the second shows that the timestamp is cut down to whole
        // seconds; rounding would give one more.
        const QDateTime instant = QDateTime::fromSecsSinceEpoch(s.value("timestamp").toString().toLongLong(), Qt::UTC)
                                      .addMSecs(999);
        const auto request = TNEncryptionService::signRequest(command, instant, m_keys);
        QVERIFY(request);
        QCOMPARE(request->body, s.value("body").toString().toLatin1());
        QCOMPARE(request->timestamp, s.value("timestamp").toString());
        QCOMPARE(request->date, s.value("date").toString());
        // The checks below find the headers by position, so their order matters as well as their
        // number.
        QCOMPARE(request->headers.size(), 4);
        QCOMPARE(request->headers.at(0).first, QByteArray("Authorization"));
        QCOMPARE(request->headers.at(0).second, s.value("authorization").toString().toUtf8());
        QCOMPARE(request->headers.at(1).second, QByteArray("application/json; charset=utf-8"));
        QCOMPARE(request->headers.at(2).second, s.value("timestamp").toString().toUtf8());
        QCOMPARE(request->headers.at(3).second, m_keys.cloudAccountNumber.toUtf8());

        // The date is the UTC date: 23:30 in a zone west of UTC is already the next day in UTC.
        const QDateTime local(QDate(2025, 12, 5), QTime(23, 30), QTimeZone(-5 * 3600));
        const auto late = TNEncryptionService::signRequest(command, local, m_keys);
        QCOMPARE(late->date, QStringLiteral("2025-12-06"));
        // 23:30 at five hours behind UTC is 04:30 on 6 December in UTC, which makes the timestamp
        // 1764995400.
        QCOMPARE(late->timestamp, QString::number(local.toSecsSinceEpoch()));
    }

    // The command written straight from its members is byte for byte Qt's JSON of the same map.
    void commandJsonFromMembersMatchesQt_data()
    {
        QTest::addColumn<QVariantMap>("command");
        const QString controls = QString::fromUtf16(u"a\u0001b\u001fc\u007fd\te\nf\rg\bh\fi\"j\\k/l");
        // Half of a surrogate pair is not valid Unicode by itself, so the writer has to treat it
        // as Qt does. One row has the high half between letters, the other the low half at the
        // end.
        QString loneHigh = QStringLiteral("x");
        loneHigh.append(QChar(0xd83d));
        loneHigh.append(QLatin1Char('y'));
        QString loneLow = QStringLiteral("x");
        loneLow.append(QChar(0xde00));
        QTest::newRow("plain") << QVariantMap{{"type", "get_Version"}, {"ID", "10001"}, {"verify", QVariant()}};
        QTest::newRow("escapes and controls") << QVariantMap{{"text", controls}, {controls, 1}};
        QTest::newRow("non-ASCII") << QVariantMap{{"name", QString::fromUtf8("Änne 名前 😀 é")}, {"ключ", "значение"}};
        QTest::newRow("lone surrogates") << QVariantMap{{"a", loneHigh}, {"b", loneLow}};
        // The integers reach past 32 bits: "l" is -4611686018427387904, and "ul" is
        // 9223372036854775808, one more than a signed 64-bit integer can hold.
        QTest::newRow("numbers") << QVariantMap{{"i", -7}, {"u", 4000000000u}, {"l", qint64(-1) << 62},
                                                {"ul", quint64(1) << 63}, {"d", 1.5}, {"whole", 3.0},
                                                {"tiny", 1e-300}, {"nan", qQNaN()}, {"inf", qInf()}};
        QTest::newRow("bools and nulls") << QVariantMap{{"t", true}, {"f", false}, {"n", QVariant::fromValue(nullptr)},
                                                        {"none", QVariant()}};
        // A QVariantHash has no fixed order, while Qt's JSON objects are sorted by key, so "k1"
        // must come out before "k2" however the hash stores them.
        QTest::newRow("nested") << QVariantMap{
            {"list", QVariantList{1, "two", QVariantList{}, QVariantMap{{"z", 1}, {"a", QVariantList{true}}}}},
            {"strings", QStringList{"a", "b\n"}},
            {"map", QVariantMap{{"b", 2}, {"a", QVariantMap{}}}},
            {"hash", QVariantHash{{"k2", 2}, {"k1", 1}}},
            {"bytes", QByteArray("raw")},
            {"json", QVariant::fromValue(QJsonObject{{"q", 1}})}};
        QTest::newRow("empty") << QVariantMap{};
        QTest::newRow("empty key and value") << QVariantMap{{"", ""}};
    }

    void commandJsonFromMembersMatchesQt()
    {
        QFETCH(QVariantMap, command);
        QCOMPARE(TNEncryptionService::commandJson(command),
                 QJsonDocument(QJsonObject::fromVariantMap(command)).toJson(QJsonDocument::Compact));
    }

    // The request signed from the members equals the one signed from the JSON object, at every
    // size around the pieces the cipher, the encoding and the hash work in; the body reads back.
    void signedRequestFromMembers()
    {
        const QDateTime instant = QDateTime::fromSecsSinceEpoch(1765000000, Qt::UTC);
        const QVariantMap base{{"type", "edit_User_AI_Profile"}, {"ID", "10001"}, {"language", "en"}};
        const qsizetype baseSize = TNEncryptionService::commandJson(base).size() + 11; // ,"avatar":""
        for (qsizetype target : {qsizetype(0), qsizetype(15), qsizetype(16), qsizetype(47), qsizetype(1024),
                                 qsizetype(48 * 1024 - 1), qsizetype(48 * 1024), qsizetype(48 * 1024 + 1),
                                 qsizetype(96 * 1024 + 17), qsizetype(300 * 1024 + 5)}) {
            QVariantMap command = base;
            // The clamp leaves the avatar empty when the target is smaller than the rest of the
            // command.
            command.insert("avatar", QString(std::max<qsizetype>(0, target - baseSize), QLatin1Char('q')));
            const auto fromMembers = TNEncryptionService::signRequest(command, instant, m_keys);
            const auto fromObject =
                TNEncryptionService::signRequest(QJsonObject::fromVariantMap(command), instant, m_keys);
            QVERIFY(fromMembers && fromObject);
            QCOMPARE(fromMembers->body, fromObject->body);
            QCOMPARE(fromMembers->headers, fromObject->headers);
            QCOMPARE(fromMembers->body, *TNEncryptionService::encryptPayload(QJsonObject::fromVariantMap(command), m_keys));
            // The answer road reads the body back (it drops one leading character).
            QCOMPARE(*TNEncryptionService::decryptResponseBytes("x" + fromMembers->body, m_keys),
                     TNEncryptionService::commandJson(command));
            // Signs the finished body again through the separate public steps, so the header made
            // in one go must match the one built piece by piece.
            const QString canonical = TNEncryptionService::buildCanonicalRequest(fromMembers->body,
                                                                                 fromMembers->timestamp, m_keys);
            const QString signature = TNEncryptionService::calculateSignature(
                TNEncryptionService::buildStringToSign(canonical, fromMembers->date, fromMembers->timestamp),
                fromMembers->date, m_keys);
            QCOMPARE(fromMembers->headers.at(0).second,
                     TNEncryptionService::buildAuthorizationHeader(signature, fromMembers->date, m_keys).toUtf8());
        }
        TNSigningKeys shortKey = m_keys;
        shortKey.payloadKey = "short";
        QVERIFY(!TNEncryptionService::signRequest(base, instant, shortKey));
    }

    void localStringCipher()
    {
        for (const QJsonValue &v : m_vectors.value("local_strings").toArray()) {
            const QJsonObject l = v.toObject();
            const QString text = l.value("text").toString();
            // The output is compared with a fixed text, so the same string and keys must give the
            // same result each time.
            QCOMPARE(*TNEncryptionService::encryptString(text, m_keys), l.value("base64").toString());
            QCOMPARE(*TNEncryptionService::decryptString(l.value("base64").toString(), m_keys), text);
        }
        // Text that isn't base64 and a null string both give no result, rather than an empty
        // string.
        QVERIFY(!TNEncryptionService::decryptString(QStringLiteral("not base64!"), m_keys));
        QVERIFY(!TNEncryptionService::decryptString(QString(), m_keys));
        // The built-in development keys work too.
        const auto round = TNEncryptionService::decryptString(*TNEncryptionService::encryptString("ä"));
        QCOMPARE(*round, QStringLiteral("ä"));
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the generated .moc has to be included
// below it.
QTEST_MAIN(TestEncryption)
#include "tst_encryption.moc"
