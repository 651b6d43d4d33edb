pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// The button row of the dialogs: an optional cancel button, a 2 w gap, and the confirm button.
Item {
    id: row
    property string confirmTitle
    property string cancelTitle
    signal confirm()
    signal cancel()
    readonly property var theme: ThemManger.theme
    readonly property bool hasCancel: cancelTitle !== ""
    readonly property real gap: confirmTitle !== "" ? ScreenUtil.w(2) : 0
    implicitHeight: ScreenUtil.w(42)

    component DialogButton: TNBlurContainer {
        id: button
        property string label
        property color labelColor
        signal tapped()
        blur: 6
        height: ScreenUtil.w(42)
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(row.theme.widgetColor.r, row.theme.widgetColor.g, row.theme.widgetColor.b, 0.3)
        }
        Text {
            anchors.centerIn: parent
            text: button.label
            textFormat: Text.PlainText
            color: button.labelColor
            font.pixelSize: ScreenUtil.sp(14)
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            onClicked: button.tapped()
        }
    }

    Row {
    anchors.fill: parent
    DialogButton {
        objectName: "dialogCancel"
        visible: row.hasCancel
        width: row.hasCancel ? (row.width - row.gap) / 2 : 0
        label: row.cancelTitle
        labelColor: row.theme.white
        onTapped: row.cancel()
    }
    Item {
        width: row.gap
        height: 1
    }
    DialogButton {
        objectName: "dialogConfirm"
        width: row.hasCancel ? (row.width - row.gap) / 2 : row.width - row.gap
        label: row.confirmTitle
        labelColor: row.theme.titleTextColor
        onTapped: row.confirm()
    }
    }
}
