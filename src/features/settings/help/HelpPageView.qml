pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Settings

// The help centre: categories with their topics in a panel at the left, the chosen topic at the
// right. The tab on the panel's edge slides it in and out.
TNBaseGetXView {
    id: view
    required property HelpPageController controller
    pageName: Lang.t("help")
    readonly property var theme: ThemManger.theme
    readonly property real panelWidth: ScreenUtil.w(130)
    property real shown: view.controller.leftViewShown ? 1 : 0
    Behavior on shown { NumberAnimation { duration: 250 } }

    Flickable {
        id: content
        objectName: "helpContent"
        anchors.fill: parent
        anchors.leftMargin: view.panelWidth * view.shown + ScreenUtil.w(16)
        anchors.rightMargin: ScreenUtil.w(12)
        contentHeight: texts.implicitHeight + ScreenUtil.w(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: texts
            width: content.width
            spacing: ScreenUtil.w(10)
            Text {
                objectName: "helpTitle"
                width: parent.width
                text: Lang.t(view.controller.shownTopic)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: view.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(18)
                font.weight: Font.Bold
            }
            Text {
                objectName: "helpDetail"
                width: parent.width
                text: Lang.t(view.controller.shownTopic + "_detail")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: view.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(14)
                lineHeight: 1.3
            }
        }
    }

    Rectangle {
        id: panel
        x: -view.panelWidth * (1 - view.shown)
        width: view.panelWidth
        height: parent.height
        color: view.theme.widgetColor
        Flickable {
            anchors.fill: parent
            contentHeight: cats.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: cats
                width: parent.width
                Repeater {
                    model: view.controller.helpCategories
                    delegate: Column {
                        id: category
                        required property string modelData
                        required property int index
                        readonly property bool open: Array.from(view.controller.expandedCategories).indexOf(index) >= 0
                        width: cats.width
                        Item {
                            objectName: "helpCategory_" + category.index
                            width: parent.width
                            // A long name takes a second line rather than being cut.
                            height: Math.max(ScreenUtil.w(44), categoryName.implicitHeight + ScreenUtil.w(12))
                            Text {
                                id: categoryName
                                anchors.centerIn: parent
                                width: parent.width - ScreenUtil.w(24)
                                text: Lang.t(category.modelData)
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                                color: view.theme.titleTextColor
                                font.pixelSize: ScreenUtil.sp(14)
                                font.weight: Font.Bold
                            }
                            Text {
                                anchors.right: parent.right
                                anchors.rightMargin: ScreenUtil.w(6)
                                anchors.verticalCenter: parent.verticalCenter
                                text: category.open ? "\u25BE" : "\u25C2"
                                color: view.theme.secondaryTextColor
                                font.pixelSize: ScreenUtil.sp(12)
                            }
                            MouseArea { anchors.fill: parent; onClicked: view.controller.toggleCategory(category.index) }
                        }
                        Repeater {
                            model: category.open ? view.controller.helpTopics[category.index] : []
                            delegate: Rectangle {
                                id: topic
                                required property string modelData
                                width: category.width
                                height: Math.max(ScreenUtil.w(36), topicName.implicitHeight + ScreenUtil.w(10))
                                color: "transparent"
                                border.width: view.controller.selectedTopic === modelData ? 1 : 0
                                border.color: Qt.rgba(view.theme.titleTextColor.r, view.theme.titleTextColor.g,
                                                      view.theme.titleTextColor.b, 0.4)
                                objectName: "helpTopic_" + modelData
                                Text {
                                    id: topicName
                                    anchors.centerIn: parent
                                    width: parent.width - ScreenUtil.w(12)
                                    text: Lang.t(topic.modelData)
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 3
                                    elide: Text.ElideRight
                                    color: view.theme.bodyColor
                                    font.pixelSize: ScreenUtil.sp(13)
                                }
                                MouseArea { anchors.fill: parent; onClicked: view.controller.selectedTopic = topic.modelData }
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "helpPanelTab"
        x: panel.x + panel.width
        anchors.verticalCenter: parent.verticalCenter
        width: ScreenUtil.w(18)
        height: ScreenUtil.w(48)
        radius: ScreenUtil.w(4)
        color: view.theme.widgetColor
        Text {
            anchors.centerIn: parent
            text: view.controller.leftViewShown ? "\u2039" : "\u203A"
            color: view.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(18)
        }
        MouseArea { anchors.fill: parent; onClicked: view.controller.leftViewShown = !view.controller.leftViewShown }
    }
}
