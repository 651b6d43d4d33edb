import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// An entry of a pop-up menu in the palette's colours, highlighted under the pointer.
MenuItem {
    id: entry
    readonly property var theme: ThemManger.theme
    implicitHeight: ScreenUtil.h(40)
    contentItem: Text {
        leftPadding: ScreenUtil.w(6)
        rightPadding: ScreenUtil.w(6)
        text: entry.text
        textFormat: Text.PlainText
        color: entry.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(14)
        font.weight: Font.Medium
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: 4
        color: entry.highlighted
               ? Qt.rgba(entry.theme.titleTextColor.r, entry.theme.titleTextColor.g, entry.theme.titleTextColor.b, 0.12)
               : "transparent"
    }
}
