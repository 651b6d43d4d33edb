pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// The publishing rules: the rules text, the agreement (only its radio mark reacts, and only to
// agree) and the confirm bar, which publishes through the chat settings once agreed.
Item {
    id: sheet
    property int sheetId: 0
    property ChatSettingController controller
    property bool isAgreed: false
    readonly property var theme: ThemManger.theme
    implicitHeight: column.implicitHeight + ScreenUtil.w(23)

    // Taps on the sheet stay on the sheet.
    MouseArea { anchors.fill: parent }

    Column {
        id: column
        x: ScreenUtil.w(20)
        y: ScreenUtil.w(10)
        width: parent.width - ScreenUtil.w(40)
        spacing: ScreenUtil.w(14)
        Text {
            text: Lang.t("publicGuidelines")
            color: sheet.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(17)
            font.weight: Font.Bold
        }
        Rectangle {
            width: parent.width
            height: ScreenUtil.w(220)
            radius: ScreenUtil.w(8)
            color: sheet.theme.widgetColor
            Flickable {
                id: rules
                anchors.fill: parent
                anchors.margins: ScreenUtil.w(12)
                clip: true
                contentHeight: rulesText.implicitHeight
                ScrollBar.vertical: ScrollBar {}
                Text {
                    id: rulesText
                    width: rules.width
                    text: Lang.t("Irregularities_detail")
                    wrapMode: Text.Wrap
                    color: sheet.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(14)
                    lineHeight: 1.3
                }
            }
        }
        Row {
            spacing: ScreenUtil.w(8)
            opacity: sheet.isAgreed ? 1 : 0.6
            Rectangle {
                objectName: "publishAgree"
                width: ScreenUtil.w(18); height: width; radius: width / 2
                anchors.verticalCenter: parent.verticalCenter
                color: "transparent"
                border.width: ScreenUtil.w(1.5)
                border.color: sheet.theme.gradientBEnd
                Rectangle {
                    anchors.centerIn: parent
                    visible: sheet.isAgreed
                    width: parent.width * 0.5; height: width; radius: width / 2
                    color: sheet.theme.gradientBEnd
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -ScreenUtil.w(6)
                    onClicked: sheet.isAgreed = true
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Lang.t("agreeToTerms")
                color: sheet.theme.gradientTextEnd
                font.pixelSize: ScreenUtil.sp(13)
            }
        }
        Rectangle {
            objectName: "publishConfirm"
            width: parent.width
            height: ScreenUtil.w(46)
            radius: ScreenUtil.w(23)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: sheet.theme.gradientBStart }
                GradientStop { position: 1; color: sheet.theme.gradientBEnd }
            }
            Text {
                anchors.centerIn: parent
                text: Lang.t("ack")
                color: sheet.theme.onMainColor
                font.pixelSize: ScreenUtil.sp(16)
                font.weight: Font.Medium
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (sheet.isAgreed)
                        sheet.controller.confirmPublish(sheet.sheetId)
                    else
                        TNToast.showText(Lang.t("readAndFollowRules"))
                }
            }
        }
    }
}
