pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// The points history by day, newest first, each day with its sum.
TNBaseGetXView {
    id: view
    required property CreditDetailHistoryController controller
    pageName: Lang.t("pointsDetails")
    readonly property var theme: ThemManger.theme
    // Clicks on the page's empty parts stay on this page.
    MouseArea { anchors.fill: parent; z: -1 }

    ListView {
        id: list
        objectName: "historyList"
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(16)
        spacing: ScreenUtil.w(12)
        model: view.controller.days
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            id: day
            required property var modelData
            objectName: "historyDay_" + day.modelData.day
            width: ListView.view.width
            height: dayColumn.height + ScreenUtil.w(20)
            radius: ScreenUtil.w(12)
            color: view.theme.widgetColor
            Column {
                id: dayColumn
                x: ScreenUtil.w(12)
                y: ScreenUtil.w(10)
                width: parent.width - 2 * x
                spacing: ScreenUtil.w(10)
                Item {
                    width: parent.width
                    height: dayKey.height
                    Text {
                        id: dayKey
                        text: day.modelData.day
                        textFormat: Text.PlainText
                        color: view.theme.titleTextColor
                        font: TNFont.st4
                    }
                    Text {
                        objectName: "historyTotal_" + day.modelData.day
                        anchors.right: parent.right
                        text: Lang.t("total") + day.modelData.total
                        textFormat: Text.PlainText
                        color: view.theme.bodyColor
                        font: TNFont.st5
                    }
                }
                Repeater {
                    model: day.modelData.rows
                    delegate: Item {
                        id: row
                        required property var modelData
                        width: dayColumn.width
                        height: Math.max(title.height, usage.height)
                        Text {
                            id: title
                            width: Math.min(implicitWidth, parent.width * 0.5)
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: view.theme.bodyColor
                            font: TNFont.st5medium
                        }
                        Text {
                            id: time
                            anchors.left: title.right
                            anchors.leftMargin: ScreenUtil.w(6)
                            text: row.modelData.time
                            textFormat: Text.PlainText
                            color: view.theme.secondaryTextColor
                            font: TNFont.st6medium
                            anchors.verticalCenter: title.verticalCenter
                        }
                        Rectangle {
                            anchors { left: time.right; leftMargin: ScreenUtil.w(6); right: usage.left; rightMargin: ScreenUtil.w(6); verticalCenter: title.verticalCenter }
                            height: 1
                            color: Qt.rgba(view.theme.white.r, view.theme.white.g, view.theme.white.b, 0.12)
                        }
                        GradientText {
                            id: usage
                            visible: row.modelData.gained
                            anchors.right: parent.right
                            text: row.modelData.usage
                            font: TNFont.st5
                        }
                        Text {
                            visible: !row.modelData.gained
                            anchors.right: parent.right
                            text: row.modelData.usage
                            textFormat: Text.PlainText
                            color: view.theme.bodyColor
                            font: TNFont.st5
                        }
                    }
                }
            }
        }
    }
}
