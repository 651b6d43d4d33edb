pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.ChatKit

// The member sheet: picture, name with the manager badge, signature, then the rows the viewer may
// use (block, mute, identity) and the chat or add-friend button.
Item {
    id: root
    required property MemberSheet sheet
    property int sheetId: 0
    readonly property var theme: ThemManger.theme
    implicitHeight: column.height + ScreenUtil.w(30)
    width: parent ? parent.width : ScreenUtil.w(375)

    Rectangle {
        anchors.fill: parent
        color: root.theme.backgroundColor
        radius: ScreenUtil.w(16)
    }

    Column {
        id: column
        x: ScreenUtil.w(20)
        y: ScreenUtil.w(20)
        width: parent.width - 2 * x
        spacing: ScreenUtil.w(16)

        Item {
            objectName: "memberHeader"
            width: parent.width
            height: ScreenUtil.w(64)
            Item {
                id: face
                width: ScreenUtil.w(64); height: width
                TNAvatar {
                    anchors.fill: parent
                    link: root.sheet.faceUrl
                    name: root.sheet.name
                }
            }
            Row {
                anchors.left: face.right
                anchors.leftMargin: ScreenUtil.w(12)
                anchors.verticalCenter: parent.verticalCenter
                spacing: ScreenUtil.w(6)
                Text {
                    objectName: "memberName"
                    text: root.sheet.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    width: Math.min(implicitWidth, column.width - face.width - ScreenUtil.w(110))
                    color: root.sheet.isTargetOwner ? "#FF9A3D" : root.sheet.isTargetManager ? "#34C77B" : root.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(17)
                    font.weight: Font.Medium
                }
                ChatBadge {
                    objectName: "memberRoleBadge"
                    visible: root.sheet.isTargetManager
                    anchors.verticalCenter: parent.verticalCenter
                    label: root.sheet.isTargetOwner ? Lang.t("communityOwner") : Lang.t("administrator")
                    fill: root.sheet.isTargetOwner ? "#FF9A3D" : "#34C77B"
                }
            }
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "\u203A"
                color: root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(24)
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.sheet.openProfile()
            }
        }

        Text {
            objectName: "memberSignature"
            width: parent.width
            visible: root.sheet.signature !== ""
            text: root.sheet.signature
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(13)
        }

        Item {
            objectName: "blockRow"
            visible: !root.sheet.isSelf
            width: parent.width
            height: !root.sheet.isSelf ? ScreenUtil.w(40) : 0
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Lang.t("blockUserMessage")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
            }
            TNSwitch {
                objectName: "blockSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                value: root.sheet.isBlocked
                // The switch shows the sheet's state; a failed change leaves it where it was.
                onChanged: root.sheet.toggleBlock()
            }
        }

        Item {
            objectName: "muteRow"
            visible: root.sheet.isViewerManager && !root.sheet.isSelf
            width: parent.width
            height: (root.sheet.isViewerManager && !root.sheet.isSelf) ? ScreenUtil.w(40) : 0
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Lang.t("setMute")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
            }
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "\u203A"
                color: root.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(24)
            }
            MouseArea { anchors.fill: parent; onClicked: root.sheet.openMute() }
        }

        Item {
            objectName: "identityRow"
            visible: root.sheet.showIdentityRow && !root.sheet.isSelf
            width: parent.width
            height: (root.sheet.showIdentityRow && !root.sheet.isSelf) ? ScreenUtil.w(40) : 0
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Lang.t("give_member_tag")
                color: root.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(15)
            }
            TNSwitch {
                objectName: "identitySwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                value: root.sheet.hasIdentity
                onChanged: (shown) => root.sheet.changeIdentity(!shown)
            }
        }

        TnGradientButton {
            objectName: "memberChatButton"
            visible: !root.sheet.isSelf
            anchors.horizontalCenter: parent.horizontalCenter
            title: root.sheet.isFriend ? Lang.t("go_chat") : Lang.t("friend_add")
            onTapped: root.sheet.chat()
        }
    }
}
