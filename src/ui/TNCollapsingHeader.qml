import QtQuick
import Talvenor

// The collapsing header of the pages whose picture scrolls away with their list: `expandedHeight`
// high while the list is at its top, shrinking as it scrolls until only the toolbar
// (`toolbarHeight`) stays pinned, and growing past `expandedHeight` while the list is pulled
// down (the picture, which fills the header, zooms). Lay it over `flickable`, whose top margin
// leaves it room (`room`); the wheel and drags over it reach the list beneath.
// The toolbar holds the round back button, the title (its opacity follows `fraction`, which the
// page's controller computes from `offset`), the page's `actions` at the right, and a plate of the
// page colour that covers the picture as the header closes.
Item {
    id: header
    property Flickable flickable: null
    property real expandedHeight: ScreenUtil.w(250)
    property real toolbarHeight: ScreenUtil.w(56)
    property real fraction: 0
    property string title: ""
    property alias titleItem: titleText
    property alias backButton: back
    property alias backObjectName: back.objectName
    property alias actions: trailing.data
    default property alias content: picture.data

    // The room the list leaves above its content for the header.
    readonly property real room: expandedHeight
    // How far the list has scrolled from its top (negative while pulled beyond it).
    readonly property real offset: flickable ? flickable.contentY - (flickable.originY - flickable.topMargin) : 0
    readonly property bool collapsed: expandedHeight - offset <= toolbarHeight

    width: parent ? parent.width : 0
    height: Math.max(toolbarHeight, expandedHeight - offset)
    z: 2

    Item {
        id: picture
        anchors.fill: parent
        clip: true
    }

    Rectangle {
        objectName: "headerPlate"
        width: parent.width
        height: header.toolbarHeight
        color: ThemManger.theme.backgroundColor
        // Opaque once the header has closed, so the picture's texts never show through.
        opacity: Math.min(1, Math.max(0, (header.expandedHeight - header.height) / Math.max(1, header.expandedHeight - header.toolbarHeight)))
        visible: opacity > 0
    }

    Text {
        id: titleText
        objectName: "headerTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, parent.width - 2 * ScreenUtil.w(72))
        height: header.toolbarHeight
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        text: header.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: ThemManger.theme.titleTextColor
        font: TNFont.st3
        opacity: header.fraction
        visible: opacity > 0
    }

    TnBaseSliverAppbarBackIcon {
        id: back
        y: (header.toolbarHeight - height) / 2
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: ScreenUtil.w(16)
        height: header.toolbarHeight
        spacing: ScreenUtil.w(8)
    }
}
