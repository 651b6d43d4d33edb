import QtQuick
import Talvenor

// The round back button of the pages whose header scrolls with the content (the user-made
// character page, own roles and scenes, scene detail and preview, rank lists, the official
// character, the region pages, the user profile, a scene storyline's roles page): a 40 x 40 circle
// of the palette's black at 40 % or more (overlayButtonColor: the arrow reads over any picture),
// 20 from the left and 8 from the top, holding the back arrow in the title colour. A tap runs `tapped`, which goes back one page unless the page handles it.
Item {
    id: button
    property bool handled: false
    signal tapped()
    readonly property var theme: ThemManger.theme
    x: ScreenUtil.w(20)
    y: ScreenUtil.w(8)
    z: 2
    width: ScreenUtil.w(40)
    height: width

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.theme.overlayButtonColor
    }
    TintedIcon {
        anchors.centerIn: parent
        width: ScreenUtil.w(10)
        height: ScreenUtil.w(19)
        source: "qrc:/assets/images/backIcon.svg"
        color: button.theme.titleTextColor
    }
    TNTap {
        onTapped: {
            button.tapped()
            if (!button.handled)
                Navigator.back()
        }
    }
}
