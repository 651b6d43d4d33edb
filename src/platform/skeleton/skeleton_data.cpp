/*
 * Turns skeleton JSON into bones, slots, attachments and animations, and answers lookups on the
 * result. Reading runs in a fixed order, bones, slots, skins, then animations, because each part
 * refers to earlier ones by name and stores the index it finds. Features that are not supported,
 * such as constraints, other blend modes or mesh attachments, are refused with a reason instead of
 * being left out. The Reader keeps the first error and a key count that spans the whole file.
 * bindAtlas() is a separate step afterwards that links each attachment to its atlas region.
 */
#include "platform/skeleton/skeleton_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace Skeleton {

// Gives the index used for parents, slots and timelines, or -1. The reader also uses it to detect
// duplicate names, so it must work on a half-filled list.
int SkeletonData::findBone(const QString &name) const
{
    for (int i = 0; i < bones.size(); ++i)
        if (bones.at(i).name == name)
            return i;
    return -1;
}

// The index found here also selects the entry in `attachments`, which runs parallel to slotList.
int SkeletonData::findSlot(const QString &name) const
{
    for (int i = 0; i < slotList.size(); ++i)
        if (slotList.at(i).name == name)
            return i;
    return -1;
}

// The pointer leads into `animations` and is valid only while that list is left unchanged.
const Animation *SkeletonData::findAnimation(const QString &name) const
{
    for (const Animation &a : animations)
        if (a.name == name)
            return &a;
    return nullptr;
}

// Returns null for a slot out of range, an unknown name or an empty one, so a slot that shows
// nothing needs no special case in the caller. The pointer belongs to this object's own tables.
const RegionAttachment *SkeletonData::attachment(int slot, const QString &name) const
{
    if (slot < 0 || slot >= attachments.size() || name.isEmpty())
        return nullptr;
    auto it = attachments.at(slot).constFind(name);
    return it == attachments.at(slot).constEnd() ? nullptr : &it.value();
}

// Matches by `path`, not by attachment name, and stores an index into atlas.regions, so the
// indices hold only for this atlas with its regions in the same order. It stops at the first path
// without a region, leaving the attachments before it bound.
bool SkeletonData::bindAtlas(const Atlas &atlas, QString *error)
{
    for (auto &skin : attachments) {
        for (RegionAttachment &a : skin) {
            // Clears the result of an earlier binding, so that a region missing from the new atlas
            // is noticed.
            a.region = -1;
            for (int i = 0; i < atlas.regions.size(); ++i)
                if (atlas.regions.at(i).name == a.path)
                    a.region = i;
            if (a.region < 0) {
                if (error)
                    *error = QStringLiteral("atlas has no region \"%1\"").arg(a.path);
                return false;
            }
        }
    }
    return true;
}

namespace {

// One instance reads one file. Its methods return false on failure, leaving the reason in `error`,
// and the skeleton passed in is then only partly filled and must be dropped.
class Reader
{
public:
    QString error;

    // Keeps only the first reason, which is the one closest to the cause when a failure passes up
    // through several methods.
    bool bad(const QString &why)
    {
        if (error.isEmpty())
            error = why;
        return false;
    }

    // A number member: absent gives the default; present but not a finite number is an error.
    bool number(const QJsonObject &o, const char *key, double fallback, double &out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        // An explicit null counts as absent too.
        if (v.isUndefined() || v.isNull()) {
            out = fallback;
            return true;
        }
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            return bad(QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
        out = v.toDouble();
        return true;
    }

    // An absent colour leaves `out` untouched, so the caller's default stands. Eight digits are
    // red, green, blue and alpha: "ff000080" is red 255 with alpha 128. Six digits give an opaque
    // colour.
    bool color(const QJsonValue &v, QColor &out)
    {
        if (v.isUndefined() || v.isNull())
            return true;
        const QString s = v.toString();
        if (!v.isString() || (s.size() != 8 && s.size() != 6))
            return bad(QStringLiteral("bad colour"));
        bool ok = false;
        const uint rgba = s.toUInt(&ok, 16);
        if (!ok)
            return bad(QStringLiteral("bad colour \"%1\"").arg(s));
        out = s.size() == 8 ? QColor((rgba >> 24) & 0xff, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff)
                            : QColor((rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff);
        return true;
    }

    // Each parent is looked up among the bones read so far, so a parent comes before its children
    // and has the smaller index. This also rules out cycles, and a bone naming itself is refused
    // because it is not in the list yet. Code that works out bone positions can therefore go
    // through the list once from the front.
    bool bones(const QJsonValue &v, SkeletonData &d)
    {
        if (!v.isArray() || v.toArray().isEmpty())
            return bad(QStringLiteral("no bones"));
        const QJsonArray list = v.toArray();
        if (list.size() > kMaxBones)
            return bad(QStringLiteral("too many bones"));
        for (const QJsonValue &item : list) {
            const QJsonObject o = item.toObject();
            BoneData b;
            b.name = o.value(QLatin1String("name")).toString();
            if (b.name.isEmpty() || d.findBone(b.name) >= 0)
                return bad(QStringLiteral("bone without a unique name"));
            const QJsonValue parent = o.value(QLatin1String("parent"));
            if (!parent.isUndefined()) {
                b.parent = d.findBone(parent.toString());
                if (b.parent < 0)
                    return bad(QStringLiteral("bone \"%1\" has an unknown parent").arg(b.name));
            }
            // The mode is taken from "inherit", or from "transform" when that is missing; having
            // neither counts as normal.
            const QString inherit = o.value(QLatin1String("inherit")).toString(o.value(QLatin1String("transform")).toString());
            if (!inherit.isEmpty() && inherit != QLatin1String("normal"))
                return bad(QStringLiteral("bone \"%1\": transform \"%2\" is not supported").arg(b.name, inherit));
            // Scale defaults to 1 and the other members to 0, so a bone that states nothing leaves
            // its parent's placement unchanged.
            if (!number(o, "x", 0, b.x) || !number(o, "y", 0, b.y) || !number(o, "rotation", 0, b.rotation)
                || !number(o, "scaleX", 1, b.scaleX) || !number(o, "scaleY", 1, b.scaleY)
                || !number(o, "shearX", 0, b.shearX) || !number(o, "shearY", 0, b.shearY))
                return bad(error + QStringLiteral(" in bone \"%1\"").arg(b.name));
            d.bones.append(b);
        }
        return true;
    }

    // Needs the bones read first. A file without slots is accepted, but any slot its default skin
    // names is then unknown and refused.
    bool readSlots(const QJsonValue &v, SkeletonData &d)
    {
        if (v.isUndefined())
            return true;
        if (!v.isArray() || v.toArray().size() > kMaxSlots)
            return bad(QStringLiteral("bad slot list"));
        for (const QJsonValue &item : v.toArray()) {
            const QJsonObject o = item.toObject();
            SlotData s;
            s.name = o.value(QLatin1String("name")).toString();
            if (s.name.isEmpty() || d.findSlot(s.name) >= 0)
                return bad(QStringLiteral("slot without a unique name"));
            s.bone = d.findBone(o.value(QLatin1String("bone")).toString());
            if (s.bone < 0)
                return bad(QStringLiteral("slot \"%1\" has an unknown bone").arg(s.name));
            if (!color(o.value(QLatin1String("color")), s.color))
                return false;
            // The mere presence of the member is enough to refuse, whatever its value.
            if (o.contains(QLatin1String("dark")))
                return bad(QStringLiteral("slot \"%1\": two-colour tinting is not supported").arg(s.name));
            const QString blend = o.value(QLatin1String("blend")).toString();
            if (!blend.isEmpty() && blend != QLatin1String("normal"))
                return bad(QStringLiteral("slot \"%1\": blend \"%2\" is not supported").arg(s.name, blend));
            // Only the name is kept for now. The skins are not read yet, so readSkeleton() checks
            // at the end that the attachment exists.
            s.attachment = o.value(QLatin1String("attachment")).toString();
            d.slotList.append(s);
        }
        // Gives every slot its own table, even an empty one. skinAttachments() indexes this list
        // by slot without a further check and relies on the sizes being equal.
        d.attachments.resize(d.slotList.size());
        return true;
    }

    // Walks slot name, then attachment name, and files each attachment under the index of its
    // slot. The key is the name that slots and attachment keys refer to.
    bool skinAttachments(const QJsonObject &bySlot, SkeletonData &d)
    {
        for (auto it = bySlot.constBegin(); it != bySlot.constEnd(); ++it) {
            const int slot = d.findSlot(it.key());
            if (slot < 0)
                return bad(QStringLiteral("skin names an unknown slot \"%1\"").arg(it.key()));
            const QJsonObject byName = it.value().toObject();
            for (auto a = byName.constBegin(); a != byName.constEnd(); ++a) {
                const QJsonObject o = a.value().toObject();
                // A missing type means region; meshes, clipping shapes and the rest are refused.
                const QString type = o.value(QLatin1String("type")).toString(QStringLiteral("region"));
                if (type != QLatin1String("region"))
                    return bad(QStringLiteral("attachment \"%1\": type \"%2\" is not supported").arg(a.key(), type));
                RegionAttachment r;
                r.name = a.key();
                // The picture is looked up by "path", then "name", then the key itself. For the
                // key "head" with "name" set to "img/head" and no "path", the path is "img/head"
                // while the attachment is still called "head".
                r.path = o.value(QLatin1String("path")).toString(o.value(QLatin1String("name")).toString(r.name));
                if (!number(o, "x", 0, r.x) || !number(o, "y", 0, r.y) || !number(o, "rotation", 0, r.rotation)
                    || !number(o, "scaleX", 1, r.scaleX) || !number(o, "scaleY", 1, r.scaleY)
                    || !number(o, "width", 0, r.width) || !number(o, "height", 0, r.height))
                    return bad(error + QStringLiteral(" in attachment \"%1\"").arg(r.name));
                // Width and height default to 0, so an attachment that omits either is refused
                // here as well.
                if (r.width <= 0 || r.height <= 0)
                    return bad(QStringLiteral("attachment \"%1\" has no size").arg(r.name));
                if (!color(o.value(QLatin1String("color")), r.color))
                    return false;
                d.attachments[slot].insert(r.name, r);
            }
        }
        return true;
    }

    // Only the skin called "default" is read, and the others are ignored without an error. A file
    // with no skins or no default one is accepted with empty tables.
    bool skins(const QJsonValue &v, SkeletonData &d)
    {
        if (v.isUndefined())
            return true;
        // Newer files list skins; older ones map skin names to their slots.
        if (v.isArray()) {
            for (const QJsonValue &item : v.toArray()) {
                const QJsonObject o = item.toObject();
                if (o.value(QLatin1String("name")).toString() == QLatin1String("default"))
                    return skinAttachments(o.value(QLatin1String("attachments")).toObject(), d);
            }
            return true;
        }
        // A missing "default" turns into an empty object, which adds nothing and succeeds.
        if (v.isObject())
            return skinAttachments(v.toObject().value(QLatin1String("default")).toObject(), d);
        return bad(QStringLiteral("bad skin list"));
    }

    // Runs on over all timelines of all animations and is never reset, so kMaxKeys limits the file
    // as a whole, not a single timeline.
    int keyCount = 0;

    // The keys of one timeline; `names`/`defaults` give the value members and their defaults.
    bool keys(const QJsonValue &v, std::initializer_list<const char *> names, std::initializer_list<double> defaults, QList<Key> &out)
    {
        if (!v.isArray())
            return bad(QStringLiteral("timeline is not a list"));
        // Starting below zero lets the first key sit at time 0. Later keys may share a time but
        // never go back, so the list is sorted for whoever searches it.
        double last = -1;
        for (const QJsonValue &item : v.toArray()) {
            if (++keyCount > kMaxKeys)
                return bad(QStringLiteral("too many keys"));
            const QJsonObject o = item.toObject();
            Key k;
            if (!number(o, "time", 0, k.time) || k.time < 0 || k.time < last)
                return bad(QStringLiteral("keys out of order"));
            last = k.time;
            int i = 0;
            auto def = defaults.begin();
            // Both lists are walked in step with no check of their own: they must be equally long
            // and must fit into Key::v.
            for (const char *name : names) {
                if (!number(o, name, *def, k.v[i]))
                    return false;
                ++i;
                ++def;
            }
            // Curves other than "stepped" are eased linearly.
            k.stepped = o.value(QLatin1String("curve")).toString() == QLatin1String("stepped");
            out.append(k);
        }
        return true;
    }

    // Same time rules and shared key count as keys(), but one colour text fills four values.
    bool colorKeys(const QJsonValue &v, QList<Key> &out)
    {
        if (!v.isArray())
            return bad(QStringLiteral("timeline is not a list"));
        double last = -1;
        for (const QJsonValue &item : v.toArray()) {
            if (++keyCount > kMaxKeys)
                return bad(QStringLiteral("too many keys"));
            const QJsonObject o = item.toObject();
            Key k;
            if (!number(o, "time", 0, k.time) || k.time < 0 || k.time < last)
                return bad(QStringLiteral("keys out of order"));
            last = k.time;
            QColor c;
            // color() accepts an absent member, so its presence has to be tested separately; a key
            // without a colour has nothing to blend towards.
            if (!o.contains(QLatin1String("color")) || !color(o.value(QLatin1String("color")), c))
                return bad(QStringLiteral("colour key without a colour"));
            // Stored as fractions from 0 to 1 in the order red, green, blue, alpha: "ff8000ff"
            // gives 1, about 0.5, 0 and 1.
            k.v[0] = c.redF();
            k.v[1] = c.greenF();
            k.v[2] = c.blueF();
            k.v[3] = c.alphaF();
            k.stepped = o.value(QLatin1String("curve")).toString() == QLatin1String("stepped");
            out.append(k);
        }
        return true;
    }

    // Reads bone timelines, then slot timelines, raising the duration to the latest key time on
    // the way. The animation joins the skeleton only after everything in it was accepted.
    bool animation(const QString &name, const QJsonObject &o, SkeletonData &d)
    {
        Animation a;
        a.name = name;
        // Unlike the constraint lists at the root, these are refused even when empty.
        for (const char *unsupported : {"ik", "transform", "path", "deform", "attachments", "physics"}) {
            if (o.contains(QLatin1String(unsupported)))
                return bad(QStringLiteral("animation \"%1\": \"%2\" timelines are not supported").arg(name, QLatin1String(unsupported)));
        }
        const QJsonObject bones = o.value(QLatin1String("bones")).toObject();
        for (auto it = bones.constBegin(); it != bones.constEnd(); ++it) {
            const int bone = d.findBone(it.key());
            if (bone < 0)
                return bad(QStringLiteral("animation \"%1\" names an unknown bone \"%2\"").arg(name, it.key()));
            const QJsonObject tl = it.value().toObject();
            for (auto t = tl.constBegin(); t != tl.constEnd(); ++t) {
                BoneTimeline b;
                b.bone = bone;
                bool ok = false;
                if (t.key() == QLatin1String("rotate")) {
                    b.kind = BoneTimeline::Kind::rotate;
                    // Older files name the value "angle".
                    ok = keys(t.value(), {"value", "angle"}, {0, 0}, b.keys);
                    // keys() has read "value" into the first place and "angle" into the second. An
                    // older key with angle 30 arrives as 0 and 30 and becomes 30; a key with
                    // neither stays 0.
                    for (Key &k : b.keys)
                        if (k.v[0] == 0)
                            k.v[0] = k.v[1];
                } else if (t.key() == QLatin1String("translate")) {
                    b.kind = BoneTimeline::Kind::translate;
                    ok = keys(t.value(), {"x", "y"}, {0, 0}, b.keys);
                } else if (t.key() == QLatin1String("scale")) {
                    b.kind = BoneTimeline::Kind::scale;
                    // An omitted axis means unscaled, so the default is 1 here, not 0.
                    ok = keys(t.value(), {"x", "y"}, {1, 1}, b.keys);
                } else if (t.key() == QLatin1String("shear")) {
                    b.kind = BoneTimeline::Kind::shear;
                    ok = keys(t.value(), {"x", "y"}, {0, 0}, b.keys);
                } else {
                    return bad(QStringLiteral("animation \"%1\": bone timeline \"%2\" is not supported").arg(name, t.key()));
                }
                if (!ok)
                    return bad(error + QStringLiteral(" in animation \"%1\"").arg(name));
                // With a rotation ending at 0.5 and a colour ending at 1.2, the animation lasts
                // 1.2.
                for (const Key &k : b.keys)
                    a.duration = std::max(a.duration, k.time);
                // Timelines without keys are dropped, so each one kept has at least a first key to
                // read.
                if (!b.keys.isEmpty())
                    a.bones.append(b);
            }
        }
        const QJsonObject slotMap = o.value(QLatin1String("slots")).toObject();
        for (auto it = slotMap.constBegin(); it != slotMap.constEnd(); ++it) {
            // One record gathers both the attachment and the colour keys of a slot, whereas each
            // bone timeline gets a record of its own.
            SlotTimeline s;
            s.slot = d.findSlot(it.key());
            if (s.slot < 0)
                return bad(QStringLiteral("animation \"%1\" names an unknown slot \"%2\"").arg(name, it.key()));
            const QJsonObject tl = it.value().toObject();
            for (auto t = tl.constBegin(); t != tl.constEnd(); ++t) {
                if (t.key() == QLatin1String("attachment")) {
                    if (!t.value().isArray())
                        return bad(QStringLiteral("timeline is not a list"));
                    for (const QJsonValue &item : t.value().toArray()) {
                        if (++keyCount > kMaxKeys)
                            return bad(QStringLiteral("too many keys"));
                        const QJsonObject k = item.toObject();
                        AttachmentKey key;
                        if (!number(k, "time", 0, key.time) || key.time < 0)
                            return false;
                        // A null or missing name becomes empty, for which attachment() returns
                        // null: from this key on the slot shows nothing.
                        key.name = k.value(QLatin1String("name")).toString();
                        s.attachments.append(key);
                        a.duration = std::max(a.duration, key.time);
                    }
                } else if (t.key() == QLatin1String("color") || t.key() == QLatin1String("rgba")) {
                    if (!colorKeys(t.value(), s.colors))
                        return bad(error + QStringLiteral(" in animation \"%1\"").arg(name));
                    for (const Key &k : s.colors)
                        a.duration = std::max(a.duration, k.time);
                } else {
                    return bad(QStringLiteral("animation \"%1\": slot timeline \"%2\" is not supported").arg(name, t.key()));
                }
            }
            // A slot that has an entry but no keys leaves no record.
            if (!s.colors.isEmpty() || !s.attachments.isEmpty())
                a.slotList.append(s);
        }
        d.animations.append(a);
        return true;
    }
};

} // namespace

std::optional<SkeletonData> readSkeleton(const QByteArray &json, QString *error)
{
    // Shared way out for every failure: it adds the common prefix, writes the reason if the caller
    // wants one, and returns no skeleton.
    auto refuse = [error](const QString &why) -> std::optional<SkeletonData> {
        if (error)
            *error = QStringLiteral("skeleton: ") + why;
        return std::nullopt;
    };
    // Checked before parsing, so an oversized file costs no parsing time or memory.
    if (json.size() > kMaxSkeletonBytes)
        return refuse(QStringLiteral("file is larger than %1 bytes").arg(kMaxSkeletonBytes));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("not JSON (%1)").arg(parseError.errorString()));
    if (!doc.isObject())
        return refuse(QStringLiteral("not a JSON object"));
    const QJsonObject root = doc.object();
    for (const char *constraint : {"ik", "transform", "path", "physics"}) {
        const QJsonValue v = root.value(QLatin1String(constraint));
        // An empty list is let through, because it constrains nothing.
        if (v.isArray() && !v.toArray().isEmpty())
            return refuse(QStringLiteral("\"%1\" constraints are not supported").arg(QLatin1String(constraint)));
    }
    Reader r;
    SkeletonData d;
    // The || chain runs left to right and stops at the first failure, so slots are read only with
    // the bones in place, and skins only with the slots in place.
    if (!r.bones(root.value(QLatin1String("bones")), d) || !r.readSlots(root.value(QLatin1String("slots")), d)
        || !r.skins(root.value(QLatin1String("skins")), d))
        return refuse(r.error);
    const QJsonValue animations = root.value(QLatin1String("animations"));
    // The member may be missing, which gives a skeleton without animations, but a list or a null
    // is refused.
    if (!animations.isUndefined() && !animations.isObject())
        return refuse(QStringLiteral("bad animation list"));
    const QJsonObject list = animations.toObject();
    for (auto it = list.constBegin(); it != list.constEnd(); ++it) {
        if (!it.value().isObject())
            return refuse(QStringLiteral("animation \"%1\" is not an object").arg(it.key()));
        if (!r.animation(it.key(), it.value().toObject(), d))
            return refuse(r.error);
    }
    // Possible only now that slots and skins are both read. It ensures that each slot naming an
    // attachment for the setup pose finds it in its table; an empty name means the slot starts out
    // showing nothing.
    for (int i = 0; i < d.slotList.size(); ++i) {
        const QString &setup = d.slotList.at(i).attachment;
        if (!setup.isEmpty() && !d.attachment(i, setup))
            return refuse(QStringLiteral("slot \"%1\" shows a missing attachment \"%2\"").arg(d.slotList.at(i).name, setup));
    }
    // The attachments still carry only their paths; bindAtlas() has to run before their region
    // indices can be used.
    return d;
}

} // namespace Skeleton
