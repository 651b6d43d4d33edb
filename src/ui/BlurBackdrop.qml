pragma Singleton
import QtQuick

// The item whose drawing the frosted panels over the pages blur: the window's page stack.
QtObject {
    property Item item: null
}
