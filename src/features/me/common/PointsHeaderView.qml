import QtQuick
import Talvenor

// The creator-points balance above the mall's pages: the label at the left, the balance at the right.
Rectangle {
    id: header
    property string balance: "0"
    height: ScreenUtil.w(56)
    radius: ScreenUtil.w(12)
    color: ThemManger.theme.widgetColor

    Text {
        anchors { left: parent.left; leftMargin: ScreenUtil.w(16); verticalCenter: parent.verticalCenter
                  right: amount.left; rightMargin: ScreenUtil.w(8) }
        text: Lang.t("current_ai_creator_points")
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: ThemManger.theme.titleTextColor
        font: TNFont.st4
    }
    GradientText {
        id: amount
        objectName: "mallBalance"
        anchors { right: parent.right; rightMargin: ScreenUtil.w(16); verticalCenter: parent.verticalCenter }
        width: Math.min(implicitWidth, header.width / 2)
        text: header.balance
        font: TNFont.st2
    }
}
