import QtQuick
import Talvenor

// The in-app banner of a new message from a person: slides in at the top for 2 s. Tapping it
// opens the chats tab; the close button mutes banners for a minute. The banner is made when the
// first one shows, not at the start.
Item {
    id: layer

    Loader {
        id: bannerLoader
        anchors.fill: parent
        active: false
        Connections {
            target: TNNewMessageBanner
            enabled: !bannerLoader.active
            function onChanged() { if (TNNewMessageBanner.shown) bannerLoader.active = true }
        }
        Component.onCompleted: if (TNNewMessageBanner.shown) bannerLoader.active = true
        sourceComponent: Component {
            Item {
                id: content
                // Follows the banner's state once made, so the first banner slides in as well.
                property bool shown: false
                Component.onCompleted: content.shown = Qt.binding(() => TNNewMessageBanner.shown)

                Rectangle {
                    id: banner
                    objectName: "newMessageBanner"
                    x: ScreenUtil.w(10)
                    width: content.width - ScreenUtil.w(20)
                    height: ScreenUtil.w(56)
                    radius: ScreenUtil.w(10)
                    color: ThemManger.theme.backgroundColor
                    border.color: Qt.rgba(0, 0, 0, 0.06)
                    y: content.shown ? ScreenUtil.w(10) : -height - ScreenUtil.w(10)
                    visible: y > -height - ScreenUtil.w(10)
                    Behavior on y { NumberAnimation { duration: 150 } }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: TNNewMessageBanner.tapped()
                    }

                    TNNetworkImage {
                        id: face
                        link: TNNewMessageBanner.faceUrl
                    }

                    Rectangle {
                        id: avatar
                        x: ScreenUtil.w(12)
                        anchors.verticalCenter: parent.verticalCenter
                        width: ScreenUtil.w(30)
                        height: width
                        radius: width / 2
                        clip: true
                        color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
                        Image {
                            anchors.fill: parent
                            source: face.status === TNNetworkImage.Ready ? face.source : ""
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }

                    Column {
                        anchors.left: avatar.right
                        anchors.leftMargin: ScreenUtil.w(10)
                        anchors.right: closeButton.left
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: ScreenUtil.w(2)
                        Text {
                            width: parent.width
                            text: TNNewMessageBanner.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: TNFont.st4medium
                            color: ThemManger.theme.titleTextColor
                        }
                        Text {
                            width: parent.width
                            text: TNNewMessageBanner.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: TNFont.st5
                            color: ThemManger.theme.secondaryTextColor
                        }
                    }

                    Item {
                        id: closeButton
                        objectName: "newMessageBannerClose"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: ScreenUtil.w(40)
                        height: ScreenUtil.w(40)
                        Repeater {
                            model: [45, -45]
                            Rectangle {
                                required property int modelData
                                anchors.centerIn: parent
                                width: ScreenUtil.w(14)
                                height: Math.max(1, ScreenUtil.w(1.5))
                                radius: height / 2
                                rotation: modelData
                                color: ThemManger.theme.secondaryTextColor
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: TNNewMessageBanner.closeTapped()
                        }
                    }
                }
            }
        }
    }
}
