import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The layout of the shared sheets: a scrolling body (the children), the bottom bar, and a space
// as high as an on-screen keyboard (none on a desktop).
Item {
    id: layout
    property real horizontalPadding: ScreenUtil.w(18)
    property real verticalPadding: ScreenUtil.w(10)
    property string barLabel
    property int sheetId: 0
    default property alias content: body.data
    signal barTapped()
    // Qt.inputMethod is typed as a plain QObject for the 6.4 linter.
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable type

    implicitHeight: body.implicitHeight + 2 * verticalPadding + bar.height + keyboardHeight

    Flickable {
        id: scroller
        x: layout.horizontalPadding
        y: layout.verticalPadding
        width: parent.width - 2 * layout.horizontalPadding
        height: parent.height - bar.height - layout.keyboardHeight - 2 * layout.verticalPadding
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: body
            width: scroller.width
        }
    }
    SheetBottomBar {
        id: bar
        width: parent.width
        y: parent.height - height - layout.keyboardHeight
        label: layout.barLabel
        onTapped: layout.barTapped()
    }
}
