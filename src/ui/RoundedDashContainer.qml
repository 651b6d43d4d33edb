import QtQuick
import Talvenor

// Its children inside a dashed rounded frame of line width 1 (dash and gap lengths given).
Item {
    id: box
    property color color: "white"
    property real dashLength: ScreenUtil.w(4)
    property real gapLength: ScreenUtil.w(4)
    property real radius: ScreenUtil.w(2)
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }
    Canvas {
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (box.dashLength + box.gapLength <= 0)
                return
            ctx.strokeStyle = box.color
            ctx.lineWidth = 1
            ctx.setLineDash([box.dashLength, box.gapLength])
            const r = Math.min(box.radius, width / 2, height / 2)
            ctx.beginPath()
            ctx.roundedRect(0.5, 0.5, width - 1, height - 1, r, r)
            ctx.stroke()
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
    }
}
