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
            source: backgroundLayer.useLocal ? "file://" + view.controller.localImagePath
                  : (remoteBackground.status === TNNetworkImage.Ready && !stageLayer.drawn ? remoteBackground.source : "")
            opacity: view.vm.hideBackground ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutQuad } }
        }

        OfficialStageLayer {
            id: stageLayer
            width: backgroundLayer.width
            height: backgroundLayer.height
            controller: view.controller
        }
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
        }

        ChatHistoryWidget {
            id: history
            width: parent.width
            height: slots.height - topBar.height - bottomBar.height
            controller: view.controller
            bottomBarHeight: bottomBar.height
            // The placement editor shows the background alone.
            visible: !view.controller.showBgEditor
        }

        ChatBottomView {
            id: bottomBar
            width: parent.width
            controller: view.controller
            visible: !view.controller.showBgEditor
        }
    }

    // The placement editor over the page while it is open: drag anywhere (the wheel scales),
    // the scale slider at the right, "restore_default", cancel and confirm.
    Item {
        id: bgEditor
        objectName: "bgEditor"
        anchors.fill: parent
        visible: view.controller.showBgEditor
        MouseArea {
            anchors.fill: parent
            property point last
            onPressed: mouse => last = Qt.point(mouse.x, mouse.y)
            onPositionChanged: mouse => {
                view.controller.editorDrag(mouse.x - last.x, mouse.y - last.y)
                last = Qt.point(mouse.x, mouse.y)
            }
            onWheel: wheel => {
                view.controller.editorScale(view.controller.editorScaleValue() + wheel.angleDelta.y / 1200)
                scaleSlider.value = view.controller.editorScaleValue()
            }
        }
        Rectangle {
            anchors.right: parent.right; anchors.rightMargin: ScreenUtil.w(24)
            y: ScreenUtil.h(80)
            width: ScreenUtil.w(40); height: ScreenUtil.h(400)
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.5)
            Slider {
                id: scaleSlider
                objectName: "scaleSlider"
                anchors.fill: parent
                anchors.margins: ScreenUtil.w(8)
                orientation: Qt.Vertical
                from: 0.5; to: 3
                value: bgEditor.visible ? view.controller.editorScaleValue() : 1
                onMoved: view.controller.editorScale(value)
            }
        }
        Rectangle {
            objectName: "restoreDefault"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom; anchors.bottomMargin: ScreenUtil.h(200)
            width: ScreenUtil.w(120); height: ScreenUtil.w(36); radius: ScreenUtil.w(6)
            color: Qt.rgba(0, 0, 0, 0.4)
            Text { anchors.centerIn: parent; text: Lang.t("restore_default"); color: ThemManger.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(14) }
            MouseArea { anchors.fill: parent; onClicked: { view.controller.editorRestoreDefault(); scaleSlider.value = 1 } }
        }
        Rectangle {
            objectName: "editor_cancel"
            x: ScreenUtil.w(50)
            y: bgEditor.height - height - ScreenUtil.h(84)
            width: ScreenUtil.w(90); height: width; radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.4)
            Text {
                anchors.centerIn: parent
                text: "\u2715"
                color: ThemManger.theme.accentTextColor
                font.pixelSize: ScreenUtil.sp(30)
            }
            MouseArea { anchors.fill: parent; onClicked: view.controller.editorCancel() }
        }
        Rectangle {
            objectName: "editor_confirm"
            x: bgEditor.width - width - ScreenUtil.w(50)
            y: bgEditor.height - height - ScreenUtil.h(84)
            width: ScreenUtil.w(90); height: width; radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.4)
            Text {
                anchors.centerIn: parent
                text: "\u2713"
                color: ThemManger.theme.gradientTextStart
                font.pixelSize: ScreenUtil.sp(30)
            }
            MouseArea { anchors.fill: parent; onClicked: view.controller.editorConfirm() }
        }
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
