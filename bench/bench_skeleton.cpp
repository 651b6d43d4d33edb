// The official stage's frame update for a 50-bone figure: the tracks posed from the setup pose,
// world transforms and the quads to draw, next to the 16.7 ms a frame has at 60 Hz. Run:
//   cmake --build build --target bench_skeleton && build/bench/bench_skeleton
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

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

int main()
{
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
    return 0;
}
