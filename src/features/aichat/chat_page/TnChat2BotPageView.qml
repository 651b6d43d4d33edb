import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.AiChat

// The AI chat page: the background (service picture, custom picture, or the official character
// on its animated stage), and over it the top bar, the history sheet and the input bar.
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
        // While the default background is edited, it is the one shown.
        readonly property bool useLocal: view.controller.hasLocalImage && !view.vm.hideBackground
                                         && !(view.controller.showBgEditor && !view.controller.isEditingLocalImage)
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
            // An official character's figure stands in place of the service's picture.
            source: !backgroundLayer.useLocal && remoteBackground.status === TNNetworkImage.Ready && !stageLayer.drawn
                    ? remoteBackground.source : ""
            opacity: view.vm.hideBackground ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutQuad } }
        }
        // The chat's own picture, placed as it was edited.
        BotAvatarWidget {
            width: backgroundLayer.width
            height: backgroundLayer.height
            x: backgroundLayer.px
            y: -backgroundLayer.py
            scale: backgroundLayer.ps
            visible: backgroundLayer.useLocal
            type: view.vm.type
            botID: view.vm.id
            imagePath: backgroundLayer.useLocal ? view.controller.localImagePath : ""
        }

        OfficialStageLayer {
            id: stageLayer
            width: backgroundLayer.width
            height: backgroundLayer.height
            controller: view.controller
        }
    }

    // The background blurred once for every bubble (Gaussian of 10 design units), while
    // "bubble_blur" is on and shaders are drawn; the bubbles show their part of it.
    TNBackdropBlur {
        id: bubbleBlurLayer
        objectName: "bubbleBlurLayer"
        anchors.fill: backgroundLayer
        visible: view.vm.bubbleBlur && shaders
        sourceItem: backgroundLayer
        deviation: ScreenUtil.w(10)
    }
    ShaderEffectSource {
        id: bubbleBackdrop
        width: 0; height: 0
        sourceItem: bubbleBlurLayer.visible ? bubbleBlurLayer : null
        hideSource: true
    }

    // A tap outside the controls closes the panel and the keyboard.
    MouseArea {
        anchors.fill: parent
        onClicked: {
            view.forceActiveFocus()
            view.controller.hideBottomPannelView()
        }
        // A press on the official character reaches its stage.
        onPressed: mouse => {
            if (stageLayer.drawn) {
                const p = mapToItem(stageLayer.stage, mouse.x, mouse.y)
                stageLayer.stage.press(p.x, p.y)
            }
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
            visible: !view.controller.showBgEditor
        }

        // The bar while the placement editor is open: only its title; the editor's own controls
        // end the mode.
        Item {
            id: editorBar
            objectName: "bgEditorBar"
            width: parent.width
            height: view.topInset + ScreenUtil.h(60)
            visible: view.controller.showBgEditor
            // Its title lies over the picture being placed: on the palette's text plate.
            Rectangle {
                anchors.fill: parent
                color: ThemManger.theme.overlayBarColor
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: view.topInset / 2
                width: Math.min(implicitWidth, parent.width - ScreenUtil.w(32))
                elide: Text.ElideRight
                text: Lang.t("backgroundPreview")
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16)
                font.bold: true
            }
        }

        ChatHistoryWidget {
            id: history
            width: parent.width
            height: slots.height - topBar.height - bottomBar.height
            controller: view.controller
            bottomBarHeight: bottomBar.height
            bubbleBackdrop: view.vm.bubbleBlur ? bubbleBackdrop : null
            bubbleBackdropItem: backgroundLayer
            // The placement editor shows the background alone.
            visible: !view.controller.showBgEditor
        }

        ChatBottomView {
            id: bottomBar
            width: parent.width
            controller: view.controller
            backdrop: backgroundLayer
            visible: !view.controller.showBgEditor
        }
    }

    // The placement editor over the page while it is open.
    TNChatBgEditView {
        anchors.fill: parent
        visible: view.controller.showBgEditor
        controller: view.controller
        backdrop: backgroundLayer
        isEditingLocalImage: view.controller.isEditingLocalImage
        dragTop: editorBar.height
    }

    FakeErrorScreen {
        anchors.fill: parent
        controller: view.controller
        topInset: topBar.height
        bottomInset: bottomBar.height
    }

    Rectangle {
        anchors.fill: parent
        visible: view.controller.loading
        color: "#66000000"
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
        MouseArea { anchors.fill: parent }
    }
}
