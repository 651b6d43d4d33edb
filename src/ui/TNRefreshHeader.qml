import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The refresh indicator above a list: icon and text of the refresh state, in a 60-high strip.
Item {
    id: header
    property TNRefreshState state: null
    readonly property int refreshState: state ? state.refreshState : TNRefreshState.RefreshIdle
    implicitHeight: 60
    height: 60

    Row {
        anchors.centerIn: parent
        spacing: 15
        Item {
            width: 25
            height: 25
            anchors.verticalCenter: parent.verticalCenter
            BusyIndicator {
                anchors.fill: parent
                visible: header.refreshState === TNRefreshState.Refreshing
                running: visible
            }
            Text {
                anchors.centerIn: parent
                visible: header.refreshState !== TNRefreshState.Refreshing
                text: {
                    switch (header.refreshState) {
                    case TNRefreshState.RefreshReady: return "\u21BB"
                    case TNRefreshState.RefreshCompleted: return "\u2713"
                    case TNRefreshState.RefreshFailed: return "\u26A0"
                    default: return "\u2193"
                    }
                }
                textFormat: Text.PlainText
                color: "grey"
                font.pixelSize: 18
            }
        }
        Text {
            objectName: "refreshHeaderText"
            anchors.verticalCenter: parent.verticalCenter
            text: header.state ? Lang.t(header.state.headerKey) : ""
            textFormat: Text.PlainText
            color: "grey"
            font.pixelSize: ScreenUtil.sp(14)
        }
    }
}
