// The services controllers call: dialogs, the loading overlay, toasts, sheets, emoji, links,
// the cache folder, saving pictures and the update notice.
#include <QtTest>
#include <optional>

#include <QBuffer>
#include <QImage>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "foundation/language.h"
#include "foundation/tn_cache_util.h"
#include "ui/tn_image_util.h"
#include "foundation/tn_text_limit.h"
#include "services/tn_update_util.h"
#include "ui/tn_url_launcher.h"
#include "framework/navigator.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_emojis_util.h"
#include "ui/tn_image_fetch.h"
#include "ui/tn_image_saver.h"
#include "ui/tn_loading.h"
#include "ui/tn_picture_interceptor.h"
#include "ui/tn_reward_sheet.h"
#include "ui/tn_toast.h"

// Drives the application's UI services from C++, mostly through their singletons, and checks the
// state they show afterwards: dialog, sheet stack, loading overlay, last toast, current route and
// fetched pictures. Qt Test runs init() before and cleanup() after each slot and each data row, so
// a test starts on "/root-tabbar" with no link noted and nothing left open. Link opening, picking
// and gift sending go through replaceable hooks, and downloads meet servers on the loopback
// address. Hooks and settings last for the whole process, so a slot that changes one sets it back
// at its end. A slot ending in _data fills the rows for the slot named without that ending.
class TestUiServices : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, ahead of the first init(), so the shared set-up is done before a
    // service is touched.
    void initTestCase() { TestSupport::initialise(); }
    void init();
    void cleanup();

    void dialogGate();
    void dialogClosingPaths();
    void textPrompt();
    void keysShowTranslated();
    void dialogFollowsPages();
    void errorTipClosesOverlayFirst();
    void loadingClosesOnNavigation();
    void sheetsCloseByBackAndRunActions();
    void emojiReceiverClearedWithOwner();
    void urlAllowList_data();
    void urlAllowList();
    void mailtoKeepsSubjectAndBody_data();
    void mailtoKeepsSubjectAndBody();
    void downloadLinks_data();
    void downloadLinks();
    void tappedLinksAreNotLoggedWhole();
    void cacheStaysInsideItsFolder();
    void savePicture();
    void rawImagesAskOnlyForAllowedAddresses();
    void picturesFromHostileHosts();
    void onePictureOneDownload();
    void updateNoticeWaitsForOpenDialog();
    void rewardTransportFailureWarnsBeforeResend();
    void cropperImageIsTheRouteResult();
    void pickerOpensInTheUsersFolders();

private:
    // Links handed to the opener from init(), in call order. It is emptied before each data row
    // too, so a size of 1 means one link from the current row.
    QStringList m_opened;
};

namespace {
// The network of a QML engine that notes the host of every request it is asked for (from the
// picture loader's thread too).
class RecordingNetwork : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;
    // Static because the engine makes its own managers through the factory and the test holds no
    // pointer to them. It guards hosts, which is written in the picture loader's thread and read
    // in the main one.
    static inline QMutex mutex;
    // Shared by all managers and never emptied, so a check for a missing host works only with an
    // address that no other request in this process uses.
    static inline QStringList hosts;

protected:
    // The base class sends its requests through this virtual function, so the host is noted before
    // a connection is tried. An address where nobody listens is therefore listed as well, and the
    // request itself goes on unchanged.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        {
            // The lock ends with this inner block, so the base class starts the request without
            // holding it.
            QMutexLocker lock(&mutex);
            hosts.append(request.url().host());
        }
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

class RecordingFactory : public QQmlNetworkAccessManagerFactory
{
public:
    // An engine may ask for managers from several threads, so each call returns a new one and the
    // factory keeps no state. The given parent owns the result.
    QNetworkAccessManager *create(QObject *parent) override { return new RecordingNetwork(parent); }
};
} // namespace

// reset() comes before toNamed() so that the stack holds one known page; the tests that go back
// compare currentRoute() with it.
void TestUiServices::init()
{
    Navigator::instance()->reset();
    Navigator::instance()->toNamed("/root-tabbar");
    m_opened.clear();
    // Returning true reports the link as opened without starting a browser or mail program. The
    // lambda refers to the test object, which lives until the end of main.
    TNUrlLauncher::setOpener([this](const QUrl &url) {
        m_opened << url.toString();
        return true;
    });
}

// Runs after a failed check too. QVERIFY and QCOMPARE leave the slot at once, so an open dialog,
// sheet or overlay has to be cleared here and not at the end of each test.
void TestUiServices::cleanup()
{
    TNDialog::instance()->close();
    // Takes away the sheet at index 0 until none is left. The loop ends only because dismiss()
    // lowers count() before it returns.
    while (TNbottomsheet::instance()->count() > 0)
        TNbottomsheet::instance()->dismiss(TNbottomsheet::instance()->sheetAt(0).value("sheetId").toInt());
    TNLoading::instance()->closeAll();
    Navigator::instance()->reset();
}

// One dialog at a time: while "one" is open the second call returns false and changes neither its
// text nor its callback, so confirming gives first = 1 and second = 0. Once the dialog is gone the
// next call is accepted, here even with an empty cancel title and no callback.
void TestUiServices::dialogGate()
{
    int first = 0, second = 0;
    QVERIFY(TNDialog::defaultDialogConfirm(true, "c", "ok", "one", [&] { ++first; }, "t"));
    QVERIFY(!TNDialog::defaultDialogConfirm(true, "c", "ok", "two", [&] { ++second; }, "t"));
    QCOMPARE(TNDialog::instance()->content(), QStringLiteral("one"));
    TNDialog::instance()->confirmTapped();
    QCOMPARE(first, 1);
    QCOMPARE(second, 0);
    QVERIFY(TNDialog::instance()->isShowing()); // buttons do not close by themselves
    Navigator::instance()->back(); // the callback's usual "go back" closes the dialog, not the page
    QVERIFY(!TNDialog::instance()->isShowing());
    QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/root-tabbar"));
    QVERIFY(TNDialog::defaultDialogConfirm(true, "", "ok", "three", {}, "t"));
    QCOMPARE(TNDialog::instance()->content(), QStringLiteral("three"));
}

// Callers hand keys or texts; the dialog, the prompt, the toast and the menu show the user's
// language either way, so no caller can put a raw key on screen.
void TestUiServices::keysShowTranslated()
{
    // The interface language outlives this slot, so it is remembered here and set back after the
    // loop.
    const QString before = LanguageConfig::interfaceLocale();
    for (const QString locale : {"en_US", "ja_JP", "zh_TW", "zh_CN"}) {
        LanguageConfig::setInterfaceLocale(locale);
        // Translates for the loop's locale by name, so the expected text does not depend on the
        // setting being tested.
        const auto tr = [&](const char *key) { return LanguageConfig::translate(QString::fromLatin1(key), locale); };
        // Makes sure the key has a translation in this locale. Without it the comparisons below
        // could pass with the raw key on both sides.
        QVERIFY(tr("overwrite_save") != QStringLiteral("overwrite_save"));
        QVERIFY(TNDialog::defaultDialogConfirm(true, "cancel", "confirmOverwrite", "confirmOverwriteArchive", {},
                                               "overwrite_save"));
        TNDialog *dialog = TNDialog::instance();
        QCOMPARE(dialog->title(), tr("overwrite_save"));
        QCOMPARE(dialog->content(), tr("confirmOverwriteArchive"));
        QCOMPARE(dialog->cancelTitle(), tr("cancel"));
        QCOMPARE(dialog->confirmTitle(), tr("confirmOverwrite"));
        // Needed before the next call in the same round, since an open dialog makes
        // defaultDialogConfirm() refuse a new one.
        dialog->close();
        // An already translated text and free text pass unchanged.
        QVERIFY(TNDialog::defaultDialogConfirm(true, tr("cancel"), "ok", "Aria, 2 new", {}, tr("warning")));
        QCOMPARE(dialog->title(), tr("warning"));
        QCOMPARE(dialog->cancelTitle(), tr("cancel"));
        QCOMPARE(dialog->content(), QStringLiteral("Aria, 2 new"));
        dialog->close();
        // The prompt's title defaults to its own key, in the user's language.
        QVERIFY(TNDialog::defaultTextFieldDialogConfirm("cancel", "ack", 30, [](const QString &) {}));
        QCOMPARE(dialog->title(), tr("input_custom_identity"));
        QCOMPARE(dialog->confirmTitle(), tr("ack"));
        dialog->close();
        TNToast::showText(QStringLiteral("add_to_blacklist"));
        QCOMPARE(TNToast::instance()->lastText(), tr("add_to_blacklist"));
    }
    LanguageConfig::setInterfaceLocale(before);
}

// The first argument reaches differently far for the two kinds of dialog. With false, a confirm
// dialog ignores the barrier but still closes on the back key, while a frame dialog ignores both.
void TestUiServices::dialogClosingPaths()
{
    int cancelled = 0;
    // A barrier that may close it, the back key, and the cancel callback that goes back.
    TNDialog::defaultDialogConfirm(true, "c", "ok", "x", {}, "t", [&] { ++cancelled; });
    TNDialog::instance()->barrierTapped();
    QVERIFY(!TNDialog::instance()->isShowing());
    QCOMPARE(cancelled, 0); // closing by the barrier runs no callback

    TNDialog::defaultDialogConfirm(false, "c", "ok", "x", {}, "t");
    TNDialog::instance()->barrierTapped();
    QVERIFY(TNDialog::instance()->isShowing());
    TNDialog::instance()->backPressed();
    QVERIFY(!TNDialog::instance()->isShowing());

    // The frame dialog that may not be dismissed ignores the barrier and the back key.
    TNDialog::defaultDialogWithout(false, "qrc:/x.qml");
    TNDialog::instance()->barrierTapped();
    TNDialog::instance()->backPressed();
    QVERIFY(TNDialog::instance()->isShowing());
    // Neither tap nor key could close this dialog, so code does it; otherwise the next one would
    // not open.
    TNDialog::instance()->close();
    TNDialog::defaultDialogWithout(true, "qrc:/x.qml");
    TNDialog::instance()->backPressed();
    QVERIFY(!TNDialog::instance()->isShowing());
}

// Confirming does not close the prompt, which is why textConfirmed() can be called twice in a row.
// Cancelling closes it without running the callback, so got still has two entries at the end.
void TestUiServices::textPrompt()
{
    QStringList got;
    TNDialog::defaultTextFieldDialogConfirm("c", "ok", 30, [&](const QString &t) { got << t; });
    TNDialog::instance()->textConfirmed("");
    // U+4E2D takes three bytes in UTF-8, so 11 of them make 33, over the limit of 30 although the
    // character count would fit. The callback still runs, but with an empty text: that is the
    // second "" in got.
    TNDialog::instance()->textConfirmed(QString(11, QChar(0x4E2D))); // 33 bytes never passes
    QCOMPARE(got, (QStringList{"", ""}));
    TNDialog::instance()->cancelTapped(); // the prompt's cancel closes it
    QVERIFY(!TNDialog::instance()->isShowing());
    QCOMPARE(got.size(), 2);
}

// isShowing() tells that a dialog is open, visible() that it can be seen now. A dialog belongs to
// the page it was opened on: a page on top hides it without closing it, and back() then acts on
// that page first.
void TestUiServices::dialogFollowsPages()
{
    TNDialog::defaultDialogConfirm(true, "c", "ok", "x", {}, "t");
    QVERIFY(TNDialog::instance()->visible());
    Navigator::instance()->toNamed("/quick-login");
    QVERIFY(!TNDialog::instance()->visible()); // hidden under the new page
    QVERIFY(TNDialog::instance()->isShowing());
    Navigator::instance()->back(); // closes the page, not the hidden dialog
    QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/root-tabbar"));
    QVERIFY(TNDialog::instance()->visible());
    // A dialog whose page closes goes with it.
    Navigator::instance()->toNamed("/quick-login");
    // The first dialog still belongs to "/root-tabbar". It has to go so that "y" can open and
    // belong to the login page.
    TNDialog::instance()->close();
    TNDialog::defaultDialogConfirm(true, "c", "ok", "y", {}, "t");
    // Going back to "/root-tabbar" closes the login page that "y" was opened on, so the dialog is
    // closed and not merely hidden.
    Navigator::instance()->until("/root-tabbar");
    QVERIFY(!TNDialog::instance()->isShowing());
}

void TestUiServices::errorTipClosesOverlayFirst()
{
    const auto close = TNLoading::show();
    QVERIFY(TNLoading::instance()->showing());
    // Starts as true so that the test also fails if the toast signal never comes.
    bool overlayAtToast = true;
    // Samples the overlay at the moment the toast appears; after the call has returned, either
    // order would look the same. Sender and receiver share a thread, so the lambda runs inside the
    // call. It is disconnected afterwards because it refers to a local variable.
    auto c = connect(TNToast::instance(), &TNToast::toastShown, this,
                     [&] { overlayAtToast = TNLoading::instance()->showing(); });
    TNToast::requestErrorTipHandler(close, QString());
    disconnect(c);
    QVERIFY(!overlayAtToast);
    QCOMPARE(TNToast::instance()->lastText(), QString()); // an empty text still shows
    // Without a handle only the toast shows.
    TNToast::requestErrorTipHandler({}, "boom");
    QCOMPARE(TNToast::instance()->lastText(), QStringLiteral("boom"));
}

// Each show() adds an overlay of its own and returns the function that closes it. With A and B
// open, closeA() leaves one and showing() stays true until closeB().
void TestUiServices::loadingClosesOnNavigation()
{
    const auto closeA = TNLoading::show();
    const auto closeB = TNLoading::show();
    closeA();
    QVERIFY(TNLoading::instance()->showing()); // a handle closes only its own overlay
    closeB();
    QVERIFY(!TNLoading::instance()->showing());
    // The returned handle is dropped, so the page change is all that is left to close this
    // overlay.
    TNLoading::show();
    Navigator::instance()->toNamed("/quick-login");
    QVERIFY(!TNLoading::instance()->showing());
}

void TestUiServices::sheetsCloseByBackAndRunActions()
{
    QStringList calls;
    // The callback writes down how many sheets are open while it runs, so the order of closing and
    // calling can be read from the text afterwards.
    const int id = TNbottomsheet::showSceneStorylineMenu([&] { calls << QStringLiteral("roles:%1").arg(TNbottomsheet::instance()->count()); },
                                                         [&] { calls << "story"; });
    const QVariantMap sheet = TNbottomsheet::instance()->sheetAt(0);
    // This menu has a height share of its own, 0.7; showBottomSheet() below uses 0.8.
    QCOMPARE(sheet.value("heightShare").toDouble(), 0.7);
    QCOMPARE(sheet.value("sheetOpacity").toDouble(), 0.5);
    // The action's name picks the callback: "editRoles" runs the first one, and "story" must not
    // turn up in calls.
    TNbottomsheet::instance()->closeAndRun(id, "editRoles");
    QCOMPARE(calls, QStringList{"roles:0"}); // the sheet closed before the callback ran

    TNbottomsheet::showBottomSheet("qrc:/x.qml");
    QCOMPARE(TNbottomsheet::instance()->sheetAt(0).value("heightShare").toDouble(), 0.8);
    // An open sheet takes the back step before the page does, so the route stays the same.
    Navigator::instance()->back();
    QCOMPARE(TNbottomsheet::instance()->count(), 0);
    QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/root-tabbar"));

    // Defaults of the custom sheet: the palette's black at 50 % and 80 % panel opacity.
    TNbottomsheet::showBottomSheetCustomWidget("qrc:/x.qml");
    const QVariantMap custom = TNbottomsheet::instance()->sheetAt(0);
    // A colour stores its alpha in whole steps, so half may not come back as exactly 0.5. For
    // example 128 of 255 is 0.502, which rounds to 50 as a percentage.
    QCOMPARE(qRound(custom.value("barrierColor").value<QColor>().alphaF() * 100), 50);
    QCOMPARE(custom.value("sheetOpacity").toDouble(), 0.8);
    // A dialog opened from the sheet closes first on back.
    TNDialog::defaultDialogConfirm(true, "", "ok", "x", {}, "t");
    Navigator::instance()->back();
    QVERIFY(!TNDialog::instance()->isShowing());
    // Back worked on the dialog alone. The sheet is still open here and is taken away by
    // cleanup().
    QCOMPARE(TNbottomsheet::instance()->count(), 1);
}

void TestUiServices::emojiReceiverClearedWithOwner()
{
    TNEmojisUtil *util = TNEmojisUtil::instance();
    util->init();
    // A second init() must not add the group again: the counts below stay at one group and 337
    // entries.
    util->init();
    QCOMPARE(util->groupCount(), 1);
    QCOMPARE(util->items().size(), 337);
    // This code point lies above U+FFFF and needs two UTF-16 units, so it is built from UCS-4 and
    // not from a single QChar.
    QCOMPARE(util->items().first(), QString::fromUcs4(U"\U0001F600", 1));
    QCOMPARE(util->items().last(), QString::fromUcs4(U"\U0001F400", 1));

    QString field = "x";
    auto *page = new QObject;
    // The limit counts UTF-8 bytes. "x" is 1 and the emoji 4, which makes exactly 5 and fits; a
    // second emoji would make 9, so the field is left as it was.
    util->setEmojiClick(page, [&](const QString &e) { field = TNTextLimit::appendWithinLimit(field, e, 5); });
    util->emojiItemClick(util->items().first());
    QCOMPARE(field.toUtf8().size(), 5);
    util->emojiItemClick(util->items().first()); // would pass the field's limit
    QCOMPARE(field.toUtf8().size(), 5);
    delete page; // the page closes: its receiver goes with it
    util->emojiItemClick(util->items().first());
    QCOMPARE(TNToast::instance()->lastText(), QStringLiteral("EmojiClick is null"));
    // Another page's clear does not remove the current receiver.
    QObject a, b;
    // The receiver is tied to a. Clearing on behalf of b has no effect, because only the owner's
    // own clear or its deletion removes the receiver.
    util->setEmojiClick(&a, [](const QString &) {});
    util->clearEmojiClick(&b);
    QVERIFY(util->hasReceiver());
}

void TestUiServices::urlAllowList_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://www.example.org/x" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("mailto") << "mailto:help@example.org" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("custom scheme") << "smb://host/share" << false;
    QTest::newRow("no host") << "https:///x" << false;
    QTest::newRow("empty") << "" << false;
}

// A refusal shows in three places: the return value is false, the opener is not called, and the
// toast ends with two spaces and the address exactly as it was given.
void TestUiServices::urlAllowList()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QCOMPARE(TNUrlLauncher::launchOrToast(address), opened);
    QCOMPARE(m_opened.size(), opened ? 1 : 0);
    if (!opened)
        QVERIFY(TNToast::instance()->lastText().endsWith("  " + address));
}

// A mail link reaches the mail program with its recipients, subject and body only: a peer's
// "attach" or "cc" never does.
void TestUiServices::mailtoKeepsSubjectAndBody_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("sent");
    QTest::newRow("attach dropped") << "mailto:help@example.org?subject=Hi&attach=/etc/passwd&body=Two%20words"
                                    << "mailto:help@example.org?subject=Hi&body=Two%20words";
    // Parameter names are matched without regard to case. When none of them is kept, the question
    // mark goes too and the bare address is left.
    QTest::newRow("any case") << "mailto:a@example.org?ATTACH=/etc/passwd&Cc=x@example.org&bcc=y@example.org"
                              << "mailto:a@example.org";
    QTest::newRow("plain") << "mailto:a@example.org" << "mailto:a@example.org";
    QTest::newRow("subject only") << "mailto:a@example.org?subject=Help" << "mailto:a@example.org?subject=Help";
}

void TestUiServices::mailtoKeepsSubjectAndBody()
{
    QFETCH(QString, address);
    QFETCH(QString, sent);
    QVERIFY(TNUrlLauncher::launchOrToast(address));
    // The opener stored QUrl::toString(), which may show an escape such as %20 as a plain space.
    // The expected address goes through the same conversion, so both sides are written alike.
    QCOMPARE(m_opened, QStringList{QUrl(sent).toString()});
}

// Update downloads and store pages are https in a release build; a development build also takes
// plain http (the stand-in's pages).
void TestUiServices::downloadLinks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("release");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https release") << "https://dl.example.org/app.zip" << true << true;
    QTest::newRow("http release") << "http://dl.example.org/app.zip" << true << false;
    QTest::newRow("http development") << "http://127.0.0.1:8080/app.zip" << false << true;
    // A mail link may be tapped, but it is not a download, even under the looser development rule.
    QTest::newRow("mailto") << "mailto:a@example.org" << false << false;
    QTest::newRow("file") << "file:///tmp/app.zip" << false << false;
}

// The kind of build is passed in as an argument, so a single test program can check both rules.
void TestUiServices::downloadLinks()
{
    QFETCH(QString, address);
    QFETCH(bool, release);
    QFETCH(bool, allowed);
    QCOMPARE(TNUrlLauncher::isAllowedDownload(QUrl(address), release), allowed);
}

// A tapped link never reaches the log whole: its path and query may carry tokens.
void TestUiServices::tappedLinksAreNotLoggedWhole()
{
    QStringList lines;
    // A message handler is a plain function pointer, so its lambda cannot capture anything. This
    // static pointer is its way to the local list.
    static QStringList *sink = nullptr;
    sink = &lines;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        if (sink)
            sink->append(text);
    });
    TNUrlLauncher::launchOrToast(QStringLiteral("https://shop.example.org/pay?token=s3cr3t-token"));
    TNUrlLauncher::launchOrToast(QStringLiteral("mailto:me@example.org?body=private-words"));
    // Set back before the checks, so that a failure is reported through the usual handler and an
    // early return does not leave this one installed.
    qInstallMessageHandler(previous);
    // The list is about to go out of scope; the null pointer keeps the handler from writing to it
    // after that.
    sink = nullptr;
    // Both links must really have been launched, otherwise a log without their contents would say
    // nothing.
    QCOMPARE(m_opened.size(), 2);
    for (const QString &line : lines) {
        QVERIFY2(!line.contains(QLatin1String("s3cr3t")) && !line.contains(QLatin1String("/pay"))
                     && !line.contains(QLatin1String("private-words")) && !line.contains(QLatin1String("me@example.org")),
                 qPrintable(line));
    }
}

void TestUiServices::cacheStaysInsideItsFolder()
{
    QTemporaryDir root;
    const QString cache = root.filePath("cache");
    const QString outside = root.filePath("outside");
    QDir().mkpath(cache + "/images/sub");
    QDir().mkpath(outside);
    QFile keep(outside + "/keep.txt");
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("precious");
    keep.close();
    QFile a(cache + "/images/a.bin");
    QVERIFY(a.open(QIODevice::WriteOnly));
    a.write(QByteArray(100, 'a'));
    a.close();
    QFile b(cache + "/images/sub/b.bin");
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write(QByteArray(23, 'b'));
    b.close();
    // One link leads to a folder and one to a file, both outside the cache. A walk that follows
    // either would count, or delete, what is not in the cache.
    QVERIFY(QFile::link(outside, cache + "/link-to-outside"));
    QVERIFY(QFile::link(outside + "/keep.txt", cache + "/link-to-file"));

    TNAppUtil::setCacheDirectoryForTests(cache);
    // 100 bytes from images and 23 from its subfolder. Following a link would add the 8 bytes of
    // "precious".
    QCOMPARE(TNAppUtil::calculateCacheSize(), qint64(123)); // links count nothing
    // Clearing removes the links themselves but not what they point to, and takes the cache folder
    // along. A missing folder then counts as 0 bytes, not as an error.
    QVERIFY(TNAppUtil::clearCache());
    QVERIFY(!QFileInfo::exists(cache));
    QCOMPARE(TNAppUtil::calculateCacheSize(), qint64(0));
    QVERIFY(QFileInfo::exists(outside + "/keep.txt"));
    TNAppUtil::setCacheDirectoryForTests({});
    QVERIFY(!TNAppUtil::cacheDirectory().startsWith(QDir::tempPath() + "/talvenor-cache"));
}

void TestUiServices::savePicture()
{
    QTemporaryDir dir;
    TNImageSaver::setPicturesDirectoryForTests(dir.filePath("Pictures"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dir.filePath("source.png");
    QVERIFY(image.save(png));
    // A text file with a picture's suffix: it must be refused for its content, since the name
    // looks right.
    QFile text(dir.filePath("notes.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    struct Case {
        QString link;
        bool saved;
    };
    // A local picture may be given as a path or as a file: address. Each row that fails must still
    // call back, with an empty path.
    const QList<Case> cases = {
        {png, true},
        {QUrl::fromLocalFile(png).toString(), true},
        {dir.filePath("missing.png"), false},
        {dir.filePath("notes.png"), false},
        {"http://img.example.org/a.png", false}, // only https is fetched
        {"ftp://img.example.org/a.png", false},
    };
    for (const Case &c : cases) {
        // "pending" is neither a path nor the empty text that means failure, so the wait below can
        // tell a missing callback from a failed save.
        QString result = "pending";
        TNImageSaver::saveNetworkImage(c.link, [&](const QString &path) { result = path; });
        QTRY_VERIFY(result != "pending");
        QCOMPARE(!result.isEmpty(), c.saved);
        QCOMPARE(TNToast::instance()->lastText(),
                 LanguageConfig::translate(c.saved ? "saveSuccess" : "save_failed"));
        if (c.saved) {
            const QFileInfo info(result);
            QVERIFY(info.fileName().startsWith("talve_nor_"));
            QCOMPARE(info.suffix(), QStringLiteral("png")); // from the decoded format
            QCOMPARE(info.absolutePath(), QDir(dir.filePath("Pictures")).absolutePath());
        }
    }
    TNImageSaver::setPicturesDirectoryForTests({});
}

// A raw QML Image cannot go around the picture rule: the refused host is never asked, while an
// allowed address is (and fails, nothing listens on port 1).
void TestUiServices::rawImagesAskOnlyForAllowedAddresses()
{
    // Declared before the engine so that it is destroyed after it: the engine uses the factory but
    // does not own it.
    RecordingFactory factory;
    QQmlEngine engine;
    // Factory and interceptor are both in place before the component loads, so the first picture
    // request already passes through them.
    engine.setNetworkAccessManagerFactory(&factory);
    TNPictureInterceptor::install(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "Item {\n"
                      "    Image { objectName: \"refused\"; source: \"http://198.51.100.7/a.png\" }\n"
                      "    Image { objectName: \"allowed\"; source: \"http://127.0.0.1:1/a.png\" }\n"
                      "}\n",
                      QUrl());
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QObject *refused = root->findChild<QObject *>("refused");
    QObject *allowed = root->findChild<QObject *>("allowed");
    QVERIFY(refused && allowed);
    // Image.Error for both; only the allowed one was requested.
    QTRY_COMPARE_WITH_TIMEOUT(allowed->property("status").toInt(), 3, 10000);
    QTRY_COMPARE(refused->property("status").toInt(), 3);
    // Taken only after both images have settled. Holding it during the waits would block the
    // loader's thread in createRequest() and the statuses would not change.
    QMutexLocker lock(&RecordingNetwork::mutex);
    QVERIFY(RecordingNetwork::hosts.contains("127.0.0.1"));
    QVERIFY(!RecordingNetwork::hosts.contains("198.51.100.7"));
}

// A host that goes silent, or sends more than a picture may be, ends the download with an error
// on both picture paths (the decoded one and the plain avatar download).
void TestUiServices::picturesFromHostileHosts()
{
    // Silent accepts the connection and writes nothing. DeclaresTooMuch names a length of four
    // times maxBytes in its header, so the size is known before the body. SendsTooMuch names no
    // length, so the client finds out only by counting what arrives.
    enum Behaviour { Silent, DeclaresTooMuch, SendsTooMuch };
    struct Case {
        const char *name;
        Behaviour behaviour;
    };
    const QList<Case> cases = {{"silent", Silent}, {"declares too much", DeclaresTooMuch}, {"sends too much", SendsTooMuch}};
    // A short limit lets the silent host fail after about half a second, far inside the 60 seconds
    // the checks below allow.
    TNImageFetcher::setTransferTimeoutMs(500);
    for (const Case &c : cases) {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> sockets;
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                sockets.append(socket);
                if (c.behaviour == Silent)
                    continue;
                // -1 stands for no declared length; the branch below then sends "Connection:
                // close" instead.
                const qint64 declared = c.behaviour == DeclaresTooMuch ? TNImageFetcher::maxBytes * 4 : -1;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n");
                if (declared > 0)
                    socket->write("Content-Length: " + QByteArray::number(declared) + "\r\n");
                else
                    socket->write("Connection: close\r\n");
                socket->write("\r\n");
                // Keeps sending while the client reads; the client must hang up first.
                const QByteArray chunk(1024 * 1024, 'x');
                // Refills only while fewer than 4 MiB are waiting, so memory stays bounded when
                // the client stops reading. Each bytesWritten calls it again, which keeps the body
                // flowing until the client hangs up.
                auto feed = [socket, chunk] {
                    if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size())
                        socket->write(chunk);
                };
                connect(socket, &QTcpSocket::bytesWritten, socket, feed);
                feed();
            }
        });
        const QString address = QStringLiteral("http://127.0.0.1:%1/p.png").arg(server.serverPort());

        bool fetched = false;
        TNImageFetcher::Result result;
        TNImageFetcher::instance()->fetch(QUrl(address), QString(), this, [&](const TNImageFetcher::Result &r) {
            result = r;
            fetched = true;
        });
        QTRY_VERIFY2_WITH_TIMEOUT(fetched, c.name, 60000);
        QVERIFY2(!result.ok, c.name);

        bool downloaded = false;
        bool ok = true;
        TNImageFetcher::instance()->download(address, this, [&](bool success, const QByteArray &) {
            ok = success;
            downloaded = true;
        });
        QTRY_VERIFY2_WITH_TIMEOUT(downloaded, c.name, 60000);
        QVERIFY2(!ok, c.name);
        // Both downloads of this round are over. The sockets are children of the server, and
        // deleting them first takes them out of its list, so the server does not delete them
        // again.
        qDeleteAll(sockets);
    }
    TNImageFetcher::setTransferTimeoutMs(0);
}

// Rows showing one picture while it downloads share one request; a row gone before the answer
// is not called, the others are; a fetch after the answer starts afresh. A kept picture answers
// from the cache; a kept file that is no picture is fetched again.
void TestUiServices::onePictureOneDownload()
{
    QByteArray png;
    {
        // The buffer ends with this block, so png is complete before its size goes into a header.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(&buffer, "PNG");
    }
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int requests = 0;
    QList<QTcpSocket *> held; // answered only when the test says
    // Uses the png bytes made above for both the length and the body. disconnectFromHost() closes
    // only after the waiting bytes are written, so the answer is not cut short.
    auto answer = [&png](QTcpSocket *socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(png.size()) + "\r\n\r\n" + png);
        socket->disconnectFromHost();
    };
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                // Counts requests whose header has arrived, not connections, and parks the socket
                // so that the test decides when the download finishes.
                ++requests;
                held.append(socket);
            });
        }
    });
    const QUrl address(QStringLiteral("http://127.0.0.1:%1/face.png").arg(server.serverPort()));
    const QString key = QStringLiteral("shared-download-%1").arg(server.serverPort());
    // An earlier run may have had the same port and so the same key. A file left from it would
    // answer from the cache, and no request would reach the server.
    QFile::remove(TNImageFetcher::cachePathFor(key));

    QList<bool> answered(3, false);
    QList<bool> ok(3, false);
    // Owner of the second fetch only. It is deleted while the download is held back, and its
    // callback must then stay silent.
    auto gone = std::make_unique<QObject>();
    for (int i = 0; i < 3; ++i) {
        QObject *context = i == 1 ? gone.get() : this;
        TNImageFetcher::instance()->fetch(address, key, context, [&, i](const TNImageFetcher::Result &r) {
            answered[i] = true;
            ok[i] = r.ok;
        });
    }
    QTRY_COMPARE(held.size(), 1);
    // Deleted after the request has arrived and before the answer, so one of three waiting
    // receivers disappears in the middle of the shared download.
    gone.reset();
    answer(held.takeFirst());
    QTRY_VERIFY(answered[0] && answered[2]);
    QVERIFY(ok[0] && ok[2]);
    QVERIFY(!answered[1]);
    // The wait above ends as soon as one request is held, so it would miss a second one coming
    // later; this count would not.
    QCOMPARE(requests, 1);

    // Answered from the cache now; without a cache key, a new download.
    std::optional<TNImageFetcher::Result> kept;
    TNImageFetcher::instance()->fetch(address, key, this, [&](const TNImageFetcher::Result &r) { kept = r; });
    QTRY_VERIFY(kept.has_value());
    QVERIFY(kept->ok);
    QCOMPARE(kept->bytes, png);
    QCOMPARE(kept->localPath, TNImageFetcher::cachePathFor(key));
    QCOMPARE(requests, 1);
    bool again = false;
    // An empty key passes by the cache, so the server is asked again and requests goes from 1 to
    // 2.
    TNImageFetcher::instance()->fetch(address, QString(), this, [&](const TNImageFetcher::Result &r) { again = r.ok; });
    QTRY_COMPARE(held.size(), 1);
    answer(held.takeFirst());
    QTRY_VERIFY(again);
    QCOMPARE(requests, 2);

    // The kept file spoilt: downloaded again, and kept again.
    {
        // Overwrites the kept file with text. The fetch must notice that it does not decode, ask
        // the server a third time and put the real picture back.
        QFile spoilt(TNImageFetcher::cachePathFor(key));
        QVERIFY(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoilt.write("not a picture");
    }
    bool fetchedAgain = false;
    TNImageFetcher::instance()->fetch(address, key, this, [&](const TNImageFetcher::Result &r) { fetchedAgain = r.ok; });
    QTRY_COMPARE(held.size(), 1);
    answer(held.takeFirst());
    QTRY_VERIFY(fetchedAgain);
    QCOMPARE(requests, 3);
    QFile stored(TNImageFetcher::cachePathFor(key));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), png);
    QFile::remove(TNImageFetcher::cachePathFor(key));
}

// The running build is 20107. With update at 20108 it lies below that number and the notice is
// mandatory, so it waits for its turn. With update at 20100 it does not, and the notice for
// version 20108 is optional.
void TestUiServices::updateNoticeWaitsForOpenDialog()
{
    AppUpdateController *controller = AppUpdateController::instance();
    TNVersionModel model;
    model.version = "20108";
    model.update = "20108";
    model.url = "https://www.example.org/dl";
    TNDialog::defaultDialogConfirm(true, "", "ok", "another", {}, "t");
    controller->_checkUpdate(20107, model);
    QVERIFY(controller->hasPendingNotice());
    // Closing the other dialog shows the waiting notice within the same call, so the checks follow
    // without a wait.
    TNDialog::instance()->close();
    QVERIFY(!controller->hasPendingNotice());
    QCOMPARE(TNDialog::instance()->kind(), int(TNDialog::Frame));
    QCOMPARE(TNDialog::instance()->contentProperties().value("mandatory").toBool(), true);
    QVERIFY(!TNDialog::instance()->barrierDismissible());
    // It stays above pages opened later.
    Navigator::instance()->toNamed("/quick-login");
    QVERIFY(TNDialog::instance()->visible());
    // An ordinary dialog closes with its page, as dialogFollowsPages() shows; this notice stays
    // open through both page changes.
    Navigator::instance()->until("/root-tabbar");
    QVERIFY(TNDialog::instance()->isShowing());
    TNDialog::instance()->close();

    // An optional notice is dropped while another dialog is open.
    model.update = "20100";
    TNDialog::defaultDialogConfirm(true, "", "ok", "another", {}, "t");
    controller->_checkUpdate(20107, model);
    QVERIFY(!controller->hasPendingNotice());
}

void TestUiServices::rewardTransportFailureWarnsBeforeResend()
{
    int sent = 0, refreshed = 0;
    bool succeed = false;
    // Answers inside the call, so everything that follows a send has happened when ack() returns.
    // Changing succeed later changes the next answer.
    TNRewardSheetModel::setSender([&](const QJsonObject &, QObject *, auto done) {
        ++sent;
        if (succeed)
            done(true, 0, "");
        else
            done(false, TNRewardSheetModel::transportFailureCode, "net down");
    });
    TNRewardSheetModel::setBalanceRefresher([&](QObject *, std::function<void()> done) {
        ++refreshed;
        done();
    });
    TNRewardSheetModel model;
    model.setGiftID("u9");
    model.chooseAmount(200);
    // Two acks lead to one send. It fails in transport, which leaves open whether the service took
    // the gift: the balance is refreshed, the sheet stays on page 1 and a repeat needs a
    // confirmation.
    model.ack();
    model.ack();
    QCOMPARE(sent, 1);
    QCOMPARE(refreshed, 1);
    QCOMPARE(TNToast::instance()->lastText(), QStringLiteral("net down"));
    QVERIFY(!TNLoading::instance()->showing());
    QCOMPARE(model.page(), 1);
    QVERIFY(model.resendNeedsConfirm());
    // The second confirm asks first; cancelling sends nothing.
    model.ack();
    QCOMPARE(sent, 1);
    QVERIFY(TNDialog::instance()->isShowing());
    TNDialog::instance()->cancelTapped();
    QVERIFY(!TNDialog::instance()->isShowing());
    QCOMPARE(sent, 1);
    // From here the sender reports success, so the confirmed repeat brings sent from 1 to 2 and
    // the sheet to page 2.
    succeed = true;
    model.ack();
    TNDialog::instance()->confirmTapped();
    QCOMPARE(sent, 2);
    QCOMPARE(model.page(), 2);

    // A refusal by the service does not ask before the next try; an empty recipient sends nothing.
    TNRewardSheetModel other;
    // No gift ID is set on this model. The sender would succeed now, so sent staying at 2 shows
    // that the recipient is checked before anything is sent.
    other.chooseAmount(100);
    other.ack();
    other.ack();
    QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("authorNotExist"));
    QCOMPARE(sent, 2);
    // Both hooks refer to local variables of this slot and must be gone before those are.
    TNRewardSheetModel::setSender({});
    TNRewardSheetModel::setBalanceRefresher({});
}

void TestUiServices::cropperImageIsTheRouteResult()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.png");
    QImage big(3000, 1500, QImage::Format_RGB32);
    big.fill(Qt::blue);
    QVERIFY(big.save(path));
    QString answer = path;
    // Calls back at once with the current value of answer, so assigning to answer further down
    // changes what the next pick returns.
    TNPicker::setBackend([&](TNPicker::Kind, std::function<void(const QString &)> done) { done(answer); });

    int calls = 0;
    // An optional, because having no result must differ from an empty picture.
    std::optional<QByteArray> got;
    const auto done = [&](std::optional<QByteArray> bytes) {
        ++calls;
        got = bytes;
    };
    // An avatar: the cropper always gets ratio 1.0 and PNG, and the picture scaled to fit.
    TNImageUtils::getCropperImage(done, true, 0.5, 1000, 1000);
    QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/tn-image-cropper-page"));
    const QVariantMap args = Navigator::instance()->argumentsOf(Navigator::instance()->topPageId()).toMap();
    // The call asked for 0.5, but the avatar flag fixes the ratio at 1.0.
    QCOMPARE(args.value("initAspectRatio").toDouble(), 1.0);
    QCOMPARE(args.value("imageFormat").toString(), QStringLiteral("png"));
    // 3000 x 1500 has to fit into 1000 x 1000. The width decides: both sides are divided by three,
    // giving 1000 x 500 with the shape kept.
    QCOMPARE(QImage::fromData(args.value("orignImage").toByteArray()).size(), QSize(1000, 500));
    QCOMPARE(calls, 0); // waits for the route
    // The value given to back() is the route's result, and it reaches the callback that has been
    // waiting since the cropper opened.
    Navigator::instance()->back(QByteArray("cropped"));
    QCOMPARE(calls, 1);
    QCOMPARE(got.value_or(QByteArray()), QByteArray("cropped"));

    // Leaving the cropper without a result gives none.
    TNImageUtils::getCropperImage(done, false, std::nullopt, 2000, 2000);
    Navigator::instance()->back();
    QCOMPARE(calls, 2);
    // got still held the bytes of the first round, so being empty now means that the callback was
    // really given nothing.
    QVERIFY(!got);

    // Cancelled picking and a file that is no picture give none and open nothing.
    for (const QString &path2 : {QString(), dir.filePath("missing.png")}) {
        answer = path2;
        TNImageUtils::getCropperImage(done);
        QVERIFY(!got);
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/root-tabbar"));
    }
    // Two cropper rounds and two failed picks: each call runs its callback exactly once, also when
    // no picture comes of it.
    QCOMPARE(calls, 4);
    TNPicker::setBackend({});
}

void TestUiServices::pickerOpensInTheUsersFolders()
{
    // A home without user folders: every dialog opens at home, not in the working folder.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // Both variables are moved, because on Linux the names of the user's folders are kept in a
    // file under the configuration folder, and the real one must not show through.
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    const QUrl homeUrl = QUrl::fromLocalFile(QDir(home.path()).absolutePath());
    for (int kind : {int(TNPicker::Image), int(TNPicker::Video), int(TNPicker::SaveText)})
        QCOMPARE(TNPicker::startFolder(kind), homeUrl);
    // Home and working folder must differ here, or the checks above could not tell which of them
    // was used.
    QVERIFY(QDir::currentPath() != home.path());

    // With the usual folders each kind opens in its own.
    for (const char *name : {"Pictures", "Videos", "Documents"})
        QVERIFY(QDir(home.path()).mkdir(name));
    QCOMPARE(TNPicker::startFolder(TNPicker::Image), QUrl::fromLocalFile(home.path() + "/Pictures"));
    QCOMPARE(TNPicker::startFolder(TNPicker::Video), QUrl::fromLocalFile(home.path() + "/Videos"));
    QCOMPARE(TNPicker::startFolder(TNPicker::SaveText), QUrl::fromLocalFile(home.path() + "/Documents"));

    qputenv("HOME", oldHome);
    // qgetenv() returns an empty value for a variable that was not set. Removing it again matters,
    // as an empty setting is not the same as none.
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

// Makes the main function that creates the application object and runs the slots. As the Q_OBJECT
// class is declared in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(TestUiServices)
#include "tst_ui_services.moc"
