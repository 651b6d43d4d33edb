pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A menu sheet of the chat: a title, then one row per option (name over description, the arrow
// at the right); a tap anywhere on a row closes the sheet and runs the option. It draws three
// sheets: the memory reset sheet (TNBootomSheetRest), the save-slot sheet (TNBottomSheetArchive)
// and the player-settings chooser (TNBottomSheetBackSettingChoose); their rows and actions are
// set by their openers in ai_chat_tool_sheets.cpp.
Column {
    id: sheet
    property int sheetId: 0
    property string title
    // [{"id", "title", "desc", "stay"}], titles and descriptions as translation keys
    property var rows: []
    readonly property var theme: ThemManger.theme
    padding: ScreenUtil.w(18)
    spacing: ScreenUtil.w(17)

    Text {
        text: Lang.t(sheet.title)
        color: sheet.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(18)
        font.weight: Font.Bold
    }
    Repeater {
        model: sheet.rows
        delegate: Item {
            id: row
            required property var modelData
            objectName: "sheetRow_" + modelData.id
            width: sheet.width - 2 * sheet.padding
            height: texts.implicitHeight
            Column {
                id: texts
                anchors.left: parent.left
                anchors.right: arrow.left
                anchors.rightMargin: ScreenUtil.w(10)
                spacing: ScreenUtil.w(2)
                Text {
                    width: parent.width
                    text: Lang.t(row.modelData.title)
                    color: sheet.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(16)
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: Lang.t(row.modelData.desc)
                    color: sheet.theme.bodyColor
                    font.pixelSize: ScreenUtil.sp(12)
                    wrapMode: Text.Wrap
                }
            }
            TintedIcon {
                id: arrow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(8)
                height: ScreenUtil.w(14)
                source: "qrc:/assets/images/enterIcon.svg"
                color: sheet.theme.titleTextColor
            }
            MouseArea {
                anchors.fill: parent
                // A row whose option opens a page over the sheet keeps the sheet open beneath it.
                onClicked: row.modelData.stay ? TNbottomsheet.runAction(sheet.sheetId, row.modelData.id)
                                              : TNbottomsheet.closeAndRun(sheet.sheetId, row.modelData.id)
            }
        }
    }
    Item { width: 1; height: ScreenUtil.w(20) }
}
