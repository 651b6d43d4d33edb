pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// The settings of one chat: the other side's card, then the rows that fit the chat and the user.
// Each row is a key of the controller's `rows`; headings are small secondary text.
TNBaseGetXView {
    id: root
    required property ChatSettingController controller
    readonly property var theme: ThemManger.theme
    pageName: Lang.t("chat_settings")

    Flickable {
        id: list
        objectName: "chatSettingList"
        anchors.fill: parent
        clip: true
        contentHeight: rows.implicitHeight + ScreenUtil.w(60)
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: rows
            width: list.width
            spacing: ScreenUtil.w(10)
            Repeater {
                model: root.controller.rows
                delegate: Loader {
                    id: row
                    required property string modelData
                    width: rows.width
                    readonly property bool heading: modelData === "profile_card" || modelData === "chat_settings"
                    // The gaps before the background rows, the delete row and the friend removal.
                    readonly property real gap: modelData === "customBackgroundImage" ? 30
                        : modelData === "permanentlyDeleteCharacter" ? 20
                        : modelData === "delete_friend" ? 94
                        : (modelData === "chat_settings" && root.controller.isUserChat) ? 20 : 0
                    sourceComponent: heading ? headingRow : (modelData === "profile" ? profileRow : settingRow)
                    onLoaded: { item.key = modelData; item.gap = gap }
                }
            }
        }
    }

    Component {
        id: headingRow
        Item {
            property string key
            property real gap
            implicitHeight: ScreenUtil.w(24 + gap)
            Text {
                x: ScreenUtil.w(20)
                anchors.bottom: parent.bottom
                text: Lang.t(parent.key)
                color: root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
    }

    Component {
        id: profileRow
        ChatSettingItem {
            objectName: "chatSettingRow_profile"
            property string key
            property real gap
            rowHeight: 72
            radius: ScreenUtil.w(10)
            onTapped: root.controller.rowTapped("profile")
            Row {
                anchors.fill: parent
                spacing: ScreenUtil.w(15)
                Item {
                    width: ScreenUtil.w(52); height: width
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle {
                        anchors.fill: parent; radius: width / 2; clip: true
                        color: root.theme.bodyColor
                        TNImage { anchors.fill: parent; link: root.controller.avatar; fillMode: Image.PreserveAspectCrop }
                    }
                }
                Text {
                    width: parent.width - ScreenUtil.w(52 + 15 + 15 + 14)
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.nick
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: root.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(16)
                    font.weight: Font.Medium
                }
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/assets/images/enterIcon.png"
                    width: ScreenUtil.w(14); height: width
                    fillMode: Image.PreserveAspectFit
                }
            }
        }
    }

    Component {
        id: settingRow
        Item {
            id: holder
            property string key
            property real gap
            readonly property bool isSwitch: key === "public_role" || key === "public_scene"
                || key === "backgroundPostprocessing" || key === "messageDoNotDisturb"
            readonly property bool accent: key === "clearChatHistory" || key === "permanentlyDeleteCharacter"
                || key === "report_this_character" || key === "delete_friend"
            readonly property bool hasArrow: !isSwitch && key !== "deleteMessageHistory" && key !== "delete_friend"
            implicitHeight: item.height + ScreenUtil.w(gap)
            ChatSettingItem {
                id: item
                objectName: "chatSettingRow_" + holder.key
                y: ScreenUtil.w(holder.gap)
                width: parent.width
                tappable: !holder.isSwitch
                onTapped: root.controller.rowTapped(holder.key)
                Text {
                    anchors.left: parent.left
                    anchors.right: trailing.left
                    anchors.rightMargin: ScreenUtil.w(10)
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: holder.key === "delete_friend" ? Text.AlignHCenter : Text.AlignLeft
                    text: Lang.t(holder.key)
                    elide: Text.ElideRight
                    color: holder.accent ? root.theme.accentColor : root.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(15)
                }
                Row {
                    id: trailing
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: ScreenUtil.w(6)
                    Text {
                        visible: holder.key === "reply_language"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, ScreenUtil.w(140))
                        text: root.controller.replyLanguage
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignRight
                        color: root.theme.secondaryTextColor
                        font.pixelSize: ScreenUtil.sp(13)
                    }
                    TNSwitch {
                        objectName: "chatSettingSwitch_" + holder.key
                        visible: holder.isSwitch
                        anchors.verticalCenter: parent.verticalCenter
                        value: holder.key === "backgroundPostprocessing" ? root.controller.isBackgroundPostprocessing
                             : holder.key === "messageDoNotDisturb" ? root.controller.isNotDisturb
                             : root.controller.isPublic
                        onChanged: {
                            if (holder.key === "backgroundPostprocessing")
                                root.controller.changeCustomBackgroundPresetStatus()
                            else if (holder.key === "messageDoNotDisturb")
                                root.controller.setMsgOpt()
                            else
                                root.controller.publicChar()
                        }
                    }
                    Image {
                        visible: holder.hasArrow
                        anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/assets/images/enterIcon.png"
                        width: ScreenUtil.w(14); height: width
                        fillMode: Image.PreserveAspectFit
                    }
                }
            }
        }
    }
}
