import QtQuick
import Talvenor

// One page of the route stack: loads the route's view with its controller, or the placeholder.
Item {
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
