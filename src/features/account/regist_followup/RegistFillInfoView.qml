import QtQuick
import Talvenor
import Talvenor.Account

// The basic-information form that may follow a registration.
TNBaseGetXView {
    id: root
    required property RegistFillInfoController controller

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + ScreenUtil.h(40)
        clip: true
        Column {
            id: form
            x: ScreenUtil.w(24)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(12)
            Text { text: Lang.t("fill_in_your_basic_information"); color: "white"; font.pixelSize: ScreenUtil.sp(18); font.weight: Font.Bold }
            AccountAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                overlaySource: root.controller.avatarUrl
                badge: true
                onTapped: root.controller.selectAvata()
            }
            AccountFieldLabel { text: Lang.t("sex") }
            AccountGenderTiles {
                selected: root.controller.selectedGender
                names: root.controller.genderOptions
                onChosen: (code) => root.controller.selectedGender = code
            }
            AccountFieldLabel { text: Lang.t("account_nickname") }
            AccountTextField {
                width: parent.width
                property string kept: ""
                ByteLengthLimitingTextInputFormatter { id: nameLimit; maxBytes: 300 }
                onTextEdited: {
                    if (!nameLimit.accepts(text)) { text = kept } else { kept = text }
                }
            }
            AccountFieldLabel { text: Lang.t("introduction") }
            Rectangle {
                width: parent.width
                height: ScreenUtil.h(80)
                radius: ScreenUtil.w(12)
                color: ThemManger.theme.widgetColor
                ByteLengthLimitingTextInputFormatter { id: introLimit; maxBytes: 2000 }
                TextEdit {
                    anchors { fill: parent; margins: ScreenUtil.w(10) }
                    property string kept: ""
                    wrapMode: TextEdit.Wrap
                    color: ThemManger.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(14)
                    textFormat: TextEdit.PlainText
                    onTextChanged: {
                        if (text === kept) return
                        if (!introLimit.accepts(text)) { text = kept } else { kept = text }
                    }
                }
            }
            AccountGradientButton { width: parent.width; title: Lang.t("complete"); onClicked: root.controller.commitInfos() }
        }
    }
}
