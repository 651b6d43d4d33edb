pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// The report page: the target, the reason chips with the chosen reason's description, the
// additional reason with its counter, and the confirm button.
TNBaseGetXView {
    id: root
    required property TnReportSuportController controller
    readonly property var theme: ThemManger.theme
    // Esc leaves the page as the back button does (unsaved edits are dropped).
    Keys.onEscapePressed: (event) => { event.accepted = true; Navigator.back() }
    pageName: Lang.t("report")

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
            spacing: ScreenUtil.w(12)

            Text {
                text: Lang.t(root.controller.aboutCharacter ? "report_current_character" : "report_current_scene")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16)
                font.weight: Font.Bold
            }
            Row {
                spacing: ScreenUtil.w(12)
                width: parent.width
                TNAvatar {
                    width: ScreenUtil.w(52)
                    height: width
                    link: root.controller.avatar
                    name: root.controller.nick
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - ScreenUtil.w(64)
                    spacing: ScreenUtil.w(4)
                    Text {
                        text: "ID" + Lang.t("label_colon") + root.controller.targetId
                        textFormat: Text.PlainText
                        color: root.theme.bodyColor
                        font.pixelSize: ScreenUtil.sp(13)
                    }
                    Text {
                        width: parent.width
                        text: Lang.t("nickname") + Lang.t("label_colon") + root.controller.nick
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: root.theme.bodyColor
                        font.pixelSize: ScreenUtil.sp(13)
                    }
                }
            }
            Text {
                text: Lang.t("reportReason")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
                font.weight: Font.Bold
            }
            Text {
                visible: !root.controller.messageReport
                width: parent.width
                wrapMode: Text.Wrap
                text: Lang.t("reportContentScope")
                color: root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Flow {
                id: chips
                width: parent.width
                spacing: ScreenUtil.w(10)
                Repeater {
                    model: root.controller.reasonList
                    delegate: Item {
                        id: chip
                        required property var modelData
                        required property int index
                        readonly property bool chosen: root.controller.selectedReason === index + 1
                        objectName: "reportReason" + index
                        width: chipText.implicitWidth + ScreenUtil.w(24)
                        height: ScreenUtil.w(32)
                        Rectangle {
                            anchors.fill: parent
                            visible: !chip.chosen
                            radius: ScreenUtil.w(16)
                            color: "transparent"
                            border.width: 1
                            border.color: root.theme.secondaryTextColor
                        }
                        GradientBorder {
                            anchors.fill: parent
                            visible: chip.chosen
                            radius: ScreenUtil.w(16)
                            borderWidth: 1
                        }
                        Text {
                            id: chipText
                            objectName: "reportReasonLabel" + chip.index
                            anchors.centerIn: parent
                            visible: !chip.chosen
                            text: chip.modelData.title
                            color: root.theme.secondaryTextColor
                            font.pixelSize: ScreenUtil.sp(13)
                        }
                        GradientText {
                            objectName: "reportReasonLabel" + chip.index
                            anchors.centerIn: parent
                            visible: chip.chosen
                            text: chip.modelData.title
                            font.pixelSize: ScreenUtil.sp(13)
                        }
                        TNTap { onTapped: root.controller.selectedReason = chip.index + 1 }
                    }
                }
            }
            Text {
                objectName: "reportDescription"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.controller.reasonList[root.controller.selectedReason - 1].content
                color: root.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(13)
            }
            // The additional reason; optional (and hidden) for the one reason that needs none.
            Column {
                width: parent.width
                spacing: ScreenUtil.w(8)
                visible: root.controller.textNeeded
                Text {
                    text: Lang.t("additionalReportReason")
                    color: root.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(15)
                    font.weight: Font.Bold
                }
                Rectangle {
                    width: parent.width
                    height: Math.max(ScreenUtil.w(100), field.implicitHeight + ScreenUtil.w(12))
                    radius: ScreenUtil.w(6)
                    color: root.theme.widgetColor
                    LimitedTextArea {
                        id: field
                        objectName: "reportField"
                        anchors.fill: parent
                        anchors.margins: ScreenUtil.w(6)
                        maxBytes: root.controller.maxBytes
                        placeholderText: Lang.t("enterReportReasonHere")
                        Component.onCompleted: {
                            acceptedText = root.controller.content
                            text = root.controller.content
                        }
                        onAcceptedTextChanged: root.controller.setContent(acceptedText)
                    }
                    TNTap { onTapped: field.forceActiveFocus() }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    text: root.controller.contentLength + "/" + root.controller.maxBytes
                    color: root.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(12)
                }
            }
            Item { width: 1; height: ScreenUtil.w(115) }
            Rectangle {
                objectName: "reportConfirm"
                anchors.horizontalCenter: parent.horizontalCenter
                width: ScreenUtil.w(300)
                height: ScreenUtil.w(48)
                radius: ScreenUtil.w(8)
                color: "transparent"
                border.width: 1
                border.color: root.theme.accentColor
                Text {
                    anchors.centerIn: parent
                    text: Lang.t("confirmReport")
                    color: root.theme.accentTextColor
                    font.pixelSize: ScreenUtil.sp(16)
                    font.weight: Font.Bold
                }
                TNTap { onTapped: root.controller.onCommit() }
            }
        }
    }
}
