import QtQuick
import Talvenor

// One scene of the builder's lists: picture, name, "#" ID and description on a plate, with the
// unpublished badge at the top left when the scene is not published.
Item {
    id: card
    property var sceneItem: ({})
    signal tapped()
    implicitHeight: ScreenUtil.w(110)

    Rectangle {
        id: plate
        anchors.fill: parent
        anchors.topMargin: ScreenUtil.w(6)
        anchors.bottomMargin: ScreenUtil.w(6)
        radius: ScreenUtil.w(8)
        color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b,
                       hover.hovered ? 0.8 : 0.6)
        clip: true

        TNImage {
            id: thumb
            x: ScreenUtil.w(12)
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenUtil.w(72)
            height: width
            link: card.sceneItem.Bg || ""
        }
        Text {
            id: nameText
            anchors.left: thumb.right
            anchors.leftMargin: ScreenUtil.w(12)
            anchors.right: idText.left
            anchors.rightMargin: ScreenUtil.w(6)
            y: ScreenUtil.w(12)
            text: card.sceneItem.Name || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: ThemManger.theme.titleTextColor
            font: TNFont.st4medium
        }
        Text {
            id: idText
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(12)
            anchors.baseline: nameText.baseline
            text: "#" + (card.sceneItem.Multi_ID || "")
            textFormat: Text.PlainText
            color: ThemManger.theme.secondaryTextColor
            font: TNFont.st7
        }
        Text {
            anchors.top: nameText.bottom
            anchors.topMargin: ScreenUtil.w(6)
            anchors.left: nameText.left
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(12)
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.w(10)
            text: card.sceneItem.Desc || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: ThemManger.theme.bodyColor
            font: TNFont.st5
        }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TNTap { onTapped: card.tapped() }
    }
    Rectangle {
        objectName: "unpublishedMark"
        visible: card.sceneItem.Public === "0"
        x: ScreenUtil.w(4)
        y: ScreenUtil.w(2)
        width: ScreenUtil.w(18)
        height: width
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.55)
        Image {
            anchors.centerIn: parent
            width: ScreenUtil.w(12)
            height: width
            sourceSize.width: width
            sourceSize.height: height
            source: "qrc:/assets/images/unpublished.svg"
        }
    }
}
