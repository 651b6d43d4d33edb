import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Conversations

// The notices page: system and reward notices in one list, newest first.
TNBaseGetXView {
    id: view
    required property AnnouncementController controller
    pageName: Lang.t("notification")
    barActions: [
        Text {
            objectName: "readAllNotis"
            text: Lang.t("readAllNotis")
            textFormat: Text.PlainText
            color: ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            TNTap { onTapped: view.controller.readAllNotis() }
        }
    ]

    Image {
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Initial
        anchors.horizontalCenter: parent.horizontalCenter
        y: 200
        width: 150
        height: 150
        source: "qrc:/assets/images/pxRunning.svg"
        sourceSize.width: 300
        sourceSize.height: 300
    }

    EmptyView {
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Nothing
        anchors.fill: parent
        space: 150
    }

    TNRefreshList {
        id: list
        objectName: "noticeList"
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Normal
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(15)
        anchors.rightMargin: ScreenUtil.w(15)
        topMargin: ScreenUtil.w(10)
        spacing: ScreenUtil.w(10)
        enableLoad: false
        model: view.controller.notices
        onRefreshRequested: view.controller.refreshData()
        Connections {
            target: view.controller
            function onRefreshingChanged() {
                if (!view.controller.refreshing && list.refreshing)
                    list.refreshState.refreshCompleted()
            }
        }

        // The 6.4 linter reports ids of this file read inside the component below as unqualified;
        // they resolve at run time. The components are made by loaders and views in their own
        // contexts, so the pragma that would declare the binding (ComponentBehavior: Bound) cannot be used.
        // qmllint disable unqualified
        delegate: Loader {
            id: cell
            required property int index
            required property string kind
            required property string title
            required property string content
            required property string date
            required property string sponsorId
            required property string amount
            required property string message
            required property bool isRead
            width: list.width
            sourceComponent: kind === "system" ? systemRow : rewardRow
            TNTap { onTapped: view.controller.itemClick(cell.index) }
            Component {
                id: systemRow
                AnnouncementSystemView {
                    width: cell.width
                    title: cell.title
                    content: cell.content
                    date: cell.date
                    isRead: cell.isRead
                }
            }
            Component {
                id: rewardRow
                AnnouncementRewardView {
                    width: cell.width
                    sponsorId: cell.sponsorId
                    amount: cell.amount
                    message: cell.message
                    date: cell.date
                    isRead: cell.isRead
                }
            }
        }
        // qmllint enable unqualified
    }
}
