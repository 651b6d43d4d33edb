pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Talvenor
import Talvenor.Conversations

// The pop-up of unread notices that must pop up, one at a time; shown as the content of the
// one open dialog, over the page that is open.
Item {
    id: pop
    objectName: "noticePopup"
    property AnnouncementController notices: ConversationsScreens.notices
    readonly property var current: notices && notices.popupNotices.length > notices.popPageIndex
                                   ? notices.popupNotices[notices.popPageIndex] : null

    readonly property real naturalHeight: 20 + title.implicitHeight + 16 + contentText.implicitHeight + 24 + buttons.height + 16
    implicitWidth: 320
    implicitHeight: Math.min(Math.max(200, naturalHeight), (Window.height > 0 ? Window.height : 812) * 0.75)
    width: implicitWidth
    height: implicitHeight

    TNDefaultGradientBlurContainer {
        anchors.fill: parent
        radius: 10
        borderWidth: 0
        color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.8)
    }

    Column {
        id: column
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 16
        Text {
            id: title
            objectName: "popupTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: pop.current ? pop.current.title : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(17)
            font.weight: Font.Bold
        }
        Flickable {
            width: parent.width
            height: Math.max(0, Math.min(contentText.implicitHeight, pop.height - 20 - title.height - 16 - 24 - buttons.height - 16))
            contentHeight: contentText.implicitHeight
            clip: true
            Text {
                id: contentText
                objectName: "popupContent"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: pop.current ? pop.current.content : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(14)
            }
        }
    }
    Row {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        Repeater {
            model: [{ key: "gotIt", name: "popupGotIt" }, { key: "viewDetails", name: "popupViewDetails" }]
            delegate: Item {
                id: button
                required property var modelData
                required property int index
                objectName: modelData.name
                width: 150
                height: 42
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: height / 2
                    color: "transparent"
                    border.width: 1
                    border.color: ThemManger.theme.gradientBStart
                    Text {
                        anchors.centerIn: parent
                        text: Lang.t(button.modelData.key)
                        textFormat: Text.PlainText
                        color: ThemManger.theme.titleTextColor
                        font.pixelSize: ScreenUtil.sp(14)
                    }
                }
                TNTap {
                    onTapped: button.index === 0 ? pop.notices.gotIt() : pop.notices.viewDetails()
                }
            }
        }
    }
}
