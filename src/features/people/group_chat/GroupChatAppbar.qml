import QtQuick
import Talvenor
import Talvenor.People

// The group chat's header: the back area, the group's picture and name, and the settings icon.
// It stands over the top inset (at least 20) of the window, like the pages' own bars.
Item {
    id: bar
    required property TnGroupChatPageController controller
    property string faceUrl: ""
    property string title: ""
    property real topInset: 0
    readonly property var theme: ThemManger.theme
    objectName: "groupChatAppbar"
    implicitHeight: 56 + Math.max(20, topInset)
    height: implicitHeight

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 56

        // Back: marks the group read and closes the page.
        Item {
            id: back
            objectName: "groupChatBack"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 48
            TintedIcon {
                x: ScreenUtil.w(20)
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(10)
                height: ScreenUtil.w(19)
                source: "qrc:/assets/images/backIcon.svg"
                color: bar.theme.titleTextColor
            }
            TNTap { onTapped: bar.controller.goBack() }
        }

        Rectangle {
            id: face
            objectName: "groupChatFace"
            anchors.left: back.right
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 6
            color: bar.theme.widgetColor
            TNImage {
                anchors.fill: parent
                link: bar.faceUrl
                radius: face.radius
            }
            // The thin border over the picture.
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: bar.theme.captionTextColor
            }
        }

        Text {
            objectName: "groupChatTitle"
            anchors.left: face.right
            anchors.leftMargin: ScreenUtil.w(10)
            anchors.right: settings.left
            anchors.rightMargin: ScreenUtil.w(10)
            anchors.verticalCenter: parent.verticalCenter
            text: bar.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: bar.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(17)
            font.weight: Font.Bold
        }

        Item {
            id: settings
            objectName: "groupSettingsAction"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 52
            Text {
                anchors.centerIn: parent
                text: "\u22EF"
                textFormat: Text.PlainText
                color: bar.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(22)
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: bar.controller.toSettings() }
        }
    }
}
