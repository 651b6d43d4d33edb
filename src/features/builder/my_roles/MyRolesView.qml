import QtQuick
import Talvenor
import Talvenor.Builder

// The roles of one user under the owner's header.
TNBaseGetXView {
    id: view
    objectName: "myRolesView"
    required property MyRolesController controller
    needAppBar: false

    CreationsHeaderList {
        anchors.fill: parent
        controller: view.controller
        picture: view.controller.bg
        title: Lang.t(view.controller.isSelf ? "myCharacters" : "role_list")
        showCounter: view.controller.isSelf
        byName: view.controller.ownerName
        idText: view.controller.userId
        onIdLongPressed: view.controller.copyUserId()
    }
}
