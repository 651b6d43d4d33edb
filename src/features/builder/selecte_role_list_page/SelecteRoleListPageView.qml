import QtQuick
import Talvenor
import Talvenor.Builder

// The user's own roles: tap one to add a storyline to it.
TNBaseGetXView {
    id: view
    objectName: "selecteRoleListView"
    required property SelecteRoleListPageController controller
    pageName: Lang.t("create_storyline")

    Text {
        id: header
        x: ScreenUtil.w(10)
        y: ScreenUtil.w(10)
        text: Lang.t("role_list")
        textFormat: Text.PlainText
        color: ThemManger.theme.bodyColor
        font: TNFont.st3
    }
    BuilderPagedList {
        objectName: "roleList"
        anchors.top: header.bottom
        anchors.topMargin: ScreenUtil.w(6)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        pager: view.controller.pager
        showPublicState: true
        onItemTapped: index => view.controller.itemClick(index)
    }
}
