import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Builder

// The text of the drafts store's last failure, selectable so it can be copied.
TNBaseGetXView {
    id: view
    objectName: "draftsboxErrorView"
    required property DraftsboxErrorPageController controller
    pageName: Lang.t("view_log")

    Flickable {
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(16)
        contentHeight: log.implicitHeight
        clip: true
        ScrollBar.vertical: ScrollBar {}
        TextEdit {
            id: log
            objectName: "errorLog"
            width: parent.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            text: view.controller.errorText
            color: ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(16)
            font.weight: Font.Medium
        }
    }
}
