import QtQuick
import Talvenor

// One row of a chat sheet: a title with its description below and, at the right, a switch or
// the forward arrow. A tap on an arrow row runs `tapped`; a switch reports the value it showed.
Item {
    id: row
    property string title
    property string desc
    property bool isSwitch: false
    property bool value: false
    signal tapped()
    signal switched(bool showed)
    readonly property var theme: ThemManger.theme
    implicitHeight: Math.max(texts.implicitHeight, ScreenUtil.w(28))

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: trailing.left
        anchors.rightMargin: ScreenUtil.w(10)
        anchors.verticalCenter: parent.verticalCenter
        spacing: ScreenUtil.w(2)
        Text {
            width: parent.width
            text: Lang.t(row.title)
            color: row.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(15)
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            visible: row.desc !== ""
            text: Lang.t(row.desc)
            color: row.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(12)
            wrapMode: Text.Wrap
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: row.isSwitch ? toggle.implicitWidth : ScreenUtil.w(8)
        height: row.isSwitch ? toggle.implicitHeight : ScreenUtil.w(14)
        TNSwitch {
            id: toggle
            objectName: "switch"
            visible: row.isSwitch
            anchors.fill: parent
            value: row.value
            onChanged: showed => row.switched(showed)
        }
        TintedIcon {
            visible: !row.isSwitch
            anchors.fill: parent
            source: "qrc:/assets/images/enterIcon.svg"
            color: row.theme.titleTextColor
        }
    }
    MouseArea {
        visible: !row.isSwitch
        anchors.fill: parent
        onClicked: row.tapped()
    }
}
