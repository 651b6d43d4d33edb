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
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <tuple>

#include "features/chatkit/chat_message_list.h"

class ChatPageController;
Q_MOC_INCLUDE("features/chatkit/chat_page_controller.h")

class TNNetworkImage;

// The row of a message in a chat with people (ChatMessageCell). A chat shows many rows, and
// items, bindings and scripts are what a row costs, so this one item is most of the row: it works
// the row's geometry and colours out from the row's own values, the palette and the design scale,
// draws what every message row has (the sender's avatar, the bubble, the time line's band), sets
// out the text of a plain message (`body`, a text item it is given) and makes the pieces only some
// rows show, from the components of ChatRowPieces, when the row is made and again when its kind or
// parts change. A piece takes the row as its `cell`.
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
// bubble, a tap or a long press on the avatar; it hands them to the chat's `controller` as well.
// It takes the taps on a reply's quote and on a long text's fold link too; pieces laid over the
// bubble that take presses of their own (a Markdown text's links) take them first.
class ChatRowItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The row's values (the message list's "row").
    Q_PROPERTY(ChatRow row READ row WRITE setRow NOTIFY rowChanged REQUIRED FINAL)
    // The row's place in the list, which the row's actions name to the controller.
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged REQUIRED FINAL)
    // The chat the row's presses go to.
    Q_PROPERTY(ChatPageController *controller READ controller WRITE setController NOTIFY controllerChanged FINAL)
    // The text item showing a plain message's text: the row sets it out, laid out once at the
    // widest the bubble may be, and draws the bubble as wide as its widest line.
    Q_PROPERTY(QQuickItem *body READ body WRITE setBody NOTIFY bodyChanged FINAL)
    // The piece the bubble is drawn under (the body, the Markdown text or the picture), or, for a
    // row without a bubble, the piece whose height the row takes (the separator, the tip). The
    // piece lies at the bubble's place.
    Q_PROPERTY(QQuickItem *content READ content NOTIFY contentChanged FINAL)
    // A plain text's bubble width before the widest limit: its text's widest line and padding,
    // or the room its quote and fold link need.
    Q_PROPERTY(qreal textWidth READ textWidth NOTIFY textWidthChanged FINAL)
    // Room a plain text's bubble keeps above its text (the quote) and below it (the fold link),
    // so their coming changes where the text lies, not how it is laid out.
    Q_PROPERTY(qreal topRoom READ topRoom NOTIFY roomChanged FINAL)
    Q_PROPERTY(qreal bottomRoom READ bottomRoom NOTIFY roomChanged FINAL)

    // What the row is: a message (with avatar and bubble), a picture or video, a message shown as
    // plain text, a notice (revoked, a group's); a group or topic chat's row; one of the user's
    // own messages shown on the right.
    Q_PROPERTY(bool message READ isMessage NOTIFY kindChanged FINAL)
    Q_PROPERTY(bool media READ isMedia NOTIFY kindChanged FINAL)
    Q_PROPERTY(bool plain READ isPlain NOTIFY kindChanged FINAL)
    Q_PROPERTY(bool notice READ isNotice NOTIFY kindChanged FINAL)
    Q_PROPERTY(bool community READ isCommunity NOTIFY kindChanged FINAL)
    Q_PROPERTY(bool mirrored READ isMirrored NOTIFY kindChanged FINAL)
    // The row's geometry: the time line's room above the message, the name header's above the
    // bubble, the bubble's x (mirrored rows measure it from the right) and its widest.
    Q_PROPERTY(qreal lineRoom READ lineRoom NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal headerRoom READ headerRoom NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal bubbleX READ bubbleX NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal bubbleMax READ bubbleMax NOTIFY layoutChanged FINAL)
    // The text colour on the bubble.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY colorsChanged FINAL)
    // Where the bubble and the avatar are (the row's coordinates); empty where the row has none.
    Q_PROPERTY(QRectF bubble READ bubble NOTIFY bubbleChanged FINAL)
    Q_PROPERTY(QRectF avatarBox READ avatarBox NOTIFY layoutChanged FINAL)
    // Where a reply's quote lies (the row draws it whole: its box, texts and corner mark).
    Q_PROPERTY(QRectF quote READ quoteBox NOTIFY bubbleChanged FINAL)
    // Whether the avatar shows the sender's picture rather than the mark.
    Q_PROPERTY(bool avatarShowsPicture READ avatarShowsPicture NOTIFY avatarShownChanged FINAL)
    // A picture's or a video cover's file once it is fetched (one's own picture still being sent:
    // its file); empty while it loads, when it failed and for other rows.
    Q_PROPERTY(QUrl mediaPicture READ mediaPicture NOTIFY mediaPictureChanged FINAL)
public:
    explicit ChatRowItem(QQuickItem *parent = nullptr);
    ~ChatRowItem() override;

    ChatRow row() const { return m_row; }
    void setRow(const ChatRow &row);
    int index() const { return m_index; }
    void setIndex(int index);
    ChatPageController *controller() const;
    void setController(ChatPageController *controller);
    QQuickItem *body() const { return m_body; }
    void setBody(QQuickItem *body);
    QQuickItem *content() const { return m_content; }
    qreal textWidth() const { return m_textWidth; }
    qreal topRoom() const { return m_topRoom; }
    qreal bottomRoom() const { return m_bottomRoom; }

    // The row places its content itself; a row without a body (a test's) is given its content and
    // its text's width instead.
    void setContent(QQuickItem *content);
    void setTextWidth(qreal width);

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
    QUrl mediaPicture() const;

    bool contains(const QPointF &point) const override;

    // The application's font at `pixelSize` (rounded to whole pixels, as a text's pixelSize
    // takes it), one font shared by every row's texts rather than a font of their own each.
    Q_INVOKABLE static QFont sized(qreal pixelSize);

signals:
    void rowChanged();
    void indexChanged();
    void controllerChanged();
    void bodyChanged();
    void contentChanged();
    void textWidthChanged();
    void roomChanged();
    void kindChanged();
    void layoutChanged();
    void colorsChanged();
    void bubbleChanged();
    void avatarShownChanged();
    void mediaPictureChanged();
    // Where on the row (its coordinates) the bubble was clicked, right-clicked or long-pressed.
    void bubbleClicked(qreal x, qreal y);
    void bubbleMenuAsked(qreal x, qreal y);
    void avatarTapped();
    void avatarLongPressed();
    // A reply's quote was tapped (it opens the quoted message), or its corner mark (the chat
    // scrolls to the quoted message).
    void quoteTapped();
    void quoteJumpTapped();
    // A long text's fold link was tapped (it opens the text whole, or folds it again).
    void foldTapped();
    // The bubble asked for the message's menu at (x, y) of the row, for the list to open.
    void menuRequested(int row, QQuickItem *anchor, qreal x, qreal y);

protected:
    void componentComplete() override;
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
    enum class Target { None, Bubble, Avatar, Quote, QuoteJump, Fold };
    // Works the row's geometry and colours out again, saying what changed.
    void relayout();
    void recolour();
    void placeBubble();
    void avatarNeedsRefresh();
    void refreshAvatar();
    void setAvatarImage(const QImage &image, bool picture);
    int avatarSide() const;
    Q_SLOT void measureBody();
    void endPress();
    void askMenu(QPointF at);
    // The pieces: made again when the row's kind or parts change; the room they take.
    void remakePieces();
    QQuickItem *makePiece(const char *name, QQuickItem *parent);
    void dropPieces();
    void measurePieces();
    // Keeps `picture` fetching `link` (made for the first address, dropped when there is none),
    // `changed` called as its state moves.
    void fetchPicture(TNNetworkImage *&picture, const QString &link, void (ChatRowItem::*changed)());
    // The picture or cover of a media row: fetched by the row, shown by its piece, with the
    // spinner over it while it loads.
    void refreshMedia();
    // Where a reply's quote and its corner mark lie in the row; empty without a quote.
    QRectF quoteBox() const;
    // Sets a reply's quote out (its size) and draws its texts, again when what it shows changes.
    void refreshQuote();
    QRectF quoteJumpBox() const;
    // Where a long text's fold link lies in the row; empty without one.
    QRectF foldBox() const;
    // A video's play mark over its cover, drawn by the row at the cover's centre.
    void placePlayMark();
    // The body's text, look and place.
    void dressBody();
    void placeBody();

    ChatRow m_row;
    int m_index = -1;
    QPointer<ChatPageController> m_controller;
    QPointer<QObject> m_pieces;
    QPointer<QQuickItem> m_body;
    // What the body shows: nothing (hidden), a plain message's text, or a notice's.
    enum class BodyShows { Nothing, Text, Notice };
    BodyShows bodyShows() const;
    // What the body was last given.
    struct Dressed {
        BodyShows shows = BodyShows::Nothing;
        int index = -1;
        QString text;
        QColor color;
        qreal fontSize = 0, side = 0, top = 0, bottom = 0;
    };
    std::optional<Dressed> m_dressed;
    QPointer<QQuickItem> m_content;
    qreal m_textWidth = 0;
    qreal m_topRoom = 0;
    qreal m_bottomRoom = 0;
    qreal m_timeLineWidth = 0;
    QList<QMetaObject::Connection> m_contentWatch;

    // The pieces made for the row: the kind's own (`m_shown`) and the parts.
    QPointer<QQuickItem> m_shown;
    QPointer<QQuickItem> m_fold;
    QPointer<QQuickItem> m_timeLine;
    QPointer<QQuickItem> m_playMark;
    QList<QPointer<QQuickItem>> m_parts;
    // What the pieces were made for: kind and parts; none yet.
    using Parts = std::tuple<QString, int, bool, bool, bool, bool, bool, bool>;
    std::optional<Parts> m_madeFor;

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
    QColor m_noticeColor;

    // The sender's picture while it is fetched; made only for a row with a picture address.
    TNNetworkImage *m_picture = nullptr;
    QString m_pictureLink;
    // A media row's picture or cover while it is fetched, its address, and its spinner.
    TNNetworkImage *m_media = nullptr;
    QString m_mediaLink;
    QUrl m_mediaFile; // one's own picture still being sent
    QUrl m_mediaPicture;
    QPointer<QQuickItem> m_spinner;
    // A reply's quote: its size, its texts drawn at the screen's pixel ratio, and what they were
    // drawn from (texts, widest, colour, ratio, font); none without a quote.
    QSizeF m_quoteSize;
    QImage m_quoteTexts;
    bool m_quoteDirty = false;
    using QuoteFor = std::tuple<QString, QString, QString, qreal, QRgb, qreal, QFont>;
    std::optional<QuoteFor> m_quoteFor;
    bool m_mediaShown = false; // whether m_shown is the media piece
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
