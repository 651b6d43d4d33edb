import QtQuick
import Talvenor
import Talvenor.Discovery

// The lore of a region under the character's picture and the region's name.
TNBaseGetXView {
    id: view
    required property RegionInfoController controller
    needAppBar: false
    pageName: controller.regionName === "" ? "" : Lang.t(controller.regionName)

    Flickable {
        id: page
        objectName: "regionInfoPage"
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        Column {
            id: column
            width: page.width
            Item {
                width: parent.width
                height: ScreenUtil.w(250)
                clip: true
                Rectangle { anchors.fill: parent; color: ThemManger.theme.backgroundColor }
                TNImage {
                    anchors.fill: parent
                    link: view.controller.roleBg
                    imagePlaceholder: "assets/images/characterDefaultBG.png"
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: ScreenUtil.w(160)
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: ThemManger.theme.backgroundColor }
                    }
                }
                Text {
                    objectName: "regionInfoTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: ScreenUtil.w(12)
                    width: parent.width - 2 * ScreenUtil.w(60)
                    horizontalAlignment: Text.AlignHCenter
                    text: view.pageName
                    textFormat: Text.PlainText
                    // Twice the title's size where the name fits, smaller down to the title's
                    // own size where it does not, and only then cut with an ellipsis.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: TNFont.st2.pixelSize
                    elide: Text.ElideRight
                    color: ThemManger.theme.titleTextColor
                    font.pixelSize: TNFont.st2.pixelSize * 2
                    font.bold: true
                }
            }
            Text {
                objectName: "regionLore"
                x: ScreenUtil.w(16)
                width: parent.width - 2 * x
                bottomPadding: ScreenUtil.w(20)
                text: view.controller.lore
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.bodyColor
                font: TNFont.st4medium
            }
        }
    }
    TnBaseSliverAppbarBackIcon { objectName: "regionInfoBack" }
}
