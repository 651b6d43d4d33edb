pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The reward sheet: choose an amount of paid points, confirm it with a message, done. The rules
// live in TNRewardSheetModel.
SheetLayout {
    id: sheet
    property string giftID: ""
    readonly property var theme: ThemManger.theme
    readonly property alias model: reward
    horizontalPadding: ScreenUtil.w(20)
    verticalPadding: ScreenUtil.w(20)
    barLabel: Lang.t("ack")
    onBarTapped: reward.ack()

    TNRewardSheetModel {
        id: reward
        giftID: sheet.giftID
        onCloseRequested: TNbottomsheet.dismiss(sheet.sheetId)
        onFocusAmountField: amountField.forceActiveFocus()
    }

    component Chip: Item {
        id: chip
        property int amount
        readonly property bool selected: reward.amount === amount && !reward.customEntry
        width: ScreenUtil.w(100)
        height: ScreenUtil.w(40)
        Rectangle {
            anchors.fill: parent
            radius: ScreenUtil.w(6)
            color: Qt.rgba(sheet.theme.black.r, sheet.theme.black.g, sheet.theme.black.b, 0.4)
        }
        TNDefaultGradientBlurContainer {
            anchors.fill: parent
            visible: chip.selected
            radius: ScreenUtil.w(6)
            borderWidth: ScreenUtil.w(1)
            color: Qt.rgba(sheet.theme.widgetColor.r, sheet.theme.widgetColor.g, sheet.theme.widgetColor.b, 0.4)
            GradientText {
                anchors.centerIn: parent
                text: String(chip.amount)
                font.pixelSize: ScreenUtil.sp(16)
                font.weight: Font.Bold
            }
        }
        Text {
            anchors.centerIn: parent
            visible: !chip.selected
            text: String(chip.amount)
            textFormat: Text.PlainText
            color: sheet.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(16)
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            onClicked: reward.chooseAmount(chip.amount)
        }
    }

    // Amount page.
    Column {
        id: amountPage
        objectName: "rewardAmountPage"
        width: parent.width
        visible: reward.page !== 1 && reward.page !== 2
        Text {
            text: Lang.t("reward")
            textFormat: Text.PlainText
            color: sheet.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(18)
            font.weight: Font.Bold
        }
        Text {
            width: parent.width
            text: Lang.t("appreciate_the_paid_points_for_this_character")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: sheet.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(12)
            font.weight: Font.Medium
        }
        Item { width: 1; height: ScreenUtil.w(21) }
        Row {
            width: parent.width
            spacing: (width - 3 * ScreenUtil.w(100)) / 2
            Repeater {
                model: [100, 200, 500]
                Chip { required property int modelData; amount: modelData }
            }
        }
        Item { width: 1; height: ScreenUtil.w(20) }
        Row {
            width: parent.width
            spacing: (width - 3 * ScreenUtil.w(100)) / 2
            Repeater {
                model: [1000, 2000, 5000]
                Chip { required property int modelData; amount: modelData }
            }
        }
        Item { width: 1; height: ScreenUtil.w(20) }
        Item {
            width: ScreenUtil.w(150)
            height: ScreenUtil.w(40)
            Rectangle {
                anchors.fill: parent
                radius: ScreenUtil.w(6)
                color: Qt.rgba(sheet.theme.black.r, sheet.theme.black.g, sheet.theme.black.b, 0.4)
            }
            Text {
                anchors.centerIn: parent
                visible: !reward.customEntry
                text: Lang.t("enter_the_amount")
                textFormat: Text.PlainText
                color: sheet.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(14)
                font.weight: Font.Bold
            }
            MouseArea {
                anchors.fill: parent
                visible: !reward.customEntry
                onClicked: reward.startCustomEntry()
            }
            TNDefaultGradientBlurContainer {
                anchors.fill: parent
                visible: reward.customEntry
                radius: ScreenUtil.w(6)
                borderWidth: ScreenUtil.w(1)
                color: Qt.rgba(sheet.theme.widgetColor.r, sheet.theme.widgetColor.g, sheet.theme.widgetColor.b, 0.4)
                TextField {
                    id: amountField
                    objectName: "rewardAmountField"
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    background: null
                    color: sheet.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(16)
                    font.weight: Font.Bold
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: reward.customText
                    onTextEdited: {
                        const kept = reward.editCustomText(text)
                        if (kept !== text)
                            text = kept
                    }
                }
            }
        }
        Text {
            text: Lang.t("enter_the_amount_minimum_100")
            textFormat: Text.PlainText
            color: sheet.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(10)
            font.weight: Font.Bold
        }
    }

    // Confirm page.
    Column {
        objectName: "rewardConfirmPage"
        width: parent.width
        visible: reward.page === 1
        Item {
            width: parent.width
            height: Math.max(titleText.height, balanceRow.height)
            Text {
                id: titleText
                text: Lang.t("reward")
                textFormat: Text.PlainText
                color: sheet.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(18)
                font.weight: Font.Bold
            }
            Row {
                id: balanceRow
                anchors.right: parent.right
                Text {
                    text: Lang.t("balance")
                    textFormat: Text.PlainText
                    color: sheet.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(14)
                    font.weight: Font.Bold
                }
                GradientText {
                    text: reward.balance
                    font.pixelSize: ScreenUtil.sp(16)
                    font.weight: Font.Bold
                }
            }
        }
        Row {
            spacing: ScreenUtil.w(10)
            GradientText {
                objectName: "rewardConfirmAmount"
                text: reward.amountText
                font.pixelSize: ScreenUtil.sp(36)
                font.weight: Font.Bold
            }
            Text {
                anchors.bottom: parent.bottom
                text: "TO ID:" + reward.giftID
                textFormat: Text.PlainText
                color: sheet.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(14)
                font.weight: Font.Medium
            }
        }
        Item { width: 1; height: ScreenUtil.w(3) }
        Text {
            x: ScreenUtil.w(10)
            text: Lang.t("reward_message")
            textFormat: Text.PlainText
            color: sheet.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(12)
            font.weight: Font.Medium
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(ScreenUtil.w(330), parent.width)
            height: ScreenUtil.w(150)
            radius: ScreenUtil.w(6)
            color: Qt.rgba(sheet.theme.black.r, sheet.theme.black.g, sheet.theme.black.b, 0.4)
            TextArea {
                objectName: "rewardMessageField"
                anchors.fill: parent
                padding: ScreenUtil.w(10)
                background: null
                wrapMode: TextEdit.Wrap
                color: sheet.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(14)
                font.weight: Font.Medium
                text: reward.message
                onTextChanged: reward.message = text
            }
        }
        Item { width: 1; height: ScreenUtil.w(10) }
    }

    // Done page.
    Column {
        objectName: "rewardDonePage"
        width: parent.width
        visible: reward.page === 2
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Lang.t("reward")
            textFormat: Text.PlainText
            color: sheet.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(18)
            font.weight: Font.Bold
        }
        Item { width: 1; height: ScreenUtil.w(22) }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: ScreenUtil.w(100)
            height: ScreenUtil.w(100)
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(sheet.theme.black.r, sheet.theme.black.g, sheet.theme.black.b, 0.4)
            }
            TNGradientBoderContainer {
                anchors.fill: parent
                radius: width / 2
                borderWidth: 1
            }
            GradientIcon {
                anchors.centerIn: parent
                width: ScreenUtil.w(54)
                height: ScreenUtil.w(53)
                gradient: true
                source: "qrc:/assets/images/rewardIcon.svg"
            }
        }
        Item { width: 1; height: ScreenUtil.w(10) }
        GradientText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: reward.amountText
            font.pixelSize: ScreenUtil.sp(36)
            font.weight: Font.Bold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "TO ID:" + reward.giftID
            textFormat: Text.PlainText
            color: sheet.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(14)
            font.weight: Font.Medium
        }
        Item { width: 1; height: ScreenUtil.w(25) }
    }
}
