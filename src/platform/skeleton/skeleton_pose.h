#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

#include "platform/skeleton/skeleton_data.h"

// A posed figure: one skeleton instance with its bones' local and world transforms, its slotList,
// and the animation tracks that pose it. Skeleton coordinates have y upwards.
namespace Skeleton {

struct Bone {
    const BoneData *data = nullptr;
    int index = 0;
    int parent = -1;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform: world = (a b; c d) * local + (worldX, worldY).
    double a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    // A point of the world into this bone's local space (the space of its children).
    QPointF worldToLocal(QPointF world) const;
    QPointF localToWorld(QPointF local) const;
};

struct Slot {
    int bone = 0;
    QColor color;
    QString attachment;
};

// What one track plays.
struct TrackEntry {
    const Animation *animation = nullptr;
    bool loop = false;
    double time = 0; // seconds since it was set
    bool complete() const { return animation && !loop && time >= animation->duration; }
};

// One attachment ready to draw: its atlas region and the four corners in skeleton coordinates,
// in the order top-left, top-right, bottom-right, bottom-left of the picture.
struct DrawQuad {
    int region = -1;
    QPointF corners[4];
    QColor color;
};

class Pose
{
public:
    static constexpr int kTracks = 8;

    explicit Pose(std::shared_ptr<const SkeletonData> data);

    const SkeletonData &data() const { return *m_data; }
    QList<Bone> &bones() { return m_bones; }
    const QList<Bone> &bones() const { return m_bones; }
    const QList<Slot> &slotList() const { return m_slots; }

    Bone *findBone(const QString &name);
    const Bone *findBone(const QString &name) const;
    Bone *parentOf(const Bone &bone);
    // Sets a bone's local position and keeps it there over later frames' animations.
    void setBoneLocal(const QString &name, double x, double y);

    // Tracks: a higher track is applied over a lower one. False when the name is unknown or the
    // track is out of range; the track then keeps what it played.
    bool setAnimation(int track, const QString &name, bool loop);
    bool setAnimation(int track, const Animation *animation, bool loop);
    void clearTrack(int track);
    const TrackEntry *current(int track) const;

    // Moves time on by `seconds`, poses the figure from the setup pose and the tracks, and
    // computes world transforms.
    void update(double seconds);
    void setToSetupPose();
    void applyTracks();
    void updateWorldTransforms();

    // The visible attachments, in drawing order, posed in skeleton coordinates.
    QList<DrawQuad> drawQuads(const Atlas &atlas) const;
    // The same into `out`, reusing its storage (a frame allocates nothing once it has grown).
    void drawQuads(const Atlas &atlas, QList<DrawQuad> &out) const;
    // The bounds of what the setup pose shows (a fresh instance, no animation).
    static QRectF setupBounds(std::shared_ptr<const SkeletonData> data, const Atlas &atlas);

private:
    std::shared_ptr<const SkeletonData> m_data;
    QList<Bone> m_bones;
    QList<Slot> m_slots;
    TrackEntry m_tracks[kTracks];
    QHash<int, QPointF> m_heldLocal;
};

// Value of a timeline at `time` (linear between keys, held by stepped keys and past both ends).
void sampleKeys(const QList<Key> &keys, double time, int count, double out[4]);

} // namespace Skeleton
