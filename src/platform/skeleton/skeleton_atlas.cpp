/*
 * Parses a text atlas line by line into pages and regions, stopping at the first problem with a
 * reason that in most cases names the line. A line without a colon is a name, one with a colon is
 * an entry of the page or region opened last, and a blank line ends the page. A region is
 * collected in a local record and joins the atlas only when the next name, a blank line or the end
 * of the text closes it. Closing is also where its size and position are checked, since its
 * entries may come in varying order.
 */
#include "platform/skeleton/skeleton_atlas.h"

#include <QStringList>

namespace Skeleton {

// Linear search where the first match wins. The pointer leads into `regions`, so it must not be
// kept once that list changes or the atlas is gone.
const AtlasRegion *Atlas::find(const QString &name) const
{
    for (const AtlasRegion &r : regions)
        if (r.name == name)
            return &r;
    return nullptr;
}

namespace {

// Returns false in every case so that a check can report and leave in one statement; `error` may
// be null.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// "a, b, c" into whole numbers; false unless there are exactly `count`.
bool ints(const QString &value, int count, QList<int> &out)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != count)
        return false;
    out.clear();
    for (const QString &p : parts) {
        bool ok = false;
        const int v = p.trimmed().toInt(&ok);
        // The bound on both signs keeps later sums such as x plus width far from integer overflow.
        if (!ok || v < -kMaxPageSide || v > kMaxPageSide)
            return false;
        out.append(v);
    }
    return true;
}

// Holds the atlas being built and the current line number, which bad() puts into its messages.
struct Reader {
    Atlas atlas;
    QString *error;
    int line = 0;

    bool bad(const QString &why) { return fail(error, QStringLiteral("atlas line %1: %2").arg(line).arg(why)); }

    bool pageEntry(AtlasPage &page, const QString &key, const QString &value)
    {
        QList<int> v;
        if (key == QLatin1String("size")) {
            // Zero or negative sides are refused here, so a page size is either unset or positive
            // when regions are checked against it.
            if (!ints(value, 2, v) || v[0] <= 0 || v[1] <= 0)
                return bad(QStringLiteral("bad page size"));
            page.size = QSize(v[0], v[1]);
        }
        // format, filter, repeat and premultiplied alpha change nothing in how it is drawn here.
        return true;
    }

    bool regionEntry(AtlasRegion &r, const QString &key, const QString &value)
    {
        QList<int> v;
        if (key == QLatin1String("rotate")) {
            if (value == QLatin1String("true") || value == QLatin1String("90"))
                r.rotated = true;
            else if (value == QLatin1String("false") || value == QLatin1String("0"))
                r.rotated = false;
            else
                return bad(QStringLiteral("unsupported rotation \"%1\"").arg(value));
        } else if (key == QLatin1String("xy")) {
            if (!ints(value, 2, v))
                return bad(QStringLiteral("bad xy"));
            // Moves the rectangle without changing its size, while "size" below keeps its corner,
            // so the two entries may come in either order.
            r.bounds.moveTo(v[0], v[1]);
        } else if (key == QLatin1String("size")) {
            if (!ints(value, 2, v))
                return bad(QStringLiteral("bad size"));
            r.bounds.setSize(QSize(v[0], v[1]));
        } else if (key == QLatin1String("bounds")) {
            if (!ints(value, 4, v))
                return bad(QStringLiteral("bad bounds"));
            r.bounds = QRect(v[0], v[1], v[2], v[3]);
        } else if (key == QLatin1String("orig")) {
            if (!ints(value, 2, v))
                return bad(QStringLiteral("bad orig"));
            r.original = QSize(v[0], v[1]);
        } else if (key == QLatin1String("offset")) {
            if (!ints(value, 2, v))
                return bad(QStringLiteral("bad offset"));
            r.offset = QPoint(v[0], v[1]);
        } else if (key == QLatin1String("offsets")) {
            if (!ints(value, 4, v))
                return bad(QStringLiteral("bad offsets"));
            r.offset = QPoint(v[0], v[1]);
            r.original = QSize(v[2], v[3]);
        }
        // index, split, pad and other entries are not used by region pictures.
        return true;
    }

    // Needs the stored rectangle, already turned if the region is rotated, and a valid page index.
    bool finishRegion(AtlasRegion &r)
    {
        const AtlasPage &page = atlas.pages.at(r.page);
        // The newer layout states the stored size; the older one the unrotated size.
        const QRect b = r.bounds;
        if (b.width() <= 0 || b.height() <= 0)
            return bad(QStringLiteral("region \"%1\" has no size").arg(r.name));
        // QRect::right() is x + width - 1, so a region at x 0 with width 64 has right 63 and just
        // fits a page 64 wide. A page that states no size has an invalid QSize, and then only the
        // negative corner is checked.
        if (b.x() < 0 || b.y() < 0 || (page.size.isValid() && (b.right() >= page.size.width() || b.bottom() >= page.size.height())))
            return bad(QStringLiteral("region \"%1\" lies outside its page").arg(r.name));
        // Without "orig" or "offsets" nothing was stripped, so the original is the stored size
        // turned back upright.
        if (!r.original.isValid() || r.original.isEmpty())
            r.original = QSize(r.packedWidth(), r.packedHeight());
        return true;
    }
};

} // namespace

std::optional<Atlas> readAtlas(const QByteArray &bytes, QString *error)
{
    if (bytes.size() > kMaxAtlasBytes) {
        fail(error, QStringLiteral("atlas is larger than %1 bytes").arg(kMaxAtlasBytes));
        return std::nullopt;
    }
    if (bytes.contains('\0')) {
        fail(error, QStringLiteral("atlas is not text"));
        return std::nullopt;
    }
    Reader rd{Atlas{}, error};
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    enum class In { nothing, page, region } in = In::nothing;
    bool expectPage = true;
    AtlasRegion region;
    // Called at each point where a region can end; it does nothing unless one is open. The caller
    // sets the new state afterwards, otherwise the same region would be appended again.
    auto closeRegion = [&]() -> bool {
        if (in != In::region)
            return true;
        // Both layouts state the size before turning; a turned region is stored the other way.
        if (region.rotated)
            region.bounds.setSize(region.bounds.size().transposed());
        // A region stated as 30 by 10 and rotated is now 10 by 30 on the page, and packedWidth()
        // gives 30 again.
        if (!rd.finishRegion(region))
            return false;
        if (rd.atlas.regions.size() >= kMaxAtlasRegions)
            return rd.bad(QStringLiteral("too many regions"));
        rd.atlas.regions.append(region);
        return true;
    };
    for (const QString &raw : lines) {
        ++rd.line;
        // Trimming drops the indentation of the older layout and the carriage return of Windows
        // line ends.
        const QString text = raw.trimmed();
        if (text.isEmpty()) {
            if (!closeRegion())
                return std::nullopt;
            in = In::nothing;
            expectPage = true;
            continue;
        }
        const int colon = text.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            if (!closeRegion())
                return std::nullopt;
            if (expectPage) {
                if (rd.atlas.pages.size() >= kMaxAtlasPages) {
                    rd.bad(QStringLiteral("too many pages"));
                    return std::nullopt;
                }
                // Refuses separators and a leading dot, so a page name cannot lead out of the
                // atlas's own folder.
                if (text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')) || text.startsWith(QLatin1Char('.'))) {
                    rd.bad(QStringLiteral("page name \"%1\" is not a plain file name").arg(text));
                    return std::nullopt;
                }
                rd.atlas.pages.append(AtlasPage{text, QSize()});
                in = In::page;
                expectPage = false;
            } else {
                region = AtlasRegion{};
                region.name = text;
                // The region belongs to the page opened last. One exists by now, because
                // expectPage starts true and makes the first name a page.
                region.page = int(rd.atlas.pages.size()) - 1;
                in = In::region;
            }
            continue;
        }
        const QString key = text.left(colon).trimmed();
        const QString value = text.mid(colon + 1).trimmed();
        if (in == In::page) {
            if (!rd.pageEntry(rd.atlas.pages.last(), key, value))
                return std::nullopt;
        } else if (in == In::region) {
            if (!rd.regionEntry(region, key, value))
                return std::nullopt;
        } else {
            rd.bad(QStringLiteral("entry \"%1\" outside a page").arg(key));
            return std::nullopt;
        }
    }
    // The last region has no later name to close it when the text ends without a blank line.
    if (!closeRegion())
        return std::nullopt;
    if (rd.atlas.pages.isEmpty()) {
        fail(error, QStringLiteral("atlas has no page"));
        return std::nullopt;
    }
    if (rd.atlas.regions.isEmpty()) {
        fail(error, QStringLiteral("atlas has no region"));
        return std::nullopt;
    }
    return rd.atlas;
}

} // namespace Skeleton
