import QtQuick
import QtQuick.Controls
import Talvenor

// A one-line input of the account pages: rounded, filled with the palette's widget colour,
// optionally obscured, with an accent frame while `error` is set.
TextField {
    id: field
    property bool error: false
    property bool obscured: false
    implicitHeight: ScreenUtil.h(46)
    leftPadding: ScreenUtil.w(14)
    rightPadding: ScreenUtil.w(14)
    color: ThemManger.theme.titleTextColor
    placeholderTextColor: ThemManger.theme.secondaryTextColor
    selectionColor: ThemManger.theme.accentColor
    font.pixelSize: ScreenUtil.sp(14)
    verticalAlignment: TextInput.AlignVCenter
    echoMode: obscured ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"
    inputMethodHints: obscured ? Qt.ImhHiddenText | Qt.ImhNoPredictiveText : Qt.ImhNone
    background: Rectangle {
        radius: ScreenUtil.w(12)
        color: ThemManger.theme.widgetColor
        border.width: field.error ? 1.5 : (field.activeFocus ? 1 : 0)
        border.color: field.error ? ThemManger.theme.accentColor : Qt.rgba(1, 1, 1, 0.25)
    }
}
