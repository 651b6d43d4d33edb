pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// The world book: key and value entries (drag one to move it), the add box, the byte total, the
// commit and "SaveDraft".
TNBaseGetXView {
    id: root
    objectName: "aibookView"
    required property CreateStoryLineController controller
    pageName: Lang.t("world_book")
    focus: true
    Keys.onEscapePressed: Navigator.back()
    barActions: [
        BuilderTextAction {
            objectName: "clearBook"
            text: Lang.t("clear")
            onTapped: root.controller.showClearWarning()
        },
        BuilderTextAction {
            text: Lang.t("import_ai_book")
            onTapped: root.controller.toSelectedStroyLine()
        }
    ]

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
        contentHeight: column.implicitHeight + ScreenUtil.h(30)
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            x: ScreenUtil.w(20)
            y: ScreenUtil.h(14)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(14)

            Column {
                id: entries
                width: parent.width
                spacing: ScreenUtil.h(12)
                // The position a dragged entry lands on: the index of the entry under its centre.
                function dropIndex(centreY) {
                    for (let i = 0; i < book.count; ++i) {
                        const item = book.itemAt(i)
                        if (centreY < item.y + item.height / 2)
                            return i
                    }
                    return book.count
                }
                Repeater {
                    id: book
                    model: root.controller.aiBooks
                    delegate: Item {
                        id: entry
                        required property var modelData
                        required property int index
                        objectName: "aibookEntry" + index
                        width: entries.width
                        height: Math.max(ScreenUtil.h(38), texts.implicitHeight + ScreenUtil.h(20))
                        z: dragArea.drag.active ? 2 : 1
                        BuilderBox {
                            id: card
                            width: parent.width; height: parent.height
                            scale: dragArea.drag.active ? 1.03 : 1
                            Behavior on scale { NumberAnimation { duration: 200 } }
                            Column {
                                id: texts
                                x: ScreenUtil.w(12)
                                width: parent.width - 2 * x
                                anchors.verticalCenter: parent.verticalCenter
                                visible: entry.modelData.key !== "" || entry.modelData.value !== ""
                                spacing: ScreenUtil.h(4)
                                Text {
                                    width: parent.width
                                    text: entry.modelData.key
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: ThemManger.theme.titleTextColor
                                    font.pixelSize: ScreenUtil.sp(14); font.weight: Font.Bold
                                }
                                Text {
                                    width: parent.width
                                    text: entry.modelData.value
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 4
                                    elide: Text.ElideRight
                                    color: ThemManger.theme.secondaryTextColor
                                    font.pixelSize: ScreenUtil.sp(13)
                                }
                            }
                            MouseArea {
                                id: dragArea
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                drag.target: card
                                drag.axis: Drag.YAxis
                                drag.threshold: ScreenUtil.h(8)
                                onClicked: root.controller.toEditAibookItem(entry.index)
                                onReleased: {
                                    if (!drag.active)
                                        return
                                    const target = entries.dropIndex(entry.y + card.y + card.height / 2)
                                    card.y = 0
                                    if (target !== entry.index && target !== entry.index + 1)
                                        root.controller.moveAiBook(entry.index, target)
                                }
                            }
                        }
                        Rectangle {
                            objectName: "aibookDelete"
                            visible: root.controller.isAibookEditing
                            width: ScreenUtil.w(18); height: width; radius: width / 2
                            x: parent.width - width / 2 - ScreenUtil.w(2); y: -height / 3
                            color: ThemManger.theme.accentColor
                            Rectangle {
                                anchors.centerIn: parent
                                width: parent.width * 0.5; height: Math.max(2, parent.height * 0.12)
                                color: ThemManger.theme.backgroundColor
                            }
                            MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(4); onClicked: root.controller.deletItem(entry.index) }
                        }
                    }
                }
            }
            Item {
                objectName: "addAibookEntry"
                width: parent.width; height: ScreenUtil.h(44)
                BuilderBox { anchors.fill: parent }
                TintedIcon {
                    anchors.centerIn: parent
                    width: ScreenUtil.w(18); height: width
                    source: "qrc:/assets/images/add.png"
                    color: ThemManger.theme.titleTextColor
                    fillMode: Image.PreserveAspectFit
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.addNewAiBookItem() }
            }
            Text {
                width: parent.width
                text: Lang.t("world_book_description")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.secondaryTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
            Text {
                width: parent.width
                text: Lang.t("world_book_description_point")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.accentTextColor
                font.pixelSize: ScreenUtil.sp(12)
            }
        }
    }
    Column {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: ScreenUtil.h(16) }
        spacing: ScreenUtil.h(10)
        BuilderByteTotal {
            objectName: "aibookByteTotal"
            anchors.right: parent.right
            anchors.rightMargin: ScreenUtil.w(20)
            total: root.controller.totalBytes
            limit: root.controller.byteLimit
        }
        TnGradientButton {
            objectName: "commitStoryline"
            anchors.horizontalCenter: parent.horizontalCenter
            title: Lang.t("confirm_setting")
            onTapped: root.controller.stepThreecommit()
        }
        Text {
            objectName: "aibookSaveDraft"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Lang.t("SaveDraft")
            textFormat: Text.PlainText
            color: ThemManger.theme.secondaryTextColor
            font.pixelSize: ScreenUtil.sp(14)
            MouseArea { anchors.fill: parent; anchors.margins: -ScreenUtil.w(8); onClicked: root.controller.saveToDraftbox() }
        }
    }
}
