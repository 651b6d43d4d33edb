import QtQuick
import Talvenor

// One page of the route stack: loads the route's view with its controller, or the placeholder.
// A focus scope: the stack gives the page on top the focus, and the page hands it on to the
// piece its view focused (a field that opens ready for typing), also when the page is back on
// top after the one above it closed.
FocusScope {
    id: host
    property int pageId: 0
    property string viewUrl: ""
    property QtObject pageController: null
    property string routeName: ""
    property var routeArguments
    property int transitionKind: 0
    property bool detached: false

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        Component.onCompleted: {
            if (host.viewUrl.length > 0)
                loader.setSource(host.viewUrl, { controller: host.pageController })
            else
                loader.setSource("qrc:/Talvenor/framework/PlaceholderView.qml",
                                 { routeName: host.routeName, routeArguments: host.routeArguments })
        }
    }

    Component.onCompleted: Navigator.viewAttached(host.pageId)
    Component.onDestruction: Navigator.viewDestroyed(host.pageId)
}
