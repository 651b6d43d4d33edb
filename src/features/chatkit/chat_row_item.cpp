#include "features/chatkit/chat_row_item.h"

#include <QCache>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QStyleHints>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <memory>

#include "foundation/screen_adapter.h"
#include "foundation/theme.h"
#include "ui/tn_image_fetch.h"
#include "ui/tn_round_picture.h"
#include "ui/tn_tinted_picture.h"

namespace {
// The pictures avatars show, shared by every row: the marks by letter, colours and size, the
// round cuts of sender pictures by file and size (a null picture for a file that did not read).
QCache<QString, QImage> &marks()
{
    static QCache<QString, QImage> cache(2 * 1024 * 1024);
    return cache;
}
QCache<QString, QImage> &cuts()
{
    static QCache<QString, QImage> cache(16 * 1024 * 1024);
    return cache;
}
int costOf(const QImage &image)
{
    return std::max<int>(1, int(image.sizeInBytes()));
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
    Corners bubble;
    Corners timeLine;
};

// A filled circle `pixels` wide of `color`: its quarters are the bubble's corners. Drawn once
// per colour and size for every row.
QImage circle(const QColor &color, int pixels)
{
    static QCache<QString, QImage> drawn(512 * 1024);
    const QString key = color.name(QColor::HexArgb) + QLatin1Char('/') + QString::number(pixels);
    if (const QImage *known = drawn.object(key))
        return *known;
    QImage out(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, pixels, pixels));
    painter.end();
    drawn.insert(key, new QImage(out), costOf(out));
    return out;
}

// A rounded box `pixels` large drawn in one stroke, for the software renderer: pieces laid side by
// side would each smooth their shared edge and leave a seam through a translucent box. Kept per
// size, colour and radius.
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
        piece->setRect(box);
        piece->setFiltering(QSGTexture::Linear);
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
        corners.texture.reset(win->createTextureFromImage(circle(color, 2 * half), QQuickWindow::TextureHasAlphaChannel));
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

void ChatRowItem::setRow(const ChatRow &row)
{
    if (m_row == row)
        return;
    const ChatRow old = m_row;
    m_row = row;
    relayout();
    emit rowChanged();
    const auto kind = [](const ChatRow &r) {
        return std::tuple(r.cellKind, r.itemType == 3 || r.itemType == 5, r.itemType == 5, r.isMarkdown);
    };
    const auto parts = [](const ChatRow &r) {
        return std::tuple(r.showTimeLine, r.showHeader, r.failed, r.sending, r.hasQuote, r.folds);
    };
    if (kind(old) != kind(row) || parts(old) != parts(row))
        emit partsChanged();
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

void ChatRowItem::setTopRoom(qreal room)
{
    if (qFuzzyCompare(m_topRoom, room))
        return;
    m_topRoom = room;
    placeBubble();
    emit roomChanged();
}

void ChatRowItem::setBottomRoom(qreal room)
{
    if (qFuzzyCompare(m_bottomRoom, room))
        return;
    m_bottomRoom = room;
    placeBubble();
    emit roomChanged();
}

void ChatRowItem::setTimeLineWidth(qreal width)
{
    if (qFuzzyCompare(m_timeLineWidth, width))
        return;
    m_timeLineWidth = width;
    update();
    emit timeLineWidthChanged();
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
        if (link.isEmpty()) {
            delete m_picture;
            m_picture = nullptr;
        } else {
            if (!m_picture) {
                m_picture = new TNNetworkImage(this);
                connect(m_picture, &TNNetworkImage::statusChanged, this, &ChatRowItem::avatarNeedsRefresh);
            }
            m_picture->setLink(link);
        }
        avatarNeedsRefresh();
    } else if (avatarResized || kindMoved) {
        avatarNeedsRefresh();
    }
    if (kindMoved) {
        recolour();
        emit kindChanged();
    }
    if (moved) {
        update();
        emit layoutChanged();
    }
    placeBubble();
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
    if (theme.widgetColor != m_markFill || theme.secondaryTextColor != m_markInk) {
        m_markFill = theme.widgetColor;
        m_markInk = theme.secondaryTextColor;
        avatarNeedsRefresh();
    }
    if (text != m_textColor) {
        m_textColor = text;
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
        emit bubbleChanged();
    }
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
    if (const QImage *mark = marks().object(key)) {
        setAvatarImage(*mark, false);
        return;
    }
    const QImage mark = TNTintedPictureProvider::avatarMark(initial, m_markFill, m_markInk, side, ratio);
    marks().insert(key, new QImage(mark), costOf(mark));
    setAvatarImage(mark, false);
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
        if (window())
            avatarNeedsRefresh();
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
        if (m_avatarDirty || !node->avatar)
            node->avatar.reset(win->createTextureFromImage(m_avatarImage, QQuickWindow::TextureHasAlphaChannel));
        QSGImageNode *face = win->createImageNode();
        face->setOwnsTexture(false);
        face->setTexture(node->avatar.get());
        face->setRect(m_avatarBox);
        face->setFiltering(QSGTexture::Linear);
        node->appendChildNode(face);
    }
    m_avatarDirty = false;

    if (!m_bubble.isEmpty())
        addRoundedBox(win, node, m_bubble, m_bubbleRadius, m_bubbleColor, node->bubble);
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
    static QHash<int, QFont> fonts;
    static const QMetaObject::Connection forget = QObject::connect(qApp, &QGuiApplication::fontChanged, qApp, [] { fonts.clear(); });
    Q_UNUSED(forget);
    const int pixels = std::max(1, qRound(pixelSize));
    auto known = fonts.constFind(pixels);
    if (known != fonts.constEnd())
        return *known;
    QFont font = QGuiApplication::font();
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
    if (m_bubble.contains(at))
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
        if (button == Qt::RightButton)
            emit bubbleMenuAsked(at.x(), at.y());
        else
            emit bubbleClicked(at.x(), at.y());
    } else if (target == Target::Avatar && m_avatarBox.contains(at)) {
        emit avatarTapped();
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
    if (m_target == Target::Bubble)
        emit bubbleMenuAsked(m_pressAt.x(), m_pressAt.y());
    else if (m_target == Target::Avatar)
        emit avatarLongPressed();
}

void ChatRowItem::endPress()
{
    m_holdTimer.stop();
    m_target = Target::None;
    m_button = Qt::NoButton;
    m_held = false;
}
