import QtQuick
import Talvenor

// Base of page views: palette background, the standard app bar and the body. Subclasses put
// their content as children (the body) and may change the hooks below.
FocusScope {
    id: page
    property bool needScaffold: true
    property bool needAppBar: true
    property bool bodyBehindAppBar: false
    property string pageName: ""
    property list<Item> barActions
    property Component customAppbar: null
    // The back action of the standard bar; going back one route by default.
    property var backIconClick: function() { Navigator.back() }

    default property alias content: body.data
    // By the bar's own condition, not its `visible`: that also turns false while the page is hidden
    // under another one, and the body (and the list in it) would change its size meanwhile.
    readonly property real appBarHeight: page.needScaffold && page.needAppBar && page.customAppbar === null ? appBar.height : 0

    Rectangle {
        anchors.fill: parent
        visible: page.needScaffold
        color: ThemManger.theme.backgroundColor
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.topMargin: page.needScaffold && page.needAppBar && !page.bodyBehindAppBar ? page.appBarHeight + page.topInset : 0
        // A list scrolled up stops at the bar instead of running over the page's title.
        clip: anchors.topMargin > 0
    }

    readonly property real topInset: 0

    Loader {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        active: page.needScaffold && page.needAppBar && page.customAppbar !== null
        sourceComponent: page.customAppbar
    }

    BaseAppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: page.needScaffold && page.needAppBar && page.customAppbar === null
        title: page.pageName
        // A list of items given to a list of items; the 6.4 linter compares the list types apart.
        actions: page.barActions // qmllint disable type
        onBackClicked: page.backIconClick.call(page)
    }
}
