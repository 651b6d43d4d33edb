import QtQuick
import Talvenor

// A name in a rounded frame; chosen ones are framed and written in the palette gradient. While
// editing, a badge at the upper right deletes it.
Item {
    id: chip
    property string text
    property bool chosen: false
    property bool gradientAlways: false
    property bool editing: false
    signal tapped()
    signal deleteTapped()
    implicitWidth: Math.min(label.implicitWidth + ScreenUtil.w(28), parent ? parent.width : 1000)
    implicitHeight: ScreenUtil.w(32)

    BuilderBox {
        anchors.fill: parent
        radius: height / 2
    }
    GradientBorder {
        anchors.fill: parent
        visible: chip.chosen || chip.gradientAlways
        radius: height / 2
        borderWidth: 1.2
    }
    Rectangle {
        anchors.fill: parent
        visible: !(chip.chosen || chip.gradientAlways)
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(ThemManger.theme.white.r, ThemManger.theme.white.g, ThemManger.theme.white.b, 0.25)
    }
    GradientText {
        id: label
        visible: chip.chosen || chip.gradientAlways
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - ScreenUtil.w(20))
        text: chip.text
        font.pixelSize: ScreenUtil.sp(13)
    }
    Text {
        visible: !label.visible
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - ScreenUtil.w(20))
        text: chip.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: ThemManger.theme.bodyColor
        font.pixelSize: ScreenUtil.sp(13)
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.tapped()
    }
    Rectangle {
        objectName: "chipDelete"
        visible: chip.editing
        width: ScreenUtil.w(18); height: width; radius: width / 2
        x: chip.width - width / 2 - ScreenUtil.w(4); y: -height / 3
        color: ThemManger.theme.accentColor
        Text {
            anchors.centerIn: parent
            text: "\u00d7"
            color: ThemManger.theme.onAccentColor
            font.pixelSize: ScreenUtil.sp(13)
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -ScreenUtil.w(4)
            onClicked: chip.deleteTapped()
        }
    }
}
