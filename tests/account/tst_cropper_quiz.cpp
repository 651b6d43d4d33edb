/*
 * Drives the image cropper, the picture preview and the answer quiz through their controllers
 * rather than their views. The route cases open a named page with its arguments, fetch the
 * controller it left in the registry and call it as the page would, while the encoding and
 * rendering checks call static functions directly. Navigator, registry and preferences are shared
 * by the whole process, so they are emptied before each test, and the cropper and preview tests
 * empty the first two again between pages.
 */
#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

#include "features/account/answer_verification/answer_verification_controller.h"
#include "features/account/common/account_images.h"
#include "features/account/image_cropper/image_cropper_controller.h"
#include "features/account/image_preview/image_preview_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/test_support.h"
#include "ui/tn_toast.h"

namespace {
// Four quadrants of different colours, so a crop and a turn can be told apart.
QImage quadrants(int w, int h)
{
    // A new QImage holds uninitialised pixels, so the four fills must cover it completely. Taking
    // w - w / 2 for the second half does that for odd sizes too: a width of 5 splits into 2 and 3.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    return image;
}

// Random pixels hardly compress, which forces the size loop to work. The fixed seed gives the same
// picture, and so the same sizes, on every run.
QImage noise(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator gen(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, gen.generate());
    return image;
}

// PNG is lossless, so the quadrant colours reach the controller exactly as painted.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return bytes;
}

// Works only if opening the route registers a C before toNamed returns, because the lookup follows
// at once. C has to match the route name; the compiler cannot check that.
template <typename C>
C *openRoute(const QString &name, const QVariantMap &args)
{
    Navigator::instance()->toNamed(name, args);
    return Registry::instance().find<C>();
}
}

class TestCropperQuiz : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init()
    {
        // Without this, a lookup could find a controller of the previous test, and the quiz would
        // start from the answers that test stored.
        Navigator::instance()->reset();
        Registry::instance().clear();
        TestSupport::resetPreferences();
    }

    void sizeLoop_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<qint64>("limit");
        // Serves as the expected quality and also selects the branch in sizeLoop: 100 for
        // untouched bytes, 15 for the floor, -1 for a value somewhere between.
        QTest::addColumn<int>("quality");
        const QImage flat = quadrants(200, 200);
        const QImage busy = noise(300, 300);
        // The limit is the exact encoded size, so this row fails if the comparison ever becomes
        // "smaller than" instead of "at most".
        const qint64 flatSize = TnImageCropperPageController::encode(flat, QStringLiteral("PNG")).size();
        QTest::newRow("already small") << flat << flatSize << 100;
        // 300 x 300 noise is about 270000 bytes of colour data that PNG cannot shrink much, so
        // 120000 needs lossy encoding, yet is reachable before the lowest quality.
        QTest::newRow("compressible") << busy << qint64(120000) << -1;
        QTest::newRow("never small enough") << busy << qint64(100) << 15;
    }
    void sizeLoop()
    {
        QFETCH(QImage, image);
        QFETCH(qint64, limit);
        QFETCH(int, quality);
        const QByteArray encoded = TnImageCropperPageController::encode(image, QStringLiteral("PNG"));
        int used = 0;
        const QByteArray out = TnImageCropperPageController::limitSize(image, encoded, limit, &used);
        if (quality == 100) {
            QCOMPARE(out, encoded); // exactly at the limit: unchanged
        } else if (quality == 15) {
            // When no quality fits, the loop stops at 15 and still returns its last result, so a
            // caller can receive more bytes than the limit.
            QCOMPARE(used, 15);
            QVERIFY(out.size() > limit);
            // FF D8 opens a JPEG stream: shrinking changes the format even though the input was
            // encoded as PNG.
            QVERIFY(out.startsWith("\xFF\xD8"));
        } else {
            // The exact quality depends on the encoder, so the check only asks that the loop
            // stepped down and stopped above its floor.
            QVERIFY(used < 100 && used > 15);
            QVERIFY(out.size() <= limit);
        }
    }

    void ratiosTurnsAndSave()
    {
        auto *c = openRoute<TnImageCropperPageController>(
            QStringLiteral("/tn-image-cropper-page"),
            {{QStringLiteral("isAvator"), false}, {QStringLiteral("orignImage"), png(quadrants(400, 200))},
             {QStringLiteral("imageFormat"), QStringLiteral("PNG")}, {QStringLiteral("initAspectRatio"), 16.0 / 9.0},
             {QStringLiteral("maxSizeKB"), 4}});
        QVERIFY(c && c->ready());
        // The argument 4 becomes 4 x 1024 x 1024 = 4194304 bytes, so maxSizeKB counts in units of
        // 1048576 bytes here.
        QCOMPARE(c->sizeLimit(), qint64(4194304));
        // 16:9 of a 400 x 200 picture: the pixel ratio of the frame is 16/9.
        const QRectF r = c->cropRect();
        // cropRect is in fractions of the picture, so each side is scaled to pixels before
        // dividing. A width of 0.8, for example, is 320 pixels and needs 180 pixels of height, a
        // fraction of 0.9.
        QVERIFY(qAbs(r.width() * 400 / (r.height() * 200) - 16.0 / 9.0) < 1e-6);
        c->chooseRatio(0); // free
        QCOMPARE(c->aspectRatioValue(), 0.0);
        QCOMPARE(c->cropRect(), QRectF(QPointF(0.1, 0.1), QPointF(0.9, 0.9)));
        // Goes back to the ratio the route was opened with, not to the free frame chosen just
        // before.
        c->reset();
        QVERIFY(qAbs(c->aspectRatioValue() - 16.0 / 9.0) < 1e-9);

        c->rotateRight();
        QCOMPARE(c->imageWidth(), 200);
        QCOMPARE(c->imageHeight(), 400);
        // Three more turns make four, and the counter must wrap to 0 rather than reach 4.
        for (int i = 0; i < 3; ++i)
            c->rotateRight();
        QCOMPARE(c->quarterTurns(), 0);

        // A quarter turn clockwise puts the blue (bottom-left) quadrant at the top left.
        TNCropState s;
        s.quarterTurns = 1;
        // The frame applies to the turned picture: 200 x 400 after one turn, so a quarter of each
        // side is 50 x 100. Cropping before turning would give the same size but a red pixel, so
        // it is the colour check that proves the order.
        s.rect = QRectF(0, 0, 0.25, 0.25);
        const QImage turned = TnImageCropperPageController::renderCrop(quadrants(400, 200), s);
        QCOMPARE(turned.size(), QSize(50, 100));
        QCOMPARE(QColor(turned.pixel(10, 10)), QColor(Qt::blue));
        // Three clockwise turns equal one anticlockwise turn, which brings the green top-right
        // quadrant to the top left.
        s.quarterTurns = 3;
        QCOMPARE(QColor(TnImageCropperPageController::renderCrop(quadrants(400, 200), s).pixel(10, 10)), QColor(Qt::green));

        QVariant result;
        Navigator::instance()->reset();
        Registry::instance().clear();
        Navigator::instance()->toNamed(QStringLiteral("/settings"));
        // Opened without openRoute because the saved bytes come back through the result callback.
        // It writes to the local result by reference, and save() must have called it by the time
        // it returns, as result is read right after.
        Navigator::instance()->toNamed(QStringLiteral("/tn-image-cropper-page"),
                                       QVariantMap{{QStringLiteral("isAvator"), true},
                                                   {QStringLiteral("orignImage"), png(quadrants(100, 100))},
                                                   {QStringLiteral("imageFormat"), QStringLiteral("JPEG")},
                                                   {QStringLiteral("initAspectRatio"), 1.0}},
                                       [&result](const QVariant &v) { result = v; });
        auto *avatar = Registry::instance().find<TnImageCropperPageController>();
        // No maxSizeKB was passed, so the default limit applies.
        QCOMPARE(avatar->sizeLimit(), TnImageCropperPageController::defaultLimit);
        QVERIFY(avatar->save());
        const QByteArray bytes = result.toByteArray();
        QVERIFY(bytes.startsWith("\xFF\xD8")); // JPEG
        // The untouched 1:1 frame covers 80% of each side, hence 80 of 100 pixels.
        QCOMPARE(QImage::fromData(bytes).size(), QSize(80, 80));
    }

    void undecodablePictureToastsAndStays()
    {
        auto *c = openRoute<TnImageCropperPageController>(
            QStringLiteral("/tn-image-cropper-page"),
            {{QStringLiteral("isAvator"), true}, {QStringLiteral("orignImage"), QByteArray("not a picture")}});
        // The toast counter is a running total on a shared object, so the test compares the
        // difference, not an absolute number.
        const int toasts = TNToast::instance()->shownCount();
        QVERIFY(!c->save());
        QCOMPARE(TNToast::instance()->shownCount(), toasts + 1);
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/tn-image-cropper-page"));
    }

    void previewShowsOnlySafeAddresses()
    {
        struct Case { QString address; bool shown; bool network; };
        QTemporaryDir dir;
        const QString picked = dir.filePath(QStringLiteral("picked.png"));
        const QString other = dir.filePath(QStringLiteral("other.png"));
        QVERIFY(quadrants(20, 20).save(picked) && quadrants(20, 20).save(other));
        // Reading a file through readPicked is what later lets the preview show it. The other file
        // is just as valid a picture but was never picked, and its source stays empty.
        QVERIFY(!AccountImages::readPicked(QUrl::fromLocalFile(picked)).isEmpty());
        const QList<Case> cases = {
            {QStringLiteral("https://cdn.example.org/a.png"), true, true},
            {QStringLiteral("http://cdn.example.org/a.png"), false, true},
            {QStringLiteral("javascript:http"), false, true},
            {picked, true, false},
            {other, false, false},
        };
        for (const Case &c : cases) {
            Navigator::instance()->reset();
            Registry::instance().clear();
            auto *p = openRoute<ImagePreviewController>(QStringLiteral("/image-preview"),
                                                        {{QStringLiteral("image_Url"), c.address}, {QStringLiteral("hero_Key"), QStringLiteral("h")}});
            // Being a network address does not mean being shown: the http and javascript cases
            // report true here and still get no source.
            QCOMPARE(p->isNetwork(), c.network);
            QVERIFY2(p->source().isEmpty() != c.shown, qPrintable(c.address));
        }
        // A network picture becomes zoomable 500 ms after the first frame; a tap brings back the plain one.
        Navigator::instance()->reset();
        Registry::instance().clear();
        auto *p = openRoute<ImagePreviewController>(QStringLiteral("/image-preview"),
                                                    {{QStringLiteral("image_Url"), QStringLiteral("https://cdn.example.org/a.png")},
                                                     {QStringLiteral("hero_Key"), QStringLiteral("h")}});
        QVERIFY(!p->zoomed());
        // Polls while running the event loop, which the controller's timer needs; the long timeout
        // only matters on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(p->zoomed(), 10000);
        p->setZoomed(false);
        QVERIFY(!p->zoomed());

        // The wheel and Ctrl+plus/minus step the zoom between 1 and 4, showing the zoomable view.
        p->zoomIn();
        QVERIFY(p->zoomed());
        // One step from scale 1 lands on zoomStep itself, as a multiplying step does; an added
        // step would give 1 + zoomStep.
        QCOMPARE(p->zoomScale(), ImagePreviewController::zoomStep);
        // Twenty steps overshoot the range in either direction, so these loops check the clamping
        // at both ends.
        for (int i = 0; i < 20; ++i)
            p->zoomIn();
        QCOMPARE(p->zoomScale(), ImagePreviewController::maximumScale);
        for (int i = 0; i < 20; ++i)
            p->zoomOut();
        QCOMPARE(p->zoomScale(), ImagePreviewController::minimumScale);
        // NaN compares false with any bound, so a clamp built on comparisons alone may let it
        // through; the scale must still come out as a usable number.
        p->setZoomScale(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(p->zoomScale(), ImagePreviewController::minimumScale);
        // A local file is never zoomable.
        Navigator::instance()->reset();
        Registry::instance().clear();
        auto *local = openRoute<ImagePreviewController>(QStringLiteral("/image-preview"),
                                                        {{QStringLiteral("image_Url"), QStringLiteral("/tmp/x.png")},
                                                         {QStringLiteral("hero_Key"), QStringLiteral("h")}});
        local->zoomIn();
        QVERIFY(!local->zoomed());
        QCOMPARE(local->zoomScale(), ImagePreviewController::minimumScale);
    }

    void quizAnswersGateAndWayBack()
    {
        // Gives the quiz a page beneath it, which closeClick returns to at the end.
        Navigator::instance()->toNamed(QStringLiteral("/settings"));
        auto *q = openRoute<AnswerVerificationPageController>(QStringLiteral("/answer-verification-page"), {});
        QVERIFY(q);
        QCOMPARE(q->rightButtonTitle(), LanguageConfig::translate(QStringLiteral("next_qes")));
        QVERIFY(q->tipFor(0).isEmpty());

        const QList<int> key = AnswerVerificationPageController::answerKey();
        for (int i = 0; i < 10; ++i)
            q->selectAnswer(i, i == 2 ? 0 : key[i]); // question 3 accepts a
        QVERIFY(q->isFinished());
        QCOMPARE(q->rightButtonTitle(), LanguageConfig::translate(QStringLiteral("complete")));
        // This static check has no controller to ask, so it passes only because selectAnswer has
        // already written the answers to the preferences.
        QVERIFY(AnswerVerificationPageController::storedAnswersPass());

        q->selectAnswer(4, 0); // wrong
        QVERIFY(!q->isFinished());
        QVERIFY(!q->answerIsRight(4));
        // Index 4 with answer 0 maps to question 05, option a: the text key counts questions from
        // 1 and letters options from 0.
        QCOMPARE(q->tipFor(4), LanguageConfig::translate(QStringLiteral("answer_05_a_tip")));
        // Every question answered but one wrong: the gate refuses.
        QVERIFY(!SharedPreferencesTool::getStringList(AnswerVerificationPageController::storeKey).contains(QStringLiteral("999")));
        QVERIFY(!AnswerVerificationPageController::storedAnswersPass());

        // On the last of the ten questions the right button has no title, and the left one steps
        // back from 9 to 8.
        q->setCurrentIndex(9);
        QVERIFY(q->rightButtonTitle().isEmpty());
        q->lastButtonClick();
        QCOMPARE(q->currentIndex(), 8);
        q->closeClick();
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("/settings"));

        // Reopened: stored answers shown, the finished flag starts false.
        auto *again = openRoute<AnswerVerificationPageController>(QStringLiteral("/answer-verification-page"), {});
        // The 0 is the wrong answer given before closing, read back from the preferences by a new
        // controller.
        QCOMPARE(again->answers().at(4), 0);
        QVERIFY(!again->isFinished());
    }
};

// The class declares Q_OBJECT in a .cpp file, so its moc output is included below, after the full
// class definition.
QTEST_MAIN(TestCropperQuiz)
#include "tst_cropper_quiz.moc"
