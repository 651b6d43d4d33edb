import QtQuick
import Talvenor
import Talvenor.Conversations

// One system notice in full, its content rendered as Markdown.
TNBaseGetXView {
    id: view
    required property NotifacationDetailController controller
    pageName: controller.title

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 60
        clip: true
        MarkDownText {
            id: body
            objectName: "noticeBody"
            x: 20
            y: 10
            width: parent.width - 40
            intro: view.controller.content
            fontSize: 14
        }
    }
}
