pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Communities

// A new topic section: its name, its mute setting, its topics (tap marks one, a long press
// edits it) and "create", which writes the section into every topic.
TNBaseGetXView {
    id: view
    required property CommunityAddGroupController controller
    readonly property var theme: ThemManger.theme
    pageName: Lang.t("community_add_group")

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + ScreenUtil.w(120)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: ScreenUtil.w(16)
            y: ScreenUtil.w(16)
            width: scroller.width - 2 * x
            spacing: ScreenUtil.w(10)

            AdminLabel { text: Lang.t("topic_name_label") }
            AdminNameField {
                fieldName: "sectionNameField"
                autoFocus: true
                width: parent.width
                maxBytes: 50
                placeholderText: Lang.t("topic_name_hint")
                onAcceptedTextChanged: view.controller.name = acceptedText
                Component.onCompleted: setText(view.controller.name)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: view.controller.nameBytes + "/50"
                textFormat: Text.PlainText
                color: view.theme.bodyColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            AdminLabel { text: Lang.t("speaking_permission") }
            AdminRow {
                objectName: "sectionMuteRow"
                width: parent.width
                title: Lang.t("mute_all")
                arrow: false
                onTapped: view.controller.changeAllMute()
                TNSwitch {
                    objectName: "sectionMuteSwitch"
                    value: view.controller.isAllMute
                    onChanged: view.controller.changeAllMute()
                }
            }
            AdminLabel { text: Lang.t("section_topics") }
            Repeater {
                model: view.controller.topicList
                delegate: AdminRow {
                    required property int index
                    required property var modelData
                    objectName: "sectionTopic_" + index
                    width: column.width
                    title: modelData.topicName
                    arrow: false
                    checked: view.controller.selectedIndex === index
                    onTapped: view.controller.selectedIndex = index
                    TNTap { onLongPressed: view.controller.toEditGroup(parent.index) }
                }
            }
            RoundedDashContainer {
                objectName: "addTopicRow"
                width: parent.width
                height: ScreenUtil.w(48)
                color: view.theme.secondaryTextColor
                radius: ScreenUtil.w(6)
                Text {
                    anchors.centerIn: parent
                    text: Lang.t("add_topic_row")
                    textFormat: Text.PlainText
                    color: view.theme.titleTextColor
                    font.pixelSize: ScreenUtil.sp(15)
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TNTap { onTapped: view.controller.toAddTopic() }
            }
        }
    }
    TnGradientButton {
        objectName: "sectionCreate"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenUtil.w(30)
        title: Lang.t("create")
        opacity: view.controller.saving ? 0.5 : 1
        onTapped: view.controller.commit()
    }
}
