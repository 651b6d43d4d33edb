pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Discovery

// A character's relations: its avatar in the middle, the related characters around it, a line to
// the selected one and a panel that names and describes the relation.
TNBaseGetXView {
    id: view
    required property RolesRelationsController controller
    pageName: Lang.tf("related_roles_of", [controller.selfName])

    readonly property real unit: ScreenUtil.w(1)
    readonly property var places: view.controller.places(width, unit)

    component Avatar: TNAvatar {
        width: 100 * view.unit
        height: width
    }

    EmptyView {
        objectName: "relationsEmpty"
        visible: view.controller.relations.length === 0
        anchors.fill: parent
        message: Lang.t("no_relations")
        space: 150
    }

    Item {
        id: figure
        visible: view.controller.relations.length > 0
        width: parent.width
        height: 500 * view.unit
        Canvas {
            id: line
            anchors.fill: parent
            property point target: {
                const p = view.places[view.controller.selectedIndex]
                return p ? Qt.point(p.x + 50 * view.unit, p.y + 50 * view.unit) : Qt.point(width / 2, height / 2)
            }
            onTargetChanged: requestPaint()
            onWidthChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = ThemManger.theme.white
                ctx.lineWidth = 1
                ctx.beginPath()
                ctx.moveTo(width / 2, height / 2)
                ctx.lineTo(target.x, target.y)
                ctx.stroke()
            }
        }
        Avatar {
            objectName: "relationsSelf"
            anchors.centerIn: parent
            link: view.controller.selfAvatar
            name: view.controller.selfName
        }
        Repeater {
            model: view.controller.relations
            delegate: Item {
                id: related
                required property var modelData
                required property int index
                objectName: "relation" + related.index
                x: view.places[related.index] ? view.places[related.index].x : 0
                y: view.places[related.index] ? view.places[related.index].y : 0
                width: 100 * view.unit
                height: width
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -3
                    radius: width / 2
                    color: "transparent"
                    border.width: view.controller.selectedIndex === related.index ? 2 : 0
                    border.color: ThemManger.theme.gradientBEnd
                }
                Avatar { anchors.fill: parent; link: related.modelData.avatar; name: related.modelData.name }
                TNTap { onTapped: view.controller.selectedIndex = related.index }
            }
        }
    }

    Rectangle {
        objectName: "relationsPanel"
        visible: view.controller.relations.length > 0
        x: 10 * view.unit
        width: parent.width - 20 * view.unit
        height: 160 * view.unit
        y: parent.height - 14 * view.unit - height
        radius: 6
        color: Qt.rgba(0, 0, 0, 0.2)
        Column {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10
            Row {
                id: names
                width: parent.width
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.controller.selfName
                    textFormat: Text.PlainText
                    color: ThemManger.theme.titleTextColor
                    font: TNFont.st3medium
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    GradientText {
                        objectName: "relationLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: view.controller.selectedLabel
                        font: TNFont.st5
                    }
                    Rectangle {
                        width: 82
                        height: 2
                        color: ThemManger.theme.titleTextColor
                    }
                }
                Text {
                    objectName: "relationName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, names.width - x)
                    text: view.controller.selectedName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: ThemManger.theme.titleTextColor
                    font: TNFont.st3medium
                }
            }
            Flickable {
                width: parent.width
                height: parent.height - names.height - 10
                contentHeight: desc.implicitHeight
                clip: true
                Text {
                    id: desc
                    objectName: "relationDesc"
                    width: parent.width
                    text: view.controller.selectedDesc
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 30
                    elide: Text.ElideRight
                    color: ThemManger.theme.bodyColor
                    font: TNFont.st4medium
                }
            }
        }
    }
}
