import QtQuick
import Talvenor

// The update notice: release notes and a button to the download page. A mandatory notice has
// no cancel button; its confirm only opens the page.
Item {
    id: notice
    property string content
    property string url
    property bool mandatory: false
    property real spacer: 100
    property real maxHeight: ScreenAdapter.windowHeight * 0.8

    implicitWidth: ScreenUtil.w(320)
    implicitHeight: Math.min(maxHeight, Math.max(ScreenUtil.w(143), spacer + body.implicitHeight))

    Behavior on spacer { NumberAnimation { duration: 350; easing.type: Easing.OutQuart } }
    Timer {
        interval: 1
        running: true
        onTriggered: notice.spacer = 0
    }

    TNDialogComponent {
        id: body
        y: notice.spacer
        width: parent.width
        height: implicitHeight
        maxHeight: notice.maxHeight
        title: Lang.t("find_new_version")
        content: notice.content
        confirmTitle: Lang.t("downloadNewVersionFromWebsite")
        cancelTitle: notice.mandatory ? "" : Lang.t("cancel")
        onCancel: Navigator.back()
        onConfirm: {
            if (notice.url === "")
                TNToast.showText(Lang.t("unableToConnectTo"))
            else
                UrlLauncher.launchDownloadOrToast(notice.url)
        }
    }
}
