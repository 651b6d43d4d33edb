pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Communities

// The owner and administrators of a community, and the way to the member search.
TNBaseGetXView {
    id: view
    required property CommunityMembersController controller
    pageName: Lang.t("community_members")
    readonly property var theme: ThemManger.theme

    Flickable {
        id: scroller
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
                objectName: "memberSearchBox"
                width: parent.width
                height: ScreenUtil.w(40)
                radius: height / 2
                color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, searchHover.hovered ? 0.8 : 0.5)
                Row {
                    anchors.centerIn: parent
                    spacing: ScreenUtil.w(6)
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: ScreenUtil.w(16)
                        height: width
                        source: "qrc:/assets/images/aisquare_search_icon.png"
                        fillMode: Image.PreserveAspectFit
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Lang.t("search")
                        textFormat: Text.PlainText
                        color: view.theme.secondaryTextColor
                        font: TNFont.st4medium
                    }
                }
                HoverHandler { id: searchHover; cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: view.controller.openSearch() }
            }

            Text {
                text: Lang.t("communityOwner")
                textFormat: Text.PlainText
                color: view.theme.secondaryTextColor
                font: TNFont.st5
                topPadding: ScreenUtil.w(6)
            }
            CommunityMembersCell {
                objectName: "memberOwner"
                visible: view.controller.hasOwner
                width: parent.width
                member: view.controller.owner
                userType: 2
                onTapped: view.controller.showMember(view.controller.owner)
            }

            Text {
                text: Lang.t("administrator")
                textFormat: Text.PlainText
                color: view.theme.secondaryTextColor
                font: TNFont.st5
                topPadding: ScreenUtil.w(6)
            }
            Repeater {
                model: view.controller.admins
                delegate: CommunityMembersCell {
                    required property var modelData
                    objectName: "memberAdmin_" + modelData.userID
                    width: column.width
                    member: modelData
                    userType: 1
                    onTapped: view.controller.showMember(modelData)
                }
            }

            Text {
                width: parent.width
                topPadding: ScreenUtil.w(10)
                horizontalAlignment: Text.AlignHCenter
                text: Lang.t("too_much_memebers")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: view.theme.secondaryTextColor
                font: TNFont.st5medium
            }
        }
    }
}
