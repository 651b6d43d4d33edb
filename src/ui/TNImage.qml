import QtQuick
import QtQuick.Window
import Talvenor

// The optional parts are loaders; Qt 6.4's Loader refuses components bound to their file
// ("ComponentBehavior: Bound"), so their components reach this file's ids unbound, which the
// linter cannot follow.
// qmllint disable unqualified

// A network picture kept in the client's cache under "tn-catched-image-" + the address as given;
// fetched from the address rewritten for the current API line. While loading: the packaged
// placeholder, a grey spinner (showLoding) or nothing; on error: the placeholder or nothing.
Item {
    id: root
    property string link
    property int fillMode: Image.PreserveAspectCrop
    property string imagePlaceholder: ""
    property bool showLoding: false
    // Cut to a circle (an avatar): done once per picture and size off the UI thread, and shared
    // by every item showing it, instead of a mask layer per item. The placeholder stays square.
    property bool round: false
    readonly property int status: loader.status

    TNNetworkImage {
        id: loader
        link: root.link
    }
    Image {
        anchors.fill: parent
        visible: loader.status === TNNetworkImage.Ready
        source: root.round ? loader.roundSource : loader.source
        sourceSize.width: root.round ? Math.ceil(root.width * Screen.devicePixelRatio) : -1
        sourceSize.height: root.round ? Math.ceil(root.height * Screen.devicePixelRatio) : -1
        fillMode: root.fillMode
        asynchronous: true
        cache: true
    }
    // The placeholder or the spinner, built only for the pictures that show one, and only until
    // the picture is ready: one loader for either.
    Loader {
        active: loader.status !== TNNetworkImage.Ready
                && (root.imagePlaceholder !== "" || (root.showLoding && loader.status === TNNetworkImage.Loading))
        sourceComponent: root.imagePlaceholder !== "" ? placeholder : spinner
    }
    Component {
        id: placeholder
        Image {
            width: root.width
            height: root.height
            source: "qrc:/" + root.imagePlaceholder
            fillMode: root.fillMode
            asynchronous: true
        }
    }
    Component {
        id: spinner
        Rectangle {
            x: (root.width - width) / 2
            y: (root.height - height) / 2
            width: 24
            height: 24
            radius: 12
            color: "transparent"
            border.color: "grey"
            border.width: 2
            RotationAnimator on rotation {
                running: true
                from: 0; to: 360; duration: 900
                loops: Animation.Infinite
            }
            Rectangle { width: 6; height: 6; radius: 3; color: "grey"; x: 9; y: -2 }
        }
    }
}
