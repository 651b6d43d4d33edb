import QtQuick

// A sheet content far taller than any window.
Rectangle {
    property int sheetId: 0
    implicitWidth: 300
    implicitHeight: 5000
    color: "steelblue"
}
