pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Communities

// The community's sections and topics; a tap on a header folds it here, a tap on a topic opens it.
TNBaseGetXView {
    id: view
    required property TopicManagementHomeController controller
    readonly property var theme: ThemManger.theme
    pageName: Lang.t("discussion_roup_management")

    ListView {
        id: list
        objectName: "topicManagementList"
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(16)
        anchors.rightMargin: ScreenUtil.w(16)
        topMargin: ScreenUtil.w(12)
        bottomMargin: ScreenUtil.w(100)
        spacing: ScreenUtil.w(8)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: view.controller.rows
        delegate: Item {
            id: cell
            required property var modelData
            readonly property bool isSection: modelData.kind === "section"
            width: ListView.view.width
            height: isSection ? ScreenUtil.w(40) : topicRow.implicitHeight

            Item {
                objectName: cell.isSection ? "topicSection_" + cell.modelData.label : ""
                visible: cell.isSection
                anchors.fill: parent
                Image {
                    id: triangle
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: ScreenUtil.w(12)
                    height: width
                    source: "qrc:/assets/images/triang.png"
                    rotation: cell.modelData.folded ? -90 : 0
                }
                Text {
                    anchors.left: triangle.right
                    anchors.leftMargin: ScreenUtil.w(8)
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: cell.isSection ? cell.modelData.label : ""
                    textFormat: Text.PlainText
                    color: view.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(15)
                    font.weight: Font.Bold
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: view.controller.toggleSection(cell.modelData.label) }
            }
            AdminRow {
                id: topicRow
                objectName: cell.isSection ? "" : "manageTopic_" + cell.modelData.topicID
                visible: !cell.isSection
                width: cell.width
                title: cell.isSection ? "" : cell.modelData.title
                onTapped: view.controller.toEditTopic(cell.modelData.topicID)
            }
        }
        EmptyView {
            anchors.centerIn: parent
            width: list.width
            visible: view.controller.loaded && list.count === 0
        }
    }
    TnGradientButton {
        objectName: "addSectionButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(30)
        title: Lang.t("community_add_group")
        onTapped: view.controller.toAddGroup()
    }
}
