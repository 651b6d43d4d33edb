#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <tuple>

#include "features/chatkit/chat_message_list.h"

class TNNetworkImage;

// The row of a message in a chat with people (ChatMessageCell), drawing what every message row
// has under its text: the sender's avatar and the bubble. A chat shows many rows, and items and
// bindings are what a row costs, so both are drawn by this one item rather than made of a
// picture, a rectangle and a press area each, and the row's geometry and colours are worked out
// here from the row's own values, the palette and the design scale, rather than by a binding
// each.
//
// The avatar follows the one avatar rule (TNAvatar): the sender's picture cut round once it has
// arrived, else the mark of their first letter in the palette's colours; both are the shared
// pictures of TNRoundPictureProvider and TNTintedPictureProvider, and the cut picture is kept per
// file and size for every row showing it. The bubble is a rounded rectangle of one colour under
// `content`, the piece holding the message (its text, its Markdown, its picture).
//
// It takes the presses on the bubble and, where the avatar opens the member's sheet (group and
// topic chats), on the avatar (nothing else of the row), gives them up to the list as soon as the
// pointer moves away, and says what they were: a click, a right click or a long press on the
// bubble, a tap or a long press on the avatar. Pieces laid over the bubble that take presses of
// their own (a quote, a link) take them first.
class ChatRowItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The row's values (the message list's "row").
    Q_PROPERTY(ChatRow row READ row WRITE setRow NOTIFY rowChanged REQUIRED)
    // The piece the bubble is drawn under (the message's text, Markdown or picture), or, for a
    // row without a bubble, the piece whose height the row takes (the separator, the tip). The
    // row places the bubble; the piece lies at the bubble's place.
    Q_PROPERTY(QQuickItem *content READ content WRITE setContent NOTIFY contentChanged)
    // A plain text's bubble width before the widest limit: its text's widest line and padding,
    // or the room its quote and fold link need. The text is laid out once, at the widest the
    // bubble may be, and the bubble drawn as wide as the text needs.
    Q_PROPERTY(qreal textWidth READ textWidth WRITE setTextWidth NOTIFY textWidthChanged)
    // Room a plain text's bubble keeps above its text (the quote) and below it (the fold link),
    // so their coming changes where the text lies, not how it is laid out.
    Q_PROPERTY(qreal topRoom READ topRoom WRITE setTopRoom NOTIFY roomChanged)
    Q_PROPERTY(qreal bottomRoom READ bottomRoom WRITE setBottomRoom NOTIFY roomChanged)
    // The width of the time line's text, which the row draws on a rounded band above the message.
    Q_PROPERTY(qreal timeLineWidth READ timeLineWidth WRITE setTimeLineWidth NOTIFY timeLineWidthChanged)

    // What the row is: a message (with avatar and bubble), a picture or video, a message shown as
    // plain text, a notice (revoked, a group's); a group or topic chat's row; one of the user's
    // own messages shown on the right.
    Q_PROPERTY(bool message READ isMessage NOTIFY kindChanged)
    Q_PROPERTY(bool media READ isMedia NOTIFY kindChanged)
    Q_PROPERTY(bool plain READ isPlain NOTIFY kindChanged)
    Q_PROPERTY(bool notice READ isNotice NOTIFY kindChanged)
    Q_PROPERTY(bool community READ isCommunity NOTIFY kindChanged)
    Q_PROPERTY(bool mirrored READ isMirrored NOTIFY kindChanged)
    // The row's geometry: the time line's room above the message, the name header's above the
    // bubble, the bubble's x (mirrored rows measure it from the right) and its widest.
    Q_PROPERTY(qreal lineRoom READ lineRoom NOTIFY layoutChanged)
    Q_PROPERTY(qreal headerRoom READ headerRoom NOTIFY layoutChanged)
    Q_PROPERTY(qreal bubbleX READ bubbleX NOTIFY layoutChanged)
    Q_PROPERTY(qreal bubbleMax READ bubbleMax NOTIFY layoutChanged)
    // The text colour on the bubble.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY colorsChanged)
    // Where the bubble and the avatar are (the row's coordinates); empty where the row has none.
    Q_PROPERTY(QRectF bubble READ bubble NOTIFY bubbleChanged)
    Q_PROPERTY(QRectF avatarBox READ avatarBox NOTIFY layoutChanged)
    // Whether the avatar shows the sender's picture rather than the mark.
    Q_PROPERTY(bool avatarShowsPicture READ avatarShowsPicture NOTIFY avatarShownChanged)
public:
    explicit ChatRowItem(QQuickItem *parent = nullptr);
    ~ChatRowItem() override;

    ChatRow row() const { return m_row; }
    void setRow(const ChatRow &row);
    QQuickItem *content() const { return m_content; }
    void setContent(QQuickItem *content);
    qreal textWidth() const { return m_textWidth; }
    void setTextWidth(qreal width);
    qreal topRoom() const { return m_topRoom; }
    void setTopRoom(qreal room);
    qreal bottomRoom() const { return m_bottomRoom; }
    void setBottomRoom(qreal room);
    qreal timeLineWidth() const { return m_timeLineWidth; }
    void setTimeLineWidth(qreal width);

    bool isMessage() const { return m_row.cellKind == QLatin1String("message"); }
    bool isMedia() const { return m_row.itemType == 3 || m_row.itemType == 5; }
    bool isPlain() const { return isMessage() && !isMedia() && !m_row.isMarkdown; }
    bool isNotice() const { return m_row.cellKind == QLatin1String("notice") || m_row.cellKind == QLatin1String("tips"); }
    bool isMirrored() const { return m_row.isSelf && !m_row.showHeader; }
    bool isCommunity() const { return m_row.showHeader; }
    qreal lineRoom() const { return m_lineRoom; }
    qreal headerRoom() const { return m_headerRoom; }
    qreal bubbleX() const { return m_bubbleX; }
    qreal bubbleMax() const { return m_bubbleMax; }
    QColor textColor() const { return m_textColor; }
    QRectF bubble() const { return m_bubble; }
    QRectF avatarBox() const { return m_avatarBox; }
    bool avatarShowsPicture() const { return m_showsPicture; }

    bool contains(const QPointF &point) const override;

    // The application's font at `pixelSize` (rounded to whole pixels, as a text's pixelSize
    // takes it), one font shared by every row's texts rather than a font of their own each.
    Q_INVOKABLE static QFont sized(qreal pixelSize);

signals:
    void rowChanged();
    // The row's kind or the parts only some rows have (the time line, the name header, the
    // failed or sending mark, the quote, the fold link) changed: the cell makes its pieces again.
    void partsChanged();
    void contentChanged();
    void textWidthChanged();
    void roomChanged();
    void timeLineWidthChanged();
    void kindChanged();
    void layoutChanged();
    void colorsChanged();
    void bubbleChanged();
    void avatarShownChanged();
    // Where on the row (its coordinates) the bubble was clicked, right-clicked or long-pressed.
    void bubbleClicked(qreal x, qreal y);
    void bubbleMenuAsked(qreal x, qreal y);
    void avatarTapped();
    void avatarLongPressed();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void timerEvent(QTimerEvent *event) override;

private:
    enum class Target { None, Bubble, Avatar };
    // Works the row's geometry and colours out again, saying what changed.
    void relayout();
    void recolour();
    void placeBubble();
    void avatarNeedsRefresh();
    void refreshAvatar();
    void setAvatarImage(const QImage &image, bool picture);
    int avatarSide() const;
    void endPress();

    ChatRow m_row;
    QPointer<QQuickItem> m_content;
    qreal m_textWidth = 0;
    qreal m_topRoom = 0;
    qreal m_bottomRoom = 0;
    qreal m_timeLineWidth = 0;
    QList<QMetaObject::Connection> m_contentWatch;

    // Worked out by relayout and recolour.
    // What the row was when last worked out (message, media, plain, notice, mirrored); none yet.
    using Kind = std::tuple<bool, bool, bool, bool, bool>;
    std::optional<Kind> m_kind;
    qreal m_lineRoom = 0, m_headerRoom = 0, m_bubbleX = 0, m_bubbleMax = 0;
    QRectF m_avatarBox;
    QRectF m_bubble;
    QColor m_bubbleColor = Qt::transparent;
    qreal m_bubbleRadius = 0;
    QColor m_textColor;
    QColor m_markFill;
    QColor m_markInk;

    // The sender's picture while it is fetched; made only for a row with a picture address.
    TNNetworkImage *m_picture = nullptr;
    QString m_pictureLink;
    // What the avatar shows now, and whether the scene graph has it yet.
    QImage m_avatarImage;
    bool m_showsPicture = false;
    bool m_avatarDirty = true;
    bool m_avatarPending = false;

    // The press under way.
    Target m_target = Target::None;
    Qt::MouseButton m_button = Qt::NoButton;
    QPointF m_pressAt;
    bool m_held = false;
    QBasicTimer m_holdTimer;
};
