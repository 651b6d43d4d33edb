import QtQuick
import Talvenor

// One entry of the me tab: the title at the top left, a picture or the arrow at the bottom right.
Rectangle {
    id: card
    property string title
    property url corner: "qrc:/assets/images/enterIcon.svg"
    property real cornerSize: ScreenUtil.w(16)
    signal clicked()
    radius: ScreenUtil.w(12)
    color: hover.hovered ? Qt.lighter(ThemManger.theme.widgetColor, 1.15) : ThemManger.theme.widgetColor
    activeFocusOnTab: true
    Keys.onReturnPressed: card.clicked()
    Keys.onSpacePressed: card.clicked()
    border.width: activeFocus ? 1 : 0
    border.color: ThemManger.theme.gradientBEnd

    Text {
        x: ScreenUtil.w(14)
        y: ScreenUtil.w(12)
        width: parent.width - 2 * x
        text: card.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: ThemManger.theme.titleTextColor
        font: TNFont.st4
    }
    TintedIcon {
        anchors { right: parent.right; bottom: parent.bottom; margins: ScreenUtil.w(12) }
        width: card.cornerSize
        height: width
        source: card.corner
        color: ThemManger.theme.secondaryTextColor
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TNTap { onTapped: card.clicked() }
}
