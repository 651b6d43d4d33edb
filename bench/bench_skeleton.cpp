// The official stage with a 50-bone figure:
//   1. its frame update (the tracks posed from the setup pose, world transforms and the quads to
//      draw), next to the 16.7 ms a frame has at 60 Hz;
//   2. the stage item drawing the figure for 600 frames into a phone-sized picture (update, pose
//      and paint, as each frame of the chat does; the tinted figure too), cost per frame beside
//      drawing the same quads alone (the same pictures with the same transforms, worked out
//      beforehand).
// Run:
//   cmake --build build --target bench_skeleton && QT_QPA_PLATFORM=offscreen build/bench/bench_skeleton
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "features/aichat/stage/official_stage.h"
#include "platform/skeleton/skeleton_atlas.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_pose.h"

namespace {

// A chain-and-fan figure: 50 bones, a slot with a picture on each, four looping animations
// that key every bone (rotation, translation, scale) and every slot's colour.
QByteArray figure(int bones)
{
    QJsonArray boneList{QJsonObject{{"name", "root"}}};
    QJsonArray slotList;
    QJsonObject attachments;
    for (int i = 1; i < bones; ++i) {
        const QString name = QStringLiteral("b%1").arg(i);
        const QString parent = i < 5 ? QStringLiteral("root") : QStringLiteral("b%1").arg(i - 4);
        boneList.append(QJsonObject{{"name", name}, {"parent", parent}, {"x", 3}, {"y", 12}, {"rotation", i % 7}});
        slotList.append(QJsonObject{{"name", name}, {"bone", name}, {"attachment", "part"}});
        attachments.insert(name, QJsonObject{{"part", QJsonObject{{"width", 20}, {"height", 30}}}});
    }
    QJsonObject animations;
    for (const char *name : {"breath", "normal", "dressed", "easterEgg_IN1"}) {
        QJsonObject boneTimelines, slotTimelines;
        for (int i = 1; i < bones; ++i) {
            QJsonArray rotate, translate, scale, colour;
            for (int k = 0; k <= 8; ++k) {
                const double t = k * 0.25;
                rotate.append(QJsonObject{{"time", t}, {"value", (k % 3) * 5}});
                translate.append(QJsonObject{{"time", t}, {"x", k % 2}, {"y", k % 4}});
                scale.append(QJsonObject{{"time", t}, {"x", 1 + 0.01 * k}, {"y", 1}});
                colour.append(QJsonObject{{"time", t}, {"color", k % 2 ? "ffffffff" : "ffeeddcc"}});
            }
            boneTimelines.insert(QStringLiteral("b%1").arg(i), QJsonObject{{"rotate", rotate}, {"translate", translate}, {"scale", scale}});
            slotTimelines.insert(QStringLiteral("b%1").arg(i), QJsonObject{{"rgba", colour}});
        }
        animations.insert(QLatin1String(name), QJsonObject{{"bones", boneTimelines}, {"slots", slotTimelines}});
    }
    const QJsonObject root{{"bones", boneList}, {"slots", slotList},
                           {"skins", QJsonArray{QJsonObject{{"name", "default"}, {"attachments", attachments}}}},
                           {"animations", animations}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

} // namespace

struct Drawn {
    QTransform transform;
    double opacity;
    QRectF source;
};

// Cost per frame of the stage item drawing `frames` frames, and of drawing the same quads alone.
std::pair<double, double> drawing(const std::shared_ptr<OfficialFigure> &figure, const QString &botID, int frames)
{
    const QSize size(390, 844);
    TNofficialRBTState stage;
    stage.setBotID(botID);
    stage.setSize(QSizeF(size));
    stage.showFigure(figure);
    QImage target(size, QImage::Format_ARGB32_Premultiplied);

    // The floor: the quads of the same frames, placed beforehand with the stage's own fit.
    Skeleton::Pose pose(figure->data);
    pose.setAnimation(0, "breath", true);
    pose.setAnimation(1, "normal", true);
    pose.setAnimation(2, "dressed", true);
    pose.update(0);
    const QRectF b = figure->setupBounds;
    const double scale = std::min(size.width() / b.width(), size.height() / b.height());
    const double offX = -b.left() + (size.width() / scale - b.width()) / 2;
    const double offY = b.bottom() + (size.height() / scale - b.height()) / 2;
    std::vector<std::vector<Drawn>> plan(frames);
    for (int f = 0; f < frames; ++f) {
        pose.update(1.0 / 60);
        for (const Skeleton::DrawQuad &q : pose.drawQuads(figure->atlas)) {
            const QRectF r(figure->atlas.regions.at(q.region).bounds);
            QPolygonF from, to;
            from << r.topLeft() << r.topRight() << r.bottomRight() << r.bottomLeft();
            for (const QPointF &c : q.corners)
                to << QPointF((c.x() + offX) * scale, (offY - c.y()) * scale);
            QTransform t;
            if (QTransform::quadToQuad(from, to, t))
                plan[f].push_back({t, q.color.alphaF(), r});
        }
    }

    QElapsedTimer timer;
    timer.start();
    for (int f = 0; f < frames; ++f) {
        stage.advance(1.0 / 60);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        stage.paint(&painter);
    }
    const double stageMs = timer.nsecsElapsed() / 1e6 / frames;

    const QImage &page = figure->pages.constFirst();
    timer.restart();
    for (int f = 0; f < frames; ++f) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Drawn &d : plan[f]) {
            painter.setTransform(d.transform);
            painter.setOpacity(d.opacity);
            painter.drawImage(d.source, page, d.source);
        }
    }
    const double floorMs = timer.nsecsElapsed() / 1e6 / frames;
    return {stageMs, floorMs};
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int bones = 50;
    QString error;
    auto data = Skeleton::readSkeleton(figure(bones), &error);
    auto atlas = Skeleton::readAtlas("figure.png\nsize: 64,64\npart\n  bounds: 0, 0, 20, 30\n", &error);
    if (!data || !atlas || !data->bindAtlas(*atlas, &error)) {
        std::fprintf(stderr, "figure refused: %s\n", qPrintable(error));
        return 1;
    }
    Skeleton::Pose pose(std::make_shared<const Skeleton::SkeletonData>(std::move(*data)));
    pose.setAnimation(0, "breath", true);
    pose.setAnimation(1, "normal", true);
    pose.setAnimation(2, "dressed", true);
    pose.setAnimation(3, "easterEgg_IN1", true);

    const int frames = 20000;
    qsizetype quads = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) {
        pose.update(1.0 / 60);
        pose.setBoneLocal("b1", i % 10, 0);
        quads += pose.drawQuads(*atlas).size();
    }
    const double perFrameMs = timer.nsecsElapsed() / 1e6 / frames;
    const double budgetMs = 1000.0 / 60;
    std::printf("bones: %d, tracks: 4, quads per frame: %lld\n", bones, static_cast<long long>(quads / frames));
    std::printf("frame update: %.4f ms (budget %.1f ms, %.2f%% of it)\n", perFrameMs, budgetMs, 100 * perFrameMs / budgetMs);

    // 2. drawing, on a page of pictures 64 by 64
    const QByteArray atlasText("figure.png\nsize: 64,64\npart\n  bounds: 0, 0, 20, 30\n");
    QImage page(64, 64, QImage::Format_ARGB32_Premultiplied);
    page.fill(QColor(200, 150, 120));
    auto made = OfficialFigureLoader::assemble(atlasText, figure(bones), {page}, &error);
    if (!made) {
        std::fprintf(stderr, "figure refused: %s\n", qPrintable(error));
        return 1;
    }
    const int drawFrames = 600;
    // Five rounds, the stage and the floor taking turns; medians.
    for (const char *bot : {"3", "18"}) {
        std::vector<double> stage, floor;
        for (int round = 0; round < 5; ++round) {
            const auto [stageMs, floorMs] = drawing(made, QString::fromLatin1(bot), drawFrames);
            stage.push_back(stageMs);
            floor.push_back(floorMs);
        }
        std::sort(stage.begin(), stage.end());
        std::sort(floor.begin(), floor.end());
        std::printf("%s figure, %d frames of 390 x 844, median of 5: stage %.3f ms per frame, the same quads alone %.3f ms, ratio %.2f\n",
                    qstrcmp(bot, "18") == 0 ? "tinted" : "plain", drawFrames, stage[2], floor[2], stage[2] / floor[2]);
    }
    return 0;
}
