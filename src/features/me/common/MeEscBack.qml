import QtQuick
import Talvenor

// Escape closes the page it sits in while that page is on top and nothing lies over it.
Shortcut {
    property Item page
    property string route
    sequence: "Escape"
    enabled: page !== null && page.visible && Navigator.currentRoute === route && !TNDialog.visible
             && TNbottomsheet.count === 0 && !TNLoading.showing
    onActivated: Navigator.back()
}
