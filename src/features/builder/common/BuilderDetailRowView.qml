import QtQuick
import Talvenor

// One detail field: its title (with "*" when required) over a box that shows the value, or the
// example while the value is blank. A tap asks to edit it.
Column {
    id: row
    property string title
    property bool required: false
    property string value
    property string example
    property bool showExample: true
    signal tapped()
    spacing: ScreenUtil.h(8)

    BuilderLabel {
        width: row.width
        text: row.title
        required: row.required
    }
    BuilderBox {
        width: row.width
        height: Math.max(ScreenUtil.h(40), shown.implicitHeight + ScreenUtil.h(20))
        Text {
            id: shown
            objectName: "detailShown"
            x: ScreenUtil.w(12)
            width: parent.width - 2 * x
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool blank: row.value.trim().length === 0
            text: blank ? (row.showExample ? row.example : "") : row.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 6
            elide: Text.ElideRight
            // A filled value reads in the text colour; only the example is grey.
            color: blank ? ThemManger.theme.secondaryTextColor : ThemManger.theme.titleTextColor
            opacity: blank ? 0.7 : 1
            font.pixelSize: ScreenUtil.sp(13)
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: row.tapped()
        }
    }
}
