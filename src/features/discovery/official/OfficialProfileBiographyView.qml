import QtQuick
import Talvenor
import Talvenor.Discovery

// One biography chapter of an official character, and the button that makes it the chat's
// storyline.
TNBaseGetXView {
    id: view
    required property OfficialProfileBiographyController controller
    pageName: Lang.t("role_biography")

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            x: 20
            width: parent.width - 40
            topPadding: 30
            spacing: 12
            bottomPadding: 100 + 52 + 38
            Text {
                objectName: "biographyName"
                width: parent.width
                text: view.controller.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.titleTextColor
                font: TNFont.st2
            }
            Text {
                objectName: "biographyDesc"
                width: parent.width
                text: view.controller.desc
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemManger.theme.bodyColor
                font: TNFont.st4medium
            }
        }
    }

    TNDefaultGradientBlurContainer {
        objectName: "biographyToChat"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 38
        height: 52
        radius: 8
        color: Qt.rgba(ThemManger.theme.widgetColor.r, ThemManger.theme.widgetColor.g, ThemManger.theme.widgetColor.b, 0.9)
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: Lang.t("biography_storyline")
            textFormat: Text.PlainText
            color: ThemManger.theme.titleTextColor
            font: TNFont.st4
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            GradientText { text: Lang.t("enableBiography"); font: TNFont.st4 }
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: 12
                source: "qrc:/assets/images/enterIcon.png"
                color: ThemManger.theme.secondaryTextColor
            }
        }
        MouseArea { anchors.fill: parent; onClicked: view.controller.ontapToChat() }
    }
}
