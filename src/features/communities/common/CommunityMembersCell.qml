pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.ChatKit

// One member of a community: picture, name painted by role (orange for the owner, green for an
// administrator) and the role's badge.
Rectangle {
    id: cell
    property var member: ({})
    // 0 normal, 1 administrator, 2 owner
    property int userType: 0
    signal tapped()
    readonly property var theme: ThemManger.theme
    readonly property color roleStart: userType === 2 ? "#FFB347" : "#3DDC84"
    readonly property color roleEnd: userType === 2 ? "#FF7A3D" : "#1FA971"

    height: ScreenUtil.w(56)
    radius: ScreenUtil.w(10)
    color: Qt.rgba(theme.widgetColor.r, theme.widgetColor.g, theme.widgetColor.b, hover.hovered ? 0.8 : 0.5)

    TNAvatar {
        id: face
        anchors { left: parent.left; leftMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
        width: ScreenUtil.w(36)
        height: width
        link: cell.member.faceUrl || ""
        name: cell.member.nickName || cell.member.userID || ""
    }
    // A member with a role: the name painted in the role's gradient, left to right.
    Text {
        id: name
        anchors { left: face.right; leftMargin: ScreenUtil.w(10); verticalCenter: parent.verticalCenter }
        width: Math.min(implicitWidth, cell.width - face.width - badge.width - ScreenUtil.w(60))
        text: cell.member.nickName || ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: cell.userType === 0 || layer.enabled ? cell.theme.bodyColor : cell.roleStart
        font: TNFont.st4medium
        // The software renderer draws no layer effect: there the name takes the role's first colour.
        layer.enabled: cell.userType !== 0 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: TNTint {
            gradient: true
            startColor: cell.roleStart
            endColor: cell.roleEnd
        }
    }
    ChatBadge {
        id: badge
        visible: cell.userType !== 0
        anchors { left: name.right; leftMargin: ScreenUtil.w(6); verticalCenter: parent.verticalCenter }
        label: cell.userType === 2 ? Lang.t("communityOwner") : Lang.t("administrator")
        fill: cell.userType === 2 ? "#FF9A3D" : "#34C77B"
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TNTap { onTapped: cell.tapped() }
}
