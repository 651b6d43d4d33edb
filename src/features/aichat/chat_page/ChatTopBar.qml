import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.AiChat

// The chat's top bar: back, title with the storyline pager or the official level row, the model
// chip and the settings button.
Item {
    id: bar
    required property TnChat2BotController controller
    readonly property TnChat2BotViewModel vm: controller.viewModel
    property real topInset: 20
    height: topInset + ScreenUtil.h(56)

    // The bar lies over the chat's picture, which is dark or light whatever the palette: a plate
    // of the palette's background (overlayBarColor) keeps its texts readable, fading out below.
    Rectangle {
        objectName: "chatTopBarPlate"
        anchors.fill: parent
        color: ThemManger.theme.overlayBarColor
    }
    Rectangle {
        anchors.top: parent.bottom
        width: parent.width
        height: ScreenUtil.h(16)
        gradient: Gradient {
            GradientStop { position: 0; color: ThemManger.theme.overlayBarColor }
            GradientStop { position: 1; color: Qt.rgba(ThemManger.theme.overlayBarColor.r, ThemManger.theme.overlayBarColor.g, ThemManger.theme.overlayBarColor.b, 0) }
        }
    }

    Row {
        anchors.fill: parent
        anchors.topMargin: bar.topInset
        anchors.leftMargin: ScreenUtil.w(12)
        anchors.rightMargin: ScreenUtil.w(12)
        spacing: ScreenUtil.w(8)

        Item {
            objectName: "chatBack"
            width: ScreenUtil.w(32)
            height: parent.height
            // The packaged arrows are white: drawn in the title's colour they read on every palette.
            TintedIcon {
                anchors.centerIn: parent
                width: ScreenUtil.w(10); height: ScreenUtil.w(19)
                source: "qrc:/assets/images/backIcon.svg"
                color: ThemManger.theme.titleTextColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (!bar.controller.isPlayingEasterEgg) Navigator.back()
            }
        }

        Column {
            width: parent.width - ScreenUtil.w(32) - chips.width - 2 * parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "chatTitle"
                width: parent.width
                text: bar.vm.showName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: ThemManger.theme.titleTextColor
                font.pixelSize: ScreenUtil.sp(bar.vm.type === "user" ? 14 : 16)
                font.bold: true
            }
            // Storyline title and description, flipping while the storyline is active.
            Item {
                objectName: "chatSubtitle"
                visible: !bar.vm.isOfficial && bar.vm.type !== "user"
                width: parent.width
                height: ScreenUtil.sp(16)
                clip: true
                Column {
                    y: -bar.vm.titlePage * parent.height
                    Behavior on y { NumberAnimation { duration: 300 } }
                    Text {
                        width: parent.parent.width; height: parent.parent.height
                        text: "SL-" + bar.vm.storyLineIndex + "  " + bar.vm.storyLineName
                        textFormat: Text.PlainText; elide: Text.ElideRight
                        color: ThemManger.theme.secondaryTextColor; font.pixelSize: ScreenUtil.sp(11)
                    }
                    Text {
                        width: parent.parent.width; height: parent.parent.height
                        text: bar.vm.storyLineDesc
                        textFormat: Text.PlainText; elide: Text.ElideRight
                        color: ThemManger.theme.secondaryTextColor; font.pixelSize: ScreenUtil.sp(11)
                    }
                }
            }
            Column {
                objectName: "chatLevel"
                visible: bar.vm.isOfficial
                width: parent.width
                Item {
                    width: parent.width; height: ScreenUtil.sp(14)
                    Text {
                        text: "Lv." + bar.vm.expLevel
                        color: ThemManger.theme.secondaryTextColor; font.pixelSize: ScreenUtil.sp(10)
                    }
                    Text {
                        anchors.right: parent.right
                        text: Math.floor(bar.vm.officialExp) + "/" + bar.vm.expNextThreshold
                        color: ThemManger.theme.secondaryTextColor; font.pixelSize: ScreenUtil.sp(10)
                    }
                }
                Rectangle {
                    width: parent.width; height: 2; radius: 1
                    color: Qt.rgba(1, 1, 1, 0.2)
                    Rectangle {
                        width: parent.width * bar.vm.expProgress; height: parent.height; radius: 1
                        color: ThemManger.theme.gradientBEnd
                    }
                }
            }
        }

        Row {
            id: chips
            anchors.verticalCenter: parent.verticalCenter
            spacing: ScreenUtil.w(8)
            Rectangle {
                objectName: "modelChip"
                visible: bar.vm.type !== "user"
                width: Math.min(ScreenUtil.w(90), modelText.implicitWidth + ScreenUtil.w(16))
                height: ScreenUtil.h(26)
                radius: height / 2
                color: ThemManger.theme.overlayButtonColor
                border.color: ThemManger.theme.gradientBStart
                Text {
                    id: modelText
                    anchors.centerIn: parent
                    width: parent.width - ScreenUtil.w(12)
                    horizontalAlignment: Text.AlignHCenter
                    text: bar.controller.modelName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    color: ThemManger.theme.titleTextColor; font.pixelSize: ScreenUtil.sp(11)
                }
                MouseArea { anchors.fill: parent; onClicked: bar.controller.openModeSheet() }
            }
            Item {
                objectName: "chatMore"
                width: ScreenUtil.w(28); height: ScreenUtil.w(28)
                TintedIcon {
                    anchors.fill: parent
                    source: "qrc:/assets/images/aichat_more.svg"
                    color: ThemManger.theme.titleTextColor
                }
                MouseArea { anchors.fill: parent; onClicked: bar.controller.toChatSetting() }
            }
        }
    }
}
