import QtQuick
import QtQuick.Controls
import Talvenor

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
            TapHandler { onTapped: view.controller.readAllNotis() }
        }
    ]

    BusyIndicator {
        visible: view.controller.placeHoldType === CommonPlaceHoldType.initial
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
        y: 200
        width: 150
        height: 150
    }

    Image {
        visible: view.controller.placeHoldType === CommonPlaceHoldType.nothing
        anchors.horizontalCenter: parent.horizontalCenter
        y: 150
        width: ScreenUtil.w(150)
        height: ScreenUtil.w(120)
        source: "qrc:/assets/images/chats_nodata.svg"
        sourceSize.width: width * 2
        sourceSize.height: height * 2
    }

    ListView {
        id: list
        objectName: "noticeList"
        visible: view.controller.placeHoldType === CommonPlaceHoldType.normal
        anchors.fill: parent
        anchors.leftMargin: ScreenUtil.w(15)
        anchors.rightMargin: ScreenUtil.w(15)
        spacing: ScreenUtil.w(10)
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: view.controller.notices
        header: Item {
            width: list.width
            height: view.controller.refreshing ? 40 : ScreenUtil.w(10)
            BusyIndicator { anchors.centerIn: parent; running: view.controller.refreshing; visible: running; width: 28; height: 28 }
        }
        onDragEnded: if (originY - contentY > ScreenUtil.w(60)) view.controller.refreshData()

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
            TapHandler { onTapped: view.controller.itemClick(cell.index) }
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
    }
}
