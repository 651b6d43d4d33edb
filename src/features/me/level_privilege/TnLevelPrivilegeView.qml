pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// The user's level, what the next level needs, the save slots and the privileges of each level.
TNBaseGetXView {
    id: view
    required property TnLevelPrivilegeController controller
    pageName: Lang.t("levelBenefits")
    readonly property var theme: ThemManger.theme
    // Clicks on the page's empty parts stay on this page.
    MouseArea { anchors.fill: parent; z: -1 }
    readonly property var state: view.controller.state

    Flickable {
        id: page
        objectName: "privilegePage"
        anchors.fill: parent
        clip: true
        contentHeight: column.height
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        // The page's picture, dark under a dark palette (the dark mode, or following a dark
        // system), light otherwise; it scrolls with the content.
        Image {
            objectName: "levelBackground"
            width: page.width
            height: Math.max(page.height, column.height)
            fillMode: Image.PreserveAspectCrop
            verticalAlignment: Image.AlignTop
            sourceSize.width: 750
            source: ThemManger.darkMode ? "qrc:/assets/images/authorBG_black.svg" : "qrc:/assets/images/authorBG.svg"
        }
        Column {
            id: column
            x: ScreenUtil.w(16)
            width: parent.width - 2 * x
            spacing: ScreenUtil.w(12)
            topPadding: ScreenUtil.w(12)
            bottomPadding: ScreenUtil.w(30)

            MeAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                width: ScreenUtil.w(72)
                link: view.state.avatar
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: view.state.name
                textFormat: Text.PlainText
                color: view.theme.titleTextColor
                font: TNFont.st3
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "ID:" + view.state.id
                textFormat: Text.PlainText
                color: view.theme.secondaryTextColor
                font: TNFont.st5medium
            }
            GradientText {
                objectName: "privilegeLevel"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "LV." + view.state.level
                font: TNFont.xl
            }
            Rectangle {
                width: parent.width
                // Grows with its rows, so a large text size or a long translation stays inside.
                height: Math.max(ScreenUtil.w(86), levelCard.implicitHeight + ScreenUtil.w(24))
                radius: ScreenUtil.w(12)
                color: view.theme.widgetColor
                Column {
                    id: levelCard
                    x: ScreenUtil.w(14)
                    width: parent.width - 2 * x
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: ScreenUtil.w(8)
                    Item {
                        width: parent.width
                        height: Math.max(needed.height, levelNow.height)
                        Text { id: levelNow; text: "LV." + view.state.level; textFormat: Text.PlainText; color: view.theme.titleTextColor; font: TNFont.st4 }
                        // Between the two levels, wrapped there rather than drawn over them.
                        Text {
                            id: needed
                            objectName: "privilegeNeeded"
                            x: levelNow.width + ScreenUtil.w(8)
                            width: nextLevel.x - x - ScreenUtil.w(8)
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: Lang.t("exp_still_needed_level_page") + view.state.stillNeeded
                            textFormat: Text.PlainText
                            color: view.theme.bodyColor
                            font: TNFont.st5
                        }
                        Text {
                            id: nextLevel
                            objectName: "privilegeNextLevel"
                            anchors.right: parent.right
                            text: "LV." + view.state.nextLevel
                            textFormat: Text.PlainText
                            color: view.theme.titleTextColor
                            font: TNFont.st4
                        }
                    }
                    MeProgressBar { width: parent.width; progress: view.state.progress }
                    Item {
                        width: parent.width
                        height: expText.height
                        Text { id: expText; text: view.state.expText; textFormat: Text.PlainText; color: view.theme.secondaryTextColor; font: TNFont.st5 }
                        Text {
                            objectName: "privilegeThreshold"
                            anchors.right: parent.right
                            text: view.state.threshold
                            textFormat: Text.PlainText
                            color: view.theme.secondaryTextColor
                            font: TNFont.st5
                        }
                    }
                }
            }
            Text { width: parent.width; wrapMode: Text.Wrap; text: Lang.t("levelBenefits"); textFormat: Text.PlainText; color: view.theme.titleTextColor; font: TNFont.st3 }
            Rectangle {
                width: parent.width
                height: privileges.height + ScreenUtil.w(24)
                radius: ScreenUtil.w(12)
                color: view.theme.widgetColor
                Column {
                    id: privileges
                    x: ScreenUtil.w(14)
                    y: ScreenUtil.w(12)
                    width: parent.width - 2 * x
                    spacing: ScreenUtil.w(10)
                    Row {
                        width: parent.width
                        spacing: ScreenUtil.w(4)
                        Text {
                            width: Math.min(implicitWidth, parent.width - archiveCount.width - parent.spacing)
                            wrapMode: Text.Wrap
                            text: Lang.t("storyArchiveCurrentLimit")
                            textFormat: Text.PlainText
                            color: view.theme.bodyColor
                            font: TNFont.st5
                        }
                        GradientText { id: archiveCount; objectName: "privilegeArchive"; text: view.state.maxArchive; font: TNFont.st5 }
                    }
                    Flow {
                        width: parent.width
                        spacing: ScreenUtil.w(10)
                        Repeater {
                            model: view.state.privileges
                            delegate: Text {
                                required property var modelData
                                // One item wider than the box wraps inside it.
                                width: Math.min(implicitWidth, privileges.width)
                                wrapMode: Text.Wrap
                                text: modelData.text
                                textFormat: Text.PlainText
                                color: modelData.greyed ? view.theme.secondaryTextColor : view.theme.bodyColor
                                font: TNFont.st5medium
                            }
                        }
                    }
                }
            }
            Text { width: parent.width; wrapMode: Text.Wrap; text: Lang.t("currentLevelBenefits"); textFormat: Text.PlainText; color: view.theme.titleTextColor; font: TNFont.st3 }
            Repeater {
                model: [
                    { level: 1, features: ["memorySummary", "createCharacter", "createScenario", "playerProfile", "additionalSettings"] },
                    { level: 2, features: ["storyArchive"] },
                    { level: 3, features: ["publishCharacter", "publishScenario"] }
                ]
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    width: column.width
                    height: cardColumn.height + ScreenUtil.w(24)
                    radius: ScreenUtil.w(12)
                    color: view.theme.widgetColor
                    Column {
                        id: cardColumn
                        x: ScreenUtil.w(14)
                        y: ScreenUtil.w(12)
                        width: parent.width - 2 * x
                        spacing: ScreenUtil.w(6)
                        GradientText { text: "Lv." + card.modelData.level; font: TNFont.st3 }
                        Text { width: parent.width; wrapMode: Text.Wrap; text: Lang.t("unlockFeature"); textFormat: Text.PlainText; color: view.theme.bodyColor; font: TNFont.st5 }
                        Repeater {
                            model: card.modelData.features
                            delegate: Text {
                                required property string modelData
                                width: cardColumn.width
                                wrapMode: Text.Wrap
                                text: "· " + Lang.t(modelData)
                                textFormat: Text.PlainText
                                color: view.theme.bodyColor
                                font: TNFont.st5medium
                            }
                        }
                    }
                }
            }
        }
    }
    // The session may have changed while another page lay over this one.
    onVisibleChanged: if (visible) view.controller.reload()
}
