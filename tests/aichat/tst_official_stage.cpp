/*
 * Tests the figure stage of the official characters: its pure rules, the figure loader, the
 * animation tracks, tilt movement, press geometry, tinting and the fake error text. The figure is
 * assembled from local fixture files and handed to a stage with showFigure, so these tests drive
 * the stage without a download. Stages are created through QML in one shared window, and time
 * moves only when a test calls advance with a number of seconds. Tilt samples enter through
 * handleGyroscopeEvent or a substitute motion source, pass through the smoothing filter and reach
 * the control bone on a later advance. Preferences and the stored coefficients are reset before
 * each test function.
 */
#include <QFile>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

#include "features/aichat/stage/official_figure.h"
#include "features/aichat/stage/official_stage.h"
#include "features/aichat/stage/stage_rules.h"
#include "features/aichat/stage/tn_fake_error.h"
#include "features/aichat/stage/tn_official_easter_egg.h"
#include "foundation/tntodo.h"
#include "platform/motion/motion_source.h"
#include "services/gyroscope_service.h"
#include "services/session/official_bot_service.h"
#include "support/test_support.h"

using namespace StageRules;

namespace {
// FIGURE_DIR has to be a string literal, because it is joined to "/" at compile time. A file that
// cannot be opened gives an empty array, so the failure only shows when the content is parsed.
QByteArray fixture(const char *name)
{
    // QStringLiteral keeps the directory part as UTF-16 at compile time; the name is appended as
    // Latin-1, so fixture names have to stay within that set.
    QFile f(QStringLiteral(FIGURE_DIR "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a new figure on each call, so two stages in one test do not share one. The atlas
// describes a single page, passed as premultiplied ARGB. Pass error to learn why assembling
// failed; without it the only sign is a null result.
std::shared_ptr<OfficialFigure> standInFigure(QString *error = nullptr)
{
    QImage page;
    page.loadFromData(fixture("figure.png"));
    return OfficialFigureLoader::assemble(fixture("figure.atlas"), fixture("figure.json"),
                                          {page.convertToFormat(QImage::Format_ARGB32_Premultiplied)}, error);
}
}

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The engine and the window live for the whole
// run, while the stages belong to single tests.
class TestOfficialStage : public QObject
{
    Q_OBJECT
    QQmlEngine *m_engine = nullptr;
    // Has no parent, so cleanupTestCase deletes it. The engine is a child of the test object and
    // therefore outlives the window.
    QQuickWindow *m_window = nullptr;

    // A stage as the page builds it, in a window of the page's size.
    TNofficialRBTState *makeStage(const QString &botID, const QString &indexID, const QString &emotion = {})
    {
        // create() hands ownership to the caller, and setParentItem sets only the visual parent.
        // Callers therefore keep the stage in a unique_ptr, which removes it from the window at
        // the end of the test.
        QQmlComponent component(m_engine);
        component.setData(QStringLiteral("import Talvenor.AiChat\nTNofficialRBT { width: 390; height: 844; botID: \"%1\"; indexID: \"%2\"; emotion: \"%3\" }")
                              .arg(botID, indexID, emotion).toUtf8(), QUrl());
        auto *stage = qobject_cast<TNofficialRBTState *>(component.create());
        if (!stage)
            qWarning() << component.errors();
        stage->setParentItem(m_window->contentItem());
        return stage;
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        m_engine = new QQmlEngine(this);
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_window = new QQuickWindow;
        m_window->resize(390, 844);
    }
    void cleanupTestCase() { delete m_window; }
    // Qt Test calls this before each test function and again before each data row. Resetting
    // TNTODO alone is not enough: storedCoefficientsApplyFromTheStart relies on saved coefficients
    // surviving that reset, so the preferences are cleared as well.
    void init()
    {
        TestSupport::resetPreferences();
        TNTODO::instance()->resetForTesting();
    }

    // S is the sensitivity and M the bound on what one sample may add. The expected values fit p =
    // 0.9 * p + 0.1 * tilt * S, with the added part held within M and x negated. A tilt of 1 adds
    // 2.5 and settles at 2.5 / 0.1 = 25. A tilt of 20 would add 50, is held to 35 and settles at
    // 350.
    void parallax_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("S");
        QTest::addColumn<double>("M");
        QTest::addColumn<QPointF>("settles");
        QTest::newRow("gentle tilt") << 1.0 << 0.0 << 25.0 << 35.0 << QPointF(-25, 0);
        QTest::newRow("bounded per sample") << 20.0 << 0.0 << 25.0 << 35.0 << QPointF(-350, 0);
        QTest::newRow("y keeps its sign") << 0.0 << 1.0 << 25.0 << 35.0 << QPointF(0, 25);
        QTest::newRow("both bounded") << -40.0 << -40.0 << 25.0 << 35.0 << QPointF(350, -350);
        QTest::newRow("no effect") << 5.0 << 5.0 << 25.0 << 0.0 << QPointF(0, 0);
        QTest::newRow("at rest") << 0.0 << 0.0 << 25.0 << 35.0 << QPointF(0, 0);
    }
    // The filter only approaches its resting value. After 400 samples the remaining distance is
    // 0.9^400 of the start, far below the tolerance of 1e-6 even for 350.
    void parallax()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, S);
        QFETCH(double, M);
        QFETCH(QPointF, settles);
        ParallaxFilter filter;
        QPointF p;
        for (int i = 0; i < 400; ++i)
            p = filter.feed(x, y, S, M);
        QVERIFY2(qAbs(p.x() - settles.x()) < 1e-6 && qAbs(p.y() - settles.y()) < 1e-6,
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // A sample that is not a number leaves the position as it was.
        QCOMPARE(filter.feed(qQNaN(), 0, S, M), p);
    }

    void rules()
    {
        // Only plain digits are accepted: no sign, space, fraction or trailing letter. The last
        // bad value has twenty digits and exceeds the qint64 range, so overflow has to give no
        // value rather than a wrapped one.
        QCOMPARE(wholeNumber("25"), std::optional<qint64>(25));
        for (const char *bad : {"", "2a", "1.5", "-3", " 1", "99999999999999999999"})
            QVERIFY2(!wholeNumber(QLatin1String(bad)), bad);

        // A phrase counts only for its own character. Letter case is ignored, but the text is not
        // trimmed: "mopiku" with a space after it is an ordinary message.
        QCOMPARE(eggFor("25", "MoPiKu"), EasterEgg::fakeError);
        QCOMPARE(eggFor("26", "tofra"), EasterEgg::phrase26);
        QCOMPARE(eggFor("28", QStringLiteral("云落进了河，河记住云")), EasterEgg::phrase28);
        QCOMPARE(eggFor("26", "mopiku"), EasterEgg::none);
        QCOMPARE(eggFor("25", "mopiku "), EasterEgg::none);

        // The user's id picks the finale by its last digit. The rows fit digit / 2 + 1 in whole
        // numbers: 7 gives 3 + 1, so easterEgg_S4. An id that does not end in a digit, or an empty
        // one, gives an empty name.
        const QList<std::pair<QString, QString>> finales = {
            {"10000", "easterEgg_S1"}, {"10001", "easterEgg_S1"}, {"10003", "easterEgg_S2"},
            {"10005", "easterEgg_S3"}, {"10007", "easterEgg_S4"}, {"10009", "easterEgg_S5"},
            {"1000x", ""}, {"", ""}};
        for (const auto &[id, finale] : finales)
            QCOMPARE(pressFinale(id), finale);

        // The hit area is a box centred on the bone, in skeleton units. A press at exactly (125,
        // 75) still hits; 130 to the side or 76 below misses.
        const QPointF bone(0, 0);
        QVERIFY(pressHits(QPointF(-100, -70), bone));
        QVERIFY(pressHits(QPointF(100, 70), bone));
        QVERIFY(pressHits(QPointF(125, 75), bone));
        QVERIFY(!pressHits(QPointF(130, 0), bone));
        QVERIFY(!pressHits(QPointF(0, -76), bone));

        QCOMPARE(progressBar(0), QStringLiteral("[----------] 0%"));
        // The bar has ten cells and does not round down: 6 per cent already fills one cell, where
        // 6 / 10 in whole numbers would fill none.
        QCOMPARE(progressBar(6), QStringLiteral("[#---------] 6%"));
        QCOMPARE(progressBar(30), QStringLiteral("[###-------] 30%"));
        QCOMPARE(progressBar(100), QStringLiteral("[##########] 100%"));
        // The mark "[^ ^]" makes a line an error line; the word ERROR does not.
        QVERIFY(isErrorLine("> it sees you [^ ^]"));
        QVERIFY(!isErrorLine("> [ERROR] no eye"));
    }

    void figureFromTheStandIn()
    {
        QString error;
        auto figure = standInFigure(&error);
        QVERIFY2(figure, qPrintable(error));
        // Every name the stage and the easter eggs play.
        QStringList names = OfficialBotService::botEmotion() + OfficialBotService::botDress();
        // The easter eggs look these up by name, so a figure lacking one could load and still stop
        // an easter egg halfway.
        names << "breath" << "caidan" << "SPINE_ERROR" << "SPINE_ERROR_ENDING" << "easterEgg_idle_IN" << "easterEgg_idle"
              << "easterEgg_IN1" << "easterEgg_IN1_idle" << "easterEgg_IN2" << "easterEgg_OUT" << "easterEgg_idle_OUT";
        for (int i = 1; i <= 5; ++i)
            names << QStringLiteral("easterEgg_S%1").arg(i);
        for (const QString &name : names)
            QVERIFY2(figure->data->findAnimation(name), qPrintable(name));
        // findBone gives a negative index for an unknown name, so the first test has to come
        // before bones.at. PM must also have a parent, meaning it is not the root bone.
        QVERIFY(figure->data->findBone("PM") >= 0 && figure->data->bones.at(figure->data->findBone("PM")).parent >= 0);
        QVERIFY(figure->data->findBone("click_point") >= 0);

        // A page that is not the picture the atlas describes is refused.
        QVERIFY(!OfficialFigureLoader::assemble(fixture("figure.atlas"), fixture("figure.json"), {QImage(8, 8, QImage::Format_ARGB32)}, &error));
        // The error names the page, so a failed load tells which picture did not fit.
        QVERIFY(error.contains("figure.png"));
        // A skeleton text cut off after 500 bytes has to give a null result, not a partly built
        // figure.
        QVERIFY(!OfficialFigureLoader::assemble(fixture("figure.atlas"), fixture("figure.json").left(500), {QImage()}, &error));
    }

    // Track 1 takes the emotion given to the stage, then the stored one, then "normal". Track 2
    // has no such property here and takes the stored dress, then "dressed". The third row shows
    // both at work: the emotion is replaced by "happy" while the stored "naked" stays.
    void firstTracks_data()
    {
        QTest::addColumn<QString>("emotion");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("track1");
        QTest::addColumn<QString>("track2");
        QTest::newRow("nothing known") << "" << false << "normal" << "dressed";
        QTest::newRow("stored state") << "" << true << "sad" << "naked";
        QTest::newRow("a reply's emotion first") << "happy" << true << "happy" << "naked";
    }
    void firstTracks()
    {
        QFETCH(QString, emotion);
        QFETCH(bool, stored);
        QFETCH(QString, track1);
        QFETCH(QString, track2);
        // Saved before the stage is created, under the same character and storyline numbers the
        // stage gets as text.
        if (stored)
            QVERIFY(OfficialBotService::saveBotState(OfficialBotState{26, 1, "sad", "naked"}));
        std::unique_ptr<TNofficialRBTState> stage(makeStage("26", "1", emotion));
        // Valid ids make the stage prepared, but it counts as loaded only once it has a figure.
        QVERIFY(stage->prepared());
        QVERIFY(!stage->isLoaded());
        stage->showFigure(standInFigure());
        QVERIFY(stage->isLoaded());
        QCOMPARE(stage->currentAnimation(0), QStringLiteral("breath"));
        QCOMPARE(stage->currentAnimation(1), track1);
        QCOMPARE(stage->currentAnimation(2), track2);
        // Track 3 stays empty at the start; the easter eggs play on it above the breath, emotion
        // and dress tracks.
        QCOMPARE(stage->currentAnimation(3), QString());
    }

    void expressionsFromReplies()
    {
        std::unique_ptr<TNofficialRBTState> stage(makeStage("27", "1"));
        stage->showFigure(standInFigure());
        stage->setEmotion("angry");
        stage->setDress("naked");
        QCOMPARE(stage->currentAnimation(1), QStringLiteral("angry"));
        QCOMPARE(stage->currentAnimation(2), QStringLiteral("naked"));
        // Names outside the two lists never reach a track, even when the figure has them.
        stage->setEmotion("caidan");
        // Both names exist in the figure, as figureFromTheStandIn checks, so it is the lists that
        // keep them out and not a failed lookup.
        stage->setDress("SPINE_ERROR");
        QCOMPARE(stage->currentAnimation(1), QStringLiteral("angry"));
        QCOMPARE(stage->currentAnimation(2), QStringLiteral("naked"));
        // A reply's emotion replaces an easter egg's pose on its track; one already playing
        // keeps its loop going when the other value changes.
        QVERIFY(stage->setTrack(1, QStringLiteral("easterEgg_idle"), true));
        stage->setEmotion("happy");
        QCOMPARE(stage->currentAnimation(1), QStringLiteral("happy"));
        // Moves "happy" to 0.3 seconds. If changing the dress restarted track 1, its time would be
        // back at 0 in the last check.
        stage->advance(0.3);
        stage->setDress("dressed");
        QCOMPARE(stage->currentAnimation(2), QStringLiteral("dressed"));
        QCOMPARE(stage->pose()->current(1)->time, 0.3);
    }

    // Either id alone is enough to keep the stage empty, so each row spoils just one of them.
    void notWholeNumbersLeaveTheStageEmpty_data()
    {
        QTest::addColumn<QString>("botID");
        QTest::addColumn<QString>("indexID");
        QTest::newRow("character") << "2b" << "1";
        QTest::newRow("storyline") << "26" << "one";
        QTest::newRow("empty") << "" << "1";
    }
    void notWholeNumbersLeaveTheStageEmpty()
    {
        QFETCH(QString, botID);
        QFETCH(QString, indexID);
        std::unique_ptr<TNofficialRBTState> stage(makeStage(botID, indexID));
        stage->setSpineAtlas("http://127.0.0.1:1/figure.atlas");
        stage->setSpineSkelon("http://127.0.0.1:1/figure.json");
        QVERIFY(!stage->prepared());
        // Handles pending events, so that work queued by the two setters gets its turn before the
        // checks.
        QTest::qWait(0);
        QVERIFY(!stage->isLoaded());
        // An empty error matters as much as the missing figure: bad ids mean that no load is
        // tried, which is different from a load that failed.
        QVERIFY(stage->loadError().isEmpty());
    }

    void tiltMovesTheControlBone()
    {
        std::unique_ptr<TNofficialRBTState> stage(makeStage("26", "1"));
        stage->showFigure(standInFigure());
        // boneWorldPosition returns an optional, so it may be dereferenced only after a figure is
        // shown.
        const QPointF setup = *stage->boneWorldPosition("PM");
        const QPointF head = *stage->boneWorldPosition("click_point");
        // Before the first sample the bone keeps its setup pose.
        stage->advance(0.1);
        QCOMPARE(*stage->boneWorldPosition("PM"), setup);
        // A steady tilt: the bone settles at the bounded contribution over the weight.
        for (int i = 0; i < 300; ++i) {
            // Each sample adds 0.1 * 1 * 25 = 2.5 and the filter keeps 0.9 of the old position, so
            // x settles at -25. After 300 samples the rest is far below the tolerance of 1e-3.
            stage->handleGyroscopeEvent(1, 0, 9);
            stage->advance(0.017);
        }
        // An offset reaches the bone's world position one advance after it is placed, so the last
        // sample needs this extra step.
        stage->advance(0.017);
        const QPointF pm = *stage->boneWorldPosition("PM");
        QVERIFY2(qAbs(pm.x() + 25) < 1e-3 && qAbs(pm.y()) < 1e-3, qPrintable(QStringLiteral("%1,%2").arg(pm.x()).arg(pm.y())));
        // The head hangs below it and follows.
        QVERIFY(qAbs(stage->boneWorldPosition("click_point")->x() - (head.x() - 25)) < 1);
        // No more samples (the switch turned off): it stays.
        stage->advance(1);
        QCOMPARE(*stage->boneWorldPosition("PM"), pm);
    }

    void motionFollowsTheSwitch()
    {
        // A source that reports what a test feeds it while it runs.
        struct FedSource : MotionSource {
            using MotionSource::MotionSource;
            // Only records the state and the period. Samples come from feed, which stays silent
            // while the source is stopped, as a real sensor would.
            void start(int period) override { on = true; periodMs = period; }
            void stop() override { on = false; }
            bool active() const override { return on; }
            void feed(double x, double y) { if (on) emit sample(x, y, 0); }
            bool on = false;
            int periodMs = 0;
        };
        FedSource *source = nullptr;
        // Has to be set before the service and the stage are built, since the source is created on
        // the way. The lambda writes to a local variable by reference, so the factory is cleared
        // again below, before that variable goes out of scope.
        MotionSource::setFactory([&source](QObject *parent) { return source = new FedSource(parent); });
        GyroscopeService *gyro = GyroscopeService::registerService();
        gyro->toggleGyroscope(false);
        std::unique_ptr<TNofficialRBTState> stage(makeStage("26", "1"));
        stage->showFigure(standInFigure());
        MotionSource::setFactory({});
        QVERIFY(source);
        // Off from the start: nothing moves the control bone.
        QVERIFY(!source->active());
        source->feed(5, 5);
        // The offset has no value until a first sample arrives, which is not the same as an offset
        // of zero.
        QVERIFY(!stage->targetOffset());
        // On: samples every 17 ms move it; off again: it stays where it was.
        gyro->toggleGyroscope(true);
        QVERIFY(source->active());
        QCOMPARE(source->periodMs, 17);
        source->feed(1, 0);
        // The first sample starts from zero: 0.1 * 1 * 25 = 2.5, with x negated.
        QCOMPARE(*stage->targetOffset(), QPointF(-2.5, 0));
        gyro->toggleGyroscope(false);
        QVERIFY(!source->active());
        source->feed(1, 0);
        stage->advance(0.1); // places the bone for the next frame
        stage->advance(0.1);
        QCOMPARE(stage->boneWorldPosition("PM")->x(), -2.5);
        // On again: the filter goes on from where it was.
        gyro->toggleGyroscope(true);
        source->feed(1, 0);
        // Nine tenths of the old position plus a new step: -2.25 - 2.5 = -4.75. A filter restarted
        // by the switch would give -2.5 again.
        QCOMPARE(stage->targetOffset()->x(), -2.5 - 2.5 * 0.9);
        gyro->toggleGyroscope(false);
    }

    // The singleton is reset after saving, so the stage has to get the values from storage. With a
    // sensitivity of 10 a tilt of 1 settles at -10, where tiltMovesTheControlBone reaches -25
    // without saved values.
    void storedCoefficientsApplyFromTheStart()
    {
        TNTODO::instance()->saveScaleFactor(10);
        TNTODO::instance()->saveMaxEffect(35);
        TNTODO::instance()->resetForTesting();
        std::unique_ptr<TNofficialRBTState> stage(makeStage("26", "1"));
        stage->showFigure(standInFigure());
        for (int i = 0; i < 300; ++i)
            stage->handleGyroscopeEvent(1, 0, 0);
        QVERIFY(qAbs(stage->targetOffset()->x() + 10) < 1e-3);
    }

    void pressPoints()
    {
        std::unique_ptr<TNofficialRBTState> stage(makeStage("26", "1"));
        QCOMPARE(stage->viewToSkeleton(QPointF(10, 10)), QPointF()); // nothing loaded
        stage->showFigure(standInFigure());
        const QPointF bone = *stage->boneWorldPosition("click_point");
        // The two conversions have to be inverses of each other, because a press is turned into
        // skeleton units before it is compared with the bone.
        const QPointF onScreen = stage->skeletonToView(bone);
        QVERIFY(QRectF(0, 0, 390, 844).contains(onScreen));
        const QPointF back = stage->viewToSkeleton(onScreen);
        QVERIFY(qAbs(back.x() - bone.x()) < 1e-6 && qAbs(back.y() - bone.y()) < 1e-6);
        // Up on screen is up in the skeleton.
        QVERIFY(stage->viewToSkeleton(onScreen - QPointF(0, 50)).y() > bone.y());
        // The figure fits the box: its setup bounds touch two opposite sides.
        const QRectF b = standInFigure()->setupBounds;
        const QPointF tl = stage->skeletonToView(QPointF(b.left(), b.bottom()));
        const QPointF br = stage->skeletonToView(QPointF(b.right(), b.top()));
        QVERIFY(qAbs(tl.y()) < 1e-6 && qAbs(br.y() - 844) < 1e-6);
        // The height decides the scale here, so there is a margin at the sides, and the figure is
        // centred on 390 / 2 = 195.
        QVERIFY(tl.x() > 0 && qAbs((tl.x() + br.x()) / 2 - 195) < 1e-6);
    }

    void characterEighteenIsTinted()
    {
        // The same figure painted for 27 and for 18 with a red-to-red palette gradient: 18's
        // pixels are reddened, the space around both stays empty.
        auto paint = [this](const QString &botID) {
            std::unique_ptr<TNofficialRBTState> stage(makeStage(botID, "1"));
            // The same red at both ends makes the result independent of where on the gradient a
            // pixel falls. Character 27 gets the same colours and must stay untinted, so the
            // character's number decides and not the properties.
            stage->setProperty("tintStart", QColor(Qt::red));
            stage->setProperty("tintEnd", QColor(Qt::red));
            stage->showFigure(standInFigure());
            QImage image(390, 844, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            // Called directly on an image, so the check needs no rendered window.
            stage->paint(&painter);
            painter.end();
            const QPoint head = stage->skeletonToView(*stage->boneWorldPosition("click_point")).toPoint() + QPoint(30, 0);
            return std::make_pair(image.pixelColor(head), image.pixelColor(5, 5));
        };
        const auto [plain, plainCorner] = paint("27");
        const auto [tinted, tintedCorner] = paint("18");
        QCOMPARE(plainCorner.alpha(), 0);
        QCOMPARE(tintedCorner.alpha(), 0);
        QVERIFY(plain.alpha() > 200 && tinted.alpha() > 200);
        // Green tells the two apart: a light pixel has plenty of it, and a red tint takes nearly
        // all of it away while red stays high.
        QVERIFY2(plain.green() > 150 && tinted.green() < 20 && tinted.red() > 150,
                 qPrintable(plain.name() + " " + tinted.name()));
    }

    void fakeErrorScript()
    {
        // Six texts of 9, 9, 9, 8, 8 and 10 lines, message lines in both languages.
        const QStringList texts = TNfakeError::messages();
        QCOMPARE(texts.size(), 6);
        // Each text ends with a line break, so split gives an empty last piece that is counted
        // too: 9 means eight lines and that piece.
        const QList<int> lines = {9, 9, 9, 8, 8, 10};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(texts.at(i).split('\n').size(), lines.at(i));
            QVERIFY(texts.at(i).endsWith('\n'));
            for (const QString &line : texts.at(i).split('\n')) {
                if (line.trimmed().isEmpty())
                    continue;
                QVERIFY2(line.startsWith("> ") || line.startsWith("Progress:") || line.startsWith("  "), qPrintable(line));
                if (line.startsWith("> "))
                    QVERIFY2(line.contains("  // "), qPrintable(line));
            }
        }
        // Each text ends in a line break, so joining them without a separator does not merge
        // lines. The mark appears once in the whole script, which is why the run below shows a
        // single eye.
        QCOMPARE(texts.join(QString()).split('\n').filter("[^ ^]").size(), 1);
    }

    void fakeErrorRuns()
    {
        // Without a figure the text still runs to its end.
        TnOfficialEasterEgg::setTimeScale(0.001);
        TNfakeError screen(nullptr, nullptr);
        QSignalSpy finished(&screen, &TNfakeError::finished);
        QStringList bars;
        // The newest line is the first in the list. A bar's step may change that line or insert a
        // new one, so both signals are collected to get every step.
        connect(&screen, &QAbstractItemModel::dataChanged, this, [&] {
            const QString newest = TNfakeError::shown(screen.displayLines().first());
            if (newest.contains("Progress:") && !newest.startsWith(' '))
                bars << newest;
        });
        connect(&screen, &QAbstractItemModel::rowsInserted, this, [&] {
            const QString newest = TNfakeError::shown(screen.displayLines().first());
            if (newest.contains("Progress:") && !newest.startsWith(' '))
                bars << newest;
        });
        screen.start();
        QVERIFY(screen.running());
        QVERIFY(finished.wait(20000));
        TnOfficialEasterEgg::setTimeScale(1);
        QVERIFY(!screen.running());
        // The first bar counts from 0 to 30 in 16 steps.
        QCOMPARE(bars.first(), QStringLiteral("Progress: [----------] 0% "));
        QCOMPARE(bars.at(15), QStringLiteral("Progress: [###-------] 30% "));
        // The counts fit bars that start at 0 and rise by 2, to 30, 50, 70, 90 and 100: 30 / 2 + 1
        // = 16, 50 / 2 + 1 = 26 and so on, 175 in all.
        QCOMPARE(bars.size(), 16 + 26 + 36 + 46 + 51);
        // One eye, right after the red line; blank lines are line breaks.
        const QList<TNfakeError::Line> &lines = screen.displayLines();
        int eyes = 0;
        for (int i = 0; i < lines.size(); ++i) {
            // The eye is a line of one cell whose character is the word IMAGE instead of a letter.
            const bool image = lines.at(i).size() == 1 && lines.at(i).first().character == "IMAGE";
            if (!image)
                continue;
            ++eyes;
            // With the newest line first, i + 1 is the line shown just before the eye.
            QVERIFY(screen.data(screen.index(i + 1), TNfakeError::ErrorRole).toBool());
        }
        QCOMPARE(eyes, 1);
        QCOMPARE(lines.last().first().character, QStringLiteral(">"));
        // The newest line is blank: its cell holds a line break, which shown leaves out of the
        // text.
        QVERIFY(TNfakeError::shown(lines.first()).isEmpty());
        QCOMPARE(lines.first().last().character, QStringLiteral("\n"));
    }
};

// Supplies main with an application object, which the window and the event loop need. The moc
// output is included after it because a Q_OBJECT class defined in a .cpp file has no header for
// moc to work from.
QTEST_MAIN(TestOfficialStage)
#include "tst_official_stage.moc"
