// The row of a chat with people that draws its avatar and bubble itself: where it places them
// for each kind of row, and which presses it takes (the bubble's and, in group and topic chats,
// the avatar's) and gives on to what lies beneath, driven with the mouse on a window.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QBuffer>
#include <QElapsedTimer>
#include <QStyleHints>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "features/chatkit/chat_page_controller.h"
#include "features/chatkit/chat_row_item.h"
#include "foundation/screen_adapter.h"
#include "foundation/theme.h"
#include "support/still_chat.h"
#include "ui/tn_image_fetch.h"
#include "support/test_support.h"

namespace {
// What lies under a row in the list: counts the presses the row gives on.
class Beneath : public QQuickItem
{
public:
    Beneath() { setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton); }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

ChatRow messageRow(bool self, bool group, int itemType = 1)
{
    ChatRow row;
    row.msgID = QStringLiteral("m1");
    row.cellKind = QStringLiteral("message");
    row.itemType = itemType;
    row.isSelf = self;
    row.showHeader = group;
    row.nickName = QStringLiteral("Mira");
    row.text = QStringLiteral("hello");
    row.mediaWidth = 160;
    row.mediaHeight = 90;
    return row;
}
} // namespace

class TestChatRow : public QObject
{
    Q_OBJECT
    QQuickWindow *m_window = nullptr;
    Beneath *m_beneath = nullptr;
    ChatRowItem *m_row = nullptr;
    QQuickItem *m_content = nullptr;
    qreal w(qreal n) const { return TNScreenAdapter::instance()->w(n); }

    // A row 380 wide over the catcher, its content a piece 100 high (the text of a plain row).
    void makeRow(const ChatRow &values, qreal textWidth)
    {
        delete m_row;
        m_row = new ChatRowItem(m_beneath);
        m_content = new QQuickItem(m_row);
        m_content->setHeight(100);
        m_row->setWidth(380);
        m_row->setRow(values);
        m_row->setContent(m_content);
        m_row->setTextWidth(textWidth);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    QPoint at(const QRectF &box) const { return m_row->mapToScene(box.center()).toPoint(); }

    // The list's own cell (ChatMessageCell) for `values` at `index`, 380 wide, on the catcher,
    // with the engine it was made by; `cell` is null and `error` says why when it was not made.
    struct ListCell {
        QQmlEngine engine;
        std::unique_ptr<QObject> made;
        ChatRowItem *cell = nullptr;
        QString error;
    };
    std::unique_ptr<ListCell> listCell(const ChatRow &values, int index)
    {
        auto out = std::make_unique<ListCell>();
        out->engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&out->engine, QUrl(QStringLiteral("qrc:/Talvenor/ChatKit/ChatMessageCell.qml")));
        out->made.reset(component.createWithInitialProperties(
                {{QStringLiteral("row"), QVariant::fromValue(values)}, {QStringLiteral("index"), index}, {QStringLiteral("width"), 380}}));
        out->cell = qobject_cast<ChatRowItem *>(out->made.get());
        out->error = component.errorString();
        if (out->cell)
            out->cell->setParentItem(m_beneath);
        return out;
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        m_window = new QQuickWindow;
        m_window->resize(390, 400);
        m_beneath = new Beneath;
        m_beneath->setParentItem(m_window->contentItem());
        m_beneath->setSize(QSizeF(390, 400));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanupTestCase() { delete m_window; }

    void geometry_data()
    {
        QTest::addColumn<bool>("self");
        QTest::addColumn<bool>("group");
        QTest::addColumn<int>("itemType");
        QTest::addColumn<qreal>("textWidth");
        QTest::addColumn<bool>("rightSide");
        QTest::addColumn<qreal>("bubbleWidth"); // design units; 0: the text's width
        QTest::newRow("their short text") << false << false << 1 << 120.0 << false << 0.0;
        QTest::newRow("own short text, on the right") << true << false << 1 << 120.0 << true << 0.0;
        QTest::newRow("own text in a group stays left") << true << true << 1 << 120.0 << false << 0.0;
        QTest::newRow("a long text stops at the widest") << false << false << 1 << 5000.0 << false << -1.0;
        QTest::newRow("own picture, its own box") << true << false << 3 << 120.0 << true << 160.0;
    }
    void geometry()
    {
        QFETCH(bool, self);
        QFETCH(bool, group);
        QFETCH(int, itemType);
        QFETCH(qreal, textWidth);
        QFETCH(bool, rightSide);
        QFETCH(qreal, bubbleWidth);
        makeRow(messageRow(self, group, itemType), textWidth);
        const QRectF bubble = m_row->bubble();
        const qreal widest = std::min(w(320), 380 - w(74));
        const qreal expectedWidth = bubbleWidth > 0 ? w(bubbleWidth) : bubbleWidth < 0 ? widest : textWidth;
        QCOMPARE(bubble.width(), expectedWidth);
        QCOMPARE(bubble.x(), rightSide ? 380 - w(44) - expectedWidth : w(44));
        const qreal header = group ? w(20) : 0;
        QCOMPARE(bubble.y(), header);
        const QRectF avatar = m_row->avatarBox();
        QCOMPARE(avatar.size(), QSizeF(w(36), w(36)));
        QCOMPARE(avatar.x(), rightSide ? 380 - w(36) : 0.0);
        // The row is as high as its header and bubble and the gap below them.
        QCOMPARE(m_row->height(), header + bubble.height() + w(20));
        QCOMPARE(m_row->isMirrored(), self && !group);
    }

    void noticeHasNoBubbleOrAvatar()
    {
        ChatRow notice;
        notice.cellKind = QStringLiteral("notice");
        notice.noticeText = QStringLiteral("Mira recalled a message");
        makeRow(notice, 0);
        QVERIFY(m_row->bubble().isEmpty());
        QVERIFY(m_row->avatarBox().isEmpty());
        QCOMPARE(m_row->height(), w(44));
        // A press anywhere on a notice is the list's.
        const int before = m_beneath->presses;
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, m_row->mapToScene(QPointF(190, 20)).toPoint());
        QCOMPARE(m_beneath->presses, before + 1);
    }

    void bubblePresses()
    {
        makeRow(messageRow(false, false), 120);
        QSignalSpy clicked(m_row, &ChatRowItem::bubbleClicked);
        QSignalSpy menu(m_row, &ChatRowItem::bubbleMenuAsked);
        const QPoint bubble = at(m_row->bubble());

        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier, bubble);
        QCOMPARE(menu.count(), 1);
        QCOMPARE(clicked.count(), 0);
        // The menu opens where the pointer is, in the row's coordinates.
        QCOMPARE(QPointF(menu.at(0).at(0).toReal(), menu.at(0).at(1).toReal()).toPoint(), m_row->bubble().center().toPoint());

        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, bubble);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(menu.count(), 1);

        // A long press opens the menu once; letting go then is no click.
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, bubble);
        QTRY_COMPARE_WITH_TIMEOUT(menu.count(), 2, QGuiApplication::styleHints()->mousePressAndHoldInterval() + 2000);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, bubble);
        QCOMPARE(clicked.count(), 1);

        // Beside the bubble, and on the avatar of a one-to-one chat, the press is the list's.
        const int before = m_beneath->presses;
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, m_row->mapToScene(QPointF(370, 20)).toPoint());
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at(m_row->avatarBox()));
        QCOMPARE(m_beneath->presses, before + 2);
        QCOMPARE(clicked.count(), 1);
    }

    void avatarOfAGroupMember()
    {
        makeRow(messageRow(false, true), 120);
        QSignalSpy tapped(m_row, &ChatRowItem::avatarTapped);
        QSignalSpy held(m_row, &ChatRowItem::avatarLongPressed);
        QSignalSpy menu(m_row, &ChatRowItem::bubbleMenuAsked);
        const QPoint avatar = at(m_row->avatarBox());
        const int before = m_beneath->presses;
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, avatar);
        QCOMPARE(tapped.count(), 1);
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, avatar);
        QTRY_COMPARE_WITH_TIMEOUT(held.count(), 1, QGuiApplication::styleHints()->mousePressAndHoldInterval() + 2000);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, avatar);
        QCOMPARE(tapped.count(), 1);
        // A right click on the avatar opens nothing of the row.
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier, avatar);
        QCOMPARE(menu.count(), 0);
        QCOMPARE(m_beneath->presses, before + 1);
        // Without a picture address the avatar is the mark.
        QVERIFY(!m_row->avatarShowsPicture());
    }

    // A reply's quote and a long text's fold link in the list's own cell: the row draws the
    // quote's box and its corner mark and takes the taps of all three, each apart; a right click
    // on them is still the bubble's menu.
    void aReplysQuoteAndFoldLinkTakeTheirTaps()
    {
        ChatRow values = messageRow(false, false);
        values.hasQuote = true;
        values.quoteName = QStringLiteral("Ada");
        values.quotePreview = QStringLiteral("what was said");
        values.folds = true;
        const auto made = listCell(values, 2);
        ChatRowItem *cell = made->cell;
        QVERIFY2(cell, qPrintable(made->error));
        auto *fold = cell->findChild<QQuickItem *>(QStringLiteral("foldLink_2"));
        QVERIFY(fold);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The quote lies at the top of the bubble, inside it.
        const QRectF quote = cell->property("quote").toRectF();
        QVERIFY(!quote.isEmpty());
        QVERIFY(cell->bubble().contains(quote));
        QSignalSpy opened(cell, &ChatRowItem::quoteTapped);
        QSignalSpy jumped(cell, &ChatRowItem::quoteJumpTapped);
        QSignalSpy folded(cell, &ChatRowItem::foldTapped);
        QSignalSpy clicked(cell, &ChatRowItem::bubbleClicked);
        QSignalSpy menu(cell, &ChatRowItem::bubbleMenuAsked);
        const QPoint onQuote = cell->mapToScene(QPointF(quote.x() + w(12), quote.center().y())).toPoint();
        // The mark: the quote's top right corner, as wide as the room its texts leave.
        const QRectF jumpBox(quote.right() - w(36), quote.top(), w(36), w(36));
        const QPoint onJump = cell->mapToScene(jumpBox.center()).toPoint();
        const QPoint onFold = fold->mapToScene(QPointF(fold->width() / 2, fold->height() / 2)).toPoint();

        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, onQuote);
        QCOMPARE(opened.count(), 1);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, onJump);
        QCOMPARE(jumped.count(), 1);
        QCOMPARE(opened.count(), 1);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, onFold);
        QCOMPARE(folded.count(), 1);
        QCOMPARE(opened.count() + jumped.count(), 2);
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier, onQuote);
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier, onFold);
        QCOMPARE(menu.count(), 2);
        QCOMPARE(folded.count(), 1);
        // Held, the quote and the link still take their tap when let go, and ask for no menu.
        for (const QPoint &on : {onQuote, onFold}) {
            QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, on);
            QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
            QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, on);
        }
        QCOMPARE(opened.count(), 2);
        QCOMPARE(folded.count(), 2);
        QCOMPARE(menu.count(), 2);
        QCOMPARE(clicked.count(), 0);

        // The box is drawn: apart from the bubble around it; and the texts and the mark on it.
        QTRY_VERIFY(cell->isVisible());
        const QImage shot = m_window->grabWindow();
        const QPointF inQuote = cell->mapToScene(QPointF(quote.right() - w(40), quote.bottom() - w(3)));
        const QPointF inBubble = cell->mapToScene(QPointF(cell->bubble().right() - w(3), cell->bubble().bottom() - w(3)));
        const QColor boxColour = shot.pixelColor(inQuote.toPoint()), bubbleColour = shot.pixelColor(inBubble.toPoint());
        QVERIFY2(std::abs(boxColour.lightness() - bubbleColour.lightness()) >= 8,
                 qPrintable(boxColour.name() + QStringLiteral(" over ") + bubbleColour.name()));
        const auto inked = [&](const QRectF &area) {
            const QRect pixels = cell->mapRectToScene(area).toRect() & shot.rect();
            int count = 0;
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    count += std::abs(shot.pixelColor(x, y).lightness() - boxColour.lightness()) >= 60 ? 1 : 0;
            }
            return count;
        };
        // The name and time on the first line, the quoted text below, the mark in the corner.
        const QRectF nameLine(quote.x(), quote.y(), quote.width() - w(36), w(20));
        const QRectF textLine(quote.x(), quote.y() + w(20), quote.width() - w(44), quote.height() - w(20));
        for (const QRectF &area : {nameLine, textLine, jumpBox})
            QVERIFY2(inked(area) >= 10, qPrintable(QString::number(inked(area))));
    }

    // A video's play mark: drawn by the row over the middle of the cover, above it.
    void aVideoShowsItsPlayMark()
    {
        const auto made = listCell(messageRow(false, false, 5), 4);
        ChatRowItem *cell = made->cell;
        QVERIFY2(cell, qPrintable(made->error));
        auto *mark = cell->findChild<QQuickItem *>(QStringLiteral("playMark"));
        QVERIFY(mark);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        const QRectF box(mark->position(), mark->size());
        QVERIFY(std::abs(box.center().x() - cell->bubble().center().x()) <= 1);
        QVERIFY(std::abs(box.center().y() - cell->bubble().center().y()) <= 1);
        // Whole pixels (at this window's pixel ratio of 1).
        QCOMPARE(box.width(), qreal(qRound(w(36))));
        // Its triangle is white on its dark circle, over the cover's dark box.
        QTRY_VERIFY(cell->isVisible());
        const QImage shot = m_window->grabWindow();
        QCOMPARE(shot.pixelColor(cell->mapToScene(box.center()).toPoint()).lightness(), 255);
        QVERIFY(shot.pixelColor(cell->mapToScene(box.topLeft() + QPointF(w(6), w(18))).toPoint()).lightness() < 160);
        // Not a video any more: no mark.
        cell->setRow(messageRow(false, false, 3));
        QTRY_VERIFY(!cell->findChild<QQuickItem *>(QStringLiteral("playMark")));
    }

    // The list's own cell: it sets its text out, sizes the bubble by it and makes the pieces the
    // row shows, again when the row changes.
    void theCellSetsOutItsTextAndPieces()
    {
        ChatRow values = messageRow(false, false);
        const auto made = listCell(values, 3);
        ChatRowItem *cell = made->cell;
        QVERIFY2(cell, qPrintable(made->error));
        QCOMPARE(cell->objectName(), QStringLiteral("messageCell_3"));
        // A piece shown now (those given up are hidden and unparented until they are deleted).
        const auto piece = [cell](const QString &name) -> QQuickItem * {
            for (QQuickItem *found : cell->findChildren<QQuickItem *>(name)) {
                if (found->isVisible() && found->parentItem())
                    return found;
            }
            return nullptr;
        };

        // A plain text: the body shows it, at the bubble's place, and the bubble is as wide as
        // the text's widest line.
        QQuickItem *body = piece(QStringLiteral("messageText_3"));
        QVERIFY(body);
        QCOMPARE(body->property("text").toString(), QStringLiteral("hello"));
        QCOMPARE(cell->content(), body);
        QCOMPARE(cell->bubble().width(), body->property("contentWidth").toReal() + w(20));
        QCOMPARE(body->position(), cell->bubble().topLeft());
        QVERIFY(!piece(QStringLiteral("resend_3")));

        // A reply: the quote lies in room above the text.
        values.hasQuote = true;
        values.quoteName = QStringLiteral("Ada");
        values.quotePreview = QStringLiteral("what was said");
        cell->setRow(values);
        const QRectF quote = cell->property("quote").toRectF();
        QVERIFY(!quote.isEmpty());
        QCOMPARE(body->y(), cell->bubble().y() + quote.height() + w(6));
        QVERIFY(cell->bubble().width() >= quote.width() + w(20));

        // Failed: the mark to send it again, beside the bubble; then sent, and the mark is gone.
        values.failed = true;
        cell->setRow(values);
        QQuickItem *resend = piece(QStringLiteral("resend_3"));
        QVERIFY(resend);
        QVERIFY(resend->x() >= cell->bubble().right());
        values.failed = false;
        cell->setRow(values);
        QVERIFY(!piece(QStringLiteral("resend_3")));
        QVERIFY(!cell->property("quote").toRectF().isEmpty());

        // Revoked: a notice, centred on one line across the row in the row's own text, with no
        // bubble and no message text.
        values.cellKind = QStringLiteral("notice");
        values.noticeText = QStringLiteral("Mira recalled a message");
        cell->setRow(values);
        QQuickItem *notice = piece(QStringLiteral("notice_3"));
        QCOMPARE(notice, body);
        QCOMPARE(notice->property("text").toString(), values.noticeText);
        QCOMPARE(notice->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        QCOMPARE(notice->property("wrapMode").toInt(), 0); // Text.NoWrap
        QCOMPARE(notice->property("color").value<QColor>(), ThemManger::instance()->theme().secondaryTextColor);
        QCOMPARE(QRectF(notice->position(), notice->size()), QRectF(0, 0, cell->width(), w(44)));
        QCOMPARE(cell->height(), w(44));
        QVERIFY(!piece(QStringLiteral("messageText_3")));
        QVERIFY(cell->property("quote").toRectF().isEmpty());
        QVERIFY(cell->bubble().isEmpty());

        // A message again: the same text item shows the message, in the bubble.
        values.cellKind = QStringLiteral("message");
        values.hasQuote = false;
        cell->setRow(values);
        QCOMPARE(piece(QStringLiteral("messageText_3")), body);
        QVERIFY(!piece(QStringLiteral("notice_3")));
        QCOMPARE(body->property("text").toString(), values.text);
        QCOMPARE(body->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
        QCOMPARE(body->position(), cell->bubble().topLeft());
        QCOMPARE(cell->bubble().width(), body->property("contentWidth").toReal() + w(20));
        QCOMPARE(body->height(), body->implicitHeight());

        // The cell's place in the list names its pieces.
        cell->setIndex(4);
        QCOMPARE(cell->objectName(), QStringLiteral("messageCell_4"));
    }

    // A picture's row fetches the picture itself and shows it in its media piece, with the
    // spinner over the piece only while it is slow to come; one's own picture still being sent
    // shows from its file at once.
    void aPictureRowShowsItsPicture()
    {
        // Every piece is made as it is written.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("chat rows")));
        QImage picture(32, 18, QImage::Format_RGB32);
        picture.fill(QColor(60, 120, 170));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));

        // A host that answers only when told to.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QList<QPointer<QTcpSocket>> waiting;
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                waiting.append(socket);
        });
        const auto answer = [&] {
            for (QTcpSocket *socket : std::as_const(waiting)) {
                if (!socket)
                    continue;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(png.size())
                              + "\r\nConnection: close\r\n\r\n" + png);
                socket->disconnectFromHost();
            }
            waiting.clear();
        };

        ChatRow values = messageRow(false, false, 3);
        values.msgID = QStringLiteral("p1");
        values.mediaSource = QStringLiteral("http://127.0.0.1:%1/p-%2.png").arg(server.serverPort()).arg(QDateTime::currentMSecsSinceEpoch());
        const auto made = listCell(values, 2);
        ChatRowItem *cell = made->cell;
        QVERIFY2(cell, qPrintable(made->error));
        const auto media = [cell] { return cell->findChild<QQuickItem *>(QStringLiteral("media_2")); };
        const auto spinners = [cell] {
            int shown = 0;
            for (QQuickItem *item : cell->findChildren<QQuickItem *>()) {
                if (item->isVisible() && item->parentItem() && item->inherits("QQuickImage")
                    && item->property("source").toUrl().toString().startsWith(QLatin1String("image://tntint/s/")))
                    ++shown;
            }
            return shown;
        };
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        QVERIFY(media());
        QCOMPARE(media()->position(), cell->bubble().topLeft());
        QCOMPARE(media()->size(), cell->bubble().size());
        int spinnersMade = 0;
        connect(media(), &QQuickItem::childrenChanged, cell, [&] { spinnersMade += spinners(); });

        // Loading: no spinner for a moment, then the spinner, and nothing in the box yet.
        QTRY_COMPARE(waiting.size(), 1);
        if (sinceAsked.elapsed() < TNNetworkImage::spinnerDelayMs - 50)
            QCOMPARE(spinners(), 0);
        QTRY_COMPARE(spinners(), 1);
        QVERIFY(cell->mediaPicture().isEmpty());
        QVERIFY(media()->property("source").toUrl().isEmpty());
        // Fetched: the picture's cached file, and the spinner is gone.
        answer();
        QTRY_VERIFY_WITH_TIMEOUT(cell->mediaPicture().isLocalFile(), 10000);
        QCOMPARE(media()->property("source").toUrl(), cell->mediaPicture());
        QTRY_COMPARE(media()->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(spinners(), 0);

        // One's own picture still being sent: its file, without a fetch or a spinner.
        QTemporaryDir files;
        const QString own = files.filePath(QStringLiteral("own.png"));
        QVERIFY(picture.save(own));
        values.mediaSource = own;
        cell->setRow(values);
        QCOMPARE(cell->mediaPicture(), QUrl::fromLocalFile(own));
        QCOMPARE(media()->property("source").toUrl(), QUrl::fromLocalFile(own));
        QTRY_COMPARE(media()->property("status").toInt(), 1);
        QCOMPARE(spinners(), 0);
        QCOMPARE(waiting.size(), 0);

        // Another address, answered at once: it shows without a spinner ever being made.
        values.mediaSource = QStringLiteral("http://127.0.0.1:%1/q-%2.png").arg(server.serverPort()).arg(QDateTime::currentMSecsSinceEpoch());
        spinnersMade = 0;
        sinceAsked.restart();
        cell->setRow(values);
        QTRY_COMPARE(waiting.size(), 1);
        answer();
        QTRY_VERIFY_WITH_TIMEOUT(cell->mediaPicture().isLocalFile(), 10000);
        if (sinceAsked.elapsed() < TNNetworkImage::spinnerDelayMs - 50)
            QCOMPARE(spinnersMade, 0);
        QCOMPARE(spinners(), 0);
        // And one that is slow again: its spinner comes back.
        values.mediaSource = QStringLiteral("http://127.0.0.1:%1/r-%2.png").arg(server.serverPort()).arg(QDateTime::currentMSecsSinceEpoch());
        cell->setRow(values);
        QTRY_COMPARE(spinners(), 1);
        QTRY_COMPARE(waiting.size(), 1);
        answer();
        QTRY_VERIFY_WITH_TIMEOUT(cell->mediaPicture().isLocalFile(), 10000);
        QCOMPARE(spinners(), 0);

        // No longer a picture: nothing of it is left.
        values.itemType = 1;
        cell->setRow(values);
        QVERIFY(cell->mediaPicture().isEmpty());
        QCOMPARE(spinners(), 0);
    }

    // The list's scroll bar shows only while the pointer is over the list or the list moves, so
    // it is made the first time the pointer comes over; the wheel then scrolls the list.
    void theScrollBarComesWithThePointer()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        StillChat chat;
        chat.setArguments(QVariantMap());
        chat.list()->setContext(ChatMessageList::Kind::c2c, QStringLiteral("10001"), false);
        QList<TNV2MessagModelPtr> messages;
        for (int i = 0; i < 60; ++i) {
            auto m = std::make_shared<TNV2MessagModel>();
            m->msgID = QStringLiteral("m%1").arg(i);
            m->sender = QStringLiteral("10002");
            m->nickName = QStringLiteral("Mira");
            m->time = 1765990000000 - qint64(i) * 60000;
            m->status = 2;
            m->itemType = 1;
            m->content = QStringLiteral("message %1").arg(i);
            messages.append(m);
        }
        chat.list()->append(messages);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Talvenor/ChatKit/ChatHistoryList.qml")));
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject *>(&chat)}}));
        auto *history = qobject_cast<QQuickItem *>(made.get());
        QVERIFY2(history, qPrintable(component.errorString()));
        history->setParentItem(m_window->contentItem());
        history->setSize(QSizeF(390, 400));
        auto *list = history->findChild<QQuickItem *>(QStringLiteral("messageList"));
        QVERIFY(list);
        const auto bar = [list]() -> QQuickItem * {
            for (QQuickItem *child : list->childItems()) {
                if (child->inherits("QQuickScrollBar"))
                    return child;
            }
            return nullptr;
        };
        QTRY_VERIFY(list->property("count").toInt() == 60);
        QVERIFY(!bar());
        QTest::mouseMove(m_window, QPoint(200, 200));
        QTRY_VERIFY(bar());
        QVERIFY(bar()->isVisible());
        const qreal before = list->property("contentY").toReal();
        QWheelEvent wheel(QPointF(200, 200), m_window->mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(m_window, &wheel);
        QTRY_VERIFY(list->property("contentY").toReal() < before);
        // Coming back over the list makes no second bar.
        QQuickItem *first = bar();
        QTest::mouseMove(m_window, QPoint(200, 395));
        QTest::mouseMove(m_window, QPoint(200, 100));
        int bars = 0;
        for (QQuickItem *child : list->childItems())
            bars += child->inherits("QQuickScrollBar") ? 1 : 0;
        QCOMPARE(bars, 1);
        QCOMPARE(bar(), first);
        history->setParentItem(nullptr);
    }
};

QTEST_MAIN(TestChatRow)
#include "tst_chat_row.moc"
