import QtQuick
import Talvenor

// What a list page shows when it has nothing to show: the picture, an optional grey message and
// an optional retry button. `space` is scaled by the height factor.
Item {
    id: view
    property string message: ""
    property string buttonTitle: ""
    property bool showButton: false
    property real space: 0
    signal tapped()
    readonly property var theme: ThemManger.theme

    implicitWidth: parent ? parent.width : ScreenUtil.w(375)
    implicitHeight: column.implicitHeight

    Column {
        id: column
        x: ScreenUtil.w(10)
        width: view.width - ScreenUtil.w(20)
        Item { width: 1; height: ScreenUtil.h(view.space) }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: ScreenUtil.h(285)
            height: ScreenUtil.h(224)
            source: "qrc:/assets/images/nodata_image.svg"
            sourceSize.width: 570
            sourceSize.height: 448
            fillMode: Image.PreserveAspectFit
        }
        Item { width: 1; height: ScreenUtil.h(7) }
        Text {
            objectName: "emptyMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#a5a5a5"
            font.pixelSize: ScreenUtil.sp(12)
        }
        Item { width: 1; height: view.showButton ? ScreenUtil.h(17) : 0 }
        Item {
            id: button
            objectName: "emptyButton"
            visible: view.showButton
            anchors.horizontalCenter: parent.horizontalCenter
            height: view.showButton ? ScreenUtil.h(38) : 0
            width: Math.max(ScreenUtil.w(120), label.implicitWidth + ScreenUtil.w(44))
            TNDefaultGradientBlurContainer {
                anchors.fill: parent
                radius: ScreenUtil.w(19)
                borderWidth: ScreenUtil.w(1)
                color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, 0.5)
                GradientText {
                    id: label
                    anchors.centerIn: parent
                    text: "    " + view.buttonTitle + "    "
                    font.pixelSize: ScreenUtil.sp(14)
                    font.weight: Font.Medium
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: view.tapped()
            }
        }
        Item { width: 1; height: ScreenUtil.h(view.space) }
    }
}
