pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Talvenor
import Talvenor.Me

// My assets: the balances, the level, the outside stores and the experience with each official
// character.
TNBaseGetXView {
    id: view
    required property MyAssetsController controller
    pageName: Lang.t("my_assets")
    readonly property var theme: ThemManger.theme
    // Clicks on the page's empty parts stay on this page.
    MouseArea { anchors.fill: parent; z: -1 }

    Rectangle {
        width: parent.width
        height: Math.max(0, ScreenUtil.w(150) - scroller.contentY)
        gradient: Gradient {
            GradientStop { position: 0; color: view.theme.backgroundColor }
            GradientStop { position: 1; color: view.theme.widgetColor }
        }
    }

    Flickable {
        id: scroller
        objectName: "assetsScroll"
        anchors.fill: parent
        contentHeight: column.height
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: ScreenUtil.w(16)
            width: scroller.width - 2 * x
            spacing: ScreenUtil.w(12)
            topPadding: ScreenUtil.w(12)
            bottomPadding: ScreenUtil.w(30)

            Item {
                width: parent.width
                height: ScreenUtil.w(28)
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Lang.t("points_balance")
                    textFormat: Text.PlainText
                    color: view.theme.titleTextColor
                    font: TNFont.st3
                }
                Rectangle {
                    objectName: "pointsDetail"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: detail.implicitWidth + ScreenUtil.w(20)
                    height: ScreenUtil.w(26)
                    radius: height / 2
                    color: detailHover.hovered ? Qt.lighter(view.theme.widgetColor, 1.2) : view.theme.widgetColor
                    border.width: 1
                    border.color: Qt.rgba(view.theme.white.r, view.theme.white.g, view.theme.white.b, 0.2)
                    Text {
                        id: detail
                        anchors.centerIn: parent
                        text: Lang.t("points_detail")
                        textFormat: Text.PlainText
                        color: view.theme.bodyColor
                        font: TNFont.st5medium
                    }
                    HoverHandler { id: detailHover; cursorShape: Qt.PointingHandCursor }
                    TNTap { onTapped: view.controller.clickPointsDetail() }
                }
            }

            Item {
                width: parent.width
                height: ScreenUtil.w(64)
                GradientText {
                    objectName: "paidPoints"
                    text: view.controller.paidPoints
                    font: TNFont.xxl
                }
                Text {
                    objectName: "freePoints"
                    anchors.right: parent.right
                    text: view.controller.freePoints
                    textFormat: Text.PlainText
                    color: view.theme.titleTextColor
                    font: TNFont.xl
                }
                Text {
                    anchors.bottom: parent.bottom
                    text: Lang.t("pay_points")
                    textFormat: Text.PlainText
                    color: view.theme.secondaryTextColor
                    font: TNFont.st5medium
                }
                Text {
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    text: Lang.tf("free_points", [""])
                    textFormat: Text.PlainText
                    color: view.theme.secondaryTextColor
                    font: TNFont.st5medium
                }
            }

            Rectangle {
                width: parent.width
                height: ScreenUtil.w(64)
                radius: ScreenUtil.w(12)
                color: view.theme.widgetColor
                Column {
                    x: ScreenUtil.w(14)
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - rights.width - ScreenUtil.w(42)
                    spacing: ScreenUtil.w(8)
                    GradientText {
                        objectName: "assetsLevel"
                        text: "LV." + view.controller.level
                        font: TNFont.st3
                    }
                    MeProgressBar { width: parent.width; progress: view.controller.progress }
                }
                MeGradientButton {
                    id: rights
                    objectName: "levelRights"
                    anchors { right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
                    width: Math.min(parent.width * 0.45, Math.max(ScreenUtil.w(110), implicitWidth))
                    height: ScreenUtil.w(34)
                    label: Lang.t("level_rights")
                    onClicked: view.controller.clickLevelrights()
                }
            }

            SectionTitle { text: Lang.t("get_more_points") }
            Flow {
                width: parent.width
                spacing: ScreenUtil.w(10)
                Repeater {
                    model: view.controller.storeList
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        width: (column.width - ScreenUtil.w(10)) / 2
                        height: ScreenUtil.w(48)
                        radius: ScreenUtil.w(10)
                        color: tileHover.hovered ? Qt.lighter(view.theme.widgetColor, 1.15) : view.theme.widgetColor
                        TNImage {
                            id: icon
                            x: ScreenUtil.w(10)
                            anchors.verticalCenter: parent.verticalCenter
                            width: ScreenUtil.w(28); height: width
                            link: tile.modelData.Icon
                        }
                        Text {
                            anchors { left: icon.right; leftMargin: ScreenUtil.w(8); right: parent.right; rightMargin: ScreenUtil.w(8); verticalCenter: parent.verticalCenter }
                            text: tile.modelData.Name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: view.theme.titleTextColor
                            font: TNFont.st5
                        }
                        HoverHandler { id: tileHover; cursorShape: Qt.PointingHandCursor }
                        TNTap { onTapped: view.controller.openStore(tile.modelData.Url) }
                    }
                }
            }

            SectionTitle { text: Lang.t("role_experience") }
            Repeater {
                model: view.controller.expList
                delegate: Rectangle {
                    id: expRow
                    required property var modelData
                    required property int index
                    objectName: "expRow_" + expRow.modelData.botId
                    width: column.width
                    height: ScreenUtil.w(72)
                    radius: ScreenUtil.w(12)
                    color: rowHover.hovered ? Qt.lighter(view.theme.widgetColor, 1.15) : view.theme.widgetColor
                    MeAvatar {
                        id: face
                        x: ScreenUtil.w(12)
                        anchors.verticalCenter: parent.verticalCenter
                        width: ScreenUtil.w(48)
                        link: expRow.modelData.avatar
                    }
                    Column {
                        anchors { left: face.right; leftMargin: ScreenUtil.w(10); right: enter.left; rightMargin: ScreenUtil.w(10); verticalCenter: parent.verticalCenter }
                        spacing: ScreenUtil.w(5)
                        Text {
                            text: expRow.modelData.name
                            textFormat: Text.PlainText
                            color: view.theme.titleTextColor
                            font: TNFont.st4
                        }
                        Item {
                            width: parent.width
                            height: lv.height
                            Text {
                                id: lv
                                text: "LV." + expRow.modelData.level
                                textFormat: Text.PlainText
                                color: view.theme.bodyColor
                                font: TNFont.st6
                            }
                            Text {
                                objectName: "expValue_" + expRow.modelData.botId
                                anchors.right: parent.right
                                text: expRow.modelData.exp + "/" + expRow.modelData.threshold
                                textFormat: Text.PlainText
                                color: view.theme.secondaryTextColor
                                font: TNFont.st6
                            }
                        }
                        MeProgressBar { width: parent.width; progress: expRow.modelData.progress }
                    }
                    TintedIcon {
                        id: enter
                        anchors { right: parent.right; rightMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
                        width: ScreenUtil.w(16); height: width
                        source: "qrc:/assets/images/enterIcon.svg"
                        color: view.theme.secondaryTextColor
                    }
                    HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
                    TNTap {
                        onTapped: view.controller.openExchange(expRow.modelData.botId, expRow.modelData.name, expRow.modelData.avatar)
                    }
                }
            }
        }
    }

    component SectionTitle: Text {
        width: column.width
        horizontalAlignment: Text.AlignHCenter
        topPadding: ScreenUtil.w(8)
        textFormat: Text.PlainText
        color: view.theme.titleTextColor
        font: TNFont.st3
    }
}
