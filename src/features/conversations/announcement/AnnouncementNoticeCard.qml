import QtQuick
import Talvenor

// The card of one notice row with the unread dot at its corner.
Rectangle {
    id: card
    property bool isRead: true
    default property alias body: inner.data
    radius: 6
    color: ThemManger.theme.widgetColor
    implicitHeight: inner.childrenRect.height + 24

    Item {
        id: inner
        x: 12
        y: 12
        width: card.width - 24
        height: childrenRect.height
    }
    Rectangle {
        objectName: "noticeUnreadDot"
        visible: !card.isRead
        x: card.width - width - 4
        y: 4
        width: 8
        height: 8
        radius: 4
        color: ThemManger.theme.accentColor
    }
}
