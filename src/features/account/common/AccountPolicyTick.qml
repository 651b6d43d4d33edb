import QtQuick
import Talvenor

// The round policy tick with its text.
Row {
    id: row
    property bool checked: false
    property string text: ""
    property color textColor: ThemManger.theme.bodyColor
    signal toggled()
    spacing: ScreenUtil.w(4)
    Item {
        objectName: "policyTick"
        width: ScreenUtil.w(30)
        height: ScreenUtil.w(30)
        Rectangle {
            anchors.centerIn: parent
            width: ScreenUtil.w(16); height: width; radius: width / 2
            color: "transparent"
            border.width: 1.5
            border.color: row.checked ? ThemManger.theme.gradientBEnd : row.textColor
            Rectangle {
                anchors.centerIn: parent
                visible: row.checked
                width: parent.width - 6; height: width; radius: width / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
                    GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
                }
            }
        }
        TNTap { onTapped: row.toggled() }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        textFormat: Text.PlainText
        color: row.textColor
        font.pixelSize: ScreenUtil.sp(12)
    }
}
