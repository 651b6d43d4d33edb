import QtQuick
import Talvenor

// Draws the open confirmation of the app's dialog service over the chat page.
Item {
    id: host
    readonly property bool open: TNDialog.isShowing && TNDialog.kind === TNDialog.Confirm
    visible: open
    objectName: "chatConfirmDialog"

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
        MouseArea {
            anchors.fill: parent
            onClicked: TNDialog.barrierTapped()
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: ScreenUtil.w(300)
        height: content.implicitHeight + ScreenUtil.h(40)
        radius: ScreenUtil.w(16)
        color: ThemManger.theme.widgetColor
        Column {
            id: content
            anchors.centerIn: parent
            width: parent.width - ScreenUtil.w(40)
            spacing: ScreenUtil.h(16)
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: TNDialog.title
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16); font.bold: true
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: TNDialog.content
                textFormat: Text.PlainText
                color: ThemManger.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(14)
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: ScreenUtil.w(16)
                Repeater {
                    model: host.open ? [["cancel", TNDialog.cancelTitle], ["confirm", TNDialog.confirmTitle]] : []
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "dialog_" + modelData[0]
                        visible: modelData[1].length > 0
                        width: ScreenUtil.w(110); height: ScreenUtil.h(40); radius: height / 2
                        color: modelData[0] === "confirm" ? ThemManger.theme.mainColor : Qt.rgba(1, 1, 1, 0.1)
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData[1]
                            textFormat: Text.PlainText
                            color: "white"; font.pixelSize: ScreenUtil.sp(14)
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: parent.modelData[0] === "confirm" ? TNDialog.confirmTapped() : TNDialog.cancelTapped()
                        }
                    }
                }
            }
        }
    }
}
