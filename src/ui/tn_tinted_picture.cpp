/*
 * Draws recoloured packaged pictures and small painted marks, and builds the addresses that ask
 * for them. TNIconTint writes the kind of picture, its colours and its path, ratio or letter into
 * an image address. The QML engine passes the part after the provider's name to requestImage,
 * which splits it at the slashes and calls the matching drawing function. The two sides share no
 * state, only this text form, so a change to the address on one side needs the same change on the
 * other.
 */
#include "ui/tn_tinted_picture.h"

#include <algorithm>

#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace {
// A clear square picture `side` pixels wide (kept within the provider's largest), to draw a mark
// on.
QImage clearSquare(int side)
{
    // Callers read the side back from the result, since 0 becomes 1 and 2000 becomes 1024.
    side = std::clamp(side, 1, TNTintedPictureProvider::kMaxSide);
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    return out;
}
// "qrc:/a/b.svg" and ":/a/b.svg" name the packaged "/a/b.svg"; anything else names nothing.
QString packagedPath(const QUrl &source)
{
    if (source.scheme() == QLatin1String("qrc"))
        return source.path();
    const QString text = source.toString();
    if (text.startsWith(QLatin1String(":/")))
        return text.mid(1);
    return QString();
}

QString colourKey(const QColor &colour)
{
    // The name comes as "#aarrggbb", and the '#' has to go because it would start a fragment in
    // the address. Opaque red becomes "ffff0000".
    return colour.name(QColor::HexArgb).mid(1);
}

QColor colourOf(const QString &key)
{
    // A malformed key gives an invalid colour, which requestImage checks before it draws.
    return QColor(QLatin1Char('#') + key);
}

// The screen's pixel ratio as a picture's address carries it, within what the marks are drawn for.
QString ratioKey(qreal ratio)
{
    // Four significant digits keep the address short and stable: 1.33333 becomes "1.333", and 0.5
    // is raised to "1".
    return QString::number(std::clamp(ratio, 1.0, 8.0), 'g', 4);
}

QUrl pictureUrl(const QString &id)
{
    return QUrl(QStringLiteral("image://") + QLatin1String(TNTintedPictureProvider::kName) + QLatin1Char('/') + id);
}
} // namespace

TNTintedPictureProvider::TNTintedPictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

void TNTintedPictureProvider::ensureInstalled(QQmlEngine *engine)
{
    // The engine takes ownership of the provider. Adding it again under the same name would
    // replace the one already in use, hence the check.
    if (engine && !engine->imageProvider(QLatin1String(kName)))
        engine->addImageProvider(QLatin1String(kName), new TNTintedPictureProvider());
}

QImage TNTintedPictureProvider::packaged(const QString &path, const QSize &requested)
{
    // The path must start at the resource root and never step upwards; the ':' put before it below
    // makes the reader look among the packaged resources.
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QLatin1String("..")))
        return QImage();
    QImageReader reader(QLatin1Char(':') + path);
    QSize full = reader.size();
    // A missing file, or one whose size the reader cannot tell, ends here, which also keeps the
    // divisions below away from zero.
    if (!full.isValid() || full.isEmpty())
        return QImage();
    const int w = requested.width() > 0 ? std::min(requested.width(), kMaxSide) : 0;
    const int h = requested.height() > 0 ? std::min(requested.height(), kMaxSide) : 0;
    QSize wanted = full;
    // With both sides given the picture fits inside them: 48x24 asked for at 24x24 gives 24x12.
    // With one side given the other follows from the proportions, and is at least 1 so that a very
    // thin picture does not vanish.
    if (w > 0 && h > 0)
        wanted = full.scaled(w, h, Qt::KeepAspectRatio);
    else if (w > 0)
        wanted = QSize(w, std::max(1, qRound(double(full.height()) * w / full.width())));
    else if (h > 0)
        wanted = QSize(std::max(1, qRound(double(full.width()) * h / full.height())), h);
    wanted = wanted.boundedTo(QSize(kMaxSide, kMaxSide)).expandedTo(QSize(1, 1));
    // Set before reading, so that a vector picture is rendered at the wanted size instead of being
    // stretched afterwards.
    if (wanted != full)
        reader.setScaledSize(wanted);
    return reader.read();
}

QImage TNTintedPictureProvider::tinted(const QImage &picture, const QColor &tint)
{
    // This format is not premultiplied, so the colour channels can be mixed without regard to the
    // pixel's alpha, and its 32-bit pixels can be reached as QRgb.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const double a = tint.alphaF();
    // The tint's share is the same for the whole picture, so it is worked out once. A tint of red
    // 200 and alpha 128 adds about 100.4; a pixel of red 100 keeps about 49.8 and ends at 150. An
    // opaque tint replaces the colour entirely.
    const double tr = tint.red() * a, tg = tint.green() * a, tb = tint.blue() * a;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(qRound(qRed(p) * (1 - a) + tr), qRound(qGreen(p) * (1 - a) + tg),
                            qRound(qBlue(p) * (1 - a) + tb), qAlpha(p));
        }
    }
    return out;
}

QImage TNTintedPictureProvider::gradientFilled(const QImage &picture, const QColor &start, const QColor &end)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = out.width();
    for (int x = 0; x < width; ++x) {
        // Runs from 0 at the left column to 1 at the right one; a picture one pixel wide takes the
        // start colour instead of dividing by zero. In a width of 5, column 2 has t = 0.5, so 0 to
        // 200 mixes to 100.
        const double t = width > 1 ? double(x) / (width - 1) : 0.0;
        const auto mix = [t](int from, int to) { return qRound(from + (to - from) * t); };
        const int r = mix(start.red(), end.red()), g = mix(start.green(), end.green());
        const int b = mix(start.blue(), end.blue()), a = mix(start.alpha(), end.alpha());
        for (int y = 0; y < out.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            // The two alphas multiply: 200 in the picture under 128 in the gradient gives 100, and
            // clear pixels stay clear.
            line[x] = qRgba(r, g, b, qRound(qAlpha(line[x]) * a / 255.0));
        }
    }
    return out;
}

QImage TNTintedPictureProvider::avatarMark(const QString &initial, const QColor &fill, const QColor &ink, int side, qreal ratio)
{
    // Clamped here too, because the ratio may come from an address that ratioKey did not write.
    ratio = std::clamp(ratio, 1.0, 8.0);
    QImage out = clearSquare(side);
    side = out.width();
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QColor edge = ink;
    edge.setAlphaF(ink.alphaF() * 0.35);
    painter.setPen(QPen(edge, ratio));
    painter.setBrush(fill);
    // A pen paints half its width to each side of the outline, so the circle is drawn in by that
    // half. At side 80 and ratio 2 the rectangle starts at 1 and is 78 wide, and the edge just
    // reaches the picture's border.
    const qreal half = ratio / 2;
    painter.drawEllipse(QRectF(half, half, side - ratio, side - ratio));
    if (initial.isEmpty()) {
        const int sign = std::max(1, side / 2);
        const QImage person = packaged(QStringLiteral("/assets/images/personal.svg"), QSize(sign, sign));
        if (!person.isNull()) {
            const QImage drawn = tinted(person, ink);
            // Centred by its real size, since keeping the sign's proportions can leave it narrower
            // or lower than the box asked for.
            painter.drawImage(QPointF((side - drawn.width()) / 2.0, (side - drawn.height()) / 2.0), drawn);
        }
    } else {
        QFont font = QGuiApplication::font();
        // Two fifths of the side, but no less than 8 units: at ratio 2 a side of 80 gives 32
        // pixels, while a side of 30 gives 16 rather than 12.
        font.setPixelSize(std::max(1, qRound(std::max(8.0 * ratio, side * 0.4))));
        font.setWeight(QFont::Medium);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, initial);
    }
    return out;
}

QImage TNTintedPictureProvider::spinnerMark(const QColor &ink, qreal ratio)
{
    ratio = std::clamp(ratio, 1.0, 8.0);
    QImage out = clearSquare(qRound(kSpinnerSide * ratio));
    const int side = out.width();
    // Taken from the rounded side, not from the ratio, so the drawing fills the square exactly:
    // ratio 1.3 gives 36.4, a side of 36 and a unit of about 1.286.
    const qreal unit = side / qreal(kSpinnerSide);
    const QPointF centre(side / 2.0, side / 2.0);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring's line lies inside its 24 units, as a bordered box draws it.
    painter.setPen(QPen(ink, 2 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 11 * unit, 11 * unit);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // The dot's centre lies 11 units above the middle and its radius is 3, so its top is 14 units
    // up, exactly at the edge of the 28-unit square.
    painter.drawEllipse(QPointF(centre.x(), centre.y() - 11 * unit), 3 * unit, 3 * unit);
    return out;
}

QImage TNTintedPictureProvider::playMark(int side)
{
    QImage out = clearSquare(side);
    side = out.width();
    const qreal unit = side / 36.0;
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.5f));
    painter.drawEllipse(QRectF(0, 0, side, side));
    painter.setBrush(Qt::white);
    const QPointF triangle[] = {{13 * unit, 11 * unit}, {13 * unit, 25 * unit}, {25 * unit, 18 * unit}};
    painter.drawPolygon(triangle, 3);
    return out;
}

QImage TNTintedPictureProvider::jumpMark(const QColor &ink, int side)
{
    QImage out = clearSquare(side);
    side = out.width();
    const qreal unit = side / 16.0;
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.4 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The hook: down from the top right round to the shaft, which runs left to the head.
    QPainterPath arrow;
    arrow.moveTo(11 * unit, 4 * unit);
    // Starts at the top of its circle, the point (11, 4) moved to above, so no joining line
    // appears. The negative sweep goes clockwise by the right side and ends at (11, 11), level
    // with the shaft.
    arrow.arcTo(QRectF(7.5 * unit, 4 * unit, 7 * unit, 7 * unit), 90, -180);
    arrow.lineTo(3 * unit, 11 * unit);
    arrow.moveTo(6 * unit, 8 * unit);
    arrow.lineTo(3 * unit, 11 * unit);
    arrow.lineTo(6 * unit, 14 * unit);
    painter.drawPath(arrow);
    return out;
}

// id: "c/<argb>/<path>" (one colour) or "g/<argb>/<argb>/<path>" (a gradient), the path of a
// packaged picture without its leading slash; "m/<argb>/<argb>/<ratio>/<initial>" an avatar's
// mark (fill, ink, the screen's pixel ratio, the letter as hexadecimal UTF-8, none for the sign);
// "s/<argb>/<ratio>" the loading spinner.
QImage TNTintedPictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage out;
    const QStringList parts = id.split(QLatin1Char('/'));
    if (parts.size() >= 3 && parts[0] == QLatin1String("c")) {
        const QColor colour = colourOf(parts[1]);
        // The split also cut the picture's path, so its pieces are joined again behind a leading
        // slash: "c/ff112233/assets/a.svg" reads "/assets/a.svg".
        const QImage picture = packaged(QLatin1Char('/') + parts.mid(2).join(QLatin1Char('/')), requestedSize);
        if (colour.isValid() && !picture.isNull())
            out = tinted(picture, colour);
    } else if (parts.size() == 5 && parts[0] == QLatin1String("m")) {
        const QColor fill = colourOf(parts[1]), ink = colourOf(parts[2]);
        bool ok = false;
        const qreal ratio = parts[3].toDouble(&ok);
        // An address ending in a slash still has five parts, the last one empty, which gives an
        // empty initial and so the person sign.
        const QString initial = QString::fromUtf8(QByteArray::fromHex(parts[4].toLatin1()));
        const int side = requestedSize.isValid() ? std::max(requestedSize.width(), requestedSize.height()) : 40;
        if (fill.isValid() && ink.isValid() && ok && initial.size() <= 16)
            out = avatarMark(initial, fill, ink, side, ratio);
    } else if (parts.size() == 3 && parts[0] == QLatin1String("s")) {
        // The requested size plays no part here; the spinner's size follows from the ratio alone.
        const QColor ink = colourOf(parts[1]);
        bool ratioRead = false;
        const qreal ratio = parts[2].toDouble(&ratioRead);
        if (ink.isValid() && ratioRead)
            out = spinnerMark(ink, ratio);
    } else if (parts.size() >= 4 && parts[0] == QLatin1String("g")) {
        const QColor start = colourOf(parts[1]), end = colourOf(parts[2]);
        const QImage picture = packaged(QLatin1Char('/') + parts.mid(3).join(QLatin1Char('/')), requestedSize);
        if (start.isValid() && end.isValid() && !picture.isNull())
            out = gradientFilled(picture, start, end);
    }
    // An id that fits no form or fails a check leaves the picture null, and its empty size is
    // reported.
    if (size)
        *size = out.size();
    return out;
}

TNIconTint *TNIconTint::create(QQmlEngine *engine, QJSEngine *)
{
    TNTintedPictureProvider::ensureInstalled(engine);
    return new TNIconTint();
}

QUrl TNIconTint::tinted(const QUrl &source, const QColor &color)
{
    const QString path = packagedPath(source);
    if (path.isEmpty() || !color.isValid())
        return QUrl();
    // The path brings its own leading slash, which separates it from the colour.
    return pictureUrl(QStringLiteral("c/") + colourKey(color) + path);
}

QUrl TNIconTint::gradient(const QUrl &source, const QColor &start, const QColor &end)
{
    const QString path = packagedPath(source);
    if (path.isEmpty() || !start.isValid() || !end.isValid())
        return QUrl();
    return pictureUrl(QStringLiteral("g/") + colourKey(start) + QLatin1Char('/') + colourKey(end) + path);
}

QString TNIconTint::initialOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    // One visible character may take several code units: an "e" followed by a combining accent
    // ends at 2, so the accent stays with its letter.
    const qsizetype end = graphemes.toNextBoundary();
    return trimmed.left(end > 0 ? end : 1).toUpper();
}

QUrl TNIconTint::avatarMark(const QString &name, const QColor &fill, const QColor &ink, qreal ratio)
{
    if (!fill.isValid() || !ink.isValid())
        return QUrl();
    // The letter travels as hexadecimal, so a name starting with '/' or '%' cannot upset the
    // address or its split: "A" is sent as "41".
    return pictureUrl(QStringLiteral("m/") + colourKey(fill) + QLatin1Char('/') + colourKey(ink) + QLatin1Char('/')
                      + ratioKey(ratio) + QLatin1Char('/')
                      + QString::fromLatin1(initialOf(name).toUtf8().toHex()));
}

QUrl TNIconTint::spinner(const QColor &ink, qreal ratio)
{
    if (!ink.isValid())
        return QUrl();
    return pictureUrl(QStringLiteral("s/") + colourKey(ink) + QLatin1Char('/') + ratioKey(ratio));
}
