pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// The chat's memories: the summary and (for a character) the important memory, each a box that
// opens the long-text editor; the floating button saves both.
TNBaseGetXView {
    id: root
    required property EditMemoryPageController controller
    readonly property var theme: ThemManger.theme
    // Esc leaves the page as the back button does (unsaved edits are dropped).
    Keys.onEscapePressed: (event) => { event.accepted = true; Navigator.back() }
    pageName: Lang.t("edit_memory")

    component MemoryBox: Rectangle {
        id: box
        property string content
        signal tapped()
        width: parent ? parent.width : 0
        height: Math.max(ScreenUtil.w(40), boxText.implicitHeight + ScreenUtil.w(20))
        radius: ScreenUtil.w(6)
        color: root.theme.widgetColor
        Text {
            id: boxText
            x: ScreenUtil.w(10)
            y: ScreenUtil.w(10)
            width: parent.width - 2 * x
            text: box.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(14)
        }
        TNTap { onTapped: box.tapped() }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.w(120)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: ScreenUtil.w(20)
            y: ScreenUtil.w(10)
            width: scroller.width - 2 * x
            spacing: ScreenUtil.w(10)

            Row {
                visible: root.controller.loadFailed
                spacing: ScreenUtil.w(10)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Lang.t("memory_not_loaded")
                    color: root.theme.accentTextColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
                Text {
                    objectName: "memoryReload"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Lang.t("reload")
                    color: root.theme.gradientTextEnd
                    font.pixelSize: ScreenUtil.sp(13)
                    font.weight: Font.Bold
                    TNTap { onTapped: root.controller.getMemory() }
                }
            }
            Text {
                text: Lang.t("sum_memory")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
                font.weight: Font.Bold
            }
            MemoryBox {
                objectName: "memorySum"
                content: root.controller.sumContent
                onTapped: root.controller.toEditSum()
            }
            Text {
                visible: root.controller.showImp
                text: Lang.t("imp_memory")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
                font.weight: Font.Bold
            }
            MemoryBox {
                objectName: "memoryImp"
                visible: root.controller.showImp
                content: root.controller.impContent
                onTapped: root.controller.toEditimp()
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: Lang.t("edit_memory_detail_desc")
                color: root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
    }

    TnGradientButton {
        objectName: "memoryConfirm"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(54)
        title: Lang.t("confirm_setting")
        opacity: root.controller.loaded ? 1 : 0.5
        onTapped: root.controller.setMemory()
    }
}
