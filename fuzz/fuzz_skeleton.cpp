// The readers of the animation files downloaded from the service: the JSON skeleton and the text
// atlas, then a figure posed from both (every animation on the tracks, world transforms, the
// quads to draw), as the chat page's stage does it.
//
// Input: the skeleton, then a line "\n--atlas--\n", then the atlas. Without the line the whole
// input is read as each of the two.
#include "fuzz_support.h"

#include "platform/skeleton/skeleton_atlas.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_pose.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = FuzzSupport::input(data, size, 256 * 1024);
    if (!bytes)
        return 0;
    static const QByteArray separator("\n--atlas--\n");
    const qsizetype split = bytes->indexOf(separator);
    const QByteArray skeletonText = split < 0 ? *bytes : bytes->left(split);
    const QByteArray atlasText = split < 0 ? *bytes : bytes->mid(split + separator.size());

    QString error;
    const std::optional<Skeleton::Atlas> atlas = Skeleton::readAtlas(atlasText, &error);
    std::optional<Skeleton::SkeletonData> skeleton = Skeleton::readSkeleton(skeletonText, &error);
    if (!atlas || !skeleton || !skeleton->bindAtlas(*atlas, &error))
        return 0;
    auto shared = std::make_shared<const Skeleton::SkeletonData>(std::move(*skeleton));
    (void)Skeleton::Pose::setupBounds(shared, *atlas);
    Skeleton::Pose pose(shared);
    int track = 0;
    for (const Skeleton::Animation &animation : shared->animations) {
        pose.setAnimation(track, &animation, track % 2 == 0);
        track = (track + 1) % Skeleton::Pose::kTracks;
    }
    for (const double step : {0.0, 0.016, 0.5, 3.0, 1e9}) {
        pose.update(step);
        (void)pose.drawQuads(*atlas);
    }
    return 0;
}
