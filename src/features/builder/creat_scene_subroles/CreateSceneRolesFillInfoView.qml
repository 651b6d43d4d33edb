pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Talvenor
import Talvenor.Builder

// A role of a scene storyline, detail rows: five at first, all 22 on "expand_advanced_options",
// then "confirm_setting" hands the role back to the roles page.
TNBaseGetXView {
    id: root
    objectName: "createSceneRolesFillInfoView"
    required property CreatSceneSubRolesController controller
    pageName: Lang.t("improve_information")
    focus: true

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 120 + ScreenUtil.h(20)
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: content
            x: ScreenUtil.w(20)
            y: ScreenUtil.h(10)
            width: parent.width - 2 * x
            spacing: ScreenUtil.h(14)
            Repeater {
                model: root.controller.detailRows
                delegate: BuilderDetailRowView {
                    required property var modelData
                    objectName: "roleDetail_" + modelData.key
                    width: content.width
                    title: modelData.title
                    required: modelData.required
                    value: modelData.value
                    example: modelData.expamle
                    onTapped: root.controller.toEditContent(modelData.key)
                }
            }
            Rectangle {
                objectName: "roleAdvancedToggle"
                anchors.horizontalCenter: parent.horizontalCenter
                width: toggleText.implicitWidth + ScreenUtil.w(24)
                height: toggleText.implicitHeight + ScreenUtil.h(12)
                radius: height / 2
                color: ThemManger.theme.widgetColor
                Text {
                    id: toggleText
                    anchors.centerIn: parent
                    text: Lang.t(root.controller.shownRowCount < root.controller.rowCount ? "expand_advanced_options" : "closeAdvancedOptions")
                    textFormat: Text.PlainText
                    color: ThemManger.theme.accentTextColor
                    font.pixelSize: ScreenUtil.sp(13)
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.controller.openOrClose() }
            }
        }
    }
    TnGradientButton {
        objectName: "sceneRoleDetailConfirmButton"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 54 }
        buttonWidth: 150
        title: Lang.t("confirm_setting")
        onTapped: root.controller.nextStepCommit()
    }
}
