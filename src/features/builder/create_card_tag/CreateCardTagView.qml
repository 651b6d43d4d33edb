pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// The tags of a card as chips; "edit" shows their delete badges, the add box asks for a new one
// while fewer than 20 are there, and the bottom "save" hands the list back.
TNBaseGetXView {
    id: root
    objectName: "createCardTagView"
    required property CreateCardTagController controller
    pageName: Lang.t("tag")
    focus: true
    Keys.onEscapePressed: Navigator.back()
    barActions: [
        BuilderTextAction {
            objectName: "tagEditAction"
            text: Lang.t(root.controller.isEditing ? "save" : "edit")
            onTapped: root.controller.toggleEditing()
        }
    ]

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
        contentHeight: chips.implicitHeight + ScreenUtil.h(40)
        clip: true
        Flow {
            id: chips
            x: ScreenUtil.w(20)
            y: ScreenUtil.h(16)
            width: parent.width - 2 * x
            spacing: ScreenUtil.w(12)
            Repeater {
                model: root.controller.tags
                delegate: BuilderChip {
                    required property string modelData
                    required property int index
                    text: modelData
                    gradientAlways: true
                    editing: root.controller.isEditing
                    onDeleteTapped: root.controller.deleteItem(index)
                }
            }
            BuilderAddBox {
                objectName: "addTag"
                visible: root.controller.canAdd
                onTapped: root.controller.addNewCatogory()
            }
        }
    }
    Item {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: ScreenUtil.h(100)
        TnGradientButton {
            objectName: "saveTags"
            anchors.centerIn: parent
            title: Lang.t("save")
            onTapped: root.controller.backWithParams()
        }
    }
}
