pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Builder

// The partition names as chips: tap one to choose it, "edit" to delete names, the add box for a
// new name; the bottom "save" hands the chosen name back.
TNBaseGetXView {
    id: root
    objectName: "storyLineSubregionView"
    required property StoryLineSubregionController controller
    pageName: Lang.t("storyLinePartition")
    backIconClick: function() { root.controller.backIconClick() }
    focus: true
    Keys.onEscapePressed: root.controller.backIconClick()
    barActions: [
        BuilderTextAction {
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
                model: root.controller.catogoryList
                delegate: BuilderChip {
                    required property string modelData
                    required property int index
                    objectName: "partition" + index
                    text: modelData
                    chosen: root.controller.selectedIndex === index
                    editing: root.controller.isEditing
                    onTapped: root.controller.choose(index)
                    onDeleteTapped: root.controller.deleteItem(index)
                }
            }
            BuilderAddBox {
                objectName: "addPartition"
                onTapped: root.controller.addNewCatogory()
            }
        }
    }
    Item {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: ScreenUtil.h(100)
        TnGradientButton {
            objectName: "savePartition"
            anchors.centerIn: parent
            title: Lang.t("save")
            onTapped: root.controller.backWithParams()
        }
    }
}
