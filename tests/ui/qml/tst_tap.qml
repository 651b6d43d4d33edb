import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Talvenor

// The shared tap pressed with the mouse inside a Flickable and a ListView, with a pointer that
// wobbles a pixel or two between press and release as a hand on a mouse does: on a text, on a
// plain box, on a card and on a toggle inside the card, and on a text over a card. Each press acts
// once, on the piece pressed alone; a drag that starts on a piece scrolls and taps nothing.
Item {
    id: root
    width: 390
    height: 844

    property var taps: ({})
    function count(name) { const t = root.taps; t[name] = (t[name] || 0) + 1; root.taps = t }

    // What lies under the scrollers: a tap that reaches it has gone through.
    MouseArea { anchors.fill: parent; z: -1; onClicked: root.count("beneath") }

    Flickable {
        id: scroller
        width: parent.width
        height: 400
        clip: true
        contentHeight: column.height + 1200
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            // Low enough that a drag upwards from its first piece stays in the window.
            y: 160
            width: parent.width
            spacing: 10
            Text {
                id: idText
                text: "ID:10001"
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: root.count("idText") }
            }
            Rectangle {
                id: card
                width: 300; height: 80
                color: "grey"
                TNTap { onTapped: root.count("card") }
                Text { id: cardTitle; x: 10; y: 10; text: "A card" }
                Rectangle {
                    id: toggle
                    x: 240; y: 20; width: 40; height: 40
                    TNTap { onTapped: root.count("toggle") }
                }
                Text {
                    id: author
                    x: 10; y: 50
                    text: "By: someone"
                    TNTap { onTapped: root.count("author") }
                }
            }
        }
    }

    ListView {
        id: rows
        y: 420
        width: parent.width
        height: 300
        clip: true
        model: 40
        delegate: Rectangle {
            id: row
            required property int index
            objectName: "row" + index
            width: rows.width
            height: 50
            color: index % 2 ? "white" : "lightgrey"
            TNTap { onTapped: root.count("row" + row.index) }
            Text {
                objectName: "rowText" + row.index
                anchors.verticalCenter: parent.verticalCenter
                x: 10
                text: "Row " + row.index
            }
            Text {
                objectName: "rowAction" + row.index
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                text: "Unblock"
                TNTap { onTapped: root.count("action" + row.index) }
            }
        }
    }

    TestCase {
        name: "SharedTap"
        when: windowShown

        function findByName(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findByName(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        // A click at the item's centre; with `wobble` the pointer drifts two pixels while down.
        function click(item, wobble) {
            const x = item.width / 2, y = item.height / 2
            mouseMove(item, x, y)
            mousePress(item, x, y)
            if (wobble) {
                mouseMove(item, x + 1, y + 1, 10)
                mouseMove(item, x + 2, y - 1, 10)
            }
            mouseRelease(item, x + (wobble ? 2 : 0), y - (wobble ? 1 : 0), Qt.LeftButton, Qt.NoModifier, 40)
            // Apart, so that two clicks never make a double click.
            wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        }

        function init() {
            scroller.contentY = 0
            rows.positionViewAtBeginning()
            root.taps = {}
            wait(50)
        }

        function test_onePressOneAction_data() {
            return [
                { tag: "still", wobble: false },
                { tag: "wobbling", wobble: true }
            ]
        }
        function test_onePressOneAction(data) {
            const pieces = [
                { item: idText, name: "idText" },
                { item: cardTitle, name: "card" },
                { item: toggle, name: "toggle" },
                { item: author, name: "author" },
                { item: findByName(rows, "rowText1"), name: "row1" },
                { item: findByName(rows, "rowAction2"), name: "action2" }
            ]
            for (const piece of pieces) {
                verify(piece.item, piece.name)
                root.taps = {}
                click(piece.item, data.wobble)
                compare(JSON.stringify(root.taps), JSON.stringify({ [piece.name]: 1 }), piece.name)
            }
        }

        // The same pieces after the scroller moved: the press still lands where the pointer is.
        function test_afterScrolling() {
            rows.positionViewAtIndex(20, ListView.Beginning)
            wait(50)
            const action = findByName(rows, "rowAction21")
            verify(action)
            click(action, true)
            compare(JSON.stringify(root.taps), JSON.stringify({ action21: 1 }))
        }

        // A drag that starts on a tappable piece scrolls its list and taps nothing.
        function test_dragScrollsAndTapsNothing_data() {
            return [
                { tag: "on a text", list: "scroller", target: "idText" },
                { tag: "on a card", list: "scroller", target: "card" },
                { tag: "on a row", list: "rows", target: "rowText3" }
            ]
        }
        function test_dragScrollsAndTapsNothing(data) {
            const list = data.list === "scroller" ? scroller : rows
            const target = data.target === "idText" ? idText : data.target === "card" ? card : findByName(rows, data.target)
            verify(target)
            const p = target.mapToItem(list, target.width / 2, target.height / 2)
            const before = list.contentY
            mousePress(list, p.x, p.y)
            for (let k = 1; k <= 10; ++k)
                mouseMove(list, p.x, p.y - 12 * k, 16)
            mouseRelease(list, p.x, p.y - 120, Qt.LeftButton, Qt.NoModifier, 16)
            tryVerify(() => !list.moving, 3000)
            verify(list.contentY > before + 60, "the list scrolled: " + list.contentY)
            compare(JSON.stringify(root.taps), "{}")
        }
    }
}
