pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// Draws the open bottom sheets, each over its barrier, as wide as the window and at most its
// share of the window's height. A tap on the barrier or a drag down closes a sheet.
Item {
    id: host

    // Closes the topmost shown sheet; false when none is shown. (Read at the moment of the key
    // press: a binding over the delegates would miss one that is made after the count changes.)
    function closeTop(): bool {
        for (let i = repeater.count - 1; i >= 0; --i) {
            const it = repeater.itemAt(i)
            if (it && it.visible) {
                TNbottomsheet.dismiss(it.sheetId)
                return true
            }
        }
        return false
    }
    function panelOf(index) {
        const it = repeater.itemAt(index)
        // The delegate's own property; the linter knows the item only as an Item.
        return it ? it.panel : null // qmllint disable type
    }

    Repeater {
        id: repeater
        model: TNbottomsheet.model

        delegate: Item {
            id: sheet
            required property int sheetId
            required property string url
            required property var properties
            required property bool custom
            required property color barrierColor
            required property real sheetOpacity
            required property real blur
            required property real heightShare
            required property bool shown
            readonly property alias panel: panel
            readonly property var theme: ThemManger.theme
            width: host.width
            height: host.height
            visible: shown

            Rectangle {
                objectName: "sheetBarrier"
                anchors.fill: parent
                color: sheet.barrierColor
                MouseArea {
                    anchors.fill: parent
                    onClicked: TNbottomsheet.dismiss(sheet.sheetId)
                }
            }

            Item {
                id: panel
                objectName: "sheetPanel"
                width: parent.width
                readonly property real maxHeight: host.height * sheet.heightShare
                readonly property real contentHeight: content.item ? (content.item as Item).implicitHeight : 0
                height: Math.min(maxHeight, contentHeight)
                y: parent.height - height + drag
                property real drag: 0
                clip: true

                // The panel takes its own taps.
                MouseArea { anchors.fill: parent }

                TNBlurContainer {
                    anchors.fill: parent
                    radius: ScreenUtil.w(10)
                    blur: sheet.blur
                }
                Rectangle {
                    anchors.fill: parent
                    radius: ScreenUtil.w(10)
                    color: Qt.rgba(sheet.theme.widgetColor.r, sheet.theme.widgetColor.g, sheet.theme.widgetColor.b,
                                   sheet.sheetOpacity)
                    // Square bottom corners.
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: Math.min(parent.height, ScreenUtil.w(10))
                        color: parent.color
                    }
                }

                // The content of showBottomSheet scrolls inside the frame; a custom content
                // scrolls by itself and is given the panel's height.
                Flickable {
                    id: scroller
                    anchors.fill: parent
                    interactive: !sheet.custom && contentHeight > height
                    contentHeight: sheet.custom ? height : panel.contentHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Loader {
                        id: content
                        width: scroller.width
                        height: sheet.custom ? scroller.height : implicitHeight
                        Component.onCompleted: setSource(sheet.url, sheet.properties)
                    }
                }

                DragHandler {
                    id: dragHandler
                    target: null
                    xAxis.enabled: false
                    onTranslationChanged: panel.drag = Math.max(0, translation.y)
                    onActiveChanged: {
                        if (active)
                            return
                        if (panel.drag > panel.height / 3)
                            TNbottomsheet.dismiss(sheet.sheetId)
                        else
                            panel.drag = 0
                    }
                }
            }
        }
    }
}
