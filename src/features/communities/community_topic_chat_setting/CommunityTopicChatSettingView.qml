import QtQuick
import Talvenor
import Talvenor.Communities

// The settings of a topic chat: the topic's name, then the way to its message search.
TNBaseGetXView {
    id: view
    required property CommunityTopicChatSettingController controller
    readonly property var theme: ThemManger.theme
    pageName: Lang.t("topicDetails")

    Column {
        anchors.fill: parent
        anchors.margins: ScreenUtil.w(15)
        spacing: ScreenUtil.w(12)

        Rectangle {
            width: parent.width
            height: nameText.implicitHeight + ScreenUtil.w(30)
            radius: ScreenUtil.w(8)
            color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, 0.5)
            Text {
                id: nameText
                objectName: "topicSettingName"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: ScreenUtil.w(15)
                anchors.verticalCenter: parent.verticalCenter
                text: view.controller.topicName
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: view.theme.titleTextColor
                font: TNFont.st2
            }
        }

        Text {
            text: Lang.t("other")
            color: view.theme.secondaryTextColor
            font: TNFont.st4medium
        }

        Rectangle {
            objectName: "queryChatHistoryRow"
            width: parent.width
            height: ScreenUtil.w(48)
            radius: ScreenUtil.w(6)
            color: Qt.rgba(view.theme.widgetColor.r, view.theme.widgetColor.g, view.theme.widgetColor.b, hover.hovered ? 0.8 : 0.5)
            Text {
                anchors.left: parent.left
                anchors.leftMargin: ScreenUtil.w(15)
                anchors.verticalCenter: parent.verticalCenter
                text: Lang.t("queryChatHistory")
                color: view.theme.titleTextColor
                font: TNFont.st3medium
            }
            TintedIcon {
                anchors.right: parent.right
                anchors.rightMargin: ScreenUtil.w(15)
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenUtil.w(16)
                height: width
                source: "qrc:/assets/images/enterIcon.svg"
                color: ThemManger.theme.secondaryTextColor
            }
            HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
            TNTap { onTapped: view.controller.toSearchMessage() }
        }
    }
}
