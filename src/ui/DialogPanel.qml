import QtQuick
import Talvenor

// The one open TNDialog as DialogHost draws it: the barrier, the frame and the body of its kind.
// The frame of the confirm dialog and of the prompt slides up 100 pixels into place when it opens.
Item {
    id: host
    readonly property var theme: ThemManger.theme

    // The barrier takes every tap outside the dialog.
    Rectangle {
        objectName: "dialogBarrier"
        anchors.fill: parent
        color: TNDialog.kind === TNDialog.Frame ? Qt.rgba(0, 0, 0, 0.54)
                                                : Qt.rgba(host.theme.black.r, host.theme.black.g, host.theme.black.b, 0.5)
        MouseArea {
            anchors.fill: parent
            onClicked: TNDialog.barrierTapped()
        }
    }

    Item {
        id: frame
        objectName: "dialogFrame"
        anchors.horizontalCenter: parent.horizontalCenter
        width: TNDialog.kind === TNDialog.Frame ? Math.min(body.item ? (body.item as Item).implicitWidth : 0, host.width)
                                                : ScreenUtil.w(320)
        readonly property real maxHeight: host.height * 0.8
        readonly property real minHeight: TNDialog.kind === TNDialog.Frame ? 0 : ScreenUtil.w(143)
        height: Math.max(minHeight, Math.min(maxHeight, (body.item ? (body.item as Item).implicitHeight : 0)))
        y: (host.height - height) / 2 + slide
        property real slide: 0
        clip: true

        // Taps on the dialog do not reach the barrier.
        MouseArea { anchors.fill: parent }

        Loader {
            id: body
            anchors.fill: parent
            active: TNDialog.isShowing
            sourceComponent: {
                switch (TNDialog.kind) {
                case TNDialog.Confirm: return confirmBody
                case TNDialog.TextField: return promptBody
                case TNDialog.Frame: return frameBody
                default: return null
                }
            }
        }

        NumberAnimation {
            id: slideAnimation
            target: frame
            property: "slide"
            from: 100; to: 0
            duration: 350
            easing.type: Easing.OutQuart
        }
        function slideIn() {
            if (TNDialog.isShowing && TNDialog.kind !== TNDialog.Frame && host.lastSerial !== TNDialog.serial) {
                host.lastSerial = TNDialog.serial
                slideAnimation.restart()
            }
        }
        Connections {
            target: TNDialog
            function onChanged() { frame.slideIn() }
        }
        // Made for the first dialog, which slides in too.
        Component.onCompleted: frame.slideIn()
    }
    property int lastSerial: 0

    // The 6.4 linter reports ids of this file read inside the component below as unqualified;
    // they resolve at run time. The components are made by loaders and views in their own
    // contexts, so the pragma that would declare the binding (ComponentBehavior: Bound) cannot be used.
    // qmllint disable unqualified
    Component {
        id: confirmBody
        TNDialogComponent {
            title: TNDialog.title
            content: TNDialog.content
            confirmTitle: TNDialog.confirmTitle
            cancelTitle: TNDialog.cancelTitle
            maxHeight: frame.maxHeight
            onConfirm: TNDialog.confirmTapped()
            onCancel: TNDialog.cancelTapped()
        }
    }
    // qmllint enable unqualified
    Component {
        id: promptBody
        TNDialogTextFieldComponent {
            title: TNDialog.title
            confirmTitle: TNDialog.confirmTitle
            cancelTitle: TNDialog.cancelTitle
            maxBytes: TNDialog.maxBytes
            onConfirm: (text) => TNDialog.textConfirmed(text)
            onCancel: TNDialog.cancelTapped()
        }
    }
    Component {
        id: frameBody
        Loader {
            Component.onCompleted: setSource(TNDialog.contentUrl, TNDialog.contentProperties)
        }
    }
}
