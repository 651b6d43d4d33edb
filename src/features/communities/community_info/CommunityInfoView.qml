pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Communities

// One community for one of its members: picture, name, ID, the first members, the introduction,
// management for managers, do-not-disturb, the own name card, blocked authors and leaving.
TNBaseGetXView {
    id: view
    required property CommunityInfoController controller
    pageName: Lang.t("community_details")
    readonly property var theme: ThemManger.theme
    readonly property color cardColor: Qt.rgba(theme.widgetColor.r, theme.widgetColor.g, theme.widgetColor.b, 0.5)

    component SectionTitle: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        color: view.theme.secondaryTextColor
        font: TNFont.st5
        topPadding: ScreenUtil.w(8)
    }
    component Arrow: TintedIcon {
        width: ScreenUtil.w(16)
        height: width
        source: "qrc:/assets/images/enterIcon.svg"
        color: ThemManger.theme.secondaryTextColor
        fillMode: Image.PreserveAspectFit
    }
    component Row48: Rectangle {
        id: cell
        property string title
        property string objectTag
        signal tapped()
        default property alias trailing: trailingHolder.data
        objectName: objectTag
        width: parent ? parent.width : 0
        height: ScreenUtil.w(48)
        radius: ScreenUtil.w(6)
        color: cellHover.hovered ? Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, 0.8) : view.cardColor
        Text {
            id: cellTitle
            anchors { left: parent.left; leftMargin: ScreenUtil.w(14); verticalCenter: parent.verticalCenter }
            width: Math.min(implicitWidth, parent.width * 0.6)
            text: cell.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: view.theme.titleTextColor
            font: TNFont.st3medium
        }
        Item {
            id: trailingHolder
            anchors { left: cellTitle.right; leftMargin: ScreenUtil.w(10); right: parent.right; rightMargin: ScreenUtil.w(12); top: parent.top; bottom: parent.bottom }
        }
        HoverHandler { id: cellHover; cursorShape: Qt.PointingHandCursor }
        TNTap { onTapped: cell.tapped() }
    }

    Flickable {
        id: scroller
        objectName: "communityInfoScroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.w(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: ScreenUtil.w(16)
            y: ScreenUtil.w(8)
            width: scroller.width - ScreenUtil.w(32)
            spacing: ScreenUtil.w(10)

            Rectangle {
                width: parent.width
                height: ScreenUtil.w(84)
                radius: ScreenUtil.w(10)
                color: view.cardColor
                CommunityFace {
                    id: face
                    anchors { left: parent.left; leftMargin: ScreenUtil.w(14); verticalCenter: parent.verticalCenter }
                    width: ScreenUtil.w(56)
                    height: width
                    radius: ScreenUtil.w(12)
                    link: view.controller.faceUrl
                }
                Text {
                    objectName: "communityInfoName"
                    anchors { left: face.right; leftMargin: ScreenUtil.w(14); right: parent.right; rightMargin: ScreenUtil.w(14); verticalCenter: parent.verticalCenter }
                    text: view.controller.groupName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: view.theme.titleTextColor
                    font: TNFont.st2
                }
            }
            Rectangle {
                width: parent.width
                height: ScreenUtil.w(44)
                radius: ScreenUtil.w(10)
                color: view.cardColor
                Text {
                    objectName: "communityInfoId"
                    anchors { fill: parent; leftMargin: ScreenUtil.w(14); rightMargin: ScreenUtil.w(14) }
                    verticalAlignment: Text.AlignVCenter
                    text: Lang.t("communityId") + Lang.t("label_colon") + view.controller.groupId
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: view.theme.bodyColor
                    font: TNFont.st4medium
                }
            }

            SectionTitle { text: Lang.t("communityMember") }
            Rectangle {
                objectName: "communityMembersPreview"
                width: parent.width
                height: ScreenUtil.w(56)
                radius: ScreenUtil.w(10)
                color: membersHover.hovered ? Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, 0.8) : view.cardColor
                Row {
                    anchors { left: parent.left; leftMargin: ScreenUtil.w(14); verticalCenter: parent.verticalCenter }
                    spacing: -ScreenUtil.w(8)
                    Repeater {
                        model: view.controller.memberFaces
                        delegate: Rectangle {
                            id: memberFace
                            required property var modelData
                            width: ScreenUtil.w(34)
                            height: width
                            radius: width / 2
                            color: view.theme.backgroundColor
                            TNAvatar {
                                anchors { fill: parent; margins: ScreenUtil.w(2) }
                                link: memberFace.modelData.faceUrl
                                name: memberFace.modelData.nickName || ""
                            }
                        }
                    }
                }
                Arrow {
                    id: membersArrow
                    anchors { right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
                }
                Text {
                    anchors { right: membersArrow.left; rightMargin: ScreenUtil.w(6); verticalCenter: parent.verticalCenter }
                    text: Lang.t("community_members_many")
                    textFormat: Text.PlainText
                    color: view.theme.secondaryTextColor
                    font: TNFont.st5medium
                }
                HoverHandler { id: membersHover; cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: view.controller.openMembers() }
            }

            SectionTitle { text: Lang.t("communityDescription") }
            Rectangle {
                width: parent.width
                height: intro.implicitHeight + ScreenUtil.w(24)
                radius: ScreenUtil.w(10)
                color: view.cardColor
                Text {
                    id: intro
                    objectName: "communityInfoIntroduction"
                    x: ScreenUtil.w(14)
                    y: ScreenUtil.w(12)
                    width: parent.width - ScreenUtil.w(28)
                    text: view.controller.introduction
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: view.theme.bodyColor
                    font: TNFont.st4medium
                }
            }

            SectionTitle { visible: view.controller.isManager; text: Lang.t("communityManagement") }
            Row48 {
                visible: view.controller.isManager
                objectTag: "communityManagementPanel"
                title: Lang.t("communityManagementPanel")
                onTapped: view.controller.openManagement()
                Arrow { anchors { right: parent.right; verticalCenter: parent.verticalCenter } }
            }

            SectionTitle { text: Lang.t("other") }
            Row48 {
                objectTag: "messageDoNotDisturbRow"
                title: Lang.t("messageDoNotDisturb")
                onTapped: view.controller.muteGroute(dnd.value)
                TNSwitch {
                    id: dnd
                    objectName: "doNotDisturbSwitch"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    value: view.controller.isDoNotDisturb
                    onChanged: value => view.controller.muteGroute(value)
                }
            }
            Row48 {
                objectTag: "communityNicknameRow"
                title: Lang.t("communityNickname")
                onTapped: view.controller.changeCommunityNickName()
                Arrow { id: nameArrow; anchors { right: parent.right; verticalCenter: parent.verticalCenter } }
                Text {
                    objectName: "selfCommunityName"
                    anchors { right: nameArrow.left; rightMargin: ScreenUtil.w(6); left: parent.left; verticalCenter: parent.verticalCenter }
                    horizontalAlignment: Text.AlignRight
                    text: view.controller.selfCommunityName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: view.theme.secondaryTextColor
                    font: TNFont.st5medium
                }
            }
            Row48 {
                objectTag: "blockAuthorsRow"
                title: Lang.t("blocklist_pingbi")
                onTapped: view.controller.openBlockList()
                Arrow { anchors { right: parent.right; verticalCenter: parent.verticalCenter } }
            }

            Item { width: 1; height: ScreenUtil.w(24) }
            Rectangle {
                objectName: "exitThisCommunity"
                visible: view.controller.showExits
                width: parent.width
                height: ScreenUtil.w(48)
                radius: ScreenUtil.w(8)
                color: exitHover.hovered ? Qt.rgba(0.9, 0.25, 0.25, 0.25) : Qt.rgba(0.9, 0.25, 0.25, 0.15)
                border.width: ScreenUtil.w(1)
                border.color: "#e05555"
                Text {
                    anchors.centerIn: parent
                    text: Lang.t("exitThisCommunity")
                    textFormat: Text.PlainText
                    color: "#e05555"
                    font: TNFont.st3
                }
                HoverHandler { id: exitHover; cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: view.controller.showLeaveConfirm() }
            }
        }
    }
}
