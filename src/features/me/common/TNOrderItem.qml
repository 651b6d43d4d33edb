pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// One mall order: picture, title, order number (tap to copy), time, amount and, for merchandise
// (any kind but "1"), the redemption code (tap to copy).
Rectangle {
    id: card
    property string title
    property string orderId
    property string picture
    property string amount
    property string code
    property string time
    property string kind
    // Receives the texts to copy (a page controller's copyText).
    signal copyRequested(string text)
    readonly property bool merchandise: card.kind !== "1"
    readonly property real pad: ScreenUtil.w(12)

    height: main.height + (merchandise ? codeBox.height + pad : 0) + 2 * pad
    radius: ScreenUtil.w(12)
    color: ThemManger.theme.widgetColor

    Item {
        id: main
        x: card.pad
        y: card.pad
        width: card.width - 2 * card.pad
        height: Math.max(picture.height, info.height)

        MeRoundedPicture {
            id: picture
            width: ScreenUtil.w(72)
            height: width
            link: card.picture
        }
        Column {
            id: info
            anchors { left: picture.right; leftMargin: ScreenUtil.w(10); right: parent.right }
            spacing: ScreenUtil.w(6)
            Text {
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 2
                wrapMode: Text.Wrap
                color: ThemManger.theme.titleTextColor
                font: TNFont.st4
            }
            Item {
                objectName: "orderNumber_" + card.orderId
                width: parent.width
                height: number.implicitHeight
                TintedIcon {
                    id: copyIcon
                    width: ScreenUtil.w(12)
                    height: width
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/assets/images/copy.svg"
                    color: ThemManger.theme.secondaryTextColor
                }
                Text {
                    id: number
                    anchors { left: copyIcon.right; leftMargin: ScreenUtil.w(4); right: parent.right }
                    text: Lang.t("orderNumber") + " " + card.orderId
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    color: ThemManger.theme.secondaryTextColor
                    font: TNFont.st5medium
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: card.copyRequested(card.orderId) }
            }
            Text {
                visible: card.time !== ""
                width: parent.width
                text: card.time
                textFormat: Text.PlainText
                color: ThemManger.theme.secondaryTextColor
                font: TNFont.st5medium
            }
            Row {
                anchors.right: parent.right
                spacing: ScreenUtil.w(4)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Lang.t("total")
                    textFormat: Text.PlainText
                    color: ThemManger.theme.bodyColor
                    font: TNFont.st5medium
                }
                GradientText {
                    objectName: "orderAmount_" + card.orderId
                    text: card.amount
                    font: TNFont.st3
                }
            }
        }
    }
    Rectangle {
        id: codeBox
        objectName: "orderCode_" + card.orderId
        visible: card.merchandise
        x: card.pad
        y: main.y + main.height + card.pad
        width: card.width - 2 * card.pad
        height: ScreenUtil.w(36)
        radius: ScreenUtil.w(8)
        color: codeHover.hovered ? Qt.lighter(ThemManger.theme.backgroundColor, 1.1) : ThemManger.theme.backgroundColor
        Text {
            anchors { left: parent.left; leftMargin: ScreenUtil.w(10); right: codeCopy.left; rightMargin: ScreenUtil.w(8); verticalCenter: parent.verticalCenter }
            text: Lang.t("redemptionCode") + card.code
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: ThemManger.theme.titleTextColor
            font: TNFont.st5medium
        }
        TintedIcon {
            id: codeCopy
            anchors { right: parent.right; rightMargin: ScreenUtil.w(10); verticalCenter: parent.verticalCenter }
            width: ScreenUtil.w(14)
            height: width
            source: "qrc:/assets/images/copy.svg"
            color: ThemManger.theme.secondaryTextColor
        }
        HoverHandler { id: codeHover; cursorShape: Qt.PointingHandCursor }
        TNTap { onTapped: card.copyRequested(card.code) }
    }
}
