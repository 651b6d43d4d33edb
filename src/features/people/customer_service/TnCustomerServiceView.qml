import QtQuick
import Talvenor
import Talvenor.People

// The online customer-service page: one row per agent of the controller's list.
TNBaseGetXView {
    id: view
    required property TnCustomerServiceController controller
    pageName: Lang.t("online_customer_service")

    ListView {
        objectName: "customerServiceList"
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(16)
        clip: true
        spacing: ScreenUtil.w(10)
        model: view.controller.agents
        delegate: ContactListItemcell {
            required property var modelData
            width: ListView.view.width
            avatar: modelData.avatar ?? ""
            userID: modelData.userID ?? ""
            name: modelData.name ?? ""
            signature: modelData.signature ?? ""
        }
    }
}
