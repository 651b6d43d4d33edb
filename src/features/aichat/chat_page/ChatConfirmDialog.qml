import QtQuick
import Talvenor

// The page's confirmation dialog; its buttons call the controller, which closes it.
Item {
    id: host
    required property TnChat2BotController controller
    readonly property var config: controller.confirmDialog
    readonly property bool open: config.title !== undefined
    visible: open
    objectName: "chatConfirmDialog"

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
        MouseArea {
            anchors.fill: parent
            onClicked: if (host.config.barrierDismissible) host.controller.confirmDialogCancel()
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
                text: host.open ? Lang.t(host.config.title) : ""
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16); font.bold: true
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: host.open ? Lang.t(host.config.content) : ""
                color: ThemManger.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(14)
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: ScreenUtil.w(16)
                Repeater {
                    model: host.open ? [["cancel", host.config.cancel], ["confirm", host.config.confirm]] : []
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "dialog_" + modelData[0]
                        visible: modelData[1].length > 0
                        width: ScreenUtil.w(110); height: ScreenUtil.h(40); radius: height / 2
                        color: modelData[0] === "confirm" ? ThemManger.theme.mainColor : Qt.rgba(1, 1, 1, 0.1)
                        Text {
                            anchors.centerIn: parent
                            text: Lang.t(parent.modelData[1])
                            color: "white"; font.pixelSize: ScreenUtil.sp(14)
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: parent.modelData[0] === "confirm" ? host.controller.confirmDialogAccept()
                                                                         : host.controller.confirmDialogCancel()
                        }
                    }
                }
            }
        }
    }
}
