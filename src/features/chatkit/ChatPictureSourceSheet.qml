pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// Where a picture for the chat comes from: full-width rows of 40 units on the palette's
// background; a tap closes the sheet and runs the row's choice ("cancel" only closes it).
Rectangle {
    id: sheet
    property int sheetId: 0
    // The rows' keys, in order; each is also its translation key.
    property var rows: []
    readonly property var theme: ThemManger.theme
    color: theme.backgroundColor
    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        Repeater {
            model: sheet.rows
            delegate: Item {
                id: row
                required property string modelData
                objectName: "sheetRow_" + modelData
                width: column.width
                height: ScreenUtil.w(40)
                Text {
                    anchors.centerIn: parent
                    text: Lang.t(row.modelData)
                    textFormat: Text.PlainText
                    color: sheet.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(15)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: TNbottomsheet.closeAndRun(sheet.sheetId, row.modelData)
                }
            }
        }
    }
}
