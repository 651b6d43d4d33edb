import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// One world-book entry: the key on one line, the value as a long text; "ack" hands both back.
TNBaseGetXView {
    id: root
    objectName: "aibookItemView"
    required property CreateStorylineAibookItemController controller
    pageName: Lang.t("world_book")
    backIconClick: function() { root.controller.backIconClick() }
    focus: true
    Keys.onEscapePressed: root.controller.showSaveTip()

    Connections {
        target: root.controller
        function onKeyboardDismissRequested() { root.forceActiveFocus() }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.h(60)
        clip: true
        Column {
            id: column
            x: ScreenUtil.w(16)
            y: ScreenUtil.h(12)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(14)
            BuilderBox {
                width: parent.width; height: ScreenUtil.h(48)
                TextField {
                    objectName: "aibookKeyField"
                    anchors.fill: parent
                    leftPadding: ScreenUtil.w(12)
                    background: null
                    selectByMouse: true
                    color: ThemManger.theme.titleTextColor
                    placeholderText: Lang.t("world_book_entry_key_hint")
                    placeholderTextColor: ThemManger.theme.secondaryTextColor
                    font.pixelSize: ScreenUtil.sp(14)
                    text: root.controller.keyText
                    onTextChanged: root.controller.keyText = text
                    Keys.onEscapePressed: root.controller.showSaveTip()
                }
            }
            BuilderBox {
                width: parent.width
                height: Math.min(ScreenUtil.h(460), root.height - ScreenUtil.h(240))
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: ScreenUtil.w(6)
                    TextArea {
                        objectName: "aibookValueField"
                        background: null
                        wrapMode: TextEdit.Wrap
                        selectByMouse: true
                        color: ThemManger.theme.bodyColor
                        placeholderText: Lang.t("world_book_entry_value_hint")
                        placeholderTextColor: ThemManger.theme.secondaryTextColor
                        font.pixelSize: ScreenUtil.sp(14)
                        text: root.controller.valueText
                        onTextChanged: root.controller.valueText = text
                        Keys.onEscapePressed: root.controller.showSaveTip()
                    }
                }
            }
            TnGradientButton {
                objectName: "aibookAck"
                anchors.horizontalCenter: parent.horizontalCenter
                title: Lang.t("ack")
                onTapped: root.controller.confirm()
            }
        }
    }
}
