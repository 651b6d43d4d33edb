pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Communities

// Searches the messages of one topic: Enter runs the search, typing hides the results, a result
// opens the topic chat at its message.
TNBaseGetXView {
    id: view
    required property CommunitySearchMessageController controller
    needAppBar: false
    readonly property var theme: ThemManger.theme

    Rectangle {
        id: header
        width: parent.width
        height: ScreenUtil.w(56)
        color: view.theme.backgroundColor
        Item {
            id: back
            objectName: "searchMessageBack"
            width: ScreenUtil.w(40)
            height: parent.height
            TintedIcon {
                anchors.centerIn: parent
                width: ScreenUtil.w(10)
                height: ScreenUtil.w(19)
                source: "qrc:/assets/images/backIcon.svg"
                color: ThemManger.theme.titleTextColor
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: Navigator.back() }
        }
        Rectangle {
            anchors { left: back.right; right: parent.right; rightMargin: ScreenUtil.w(15); verticalCenter: parent.verticalCenter }
            height: ScreenUtil.w(32)
            radius: height / 2
            color: view.theme.widgetColor
            Image {
                id: icon
                x: ScreenUtil.w(10)
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(18)
                height: width
                source: "qrc:/assets/images/aisquare_search_icon.png"
            }
            TextField {
                id: field
                objectName: "searchMessageField"
                anchors { left: icon.right; leftMargin: ScreenUtil.w(6); right: parent.right; rightMargin: ScreenUtil.w(10); verticalCenter: parent.verticalCenter }
                background: null
                color: view.theme.titleTextColor
                placeholderText: Lang.t("search")
                placeholderTextColor: view.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(14)
                focus: true
                Component.onCompleted: forceActiveFocus()
                // Once the page has come in, the field takes the keys.
                Timer {
                    interval: 350
                    running: true
                    onTriggered: field.forceActiveFocus()
                }
                onTextChanged: view.controller.text = text
                onAccepted: view.controller.onSubmitted()
                onEditingFinished: view.controller.onEditingComplete()
            }
        }
    }

    EmptyView {
        objectName: "searchMessageEmpty"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Nothing
        space: 50
    }

    ListView {
        id: results
        objectName: "searchMessageResults"
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Normal
        anchors { top: header.bottom; topMargin: ScreenUtil.w(10); left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: ScreenUtil.w(15); rightMargin: ScreenUtil.w(15) }
        clip: true
        spacing: ScreenUtil.w(10)
        model: view.controller.results
        ScrollBar.vertical: ScrollBar { }
        delegate: Rectangle {
            id: cell
            required property var modelData
            required property int index
            objectName: "searchMessageRow_" + index
            width: results.width
            height: ScreenUtil.w(60)
            radius: ScreenUtil.w(8)
            color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, cellHover.hovered ? 1 : 0.8)
            TNAvatar {
                id: avatar
                x: ScreenUtil.w(10)
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(36)
                height: width
                link: cell.modelData.faceUrl
                name: String(cell.modelData.nickName)
            }
            Text {
                id: nick
                anchors { left: avatar.right; leftMargin: ScreenUtil.w(10); right: time.left; rightMargin: ScreenUtil.w(8); top: parent.top; topMargin: ScreenUtil.w(10) }
                text: cell.modelData.nickName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: view.theme.titleTextColor
                font: TNFont.st4medium
            }
            Text {
                id: time
                anchors { right: parent.right; rightMargin: ScreenUtil.w(10); top: parent.top; topMargin: ScreenUtil.w(11) }
                text: cell.modelData.time
                color: view.theme.secondaryTextColor
                font: TNFont.st6medium
            }
            // The text with every occurrence of the keyword in the accent colour, on one line.
            Item {
                anchors { left: nick.left; right: parent.right; rightMargin: ScreenUtil.w(10); bottom: parent.bottom; bottomMargin: ScreenUtil.w(9) }
                height: ScreenUtil.w(18)
                clip: true
                Row {
                    Repeater {
                        model: cell.modelData.runs
                        delegate: Text {
                            required property var modelData
                            text: modelData.text
                            textFormat: Text.PlainText
                            color: modelData.hit ? view.theme.gradientTextStart : view.theme.secondaryTextColor
                            font: TNFont.st5medium
                        }
                    }
                }
            }
            HoverHandler { id: cellHover; cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: view.controller.historyMsgClick(cell.index) }
        }
    }
}
