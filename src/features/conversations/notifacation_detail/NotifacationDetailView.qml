import QtQuick
import QtQuick.Controls
import Talvenor

// One system notice in full, its content rendered as Markdown.
TNBaseGetXView {
    id: view
    required property NotifacationDetailController controller
    pageName: controller.title

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 60
        clip: true
        Text {
            id: body
            objectName: "noticeBody"
            x: 20
            y: 10
            width: parent.width - 40
            text: view.controller.contentHtml
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            color: ThemManger.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(14)
            onLinkActivated: function(link) { if (link.startsWith("https://")) Qt.openUrlExternally(link) }
        }
    }
}
