#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// The text atlas that goes with a skeleton: one or more page pictures and the named regions cut
// from them. Both layouts of the format are read: the older one ("xy", "size", "orig", "offset",
// "rotate" on indented lines) and the newer one ("bounds", "offsets", "rotate"). A region may be
// stored turned by 90 degrees; every other rotation is refused.
namespace Skeleton {

struct AtlasPage {
    QString name;   // the picture's file name, relative to the atlas
    QSize size;     // as the atlas states it
};

struct AtlasRegion {
    QString name;
    int page = 0;
    QRect bounds;        // the part of the page it is stored in (turned when rotated)
    bool rotated = false; // stored turned 90 degrees clockwise
    QSize original;      // the picture before whitespace was stripped
    QPoint offset;       // of the stored part inside the original, from its bottom left
    int packedWidth() const { return rotated ? bounds.height() : bounds.width(); }
    int packedHeight() const { return rotated ? bounds.width() : bounds.height(); }
};

struct Atlas {
    QList<AtlasPage> pages;
    QList<AtlasRegion> regions;
    const AtlasRegion *find(const QString &name) const;
};

// Limits that keep a hostile file from asking for much.
inline constexpr qsizetype kMaxAtlasBytes = 1 << 20;
inline constexpr int kMaxAtlasPages = 16;
inline constexpr int kMaxAtlasRegions = 4096;
inline constexpr int kMaxPageSide = 8192;

// Reads an atlas; none with the reason in `error` when the text is not a usable atlas.
std::optional<Atlas> readAtlas(const QByteArray &text, QString *error = nullptr);

} // namespace Skeleton
