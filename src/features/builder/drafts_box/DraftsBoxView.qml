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
        color: view.theme.mainTextColor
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

    // The content of one draft's cell; `cell` is the cell it sits in.
    component DraftCellContent: Item {
        id: content
        required property var row
        required property SwipeDelegate cell
        required property int index
        signal deleteTapped()

        Text {
            id: title
            x: ScreenUtil.w(12)
            y: ScreenUtil.w(8)
            text: Lang.t(content.row.titleKey)
            textFormat: Text.PlainText
            color: ThemManger.theme.titleTextColor
            font: TNFont.st4medium
        }
        Text {
            objectName: "draftTime"
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(40)
            anchors.baseline: title.baseline
            text: content.row.time
            textFormat: Text.PlainText
            color: ThemManger.theme.secondaryTextColor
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
            color: Qt.rgba(ThemManger.theme.black.r, ThemManger.theme.black.g, ThemManger.theme.black.b, 0.2)
            clip: true
            Image {
                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                source: content.row.picture
                asynchronous: true
            }
        }
        Text {
            visible: content.row.storyline
            anchors.top: box.bottom
            anchors.topMargin: ScreenUtil.w(2)
            anchors.horizontalCenter: box.horizontalCenter
            text: "ID:" + (content.row.roleID || "")
            textFormat: Text.PlainText
            color: ThemManger.theme.secondaryTextColor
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
                text: (content.row.storyline ? "SL-01" : "") + (content.row.name || "")
                textFormat: Text.PlainText
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: ThemManger.theme.titleTextColor
                font: TNFont.st4
            }
            Text {
                width: parent.width
                text: content.row.intro || ""
                textFormat: Text.PlainText
                maximumLineCount: content.row.storyline ? 2 : 3
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: ThemManger.theme.bodyColor
                font: TNFont.st5
            }
        }
        // Under the pointer a delete button stands in for the swipe.
        Rectangle {
            objectName: "deleteDraft_" + content.row.id
            visible: content.cell.hovered && content.cell.swipe.position === 0
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(8)
            y: ScreenUtil.w(6)
            width: ScreenUtil.w(26)
            height: width
            radius: width / 2
            color: ThemManger.theme.overlayButtonColor
            Text {
                anchors.centerIn: parent
                text: "\u2715"
                textFormat: Text.PlainText
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            TNTap { onTapped: content.deleteTapped() }
            ToolTip.visible: deleteHover.hovered
            ToolTip.text: Lang.t("delete")
            HoverHandler { id: deleteHover }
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

        delegate: TNSwipeRow {
            id: cell
            required property var row
            required property int index
            objectName: "draftRow_" + cell.row.id
            x: ScreenUtil.w(12)
            width: list.width - 2 * x
            height: ScreenUtil.w(120)
            padding: 0
            onTapped: view.controller.itemClick(cell.index)
            actionsRadius: ScreenUtil.w(10)
            actions: [{ action: "delete", text: Lang.t("delete"), color: view.theme.mainColor }]
            onActionTriggered: view.controller.deleteItem(cell.index)
            background: Rectangle {
                radius: ScreenUtil.w(10)
                color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b,
                               cell.hovered ? 0.8 : 0.5)
            }
            contentItem: DraftCellContent {
                row: cell.row
                cell: cell
                index: cell.index
                onDeleteTapped: view.controller.deleteItem(cell.index)
            }
        }
        spacing: ScreenUtil.w(8)
    }
}
