/*
 * Checks atlas parsing, skeleton parsing, posing and key sampling against small texts held in
 * memory, so no picture file is opened. The path under test runs from text to data to pose:
 * `readAtlas` and `readSkeleton` yield data or an error text, `bindAtlas` ties a skeleton's
 * attachments to atlas regions, and a `Pose` built on that data is advanced by `update` and read
 * back. Tests that draw or measure bind the atlas before building or measuring the pose. Each test
 * parses its own copy, so the constants below are the only thing shared, and changing a number
 * there shifts expected values in several tests.
 */
#include <QtTest>

#include "platform/skeleton/skeleton_atlas.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_pose.h"

using namespace Skeleton;

namespace {

// The same page as `kNewerAtlas` in the longer layout, with a leading blank line and a separate
// entry for each property. The two must keep describing identical regions, because `atlasLayouts`
// holds both to one set of expected values.
const QByteArray kOlderAtlas =
    "\nfigure.png\nsize: 128,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "body\n  rotate: false\n  xy: 2, 2\n  size: 40, 60\n  orig: 40, 60\n  offset: 0, 0\n  index: -1\n"
    "head\n  rotate: true\n  xy: 50, 2\n  size: 30, 20\n  orig: 32, 22\n  offset: 1, 1\n  index: -1\n";

// Here `bounds` packs position and size into one entry, and `offsets` packs the offset and then
// the original size, so 1, 1, 32, 22 equals `offset: 1, 1` with `orig: 32, 22`. The body has no
// `offsets`, which makes the test prove that the original size falls back to the region's own 40
// by 60.
const QByteArray kNewerAtlas =
    "figure.png\n\tsize: 128, 64\n\tfilter: Linear, Linear\n\tpma: true\n"
    "body\n\tbounds: 2, 2, 40, 60\n"
    "head\n\tbounds: 50, 2, 30, 20\n\toffsets: 1, 1, 32, 22\n\trotate: 90\n";

// Two bones under a root, a slot on each, a breath that scales the body, an emotion that turns
// the head, and a hide animation on the head's slot.
const QByteArray kSkeleton = R"({
  "skeleton": {"spine": "4.1.00", "width": 40, "height": 80},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 30},
    {"name": "PM", "parent": "body", "x": 0, "y": 40, "rotation": 90},
    {"name": "click_point", "parent": "PM", "x": 10}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "head", "bone": "PM", "attachment": "head", "color": "ffffff80"}
  ],
  "skins": [{"name": "default", "attachments": {
    "body": {"body": {"width": 40, "height": 60}},
    "head": {"head": {"width": 30, "height": 20, "x": 5}}
  }}],
  "animations": {
    "breath": {"bones": {"body": {"scale": [{"y": 1}, {"time": 1, "y": 1.2}, {"time": 2, "y": 1}]}}},
    "happy": {"bones": {"PM": {"rotate": [{"value": 0}, {"time": 0.5, "value": 20}]},
                        "body": {"scale": [{"x": 2, "y": 2}]}}},
    "hide": {"slots": {"head": {"attachment": [{"time": 0.25, "name": null}],
                                "rgba": [{"color": "ff000000", "curve": "stepped"}, {"time": 1, "color": "ff0000ff"}]}}}
  }
})";

} // namespace

// Qt Test runs the private slots as tests. One with a `_data` partner runs once per row that
// partner adds, and `QFETCH` must use the column's exact name and type.
class TstSkeleton : public QObject
{
    Q_OBJECT

private slots:
    void atlasLayouts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("older") << kOlderAtlas;
        QTest::newRow("newer") << kNewerAtlas;
    }
    void atlasLayouts()
    {
        QFETCH(QByteArray, text);
        QString error;
        const auto atlas = readAtlas(text, &error);
        // A failed `QVERIFY2` returns from the test function, so the dereferences below are
        // reached only with a parsed atlas.
        QVERIFY2(atlas, qPrintable(error));
        QCOMPARE(atlas->pages.size(), 1);
        QCOMPARE(atlas->pages.first().name, QStringLiteral("figure.png"));
        QCOMPARE(atlas->pages.first().size, QSize(128, 64));
        QCOMPARE(atlas->regions.size(), 2);
        const AtlasRegion *body = atlas->find(QStringLiteral("body"));
        QVERIFY(body);
        QCOMPARE(body->bounds, QRect(2, 2, 40, 60));
        QCOMPARE(body->original, QSize(40, 60));
        // A turned region is stored the other way round in its page.
        const AtlasRegion *head = atlas->find(QStringLiteral("head"));
        QVERIFY(head && head->rotated);
        // The file gives the head as 30 by 20 before turning. `bounds` is the area covered in the
        // page, hence 20 wide and 30 high, while `packedWidth` still answers 30, the width of the
        // upright picture.
        QCOMPARE(head->bounds, QRect(50, 2, 20, 30));
        QCOMPARE(head->packedWidth(), 30);
        QCOMPARE(head->original, QSize(32, 22));
        QCOMPARE(head->offset, QPoint(1, 1));
    }

    // Each row pairs a text with a fragment of the error it must cause. The fragment matters as
    // much as the refusal: it shows that the text failed for the intended reason and not for some
    // other flaw.
    void atlasRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << "no page";
        QTest::newRow("page only") << QByteArray("figure.png\nsize: 10,10\n") << "no region";
        // The second number of `xy` is absent, and so is any size; the expected reason pins down
        // that the malformed number is the one reported.
        QTest::newRow("truncated number") << QByteArray("figure.png\nsize: 128,64\nbody\n  xy: 2,\n") << "bad xy";
        // The region starts inside the page, but 40 + 40 = 80 passes its edge at 64, so checking
        // the corner alone would not catch it.
        QTest::newRow("outside page") << QByteArray("figure.png\nsize: 64,64\nbody\n  bounds: 40, 40, 40, 40\n") << "outside its page";
        QTest::newRow("negative") << QByteArray("figure.png\nsize: 64,64\nbody\n  bounds: -4, 0, 10, 10\n") << "outside its page";
        QTest::newRow("no size") << QByteArray("figure.png\nsize: 64,64\nbody\n  xy: 1, 1\n") << "no size";
        QTest::newRow("odd rotation") << QByteArray("figure.png\nsize: 64,64\nbody\n  bounds: 0,0,4,4\n  rotate: 45\n") << "rotation";
        QTest::newRow("path in page name") << QByteArray("../../secret.png\nsize: 64,64\nbody\n  bounds: 0,0,4,4\n") << "plain file name";
        QTest::newRow("huge size") << QByteArray("figure.png\nsize: 99999999,64\nbody\n  bounds: 0,0,4,4\n") << "page size";
        // The length is given explicitly because the array ends in zero bytes, which a plain C
        // string conversion would cut off.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "not text";
        // One byte over the limit, the smallest input that must be refused for its length.
        QTest::newRow("too long") << QByteArray(kMaxAtlasBytes + 1, 'a') << "larger";
    }
    void atlasRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!readAtlas(text, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void skeletonReads()
    {
        QString error;
        const auto data = readSkeleton(kSkeleton, &error);
        QVERIFY2(data, qPrintable(error));
        QCOMPARE(data->bones.size(), 4);
        QCOMPARE(data->bones.at(data->findBone("PM")).parent, data->findBone("body"));
        QCOMPARE(data->slotList.size(), 2);
        // The colour text is red, green, blue, alpha, so the last pair of `ffffff80` is the alpha.
        QCOMPARE(data->slotList.at(1).color.alpha(), 0x80);
        QCOMPARE(data->animations.size(), 3);
        // A duration is the latest key time over all of an animation's timelines. In `hide` the
        // attachment timeline ends at 0.25 but the colour one at 1, giving 1.0; in `happy` the
        // lone scale key at 0 does not shorten the 0.5 of the rotation.
        QCOMPARE(data->findAnimation("breath")->duration, 2.0);
        QCOMPARE(data->findAnimation("happy")->duration, 0.5);
        QCOMPARE(data->findAnimation("hide")->duration, 1.0);
        // Older files keep skins in a map and name a rotation "angle".
        const QByteArray older = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"a"}],
            "skins":{"default":{"s":{"a":{"width":4,"height":4}}}},
            "animations":{"turn":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":90}]}}}}})";
        const auto old = readSkeleton(older, &error);
        QVERIFY2(old, qPrintable(error));
        QCOMPARE(old->findAnimation("turn")->bones.first().keys.last().v[0], 90.0);
        QVERIFY(old->attachment(0, "a"));
    }

    // Works like `atlasRefused_data`: apart from the flaw being tested, a row is kept minimal, so
    // the expected fragment identifies the check that stopped it.
    void skeletonRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated") << kSkeleton.left(kSkeleton.size() / 2) << "not JSON";
        QTest::newRow("array") << QByteArray("[1,2]") << "not a JSON object";
        QTest::newRow("no bones") << QByteArray(R"({"bones":[]})") << "no bones";
        QTest::newRow("unknown parent") << QByteArray(R"({"bones":[{"name":"a","parent":"b"}]})") << "unknown parent";
        QTest::newRow("twice") << QByteArray(R"({"bones":[{"name":"a"},{"name":"a"}]})") << "unique";
        // A number written as a JSON string is refused, not converted, even though "12" would
        // parse.
        QTest::newRow("text for number") << QByteArray(R"({"bones":[{"name":"a","x":"12"}]})") << "not a number";
        QTest::newRow("slot on no bone") << QByteArray(R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"z"}]})") << "unknown bone";
        // Width and height are valid here, so the attachment's type is the only ground for
        // refusal.
        QTest::newRow("mesh") << QByteArray(R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
            "skins":[{"name":"default","attachments":{"s":{"m":{"type":"mesh","width":1,"height":1}}}}]})") << "mesh";
        QTest::newRow("ik") << QByteArray(R"({"bones":[{"name":"a"}],"ik":[{"name":"k"}]})") << "constraints";
        QTest::newRow("deform") << QByteArray(R"({"bones":[{"name":"a"}],"animations":{"x":{"deform":{}}}})") << "deform";
        QTest::newRow("keys backwards") << QByteArray(R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[{"time":1},{"time":0.5}]}}}}})") << "out of order";
        // A first key before zero has no earlier key to be compared with, yet it is reported in
        // the same words as keys that run backwards.
        QTest::newRow("negative time") << QByteArray(R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"translate":[{"time":-1}]}}}}})") << "out of order";
        QTest::newRow("animation on no bone") << QByteArray(R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"q":{}}}}})") << "unknown bone";
        QTest::newRow("missing setup attachment") << QByteArray(R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","attachment":"gone"}]})") << "missing attachment";
        // The text has the right length of eight characters, so it is the non-hexadecimal digits
        // that must be noticed.
        QTest::newRow("bad colour") << QByteArray(R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"zzzzzzzz"}]})") << "colour";
        QTest::newRow("too long") << QByteArray(kMaxSkeletonBytes + 1, ' ') << "larger";
    }
    void skeletonRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!readSkeleton(json, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void atlasBinding()
    {
        auto data = readSkeleton(kSkeleton);
        QVERIFY(data);
        QString error;
        QVERIFY(data->bindAtlas(*readAtlas(kNewerAtlas), &error));
        const QByteArray lacking = "figure.png\nsize: 128,64\nbody\n  bounds: 2,2,40,60\n";
        // Binding again to an atlas without the head must fail even though the first binding
        // succeeded, and the error has to name the missing region.
        QVERIFY(!data->bindAtlas(*readAtlas(lacking), &error));
        QVERIFY(error.contains("head"));
    }

    void worldTransforms()
    {
        auto data = std::make_shared<SkeletonData>(*readSkeleton(kSkeleton));
        // No `update` is called: a new pose must already have its world transforms worked out from
        // the setup values.
        Pose pose(data);
        // PM sits 40 above the body (30 above the root), turned a quarter; click_point is 10
        // along PM's x axis, which now points up.
        const Bone *cp = pose.findBone("click_point");
        QVERIFY(cp);
        // `QCOMPARE` on doubles uses a relative tolerance, which is useless around zero. A quarter
        // turn leaves a tiny rounding remainder in x, so both sides are shifted by 1. The height
        // is 30 + 40 + 10 = 80.
        QCOMPARE(cp->worldX + 1, 1.0);
        QCOMPARE(cp->worldY, 80.0);
        QCOMPARE(pose.parentOf(*pose.findBone("PM"))->data->name, QStringLiteral("body"));
        QVERIFY(!pose.parentOf(*pose.findBone("root")));
    }

    // PM's origin is at (0, 70) and a local point (x, y) lands at (-y, 70 + x). World (0, 80)
    // therefore gives local (10, 0), and world (-5, 70) gives (0, 5).
    void worldToLocal_data()
    {
        QTest::addColumn<QString>("bone");
        QTest::addColumn<QPointF>("world");
        QTest::addColumn<QPointF>("local");
        QTest::newRow("root is the world") << "root" << QPointF(12, -7) << QPointF(12, -7);
        QTest::newRow("body moved up") << "body" << QPointF(0, 0) << QPointF(0, -30);
        QTest::newRow("PM turned: world up is its x") << "PM" << QPointF(0, 80) << QPointF(10, 0);
        QTest::newRow("PM turned: world left is its y") << "PM" << QPointF(-5, 70) << QPointF(0, 5);
    }
    void worldToLocal()
    {
        QFETCH(QString, bone);
        QFETCH(QPointF, world);
        QFETCH(QPointF, local);
        Pose pose(std::make_shared<SkeletonData>(*readSkeleton(kSkeleton)));
        const Bone *b = pose.findBone(bone);
        const QPointF got = b->worldToLocal(world);
        // An absolute tolerance is used since several expected coordinates are zero; the mapping
        // back must then return the starting point.
        QVERIFY2(qAbs(got.x() - local.x()) < 1e-9 && qAbs(got.y() - local.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
        const QPointF back = b->localToWorld(got);
        QVERIFY(qAbs(back.x() - world.x()) < 1e-9 && qAbs(back.y() - world.y()) < 1e-9);
    }

    void heldBonePosition()
    {
        // A bone placed by its parent's local coordinates stays there over later frames.
        Pose pose(std::make_shared<SkeletonData>(*readSkeleton(kSkeleton)));
        const QPointF target(-25, 12);
        // The body's origin is (0, 30), so the target becomes local (-25, -18). After one second
        // the breath scales the body's y by 1.2, and that point sits at 30 - 21.6 = 8.4 instead of
        // 12.
        const QPointF local = pose.findBone("body")->worldToLocal(target);
        pose.setBoneLocal("PM", local.x(), local.y());
        pose.setAnimation(0, "breath", true);
        pose.update(0.5);
        pose.update(0.5);
        // The body has been scaled by the breath, so the same local point lands elsewhere; the
        // local position is what is kept.
        QCOMPARE(pose.findBone("PM")->x, local.x());
        QCOMPARE(pose.findBone("PM")->y, local.y());
    }

    // Time accumulates on each track through the whole test, so the steps depend on their order
    // and on the exact amounts passed to `update`.
    void trackMixing()
    {
        Pose pose(std::make_shared<SkeletonData>(*readSkeleton(kSkeleton)));
        QVERIFY(pose.setAnimation(0, "breath", true));
        pose.update(1);
        QCOMPARE(pose.findBone("body")->scaleY, 1.2);
        // A higher track replaces what a lower one keys, and leaves the rest.
        QVERIFY(pose.setAnimation(1, "happy", true));
        pose.update(0.25);
        QCOMPARE(pose.findBone("body")->scaleY, 2.0);
        // Rotation keys add to the setup rotation: halfway to the key at 0.5 the value is 10, on
        // top of PM's 90. The breath, at 1.25 seconds, would give the body 1.15, but track 1 also
        // keys that scale and wins.
        QCOMPARE(pose.findBone("PM")->rotation, 100.0);
        // Looping wraps; a track played once holds its last frame.
        pose.update(0.5);
        // The looping track is at 0.75, which wraps to 0.25 in a duration of 0.5, the same moment
        // as before.
        QCOMPARE(pose.findBone("PM")->rotation, 100.0);
        QVERIFY(pose.setAnimation(1, "happy", false));
        pose.update(3);
        QCOMPARE(pose.findBone("PM")->rotation, 110.0);
        QVERIFY(pose.current(1)->complete());
        // An unknown name is refused and the track keeps what it played.
        QVERIFY(!pose.setAnimation(1, "nonexistent", true));
        QVERIFY(!pose.setAnimation(9, "happy", true));
        QCOMPARE(pose.current(1)->animation->name, QStringLiteral("happy"));
        // Clearing the upper track gives the breath back.
        pose.clearTrack(1);
        // A zero step evaluates the pose again without moving time. The breath has kept running
        // underneath to 4.75 seconds, which wraps to 0.75 and gives a scale of 1.15; PM, no longer
        // keyed, returns to its setup 90.
        pose.update(0);
        QVERIFY(pose.findBone("body")->scaleY < 1.2 && pose.findBone("body")->scaleY > 1.0);
        QCOMPARE(pose.findBone("PM")->rotation, 90.0);
    }

    void slotTimelines()
    {
        const Atlas atlas = *readAtlas(kOlderAtlas);
        auto data = std::make_shared<SkeletonData>(*readSkeleton(kSkeleton));
        QVERIFY(data->bindAtlas(atlas));
        Pose pose(data);
        QCOMPARE(pose.drawQuads(atlas).size(), 2);
        pose.setAnimation(2, "hide", false);
        pose.update(0.1);
        // At 0.1 the attachment timeline has not reached its first key at 0.25, so the setup
        // attachment stays. The stepped colour key holds alpha at 0 instead of blending towards
        // the next key, and a fully transparent slot still counts as a quad.
        QCOMPARE(pose.drawQuads(atlas).size(), 2);
        QCOMPARE(pose.slotList().at(1).color.alphaF(), 0.0f);
        pose.update(0.2);
        // Now at 0.3, past the key whose name is null, the head's slot has no attachment and
        // yields no quad.
        QCOMPARE(pose.drawQuads(atlas).size(), 1);
    }

    void setupBounds()
    {
        const Atlas atlas = *readAtlas(kOlderAtlas);
        auto data = std::make_shared<SkeletonData>(*readSkeleton(kSkeleton));
        QVERIFY(data->bindAtlas(atlas));
        // The y axis points up, so the rectangle's `top()` is its lowest y and `bottom()` its
        // highest. The head is centred at y 75 with its 30 running vertically, reaching well above
        // 60, while its width stays inside the body's 40.
        const QRectF b = Pose::setupBounds(data, atlas);
        // The body: 40 wide, 60 high, centred 30 above the root.
        QCOMPARE(b.left(), -20.0);
        QCOMPARE(b.right(), 20.0);
        QCOMPARE(b.top(), 0.0);
        // The turned head reaches above the body's top.
        QVERIFY(b.bottom() > 60);
    }

    void sampling_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<bool>("stepped");
        QTest::addColumn<double>("value");
        // Outside the keys the nearest one is held, with no extrapolation: 10 before the first and
        // 20 after the last.
        QTest::newRow("before") << -1.0 << false << 10.0;
        QTest::newRow("between") << 1.5 << false << 15.0;
        QTest::newRow("held") << 1.5 << true << 10.0;
        QTest::newRow("after") << 9.0 << false << 20.0;
    }
    void sampling()
    {
        QFETCH(double, time);
        QFETCH(bool, stepped);
        QFETCH(double, value);
        // Whether a span is stepped is decided by the key that begins it, so only the first key's
        // flag varies; the second key's flag plays no part in these rows.
        Key a{1, {10, 0, 0, 0}, stepped};
        Key b{2, {20, 0, 0, 0}, false};
        double out[4] = {};
        sampleKeys({a, b}, time, 1, out);
        QCOMPARE(out[0], value);
    }
};

// Runs with a core application only, so the tests need no display. The class is declared in a
// source file, which is why the generated moc output has to be included after it.
QTEST_GUILESS_MAIN(TstSkeleton)
#include "tst_skeleton.moc"
