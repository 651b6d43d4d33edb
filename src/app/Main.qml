import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Talvenor

// The root window: the route stack, the toast layer and the tap that ends editing.
ApplicationWindow {
    id: window
    title: "Talvenor"
    width: 390
    height: 844
    minimumWidth: 195
    minimumHeight: 422
    color: ThemManger.theme.backgroundColor
    font.family: "Noto Sans CJK SC"

    // Ends text editing when a tap lands where no control takes it.
    TapHandler {
        onTapped: window.contentItem.forceActiveFocus()
    }

    RouteStack {
        id: routeStack
        anchors.fill: parent
    }

    OverlayHost {
        anchors.fill: parent
    }

    ToastLayer {
        anchors.fill: parent
    }
}
