// The system's proxy answers the network manager keeps: asked once per kind of query, scheme,
// host and port while an answer is fresh, asked again once it is stale, and the manager's
// requests take them.
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QtTest>

#include "network/tn_network.h"
#include "support/test_support.h"

class TestProxyAnswers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void keptPerHostWhileFresh()
    {
        QStringList asked;
        TNProxyAnswers answers(
                [&](const QNetworkProxyQuery &query) {
                    asked << query.protocolTag() + QLatin1Char(' ') + query.peerHostName() + QLatin1Char(':') + QString::number(query.peerPort());
                    return QList<QNetworkProxy>{query.peerHostName() == QLatin1String("pictures.example.invalid")
                                                        ? QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example.invalid"), 3128)
                                                        : QNetworkProxy(QNetworkProxy::NoProxy)};
                },
                300);
        const QNetworkProxyQuery picture(QUrl(QStringLiteral("https://pictures.example.invalid/a.png")));
        const QNetworkProxyQuery samePlace(QUrl(QStringLiteral("https://pictures.example.invalid/b.png?x=1")));
        const QNetworkProxyQuery otherScheme(QUrl(QStringLiteral("http://pictures.example.invalid/a.png")));
        const QNetworkProxyQuery otherPort(QUrl(QStringLiteral("https://pictures.example.invalid:8443/a.png")));
        const QNetworkProxyQuery api(QUrl(QStringLiteral("https://api.example.invalid/v1")));

        const QList<QNetworkProxy> first = answers.queryProxy(picture);
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first().type(), QNetworkProxy::HttpProxy);
        QCOMPARE(first.first().hostName(), QStringLiteral("proxy.example.invalid"));
        QCOMPARE(answers.queryProxy(samePlace), first);
        QCOMPARE(answers.queryProxy(api).first().type(), QNetworkProxy::NoProxy);
        answers.queryProxy(otherScheme);
        answers.queryProxy(otherPort);
        QCOMPARE(asked, QStringList({QStringLiteral("https pictures.example.invalid:-1"), QStringLiteral("https api.example.invalid:-1"),
                                     QStringLiteral("http pictures.example.invalid:-1"), QStringLiteral("https pictures.example.invalid:8443")}));

        // Stale: asked again.
        QTest::qWait(400);
        QCOMPARE(answers.queryProxy(picture), first);
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked.last(), QStringLiteral("https pictures.example.invalid:-1"));
    }

    void theManagerTakesThem()
    {
        // The process's manager asks through the kept answers rather than Qt's system factory
        // for each request.
        QVERIFY(dynamic_cast<TNProxyAnswers *>(TNNetwork::manager()->proxyFactory()));
    }
};

QTEST_MAIN(TestProxyAnswers)
#include "tst_proxy_answers.moc"
