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
    // Cut to a rectangle with these corners rounded by `radius` (item units): cut like the
    // circle, once per picture, size and radius, so it is rounded under every renderer. The
    // picture then fills its box like a cropping fill. The placeholder is cut the same way.
    property real radius: 0
    property int corners: TNRoundPictures.AllCorners
    readonly property int status: loader.status
    readonly property bool cut: root.round || root.radius > 0
    readonly property size cutSize: Qt.size(Math.max(1, Math.ceil(root.width * Screen.devicePixelRatio)),
                                            Math.max(1, Math.ceil(root.height * Screen.devicePixelRatio)))
    // The cut picture's own size in item units: a fraction of a pixel past the box at most.
    readonly property size cutShown: Qt.size(root.cutSize.width / Screen.devicePixelRatio,
                                             root.cutSize.height / Screen.devicePixelRatio)

    // The rounded form of `picture`, or the picture itself where it has none.
    function roundedForm(picture: url): url {
        const rounded = TNRoundPictures.rounded(picture, root.radius * Screen.devicePixelRatio, root.corners)
        return String(rounded) !== "" ? rounded : picture
    }

    TNNetworkImage {
        id: loader
        link: root.link
    }
    // A cut picture has as many pixels as its box, rounded up: it is shown at that size from the
    // box's corner, so it is drawn pixel for pixel, never scaled by a fraction of a pixel (which
    // blurs it, and which the software renderer pays for on every frame). Drawn so, it needs no
    // smoothing, and under the software renderer smoothing a tall one is costly: the painter hands
    // a smoothed picture of 96 lines or more to the thread pool in pieces and waits for them.
    Image {
        id: shown
        width: root.cut ? root.cutShown.width : root.width
        height: root.cut ? root.cutShown.height : root.height
        smooth: !root.cut || root.cutSize.height < 96 || GraphicsInfo.api !== GraphicsInfo.Software
        visible: loader.status === TNNetworkImage.Ready
        source: root.round ? loader.roundSource
                : root.radius > 0 && loader.status === TNNetworkImage.Ready ? root.roundedForm(loader.source)
                : loader.source
        sourceSize.width: root.cut ? root.cutSize.width : -1
        sourceSize.height: root.cut ? root.cutSize.height : -1
        fillMode: root.fillMode
        asynchronous: true
        cache: true
    }
    // The placeholder or the spinner, built only for the pictures that show one, and only until
    // the picture is ready: one loader for either. The spinner waits for a picture that is slow
    // to come. A downloaded picture that does not decode keeps the placeholder.
    Loader {
        active: (loader.status !== TNNetworkImage.Ready || shown.status === Image.Error)
                && (root.imagePlaceholder !== "" || (root.showLoding && loader.slow))
        sourceComponent: root.imagePlaceholder !== "" ? placeholder : spinner
    }
    Component {
        id: placeholder
        Image {
            width: root.radius > 0 && !root.round ? root.cutShown.width : root.width
            height: root.radius > 0 && !root.round ? root.cutShown.height : root.height
            source: root.radius > 0 && !root.round ? root.roundedForm("qrc:/" + root.imagePlaceholder)
                    : "qrc:/" + root.imagePlaceholder
            sourceSize.width: root.radius > 0 && !root.round ? root.cutSize.width : -1
            sourceSize.height: root.radius > 0 && !root.round ? root.cutSize.height : -1
            smooth: !(root.radius > 0 && !root.round) || root.cutSize.height < 96 || GraphicsInfo.api !== GraphicsInfo.Software
            fillMode: root.fillMode
            asynchronous: true
        }
    }
    Component {
        id: spinner
        TNSpinner {
            x: (root.width - width) / 2
            y: (root.height - height) / 2
        }
    }
}
