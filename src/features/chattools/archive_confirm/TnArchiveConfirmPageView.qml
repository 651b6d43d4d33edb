pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// Confirms a new save, an overwrite or a load: the storyline, a preview of the latest lines, the
// note (read-only when loading), the two notes on the limits and the confirm button.
TNBaseGetXView {
    id: root
    required property TnArchiveConfirmPageController controller
    readonly property var theme: ThemManger.theme
    // Esc leaves the page as the back button does (unsaved edits are dropped).
    Keys.onEscapePressed: (event) => { event.accepted = true; Navigator.back() }
    pageName: Lang.t("editArchiveContent")

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.w(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: ScreenUtil.w(20)
            y: ScreenUtil.w(10)
            width: scroller.width - 2 * x
            spacing: ScreenUtil.w(10)

            Text {
                text: Lang.t("confirmArchiveInfo")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
                font.weight: Font.Bold
            }
            Rectangle {
                width: parent.width
                height: ScreenUtil.w(48)
                radius: ScreenUtil.w(8)
                color: root.theme.widgetColor
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: ScreenUtil.w(12)
                    width: parent.width - 2 * x
                    text: "SL-" + root.controller.storyLineID + "  " + root.controller.showname
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: root.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(14)
                }
            }
            Text {
                text: Lang.t("save_memory_preview")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
                font.weight: Font.Bold
            }
            Rectangle {
                objectName: "archivePreview"
                width: parent.width
                height: Math.max(ScreenUtil.w(80), preview.implicitHeight + ScreenUtil.w(20))
                radius: ScreenUtil.w(8)
                color: root.theme.widgetColor
                // The first line sits lowest.
                Column {
                    id: preview
                    x: ScreenUtil.w(10)
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: ScreenUtil.w(10)
                    width: parent.width - 2 * x
                    spacing: ScreenUtil.w(6)
                    Repeater {
                        model: root.controller.previewTopDown
                        delegate: Item {
                            id: line
                            required property var modelData
                            width: preview.width
                            height: bubble.height
                            Rectangle {
                                id: bubble
                                readonly property bool self: line.modelData.self
                                anchors.right: self ? parent.right : undefined
                                anchors.left: self ? undefined : parent.left
                                width: Math.min(bubbleText.implicitWidth + ScreenUtil.w(20), parent.width * 0.8)
                                height: bubbleText.implicitHeight + ScreenUtil.w(12)
                                radius: ScreenUtil.w(8)
                                color: self ? "#f2f2f2" : "#2b2b33"
                                // The square corner on the speaker's side.
                                Rectangle {
                                    width: parent.radius
                                    height: parent.radius
                                    anchors.bottom: parent.bottom
                                    anchors.right: bubble.self ? parent.right : undefined
                                    anchors.left: bubble.self ? undefined : parent.left
                                    color: parent.color
                                }
                                Text {
                                    id: bubbleText
                                    x: ScreenUtil.w(10)
                                    y: ScreenUtil.w(6)
                                    width: Math.min(implicitWidth, preview.width * 0.8 - ScreenUtil.w(20))
                                    text: line.modelData.content
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 3
                                    elide: Text.ElideRight
                                    color: bubble.self ? "#1a1a1a" : "#f2f2f2"
                                    font.pixelSize: ScreenUtil.sp(13)
                                }
                            }
                        }
                    }
                }
            }
            Text {
                text: Lang.t("save_remark")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
                font.weight: Font.Bold
            }
            Rectangle {
                width: parent.width
                height: ScreenUtil.w(80)
                radius: ScreenUtil.w(8)
                color: root.theme.widgetColor
                LimitedTextField {
                    id: note
                    objectName: "archiveNote"
                    x: ScreenUtil.w(6)
                    width: parent.width - 2 * x
                    maxBytes: root.controller.noteMaxBytes
                    readOnly: !root.controller.noteEditable
                    Component.onCompleted: {
                        acceptedText = root.controller.note
                        text = root.controller.note
                    }
                    onAcceptedTextChanged: root.controller.setNote(acceptedText)
                }
                Text {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: ScreenUtil.w(8)
                    text: root.controller.noteLength + "/" + root.controller.noteMaxBytes
                    color: root.controller.noteLength === root.controller.noteMaxBytes ? root.theme.accentTextColor
                                                                                        : root.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: "*" + Lang.t("sharedArchiveLimitPerCharacter")
                color: root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: "*" + Lang.t("archiveLimitReachedWarning")
                color: root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Item { width: 1; height: ScreenUtil.w(20) }
            TnGradientButton {
                objectName: "archiveConfirm"
                anchors.horizontalCenter: parent.horizontalCenter
                title: Lang.t("save_confirm_content")
                onTapped: root.controller.onCommit()
            }
        }
    }
}
