import QtQuick
import Talvenor

// One partition chip of a storyline list: gradient frame and text when selected.
Item {
    id: chip
    property int index
    property string title
    property bool isSelected: false
    signal tapped()
    readonly property string shownTitle: title.replace(/[\r\n]+/g, "")
    implicitWidth: label.implicitWidth + ScreenUtil.w(48)
    implicitHeight: ScreenUtil.w(32)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: ThemManger.theme.widgetColor
        border.width: chip.isSelected ? 0 : 1
        border.color: ThemManger.theme.secondaryTextColor
    }
    GradientBorder {
        anchors.fill: parent
        visible: chip.isSelected
        radius: height / 2
    }
    Text {
        id: label
        anchors.centerIn: parent
        visible: !chip.isSelected
        text: chip.shownTitle
        textFormat: Text.PlainText
        color: ThemManger.theme.titleTextColor
        font: TNFont.st5
    }
    GradientText {
        anchors.centerIn: parent
        visible: chip.isSelected
        text: chip.shownTitle
        font: TNFont.st5medium
    }
    TNTap { onTapped: chip.tapped() }
}
