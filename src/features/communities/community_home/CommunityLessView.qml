pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Communities

// The join screen of a user without a community: a greeting, the two official communities of the
// interface language, the level tip and the join button.
Item {
    id: screen
    required property CommunityHomeController controller
    property real bottomInset: 0
    readonly property var theme: ThemManger.theme
    readonly property bool chosen: controller.chosenOfficialIndex !== 999

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + screen.bottomInset + ScreenUtil.w(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: ScreenUtil.w(24)
            y: ScreenUtil.w(60)
            width: parent.width - ScreenUtil.w(48)
            spacing: ScreenUtil.w(12)
            Text {
                text: "Hi"
                textFormat: Text.PlainText
                color: screen.theme.titleTextColor
                font: TNFont.xl
            }
            Text {
                width: parent.width
                text: Lang.t("welcomeJoinCommunity")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.theme.titleTextColor
                font: TNFont.st3
            }
            Text {
                width: parent.width
                text: Lang.t("chooseACommunity")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.theme.secondaryTextColor
                font: TNFont.st4medium
            }
            Item { width: 1; height: ScreenUtil.w(4) }
            Repeater {
                model: screen.controller.officialCards
                delegate: Item {
                    id: card
                    required property var modelData
                    objectName: "officialCard_" + modelData.index
                    width: column.width
                    height: ScreenUtil.w(76)
                    Rectangle {
                        anchors.fill: parent
                        radius: ScreenUtil.w(12)
                        color: Qt.rgba(screen.theme.widgetColor.r, screen.theme.widgetColor.g, screen.theme.widgetColor.b, cardHover.hovered ? 0.8 : 0.5)
                    }
                    GradientBorder {
                        objectName: "officialCardFrame_" + card.modelData.index
                        anchors.fill: parent
                        radius: ScreenUtil.w(12)
                        borderWidth: ScreenUtil.w(2)
                        visible: card.modelData.chosen
                    }
                    CommunityFace {
                        id: logo
                        anchors { left: parent.left; leftMargin: ScreenUtil.w(14); verticalCenter: parent.verticalCenter }
                        width: ScreenUtil.w(48)
                        height: width
                        radius: ScreenUtil.w(12)
                    }
                    Text {
                        anchors { left: logo.right; leftMargin: ScreenUtil.w(14); right: parent.right; rightMargin: ScreenUtil.w(14); verticalCenter: parent.verticalCenter }
                        text: card.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: screen.theme.titleTextColor
                        font: TNFont.st3medium
                    }
                    HoverHandler { id: cardHover; cursorShape: Qt.PointingHandCursor }
                    TNTap { onTapped: screen.controller.chooseOfficial(card.modelData.index) }
                }
            }
            Item { width: 1; height: ScreenUtil.w(4) }
            Text {
                width: parent.width
                text: Lang.t("joinTip")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.theme.secondaryTextColor
                font: TNFont.st5medium
            }
            GradientText {
                width: parent.width
                text: Lang.t("unlockCommunityTip")
                font: TNFont.st5
            }
            Item { width: 1; height: ScreenUtil.w(12) }
            Item {
                objectName: "joinCommunityButton"
                width: parent.width
                height: ScreenUtil.w(48)
                TnGradientButton {
                    anchors.fill: parent
                    visible: screen.chosen
                    title: Lang.t("joinConmmunity")
                    onTapped: screen.controller.showJoinTip()
                }
                // Nothing chosen yet: the button looks disabled; a tap still says what is missing.
                Rectangle {
                    anchors.fill: parent
                    visible: !screen.chosen
                    radius: ScreenUtil.w(8)
                    color: "transparent"
                    border.width: ScreenUtil.w(1)
                    border.color: Qt.rgba(screen.theme.titleTextColor.r, screen.theme.titleTextColor.g, screen.theme.titleTextColor.b, 0.5)
                    Text {
                        anchors.centerIn: parent
                        text: Lang.t("joinConmmunity")
                        textFormat: Text.PlainText
                        color: Qt.rgba(screen.theme.titleTextColor.r, screen.theme.titleTextColor.g, screen.theme.titleTextColor.b, 0.5)
                        font.pixelSize: ScreenUtil.sp(18)
                        font.weight: Font.Bold
                    }
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.showJoinTip() }
                }
            }
        }
    }
}
