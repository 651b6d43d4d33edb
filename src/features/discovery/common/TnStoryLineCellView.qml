import QtQuick
import Talvenor

// One scene card: a blurred plate with name, "#" ID and description over the scene's picture.
// Its toggle expands it to show the whole picture; a tap elsewhere goes to the list.
Item {
    id: card
    property var sceneItem: ({})
    property bool isExpanded: false
    signal tapped()
    readonly property int duration: 600
    implicitHeight: isExpanded ? 408 : 152
    Behavior on implicitHeight { NumberAnimation { duration: card.duration; easing.type: Easing.OutQuint } }

    TNTap { onTapped: card.tapped() }

    TNImage {
        anchors.fill: parent
        anchors.bottomMargin: 8
        link: card.sceneItem.Bg || ""
        opacity: card.isExpanded ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: card.duration } }
    }
    Rectangle {
        id: plate
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        height: card.isExpanded ? 220 : 132
        Behavior on height { NumberAnimation { duration: card.duration; easing.type: Easing.OutQuint } }
        radius: 8
        color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.6)
        clip: true

        TNImage {
            id: thumb
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 66
            height: 66
            link: card.sceneItem.Bg || ""
            scale: card.isExpanded ? 0 : 1
            opacity: card.isExpanded ? 0 : 1
            Behavior on scale { NumberAnimation { duration: card.duration } }
        }
        Item {
            anchors.fill: parent
            anchors.leftMargin: card.isExpanded ? 28 : 92
            anchors.topMargin: card.isExpanded ? 16 : 12
            anchors.bottomMargin: card.isExpanded ? 22 : 12
            anchors.rightMargin: card.isExpanded ? 12 : 45
            clip: true
            Text {
                id: nameText
                anchors.left: parent.left
                anchors.right: idText.left
                anchors.rightMargin: 6
                text: card.sceneItem.Name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: ThemManger.theme.titleTextColor
                font: TNFont.st4medium
            }
            Text {
                id: idText
                anchors.right: parent.right
                text: "#" + (card.sceneItem.Multi_ID || "")
                textFormat: Text.PlainText
                color: ThemManger.theme.secondaryTextColor
                font: TNFont.st7
            }
            Text {
                anchors.top: nameText.bottom
                anchors.topMargin: 6
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                text: card.sceneItem.Desc || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: ThemManger.theme.bodyColor
                font: TNFont.st5
            }
        }
    }
    Rectangle {
        objectName: "sceneCardToggle"
        width: 28
        height: 28
        radius: 14
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 29
        color: Qt.rgba(0, 0, 0, 0.5)
        Image {
            anchors.centerIn: parent
            width: 8
            height: 10
            source: "qrc:/assets/images/triang.png"
            rotation: card.isExpanded ? 180 : 0
            Behavior on rotation { NumberAnimation { duration: card.duration } }
        }
        TNTap { onTapped: card.isExpanded = !card.isExpanded }
    }
}
