import QtQuick

// The one way a piece of a view takes a tap. It holds the press for itself, so no tap of an item
// beneath also acts on it (a toggle inside a card toggles, the card does not open), and it yields
// the press to a list, a swipe or a drag as soon as the pointer moves away. Use it wherever a
// TapHandler would go (not directly inside a Column or Row: it fills its parent).
//
// The handler sits on a plain item of its own that covers the parent, under the parent's other
// children. Were it on the parent itself, a parent that takes presses for its own use and then
// declines them (a Text, for its links) would send the press on to what lies beneath: a list
// would take the press away from the tap, or a tap beneath would act as well.
Item {
    id: tap
    anchors.fill: parent
    z: -1

    // In a list (a Flickable) the tap covers the list's content, as a handler put there would:
    // the list itself takes presses before anything under it.
    Component.onCompleted: if (tap.parent instanceof Flickable) tap.parent = (tap.parent as Flickable).contentItem

    property alias pressed: handler.pressed
    property alias longPressThreshold: handler.longPressThreshold
    signal tapped(var eventPoint, int tapButton)
    signal longPressed()
    signal doubleTapped(var eventPoint, int tapButton)

    TapHandler {
        id: handler
        gesturePolicy: TapHandler.ReleaseWithinBounds
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        onTapped: (eventPoint, button) => tap.tapped(eventPoint, button)
        onLongPressed: tap.longPressed()
        onDoubleTapped: (eventPoint, button) => tap.doubleTapped(eventPoint, button)
    }
}
