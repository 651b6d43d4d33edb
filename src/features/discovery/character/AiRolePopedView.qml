import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Talvenor
import Talvenor.Discovery

// The preview of one storyline of the character page: its picture, number, title and
// description, and the button that starts the chat on it.
Item {
    id: pop
    objectName: "storylinePopup"
    property CustomCharacterPageController page: DiscoveryScreens.popupPage
    readonly property var info: page ? page.popup : ({})
    implicitWidth: Math.min(ScreenUtil.w(370), (Window.width > 0 ? Window.width : 390) - 10)
    implicitHeight: Math.min(ScreenUtil.w(700), (Window.height > 0 ? Window.height : 844) - 40)
    width: implicitWidth
    height: implicitHeight

    TNDefaultGradientBlurContainer {
        anchors.fill: parent
        radius: 12
        borderWidth: 0
        color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.85)
    }
    TNImage {
        id: picture
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(10)
        anchors.bottomMargin: ScreenUtil.w(86)
        link: pop.info.bg || ""
        MouseArea { anchors.fill: parent; onClicked: TNDialog.close() }
    }
    Rectangle {
        id: panel
        objectName: "storylinePopupPanel"
        x: ScreenUtil.w(10)
        width: parent.width - ScreenUtil.w(20)
        y: pop.page && pop.page.popupExpanded ? ScreenUtil.w(10) : Math.min(ScreenUtil.w(420), pop.height * 0.5)
        height: pop.height - ScreenUtil.w(86) - y
        Behavior on y { NumberAnimation { duration: 150 } }
        color: Qt.rgba(0, 0, 0, 0.6)
        radius: 8
        clip: true
        Column {
            anchors.fill: parent
            anchors.margins: ScreenUtil.w(12)
            spacing: ScreenUtil.w(8)
            Text {
                width: parent.width
                text: "ST" + (pop.info.index || "") + " " + (pop.info.name || "")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 10
                elide: Text.ElideRight
                color: "white"
                font: TNFont.st3medium
            }
            Flickable {
                width: parent.width
                height: parent.height - y - dateRow.height - parent.spacing
                contentHeight: descText.implicitHeight
                interactive: pop.page ? pop.page.popupExpanded : false
                clip: true
                ScrollBar.vertical: ScrollBar {}
                Text {
                    id: descText
                    width: parent.width
                    text: pop.info.desc || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font: TNFont.st5
                }
            }
            Item {
                id: dateRow
                width: parent.width
                height: ScreenUtil.w(24)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: pop.info.date || ""
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font: TNFont.st7
                }
                Text {
                    objectName: "storylinePopupToggle"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u25B2"
                    textFormat: Text.PlainText
                    color: "white"
                    rotation: pop.page && pop.page.popupExpanded ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 150 } }
                    MouseArea { anchors.fill: parent; onClicked: if (pop.page) pop.page.popupExpanded = !pop.page.popupExpanded }
                }
            }
        }
    }
    TnGradientButton {
        objectName: "startStoryline"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(20)
        buttonWidth: 190
        title: Lang.t("start_storyline")
        onTapped: if (pop.page) pop.page.toChat(pop.info.index || "")
    }
    // A horizontal swipe of 120 pixels or more closes the pop-up.
    DragHandler {
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: if (!active && Math.abs(centroid.position.x - centroid.pressPosition.x) >= 120) TNDialog.close()
    }
}
