pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Account

// The creator quiz: its own header (previous, title, next or complete, and a close control),
// the ten questions side by side.
TNBaseGetXView {
    id: root
    required property AnswerVerificationPageController controller
    needScaffold: false

    Rectangle { anchors.fill: parent; color: ThemManger.theme.backgroundColor }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: ScreenUtil.h(40) + 8
        Row {
            anchors { left: parent.left; leftMargin: ScreenUtil.w(12); verticalCenter: parent.verticalCenter }
            spacing: ScreenUtil.w(12)
            Text {
                objectName: "quizClose"
                text: "✕"
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(18)
                TNTap { onTapped: root.controller.closeClick() }
            }
            Text {
                visible: root.controller.currentIndex !== 0
                text: Lang.t("last_qes")
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(14)
                anchors.verticalCenter: parent.verticalCenter
                TNTap { onTapped: root.controller.lastButtonClick() }
            }
        }
        Text {
            anchors.centerIn: parent
            text: Lang.t("quiz_title")
            color: ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(18)
            font.weight: Font.Bold
        }
        Text {
            anchors { right: parent.right; rightMargin: ScreenUtil.w(16); verticalCenter: parent.verticalCenter }
            text: root.controller.rightButtonTitle
            color: root.controller.isFinished ? ThemManger.theme.accentTextColor : ThemManger.theme.titleTextColor
            font.pixelSize: ScreenUtil.sp(14)
            font.weight: Font.Bold
            TNTap { onTapped: root.controller.nextOrComplateClick() }
        }
    }

    ListView {
        id: pages
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: root.controller.questions
        currentIndex: root.controller.currentIndex
        onCurrentIndexChanged: if (root.controller.currentIndex !== currentIndex) root.controller.currentIndex = currentIndex

        delegate: Item {
            id: page
            required property var modelData
            required property int index
            width: pages.width
            height: pages.height

            Flickable {
                anchors { fill: parent; margins: ScreenUtil.w(10); bottomMargin: tip.height + ScreenUtil.w(20) }
                contentHeight: column.height
                clip: true
                Column {
                    id: column
                    width: parent.width
                    spacing: ScreenUtil.h(10)
                    Text {
                        width: parent.width
                        text: page.modelData.question
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: ThemManger.theme.titleTextColor
                        font.pixelSize: ScreenUtil.sp(14)
                        font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width
                        text: page.modelData.subQuestion
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: ThemManger.theme.bodyColor
                        font.pixelSize: ScreenUtil.sp(12)
                    }
                    Image {
                        height: ScreenUtil.h(150)
                        width: parent.width
                        fillMode: Image.PreserveAspectFit
                        horizontalAlignment: Image.AlignLeft
                        source: "qrc:/assets/images/question_image_" + page.index + ".png"
                    }
                    Repeater {
                        model: page.modelData.answers
                        delegate: Item {
                            id: option
                            required property var modelData
                            required property int index
                            width: column.width
                            height: optionRow.implicitHeight
                            Row {
                                id: optionRow
                                width: parent.width
                                spacing: ScreenUtil.w(8)
                                Rectangle {
                                    width: ScreenUtil.w(22); height: width; radius: 4
                                    color: ThemManger.theme.widgetColor
                                    Text {
                                        anchors.centerIn: parent
                                        visible: root.controller.answers[page.index] === option.index
                                        text: "✓"
                                        color: ThemManger.theme.accentTextColor
                                        font.pixelSize: ScreenUtil.sp(15)
                                        font.weight: Font.Bold
                                    }
                                }
                                Text {
                                    width: parent.width - ScreenUtil.w(30)
                                    text: option.modelData
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: ThemManger.theme.titleTextColor
                                    font.pixelSize: ScreenUtil.sp(13)
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                            }
                            TNTap { onTapped: root.controller.selectAnswer(page.index, option.index) }
                        }
                    }
                }
            }
            Text {
                id: tip
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: ScreenUtil.w(10) }
                objectName: "quizTip" + page.index
                text: root.controller.tips[page.index]
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: root.controller.rightAnswers[page.index] ? ThemManger.theme.bodyColor : ThemManger.theme.accentTextColor
                font.pixelSize: ScreenUtil.sp(13)
            }
        }
    }
}
