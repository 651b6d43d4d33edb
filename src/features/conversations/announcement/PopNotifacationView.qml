import QtQuick
import QtQuick.Controls
import Talvenor

// The pop-up of unread notices that must pop up, one at a time, over whatever page is open.
Popup {
    id: pop
    objectName: "noticePopup"
    property AnnouncementController notices: null
    readonly property var current: notices && notices.popupNotices.length > notices.popPageIndex
                                   ? notices.popupNotices[notices.popPageIndex] : null

    parent: Overlay.overlay
    modal: true
    dim: true
    closePolicy: Popup.CloseOnPressOutside
    visible: notices !== null && notices.popupOpen
    width: 320
    height: Math.min(Math.max(200, column.implicitHeight + 40), (parent ? parent.height : 800) * 0.75)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    padding: 20
    // A tap outside closes the pop-up without marking anything read.
    onClosed: if (notices && notices.popupOpen) notices.dismissPopup()

    background: Rectangle {
        radius: 10
        color: ThemManger.theme.widgetColor
        opacity: 0.8
    }

    contentItem: Column {
        id: column
        spacing: 16
        Text {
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
            height: Math.min(contentText.implicitHeight,
                             pop.availableHeight - buttons.height - 32 - 48)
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
        Row {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0
            Repeater {
                model: [{ key: "gotIt", name: "popupGotIt" }, { key: "viewDetails", name: "popupViewDetails" }]
                delegate: Item {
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
                            text: Lang.t(modelData.key)
                            textFormat: Text.PlainText
                            color: ThemManger.theme.titleTextColor
                            font.pixelSize: ScreenUtil.sp(14)
                        }
                    }
                    TapHandler {
                        onTapped: index === 0 ? pop.notices.gotIt() : pop.notices.viewDetails()
                    }
                }
            }
        }
    }
}
