pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Communities

// Finds a member of the community by the whole user ID typed; a result opens the member sheet.
TNBaseGetXView {
    id: view
    required property CommunityMemberSearchController controller
    needAppBar: false
    readonly property var theme: ThemManger.theme

    Rectangle {
        id: header
        width: parent.width
        height: ScreenUtil.w(56)
        color: view.theme.backgroundColor
        Item {
            id: back
            objectName: "memberSearchBack"
            x: ScreenUtil.w(5)
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenUtil.w(30)
            height: ScreenUtil.w(40)
            TintedIcon {
                anchors.centerIn: parent
                width: ScreenUtil.w(10)
                height: ScreenUtil.w(19)
                source: "qrc:/assets/images/backIcon.svg"
                color: ThemManger.theme.titleTextColor
            }
            TNTap { onTapped: Navigator.back() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        Rectangle {
            anchors { left: back.right; leftMargin: ScreenUtil.w(10); right: parent.right; rightMargin: ScreenUtil.w(15); verticalCenter: parent.verticalCenter }
            height: ScreenUtil.w(32)
            radius: ScreenUtil.w(4)
            color: view.theme.widgetColor
            Image {
                id: icon
                x: ScreenUtil.w(8)
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(20)
                height: width
                source: "qrc:/assets/images/aisquare_search_icon.png"
            }
            TextField {
                id: field
                objectName: "memberSearchField"
                anchors { left: icon.right; leftMargin: ScreenUtil.w(6); right: parent.right; rightMargin: ScreenUtil.w(6); verticalCenter: parent.verticalCenter }
                background: null
                color: view.theme.titleTextColor
                placeholderText: Lang.t("search")
                placeholderTextColor: view.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(14)
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                focus: true
                Component.onCompleted: forceActiveFocus()
                Timer {
                    interval: 350
                    running: true
                    onTriggered: field.forceActiveFocus()
                }
                onTextEdited: view.controller.textInputOnchange(text)
                Keys.onReturnPressed: view.controller.searchNow()
                Keys.onEnterPressed: view.controller.searchNow()
            }
        }
    }

    EmptyView {
        objectName: "memberSearchEmpty"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: view.controller.results.length === 0 && !view.controller.searching
                 && view.controller.placeHoldType === CommonPlaceHoldType.Normal
        space: 50
    }

    ListView {
        objectName: "memberSearchResults"
        anchors { top: header.bottom; topMargin: ScreenUtil.w(10); left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: ScreenUtil.w(15); rightMargin: ScreenUtil.w(15) }
        clip: true
        spacing: ScreenUtil.w(10)
        model: view.controller.results
        delegate: CommunityMembersCell {
            required property var modelData
            objectName: "memberResult_" + modelData.userID
            width: ListView.view.width
            member: ({ userID: modelData.userID, faceUrl: modelData.faceUrl,
                       nickName: modelData.nickName !== "" ? modelData.nickName : modelData.userID })
            userType: modelData.role === 400 ? 2 : modelData.role === 300 ? 1 : 0
            onTapped: view.controller.showMember(modelData)
        }
    }
}
