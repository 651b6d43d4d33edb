import QtQuick
import Talvenor

// One row of the topic list: a section header (tap folds or opens it) or a topic with its name,
// time, last message and unread badge.
Item {
    id: row
    required property var modelData
    property bool isDoNotDisturb: false
    signal sectionTapped(string label)
    signal topicTapped(string topicID)
    readonly property var theme: ThemManger.theme
    readonly property bool isSection: modelData.kind === "section"

    objectName: isSection ? "sectionHeader_" + modelData.label : "topicRow_" + modelData.topicID
    height: isSection ? ScreenUtil.w(40) : ScreenUtil.w(68)

    // ---- section header
    Item {
        visible: row.isSection
        anchors.fill: parent
        Image {
            id: triangle
            anchors { left: parent.left; leftMargin: ScreenUtil.w(16); verticalCenter: parent.verticalCenter }
            width: ScreenUtil.w(10)
            height: width
            source: "qrc:/assets/images/triang.png"
            fillMode: Image.PreserveAspectFit
            rotation: row.modelData.folded ? -90 : 0
            Behavior on rotation { NumberAnimation { duration: 150 } }
        }
        Text {
            anchors { left: triangle.right; leftMargin: ScreenUtil.w(8); right: parent.right; rightMargin: ScreenUtil.w(16); verticalCenter: parent.verticalCenter }
            text: row.isSection ? row.modelData.label : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.theme.secondaryTextColor
            font: TNFont.st5
        }
        TNTap { enabled: row.isSection; onTapped: row.sectionTapped(row.modelData.label) }
        HoverHandler { enabled: row.isSection; cursorShape: Qt.PointingHandCursor }
    }

    // ---- topic
    Rectangle {
        visible: !row.isSection
        anchors { fill: parent; leftMargin: ScreenUtil.w(12); rightMargin: ScreenUtil.w(12); topMargin: ScreenUtil.w(4); bottomMargin: ScreenUtil.w(4) }
        radius: ScreenUtil.w(10)
        color: Qt.rgba(row.theme.widgetColor.r, row.theme.widgetColor.g, row.theme.widgetColor.b, topicHover.hovered ? 0.8 : 0.5)
        Text {
            id: title
            // Alone on the row while the topic has no message yet.
            readonly property bool alone: row.isSection || row.modelData.content === ""
            anchors { left: parent.left; leftMargin: ScreenUtil.w(14); right: time.left; rightMargin: ScreenUtil.w(8) }
            y: alone ? (parent.height - height) / 2 : ScreenUtil.w(10)
            text: row.isSection ? "" : row.modelData.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.theme.titleTextColor
            font: TNFont.st4
        }
        Text {
            id: time
            anchors { right: parent.right; rightMargin: ScreenUtil.w(14); verticalCenter: title.verticalCenter }
            text: !row.isSection && row.modelData.timestamp > 0 ? TNFormat.relativeTime(row.modelData.timestamp) : ""
            textFormat: Text.PlainText
            color: row.theme.secondaryTextColor
            font: TNFont.st6medium
        }
        Text {
            anchors { left: title.left; right: badge.shown ? badge.left : parent.right; rightMargin: ScreenUtil.w(14); bottom: parent.bottom; bottomMargin: ScreenUtil.w(10) }
            text: row.isSection ? "" : row.modelData.content
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.theme.secondaryTextColor
            font: TNFont.st5medium
        }
        Rectangle {
            id: badge
            objectName: row.isSection ? "" : "topicBadge_" + row.modelData.topicID
            readonly property bool shown: !row.isSection && row.modelData.badge !== ""
            visible: shown
            anchors { right: parent.right; rightMargin: ScreenUtil.w(14); bottom: parent.bottom; bottomMargin: ScreenUtil.w(9) }
            height: ScreenUtil.w(16)
            width: Math.max(height, badgeText.implicitWidth + ScreenUtil.w(8))
            radius: height / 2
            color: row.isDoNotDisturb ? row.theme.captionTextColor : row.theme.accentColor
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: row.isSection ? "" : row.modelData.badge
                textFormat: Text.PlainText
                color: row.theme.onAccentColor
                font: TNFont.st6
            }
        }
        HoverHandler { id: topicHover; enabled: !row.isSection; cursorShape: Qt.PointingHandCursor }
        TNTap { enabled: !row.isSection; onTapped: row.topicTapped(row.modelData.topicID) }
    }
}
