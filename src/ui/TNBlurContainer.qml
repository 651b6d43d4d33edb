pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// Blurs what lies behind it (the page stack under its rectangle) with a Gaussian of `blur` design
// units (scaled with the window) and draws its children on top, clipped to rounded corners or an
// oval. Where no blur can be drawn over the pages (the software renderer) an opaque plate of the
// palette's background stands in for it: a translucent one lets the text beneath show through
// the panel's own text, however faintly. Panels inside the page stack itself cannot blur it and draw their children alone.
Item {
    id: container
    property real radius: 0
    property real blur: 6
    property bool oval: false
    default property alias content: inner.data

    readonly property Item backdrop: BlurBackdrop.item
    property bool insideBackdrop: false
    readonly property bool shaders: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
    readonly property bool blurring: blurred.drawn
    readonly property real cornerRadius: oval ? Math.min(width, height) / 2 : radius

    function findBackdrop() {
        let p = container.parent
        while (p) {
            if (p === backdrop) {
                insideBackdrop = true
                return
            }
            p = p.parent
        }
        insideBackdrop = false
    }
    onBackdropChanged: findBackdrop()
    onParentChanged: findBackdrop()
    Component.onCompleted: findBackdrop()

    TNBackdropBlur {
        id: blurred
        anchors.fill: parent
        visible: !container.insideBackdrop
        sourceItem: container.backdrop
        deviation: ScreenUtil.w(container.blur)
        radius: container.cornerRadius
    }
    // Over the blur, a plate of the palette's background (overlayBarColor) just opaque enough for
    // the panel's text to read whatever was blurred: a dark chat under a light palette's panel
    // otherwise leaves its dark text on dark.
    Rectangle {
        objectName: "blurPlate"
        anchors.fill: parent
        visible: container.blurring && !container.insideBackdrop
        radius: container.cornerRadius
        color: ThemManger.theme.overlayBarColor
    }
    Rectangle {
        objectName: "blurStandIn"
        anchors.fill: parent
        visible: !container.blurring && !container.insideBackdrop && container.blur > 0
        radius: container.cornerRadius
        color: ThemManger.theme.backgroundColor
    }

    Item {
        id: inner
        anchors.fill: parent
        layer.enabled: container.shaders && container.cornerRadius > 0
        layer.effect: TNRoundedClip { radius: container.cornerRadius }
    }
}
