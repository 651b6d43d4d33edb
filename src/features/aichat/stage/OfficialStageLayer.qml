import QtQuick
import Talvenor
import Talvenor.AiChat

// The official character's stage over the chat's background: a window-sized box placed by the
// service's position and the user's own placement (one unit is 500 pixels), scaled about its
// centre, the figure fading in once it is loaded.
Item {
    id: layer
    required property TnChat2BotController controller
    readonly property TnChat2BotViewModel vm: controller.viewModel
    readonly property real unit: 500
    readonly property real s: ScreenUtil.w(1)
    readonly property bool drawn: vm.isOfficial && controller.spineAtlas !== "" && controller.spineSkelon !== ""
                                  && !(controller.hasLocalImage && !vm.hideBackground && !vm.customBackgroundPreset)
    readonly property TNofficialRBT stage: figure

    opacity: vm.hideBackground ? 0 : 1
    Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutQuad } }

    Item {
        id: box
        width: layer.width
        height: layer.height
        x: layer.unit * (layer.controller.spineX * layer.s + (Number(layer.controller.bgX) || 0))
        y: -layer.unit * (layer.controller.spineY * layer.s + (Number(layer.controller.bgY) || 0))
        scale: layer.controller.spineScale * (Number(layer.controller.bgScale) || 1)
        visible: layer.drawn

        TNofficialRBT {
            id: figure
            objectName: "officialStage"
            anchors.fill: parent
            controller: layer.controller
            botID: layer.vm.id
            indexID: layer.vm.storyLineIndex
            spineAtlas: layer.drawn ? layer.controller.spineAtlas : ""
            spineSkelon: layer.drawn ? layer.controller.spineSkelon : ""
            emotion: layer.controller.emotion
            dress: layer.controller.dress
            tintStart: ThemManger.theme.gradientBStart
            tintEnd: ThemManger.theme.gradientBEnd
            opacity: isLoaded ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutQuad } }
        }
    }
}
