#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "platform/skeleton/skeleton_atlas.h"

// The skeleton as its JSON file describes it: bones with their setup pose, slotList in drawing order,
// the default skin's region attachments and the animations. Only what an animated figure without
// deformation needs is read; a file that asks for more (meshes, constraints, deform timelines) is
// refused with a reason rather than drawn wrongly.
namespace Skeleton {

struct BoneData {
    QString name;
    int parent = -1;     // index of an earlier bone, -1 for a root
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct RegionAttachment {
    QString name;        // the name in the skin
    QString path;        // the atlas region
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    QColor color = Qt::white;
    int region = -1; // index into the atlas's regions, bound when the atlas is attached
};

struct SlotData {
    QString name;
    int bone = 0;
    QColor color = Qt::white;
    QString attachment;  // shown in the setup pose; "" for none
};

// One key of a timeline: a time and up to four values; `stepped` holds the value until the next.
struct Key {
    double time = 0;
    double v[4] = {0, 0, 0, 0};
    bool stepped = false;
};

struct BoneTimeline {
    enum class Kind { rotate, translate, scale, shear };
    int bone = 0;
    Kind kind = Kind::rotate;
    QList<Key> keys;
};

struct AttachmentKey {
    double time = 0;
    QString name; // "" hides the slot
};

struct SlotTimeline {
    int slot = 0;
    QList<Key> colors;          // r, g, b, a in 0..1
    QList<AttachmentKey> attachments;
};

struct Animation {
    QString name;
    double duration = 0; // seconds
    QList<BoneTimeline> bones;
    QList<SlotTimeline> slotList;
};

struct SkeletonData {
    QList<BoneData> bones;
    QList<SlotData> slotList;
    // slot index -> attachment name -> attachment (the default skin)
    QList<QHash<QString, RegionAttachment>> attachments;
    QList<Animation> animations;
    int findBone(const QString &name) const;
    int findSlot(const QString &name) const;
    const Animation *findAnimation(const QString &name) const;
    const RegionAttachment *attachment(int slot, const QString &name) const;
    // Binds every attachment to its atlas region; false with the reason when one is missing.
    bool bindAtlas(const Atlas &atlas, QString *error = nullptr);
};

inline constexpr qsizetype kMaxSkeletonBytes = 8 << 20;
inline constexpr int kMaxBones = 1000;
inline constexpr int kMaxSlots = 1000;
inline constexpr int kMaxKeys = 200000;

// Reads a skeleton file; none with the reason in `error` when it is not one this reader draws.
std::optional<SkeletonData> readSkeleton(const QByteArray &json, QString *error = nullptr);

} // namespace Skeleton
