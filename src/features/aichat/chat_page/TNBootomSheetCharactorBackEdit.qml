import QtQuick
import Talvenor
import Talvenor.AiChat

// The supplementary setting of one chat and storyline: a free text of at most 4000 bytes that the
// AI adds to the character's settings. Loaded at every opening; sent only by "ack".
Column {
    id: sheet
    property int sheetId: 0
    property string botID
    property string storyLineID
    property string name
    property string type
    property bool isOfficial: false
    readonly property var theme: ThemManger.theme
    padding: ScreenUtil.w(18)
    spacing: ScreenUtil.w(12)
    readonly property real rowWidth: width - 2 * padding

    TNBootomSheetCharactorBackEditState {
        id: setting
        sheetId: sheet.sheetId
        botID: sheet.botID
        storyLineID: sheet.storyLineID
        type: sheet.type
        isOfficial: sheet.isOfficial
        Component.onCompleted: load()
        onTextChanged: if (field.text !== setting.text) field.text = setting.text
    }

    Item {
        width: sheet.rowWidth
        height: titleText.implicitHeight
        Text {
            id: titleText
            text: Lang.t("editSupplmentSettings")
            color: sheet.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(18); font.weight: Font.Bold
        }
        Text {
            objectName: "clearContent"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: Lang.t("clearContent")
            color: sheet.theme.accentTextColor
            font.pixelSize: ScreenUtil.sp(13)
            MouseArea { anchors.fill: parent; onClicked: setting.clear() }
        }
    }
    Text {
        width: sheet.rowWidth
        text: Lang.t("this_function_can_add_additional_settings_to_the_character")
        color: sheet.theme.bodyColor
        font.pixelSize: ScreenUtil.sp(12)
        wrapMode: Text.Wrap
    }
    Text {
        width: sheet.rowWidth
        text: "SL-" + sheet.storyLineID + "   " + sheet.name
        textFormat: Text.PlainText
        color: sheet.theme.titleTextColor
        font.pixelSize: ScreenUtil.sp(13)
        elide: Text.ElideRight
    }
    Text {
        visible: setting.loadFailed
        width: sheet.rowWidth
        text: Lang.t("loadFailedReload")
        color: sheet.theme.accentTextColor
        font.pixelSize: ScreenUtil.sp(12)
        wrapMode: Text.Wrap
        MouseArea { anchors.fill: parent; onClicked: setting.load() }
    }
    Rectangle {
        width: sheet.rowWidth
        height: ScreenUtil.w(200)
        radius: ScreenUtil.w(6)
        color: Qt.rgba(1, 1, 1, 0.06)
        LimitedTextArea {
            id: field
            objectName: "supplementField"
            anchors.fill: parent
            anchors.bottomMargin: ScreenUtil.w(22)
            maxBytes: setting.byteLimit
            onTextChanged: if (setting.text !== text) setting.text = text
        }
        Text {
            anchors.left: parent.left; anchors.bottom: parent.bottom; anchors.margins: ScreenUtil.w(6)
            text: Lang.t("useDefaultIfEmpty")
            color: sheet.theme.accentTextColor
            font.pixelSize: ScreenUtil.sp(11)
        }
        Text {
            objectName: "byteCounter"
            anchors.right: parent.right; anchors.bottom: parent.bottom; anchors.margins: ScreenUtil.w(6)
            text: setting.byteLength + "/" + setting.byteLimit
            color: setting.byteLength >= setting.byteLimit ? sheet.theme.accentTextColor : sheet.theme.bodyColor
            font.pixelSize: ScreenUtil.sp(11)
        }
    }
    Rectangle {
        objectName: "supplementAck"
        width: sheet.rowWidth
        height: ScreenUtil.w(55)
        color: "transparent"
        opacity: setting.loaded ? 1 : 0.4
        Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.2) }
        Text { anchors.centerIn: parent; text: Lang.t("ack"); color: sheet.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(16) }
        MouseArea { anchors.fill: parent; onClicked: setting.save() }
    }
}
