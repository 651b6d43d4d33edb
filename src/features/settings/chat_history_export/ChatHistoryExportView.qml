pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Settings

// The exported transcripts, newest first: a tap previews one, a long press or a right click
// offers "delete"; "clear" removes them all.
TNBaseGetXView {
    id: view
    required property ChatHistoryExportController controller
    pageName: Lang.t("chatExportList")
    readonly property var theme: ThemManger.theme
    barActions: [
        Text {
            objectName: "exportClear"
            text: Lang.t("clear")
            textFormat: Text.PlainText
            color: view.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(15)
            MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(8); onClicked: view.controller.clearhistory() }
        }
    ]

    Text {
        id: warning
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: ScreenUtil.w(12)
        text: Lang.t("exportListWarning")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: view.theme.accentTextColor
        font.pixelSize: ScreenUtil.sp(12)
    }
    Flickable {
        id: list
        objectName: "exportList"
        anchors.top: warning.bottom
        anchors.topMargin: ScreenUtil.w(8)
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: ScreenUtil.w(12)
        anchors.rightMargin: ScreenUtil.w(12)
        clip: true
        contentHeight: cards.implicitHeight + ScreenUtil.w(120)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: cards
            width: list.width
            spacing: ScreenUtil.w(8)
            Repeater {
                model: view.controller.histories
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "exportCard_" + index
                    width: cards.width
                    height: lines.implicitHeight + ScreenUtil.w(20)
                    radius: ScreenUtil.w(8)
                    color: view.theme.widgetColor
                    Column {
                        id: lines
                        anchors.fill: parent
                        anchors.margins: ScreenUtil.w(10)
                        spacing: ScreenUtil.w(6)
                        Row {
                            width: parent.width
                            spacing: ScreenUtil.w(8)
                            Text {
                                width: parent.width - kind.width - time.width - 2 * parent.spacing
                                text: card.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: view.theme.titleTextColor
                                font.pixelSize: ScreenUtil.sp(15)
                                font.weight: Font.Bold
                            }
                            Text {
                                id: kind
                                text: card.modelData.kind
                                textFormat: Text.PlainText
                                color: view.theme.secondaryTextColor
                                font.pixelSize: ScreenUtil.sp(12)
                            }
                            Text {
                                id: time
                                text: card.modelData.time
                                color: view.theme.secondaryTextColor
                                font.pixelSize: ScreenUtil.sp(12)
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: story.implicitHeight + ScreenUtil.w(8)
                            radius: ScreenUtil.w(4)
                            color: Qt.rgba(view.theme.black.r, view.theme.black.g, view.theme.black.b, 0.2)
                            Text {
                                id: story
                                anchors.fill: parent
                                anchors.margins: ScreenUtil.w(4)
                                text: card.modelData.storyLine
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: view.theme.bodyColor
                                font.pixelSize: ScreenUtil.sp(12)
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        onClicked: (mouse) => {
                            if (mouse.button === Qt.RightButton)
                                menu.openAt(card, mouse.x, mouse.y)
                            else
                                view.controller.toPreview(card.index)
                        }
                        onPressAndHold: (mouse) => menu.openAt(card, mouse.x, mouse.y)
                    }
                }
            }
        }
    }
    Connections {
        target: view.controller
        function onMenuModelIDChanged() {
            if (view.controller.menuModelID === "")
                menu.close()
        }
    }
    TNMenu {
        id: menu
        objectName: "exportMenu"
        property string modelID
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: view.controller.menuModelID = ""
        function openAt(card, x, y) {
            modelID = card.modelData.modelID
            view.controller.menuModelID = modelID
            popup(card, x, y)
        }
        TNMenuItem {
            objectName: "exportDelete"
            text: Lang.t("delete")
            onTriggered: view.controller.deleteRecord(menu.modelID)
        }
    }
}
