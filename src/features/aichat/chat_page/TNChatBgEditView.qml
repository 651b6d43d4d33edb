pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.AiChat

// The placement editor over the chat page: a drag anywhere moves the picture being edited (the
// custom picture, or the default background or official character) and the wheel scales it; the
// scale slider at the right between its two end marks, "restore_default", cancel and confirm,
// each on a frosted panel over the background (`backdrop`, the page's background layer).
Item {
    id: editor
    required property TnChat2BotController controller
    property Item backdrop: null
    // Which picture is edited; the page gives the controller's value of the moment.
    property bool isEditingLocalImage: false
    // Where the drag area starts: below the bar that names the mode.
    property real dragTop: 0
    readonly property var theme: ThemManger.theme
    objectName: "bgEditor"

    // A panel that blurs the background under it and tints it.
    component FrostedPanel: Item {
        id: panel
        property real radius: 0
        property real blur: 4
        property color tint: "transparent"
        TNBackdropBlur {
            anchors.fill: parent
            sourceItem: editor.backdrop
            deviation: ScreenUtil.w(panel.blur)
            radius: panel.radius
        }
        Rectangle {
            anchors.fill: parent
            radius: panel.radius
            color: panel.tint
        }
    }

    MouseArea {
        anchors.fill: parent
        anchors.topMargin: editor.dragTop
        property point last
        onPressed: mouse => last = Qt.point(mouse.x, mouse.y)
        onPositionChanged: mouse => {
            editor.controller.editorDrag(mouse.x - last.x, mouse.y - last.y)
            last = Qt.point(mouse.x, mouse.y)
        }
        onWheel: wheel => {
            editor.controller.editorScale(editor.controller.editorScaleValue() + wheel.angleDelta.y / 1200)
            scaleSlider.value = editor.controller.editorScaleValue()
        }
    }

    FrostedPanel {
        objectName: "scalePanel"
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(24)
        y: ScreenUtil.h(80)
        width: ScreenUtil.h(40)
        height: ScreenUtil.h(400)
        radius: width / 2
        blur: 4
        tint: editor.theme.overlayButtonColor

        TintedIcon {
            objectName: "sizeUp"
            anchors.horizontalCenter: parent.horizontalCenter
            y: ScreenUtil.h(10)
            width: ScreenUtil.w(20)
            height: width
            source: "qrc:/assets/images/sizeUp.svg"
            color: editor.theme.white
        }
        Slider {
            id: scaleSlider
            objectName: "scaleSlider"
            anchors.horizontalCenter: parent.horizontalCenter
            y: ScreenUtil.h(10) + ScreenUtil.w(28)
            width: parent.width
            height: parent.height - 2 * y
            padding: 0
            orientation: Qt.Vertical
            from: 0.5; to: 3
            value: editor.visible ? editor.controller.editorScaleValue() : 1
            onMoved: editor.controller.editorScale(value)
            background: WDCustomTrackShape {
                slider: scaleSlider
                trackHeight: 2
                activeColor: Qt.rgba(editor.theme.white.r, editor.theme.white.g, editor.theme.white.b, 0.4)
                inactiveColor: Qt.rgba(editor.theme.white.r, editor.theme.white.g, editor.theme.white.b, 0.4)
            }
            handle: WDSliderThumb { slider: scaleSlider }
        }
        TintedIcon {
            objectName: "sizeDown"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.h(10)
            width: ScreenUtil.w(20)
            height: width
            source: "qrc:/assets/images/sizeDown.svg"
            color: editor.theme.white
        }
    }

    FrostedPanel {
        objectName: "restoreDefault"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.h(200)
        width: Math.max(ScreenUtil.w(120), restoreText.implicitWidth + ScreenUtil.w(16))
        height: ScreenUtil.w(36)
        radius: ScreenUtil.w(6)
        tint: editor.theme.overlayButtonColor
        Text {
            id: restoreText
            anchors.centerIn: parent
            text: Lang.t("restore_default")
            textFormat: Text.PlainText
            color: editor.theme.titleTextColor
            font: TNFont.st4
        }
        TNTap {
            onTapped: {
                editor.controller.editorRestoreDefault()
                scaleSlider.value = 1
            }
        }
    }

    FrostedPanel {
        objectName: "editor_cancel"
        x: ScreenUtil.w(50)
        y: editor.height - height - ScreenUtil.h(84)
        width: ScreenUtil.w(90)
        height: width
        radius: width / 2
        tint: editor.theme.overlayButtonColor
        TintedIcon {
            anchors.centerIn: parent
            width: ScreenUtil.w(39)
            height: ScreenUtil.w(26)
            source: "qrc:/assets/images/cancel.svg"
            color: editor.theme.accentColor
        }
        TNTap { onTapped: editor.controller.editorCancel() }
    }

    FrostedPanel {
        objectName: "editor_confirm"
        x: editor.width - width - ScreenUtil.w(50)
        y: editor.height - height - ScreenUtil.h(84)
        width: ScreenUtil.w(90)
        height: width
        radius: width / 2
        tint: editor.theme.overlayButtonColor
        GradientIcon {
            anchors.centerIn: parent
            width: ScreenUtil.w(30)
            height: ScreenUtil.w(29)
            source: "qrc:/assets/images/confirm.svg"
            gradient: true
            // The gradient in its readable form: the plate is light on the light palettes.
            startColor: editor.theme.gradientTextStart
            endColor: editor.theme.gradientTextEnd
        }
        TNTap { onTapped: editor.controller.editorConfirm() }
    }
}
