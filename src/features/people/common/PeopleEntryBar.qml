import QtQuick
import Talvenor

// An entry of the contacts page: a label, an optional count badge and the arrow.
Rectangle {
    id: bar
    property string label
    property int badge: 0
    signal tapped()
    readonly property var theme: ThemManger.theme
    height: ScreenUtil.w(48)
    radius: ScreenUtil.w(4)
    color: barHover.hovered ? Qt.rgba(theme.widgetColor.r, theme.widgetColor.g, theme.widgetColor.b, 0.8)
                            : Qt.rgba(theme.widgetColor.r, theme.widgetColor.g, theme.widgetColor.b, 0.5)
    Text {
        anchors { left: parent.left; leftMargin: ScreenUtil.w(15); verticalCenter: parent.verticalCenter }
        text: bar.label
        textFormat: Text.PlainText
        color: bar.theme.titleTextColor
        font: TNFont.st4medium
    }
    Rectangle {
        objectName: bar.objectName + "Badge"
        visible: bar.badge > 0
        anchors { right: arrow.left; rightMargin: ScreenUtil.w(10); verticalCenter: parent.verticalCenter }
        width: ScreenUtil.w(25)
        height: width
        radius: width / 2
        color: bar.theme.accentColor
        Text {
            objectName: bar.objectName + "BadgeText"
            anchors.fill: parent
            anchors.margins: 2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: bar.badge > 99 ? "99+" : String(bar.badge)
            textFormat: Text.PlainText
            color: bar.theme.onAccentColor
            font.pixelSize: ScreenUtil.sp(14)
            minimumPixelSize: 8
            fontSizeMode: Text.Fit
        }
    }
    TintedIcon {
        id: arrow
        anchors { right: parent.right; rightMargin: ScreenUtil.w(15); verticalCenter: parent.verticalCenter }
        width: ScreenUtil.w(8)
        height: ScreenUtil.w(14)
        source: "qrc:/assets/images/enterIcon.svg"
        color: ThemManger.theme.secondaryTextColor
    }
    HoverHandler { id: barHover; cursorShape: Qt.PointingHandCursor }
    TNTap { onTapped: bar.tapped() }
}
