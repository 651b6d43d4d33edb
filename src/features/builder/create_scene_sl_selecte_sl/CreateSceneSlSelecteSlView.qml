pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Builder

// One role's storylines by partition: a chip shows one partition, a tap on a storyline takes it.
TNBaseGetXView {
    id: view
    objectName: "createSceneSlSelecteSlView"
    required property CreateSceneSlSelecteSlController controller
    pageName: view.controller.roleName
    readonly property var theme: ThemManger.theme

    ListView {
        id: chips
        objectName: "partitionChips"
        x: ScreenUtil.w(10)
        width: parent.width - 2 * x
        height: ScreenUtil.w(40)
        orientation: ListView.Horizontal
        spacing: ScreenUtil.w(8)
        clip: true
        model: view.controller.categoryNames
        delegate: BuilderChip {
            required property string modelData
            required property int index
            objectName: "slPartition" + index
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: modelData
            chosen: view.controller.selectedIndex === index
            onTapped: view.controller.cantoryItemClick(index)
        }
    }

    TNRefreshList {
        id: list
        objectName: "storylineList"
        anchors.top: chips.bottom
        anchors.topMargin: ScreenUtil.w(6)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        enableLoad: false
        spacing: ScreenUtil.w(8)
        model: view.controller.showList
        onRefreshRequested: view.controller.getData()
        Connections {
            target: view.controller
            function onRefreshed() { list.refreshState.refreshCompleted() }
        }
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            objectName: "pickStoryline" + index
            x: ScreenUtil.w(12)
            width: list.width - 2 * x
            height: ScreenUtil.w(90)
            radius: ScreenUtil.w(10)
            color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, hover.hovered ? 0.8 : 0.5)
            TNImage {
                id: picture
                x: ScreenUtil.w(8)
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(74)
                height: width
                link: row.modelData.bg || ""
            }
            Column {
                anchors.left: picture.right
                anchors.leftMargin: ScreenUtil.w(10)
                anchors.right: parent.right
                anchors.rightMargin: ScreenUtil.w(10)
                anchors.verticalCenter: parent.verticalCenter
                spacing: ScreenUtil.w(4)
                Text {
                    text: "SL-" + (row.modelData.index || "")
                    textFormat: Text.PlainText
                    color: view.theme.mainTextColor
                    font: TNFont.st7
                }
                Text {
                    width: parent.width
                    text: row.modelData.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: view.theme.titleTextColor
                    font: TNFont.st4medium
                }
                Text {
                    width: parent.width
                    text: row.modelData.desc || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    color: view.theme.bodyColor
                    font: TNFont.st5
                }
            }
            HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: view.controller.itemClick(row.index) }
        }
    }
}
