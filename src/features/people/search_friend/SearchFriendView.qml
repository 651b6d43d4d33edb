pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.People

// Finds a person by the exact user ID typed; the row opens the profile.
TNBaseGetXView {
    id: view
    required property SearchFriendController controller
    needAppBar: false
    readonly property var theme: ThemManger.theme

    Rectangle {
        id: header
        width: parent.width
        height: ScreenUtil.w(56)
        color: view.theme.backgroundColor
        TintedIcon {
            id: back
            objectName: "searchBack"
            x: ScreenUtil.w(15)
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenUtil.w(10)
            height: ScreenUtil.w(19)
            source: "qrc:/assets/images/backIcon.svg"
            color: ThemManger.theme.titleTextColor
            TNTap { onTapped: Navigator.back() }
        }
        Rectangle {
            anchors { left: back.right; leftMargin: ScreenUtil.w(15); right: parent.right; rightMargin: ScreenUtil.w(15); verticalCenter: parent.verticalCenter }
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
                objectName: "searchField"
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
                // Once the page has come in, the field takes the keys.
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
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: view.controller.results.length === 0 && !view.controller.searching
                 && view.controller.placeHoldType === CommonPlaceHoldType.Normal
        space: 50
    }

    ListView {
        objectName: "searchResults"
        anchors { top: header.bottom; topMargin: ScreenUtil.w(10); left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: ScreenUtil.w(15); rightMargin: ScreenUtil.w(15) }
        clip: true
        spacing: ScreenUtil.w(10)
        model: view.controller.results
        delegate: ContactListItemcell {
            required property var modelData
            required property int index
            objectName: "searchRow_" + modelData.userID
            width: ListView.view.width
            avatar: modelData.avatar
            userID: modelData.userID
            name: modelData.name
            signature: modelData.signature
            onTapped: view.controller.toCommitApply(index)
        }
    }
}
