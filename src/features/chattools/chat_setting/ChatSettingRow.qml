pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.ChatTools

// One entry of the chat settings by its key: a heading, the profile card, or a setting row
// (an arrow, a switch or the reply language on its right; the destructive rows in the accent
// colour). The gaps before some rows belong to the row.
Item {
    id: row
    required property ChatSettingController controller
    required property string key
    readonly property var theme: ThemManger.theme
    readonly property bool heading: key === "profile_card" || key === "chat_settings"
    readonly property bool profile: key === "profile"
    readonly property real gap: key === "customBackgroundImage" ? 30
        : key === "permanentlyDeleteCharacter" ? 20
        : key === "delete_friend" ? 94
        : (key === "chat_settings" && controller.isUserChat) ? 20 : 0
    readonly property bool isSwitch: key === "public_role" || key === "public_scene"
        || key === "backgroundPostprocessing" || key === "messageDoNotDisturb"
    readonly property bool accent: key === "clearChatHistory" || key === "permanentlyDeleteCharacter"
        || key === "report_this_character" || key === "delete_friend"
    readonly property bool hasArrow: !isSwitch && key !== "deleteMessageHistory" && key !== "delete_friend"
    implicitHeight: ScreenUtil.w(gap) + (heading ? ScreenUtil.w(24) : strip.height)

    Text {
        visible: row.heading
        x: ScreenUtil.w(20)
        anchors.bottom: parent.bottom
        text: Lang.t(row.key)
        color: row.theme.secondaryTextColor
        font.pixelSize: ScreenUtil.sp(12)
    }

    ChatSettingItem {
        id: strip
        objectName: "chatSettingRow_" + row.key
        visible: !row.heading
        y: ScreenUtil.w(row.gap)
        width: parent.width
        rowHeight: row.profile ? 72 : 48
        radius: ScreenUtil.w(row.profile ? 10 : 8)
        tappable: !row.isSwitch
        onTapped: row.controller.rowTapped(row.key)

        // The profile card: avatar and name.
        Item {
            id: avatar
            visible: row.profile
            width: ScreenUtil.w(52)
            height: width
            anchors.verticalCenter: parent.verticalCenter
            TNAvatar {
                anchors.fill: parent
                link: row.profile ? row.controller.avatar : ""
                name: row.profile ? row.controller.nick : ""
            }
        }
        Text {
            anchors.left: row.profile ? avatar.right : parent.left
            anchors.leftMargin: row.profile ? ScreenUtil.w(15) : 0
            anchors.right: trailing.left
            anchors.rightMargin: ScreenUtil.w(10)
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: row.key === "delete_friend" ? Text.AlignHCenter : Text.AlignLeft
            text: row.profile ? row.controller.nick : Lang.t(row.key)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.accent ? row.theme.accentTextColor : row.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(row.profile ? 16 : 15)
            font.weight: row.profile ? Font.Medium : Font.Normal
        }
        Row {
            id: trailing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: ScreenUtil.w(6)
            Text {
                visible: row.key === "reply_language"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, ScreenUtil.w(140))
                text: row.controller.replyLanguage
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                color: row.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(13)
            }
            TNSwitch {
                objectName: "chatSettingSwitch_" + row.key
                visible: row.isSwitch
                anchors.verticalCenter: parent.verticalCenter
                value: row.key === "backgroundPostprocessing" ? row.controller.isBackgroundPostprocessing
                     : row.key === "messageDoNotDisturb" ? row.controller.isNotDisturb
                     : row.controller.isPublic
                onChanged: {
                    if (row.key === "backgroundPostprocessing")
                        row.controller.changeCustomBackgroundPresetStatus()
                    else if (row.key === "messageDoNotDisturb")
                        row.controller.setMsgOpt()
                    else
                        row.controller.publicChar()
                }
            }
            TintedIcon {
                visible: row.hasArrow
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/assets/images/enterIcon.png"
                color: ThemManger.theme.secondaryTextColor
                width: ScreenUtil.w(14)
                height: width
                fillMode: Image.PreserveAspectFit
            }
        }
    }
}
