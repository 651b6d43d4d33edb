#include "features/chatkit/chat_row_item.h"

#include <QCache>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QStyleHints>
#include <QTextLayout>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <memory>

#include "features/chatkit/chat_page_controller.h"
#include "foundation/screen_adapter.h"
#include "foundation/theme.h"
#include "ui/tn_image_fetch.h"
#include "ui/tn_round_picture.h"
#include "ui/tn_tinted_picture.h"

namespace {
// The pictures avatars show, shared by every row: the round cuts of sender pictures by file and
// size (a null picture for a file that did not read).
QCache<QString, QImage> &cuts()
{
    static QCache<QString, QImage> cache(16 * 1024 * 1024);
    return cache;
}
int costOf(const QImage &image)
{
    return std::max<int>(1, int(image.sizeInBytes()));
}
// The marks rows draw, shared by every row (an avatar's by letter, colours and size; the play and
// quote marks by size and colour): the one kept under `key`, drawn by `draw` the first time.
template <typename Draw>
QImage keptMark(const QString &key, Draw draw)
{
    static QCache<QString, QImage> marks(2 * 1024 * 1024);
    if (const QImage *known = marks.object(key))
        return *known;
    const QImage mark = draw();
    marks.insert(key, new QImage(mark), costOf(mark));
    return mark;
}
// Where a picture `pixels` wide and high lies with its centre at `centre`, on whole pixels of
// `ratio` so it is blended rather than filtered.
QPointF wholePixelCorner(QPointF centre, QSize pixels, qreal ratio)
{
    return QPointF(std::round(centre.x() * ratio - pixels.width() / 2.0) / ratio, std::round(centre.y() * ratio - pixels.height() / 2.0) / ratio);
}
// The rows waiting for each cut under way: a chat's rows of one sender share one cut.
QHash<QString, QList<QPointer<ChatRowItem>>> &waitingCuts()
{
    static QHash<QString, QList<QPointer<ChatRowItem>>> waiting;
    return waiting;
}

// What the scene graph draws of a row: the avatar and the bubble's pieces (three rectangles and
// four quarter circles, so the bubble is rounded under every renderer, the software one too).
// The node holds the textures its pieces show.
class RowNode : public QSGNode
{
public:
    ~RowNode() override { clearPieces(); }
    void clearPieces()
    {
        while (QSGNode *child = firstChild()) {
            removeChildNode(child);
            delete child;
        }
    }
    // A circle's texture whose quarters are a rounded box's corners, and what it was drawn for.
    struct Corners {
        std::unique_ptr<QSGTexture> texture;
        QColor color;
        int pixels = 0;
    };
    std::unique_ptr<QSGTexture> avatar;
    std::unique_ptr<QSGTexture> quoteTexts;
    Corners bubble;
    Corners quote;
    Corners timeLine;
};

// A rounded box `pixels` large drawn in one stroke, kept per size, colour and radius: for the
// software renderer the whole box (pieces laid side by side would each smooth their shared edge
// and leave a seam through a translucent box), for the others a circle whose quarters are a box's
// corners.
QImage paintedBox(const QSize &pixels, qreal radius, const QColor &color)
{
    static QCache<QString, QImage> drawn(4 * 1024 * 1024);
    const QString key = QStringLiteral("%1x%2/%3/%4").arg(pixels.width()).arg(pixels.height()).arg(radius).arg(color.name(QColor::HexArgb));
    if (const QImage *known = drawn.object(key))
        return *known;
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(pixels)), radius, radius);
    painter.end();
    drawn.insert(key, new QImage(out), costOf(out));
    return out;
}

// Where a picture drawn texel for pixel lies: at `box`'s corner, as large as its own pixels. The
// software renderer blends such a picture straight onto the window; a fraction of a pixel larger
// or smaller, it scales the picture and filters every pixel of it (and blurs its edges).
QRectF pixelExact(const QRectF &box, const QSize &pixels, qreal ratio)
{
    return QRectF(box.topLeft(), QSizeF(pixels) / ratio);
}

// How a picture drawn texel for pixel is sampled. Filtering it changes nothing on screen, but the
// software renderer then takes the painter's smooth path, which hands every picture of 96 lines
// or more to the thread pool in pieces and waits for them: a tall bubble cost some 20 times its
// plain blend. The other renderers keep filtering, for a row moved by a fraction of a pixel.
QSGTexture::Filtering exactFiltering(QQuickWindow *win)
{
    return win->rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? QSGTexture::Nearest : QSGTexture::Linear;
}

// A picture the row's node keeps (its texture made again only when `fresh`), drawn texel for pixel
// from `box`'s corner.
void addKeptPicture(QQuickWindow *win, QSGNode *node, std::unique_ptr<QSGTexture> &texture, const QImage &picture, bool fresh,
                    const QRectF &box)
{
    if (fresh || !texture)
        texture.reset(win->createTextureFromImage(picture, QQuickWindow::TextureHasAlphaChannel));
    QSGImageNode *piece = win->createImageNode();
    piece->setOwnsTexture(false);
    piece->setTexture(texture.get());
    piece->setRect(pixelExact(box, texture->textureSize(), win->effectiveDevicePixelRatio()));
    piece->setFiltering(exactFiltering(win));
    node->appendChildNode(piece);
}

// A text set out as a plain Text item sets it: wrapped at `width` (0: not wrapped) on at most
// `lines` lines, the last one elided when more is left (a single line elided at `width`); its width
// (the widest line) and its height.
struct SetOut {
    std::unique_ptr<QTextLayout> layout;
    qreal width = 0;
    qreal height = 0;
};
QString plainLines(QString text)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}
void layOut(QTextLayout &layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (width > 0)
            line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}
qreal naturalWidth(const QString &text, const QFont &font)
{
    QTextLayout layout(plainLines(text), font);
    layOut(layout, 0);
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    return widest;
}
SetOut setOut(const QString &text, const QFont &font, qreal width, int lines)
{
    QString shown = plainLines(text);
    const QFontMetricsF metrics(font);
    if (lines == 1 && width > 0) {
        shown = metrics.elidedText(shown.replace(QChar::LineSeparator, QLatin1Char(' ')), Qt::ElideRight, width);
        width = 0;
    } else if (width > 0) {
        QTextLayout whole(shown, font);
        layOut(whole, width);
        if (whole.lineCount() > lines) {
            // The lines before the last as they wrap; the last holds the rest, elided.
            QString kept;
            for (int i = 0; i < lines - 1; ++i) {
                const QTextLine line = whole.lineAt(i);
                kept += shown.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator) + QChar::LineSeparator;
            }
            QString rest = shown.mid(whole.lineAt(lines - 1).textStart()).replace(QChar::LineSeparator, QLatin1Char(' '));
            shown = kept + metrics.elidedText(rest, Qt::ElideRight, width);
        }
    }
    SetOut out;
    out.layout = std::make_unique<QTextLayout>(shown, font);
    layOut(*out.layout, width);
    for (int i = 0; i < out.layout->lineCount(); ++i) {
        const QTextLine line = out.layout->lineAt(i);
        out.width = std::max(out.width, line.naturalTextWidth());
        out.height += line.height();
    }
    out.height = std::ceil(out.height);
    return out;
}

// A picture the row lays over one of its pieces (a video's play mark), drawn texel for pixel: an
// item of its own, made in C++ rather than from a component, as it has nothing to bind.
class RowMark : public QQuickItem
{
public:
    explicit RowMark(QQuickItem *parent)
        : QQuickItem(parent)
    {
        setFlag(ItemHasContents);
    }
    // `picture` in pixels of `ratio` to a unit, with its centre at `centre`.
    void show(const QImage &picture, qreal ratio, QPointF centre)
    {
        if (picture.cacheKey() != m_picture.cacheKey()) {
            m_picture = picture;
            m_changed = true;
            update();
        }
        setPosition(wholePixelCorner(centre, picture.size(), ratio));
        setSize(QSizeF(picture.size()) / ratio);
    }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        auto *node = static_cast<QSGImageNode *>(old);
        QQuickWindow *win = window();
        if (m_changed || !win || m_picture.isNull()) {
            delete node;
            node = nullptr;
        }
        m_changed = false;
        if (!win || m_picture.isNull())
            return nullptr;
        if (!node) {
            node = win->createImageNode();
            node->setTexture(win->createTextureFromImage(m_picture, QQuickWindow::TextureHasAlphaChannel));
            node->setOwnsTexture(true);
            node->setFiltering(exactFiltering(win));
        }
        node->setRect(QRectF(QPointF(0, 0), size()));
        return node;
    }

private:
    QImage m_picture;
    bool m_changed = false;
};

// A rounded box of one colour: under the software renderer one picture of it, under the others
// three rectangles and four quarter circles of a circle's texture (the GPU fills pieces side by
// side without a seam, and nothing is drawn per size).
void addRoundedBox(QQuickWindow *win, QSGNode *node, const QRectF &box, qreal radius, const QColor &color, RowNode::Corners &corners)
{
    if (box.isEmpty() || color.alpha() == 0)
        return;
    const qreal r = std::clamp(radius, 0.0, std::min(box.width(), box.height()) / 2);
    if (win->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        const qreal ratio = win->effectiveDevicePixelRatio();
        const QSize pixels(std::max(1, int(std::ceil(box.width() * ratio))), std::max(1, int(std::ceil(box.height() * ratio))));
        QSGImageNode *piece = win->createImageNode();
        piece->setTexture(win->createTextureFromImage(paintedBox(pixels, r * ratio, color), QQuickWindow::TextureHasAlphaChannel));
        piece->setOwnsTexture(true);
        piece->setRect(pixelExact(box, pixels, ratio));
        piece->setFiltering(exactFiltering(win));
        node->appendChildNode(piece);
        return;
    }
    auto rect = [&](const QRectF &area) {
        if (area.width() <= 0 || area.height() <= 0)
            return;
        QSGRectangleNode *piece = win->createRectangleNode();
        piece->setRect(area);
        piece->setColor(color);
        node->appendChildNode(piece);
    };
    if (r <= 0) {
        rect(box);
        return;
    }
    const int half = std::max(1, int(std::ceil(r * win->effectiveDevicePixelRatio())));
    if (!corners.texture || corners.color != color || corners.pixels != 2 * half) {
        corners.texture.reset(win->createTextureFromImage(paintedBox(QSize(2 * half, 2 * half), half, color), QQuickWindow::TextureHasAlphaChannel));
        corners.color = color;
        corners.pixels = 2 * half;
    }
    rect(QRectF(box.x() + r, box.y(), box.width() - 2 * r, box.height()));
    rect(QRectF(box.x(), box.y() + r, r, box.height() - 2 * r));
    rect(QRectF(box.right() - r, box.y() + r, r, box.height() - 2 * r));
    const QRectF places[4] = {
        QRectF(box.x(), box.y(), r, r),
        QRectF(box.right() - r, box.y(), r, r),
        QRectF(box.x(), box.bottom() - r, r, r),
        QRectF(box.right() - r, box.bottom() - r, r, r),
    };
    const QRectF quarters[4] = {
        QRectF(0, 0, half, half),
        QRectF(half, 0, half, half),
        QRectF(0, half, half, half),
        QRectF(half, half, half, half),
    };
    for (int i = 0; i < 4; ++i) {
        QSGImageNode *piece = win->createImageNode();
        piece->setOwnsTexture(false);
        piece->setTexture(corners.texture.get());
        piece->setSourceRect(quarters[i]);
        piece->setRect(places[i]);
        piece->setFiltering(QSGTexture::Linear);
        node->appendChildNode(piece);
    }
}
} // namespace

ChatRowItem::ChatRowItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    connect(ThemManger::instance(), &ThemManger::themeChanged, this, &ChatRowItem::recolour);
    connect(TNScreenAdapter::instance(), &TNScreenAdapter::factorsChanged, this, &ChatRowItem::relayout);
    recolour();
}

ChatRowItem::~ChatRowItem() = default;

namespace {
// The text item's own properties, looked up once per kind of text item.
struct TextProperties {
    const QMetaObject *type = nullptr;
    QMetaProperty text, color, font, wrapMode, horizontalAlignment, verticalAlignment, leftPadding, rightPadding, topPadding, bottomPadding,
            contentWidth;
    QMetaMethod contentSizeChanged;
};
const TextProperties &textProperties(const QObject *text)
{
    static TextProperties known;
    if (known.type != text->metaObject()) {
        const QMetaObject *type = text->metaObject();
        const auto find = [type](const char *name) { return type->property(type->indexOfProperty(name)); };
        known = {type, find("text"), find("color"), find("font"), find("wrapMode"), find("horizontalAlignment"), find("verticalAlignment"),
                 find("leftPadding"), find("rightPadding"), find("topPadding"), find("bottomPadding"), find("contentWidth"),
                 type->method(type->indexOfSignal("contentSizeChanged()"))};
    }
    return known;
}
QMetaMethod measureSlot()
{
    static const QMetaMethod slot = ChatRowItem::staticMetaObject.method(ChatRowItem::staticMetaObject.indexOfSlot("measureBody()"));
    return slot;
}
} // namespace

void ChatRowItem::setRow(const ChatRow &row)
{
    if (m_row == row)
        return;
    m_row = row;
    relayout();
    emit rowChanged();
    remakePieces();
}

void ChatRowItem::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    setObjectName(QStringLiteral("messageCell_%1").arg(index));
    dressBody();
    emit indexChanged();
}

ChatPageController *ChatRowItem::controller() const
{
    return m_controller;
}

void ChatRowItem::setController(ChatPageController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    emit controllerChanged();
}

void ChatRowItem::setBody(QQuickItem *body)
{
    if (m_body == body)
        return;
    if (m_body)
        disconnect(m_body, nullptr, this, nullptr);
    m_body = body;
    m_dressed.reset();
    if (body) {
        body->setParentItem(this);
        // The text's widest line, once laid out, is the bubble's width.
        const TextProperties &p = textProperties(body);
        if (p.contentSizeChanged.isValid())
            connect(body, p.contentSizeChanged, this, measureSlot());
    }
    dressBody();
    emit bodyChanged();
}

void ChatRowItem::setContent(QQuickItem *content)
{
    if (m_content == content)
        return;
    for (const QMetaObject::Connection &watch : std::as_const(m_contentWatch))
        disconnect(watch);
    m_contentWatch.clear();
    m_content = content;
    if (content) {
        for (auto changed : {&QQuickItem::widthChanged, &QQuickItem::heightChanged})
            m_contentWatch.append(connect(content, changed, this, &ChatRowItem::placeBubble));
    }
    placeBubble();
    emit contentChanged();
}

void ChatRowItem::setTextWidth(qreal width)
{
    if (qFuzzyCompare(m_textWidth, width))
        return;
    m_textWidth = width;
    placeBubble();
    emit textWidthChanged();
}

void ChatRowItem::componentComplete()
{
    QQuickItem::componentComplete();
    // The components of the pieces, one set for every row of the engine, from the file beside
    // the row's own.
    if (QQmlContext *context = qmlContext(this)) {
        static QHash<QQmlEngine *, QPointer<QObject>> shared;
        QQmlEngine *engine = context->engine();
        QPointer<QObject> &pieces = shared[engine];
        if (!pieces) {
            QQmlComponent component(engine, context->resolvedUrl(QUrl(QStringLiteral("ChatRowPieces.qml"))));
            pieces = component.create();
            if (pieces) {
                pieces->setParent(engine);
                QObject::connect(engine, &QObject::destroyed, [engine] { shared.remove(engine); });
            } else {
                qWarning().noquote() << "chat rows: no pieces:" << component.errorString();
            }
        }
        m_pieces = pieces;
    }
    remakePieces();
    measureBody();
}

ChatRowItem::BodyShows ChatRowItem::bodyShows() const
{
    return isPlain() ? BodyShows::Text : isNotice() ? BodyShows::Notice : BodyShows::Nothing;
}

void ChatRowItem::dressBody()
{
    if (!m_body)
        return;
    const TNScreenAdapter *scale = TNScreenAdapter::instance();
    const TextProperties &p = textProperties(m_body);
    const BodyShows shows = bodyShows();
    const bool notice = shows == BodyShows::Notice;
    // Only what changed is written: every write is a signal the text item sends on.
    Dressed now{shows, m_index};
    // A row is made before its list has its width: its text is set out once the bubble has a
    // width to wrap at, instead of being wrapped at none and again at the real one.
    if (shows == BodyShows::Text)
        now = {shows, m_index, m_bubbleMax > 0 ? m_row.text : QString(), m_textColor, scale->sp(14), scale->w(10), scale->w(8), scale->w(8)};
    else if (notice)
        now = {shows, m_index, m_row.noticeText, m_noticeColor, scale->sp(12), 0, 0, scale->w(20)};
    const bool first = !m_dressed.has_value();
    const Dressed was = first ? Dressed{} : *m_dressed;
    const bool moved = first || now.shows != was.shows;
    if (moved)
        m_body->setVisible(shows != BodyShows::Nothing);
    if (moved || now.index != was.index) {
        m_body->setObjectName(shows == BodyShows::Text ? QStringLiteral("messageText_%1").arg(m_index)
                              : notice                  ? QStringLiteral("notice_%1").arg(m_index)
                                                        : QString());
    }
    if (first || now.text != was.text)
        p.text.write(m_body, now.text);
    if (now.color.isValid() && (first || now.color != was.color))
        p.color.write(m_body, now.color);
    if (now.fontSize > 0 && (first || now.fontSize != was.fontSize))
        p.font.write(m_body, sized(now.fontSize));
    // A text wraps at the bubble's widest; a notice is one line centred in the row.
    if (moved && shows != BodyShows::Nothing) {
        p.wrapMode.write(m_body, notice ? 0 : 4); // Text.NoWrap, Text.Wrap
        p.horizontalAlignment.write(m_body, notice ? int(Qt::AlignHCenter) : int(Qt::AlignLeft));
        p.verticalAlignment.write(m_body, notice ? int(Qt::AlignVCenter) : int(Qt::AlignTop));
        if (!notice)
            m_body->resetHeight();
    }
    if (first || now.side != was.side) {
        p.leftPadding.write(m_body, now.side);
        p.rightPadding.write(m_body, now.side);
    }
    if (first || now.top != was.top)
        p.topPadding.write(m_body, now.top);
    if (first || now.bottom != was.bottom)
        p.bottomPadding.write(m_body, now.bottom);
    m_dressed = std::move(now);
    placeBody();
    measureBody();
}

void ChatRowItem::placeBody()
{
    if (!m_body)
        return;
    if (bodyShows() == BodyShows::Notice) {
        m_body->setPosition(QPointF(0, 0));
        m_body->setSize(QSizeF(width(), TNScreenAdapter::instance()->w(44)));
        return;
    }
    if (m_body->width() != m_bubbleMax) {
        m_body->setWidth(m_bubbleMax);
        measureBody();
    }
    if (isPlain())
        m_body->setPosition(QPointF(m_bubble.x(), m_bubble.y() + m_topRoom));
}

void ChatRowItem::measureBody()
{
    if (!m_body || !isPlain())
        return;
    const TNScreenAdapter *scale = TNScreenAdapter::instance();
    const TextProperties &p = textProperties(m_body);
    qreal least = scale->w(20);
    if (!m_quoteSize.isEmpty())
        least = std::max(least, m_quoteSize.width() + scale->w(20));
    if (m_fold)
        least = std::max(least, m_fold->width() + scale->w(20));
    setTextWidth(std::max(p.contentWidth.read(m_body).toReal() + scale->w(20), least));
}

void ChatRowItem::remakePieces()
{
    if (!isComponentComplete() || !m_pieces)
        return;
    const Parts parts{m_row.cellKind, isMedia() ? m_row.itemType : m_row.isMarkdown ? -1 : 0, m_row.showTimeLine, m_row.showHeader,
                      m_row.failed, m_row.sending, m_row.hasQuote, m_row.folds};
    if (m_madeFor == parts)
        return;
    m_madeFor = parts;
    dropPieces();
    const bool message = isMessage();
    const char *kind = m_row.cellKind == QLatin1String("serviceTip") ? "tip"
            : m_row.cellKind == QLatin1String("separator")          ? "separator"
            : !message                                               ? nullptr
            : isMedia()                                              ? "media"
            : m_row.isMarkdown                                       ? "markdown"
                                                                     : nullptr;
    if (kind)
        m_shown = makePiece(kind, this);
    m_mediaShown = m_shown && qstrcmp(kind, "media") == 0;
    QQuickItem *content = isPlain() || isNotice() ? m_body.data() : m_shown.data();
    setContent(content);
    if (!message || !content) {
        measurePieces();
        return;
    }
    const auto part = [this](const char *name, QQuickItem *parent) {
        QQuickItem *made = makePiece(name, parent);
        if (made)
            m_parts.append(made);
        return made;
    };
    if (m_row.showTimeLine)
        m_timeLine = part("timeLine", this);
    if (m_row.showHeader)
        part("header", this);
    if (m_row.failed)
        part("resend", this);
    else if (m_row.sending)
        part("sending", this);
    if (isPlain() && m_row.folds)
        m_fold = part("fold", this);
    if (isMedia() && m_row.itemType == 5 && m_shown) {
        // Over the cover: made after it, so drawn above it.
        m_playMark = new RowMark(this);
        m_playMark->setObjectName(QStringLiteral("playMark"));
        m_parts.append(m_playMark);
        placePlayMark();
    }
    refreshMedia();
    for (QQuickItem *watched : {m_timeLine.data(), m_fold.data()}) {
        if (!watched)
            continue;
        for (auto changed : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::implicitWidthChanged})
            connect(watched, changed, this, &ChatRowItem::measurePieces);
    }
    measurePieces();
}

QQuickItem *ChatRowItem::makePiece(const char *name, QQuickItem *parent)
{
    auto *component = qobject_cast<QQmlComponent *>(m_pieces->property(name).value<QObject *>());
    if (!component || !parent)
        return nullptr;
    QObject *made = component->beginCreate(component->creationContext());
    auto *item = qobject_cast<QQuickItem *>(made);
    if (!item) {
        qWarning().noquote() << "chat rows: no" << name << "piece:" << component->errorString();
        delete made;
        return nullptr;
    }
    component->setInitialProperties(made, {{QStringLiteral("cell"), QVariant::fromValue(this)}});
    item->setParent(this);
    item->setParentItem(parent);
    component->completeCreate();
    return item;
}

namespace {
// A piece the row no longer shows: gone from the screen now, deleted once its signals are done.
void dropPiece(QQuickItem *piece, QObject *row)
{
    if (!piece)
        return;
    QObject::disconnect(piece, nullptr, row, nullptr);
    piece->setVisible(false);
    piece->setParentItem(nullptr);
    piece->deleteLater();
}
} // namespace

void ChatRowItem::dropPieces()
{
    QList<QPointer<QQuickItem>> gone = m_parts;
    gone.append(m_shown);
    gone.append(m_spinner);
    m_parts.clear();
    m_shown.clear();
    m_fold.clear();
    m_timeLine.clear();
    m_playMark.clear();
    m_spinner.clear();
    m_mediaShown = false;
    for (const QPointer<QQuickItem> &piece : std::as_const(gone))
        dropPiece(piece, this);
}

void ChatRowItem::fetchPicture(TNNetworkImage *&picture, const QString &link, void (ChatRowItem::*changed)())
{
    if (link.isEmpty()) {
        delete picture;
        picture = nullptr;
        return;
    }
    if (!picture) {
        picture = new TNNetworkImage(this);
        connect(picture, &TNNetworkImage::statusChanged, this, changed);
        connect(picture, &TNNetworkImage::slowChanged, this, changed);
    }
    picture->setLink(link);
}

QUrl ChatRowItem::mediaPicture() const
{
    return m_mediaPicture;
}

void ChatRowItem::refreshMedia()
{
    const int status = m_media ? m_media->status() : TNNetworkImage::Null;
    const QUrl picture = !m_mediaFile.isEmpty() ? m_mediaFile : status == TNNetworkImage::Ready ? m_media->source() : QUrl();
    if (picture != m_mediaPicture) {
        m_mediaPicture = picture;
        emit mediaPictureChanged();
    }
    // The spinner waits for a picture slow to come, so one from the cache shows without it.
    const bool loading = status == TNNetworkImage::Loading && m_media->isSlow() && m_mediaShown && m_shown;
    if (loading && !m_spinner) {
        m_spinner = makePiece("spinner", m_shown);
    } else if (!loading && m_spinner) {
        dropPiece(m_spinner, this);
        m_spinner.clear();
    }
}

void ChatRowItem::measurePieces()
{
    const TNScreenAdapter *scale = TNScreenAdapter::instance();
    const qreal top = m_quoteSize.isEmpty() ? 0 : m_quoteSize.height() + scale->w(6);
    const qreal bottom = m_fold ? m_fold->height() + scale->w(6) : 0;
    if (!qFuzzyCompare(top, m_topRoom) || !qFuzzyCompare(bottom, m_bottomRoom)) {
        m_topRoom = top;
        m_bottomRoom = bottom;
        placeBubble();
        emit roomChanged();
    }
    const qreal line = m_timeLine ? m_timeLine->implicitWidth() : 0;
    if (!qFuzzyCompare(line, m_timeLineWidth)) {
        m_timeLineWidth = line;
        update();
    }
    measureBody();
}

QRectF ChatRowItem::quoteBox() const
{
    const TNScreenAdapter *scale = TNScreenAdapter::instance();
    return m_quoteSize.isEmpty() || m_bubble.isEmpty() ? QRectF()
                                                       : QRectF(m_bubble.topLeft() + QPointF(scale->w(10), scale->w(8)), m_quoteSize);
}

void ChatRowItem::refreshQuote()
{
    if (!isPlain() || !m_row.hasQuote || m_bubbleMax <= 0) {
        if (m_quoteFor) {
            m_quoteFor.reset();
            m_quoteTexts = QImage();
            m_quoteSize = QSizeF();
            update();
            measurePieces();
        }
        return;
    }
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QuoteFor now{m_row.quoteName, m_row.quoteTime, m_row.quotePreview, m_bubbleMax, m_textColor.rgba(), ratio, QGuiApplication::font()};
    if (m_quoteFor == now)
        return;
    m_quoteFor = now;
    const TNScreenAdapter *scale = TNScreenAdapter::instance();
    // The sender's name, at most 100 units wide, and the time beside it; below them the quoted
    // text on at most two lines, in a box as wide as the text needs from 200 units to the
    // bubble's widest, with room on the right for the corner mark.
    const SetOut name = setOut(m_row.quoteName, sized(scale->sp(11)), scale->w(100), 1);
    const SetOut time = setOut(m_row.quoteTime, sized(scale->sp(10)), 0, 1);
    const QFont previewFont = sized(scale->sp(12));
    const qreal width = std::min(m_bubbleMax - scale->w(20), std::max(scale->w(200), naturalWidth(m_row.quotePreview, previewFont) + scale->w(50)));
    const SetOut preview = setOut(m_row.quotePreview, previewFont, width - scale->w(44), 2);
    const QPointF nameAt(scale->w(8), scale->w(6));
    const QPointF timeAt(nameAt.x() + name.width + scale->w(6), scale->w(6));
    const QPointF previewAt(scale->w(8), scale->w(8) + std::max(name.height, scale->sp(10)));
    const QSizeF size(width, std::max(scale->w(54), previewAt.y() + preview.height + scale->w(6)));

    QImage texts(std::max(1, int(std::ceil(size.width() * ratio))), std::max(1, int(std::ceil(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    texts.fill(Qt::transparent);
    texts.setDevicePixelRatio(ratio);
    {
        QPainter painter(&texts);
        const auto ink = [this](qreal strength) {
            QColor colour = m_textColor;
            colour.setAlphaF(colour.alphaF() * strength);
            return colour;
        };
        painter.setPen(ink(0.7));
        name.layout->draw(&painter, nameAt);
        painter.setPen(ink(0.5));
        time.layout->draw(&painter, timeAt);
        painter.setPen(ink(0.7));
        preview.layout->draw(&painter, previewAt);
        // The corner mark, on whole pixels in the top right 36 units.
        const int side = std::max(1, qRound(scale->sp(16) * ratio));
        const QImage mark = keptMark(QStringLiteral("jump/%1/%2").arg(side).arg(m_textColor.name(QColor::HexArgb)),
                                     [&] { return TNTintedPictureProvider::jumpMark(m_textColor, side); });
        const qreal room = scale->w(36);
        painter.drawImage(wholePixelCorner(QPointF(size.width() - room / 2, room / 2), mark.size(), ratio), mark);
    }
    m_quoteTexts = texts;
    m_quoteDirty = true;
    update();
    if (size != m_quoteSize) {
        m_quoteSize = size;
        measurePieces();
    }
}

QRectF ChatRowItem::quoteJumpBox() const
{
    const QRectF quote = quoteBox();
    const qreal side = TNScreenAdapter::instance()->w(36);
    return quote.isEmpty() ? QRectF() : QRectF(quote.right() - side, quote.top(), side, side);
}

QRectF ChatRowItem::foldBox() const
{
    return m_fold ? QRectF(m_fold->position(), m_fold->size()) : QRectF();
}

void ChatRowItem::placePlayMark()
{
    auto *mark = static_cast<RowMark *>(m_playMark.data());
    if (!mark || !window())
        return;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const int side = std::max(1, qRound(TNScreenAdapter::instance()->w(36) * ratio));
    const QImage picture = keptMark(QStringLiteral("play/%1").arg(side), [side] { return TNTintedPictureProvider::playMark(side); });
    mark->show(picture, ratio, m_bubble.center());
}

void ChatRowItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void ChatRowItem::relayout()
{
    const TNScreenAdapter *scale = TNScreenAdapter::instance();
    const bool message = isMessage(), media = isMedia(), mirrored = isMirrored();
    const Kind kind{message, media, isPlain(), isNotice(), mirrored};
    const bool kindMoved = kind != m_kind;
    m_kind = kind;

    const qreal lineRoom = m_row.showTimeLine ? scale->w(28) : 0;
    const qreal headerRoom = m_row.showHeader ? scale->w(20) : 0;
    const qreal bubbleX = scale->w(44);
    const qreal bubbleMax = std::min(scale->w(320), width() - scale->w(74));
    const qreal side = scale->w(36);
    const QRectF avatarBox = message ? QRectF(mirrored ? width() - side : 0, lineRoom, side, side) : QRectF();
    const bool moved = lineRoom != m_lineRoom || headerRoom != m_headerRoom || bubbleX != m_bubbleX || bubbleMax != m_bubbleMax
            || avatarBox != m_avatarBox;
    const bool avatarResized = avatarBox.size() != m_avatarBox.size();
    m_lineRoom = lineRoom;
    m_headerRoom = headerRoom;
    m_bubbleX = bubbleX;
    m_bubbleMax = bubbleMax;
    m_avatarBox = avatarBox;

    const qreal radius = media ? scale->w(8) : scale->w(10);
    if (radius != m_bubbleRadius) {
        m_bubbleRadius = radius;
        update();
    }
    const QString link = message ? m_row.avatar : QString();
    if (link != m_pictureLink) {
        m_pictureLink = link;
        fetchPicture(m_picture, link, &ChatRowItem::avatarNeedsRefresh);
        avatarNeedsRefresh();
    } else if (avatarResized || kindMoved) {
        avatarNeedsRefresh();
    }
    // A network picture is fetched; one's own picture still being sent is its file on this
    // device, shown as it is (the message list gives a path only for that).
    const QString source = media ? m_row.mediaSource : QString();
    const bool remote = source.contains(QLatin1String("://"));
    const QString mediaLink = remote ? source : QString();
    const QUrl mediaFile = remote || source.isEmpty() ? QUrl() : QUrl::fromLocalFile(source);
    if (mediaLink != m_mediaLink || mediaFile != m_mediaFile) {
        m_mediaLink = mediaLink;
        m_mediaFile = mediaFile;
        fetchPicture(m_media, mediaLink, &ChatRowItem::refreshMedia);
        refreshMedia();
    }
    if (kindMoved) {
        recolour();
        emit kindChanged();
    }
    if (moved) {
        update();
        emit layoutChanged();
    }
    refreshQuote();
    placeBubble();
    dressBody();
}

void ChatRowItem::recolour()
{
    const TNAppTheme theme = ThemManger::instance()->theme();
    const bool community = m_row.showHeader;
    QColor bubble;
    if (isMedia())
        bubble = QColor::fromRgbF(0, 0, 0, 0.3f);
    else if (community && m_row.isSelf)
        bubble = QColor::fromRgbF(theme.mainColor.redF(), theme.mainColor.greenF(), theme.mainColor.blueF(), 0.1f);
    else if (community)
        bubble = theme.widgetColor;
    else
        bubble = m_row.isSelf ? QColor::fromRgbF(1, 1, 1, 0.6f) : QColor::fromRgbF(0, 0, 0, 0.7f);
    const QColor text = community ? theme.titleTextColor : m_row.isSelf ? QColor::fromRgbF(0, 0, 0, 0.8f) : QColor::fromRgbF(1, 1, 1, 0.9f);
    if (bubble != m_bubbleColor) {
        m_bubbleColor = bubble;
        update();
    }
    if (theme.secondaryTextColor != m_noticeColor) {
        m_noticeColor = theme.secondaryTextColor;
        dressBody();
    }
    if (theme.widgetColor != m_markFill || theme.secondaryTextColor != m_markInk) {
        m_markFill = theme.widgetColor;
        m_markInk = theme.secondaryTextColor;
        avatarNeedsRefresh();
    }
    if (text != m_textColor) {
        m_textColor = text;
        dressBody();
        // The quote's box, texts and mark are tinted by it.
        refreshQuote();
        emit colorsChanged();
    }
}

void ChatRowItem::placeBubble()
{
    const TNScreenAdapter *scale = TNScreenAdapter::instance();
    const bool message = isMessage();
    const qreal least = scale->w(36);
    QRectF box;
    qreal contentHeight = 0;
    if (m_content) {
        contentHeight = m_content->height();
        if (message) {
            qreal width = m_content->width();
            qreal height = std::max(least, contentHeight);
            if (isPlain()) {
                width = std::min(m_bubbleMax, m_textWidth);
                height = std::max(least, m_topRoom + contentHeight + m_bottomRoom);
            } else if (isMedia()) {
                width = scale->w(m_row.mediaWidth);
                height = scale->w(m_row.mediaHeight);
            }
            const qreal x = isMirrored() ? this->width() - m_bubbleX - width : m_bubbleX;
            box = QRectF(x, m_lineRoom + m_headerRoom, width, height);
        }
    }
    const qreal rowHeight = message ? m_lineRoom + std::max(least, m_headerRoom + box.height()) + scale->w(20)
                                    : isNotice() ? scale->w(44) : contentHeight;
    setImplicitHeight(rowHeight);
    if (box != m_bubble) {
        m_bubble = box;
        update();
        placePlayMark();
        emit bubbleChanged();
    }
    placeBody();
}

int ChatRowItem::avatarSide() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return std::clamp(int(std::ceil(m_avatarBox.width() * ratio)), 1, TNTintedPictureProvider::kMaxSide);
}

void ChatRowItem::avatarNeedsRefresh()
{
    // Worked out once before the next frame, however many of the row's values changed.
    m_avatarPending = true;
    polish();
}

void ChatRowItem::updatePolish()
{
    if (m_avatarPending) {
        m_avatarPending = false;
        refreshAvatar();
    }
}

void ChatRowItem::refreshAvatar()
{
    if (m_avatarBox.isEmpty()) {
        setAvatarImage(QImage(), false);
        return;
    }
    const int side = avatarSide();
    if (m_picture && m_picture->status() == TNNetworkImage::Ready) {
        const QUrl file = m_picture->source();
        const QString key = file.toString() + QLatin1Char('\n') + QString::number(side);
        if (const QImage *cut = cuts().object(key)) {
            if (!cut->isNull()) {
                setAvatarImage(*cut, true);
                return;
            }
        } else {
            // Cut off the UI thread; the mark shows until the cut is ready.
            auto &waiting = waitingCuts();
            const bool underWay = waiting.contains(key);
            waiting[key].append(QPointer<ChatRowItem>(this));
            if (!underWay) {
                QThreadPool::globalInstance()->start([file, side, key] {
                    QImage cut = TNRoundPictureProvider::roundCached(file, side);
                    QMetaObject::invokeMethod(qApp, [key, cut = std::move(cut)] {
                        cuts().insert(key, new QImage(cut), costOf(cut));
                        const QList<QPointer<ChatRowItem>> rows = waitingCuts().take(key);
                        for (const QPointer<ChatRowItem> &row : rows) {
                            if (row)
                                row->avatarNeedsRefresh();
                        }
                    }, Qt::QueuedConnection);
                });
            }
        }
    }
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QString initial = TNIconTint::initialOf(m_row.nickName);
    const QString key = QStringLiteral("%1\n%2\n%3\n%4\n%5").arg(initial, m_markFill.name(QColor::HexArgb), m_markInk.name(QColor::HexArgb))
                                .arg(side).arg(ratio);
    setAvatarImage(keptMark(key, [&] { return TNTintedPictureProvider::avatarMark(initial, m_markFill, m_markInk, side, ratio); }), false);
}

void ChatRowItem::setAvatarImage(const QImage &image, bool picture)
{
    if (m_avatarImage.cacheKey() != image.cacheKey() || m_avatarImage.isNull() != image.isNull()) {
        m_avatarImage = image;
        m_avatarDirty = true;
        update();
    }
    if (m_showsPicture != picture) {
        m_showsPicture = picture;
        emit avatarShownChanged();
    }
}

void ChatRowItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        m_avatarDirty = true;
        if (window()) {
            avatarNeedsRefresh();
            placePlayMark();
            refreshQuote();
        }
    }
}

QSGNode *ChatRowItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<RowNode *>(old);
    if (!node) {
        node = new RowNode;
        m_avatarDirty = true;
    }
    QQuickWindow *win = window();
    if (!win)
        return node;
    node->clearPieces();

    if (!m_avatarBox.isEmpty() && !m_avatarImage.isNull()) {
        addKeptPicture(win, node, node->avatar, m_avatarImage, m_avatarDirty, m_avatarBox);
    }
    m_avatarDirty = false;

    if (!m_bubble.isEmpty())
        addRoundedBox(win, node, m_bubble, m_bubbleRadius, m_bubbleColor, node->bubble);
    // A reply's quote: a box inside the bubble, its texts over it, tinted by the bubble's text
    // colour so it stands out of a light bubble as of a dark one.
    const QRectF quote = quoteBox();
    if (!quote.isEmpty()) {
        QColor tint = m_textColor;
        tint.setAlphaF(0.1f);
        addRoundedBox(win, node, quote, TNScreenAdapter::instance()->w(6), tint, node->quote);
        // Its texts and corner mark, one picture over the box.
        addKeptPicture(win, node, node->quoteTexts, m_quoteTexts, m_quoteDirty, quote);
        m_quoteDirty = false;
    }
    // The time line's band: a rounded bar as high as the line, centred above the message.
    if (isMessage() && m_row.showTimeLine && m_timeLineWidth > 0) {
        const TNScreenAdapter *scale = TNScreenAdapter::instance();
        const qreal barHeight = scale->w(20);
        const qreal barWidth = m_timeLineWidth + scale->w(14);
        addRoundedBox(win, node, QRectF((width() - barWidth) / 2, scale->w(1), barWidth, barHeight), barHeight / 2,
                      QColor::fromRgbF(0, 0, 0, 0.4f), node->timeLine);
    }
    return node;
}

QFont ChatRowItem::sized(qreal pixelSize)
{
    // Kept per size while the application's font stays the one they were made from.
    static QHash<int, QFont> fonts;
    static QFont madeFrom;
    const QFont current = QGuiApplication::font();
    if (current != madeFrom) {
        fonts.clear();
        madeFrom = current;
    }
    const int pixels = std::max(1, qRound(pixelSize));
    auto known = fonts.constFind(pixels);
    if (known != fonts.constEnd())
        return *known;
    QFont font = current;
    font.setPixelSize(pixels);
    return *fonts.insert(pixels, font);
}

bool ChatRowItem::contains(const QPointF &point) const
{
    return m_bubble.contains(point) || (m_row.showHeader && m_avatarBox.contains(point));
}

void ChatRowItem::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    Target target = Target::None;
    // A reply's quote takes the left button's taps (its corner mark apart); a right click on it
    // is the bubble's.
    if (event->button() == Qt::LeftButton && quoteBox().contains(at))
        target = quoteJumpBox().contains(at) ? Target::QuoteJump : Target::Quote;
    else if (event->button() == Qt::LeftButton && foldBox().contains(at))
        target = Target::Fold;
    else if (m_bubble.contains(at))
        target = Target::Bubble;
    else if (m_row.showHeader && m_avatarBox.contains(at) && event->button() == Qt::LeftButton)
        target = Target::Avatar;
    if (target == Target::None) {
        event->ignore();
        return;
    }
    m_target = target;
    m_button = event->button();
    m_pressAt = at;
    m_held = false;
    setKeepMouseGrab(false);
    // Holding the quote or the fold link is a tap all the same; the bubble and the avatar have a
    // long press.
    if (target == Target::Bubble || target == Target::Avatar)
        m_holdTimer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
    event->accept();
}

void ChatRowItem::mouseMoveEvent(QMouseEvent *event)
{
    if (m_target == Target::None)
        return;
    // Moved away: no long press (the list takes the drag).
    if ((event->position() - m_pressAt).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance())
        m_holdTimer.stop();
}

void ChatRowItem::mouseReleaseEvent(QMouseEvent *event)
{
    const Target target = m_target;
    const Qt::MouseButton button = m_button;
    const bool held = m_held;
    endPress();
    if (target == Target::None || held || event->button() != button)
        return;
    const QPointF at = event->position();
    if (target == Target::Bubble && m_bubble.contains(at)) {
        if (button == Qt::RightButton) {
            askMenu(at);
        } else {
            emit bubbleClicked(at.x(), at.y());
            if (isMedia() && m_controller)
                m_controller->openMedia(m_index);
        }
    } else if (target == Target::Avatar && m_avatarBox.contains(at)) {
        emit avatarTapped();
        if (m_controller)
            m_controller->avatarTapped(m_index);
    } else if (target == Target::QuoteJump && quoteJumpBox().contains(at)) {
        emit quoteJumpTapped();
        if (m_controller)
            m_controller->jumpToQuote(m_index);
    } else if (target == Target::Quote && quoteBox().contains(at)) {
        emit quoteTapped();
        if (m_controller)
            m_controller->openQuote(m_index);
    } else if (target == Target::Fold && foldBox().contains(at)) {
        emit foldTapped();
        if (m_controller)
            m_controller->toggleFold(m_index);
    }
}

void ChatRowItem::mouseUngrabEvent()
{
    endPress();
}

void ChatRowItem::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_holdTimer.timerId()) {
        QQuickItem::timerEvent(event);
        return;
    }
    m_holdTimer.stop();
    m_held = true;
    if (m_target == Target::Bubble) {
        askMenu(m_pressAt);
    } else if (m_target == Target::Avatar) {
        emit avatarLongPressed();
        if (m_controller && !m_row.isSelf)
            m_controller->avatarLongPressed(m_index);
    }
}

void ChatRowItem::askMenu(QPointF at)
{
    emit bubbleMenuAsked(at.x(), at.y());
    emit menuRequested(m_index, this, at.x(), at.y());
}

void ChatRowItem::endPress()
{
    m_holdTimer.stop();
    m_target = Target::None;
    m_button = Qt::NoButton;
    m_held = false;
}
