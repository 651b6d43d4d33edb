pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Builder

// The drafts kept on this device, newest first. A tap reopens one; a swipe to the left (or the
// delete button shown under the pointer) deletes one; "clean_draftbox" deletes them all.
TNBaseGetXView {
    id: view
    objectName: "draftsBoxView"
    required property DraftsBoxController controller
    pageName: Lang.t("draft_box")
    readonly property var theme: ThemManger.theme
    barActions: [
        BuilderTextAction {
            objectName: "viewLogAction"
            visible: view.controller.errorText.trim() !== ""
            text: Lang.t("view_log")
            onTapped: view.controller.toViewLog()
        },
        BuilderTextAction {
            objectName: "cleanDraftsAction"
            text: Lang.t("clean_draftbox")
            onTapped: view.controller.clearDatabaser()
        }
    ]

    Text {
        id: tip
        objectName: "boxTip"
        x: ScreenUtil.w(16)
        width: parent.width - 2 * x
        topPadding: ScreenUtil.w(8)
        bottomPadding: ScreenUtil.w(8)
        text: Lang.t("boxTip")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: view.theme.mainColor
        font: TNFont.st6
    }

    // A store that cannot be read says so instead of looking empty.
    Column {
        objectName: "draftsReadError"
        visible: view.controller.readFailed
        anchors.top: tip.bottom
        anchors.topMargin: ScreenUtil.w(40)
        x: ScreenUtil.w(24)
        width: parent.width - 2 * x
        spacing: ScreenUtil.w(16)
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Lang.t("draftbox_read_failed")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: view.theme.titleTextColor
            font: TNFont.st3
        }
        TnGradientButton {
            objectName: "readErrorViewLog"
            anchors.horizontalCenter: parent.horizontalCenter
            title: Lang.t("view_log")
            onTapped: view.controller.toViewLog()
        }
    }

    TNRefreshList {
        id: list
        objectName: "draftsList"
        visible: !view.controller.readFailed
        anchors.top: tip.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        enableLoad: false
        model: view.controller.rows
        onRefreshRequested: {
            view.controller.onRefresh()
            list.refreshState.refreshCompleted()
        }

        delegate: SwipeDelegate {
            id: cell
            required property var row
            required property int index
            objectName: "draftRow_" + cell.row.id
            x: ScreenUtil.w(12)
            width: list.width - 2 * x
            height: ScreenUtil.w(120)
            padding: 0
            onClicked: view.controller.itemClick(cell.index)
            background: Rectangle {
                radius: ScreenUtil.w(10)
                color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b,
                               cell.hovered ? 0.8 : 0.5)
            }
            swipe.right: Rectangle {
                anchors.right: parent.right
                width: parent.width / 2
                height: parent.height
                radius: ScreenUtil.w(10)
                color: view.theme.mainColor
                Text {
                    anchors.centerIn: parent
                    text: Lang.t("delete")
                    textFormat: Text.PlainText
                    color: "white"
                    font: TNFont.st3
                }
                TapHandler {
                    onTapped: {
                        cell.swipe.close()
                        view.controller.deleteItem(cell.index)
                    }
                }
            }
            contentItem: Item {
                Text {
                    id: title
                    x: ScreenUtil.w(12)
                    y: ScreenUtil.w(8)
                    text: Lang.t(cell.row.titleKey)
                    textFormat: Text.PlainText
                    color: view.theme.titleTextColor
                    font: TNFont.st4medium
                }
                Text {
                    objectName: "draftTime"
                    anchors.right: parent.right
                    anchors.rightMargin: ScreenUtil.w(40)
                    anchors.baseline: title.baseline
                    text: cell.row.time
                    textFormat: Text.PlainText
                    color: view.theme.secondaryTextColor
                    font: TNFont.st6
                }
                Rectangle {
                    id: box
                    x: ScreenUtil.w(12)
                    anchors.top: title.bottom
                    anchors.topMargin: ScreenUtil.w(6)
                    width: ScreenUtil.w(60)
                    height: width
                    radius: ScreenUtil.w(8)
                    color: Qt.rgba(view.theme.black.r, view.theme.black.g, view.theme.black.b, 0.2)
                    clip: true
                    Image {
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectCrop
                        source: cell.row.picture
                        asynchronous: true
                    }
                }
                Text {
                    visible: cell.row.storyline
                    anchors.top: box.bottom
                    anchors.topMargin: ScreenUtil.w(2)
                    anchors.horizontalCenter: box.horizontalCenter
                    text: "ID:" + (cell.row.roleID || "")
                    textFormat: Text.PlainText
                    color: view.theme.secondaryTextColor
                    font: TNFont.st7
                }
                Column {
                    anchors.left: box.right
                    anchors.leftMargin: ScreenUtil.w(10)
                    anchors.right: parent.right
                    anchors.rightMargin: ScreenUtil.w(12)
                    anchors.top: box.top
                    spacing: ScreenUtil.w(2)
                    Text {
                        objectName: "draftName"
                        width: parent.width
                        text: (cell.row.storyline ? "SL-01" : "") + (cell.row.name || "")
                        textFormat: Text.PlainText
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        color: view.theme.titleTextColor
                        font: TNFont.st4
                    }
                    Text {
                        width: parent.width
                        text: cell.row.intro || ""
                        textFormat: Text.PlainText
                        maximumLineCount: cell.row.storyline ? 2 : 3
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        color: view.theme.bodyColor
                        font: TNFont.st5
                    }
                }
                // Under the pointer a delete button stands in for the swipe.
                Rectangle {
                    objectName: "deleteDraft_" + cell.row.id
                    visible: cell.hovered && cell.swipe.position === 0
                    anchors.right: parent.right
                    anchors.rightMargin: ScreenUtil.w(8)
                    y: ScreenUtil.w(6)
                    width: ScreenUtil.w(26)
                    height: width
                    radius: width / 2
                    color: Qt.rgba(view.theme.black.r, view.theme.black.g, view.theme.black.b, 0.4)
                    Text {
                        anchors.centerIn: parent
                        text: "\u2715"
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: ScreenUtil.sp(12)
                    }
                    TapHandler { onTapped: view.controller.deleteItem(cell.index) }
                    ToolTip.visible: deleteHover.hovered
                    ToolTip.text: Lang.t("delete")
                    HoverHandler { id: deleteHover }
                }
            }
        }
        spacing: ScreenUtil.w(8)
    }
}
