import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// The load indicator below a list: icon and text of the load state; "no more" shows only text.
Item {
    id: footer
    property TNRefreshState state: null
    readonly property int loadState: state ? state.loadState : TNRefreshState.LoadIdle
    implicitHeight: 60
    height: 60

    Row {
        anchors.centerIn: parent
        spacing: 15
        Item {
            visible: footer.loadState !== TNRefreshState.LoadNoMore
            width: 25
            height: 25
            anchors.verticalCenter: parent.verticalCenter
            BusyIndicator {
                anchors.fill: parent
                visible: footer.loadState === TNRefreshState.Loading
                running: visible
            }
            Text {
                anchors.centerIn: parent
                visible: footer.loadState !== TNRefreshState.Loading
                text: {
                    switch (footer.loadState) {
                    case TNRefreshState.LoadReady: return "\u27F3"
                    case TNRefreshState.LoadFailed: return "\u26A0"
                    default: return "\u2191"
                    }
                }
                textFormat: Text.PlainText
                color: "#848484"
                font.pixelSize: 18
            }
        }
        Text {
            objectName: "refreshFooterText"
            anchors.verticalCenter: parent.verticalCenter
            text: !footer.state ? ""
                  : footer.loadState === TNRefreshState.LoadNoMore ? footer.state.noMoreText
                  : Lang.t(footer.state.footerKey)
            textFormat: Text.PlainText
            color: "#848484"
            font.pixelSize: ScreenUtil.sp(12)
        }
    }
}
