// Case tables for the rules behind the shared interface pieces.
#include <QtTest>

#include <QTextCursor>
#include <QTextDocument>

#include "foundation/tn_click_limit.h"
#include "foundation/tn_clock.h"
#include "ui/tn_image_util.h"
#include "foundation/tn_text_limit.h"
#include "services/tn_update_util.h"
#include "network/tn_picture_policy.h"
#include "support/test_support.h"
#include "ui/tn_flexible_header.h"
#include "ui/tn_markdown.h"
#include "ui/tn_picture_interceptor.h"
#include "ui/tn_refresh_state.h"
#include "ui/tn_image_fetch.h"
#include "ui/tn_round_picture.h"
#include "ui/tn_reward_sheet.h"

// Checks text limits, tap timing, picture addresses, Markdown and HTML conversion, version
// notices, the reward sheet, refresh states, header layout and picture cutting, mostly through
// plain calls without a window. Qt Test pairs a slot with the one of the same name ending in
// _data, runs it once per row and hands it the columns through QFETCH. Tests without rows walk one
// object through a sequence of calls, where each expectation depends on the steps before it. The
// clock source and the picture cache folder outlive a single test, so tests that change them put
// them back at their end.
class TestUiRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }

    void byteLimit_data();
    void byteLimit();
    void emojiAppendObeysLimit();
    void truncation_data();
    void truncation();
    void sentTextEndsWithoutBreaks_data();
    void sentTextEndsWithoutBreaks();
    void clickInterval();
    void throttle();
    void addressRewrite_data();
    void addressRewrite();
    void pictureRule_data();
    void pictureRule();
    void uint8List_data();
    void uint8List();
    void cropperArguments();
    void markdownRepairs_data();
    void markdownRepairs();
    void markdownSafety();
    void htmlLabels_data();
    void htmlLabels();
    void markdownRendering();
    void markdownFollowsItsTextItem();
    void markdownPlainText_data();
    void markdownPlainText();
    void versionDecision_data();
    void versionDecision();
    void versionModelTypes();
    void rewardAmountText_data();
    void rewardAmountText();
    void rewardAmountRules();
    void refreshStates();
    void loadStates();
    void flexibleHeader();
    void roundPictures();
};

void TestUiRules::byteLimit_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("kept");
    // This character takes three bytes in UTF-8, so nine make 27 bytes and ten make exactly 30.
    // The limit counts bytes, not characters.
    const QString nine = QString(9, QChar(0x4E2D));
    const QString ten = QString(10, QChar(0x4E2D));
    QTest::newRow("ten 3-byte chars fill 30") << nine << ten << 30 << ten;
    QTest::newRow("eleventh 3-byte char refused") << ten << ten + QChar(0x4E2D) << 30 << ten;
    QTest::newRow("ascii after 30 bytes refused") << ten << ten + "a" << 30 << ten;
    QTest::newRow("exactly at the limit") << "abc" << "abcd" << 4 << "abcd";
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes
    QTest::newRow("emoji fits") << "ab" << "ab" + face << 6 << QString("ab" + face);
    // Three letters and the four-byte emoji make 7 bytes, one over the limit of 6, so the old text
    // stays.
    QTest::newRow("emoji one byte over") << "abc" << "abc" + face << 6 << "abc";
    // A paste that is too long is refused as a whole; it is not cut to the part that would fit.
    QTest::newRow("paste over limit leaves field empty") << "" << QString(40, 'x') << 30 << "";
    QTest::newRow("paste over limit keeps old text") << "hi" << "hi" + QString(40, 'x') << 30 << "hi";
    // The new text still has 39 bytes against a limit of 30, but it is shorter than the old one.
    // Refusing it would leave the user unable to shorten an overlong text.
    QTest::newRow("deleting is always allowed") << QString(40, 'x') << QString(39, 'x') << 30 << QString(39, 'x');
    // A negative maximum switches the limit off.
    QTest::newRow("no limit") << "" << QString(5000, 'x') << -1 << QString(5000, 'x');
}

void TestUiRules::byteLimit()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(int, maxBytes);
    QFETCH(QString, kept);
    ByteLengthLimitingTextInputFormatter formatter;
    formatter.setMaxBytes(maxBytes);
    // The formatter sees the text before and after the edit and returns the one that stays in the
    // field.
    QCOMPARE(formatter.formatEditUpdate(oldText, newText), kept);
}

void TestUiRules::emojiAppendObeysLimit()
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The emoji is added whole or not at all: 2 + 4 bytes reach the limit of 6 exactly, while 3 +
    // 4 go over it and the text comes back unchanged.
    QCOMPARE(TNTextLimit::appendWithinLimit("ab", face, 6), "ab" + face);
    QCOMPARE(TNTextLimit::appendWithinLimit("abc", face, 6), QString("abc"));
}

void TestUiRules::truncation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("500 ascii unchanged") << QString(500, 'a') << QString(500, 'a');
    QTest::newRow("501 ascii cut to 500") << QString(501, 'a') << QString(500, 'a');
    // 167 characters are 501 bytes. Dropping one leaves 498, not 500, because a character is never
    // split to use up the last bytes.
    QTest::newRow("167 three-byte chars cut to 166") << QString(167, QChar(0x4E2D)) << QString(166, QChar(0x4E2D));
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 498 ascii + a 4-byte emoji = 502 bytes: the emoji does not fit and is dropped whole.
    QTest::newRow("emoji across the boundary") << QString(498, 'a') + face << QString(498, 'a');
    QTest::newRow("empty") << QString() << QString();
}

void TestUiRules::truncation()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString cut = TNAppTools::truncateStringToMaxBytes(text);
    QCOMPARE(cut, expected);
    // Measured in bytes on its own, so a row with a wrong expectation cannot hide a result that is
    // too long.
    QVERIFY(cut.toUtf8().size() <= 500);
}

void TestUiRules::sentTextEndsWithoutBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent");
    QTest::newRow("plain") << "hello" << "hello";
    QTest::newRow("typed new line") << "hello\n" << "hello";
    // Blanks mixed in with the closing breaks go together with them, including the one before the
    // first break.
    QTest::newRow("breaks and blanks") << "hello \r\n \n" << "hello";
    QTest::newRow("inner lines kept") << "one\ntwo\n" << "one\ntwo";
    // Without a break at the end nothing is removed, so trailing blanks alone survive.
    QTest::newRow("trailing blanks of a line kept") << "hello  " << "hello  ";
    // QChar 0x2029 is the Unicode paragraph separator, and it counts as a break like a line feed.
    QTest::newRow("paragraph separator") << QString("hi") + QChar(0x2029) << "hi";
    QTest::newRow("only a break") << "\n" << "";
}

void TestUiRules::sentTextEndsWithoutBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, sent);
    QCOMPARE(TNTextLimit::withoutTrailingBreaks(text), sent);
}

void TestUiRules::clickInterval()
{
    qint64 now = 1'000'000;
    // The lambda reads the local variable by reference, so adding to it moves the clock without
    // any waiting.
    TNClock::setNowSource([&now] { return now; });
    // Forgets taps that were accepted earlier, which would otherwise decide whether the first one
    // here passes.
    ClickUtil::reset();
    QVERIFY(ClickUtil::checkInterval());
    now += 499;
    QVERIFY(!ClickUtil::checkInterval());
    // Only 101 ms have passed since the refused tap. It is accepted all the same, which shows that
    // a refused tap does not restart the interval.
    now += 101; // 600 ms after the first accepted tap
    QVERIFY(ClickUtil::checkInterval());
    // Keys are independent.
    QVERIFY(ClickUtil::checkInterval(QStringLiteral("other")));
    // The source refers to a local variable that ends with this function, so it is taken away
    // here.
    TNClock::setNowSource({});
}

void TestUiRules::throttle()
{
    struct Case {
        const char *name;
        QList<qint64> taps;
        int accepted;
    };
    // A tap counts only when more than 500 ms have passed since the last accepted one. In steady
    // tapping 0 is accepted, 200 and 400 are not, 600 is, 800 and 1000 are not, and 1200 is: three
    // in all.
    const Case cases[] = {
        {"0 and 400 ms", {0, 400}, 1},
        {"0 and 501 ms", {0, 501}, 2},
        {"exactly 500 ms is ignored", {0, 500}, 1},
        {"ignored taps do not move the window", {0, 300, 450, 501}, 2},
        {"steady tapping", {0, 200, 400, 600, 800, 1000, 1200}, 3},
    };
    for (const Case &c : cases) {
        qint64 now = 0;
        TNClock::setNowSource([&now] { return now; });
        // A new throttle for each case, so no accepted tap carries over from the case before.
        TNThrottle throttle;
        throttle.setDuration(500);
        int accepted = 0;
        for (qint64 t : c.taps) {
            now = 10'000 + t;
            accepted += throttle.tryTap() ? 1 : 0;
        }
        // The cases run in a loop and not as data rows, so the name is passed along to tell which
        // one failed.
        QVERIFY2(accepted == c.accepted, c.name);
    }
    TNClock::setNowSource({});
}

void TestUiRules::addressRewrite_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // A = pics.example.cn, A0 = pics.example, B = pics-b.example.net
    const QString lineA = "https://api.example.cn/v1";
    // The line in use decides the target: links to known picture hosts are moved to the host that
    // belongs to this line.
    const QString lineB = "https://pics-b.example.net/v1";
    QTest::newRow("B on B unchanged") << "https://pics-b.example.net/a.png" << lineB << "https://pics-b.example.net/a.png";
    QTest::newRow("B on A becomes A") << "https://pics-b.example.net/a.png" << lineA << "https://pics.example.cn/a.png";
    QTest::newRow("B twice: only the first rewritten")
        << "https://pics-b.example.net/pics-b.example.net.png" << lineA
        << "https://pics.example.cn/pics-b.example.net.png";
    // A itself begins with A0, so an address already on A has to be left alone; replacing A0 in it
    // would give pics.example.cn.cn.
    QTest::newRow("A on A unchanged") << "https://pics.example.cn/a.png" << lineA << "https://pics.example.cn/a.png";
    // Here A must be matched in full. Replacing only its A0 part would leave
    // pics-b.example.net.cn.
    QTest::newRow("A on B becomes B") << "https://pics.example.cn/a.png" << lineB << "https://pics-b.example.net/a.png";
    QTest::newRow("A0 on A becomes A") << "https://pics.example.com/a.png" << lineA << "https://pics.example.cn.com/a.png";
    QTest::newRow("A0 on B becomes B") << "https://pics.example/a.png" << lineB << "https://pics-b.example.net/a.png";
    QTest::newRow("other host unchanged") << "https://elsewhere.org/a.png" << lineB << "https://elsewhere.org/a.png";
}

void TestUiRules::addressRewrite()
{
    QFETCH(QString, link);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    const TNImageDomains domains{QStringLiteral("pics.example.cn"), QStringLiteral("pics-b.example.net")};
    // A0 is not passed in but derived from A, here by leaving out the final .cn.
    QCOMPARE(domains.domainA0(), QStringLiteral("pics.example"));
    QCOMPARE(TNImageUtils::transitionRealImgUrl(link, line, domains), expected);
    // The cache key is made from the address as given, before any rewrite.
    QCOMPARE(TNImageUtils::cacheKey(link), "tn-catched-image-" + link);
}

void TestUiRules::pictureRule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("inDevelopment");
    QTest::addColumn<bool>("inRelease");
    QTest::newRow("https") << "https://cdn.example.org/a.png" << true << true;
    QTest::newRow("https, capitals") << "HTTPS://Cdn.Example.org/a.png" << true << true;
    QTest::newRow("https with port and query") << "https://cdn.example.org:8443/a.png?s=1" << true << true;
    QTest::newRow("http, loopback v4") << "http://127.0.0.1:18081/files/a.png" << true << false;
    QTest::newRow("http, loopback v4 range") << "http://127.1.2.3/a.png" << true << false;
    QTest::newRow("http, localhost") << "http://localhost:8000/a.png" << true << false;
    QTest::newRow("http, loopback v6") << "http://[::1]:8000/a.png" << true << false;
    // Plain http is accepted for loopback hosts alone, and only in development.
    QTest::newRow("http, other host") << "http://cdn.example.org/a.png" << false << false;
    // The address begins like loopback but its host is an ordinary domain name, so the rule has to
    // look at the whole parsed host and not at a prefix.
    QTest::newRow("http, loopback as a subdomain") << "http://127.0.0.1.evil.example/a.png" << false << false;
    QTest::newRow("http, private address") << "http://192.168.1.2/a.png" << false << false;
    QTest::newRow("https without host") << "https:///a.png" << false << false;
    QTest::newRow("file") << "file:///etc/passwd" << false << false;
    QTest::newRow("packaged") << "qrc:/assets/images/a.png" << false << false;
    // Loopback makes an exception for http only; another scheme on the same host stays refused.
    QTest::newRow("ftp") << "ftp://127.0.0.1/a.png" << false << false;
    QTest::newRow("data") << "data:image/png;base64,AAAA" << false << false;
    QTest::newRow("bare path") << "/tmp/a.png" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestUiRules::pictureRule()
{
    QFETCH(QString, address);
    QFETCH(bool, inDevelopment);
    QFETCH(bool, inRelease);
    const QUrl url(address);
    // The second argument tells whether the rule is applied as in a release build.
    QCOMPARE(TNPicturePolicy::isAllowed(url, false), inDevelopment);
    QCOMPARE(TNPicturePolicy::isAllowed(url, true), inRelease);
    // Tests run a development build.
    QCOMPARE(TNPicturePolicy::isAllowed(url), inDevelopment);

    // QML: a remote address the rule refuses becomes empty; everything else passes as it is.
    // Remote code is never loaded.
    TNPictureInterceptor interceptor;
    const bool remote = TNPicturePolicy::isRemote(url);
    const QUrl shown = interceptor.intercept(url, QQmlAbstractUrlInterceptor::UrlString);
    // Only remote addresses are held to the rule. A qrc address is not allowed as a remote
    // picture, yet the interceptor hands it back unchanged because it is packaged.
    QCOMPARE(shown, remote && !inDevelopment ? QUrl() : url);
    if (remote)
        QCOMPARE(interceptor.intercept(url, QQmlAbstractUrlInterceptor::QmlFile), QUrl());
}

void TestUiRules::uint8List_data()
{
    QTest::addColumn<QVariantList>("list");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the first byte is zero, which would end a C string at once and
    // leave an empty array.
    QTest::newRow("0 and 255") << QVariantList{0, 255} << true << QByteArray("\x00\xff", 2);
    // Numbers read from JSON are doubles, so whole doubles must pass while 1.5 further down must
    // not.
    QTest::newRow("json doubles") << QVariantList{1.0, 2.0} << true << QByteArray("\x01\x02", 2);
    QTest::newRow("256 out of range") << QVariantList{1, 256} << false << QByteArray();
    QTest::newRow("negative") << QVariantList{-1} << false << QByteArray();
    // QVariant could turn this text into a number, but only real numbers are accepted.
    QTest::newRow("a text") << QVariantList{1, QStringLiteral("2")} << false << QByteArray();
    QTest::newRow("a fraction") << QVariantList{1.5} << false << QByteArray();
    // An empty list is a valid answer with no bytes, which is different from a refused list with
    // no value.
    QTest::newRow("empty") << QVariantList{} << true << QByteArray();
}

void TestUiRules::uint8List()
{
    QFETCH(QVariantList, list);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);
    const auto result = TNImageUtils::convertToUint8List(list);
    // One bad entry refuses the whole list; 1 followed by 256 does not give a result holding just
    // the 1.
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, bytes);
}

void TestUiRules::cropperArguments()
{
    const QVariantMap avatar = TNImageUtils::cropperArguments("img", true, 1.7);
    // With the second argument true the ratio is fixed at 1, and the 1.7 passed in is ignored.
    QCOMPARE(avatar.value("initAspectRatio").toDouble(), 1.0);
    QCOMPARE(avatar.value("imageFormat").toString(), QStringLiteral("png"));
    QCOMPARE(avatar.value("maxSizeKB").toInt(), 2);
    const QVariantMap background = TNImageUtils::cropperArguments("img", false, std::nullopt);
    // Without a ratio the key is absent altogether, so a reader can tell "no ratio" from a number.
    QVERIFY(!background.contains("initAspectRatio"));
    QCOMPARE(background.value("imageFormat").toString(), QStringLiteral("jpeg"));
    QCOMPARE(TNImageUtils::cropperArguments("img", false, 0.5).value("initAspectRatio").toDouble(), 0.5);
}

void TestUiRules::markdownRepairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("link split by two line feeds") << "[t]\n\n(https://a.b)" << "[t](https://a.b)";
    QTest::newRow("link split by three line feeds") << "[t]\n\n\n(u)" << "[t](u)";
    // One line feed between the label and the address is left as it is; the repair starts at two.
    QTest::newRow("single line feed left alone") << "[t]\n(u)" << "[t]\n(u)";
    QTest::newRow("line ending in a bar joins the next") << "a|\nb" << "a|b";
    // The joined line may itself end in a bar, so joining goes on: a| takes in b|, and the result
    // takes in c.
    QTest::newRow("two bar lines chain") << "a|\nb|\nc" << "a|b|c";
    const QString table = "| a | b |\n|---|---|\n| 1 | 2 |\n| 3 | 4 |";
    QTest::newRow("table rows never join") << table << table;
    // These rows end in a bar just like the broken lines above. The delimiter row in second place
    // is what marks them as a table and keeps them apart.
    const QString bare = "a | b |\n--|--|\nc | d |\ne | f |";
    QTest::newRow("table without outer bars") << bare << bare;
    // The next line opens with a bar, so it is taken for a table row and not for the rest of the
    // note.
    QTest::newRow("text line before a table row") << "note|\n| x |" << "note|\n| x |";
    QTest::newRow("delimiter rows back to back, then text")
        << "a|\n--|--\n--|--\nx|\n\ny|\nz" << "a|\n--|--\n--|--\nx|\n\ny|z";
    // A long reply of table lines (every one a delimiter row) stays as it is.
    const QString rows = QStringLiteral("|-|-|\n").repeated(10000) + QStringLiteral("end|\nfin");
    QTest::newRow("sixty kilobytes of delimiter rows") << rows << rows;
}

void TestUiRules::markdownRepairs()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TNMarkdown::repairAiText(text), expected);
}

// A label the service sends as HTML keeps its text and emphasis; what a hostile sender could use
// (pictures that load, links, scripts, style sheets, sizes that break the tile) is dropped.
void TestUiRules::htmlLabels_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("plain") << "Nova Lite" << "Nova Lite" << QStringList{};
    QTest::newRow("emphasis kept") << "<b>Nova</b> <i>Pro</i>" << "Nova Pro" << QStringList{};
    // The script's content goes along with its tag; otherwise the code would appear as text in the
    // label.
    QTest::newRow("script") << "Nova<script>alert(1)</script>" << "Nova" << QStringList{"script", "alert"};
    QTest::newRow("local picture") << "Nova<img src=\"file:///etc/passwd\">" << "Nova" << QStringList{"<img", "passwd"};
    QTest::newRow("remote picture") << "<img src=\"https://tracker.example/p.png\" width=900>Nova" << "Nova"
                                    << QStringList{"<img", "tracker"};
    QTest::newRow("link") << "<a href=\"javascript:alert(1)\">Nova</a>" << "Nova" << QStringList{"href", "javascript"};
    QTest::newRow("style sheet") << "Nova<link rel=\"stylesheet\" href=\"https://evil.example/s.css\">" << "Nova"
                                 << QStringList{"evil.example"};
    QTest::newRow("size and font") << "<span style=\"font-size:400px; font-family:Wingdings\">Nova</span>" << "Nova"
                                   << QStringList{"400px", "Wingdings"};
    QTest::newRow("block margins") << "<p style=\"margin-top:900px\">Nova</p>" << "Nova" << QStringList{"900px"};
}

void TestUiRules::htmlLabels()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(QStringList, absent);
    const QString out = TNMarkdown::htmlLabel(html);
    QTextDocument shown;
    shown.setHtml(out);
    // The result is parsed again and compared as plain text, so the exact markup may vary. The
    // forbidden words below are searched in the markup itself.
    QCOMPARE(shown.toPlainText().trimmed(), text);
    for (const QString &word : absent)
        QVERIFY2(!out.contains(word, Qt::CaseInsensitive), qPrintable(word + " in " + out));
    // Bold need not survive as a b tag; a font weight of 600 or 700 counts.
    if (html.contains("<b>"))
        QVERIFY(out.contains("font-weight:700") || out.contains("font-weight:600"));
    // The element the mode sheet uses renders the same way.
    TNMarkdownDocument document;
    // The element is switched to HTML before it gets its text, and must then produce exactly the
    // same markup as the static function.
    document.setHtmlLabel(true);
    document.setText(html);
    QCOMPARE(document.html(), out);
}

void TestUiRules::markdownSafety()
{
    // Raw HTML in Markdown is not dropped but escaped, so the reader sees the tag as ordinary
    // text.
    const QString html = TNMarkdown::toHtml(QStringLiteral("hi <script>alert(1)</script> <img src=x onerror=y>"), {});
    QVERIFY(!html.contains("<script"));
    QVERIFY(!html.contains("<img src=x"));
    QVERIFY(html.contains("&lt;script&gt;"));

    // Pictures load only from the service's own picture hosts; a picture elsewhere is never
    // fetched (its host would learn who read the text, and when) and shows as a link instead.
    QStringList pictures;
    // Six addresses, of which a and f are on the service's hosts, f through a subdomain. In g the
    // service's host is only the beginning of a longer one, so g counts as elsewhere.
    const QString withPictures = TNMarkdown::toHtml(
        QStringLiteral("![a](https://img.talvenor.invalid.cn/a.png) ![b](file:///etc/passwd) ![c](qrc:/x.png) "
                       "![d](http://p.example/d.png) ![e](https://tracker.example/pixel.png?reader=1) "
                       "![f](https://cdn.img-b.talvenor.invalid/f.png) ![g](https://img.talvenor.invalid.cn.evil.example/g.png)"),
        {}, &pictures);
    // The list is filled in the order of the text with the addresses the caller may load.
    QCOMPARE(pictures, (QStringList{"https://img.talvenor.invalid.cn/a.png", "https://cdn.img-b.talvenor.invalid/f.png"}));
    QVERIFY(!withPictures.contains("passwd"));
    QVERIFY(!withPictures.contains("qrc:"));
    QVERIFY(!withPictures.contains("http://p.example"));
    // An https picture elsewhere turns into a link, while the file, qrc and plain http addresses
    // above leave no trace in the markup.
    QVERIFY(withPictures.contains("href=\"https://tracker.example/pixel.png?reader=1\""));
    QVERIFY(withPictures.contains("href=\"https://img.talvenor.invalid.cn.evil.example/g.png\""));
    // No local files were passed in, so even the accepted pictures a and f are not yet drawn as
    // images.
    QVERIFY(!withPictures.contains("<img"));
    // A loaded picture of the service is shown from the local file; one elsewhere never is.
    const QString shown = TNMarkdown::toHtml(QStringLiteral("![a](https://img.talvenor.invalid.cn/a.png) ![e](https://p.example/e.png)"),
                                             {{"https://img.talvenor.invalid.cn/a.png", "/tmp/cache/a"},
                                              {"https://p.example/e.png", "/tmp/cache/e"}});
    QVERIFY(shown.contains("file:///tmp/cache/a"));
    QVERIFY(!shown.contains("file:///tmp/cache/e"));
    // Loopback counts as the service's own host in development only; the same address is refused
    // for a release in the next check.
    QVERIFY(TNPicturePolicy::isServicePicture(QUrl("http://127.0.0.1:18081/im/files/x.png"), false, {}));
    QVERIFY(!TNPicturePolicy::isServicePicture(QUrl("http://127.0.0.1:18081/im/files/x.png"), true, {}));
    // Host names are compared without regard to capitals.
    QVERIFY(TNPicturePolicy::isServicePicture(QUrl("https://IMG.example.cn/x.png"), true, {"img.example.cn"}));
    // notimg.example.cn ends with the text img.example.cn but is not a subdomain of it, so a match
    // has to begin at a dot or cover the whole host.
    QVERIFY(!TNPicturePolicy::isServicePicture(QUrl("https://notimg.example.cn/x.png"), true, {"img.example.cn"}));

    // Single line breaks stay inside AI replies, not inside tables or code.
    QCOMPARE(TNMarkdown::keepLineBreaks("a\nb"), QStringLiteral("a  \nb"));
    QCOMPARE(TNMarkdown::keepLineBreaks("```\na\nb\n```"), QStringLiteral("```\na\nb\n```"));
    QCOMPARE(TNMarkdown::keepLineBreaks("| a |\n|---|\n| b |"), QStringLiteral("| a |\n|---|\n| b |"));
}

void TestUiRules::markdownRendering()
{
    // A soft line break joins the lines; an AI reply keeps it as a break.
    QTextDocument joined;
    joined.setHtml(TNMarkdown::toHtml("first\nsecond", {}));
    QCOMPARE(joined.toPlainText(), QStringLiteral("first second"));
    QTextDocument kept;
    kept.setHtml(TNMarkdown::toHtml(TNMarkdown::keepLineBreaks("first\nsecond"), {}));
    QCOMPARE(kept.toPlainText(), QStringLiteral("first\nsecond"));

    // Each part gets a colour of its own, so a format applied to the wrong word is noticed.
    TNMarkdown::TNMarkdownStyle style;
    style.text = QColor("#101010");
    style.strong = QColor("#202020");
    style.code = QColor("#303030");
    QTextDocument doc;
    doc.setHtml(TNMarkdown::toHtml("plain **strong** *soft* `code`", {}, nullptr, style));
    const auto formatAt = [&doc](const QString &word) {
        QTextCursor cursor(&doc);
        // charFormat describes the character before the cursor, so the position is set one past
        // the first letter of the word.
        cursor.setPosition(int(doc.toPlainText().indexOf(word)) + 1);
        return cursor.charFormat();
    };
    QCOMPARE(formatAt("plain").foreground().color(), style.text);
    QCOMPARE(formatAt("strong").fontWeight(), 800);
    QCOMPARE(formatAt("strong").foreground().color(), style.strong);
    // Emphasis is shown in a thin weight as well as in italics; strong text above uses 800.
    QCOMPARE(formatAt("soft").fontWeight(), 200);
    QVERIFY(formatAt("soft").fontItalic());
    QCOMPARE(formatAt("code").foreground().color(), style.code);
    QVERIFY(formatAt("code").fontFamilies().toStringList().contains("Menlo"));
}

// The rich text takes its size and family from the Text item that shows it, so it follows the
// window and the text scale; links take the colour they are given.
void TestUiRules::markdownFollowsItsTextItem()
{
    TNMarkdown::TNMarkdownStyle style;
    style.link = QColor("#12ab34");
    const QString html = TNMarkdown::toHtml("see [the guide](https://example.org/guide)", {}, nullptr, style);
    const qsizetype body = html.indexOf("<body");
    QVERIFY(body >= 0);
    // Cuts out the opening body tag only. Sizes and families on inner elements are allowed, but
    // here they would override those of the Text item.
    const QString bodyTag = html.mid(body, html.indexOf('>', body) - body);
    QVERIFY2(!bodyTag.contains("font-size") && !bodyTag.contains("font-family"), qPrintable(bodyTag));
    QTextDocument doc;
    doc.setHtml(html);
    QTextCursor cursor(&doc);
    cursor.setPosition(int(doc.toPlainText().indexOf("guide")) + 1);
    QVERIFY(cursor.charFormat().isAnchor());
    QCOMPARE(cursor.charFormat().foreground().color(), style.link);
}

void TestUiRules::markdownPlainText_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("plain");
    QTest::newRow("emphasis") << "The service pauses for **30 minutes** on *Sunday*." << "The service pauses for 30 minutes on Sunday.";
    // The blank line after the heading disappears as well: blocks are separated by a single line
    // feed.
    QTest::newRow("heading and list") << "## Welcome\n\n- one\n- two" << "Welcome\none\ntwo";
    QTest::newRow("link") << "Read the [guide](https://example.org/guide)." << "Read the guide.";
    // The picture goes together with its description, and the blanks on both sides stay, which
    // gives two in a row.
    QTest::newRow("picture") << "a ![x](https://p.example/a.png) b" << "a  b";
    QTest::newRow("raw html stays text") << "<b>x</b>" << "<b>x</b>";
    // Asterisks with blanks around them are not emphasis, so a sum stays readable.
    QTest::newRow("plain") << "2 * 3 = 6" << "2 * 3 = 6";
    QTest::newRow("empty") << "" << "";
}

void TestUiRules::markdownPlainText()
{
    QFETCH(QString, markdown);
    QFETCH(QString, plain);
    QCOMPARE(TNMarkdown::toPlainText(markdown), plain);
}

void TestUiRules::versionDecision_data()
{
    QTest::addColumn<QVariantMap>("answer");
    QTest::addColumn<int>("notice");
    using N = TNVersionUtil::Notice;
    const QString url = "https://www.example.org/download";
    // The local version is 20107 in each row. Here 20108 is newer, and update 20100 lies below the
    // local version, so the user may decline.
    QTest::newRow("newer, update below local: optional")
        << QVariantMap{{"version", "20108"}, {"update", "20100"}, {"url", url}} << int(N::Optional);
    // Now update is 20108, above the local 20107, which makes the notice mandatory.
    QTest::newRow("newer, update above local: mandatory")
        << QVariantMap{{"version", "20108"}, {"update", "20108"}, {"url", url}} << int(N::Mandatory);
    QTest::newRow("equal") << QVariantMap{{"version", "20107"}, {"update", "20100"}, {"url", url}} << int(N::None);
    QTest::newRow("older") << QVariantMap{{"version", "20106"}, {"update", "20100"}, {"url", url}} << int(N::None);
    QTest::newRow("empty version") << QVariantMap{{"version", ""}, {"update", "20100"}, {"url", url}} << int(N::None);
    // Versions are compared as whole numbers, so a text with dots is not usable and gives no
    // notice.
    QTest::newRow("dotted version") << QVariantMap{{"version", "2.1.8"}, {"update", "20100"}, {"url", url}} << int(N::None);
    // A newer version alone is not enough; without a usable update value no notice is shown.
    QTest::newRow("no update: none") << QVariantMap{{"version", "20108"}, {"url", url}} << int(N::None);
    QTest::newRow("blank update: none") << QVariantMap{{"version", "20108"}, {"update", " "}, {"url", url}} << int(N::None);
    QTest::newRow("malformed update") << QVariantMap{{"version", "20108"}, {"update", "x1"}, {"url", url}} << int(N::None);
    QTest::newRow("blank url") << QVariantMap{{"version", "20108"}, {"update", "20100"}, {"url", " "}} << int(N::None);
    QTest::newRow("signed version") << QVariantMap{{"version", "+20108"}, {"url", url}} << int(N::None);
}

void TestUiRules::versionDecision()
{
    QFETCH(QVariantMap, answer);
    QFETCH(int, notice);
    const auto model = TNVersionModel::fromJson(QJsonObject::fromVariantMap(answer));
    QVERIFY(model);
    QCOMPARE(int(TNVersionUtil::decide(20107, *model)), notice);
    // A local version of 0 gives no notice for any of the rows, not even for the mandatory one.
    QCOMPARE(int(TNVersionUtil::decide(0, *model)), int(TNVersionUtil::Notice::None));
}

void TestUiRules::versionModelTypes()
{
    // The version has to arrive as text. A field of the wrong type refuses the whole answer,
    // whereas a missing field is accepted.
    QVERIFY(!TNVersionModel::fromJson(QJsonObject{{"version", 20108}}));
    QVERIFY(!TNVersionModel::fromJson(QJsonObject{{"url", QJsonArray{}}}));
    const auto model = TNVersionModel::fromJson(QJsonObject{{"code", 0}, {"version", "20108"}});
    // The absent url stays unset in a model that is otherwise valid, and the additional code field
    // does no harm.
    QVERIFY(model && !model->url);
}

void TestUiRules::rewardAmountText_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("kept");
    QTest::newRow("digits") << "12" << "123" << "123";
    QTest::newRow("ten digits") << "999999999" << "9999999999" << "9999999999";
    // Ten digits are the most the field takes. A change that breaks a rule is refused whole and
    // the old text is kept.
    QTest::newRow("eleventh digit refused") << "9999999999" << "99999999999" << "9999999999";
    QTest::newRow("letter refused") << "12" << "12a" << "12";
    QTest::newRow("minus refused") << "" << "-5" << "";
    QTest::newRow("cleared") << "1234" << "" << "";
}

void TestUiRules::rewardAmountText()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, kept);
    QCOMPARE(TNRewardSheetModel::filterAmountText(oldText, newText), kept);
}

void TestUiRules::rewardAmountRules()
{
    TNRewardSheetModel model;
    model.setGiftID("u2");
    // The smallest accepted amount is 100, so 99 is still refused.
    const QList<std::pair<qint64, bool>> presets = {{0, false}, {-1, false}, {99, false}, {100, true}, {5000, true}};
    for (const auto &[amount, ok] : presets)
        QCOMPARE(TNRewardSheetModel::amountAccepted(amount), ok);

    // Confirming only moves on to page 1 when the amount is accepted; until then the sheet stays
    // on page 0.
    model.ack(); // amount 0
    QCOMPARE(model.page(), 0);
    model.chooseAmount(500);
    model.startCustomEntry(); // typing replaces the preset: no amount until digits come
    QCOMPARE(model.amount(), qint64(-1));
    model.ack();
    QCOMPARE(model.page(), 0);
    model.editCustomText("1234");
    model.editCustomText("");
    // Clearing the field sets the amount back to -1, so the 1234 typed before cannot be sent by
    // mistake.
    QCOMPARE(model.amount(), qint64(-1));
    model.editCustomText("99");
    model.ack();
    QCOMPARE(model.page(), 0);
    model.editCustomText("9999999999");
    // Ten digits do not fit into 32 bits, so the amount has to be 64 bits wide all the way.
    QCOMPARE(model.amount(), qint64(9999999999));
    model.chooseAmount(100); // a preset drops what was typed
    QVERIFY(!model.customEntry());
    QVERIFY(model.customText().isEmpty());
    model.ack();
    QCOMPARE(model.page(), 1);
    // The message consists of digits, yet it must not be taken for an amount.
    model.setMessage("12345");
    QCOMPARE(model.amount(), qint64(100));
    const QJsonObject request = model.giftRequest();
    QCOMPARE(request.value("type").toString(), QStringLiteral("gift_User_Credit"));
    QCOMPARE(request.value("amount").toInteger(), 100);
    // The amount must be sent as a JSON number; Qt reports any such number as a double.
    QVERIFY(request.value("amount").isDouble());
    QCOMPARE(request.value("message").toString(), QStringLiteral("12345"));
    QCOMPARE(request.value("giftID").toString(), QStringLiteral("u2"));
    // isNull is false for an absent key, so the field has to be present and hold null.
    QVERIFY(request.value("ID").isNull()); // signed out
}

void TestUiRules::refreshStates()
{
    TNRefreshState state;
    QSignalSpy refreshes(&state, &TNRefreshState::refreshRequested);
    QStringList keys;
    connect(&state, &TNRefreshState::refreshStateChanged, this, [&] { keys << state.headerKey(); });
    keys << state.headerKey();
    // A pull of 20 stays short of the trigger and adds no key; 80 goes past it and changes the
    // header to releaseToRefresh.
    state.pulledDown(20);
    state.pulledDown(80);
    state.released();
    QCOMPARE(refreshes.count(), 1);
    state.requestRefresh(); // ignored while refreshing
    QCOMPARE(refreshes.count(), 1);
    state.refreshCompleted();
    QCOMPARE(keys, (QStringList{"pullDownToRefresh", "releaseToRefresh", "refreshing", "refreshCompleted"}));
    // The completed state is held for a moment and then falls back to idle by itself, so the check
    // has to let the event loop run.
    QTRY_COMPARE(state.refreshState(), int(TNRefreshState::RefreshIdle));

    // A released pull short of the trigger does not refresh; a shortcut does.
    state.pulledDown(30);
    state.released();
    QCOMPARE(refreshes.count(), 1);
    state.requestRefresh();
    QCOMPARE(refreshes.count(), 2);
    state.refreshFailed();
    QCOMPARE(state.headerKey(), QStringLiteral("refreshFailed"));
}

void TestUiRules::loadStates()
{
    TNRefreshState state;
    state.setNoMoreText("end");
    QSignalSpy loads(&state, &TNRefreshState::loadRequested);
    QCOMPARE(state.footerKey(), QStringLiteral("pullUpToLoadMore"));
    state.pulledUp(70);
    QCOMPARE(state.footerKey(), QStringLiteral("releaseToLoad"));
    state.released();
    QCOMPARE(state.footerKey(), QStringLiteral("loading"));
    // While a load is running, reaching the end again asks for nothing, so the count stays at one.
    state.reachedEnd(); // already loading
    QCOMPARE(loads.count(), 1);
    state.loadComplete();
    // After a successful load the next one may start at once, without waiting for the idle state.
    state.reachedEnd(); // scrolled to the end
    QCOMPARE(loads.count(), 2);
    state.loadFailed();
    QCOMPARE(state.footerKey(), QStringLiteral("loadingFailed"));
    QTRY_COMPARE(state.loadState(), int(TNRefreshState::LoadIdle));
    state.reachedEnd();
    state.loadNoMore();
    QCOMPARE(state.footerKey(), QString()); // the footer shows noMoreText, no icon
    // Once there is no more to load, neither scrolling to the end nor a long pull starts a load,
    // and the count stays at 3.
    state.reachedEnd();
    state.pulledUp(100);
    QCOMPARE(loads.count(), 3);
    // A refresh that finds more pages allows loading again.
    state.requestRefresh();
    state.refreshCompleted(false);
    state.reachedEnd();
    QCOMPARE(loads.count(), 4);
}

void TestUiRules::flexibleHeader()
{
    TNFlexibleHeaderLayout header;
    header.layout(0, 1000, false);
    // Unscrolled the header is 250 high. Otherwise its height is 250 minus the offset, held
    // between zero and the room that is left.
    QCOMPARE(header.height(), 250.0);
    QCOMPARE(header.paintOrigin(), 0.0);
    header.layout(-40, 1000, true);
    // Pulled 40 past the top, the header grows to 250 + 40 and starts at -40, so its lower edge
    // stays at 250.
    QCOMPARE(header.height(), 290.0);
    QCOMPARE(header.paintOrigin(), -40.0);
    QCOMPARE(header.direction(), int(TNFlexibleHeaderLayout::Forward));
    header.layout(100, 1000, true);
    QCOMPARE(header.height(), 150.0);
    header.layout(100, 120, false); // little room left: the remaining paint extent wins
    QCOMPARE(header.height(), 120.0);
    const int before = header.childLayouts();
    header.layout(300, 1000, true);
    header.layout(320, 1000, true);
    // At offset 300 the height drops to zero and the child is laid out once more. At 320 it is
    // still zero, so no second layout is done.
    QCOMPARE(header.childLayouts(), before + 1);
    QCOMPARE(header.height(), 0.0);
    QVERIFY(!header.visible());
    header.layout(10, 1000, true);
    QCOMPARE(header.height(), 240.0);
}

// Round avatars: cut once to a circle at the size shown, only from the picture cache.
void TestUiRules::roundPictures()
{
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // The middle of a wide picture fills the circle; the corners are clear.
    for (int x = 100; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            wide.setPixel(x, y, qRgb(0, 0, 255));
    const QImage round = TNRoundPictureProvider::cutRound(wide, 40);
    QCOMPARE(round.size(), QSize(40, 40));
    QCOMPARE(qAlpha(round.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(round.pixel(39, 39)), 0);
    QCOMPARE(round.pixel(20, 20), qRgb(0, 0, 255));
    // This pixel lies about 18 above the centre, just within the radius of 20. Comparing with qRgb
    // also requires it to be fully opaque.
    QCOMPARE(round.pixel(20, 2), qRgb(0, 0, 255));

    const QString cached = TNImageFetcher::cachePathFor(QStringLiteral("https://example.invalid/a.png"));
    QVERIFY(QDir().mkpath(QFileInfo(cached).absolutePath()));
    QVERIFY(wide.save(cached, "PNG"));
    const QUrl url = TNRoundPictureProvider::roundUrl(QUrl::fromLocalFile(cached));
    QCOMPARE(url.scheme(), QStringLiteral("image"));
    QCOMPARE(url.host(), QStringLiteral("tnround"));
    TNRoundPictureProvider provider;
    QSize size;
    // A bare file name as the id asks for the circle; ids that begin with r carry a radius and a
    // corner mask, as used further down.
    const QImage served = provider.requestImage(QFileInfo(cached).fileName(), &size, QSize(52, 52));
    QCOMPARE(size, QSize(52, 52));
    QCOMPARE(served.pixel(26, 26), qRgb(0, 0, 255));
    QCOMPARE(qAlpha(served.pixel(0, 0)), 0);

    // Nothing outside the cache folder, and no path in the name.
    QTemporaryDir elsewhere;
    // The copy has the same file name as the cached picture, so only its folder can be the reason
    // for the refusal.
    const QString outside = elsewhere.filePath(QFileInfo(cached).fileName());
    QVERIFY(wide.save(outside, "PNG"));
    QVERIFY(TNRoundPictureProvider::roundUrl(QUrl::fromLocalFile(outside)).isEmpty());
    QVERIFY(TNRoundPictureProvider::roundUrl(QUrl(QStringLiteral("qrc:/assets/images/chat.svg"))).isEmpty());
    // An id that climbs out of the folder, an absolute path, an unknown name and no name at all:
    // each gives a null image and the size 0x0.
    for (const QString &id : {QStringLiteral("../") + QFileInfo(cached).fileName(), outside, QStringLiteral("x"), QString()}) {
        QSize none(-1, -1);
        QVERIFY(provider.requestImage(id, &none, QSize(52, 52)).isNull());
        QCOMPARE(none, QSize(0, 0));
    }

    // Rounded rectangles: only the corners asked for are cut, the others stay square; cached
    // and packaged pictures only, never a path out of either.
    QImage blue(90, 30, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    const QImage topOnly = TNRoundPictureProvider::cutRounded(blue, QSize(60, 30), 10,
                                                              TNRoundPictures::TopLeft | TNRoundPictures::TopRight);
    QCOMPARE(topOnly.size(), QSize(60, 30));
    QCOMPARE(qAlpha(topOnly.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(topOnly.pixel(59, 0)), 0);
    // The bottom corners were not asked for and stay opaque. Pixel (30, 0) on the upper edge shows
    // that only the corners are cut, not the whole row.
    QCOMPARE(topOnly.pixel(0, 29), qRgb(0, 0, 255));
    QCOMPARE(topOnly.pixel(59, 29), qRgb(0, 0, 255));
    QCOMPARE(topOnly.pixel(30, 0), qRgb(0, 0, 255));
    const QUrl rounded = TNRoundPictures::rounded(QUrl::fromLocalFile(cached), 12.4);
    // The radius 12.4 is rounded to 12 in the address, and 15 stands for all corners, the default.
    QCOMPARE(rounded.toString(), QStringLiteral("image://tnround/r12-15/") + QFileInfo(cached).fileName());
    const QImage servedRounded = provider.requestImage(rounded.path().mid(1), &size, QSize(80, 50));
    QCOMPARE(size, QSize(80, 50));
    QCOMPARE(qAlpha(servedRounded.pixel(0, 0)), 0);
    // The 300x100 picture is scaled to 150x50, with 35 columns hidden on each side. Column 40
    // therefore shows source column (35 + 40) * 2 = 150, inside the blue part.
    QCOMPARE(servedRounded.pixel(40, 25), qRgb(0, 0, 255));
    const QUrl packaged = TNRoundPictures::rounded(QUrl(QStringLiteral("qrc:/assets/images/characterDefaultBG.png")), 8);
    // Packaged pictures carry a qrc part in the id, which keeps them apart from the names of
    // cached files.
    QCOMPARE(packaged.toString(), QStringLiteral("image://tnround/r8-15/qrc/assets/images/characterDefaultBG.png"));
    QCOMPARE(provider.requestImage(packaged.path().mid(1), &size, QSize(40, 30)).size(), QSize(40, 30));
    for (const QUrl &refused : {QUrl::fromLocalFile(outside), QUrl(QStringLiteral("qrc:/qt/qml/Talvenor/qmldir")),
                                QUrl(QStringLiteral("qrc:/assets/../qt/qml/Talvenor/qmldir")),
                                QUrl(QStringLiteral("https://example.invalid/a.png"))})
        QVERIFY2(TNRoundPictures::rounded(refused, 8).isEmpty(), qPrintable(refused.toString()));
    // Without a radius or without corners there is nothing to cut, so no address is made.
    QVERIFY(TNRoundPictures::rounded(QUrl::fromLocalFile(cached), 0).isEmpty());
    QVERIFY(TNRoundPictures::rounded(QUrl::fromLocalFile(cached), 8, 0).isEmpty());
    // These ids go straight to the provider, past the checks made when an address is built, so the
    // provider has to refuse them by itself.
    for (const QString &id : {QStringLiteral("r8-15/qrc/assets/../../etc/passwd"), QStringLiteral("r8-15/") + outside,
                              QStringLiteral("r8-15/qrc/etc/hostname")}) {
        QSize none(-1, -1);
        QVERIFY(provider.requestImage(id, &none, QSize(40, 40)).isNull());
        QCOMPARE(none, QSize(0, 0));
    }
    QFile::remove(cached);
}

QTEST_MAIN(TestUiRules)
#include "tst_ui_rules.moc"
