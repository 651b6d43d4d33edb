import QtQuick
import Talvenor
import Talvenor.Builder

// A collection of roles, page by page; a tap opens the role's character page.
TNBaseGetXView {
    id: view
    objectName: "rolesCollectionView"
    required property RolesCollectionPageController controller
    pageName: Lang.t("character_collection")

    BuilderPagedList {
        objectName: "roleList"
        anchors.fill: parent
        visible: view.controller.placeHoldType !== CommonPlaceHoldType.Nothing
                 && view.controller.placeHoldType !== CommonPlaceHoldType.NoNetwork
        pager: view.controller.pager
        onItemTapped: index => view.controller.itemClick(index)
    }
    EmptyView {
        objectName: "emptyView"
        anchors.fill: parent
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Nothing
                 || view.controller.placeHoldType === CommonPlaceHoldType.NoNetwork
    }
}
