import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.ChatTools

// A storyline's detail card over a dimmed page: picture, title line, description (collapsed or
// expanded) and the start button. A tap outside or a sideways drag of 120 pixels closes it.
Item {
    id: view
    property ChatStoryDetailDialog dialog
    signal closed()
    readonly property var theme: ThemManger.theme
    property real dragStartX: 0

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.5)
        MouseArea {
            objectName: "storyDetailOutside"
            anchors.fill: parent
            onClicked: view.closed()
        }
    }

    Rectangle {
        id: card
        objectName: "storyDetailCard"
        anchors.centerIn: parent
        width: Math.min(ScreenUtil.w(370), parent.width - ScreenUtil.w(10))
        height: Math.min(ScreenUtil.w(700), parent.height - ScreenUtil.w(20))
        radius: ScreenUtil.w(16)
        color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, 0.92)
        border.width: ScreenUtil.w(1)
        border.color: view.theme.gradientBEnd
        // Keeps taps on the card; a sideways drag of 120 pixels either way closes the dialog.
        MouseArea {
            anchors.fill: parent
            onPressed: (mouse) => view.dragStartX = mouse.x
            onReleased: (mouse) => {
                if (Math.abs(mouse.x - view.dragStartX) >= 120)
                    view.closed()
            }
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: ScreenUtil.w(10)
            anchors.bottomMargin: ScreenUtil.w(86)
            radius: ScreenUtil.w(12)
            color: view.theme.bodyColor
            TNImage {
                objectName: "storyDetailPicture"
                anchors.fill: parent
                radius: parent.radius
                link: view.dialog ? view.dialog.bg : ""
                imagePlaceholder: "assets/images/characterDefaultBG.png"
            }
        }

        Rectangle {
            id: panel
            objectName: "storyDetailPanel"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: ScreenUtil.w(10)
            anchors.rightMargin: ScreenUtil.w(10)
            anchors.bottomMargin: ScreenUtil.w(86)
            y: 0
            height: card.height - ScreenUtil.w(86) - (view.dialog?.expanded ? ScreenUtil.w(10) : Math.min(ScreenUtil.w(420), card.height * 0.6))
            Behavior on height { NumberAnimation { duration: 150 } }
            radius: ScreenUtil.w(12)
            color: Qt.rgba(0, 0, 0, 0.55)
            Text {
                id: title
                objectName: "storyDetailTitle"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: ScreenUtil.w(10)
                text: view.dialog ? view.dialog.title : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: ScreenUtil.sp(16)
                font.weight: Font.Bold
            }
            Flickable {
                id: descView
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: title.bottom
                anchors.bottom: toggle.top
                anchors.margins: ScreenUtil.w(10)
                clip: true
                interactive: view.dialog?.expanded ?? false
                contentHeight: desc.implicitHeight
                ScrollBar.vertical: ScrollBar { visible: view.dialog?.expanded ?? false }
                Text {
                    id: desc
                    width: descView.width
                    height: view.dialog?.expanded ? implicitHeight : descView.height
                    text: view.dialog ? view.dialog.desc : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 1000
                    color: "white"
                    font.pixelSize: ScreenUtil.sp(13)
                }
            }
            Item {
                id: toggle
                objectName: "storyDetailToggle"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: ScreenUtil.w(4)
                width: ScreenUtil.w(28); height: width
                Text {
                    anchors.centerIn: parent
                    text: "\u2303"
                    color: "white"
                    font.pixelSize: ScreenUtil.sp(16)
                    rotation: view.dialog?.expanded ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 150 } }
                }
                MouseArea { anchors.fill: parent; onClicked: if (view.dialog) view.dialog.expanded = !view.dialog.expanded }
            }
        }

        TnGradientButton {
            objectName: "storyDetailStart"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ScreenUtil.w(20)
            buttonWidth: 190
            title: Lang.t("start_storyline")
            onTapped: if (view.dialog) view.dialog.start()
        }
    }
}
