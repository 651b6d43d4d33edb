import QtQuick
import Qt5Compat.GraphicalEffects
import Talvenor

// A tab with nothing to show yet: its title and an empty state in the palette's colours.
Item {
    id: tab
    property string title
    property string heading
    property string hint
    property url icon

    // Soft glows of the palette gradient behind the content.
    RadialGradient {
        width: parent.width * 1.1
        height: width
        x: parent.width * 0.35
        y: -height * 0.45
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(ThemManger.theme.gradientBEnd.r, ThemManger.theme.gradientBEnd.g, ThemManger.theme.gradientBEnd.b, 0.22) }
            GradientStop { position: 0.5; color: "transparent" }
        }
    }
    RadialGradient {
        width: parent.width * 1.2
        height: width
        x: -width * 0.5
        y: parent.height * 0.55
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(ThemManger.theme.gradientBStart.r, ThemManger.theme.gradientBStart.g, ThemManger.theme.gradientBStart.b, 0.16) }
            GradientStop { position: 0.5; color: "transparent" }
        }
    }

    Text {
        id: heading
        x: ScreenUtil.w(20)
        y: ScreenUtil.h(52)
        width: parent.width - ScreenUtil.w(40)
        text: tab.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: ThemManger.theme.titleTextColor
        font: TNFont.xl
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -ScreenUtil.h(30)
        width: parent.width - ScreenUtil.w(64)
        spacing: ScreenUtil.h(14)

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: ScreenUtil.w(112)
            height: width
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.8)
            }
            GradientBorder {
                anchors.fill: parent
                radius: width / 2
                borderWidth: Math.max(1, ScreenUtil.w(1.5))
            }
            GradientIcon {
                anchors.centerIn: parent
                width: ScreenUtil.w(52)
                height: ScreenUtil.w(40)
                source: tab.icon
                gradient: true
            }
        }
        Item { width: 1; height: ScreenUtil.h(4) }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tab.heading
            textFormat: Text.PlainText
            color: ThemManger.theme.titleTextColor
            font: TNFont.st2
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tab.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: ThemManger.theme.secondaryTextColor
            font: TNFont.st5medium
            lineHeight: 1.3
        }
    }
}
