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
    // Controls without a size of their own follow the window and the app-wide text scale.
    font.pixelSize: ScreenUtil.sp(14)

    RouteStack {
        id: routeStack
        anchors.fill: parent
    }

    NewMessageBanner {
        anchors.fill: parent
    }

    OverlayHost {
        anchors.fill: parent
        backdrop: routeStack
    }

    ToastLayer {
        anchors.fill: parent
    }
}
