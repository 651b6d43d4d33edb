pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// The creator centre: the user's avatar, name and ID, the creator-points balance and the entries
// to the rankings, the mall and the orders.
TNBaseGetXView {
    id: view
    required property TNAuthorPageController controller
    pageName: Lang.t("creator_center")
    readonly property var theme: ThemManger.theme
    MouseArea { anchors.fill: parent; z: -1 }

    Flickable {
        id: scroller
        objectName: "authorScroll"
        anchors.fill: parent
        contentHeight: column.height + ScreenUtil.w(30)
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: ScreenUtil.w(16)
            width: scroller.width - 2 * x
            topPadding: ScreenUtil.w(20)
            spacing: ScreenUtil.w(10)

            MeAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                width: ScreenUtil.w(80)
                link: view.controller.avatar
            }
            Text {
                objectName: "authorName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: view.controller.nickname
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: view.theme.titleTextColor
                font: TNFont.st2
            }
            Text {
                objectName: "authorId"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "ID:" + view.controller.userID
                textFormat: Text.PlainText
                color: view.theme.secondaryTextColor
                font: TNFont.st5medium
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TNTap {
                    onLongPressed: view.controller.copyUserId()
                    onTapped: view.controller.copyUserId()
                }
            }
            Rectangle {
                width: parent.width
                height: ScreenUtil.w(120)
                radius: ScreenUtil.w(14)
                color: view.theme.widgetColor
                Text {
                    x: ScreenUtil.w(16)
                    y: ScreenUtil.w(12)
                    text: Lang.t("ai_creator_points")
                    textFormat: Text.PlainText
                    color: view.theme.titleTextColor
                    font: TNFont.st4
                }
                GradientText {
                    objectName: "authorBalance"
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: ScreenUtil.w(10)
                    width: Math.min(implicitWidth, parent.width - ScreenUtil.w(32))
                    text: view.controller.balance
                    font: TNFont.st1
                }
            }
            Item { width: 1; height: ScreenUtil.w(4) }
            Repeater {
                model: [
                    { key: "characterPopularityRanking", gap: 0 },
                    { key: "scenarioPopularityRanking", gap: ScreenUtil.w(14) },
                    { key: "pointsStore", gap: 0 },
                    { key: "storeOrders", gap: 0 }
                ]
                delegate: Item {
                    id: entry
                    required property var modelData
                    required property int index
                    width: column.width
                    height: row.height + entry.modelData.gap
                    Rectangle {
                        id: row
                        objectName: "authorEntry_" + entry.index
                        width: parent.width
                        height: ScreenUtil.w(54)
                        radius: ScreenUtil.w(12)
                        color: rowHover.hovered ? Qt.lighter(view.theme.widgetColor, 1.15) : view.theme.widgetColor
                        activeFocusOnTab: true
                        border.width: activeFocus ? 1 : 0
                        border.color: view.theme.gradientBEnd
                        Keys.onReturnPressed: view.controller.optionClick(entry.index)
                        Keys.onSpacePressed: view.controller.optionClick(entry.index)
                        Text {
                            anchors { left: parent.left; leftMargin: ScreenUtil.w(16); right: arrow.left; rightMargin: ScreenUtil.w(8); verticalCenter: parent.verticalCenter }
                            text: Lang.t(entry.modelData.key)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: view.theme.titleTextColor
                            font: TNFont.st4
                        }
                        TintedIcon {
                            id: arrow
                            anchors { right: parent.right; rightMargin: ScreenUtil.w(16); verticalCenter: parent.verticalCenter }
                            width: ScreenUtil.w(8)
                            height: ScreenUtil.w(14)
                            source: "qrc:/assets/images/enterIcon.svg"
                            color: view.theme.secondaryTextColor
                        }
                        HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
                        TNTap { onTapped: view.controller.optionClick(entry.index) }
                    }
                }
            }
        }
    }
}
