import QtQuick
import Talvenor
import Talvenor.Discovery

// A rank list under its header.
TNBaseGetXView {
    id: view
    required property TnBotListRankController controller
    // The header scrolls with the page: no app bar, the round back button over the header.
    needAppBar: false

    Rectangle {
        id: header
        width: parent.width
        height: ScreenUtil.w(120)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: ThemManger.theme.gradientBStart }
            GradientStop { position: 1; color: ThemManger.theme.gradientBEnd }
        }
        Text {
            x: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 21
            text: view.controller.title
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.9)
            font: TNFont.xl
        }
    }
    DiscoveryListView {
        objectName: "rankList"
        anchors.top: header.bottom
        anchors.topMargin: ScreenUtil.w(10)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        pager: view.controller.list
        scenes: view.controller.botType !== "bot"
        onItemTapped: row => view.controller.openItem(row)
    }
    TnBaseSliverAppbarBackIcon { objectName: "rankBack" }
}
