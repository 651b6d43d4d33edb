import QtQuick
import Talvenor

// The rounded field box of the forms.
Rectangle {
    radius: ScreenUtil.w(8)
    color: ThemManger.theme.widgetColor
}
