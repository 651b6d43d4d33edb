import QtQuick
import Talvenor

// A framed one-line text field of the administration pages; Enter runs `accepted`.
Rectangle {
    id: frame
    property alias text: field.text
    property alias acceptedText: field.acceptedText
    property alias placeholderText: field.placeholderText
    property alias maxBytes: field.maxBytes
    property alias fieldName: field.objectName
    // Takes the keys once the page has come in.
    property bool autoFocus: false
    signal accepted()
    readonly property var theme: ThemManger.theme

    implicitHeight: ScreenUtil.w(44)
    radius: ScreenUtil.w(6)
    color: theme.widgetColor

    function setText(value) {
        field.acceptedText = value
        field.text = value
    }
    function focusField() { field.forceActiveFocus() }

    Timer {
        interval: 350
        running: frame.autoFocus
        onTriggered: field.forceActiveFocus()
    }
    LimitedTextField {
        id: field
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(10)
        anchors.rightMargin: ScreenUtil.w(10)
        onAccepted: frame.accepted()
    }
}
