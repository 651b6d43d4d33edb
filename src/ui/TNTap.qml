import QtQuick

// The one way a piece of a view takes a tap. It holds the press for itself, so no tap of an item
// beneath also acts on it (a toggle inside a card toggles, the card does not open), and it yields
// the press to a list, a swipe or a drag as soon as the pointer moves away. Use it wherever a
// TapHandler would go.
TapHandler {
    gesturePolicy: TapHandler.ReleaseWithinBounds
    grabPermissions: PointerHandler.ApprovesTakeOverByAnything
}
