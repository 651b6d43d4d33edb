import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Settings

// One transcript as selectable text; copy it whole or save it as a text file.
TNBaseGetXView {
    id: view
    required property ChatHistoryExportPreviewController controller
    pageName: Lang.t("preview")
    readonly property var theme: ThemManger.theme
    barActions: [
        Text {
            objectName: "previewCopy"
            text: Lang.t("selectAllAndCopy")
            textFormat: Text.PlainText
            color: view.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(6); onClicked: view.controller.copyAll() }
        },
        Text {
            objectName: "previewExport"
            text: Lang.t("historyExport")
            textFormat: Text.PlainText
            color: view.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(6); onClicked: view.controller.exportFile() }
        }
    ]

    Flickable {
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(12)
        contentHeight: body.implicitHeight + ScreenUtil.w(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        TextEdit {
            id: body
            objectName: "previewText"
            width: parent.width
            text: view.controller.content
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: view.theme.bodyColor
            selectionColor: view.theme.accentColor
            font.pixelSize: ScreenUtil.sp(14)
        }
    }
}
