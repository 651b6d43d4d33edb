// Rounded pictures on the drawn window, under the software renderer (which draws no shader clip):
// the corners of each piece's box are not the picture, its middle is.
#include <QtTest>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "foundation/theme.h"
#include "support/test_support.h"
#include "ui/tn_image_fetch.h"
#include "ui/tn_image_util.h"
#include "ui/tn_round_picture.h"

namespace {
// Loads one window holding several picture elements, grabs what was drawn and compares single
// pixels with colours worked out from the source image. The setup puts a good and a cut-off file
// into the picture cache under the keys of the two links, before the scene is created, so the
// elements find them there. Each data row then names one element, the image it should show and the
// corners that must be missing. The last test asks the image provider directly, without the
// window. Cleanup deletes the window and both cached files.
const QColor kPicture(0x3A, 0x6E, 0x9E);
const QColor kPage(0xE0, 0x20, 0x20);
const QString kLink = QStringLiteral("https://example.invalid/rounded-piece.png");
const QString kBrokenLink = QStringLiteral("https://example.invalid/rounded-broken.png");

bool near(const QColor &a, const QColor &b)
{
    // The three channel differences are summed. The picture and page colours differ by 166 + 78 +
    // 126 = 370, far above 30, so small rounding in scaling cannot confuse them.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 30;
}
} // namespace

class TestRoundedPictures : public QObject
{
    Q_OBJECT
    QQmlEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QString m_cached;
    QString m_broken;

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        // The backend has to be chosen before the first QQuickWindow exists; a later call has no
        // effect on it.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // The light palette: its panels stand apart from the dark packaged placeholder.
        ThemManger::instance()->changeThemeModel(0);
        // The network picture is already in the picture cache: a plain blue square.
        m_cached = TNImageFetcher::cachePathFor(TNImageUtils::cacheKey(kLink));
        QVERIFY(QDir().mkpath(QFileInfo(m_cached).absolutePath()));
        QImage blue(200, 200, QImage::Format_RGB32);
        blue.fill(kPicture);
        QVERIFY(blue.save(m_cached, "PNG"));
        // A download whose header reads as a picture and whose pixels are cut off.
        m_broken = TNImageFetcher::cachePathFor(TNImageUtils::cacheKey(kBrokenLink));
        // Varied pixels compress badly, so the encoded file is long and its first half holds the
        // header but only part of the pixel data. Pixel (10, 20), for example, becomes (78, 200,
        // 30).
        QImage noise(200, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        QBuffer whole;
        QVERIFY(whole.open(QIODevice::WriteOnly));
        QVERIFY(noise.save(&whole, "PNG"));
        const QByteArray cut = whole.data().left(whole.data().size() / 2);
        QFile broken(m_broken);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(cut);
        broken.close();
        // Both properties of the fixture are checked here: the header alone is recognised as a
        // picture, yet decoding fails. Without the pair, the placeholder row would test something
        // else.
        QVERIFY(!TNImageFetcher::pictureFormat(cut).isEmpty());
        QVERIFY(QImage(m_broken).isNull());

        m_engine = new QQmlEngine(this);
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(m_engine);
        component.setData(QStringLiteral(R"(
import QtQuick
import Talvenor
import Talvenor.Me
import Talvenor.Communities
import Talvenor.People
import Talvenor.ChatTools
Window {
    width: 390; height: 844; visible: true; color: "%1"
    MeRoundedPicture { objectName: "me"; x: 10; y: 10; width: 72; height: 72; radius: 12; link: "%2" }
    RoundedPicture { objectName: "community"; x: 100; y: 10; width: 60; height: 60; link: "%2" }
    TNImage { objectName: "topOnly"; x: 180; y: 10; width: 100; height: 60; radius: 14; link: "%2"
              corners: TNRoundPictures.TopLeft | TNRoundPictures.TopRight }
    GroupChatAppbar { x: 0; y: 100; width: 390; controller: null; faceUrl: "%2" }
    TNImage { objectName: "broken"; x: 290; y: 10; width: 90; height: 60; radius: 12; link: "%3"
              imagePlaceholder: "assets/images/characterDefaultBG.png" }
    ChatStoryDetailView { y: 180; width: 390; height: 660 }
}
)").arg(kPage.name(), kLink, kBrokenLink).toUtf8(), QUrl(QStringLiteral("qrc:/tst_rounded_pictures.qml")));
        m_window = qobject_cast<QQuickWindow *>(component.create());
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The corner checks only prove that the picture itself was cut if no other backend has
        // taken over.
        QCOMPARE(m_window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    }
    void cleanupTestCase()
    {
        // The root window was created without a parent, so it is deleted here, while the engine, a
        // child of this object, is still alive.
        delete m_window;
        QFile::remove(m_cached);
        QFile::remove(m_broken);
    }

    void cornersAreCut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("placeholder");
        // A bit mask of the TNRoundPictures corners: 15 asks for all four to be cut, 3 for the two
        // top ones.
        QTest::addColumn<int>("roundedCorners");
        QTest::newRow("me picture") << "me" << false << 15;
        QTest::newRow("community face") << "community" << false << 15;
        QTest::newRow("top corners only") << "topOnly" << false << 3;
        QTest::newRow("group chat face") << "groupChatFace" << false << 15;
        QTest::newRow("storyline detail placeholder") << "storyDetailPicture" << true << 15;
        QTest::newRow("undecodable download") << "broken" << true << 15;
    }
    void cornersAreCut()
    {
        QFETCH(QString, name);
        QFETCH(bool, placeholder);
        QFETCH(int, roundedCorners);
        QQuickItem *piece = m_window->findChild<QQuickItem *>(name);
        QVERIFY(piece);
        const QRectF box = piece->mapRectToScene(QRectF(0, 0, piece->width(), piece->height()));
        // What the picture shows at a point of the box: the cropping fill of the source.
        QImage source(placeholder ? QStringLiteral(":/assets/images/characterDefaultBG.png") : m_cached);
        QVERIFY(!source.isNull());
        // A 200x200 source in the 100x60 box grows to 100x100, and 20 rows are hidden above and
        // below. The scale back is 200 / 100 = 2, so the box's top left shows source pixel (0,
        // 40).
        const QSize filled = source.size().scaled(box.size().toSize(), Qt::KeepAspectRatioByExpanding);
        const auto expected = [&](QPointF p) {
            const QPointF inBox = p - box.topLeft();
            const qreal scale = qreal(source.width()) / filled.width();
            const QPointF at((inBox.x() + (filled.width() - box.width()) / 2) * scale,
                             (inBox.y() + (filled.height() - box.height()) / 2) * scale);
            return source.pixelColor(std::clamp(int(at.x()), 0, source.width() - 1), std::clamp(int(at.y()), 0, source.height() - 1));
        };
        QImage drawn;
        const QPointF centre = box.center();
        // The comma expression grabs a new frame on each try, because pictures may arrive late.
        // The corner checks below therefore use the same frame whose centre matched.
        QTRY_VERIFY_WITH_TIMEOUT((drawn = m_window->grabWindow(), near(drawn.pixelColor(centre.toPoint()), expected(centre))), 10000);
        // The first pixel inside each corner of the box.
        const int left = int(std::ceil(box.left())), top = int(std::ceil(box.top()));
        // Right and bottom are exclusive edges, hence the minus one: a box from x 180 with width
        // 100 has its last column at 279.
        const int right = int(std::floor(box.right())) - 1, bottom = int(std::floor(box.bottom())) - 1;
        const QPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        // Kept in the same order as the corner points, clockwise from the top left, since one
        // index reads both arrays.
        const int masks[] = {TNRoundPictures::TopLeft, TNRoundPictures::TopRight, TNRoundPictures::BottomRight,
                             TNRoundPictures::BottomLeft};
        for (int i = 0; i < 4; ++i) {
            const QColor at = drawn.pixelColor(corners[i]);
            const bool picture = near(at, expected(QPointF(corners[i]) + QPointF(0.5, 0.5)));
            // Checks both ways: a cut corner must not show the picture and a square one must. With
            // radius 12 the corner pixel's centre lies about 16.3 from the arc's centre, so it is
            // clearly outside.
            QVERIFY2(picture != bool(roundedCorners & masks[i]),
                     qPrintable(QStringLiteral("%1 corner %2: %3").arg(name).arg(i).arg(at.name())));
        }
    }

    // A cached file that does not decode gives no picture (the piece keeps its placeholder).
    void brokenPictureGivesNothing()
    {
        const QString broken = TNImageFetcher::cachePathFor(QStringLiteral("tn-rounded-broken"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n\x1a\nnot a picture");
        file.close();
        // Building the address succeeds even for this file; the failure only shows when the
        // provider is asked for the image.
        const QUrl url = TNRoundPictures::rounded(QUrl::fromLocalFile(broken), 12);
        QVERIFY(url.toString().startsWith(QStringLiteral("image://tnround/r12-15/")));
        TNRoundPictureProvider provider;
        // Starts at -1 so that the 0x0 expected below can only come from the provider writing it.
        QSize size(-1, -1);
        QVERIFY(provider.requestImage(url.path().mid(1), &size, QSize(40, 40)).isNull());
        QCOMPARE(size, QSize(0, 0));
        QFile::remove(broken);
    }
};

QTEST_MAIN(TestRoundedPictures)
#include "tst_rounded_pictures.moc"
