import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// Turns points into experience with one official character.
SheetLayout {
    id: sheet
    property string name
    property string botId
    property string avatar
    barLabel: Lang.t("ack")
    readonly property var theme: ThemManger.theme

    ExpExchangeModel {
        id: model
        botId: sheet.botId
        onAmountReset: (text) => { if (amount.text !== text) amount.text = text }
    }
    onBarTapped: model.expExchange()

    Text {
        text: Lang.t("experienceExchange")
        textFormat: Text.PlainText
        color: sheet.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(18)
        font.weight: Font.Bold
    }
    Column {
        x: ScreenUtil.w(10)
        width: parent.width - x
        spacing: ScreenUtil.w(10)
        topPadding: ScreenUtil.w(6)
        Text {
            width: parent.width
            text: Lang.t("pointsToExperienceExchange")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: sheet.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(12)
            font.weight: Font.Medium
        }
        Row {
            spacing: ScreenUtil.w(10)
            MeAvatar { link: sheet.avatar }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.name
                textFormat: Text.PlainText
                color: sheet.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(16)
                font.weight: Font.Bold
            }
        }
        // The level block.
        Item {
            width: ScreenUtil.w(238)
            height: ScreenUtil.w(45)
            Text {
                objectName: "exchangeLevel"
                text: "LV." + model.level
                textFormat: Text.PlainText
                color: sheet.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16); font.weight: Font.Bold
            }
            Text {
                objectName: "exchangeNeeded"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.top
                anchors.verticalCenterOffset: ScreenUtil.w(10)
                text: Lang.t("exp_still_needed") + model.stillNeeded
                textFormat: Text.PlainText
                color: sheet.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(12); font.weight: Font.Bold
            }
            Text {
                objectName: "exchangeNextLevel"
                anchors.right: parent.right
                text: "LV." + model.nextLevel
                textFormat: Text.PlainText
                color: sheet.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(16); font.weight: Font.Bold
            }
            MeProgressBar {
                y: ScreenUtil.w(22)
                width: parent.width
                height: ScreenUtil.w(2)
                progress: model.progress
            }
            Text {
                objectName: "exchangeExp"
                y: ScreenUtil.w(28)
                text: model.exp
                textFormat: Text.PlainText
                color: sheet.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12); font.weight: Font.Bold
            }
            Text {
                y: ScreenUtil.w(28)
                anchors.right: parent.right
                text: model.threshold
                textFormat: Text.PlainText
                color: sheet.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12); font.weight: Font.Bold
            }
        }
        Item { width: 1; height: ScreenUtil.w(4) }
        TextField {
            id: amount
            objectName: "exchangeAmount"
            width: ScreenUtil.w(190)
            height: ScreenUtil.w(34)
            placeholderText: Lang.t("enterExchangeAmount")
            placeholderTextColor: sheet.theme.secondaryTextColor
            color: sheet.theme.titleTextColor
            inputMethodHints: Qt.ImhDigitsOnly
            font.pixelSize: ScreenUtil.sp(14)
            background: Rectangle {
                radius: ScreenUtil.w(6)
                color: Qt.rgba(sheet.theme.black.r, sheet.theme.black.g, sheet.theme.black.b, 0.5)
                border.width: amount.activeFocus ? 1 : 0
                border.color: sheet.theme.gradientBEnd
            }
            onTextEdited: model.editAmount(amount.text)
            Keys.onReturnPressed: model.expExchange()
            Keys.onEnterPressed: model.expExchange()
            Component.onCompleted: amount.forceActiveFocus()
        }
        Text {
            width: parent.width
            text: Lang.t("exchangeExperienceWarning")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: sheet.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(12); font.weight: Font.Bold
        }
    }
}
