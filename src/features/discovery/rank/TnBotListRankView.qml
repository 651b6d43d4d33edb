import QtQuick
import Talvenor
import Talvenor.Discovery

// A rank list under its collapsing header: the ranking's picture, its name in a frosted box at
// the lower left fading out as the header closes, and the same name as the toolbar's title
// fading in.
TNBaseGetXView {
    id: view
    required property TnBotListRankController controller
    needAppBar: false

    DiscoveryListView {
        id: list
        objectName: "rankList"
        anchors.fill: parent
        headerRoom: topHeader.room
        pager: view.controller.list
        scenes: view.controller.botType !== "bot"
        onItemTapped: row => view.controller.openItem(row)
    }

    TNCollapsingHeader {
        id: topHeader
        objectName: "rankHeader"
        flickable: list
        expandedHeight: ScreenUtil.w(214)
        title: view.controller.title
        fraction: view.controller.headerFraction
        onOffsetChanged: view.controller.scrolled(offset)
        backObjectName: "rankBack"

        Image {
            id: picture
            objectName: "rankHeaderPicture"
            anchors.fill: parent
            source: view.controller.headerPicture
            sourceSize.width: 750
            fillMode: Image.PreserveAspectCrop
        }
        Item {
            objectName: "rankHeaderName"
            x: ScreenUtil.w(10)
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.w(21)
            width: nameText.implicitWidth + ScreenUtil.w(20)
            height: nameText.implicitHeight + ScreenUtil.w(8)
            opacity: 1 - view.controller.headerFraction
            visible: opacity > 0
            // The picture behind the box, blurred.
            TNBackdropBlur {
                anchors.fill: parent
                sourceItem: picture
                deviation: ScreenUtil.w(6)
                radius: ScreenUtil.w(8)
            }
            Rectangle {
                anchors.fill: parent
                radius: ScreenUtil.w(8)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.45) }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.08) }
                }
            }
            Text {
                id: nameText
                anchors.centerIn: parent
                text: view.controller.title
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.9)
                font: TNFont.xl
            }
        }
        // The page's rounded edge over the picture's foot.
        Item {
            anchors.bottom: parent.bottom
            width: parent.width
            height: ScreenUtil.w(10)
            clip: true
            Rectangle {
                width: parent.width
                height: 2 * parent.height
                radius: parent.height
                color: ThemManger.theme.backgroundColor
            }
        }
    }
}
