pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// A list row with actions: dragging it toward its start shows them at its end, a right click or
// a long press opens them as a menu. A click on the closed row is `tapped`; a click on the open
// row closes it. One row of the window is open at a time and a press elsewhere closes it.
// Each action is { action: the name `actionTriggered` passes, text: its label, color }.
SwipeDelegate {
    id: row
    property var actions: []
    // The actions' strip: its width and its inset from the row's end, top and bottom.
    property real actionsWidth: width / 2
    property real actionsInsetX: 0
    property real actionsInsetY: 0
    property real actionsRadius: 0
    signal actionTriggered(string action)
    signal tapped()

    function closeSwipe() { swipe.close() }
    function openMenu() {
        if (row.actions.length === 0)
            return
        TNSwipeRows.closeOpen()
        menu.popup()
    }
    function trigger(action: string) {
        swipe.close()
        row.actionTriggered(action)
    }

    swipe.enabled: actions.length > 0
    swipe.onOpened: TNSwipeRows.opened(row)
    swipe.onClosed: TNSwipeRows.closed(row)
    Component.onDestruction: TNSwipeRows.closed(row)

    onClicked: {
        if (swipe.position !== 0)
            swipe.close()
        else
            row.tapped()
    }
    onPressAndHold: openMenu()

    // A TapHandler on the delegate itself never sees the right button, so an area takes it.
    MouseArea {
        objectName: "rowMenuArea"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: row.openMenu()
    }

    // The room the content makes for the actions as it slides. The actions themselves lie over
    // it (below), among the row's own children: pressed there, an action takes its press as any
    // tap does, also when the pointer drifts a little before the release, which a press on the
    // swipe's own item does not survive.
    swipe.right: Item {
        // The item outlives its row for a moment when the row goes away.
        anchors.right: parent ? parent.right : undefined
        width: row.actionsWidth + row.actionsInsetX
        height: row.height
    }

    Item {
        id: strip
        objectName: "swipeActions"
        // Hidden whenever the row lies closed, so the actions never show through its content.
        visible: row.swipe.position !== 0
        z: 3
        width: row.actionsWidth + row.actionsInsetX
        height: row.height
        // Follows the content: fully in view when the row is open.
        x: row.width + row.swipe.position * width
        Row {
            anchors.fill: parent
            anchors.rightMargin: row.actionsInsetX
            anchors.topMargin: row.actionsInsetY
            anchors.bottomMargin: row.actionsInsetY
            Repeater {
                model: row.actions
                delegate: Rectangle {
                    id: action
                    required property var modelData
                    required property int index
                    objectName: "swipeAction_" + modelData.action
                    width: row.actions.length > 0 ? row.actionsWidth / row.actions.length : 0
                    height: strip.height - 2 * row.actionsInsetY
                    color: modelData.color
                    radius: row.actionsRadius
                    Text {
                        anchors.centerIn: parent
                        width: parent.width - ScreenUtil.w(4)
                        horizontalAlignment: Text.AlignHCenter
                        text: action.modelData.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        // Whatever the action's fill, its label reads on it.
                        color: ThemManger.textOn(action.modelData.color)
                        font.pixelSize: ScreenUtil.sp(13)
                    }
                    TNTap { onTapped: row.trigger(action.modelData.action) }
                }
            }
        }
    }

    TNMenu {
        id: menu
        objectName: "rowMenu"
        Instantiator {
            model: row.actions
            delegate: TNMenuItem {
                required property var modelData
                objectName: "rowMenu_" + modelData.action
                text: modelData.text
                onTriggered: row.actionTriggered(modelData.action)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
