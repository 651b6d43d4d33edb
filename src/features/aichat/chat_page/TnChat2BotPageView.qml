import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.AiChat

// The AI chat page: the background (service picture, custom picture, or the official character's
// picture in the stage's place), and over it the top bar, the history sheet and the input bar.
TNBaseGetXView {
    id: view
    required property TnChat2BotController controller
    readonly property TnChat2BotViewModel vm: controller.viewModel
    readonly property bool aiChat: vm.type === "bot" || vm.type === "scene"
    readonly property real topInset: 20
    needScaffold: false
    needAppBar: false
    objectName: "chatPage"

    Rectangle {
        anchors.fill: parent
        color: ThemManger.theme.backgroundColor
    }

    // Background layers.
    Item {
        id: backgroundLayer
        anchors.fill: parent
        clip: true
        readonly property bool useLocal: view.controller.hasLocalImage && !view.vm.hideBackground
        readonly property real px: useLocal ? view.controller.localImageX : Number(view.controller.bgX) || 0
        readonly property real py: useLocal ? view.controller.localImageY : Number(view.controller.bgY) || 0
        readonly property real ps: useLocal ? view.controller.localImageScale : (Number(view.controller.bgScale) || 1)

        // The remote background comes through the one picture path.
        TNNetworkImage {
            id: remoteBackground
            link: backgroundLayer.useLocal ? "" : view.controller.bgImageUrl
        }
        Image {
            objectName: "chatBackground"
            width: backgroundLayer.width
            height: backgroundLayer.height
            x: backgroundLayer.px
            y: -backgroundLayer.py
            scale: backgroundLayer.ps
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            source: backgroundLayer.useLocal ? "file://" + view.controller.localImagePath
                  : (remoteBackground.status === TNNetworkImage.Ready ? remoteBackground.source : "")
            opacity: view.vm.hideBackground ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutQuad } }
        }
    }

    // A tap outside the controls closes the panel and the keyboard.
    MouseArea {
        anchors.fill: parent
        onClicked: {
            view.forceActiveFocus()
            view.controller.hideBottomPannelView()
        }
    }

    Column {
        id: slots
        anchors.fill: parent

        ChatTopBar {
            id: topBar
            width: parent.width
            controller: view.controller
            topInset: view.topInset
        }

        ChatHistoryWidget {
            id: history
            width: parent.width
            height: slots.height - topBar.height - bottomBar.height
            controller: view.controller
            bottomBarHeight: bottomBar.height
        }

        ChatBottomView {
            id: bottomBar
            width: parent.width
            controller: view.controller
            visible: !view.controller.showBgEditor
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: view.controller.loading
        color: "#66000000"
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
        MouseArea { anchors.fill: parent }
    }
}
