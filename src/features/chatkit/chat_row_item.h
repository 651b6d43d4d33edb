#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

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
    // The row's own values (the message list's roles of the same names).
    Q_PROPERTY(QString cellKind READ cellKind WRITE setCellKind NOTIFY cellKindChanged REQUIRED)
    Q_PROPERTY(int itemType READ itemType WRITE setItemType NOTIFY itemTypeChanged REQUIRED)
    Q_PROPERTY(bool isSelf READ isSelf WRITE setIsSelf NOTIFY isSelfChanged REQUIRED)
    Q_PROPERTY(bool showHeader READ showHeader WRITE setShowHeader NOTIFY showHeaderChanged REQUIRED)
    Q_PROPERTY(bool showTimeLine READ showTimeLine WRITE setShowTimeLine NOTIFY showTimeLineChanged REQUIRED)
    Q_PROPERTY(bool isMarkdown READ isMarkdown WRITE setIsMarkdown NOTIFY isMarkdownChanged REQUIRED)
    Q_PROPERTY(QString avatar READ avatar WRITE setAvatar NOTIFY avatarChanged REQUIRED)
    Q_PROPERTY(QString nickName READ nickName WRITE setNickName NOTIFY nickNameChanged REQUIRED)
    Q_PROPERTY(qreal mediaWidth READ mediaWidth WRITE setMediaWidth NOTIFY mediaSizeChanged REQUIRED)
    Q_PROPERTY(qreal mediaHeight READ mediaHeight WRITE setMediaHeight NOTIFY mediaSizeChanged REQUIRED)
    // The piece the bubble is drawn under (the message's text, Markdown or picture), or, for a
    // row without a bubble, the piece whose height the row takes (the separator, the tip).
    Q_PROPERTY(QQuickItem *content READ content WRITE setContent NOTIFY contentChanged)

    // What the row is: a message (with avatar and bubble), a picture or video, a message shown as
    // plain text, a notice (revoked, a group's); a group or topic chat's row; one of the user's
    // own messages shown on the right.
    Q_PROPERTY(bool message READ isMessage NOTIFY kindChanged)
    Q_PROPERTY(bool media READ isMedia NOTIFY kindChanged)
    Q_PROPERTY(bool plain READ isPlain NOTIFY kindChanged)
    Q_PROPERTY(bool notice READ isNotice NOTIFY kindChanged)
    Q_PROPERTY(bool community READ showHeader NOTIFY showHeaderChanged)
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

    QString cellKind() const { return m_cellKind; }
    void setCellKind(const QString &kind);
    int itemType() const { return m_itemType; }
    void setItemType(int type);
    bool isSelf() const { return m_isSelf; }
    void setIsSelf(bool self);
    bool showHeader() const { return m_showHeader; }
    void setShowHeader(bool show);
    bool showTimeLine() const { return m_showTimeLine; }
    void setShowTimeLine(bool show);
    bool isMarkdown() const { return m_isMarkdown; }
    void setIsMarkdown(bool markdown);
    QString avatar() const { return m_avatar; }
    void setAvatar(const QString &link);
    QString nickName() const { return m_nickName; }
    void setNickName(const QString &name);
    qreal mediaWidth() const { return m_mediaWidth; }
    void setMediaWidth(qreal width);
    qreal mediaHeight() const { return m_mediaHeight; }
    void setMediaHeight(qreal height);
    QQuickItem *content() const { return m_content; }
    void setContent(QQuickItem *content);

    bool isMessage() const { return m_cellKind == QLatin1String("message"); }
    bool isMedia() const { return m_itemType == 3 || m_itemType == 5; }
    bool isPlain() const { return isMessage() && !isMedia() && !m_isMarkdown; }
    bool isNotice() const { return m_cellKind == QLatin1String("notice") || m_cellKind == QLatin1String("tips"); }
    bool isMirrored() const { return m_isSelf && !m_showHeader; }
    qreal lineRoom() const { return m_lineRoom; }
    qreal headerRoom() const { return m_headerRoom; }
    qreal bubbleX() const { return m_bubbleX; }
    qreal bubbleMax() const { return m_bubbleMax; }
    QColor textColor() const { return m_textColor; }
    QRectF bubble() const { return m_bubble; }
    QRectF avatarBox() const { return m_avatarBox; }
    bool avatarShowsPicture() const { return m_showsPicture; }

    bool contains(const QPointF &point) const override;

signals:
    void cellKindChanged();
    void itemTypeChanged();
    void isSelfChanged();
    void showHeaderChanged();
    void showTimeLineChanged();
    void isMarkdownChanged();
    void avatarChanged();
    void nickNameChanged();
    void mediaSizeChanged();
    void contentChanged();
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

    QString m_cellKind;
    int m_itemType = 0;
    bool m_isSelf = false;
    bool m_showHeader = false;
    bool m_showTimeLine = false;
    bool m_isMarkdown = false;
    QString m_avatar;
    QString m_nickName;
    qreal m_mediaWidth = 0;
    qreal m_mediaHeight = 0;
    QPointer<QQuickItem> m_content;
    QList<QMetaObject::Connection> m_contentWatch;

    // Worked out by relayout and recolour.
    bool m_kindKnown = false;
    bool m_wasMessage = false, m_wasMedia = false, m_wasPlain = false, m_wasNotice = false, m_wasMirrored = false;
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
    bool m_bubbleDirty = true;
    bool m_avatarPending = false;

    // The press under way.
    Target m_target = Target::None;
    Qt::MouseButton m_button = Qt::NoButton;
    QPointF m_pressAt;
    bool m_held = false;
    QBasicTimer m_holdTimer;
};
