import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// A list that refreshes when pulled down past its top and loads the next page when scrolled to
// its end. A mouse wheel does not pull, so F5 / Ctrl+R (while the list is shown) and the refresh
// control at the top right refresh too. The control has a strip of its own above the first row,
// and hides once the list scrolls, so it never lies over a row. The page answers refreshRequested / loadRequested and ends each state through
// `refreshState` (refreshCompleted, refreshFailed, loadComplete, loadNoMore, loadFailed).
ListView {
    id: list
    property alias refreshState: refreshState
    property bool enableRefresh: true
    property bool enableLoad: true
    property string noMoreText: Lang.t("iHaveBottomLine")
    // Room above everything for a header laid over the list (a collapsing header); the refresh
    // strip and control show below it.
    property real headerRoom: 0
    signal refreshRequested()
    signal loadRequested()

    clip: true
    boundsBehavior: Flickable.DragOverBounds
    focus: true
    ScrollBar.vertical: ScrollBar {}

    TNRefreshState {
        id: refreshState
        noMoreText: list.noMoreText
        enableLoad: list.enableLoad
        onRefreshRequested: list.refreshRequested()
        onLoadRequested: list.loadRequested()
    }

    // The strip above the first row that holds the refresh control.
    readonly property real controlRoom: enableRefresh ? ScreenUtil.w(36) : 0
    // Where that strip starts, for a list whose top margin also holds something over it.
    property real refreshControlTop: 0
    topMargin: controlRoom + headerRoom
    readonly property bool atRest: contentY <= originY - topMargin + 1
    function requestRefresh() { refreshState.requestRefresh() }
    Component.onCompleted: TNKeyScope.addRefreshTarget(list)

    readonly property real pullDistance: Math.max(0, originY - topMargin - contentY)
    property real endPull: 0
    // Measured against the content without the footer, so the footer showing does not change it.
    onContentYChanged: endPull = Math.max(0, contentY + height - (originY + contentHeight - (footerItem ? footerItem.height : 0)))
    readonly property bool refreshing: refreshState.refreshState === TNRefreshState.Refreshing

    onPullDistanceChanged: if (enableRefresh && dragging) refreshState.pulledDown(pullDistance)
    onEndPullChanged: if (enableLoad && dragging && contentHeight > height) refreshState.pulledUp(endPull)
    onDraggingChanged: if (!dragging) refreshState.released()
    onAtYEndChanged: if (atYEnd && count > 0 && contentHeight > height && !dragging) refreshState.reachedEnd()

    // The header strip shows while pulled and while refreshing.
    TNRefreshHeader {
        id: headerStrip
        objectName: "refreshHeader"
        parent: list
        width: list.width
        y: list.headerRoom > 0 ? list.headerRoom + list.pullDistance
                               : (list.refreshing ? 0 : Math.min(0, list.pullDistance - height))
        z: 2
        visible: list.enableRefresh && (list.pullDistance > 0 || refreshState.refreshState !== TNRefreshState.RefreshIdle)
        state: refreshState
    }

    // The 6.4 linter reports ids of this file read inside the component below as unqualified;
    // they resolve at run time. The components are made by loaders and views in their own
    // contexts, so the pragma that would declare the binding (ComponentBehavior: Bound) cannot be used.
    // qmllint disable unqualified
    footer: Item {
        width: list.width
        // Sized by its own condition: `visible` also turns false while the page is hidden under
        // another one, and a list scrolled to its end would move back by the strip meanwhile.
        height: footerStrip.shown ? footerStrip.height : 0
        TNRefreshFooter {
            id: footerStrip
            objectName: "refreshFooter"
            width: parent.width
            readonly property bool shown: list.enableLoad && list.count > 0
                                          && (refreshState.loadState !== TNRefreshState.LoadIdle || list.endPull > 0)
            visible: shown
            state: refreshState
        }
    }
    // qmllint enable unqualified

    HoverHandler { id: listHover }

    // The visible refresh control: shown while the pointer is over the list (or a refresh runs),
    // so it never hides the first row's text otherwise.
    Rectangle {
        objectName: "refreshButton"
        parent: list
        visible: list.enableRefresh && (list.atRest || list.refreshing)
        z: 3
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: ScreenUtil.w(4)
        anchors.topMargin: list.headerRoom + list.refreshControlTop + ScreenUtil.w(4)
        width: ScreenUtil.w(28)
        height: width
        radius: width / 2
        color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.6)
        opacity: hover.hovered || list.refreshing ? 1 : (listHover.hovered ? 0.6 : 0)
        Behavior on opacity { NumberAnimation { duration: 120 } }
        Text {
            anchors.centerIn: parent
            text: "\u21BB"
            textFormat: Text.PlainText
            color: ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(16)
        }
        HoverHandler { id: hover }
        // Takes the press, so the row under the control does not open as well.
        MouseArea {
            anchors.fill: parent
            onClicked: refreshState.requestRefresh()
        }
        ToolTip.visible: hover.hovered
        ToolTip.text: Lang.t("refresh")
    }
}
