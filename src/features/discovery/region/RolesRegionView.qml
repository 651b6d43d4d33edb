pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Discovery

// The world map centred on a character's region: drag to pan, the wheel zooms, a tap selects a
// region, the arrows step through them and the panel leads to the region's lore.
TNBaseGetXView {
    id: view
    required property RolesRegionController controller
    needAppBar: false
    pageName: Lang.t("belongingRegion")

    Item {
        id: viewport
        objectName: "regionViewport"
        anchors.fill: parent
        clip: true
        onWidthChanged: view.controller.setViewport(width, height)
        onHeightChanged: view.controller.setViewport(width, height)
        Component.onCompleted: view.controller.setViewport(width, height)

        Rectangle { anchors.fill: parent; color: ThemManger.theme.backgroundColor }

        Item {
            id: map
            objectName: "regionMap"
            width: view.controller.mapWidth
            height: view.controller.mapHeight
            transformOrigin: Item.TopLeft
            scale: view.controller.zoom
            x: view.controller.mapOffset.x
            y: view.controller.mapOffset.y
            Behavior on x { enabled: !drag.active; NumberAnimation { duration: 100 } }
            Behavior on y { enabled: !drag.active; NumberAnimation { duration: 100 } }
            Image {
                anchors.fill: parent
                source: "qrc:/assets/images/map_whole.jpg"
                fillMode: Image.Stretch
                smooth: true
            }
            TNTap { onTapped: view.controller.mapTapped() }
            Repeater {
                model: view.controller.regions
                delegate: Item {
                    id: area
                    required property var modelData
                    required property int index
                    objectName: "regionArea_" + area.modelData.key
                    x: area.modelData.x
                    y: area.modelData.y
                    width: area.modelData.width
                    height: area.modelData.height
                    // The region's name in the user's language, fitted inside its box, and inside
                    // the part of the box that lies between the two arrows where that is most of
                    // the box or of the room between them (a box wider than a narrow window), so
                    // that no arrow covers the name and the window does not cut it.
                    readonly property real zoom: view.controller.zoom
                    readonly property real boxLeft: view.controller.mapOffset.x + (x + 8) * zoom
                    readonly property real boxRight: view.controller.mapOffset.x + (x + width - 8) * zoom
                    readonly property real roomLeft: Math.max(boxLeft, ScreenUtil.w(82))
                    readonly property real roomRight: Math.min(boxRight, viewport.width - ScreenUtil.w(82))
                    readonly property bool inRoom: roomRight - roomLeft
                                                   >= Math.min(boxRight - boxLeft, viewport.width - 2 * ScreenUtil.w(82)) / 2
                    Text {
                        objectName: "regionLabel_" + area.modelData.key
                        x: area.inRoom ? (area.roomLeft - view.controller.mapOffset.x) / area.zoom - area.x : 8
                        y: 8
                        width: Math.max(0, area.inRoom ? (area.roomRight - area.roomLeft) / area.zoom : area.width - 16)
                        height: Math.max(0, area.height - 16)
                        text: Lang.t(area.modelData.key)
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        // One line, drawn smaller where the name is wider than the box.
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 8
                        font.pixelSize: 30
                        font.weight: Font.Bold
                        color: "white"
                        style: Text.Outline
                        styleColor: Qt.rgba(0, 0, 0, 0.6)
                    }
                    Rectangle {
                        anchors.fill: parent
                        color: "transparent"
                        radius: 12
                        border.width: view.controller.selectedIndex === area.index && view.controller.panelShown ? 3 : 0
                        border.color: ThemManger.theme.gradientBEnd
                    }
                    // A tap here counts for the region only, not for the map under it.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: view.controller.setCountryIndexOffset(area.index)
                    }
                }
            }
        }
        DragHandler {
            id: drag
            target: null
            property point last: Qt.point(0, 0)
            onActiveChanged: last = Qt.point(0, 0)
            onTranslationChanged: {
                view.controller.panBy(translation.x - last.x, translation.y - last.y)
                last = Qt.point(translation.x, translation.y)
            }
        }
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: function(event) {
                view.controller.zoomAt(event.angleDelta.y > 0 ? 1.1 : 1 / 1.1, event.x, event.y)
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        height: ScreenUtil.w(104)
        gradient: Gradient {
            GradientStop { position: 0; color: ThemManger.theme.backgroundColor }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    component ArrowButton: Item {
        id: arrow
        property bool pointsLeft: true
        property bool enabledStep: true
        signal stepped()
        // Sized by the design canvas like the panel, so both keep their places in a small window.
        width: ScreenUtil.w(62)
        height: ScreenUtil.w(62)
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: ThemManger.theme.overlayButtonColor
            border.width: 2
            border.color: arrow.enabledStep ? ThemManger.theme.titleTextColor : ThemManger.theme.secondaryTextColor
        }
        Text {
            anchors.centerIn: parent
            text: arrow.pointsLeft ? "\u2039" : "\u203A"
            textFormat: Text.PlainText
            color: arrow.enabledStep ? ThemManger.theme.titleTextColor : ThemManger.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.w(36)
        }
        MouseArea {
            anchors.fill: parent
            onClicked: arrow.stepped()
        }
    }
    ArrowButton {
        objectName: "regionLeft"
        x: ScreenUtil.w(10)
        y: parent.height - ScreenUtil.w(375) - height
        pointsLeft: true
        enabledStep: view.controller.canStepLeft
        onStepped: view.controller.stepLeft()
    }
    ArrowButton {
        objectName: "regionRight"
        x: parent.width - width - ScreenUtil.w(10)
        y: parent.height - ScreenUtil.w(375) - height
        pointsLeft: false
        enabledStep: view.controller.canStepRight
        onStepped: view.controller.stepRight()
    }

    Item {
        id: panel
        objectName: "regionPanel"
        x: ScreenUtil.w(10)
        width: parent.width - 2 * x
        height: ScreenUtil.w(250)
        y: view.controller.panelShown ? parent.height - ScreenUtil.w(40) - height : parent.height + height
        Behavior on y { NumberAnimation { duration: 150 } }
        Rectangle {
            anchors.fill: parent
            radius: ScreenUtil.w(10)
            // No blur behind it on every renderer: dark enough to read over the map.
            color: Qt.rgba(0, 0, 0, 0.72)
        }
        // Taps on the panel stay off the map.
        MouseArea { anchors.fill: parent }
        Column {
            anchors.fill: parent
            anchors.margins: ScreenUtil.w(10)
            spacing: ScreenUtil.w(6)
            Text {
                objectName: "regionTitle"
                width: parent.width
                text: view.controller.regionName === "" ? "" : Lang.t(view.controller.regionName)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                // The panel is dark in every palette: its text is light in every palette.
                color: "white"
                font: TNFont.st1
            }
            Text {
                objectName: "regionBlurb"
                width: parent.width
                height: Math.max(0, parent.height - y - more.height - ScreenUtil.w(10))
                text: view.controller.blurb
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: Qt.rgba(1, 1, 1, 0.85)
                font: TNFont.st4medium
            }
            Item {
                id: more
                objectName: "regionViewMore"
                anchors.right: parent.right
                width: moreRow.implicitWidth
                height: moreRow.implicitHeight
                Row {
                    id: moreRow
                    spacing: 6
                    // The panel is dark in every palette: the gradient's own light colours.
                    GradientText {
                        text: Lang.t("viewMore")
                        font: TNFont.st4
                        startColor: ThemManger.theme.gradientBStart
                        endColor: ThemManger.theme.gradientBEnd
                    }
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 12
                        source: "qrc:/assets/images/enterIcon.png"
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.controller.toRegionDetailPage()
                }
            }
        }
    }

    // The bar: back, title and the whole map.
    Rectangle {
        objectName: "regionBack"
        x: 10
        y: 13
        width: 30
        height: 30
        radius: 15
        color: ThemManger.theme.overlayButtonColor
        TintedIcon {
            anchors.centerIn: parent
            width: 10
            height: 19
            source: "qrc:/assets/images/backIcon.svg"
            color: ThemManger.theme.titleTextColor
        }
        MouseArea { anchors.fill: parent; onClicked: Navigator.back() }
    }
    Text {
        // Centred between the back button and the world map link, never under either.
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(0, parent.width - 2 * (worldMapLink.width + 28))
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        y: (56 - height) / 2
        text: Lang.t("belongingRegion")
        textFormat: Text.PlainText
        color: ThemManger.theme.titleTextColor
        font: TNFont.st2
    }
    Text {
        id: worldMapLink
        objectName: "regionWorldMap"
        anchors.right: parent.right
        anchors.rightMargin: 20
        y: (56 - height) / 2
        text: Lang.t("viewWorldMap")
        textFormat: Text.PlainText
        color: ThemManger.theme.titleTextColor
        font: TNFont.st4
        MouseArea { anchors.fill: parent; onClicked: view.controller.showWholeMap(true) }
    }

    // The whole picture, fitted to the window; the wheel zooms and a drag pans it.
    Rectangle {
        id: whole
        objectName: "wholeMap"
        anchors.fill: parent
        visible: view.controller.wholeMapShown
        color: ThemManger.theme.backgroundColor
        onVisibleChanged: if (visible) { wholeFlick.contentWidth = wholeFlick.width; wholeFlick.contentX = 0; wholeFlick.contentY = 0 }
        Flickable {
            id: wholeFlick
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, contentWidth * 1706.4 / 3200)
            boundsBehavior: Flickable.StopAtBounds
            Image {
                id: wholePicture
                width: wholeFlick.contentWidth
                height: width * 1706.4 / 3200
                y: (wholeFlick.contentHeight - height) / 2
                source: "qrc:/assets/images/map_whole.jpg"
                fillMode: Image.Stretch
                // The names on the whole map, each fitted inside its region's box.
                Repeater {
                    model: view.controller.regions
                    delegate: Text {
                        required property var modelData
                        readonly property real factor: wholePicture.width / view.controller.mapWidth
                        x: modelData.x * factor + 2
                        y: modelData.y * factor + 2
                        width: modelData.width * factor - 4
                        height: modelData.height * factor - 4
                        text: Lang.t(modelData.key)
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        // One line, drawn smaller where the name is wider than the box; where
                        // even the smallest legible size does not fit (a small window), the name
                        // waits until the wheel has zoomed the map in far enough.
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 8
                        font.pixelSize: 16
                        opacity: contentWidth <= width + 1 && contentHeight <= height + 1 ? 1 : 0
                        font.weight: Font.Bold
                        color: "white"
                        style: Text.Outline
                        styleColor: Qt.rgba(0, 0, 0, 0.6)
                    }
                }
            }
            WheelHandler {
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: function(event) {
                    const factor = event.angleDelta.y > 0 ? 1.15 : 1 / 1.15
                    const next = Math.max(wholeFlick.width, Math.min(wholeFlick.width * 6, wholeFlick.contentWidth * factor))
                    wholeFlick.resizeContent(next, Math.max(wholeFlick.height, next * 1706.4 / 3200), Qt.point(event.x, event.y))
                    wholeFlick.returnToBounds()
                }
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(0, parent.width - 2 * 50)
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            y: (56 - height) / 2
            text: Lang.t("worldMap")
            textFormat: Text.PlainText
            color: ThemManger.theme.titleTextColor
            font: TNFont.st2
        }
        Rectangle {
            objectName: "wholeMapBack"
            x: 10
            y: 13
            width: 30
            height: 30
            radius: 15
            color: ThemManger.theme.overlayButtonColor
            TintedIcon {
                anchors.centerIn: parent
                width: 10
                height: 19
                source: "qrc:/assets/images/backIcon.svg"
                color: ThemManger.theme.titleTextColor
            }
            MouseArea { anchors.fill: parent; onClicked: view.controller.showWholeMap(false) }
        }
    }
}
