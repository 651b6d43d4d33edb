pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Talvenor
import Talvenor.Discovery

// The filter sheet of a square tab: chips of each section, and "ack" to apply.
Item {
    id: sheet
    objectName: "squareFilterSheet"
    property AiSquareSubController tab: DiscoveryScreens.filterTab
    implicitWidth: Math.min(ScreenUtil.w(370), (Window.width > 0 ? Window.width : 390) - 10)
    implicitHeight: Math.min(content.implicitHeight + 32, (Window.height > 0 ? Window.height : 844) * 0.8)
    width: implicitWidth
    height: implicitHeight

    TNDefaultGradientBlurContainer {
        anchors.fill: parent
        radius: 12
        borderWidth: 0
        color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.9)
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 16
        contentHeight: content.implicitHeight
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: content
            width: parent.width
            spacing: 12
            Repeater {
                model: sheet.tab ? sheet.tab.sheetSections : []
                delegate: Column {
                    id: sectionColumn
                    required property var modelData
                    width: content.width
                    spacing: 8
                    Text {
                        text: sectionColumn.modelData.title
                        textFormat: Text.PlainText
                        color: ThemManger.theme.titleTextColor
                        font: TNFont.st3medium
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: sectionColumn.modelData.options
                            delegate: Rectangle {
                                id: option
                                required property var modelData
                                // Read the selections so that the mark follows them.
                                readonly property bool marked: sheet.tab !== null
                                    && (sheet.tab.languageIndex, sheet.tab.genderOrBackgroundList, sheet.tab.raceOrThemeList,
                                        sheet.tab.bodyTypeList, sheet.tab.openTimeValue,
                                        sheet.tab.isMarked(sectionColumn.modelData.key, modelData.value))
                                objectName: "filterChip_" + sectionColumn.modelData.key + "_" + modelData.value
                                width: optionLabel.implicitWidth + 24
                                height: 30
                                radius: 8
                                color: Qt.rgba(ThemManger.theme.black.r, ThemManger.theme.black.g, ThemManger.theme.black.b, 0.25)
                                border.width: marked ? 1 : 0
                                border.color: ThemManger.theme.white
                                Text {
                                    id: optionLabel
                                    anchors.centerIn: parent
                                    text: option.modelData.label
                                    textFormat: Text.PlainText
                                    color: option.marked ? ThemManger.theme.titleTextColor : ThemManger.theme.secondaryTextColor
                                    font: TNFont.st5
                                }
                                MouseArea { anchors.fill: parent; onClicked: sheet.tab.toggleOption(sectionColumn.modelData.key, option.modelData.value) }
                            }
                        }
                    }
                }
            }
            TnGradientButton {
                objectName: "filterConfirm"
                anchors.horizontalCenter: parent.horizontalCenter
                title: Lang.t("ack")
                buttonWidth: 200
                onTapped: {
                    TNDialog.close()
                    sheet.tab.filterRequest()
                }
            }
        }
    }
    Keys.onEscapePressed: TNDialog.close()
}
