pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// The three gender choices (woman 0, man 1, other 2); the chosen one is framed and drawn in the
// palette gradient. Any other code highlights none.
Row {
    id: choices
    property int selected: 2
    signal chosen(int code)
    spacing: ScreenUtil.w(20)
    Repeater {
        model: [["female", "woman"], ["male", "man"], ["gender_other", "other"]]
        delegate: Column {
            id: choice
            required property var modelData
            required property int index
            objectName: "gender" + index
            spacing: ScreenUtil.h(6)
            Item {
                width: ScreenUtil.w(64); height: ScreenUtil.w(56)
                BuilderBox { anchors.fill: parent }
                GradientBorder {
                    anchors.fill: parent
                    visible: choices.selected === choice.index
                    radius: ScreenUtil.w(8)
                    borderWidth: 1.5
                }
                GradientIcon {
                    anchors.centerIn: parent
                    width: ScreenUtil.w(28); height: width
                    source: "qrc:/assets/images/" + choice.modelData[0] + ".png"
                    gradient: choices.selected === choice.index
                    tint: ThemManger.theme.white
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: choices.chosen(choice.index)
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Lang.t(choice.modelData[1])
                textFormat: Text.PlainText
                color: ThemManger.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
    }
}
