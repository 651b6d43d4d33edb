import QtQuick
import Talvenor
import Talvenor.Builder

// The scenes of one user under the owner's header.
TNBaseGetXView {
    id: view
    objectName: "myScenesView"
    required property MyScenesController controller
    needAppBar: false

    CreationsHeaderList {
        anchors.fill: parent
        controller: view.controller
        scenes: true
        picture: view.controller.authorBg
        title: Lang.t(view.controller.isSelf ? "my_scene" : "scenarioList")
        showCounter: view.controller.isSelf
        byName: view.controller.authorName
        idText: view.controller.otherID
        onIdLongPressed: view.controller.copyOtherId()
    }
}
