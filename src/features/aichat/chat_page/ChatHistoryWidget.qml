pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.AiChat

// The history sheet: a spacer that the user drags down to uncover the background, and the message
// list on a rounded sheet below it.
Item {
    id: panel
    required property TnChat2BotController controller
    property real bottomBarHeight: 0
    // The blurred background the bubbles lie on (none while "bubble_blur" is off) and the item it
    // covers.
    property Item bubbleBackdrop: null
    property Item bubbleBackdropItem: null
    readonly property bool userChat: controller.viewModel.type === "user"
    clip: true

    opacity: controller.showChatHistory ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }

    Component.onCompleted: {
        // Qt.callLater is a method; the 6.4 linter types it as a plain value.
        if (controller.isFirstHistoryBuild)
            Qt.callLater(function() { panel.controller.checkInitialDragPosition(panel.height, panel.bottomBarHeight) }) // qmllint disable type
    }

    Item {
        id: topSpacer
        objectName: "historyTopSpacer"
        width: parent.width
        height: panel.userChat ? 0 : panel.controller.topDistance
        Behavior on height { NumberAnimation { duration: panel.controller.historyAnimationMs; easing.type: Easing.OutQuart } }
    }

    Item {
        id: sheet
        objectName: "historySheet"
        anchors.top: topSpacer.bottom
        width: parent.width
        height: panel.height - topSpacer.height
        visible: !panel.controller.isPlayingEasterEgg

        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -radius
            radius: panel.userChat ? 0 : ScreenUtil.w(16)
            color: Qt.rgba(0, 0, 0, 0.25)
        }

        ListView {
            id: list
            objectName: "messageList"
            anchors.fill: parent
            anchors.topMargin: panel.userChat ? 0 : ScreenUtil.h(18)
            clip: true
            verticalLayoutDirection: ListView.BottomToTop
            boundsBehavior: Flickable.StopAtBounds
            model: panel.controller.messageList
            spacing: ScreenUtil.h(10)
            opacity: panel.controller.showHistoryList ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
            delegate: ChatHistoryItems {
                width: list.width
                controller: panel.controller
                backdrop: panel.bubbleBackdrop
                backdropItem: panel.bubbleBackdropItem
            }
            // The user's own message is followed to the newest end, wherever the list was.
            Connections {
                target: panel.controller
                function onOwnMessageShown() { list.positionViewAtBeginning() }
            }
        }

        Rectangle {
            visible: !panel.userChat
            width: ScreenUtil.w(36); height: 4; radius: 2
            anchors.horizontalCenter: parent.horizontalCenter
            y: ScreenUtil.h(6)
            color: Qt.rgba(1, 1, 1, 0.5)
        }

        MouseArea {
            objectName: "historyDragStrip"
            width: parent.width
            height: 30
            enabled: !panel.userChat
            property real lastY: 0
            onPressed: (mouse) => { lastY = mapToItem(panel, mouse.x, mouse.y).y }
            onPositionChanged: (mouse) => {
                const y = mapToItem(panel, mouse.x, mouse.y).y
                panel.controller.dragUpdate(topSpacer.height, panel.height, panel.bottomBarHeight, y - lastY)
                lastY = y
            }
            onReleased: panel.controller.dragEnd(panel.height, panel.bottomBarHeight)
        }
    }
}
