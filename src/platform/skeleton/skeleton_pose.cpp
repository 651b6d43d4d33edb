/*
 * Turns skeleton data and playing animations into posed bones and textured quads. Pose keeps one
 * Bone and one Slot per entry of the shared SkeletonData, in the same index order, so an index
 * taken from the data addresses the pose as well. Each update advances the track times, resets to
 * the setup pose, lays the tracks and then the held positions over it, and finally derives the
 * world transforms. drawQuads only reads the result, so local values changed by hand show up there
 * after updateWorldTransforms has run.
 */
#include "platform/skeleton/skeleton_pose.h"

#include <QtMath>
#include <cmath>

namespace Skeleton {

// Subtracts the bone's world position, then applies the inverse of the 2x2 matrix. A bone scaled
// to zero along an axis has no inverse, so a near-zero determinant yields the origin instead of a
// division by almost nothing.
QPointF Bone::worldToLocal(QPointF world) const
{
    const double det = a * d - b * c;
    if (std::abs(det) < 1e-12)
        return QPointF(0, 0);
    const double x = world.x() - worldX, y = world.y() - worldY;
    return QPointF((x * d - y * b) / det, (y * a - x * c) / det);
}

QPointF Bone::localToWorld(QPointF local) const
{
    return QPointF(local.x() * a + local.y() * b + worldX, local.x() * c + local.y() * d + worldY);
}

void sampleKeys(const QList<Key> &keys, double time, int count, double out[4])
{
    // With no keys `out` stays untouched, so the caller's preset values remain.
    if (keys.isEmpty())
        return;
    if (time <= keys.first().time) {
        for (int i = 0; i < count; ++i)
            out[i] = keys.first().v[i];
        return;
    }
    for (int k = 1; k < keys.size(); ++k) {
        const Key &next = keys.at(k);
        // The strict comparison makes a time exactly on a key fall into the following interval,
        // where that key is `prev` and t is 0. A stepped key therefore gives way exactly at the
        // next key's time.
        if (time < next.time) {
            const Key &prev = keys.at(k - 1);
            const double span = next.time - prev.time;
            // With keys 10 at 1 s and 30 at 3 s, time 1.5 gives t = 0.25 and the value 15; if the
            // first key is stepped, t is 0 and the value stays 10.
            const double t = prev.stepped || span <= 0 ? 0 : (time - prev.time) / span;
            for (int i = 0; i < count; ++i)
                out[i] = prev.v[i] + (next.v[i] - prev.v[i]) * t;
            return;
        }
    }
    for (int i = 0; i < count; ++i)
        out[i] = keys.last().v[i];
}

Pose::Pose(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data))
{
    m_bones.resize(m_data->bones.size());
    for (int i = 0; i < m_bones.size(); ++i) {
        // Points into the shared data, which stays valid because m_data holds a reference to it
        // for the life of the pose.
        m_bones[i].data = &m_data->bones.at(i);
        m_bones[i].index = i;
        m_bones[i].parent = m_data->bones.at(i).parent;
    }
    m_slots.resize(m_data->slotList.size());
    setToSetupPose();
    updateWorldTransforms();
}

Bone *Pose::findBone(const QString &name)
{
    const int i = m_data->findBone(name);
    return i < 0 ? nullptr : &m_bones[i];
}

const Bone *Pose::findBone(const QString &name) const
{
    const int i = m_data->findBone(name);
    return i < 0 ? nullptr : &m_bones.at(i);
}

Bone *Pose::parentOf(const Bone &bone)
{
    return bone.parent < 0 ? nullptr : &m_bones[bone.parent];
}

// The position is written at once and also remembered by bone index, because the next update
// resets every bone to its setup values and applyTracks must put it back. World transforms follow
// only when they are next computed.
void Pose::setBoneLocal(const QString &name, double x, double y)
{
    Bone *bone = findBone(name);
    if (!bone)
        return;
    bone->x = x;
    bone->y = y;
    m_heldLocal.insert(bone->index, QPointF(x, y));
}

bool Pose::setAnimation(int track, const QString &name, bool loop)
{
    return setAnimation(track, m_data->findAnimation(name), loop);
}

bool Pose::setAnimation(int track, const Animation *animation, bool loop)
{
    if (track < 0 || track >= kTracks || !animation)
        return false;
    // Only animations of this skeleton are played.
    bool ours = false;
    // Membership is tested by address, so an equal copy of an animation is refused. Bone and slot
    // indices in the timelines are used unchecked later, and the stored pointer lives as long as
    // m_data.
    for (const Animation &a : m_data->animations)
        ours = ours || &a == animation;
    if (!ours)
        return false;
    // The time restarts at 0 even if the track already plays this animation.
    m_tracks[track] = TrackEntry{animation, loop, 0};
    return true;
}

void Pose::clearTrack(int track)
{
    if (track >= 0 && track < kTracks)
        m_tracks[track] = TrackEntry{};
}

const TrackEntry *Pose::current(int track) const
{
    if (track < 0 || track >= kTracks || !m_tracks[track].animation)
        return nullptr;
    return &m_tracks[track];
}

// Restores locals and slots only; tracks, held positions and world transforms are left alone.
// Without this reset, a bone that is no longer animated would keep its last animated value.
void Pose::setToSetupPose()
{
    for (Bone &bone : m_bones) {
        const BoneData &s = *bone.data;
        bone.x = s.x;
        bone.y = s.y;
        bone.rotation = s.rotation;
        bone.scaleX = s.scaleX;
        bone.scaleY = s.scaleY;
        bone.shearX = s.shearX;
        bone.shearY = s.shearY;
    }
    for (int i = 0; i < m_slots.size(); ++i) {
        const SlotData &s = m_data->slotList.at(i);
        m_slots[i] = Slot{s.bone, s.color, s.attachment};
    }
}

void Pose::applyTracks()
{
    for (const TrackEntry &entry : m_tracks) {
        if (!entry.animation)
            continue;
        const Animation &anim = *entry.animation;
        double time = entry.time;
        // A looping animation of 2 s at time 5 is sampled at 1, and at exactly 2 it is back at 0.
        // Otherwise the time stops at the duration, which also covers a looping animation of zero
        // length and avoids fmod by zero.
        if (entry.loop && anim.duration > 0)
            time = std::fmod(time, anim.duration);
        else if (time > anim.duration)
            time = anim.duration;
        for (const BoneTimeline &tl : anim.bones) {
            Bone &bone = m_bones[tl.bone];
            const BoneData &s = *bone.data;
            double v[4] = {0, 0, 0, 0};
            switch (tl.kind) {
            case BoneTimeline::Kind::rotate:
                sampleKeys(tl.keys, time, 1, v);
                // Keys are relative to the setup pose, not to the bone's current value, so a
                // higher track replaces what a lower one set rather than adding to it. Setup 30
                // with key 15 gives 45.
                bone.rotation = s.rotation + v[0];
                break;
            case BoneTimeline::Kind::translate:
                sampleKeys(tl.keys, time, 2, v);
                bone.x = s.x + v[0];
                bone.y = s.y + v[1];
                break;
            case BoneTimeline::Kind::scale:
                sampleKeys(tl.keys, time, 2, v);
                // Scale keys are factors: setup 2 with key 0.5 gives 1.
                bone.scaleX = s.scaleX * v[0];
                bone.scaleY = s.scaleY * v[1];
                break;
            case BoneTimeline::Kind::shear:
                sampleKeys(tl.keys, time, 2, v);
                bone.shearX = s.shearX + v[0];
                bone.shearY = s.shearY + v[1];
                break;
            }
        }
        for (const SlotTimeline &tl : anim.slotList) {
            Slot &slot = m_slots[tl.slot];
            if (!tl.colors.isEmpty()) {
                double v[4] = {1, 1, 1, 1};
                sampleKeys(tl.colors, time, 4, v);
                // Unlike bone values, colour keys are absolute and replace the setup colour.
                slot.color = QColor::fromRgbF(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
            }
            if (!tl.attachments.isEmpty()) {
                // The last listed key at or before `time` wins. Before the first key nothing is
                // assigned, so the slot keeps its attachment from the setup pose or a lower track.
                const AttachmentKey *key = nullptr;
                for (const AttachmentKey &k : tl.attachments)
                    if (k.time <= time)
                        key = &k;
                if (key)
                    slot.attachment = key->name;
            }
        }
    }
    // Runs after all tracks so that held positions override any translate timeline; rotation,
    // scale and shear stay animated.
    for (auto it = m_heldLocal.constBegin(); it != m_heldLocal.constEnd(); ++it) {
        m_bones[it.key()].x = it.value().x();
        m_bones[it.key()].y = it.value().y();
    }
}

void Pose::updateWorldTransforms()
{
    // One forward pass is enough because a parent precedes its children in the list, so its world
    // values are already final when a child reads them.
    for (Bone &bone : m_bones) {
        // The x and y axes get separate angles, 90 degrees apart unless sheared. Rotation 90 with
        // unit scale gives a = 0, b = -1, c = 1, d = 0, which takes (1, 0) to (0, 1).
        const double rx = qDegreesToRadians(bone.rotation + bone.shearX);
        const double ry = qDegreesToRadians(bone.rotation + 90 + bone.shearY);
        const double la = std::cos(rx) * bone.scaleX, lb = std::cos(ry) * bone.scaleY;
        const double lc = std::sin(rx) * bone.scaleX, ld = std::sin(ry) * bone.scaleY;
        if (bone.parent < 0) {
            bone.a = la;
            bone.b = lb;
            bone.c = lc;
            bone.d = ld;
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        const Bone &p = m_bones.at(bone.parent);
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
    }
}

void Pose::update(double seconds)
{
    // A zero, negative or non-finite step leaves the clocks alone, but the figure is still posed
    // again, so update(0) applies a newly set track.
    if (seconds > 0 && std::isfinite(seconds))
        for (TrackEntry &entry : m_tracks)
            if (entry.animation)
                entry.time += seconds;
    setToSetupPose();
    applyTracks();
    updateWorldTransforms();
}

QList<DrawQuad> Pose::drawQuads(const Atlas &atlas) const
{
    QList<DrawQuad> out;
    drawQuads(atlas, out);
    return out;
}

void Pose::drawQuads(const Atlas &atlas, QList<DrawQuad> &out) const
{
    out.clear();
    out.reserve(m_slots.size());
    for (int i = 0; i < m_slots.size(); ++i) {
        const Slot &slot = m_slots.at(i);
        const RegionAttachment *att = m_data->attachment(i, slot.attachment);
        // The region stays -1 until bindAtlas sets it; the upper check keeps an index bound to a
        // larger atlas from reading past this one.
        if (!att || att->region < 0 || att->region >= atlas.regions.size())
            continue;
        const AtlasRegion &region = atlas.regions.at(att->region);
        // The quad covers only the packed part of the picture, placed within its original size.
        // With width 200, original width 100, offset 10, packed width 80 and scale 1, rsx is 2, x1
        // is -100 + 20 = -80 and x2 is 80.
        const double rsx = att->width / region.original.width() * att->scaleX;
        const double rsy = att->height / region.original.height() * att->scaleY;
        const double x1 = -att->width / 2 * att->scaleX + region.offset.x() * rsx;
        const double y1 = -att->height / 2 * att->scaleY + region.offset.y() * rsy;
        const double x2 = x1 + region.packedWidth() * rsx;
        const double y2 = y1 + region.packedHeight() * rsy;
        const double r = qDegreesToRadians(att->rotation);
        const double cs = std::cos(r), sn = std::sin(r);
        const Bone &bone = m_bones.at(slot.bone);
        // The order matters: the corner is turned about the attachment's own centre, then shifted
        // by its position in bone space, then taken to skeleton coordinates by the bone.
        auto corner = [&](double lx, double ly) {
            const QPointF local(lx * cs - ly * sn + att->x, lx * sn + ly * cs + att->y);
            return bone.localToWorld(local);
        };
        DrawQuad q;
        q.region = att->region;
        // y points upwards, so the picture's top edge is at the larger value, y2.
        q.corners[0] = corner(x1, y2);
        q.corners[1] = corner(x2, y2);
        q.corners[2] = corner(x2, y1);
        q.corners[3] = corner(x1, y1);
        // The colours multiply per channel: a slot alpha of 0.5 over an attachment alpha of 0.5
        // gives 0.25.
        q.color = QColor::fromRgbF(slot.color.redF() * att->color.redF(), slot.color.greenF() * att->color.greenF(),
                                   slot.color.blueF() * att->color.blueF(), slot.color.alphaF() * att->color.alphaF());
        out.append(q);
    }
}

QRectF Pose::setupBounds(std::shared_ptr<const SkeletonData> data, const Atlas &atlas)
{
    // The constructor already computes world transforms, so no update is needed before asking for
    // quads.
    Pose pose(std::move(data));
    QRectF bounds;
    bool any = false;
    for (const DrawQuad &q : pose.drawQuads(atlas)) {
        for (const QPointF &p : q.corners) {
            if (!any) {
                // The first corner seeds the rectangle, so the origin is not pulled into the
                // bounds. If nothing is drawn, the default null rectangle is returned.
                bounds = QRectF(p, QSizeF(0, 0));
                any = true;
            } else {
                bounds.setLeft(std::min(bounds.left(), p.x()));
                bounds.setRight(std::max(bounds.right(), p.x()));
                // top() holds the smallest y, which is the figure's lower edge because y points
                // upwards here.
                bounds.setTop(std::min(bounds.top(), p.y()));
                bounds.setBottom(std::max(bounds.bottom(), p.y()));
            }
        }
    }
    return bounds;
}

} // namespace Skeleton
