pragma ComponentBehavior: Bound
import QtQuick
import Talvenor

// A round avatar (the shared rule: the picture, or the name's first letter until it shows) that
// can be tapped.
TNAvatar {
    id: avatar
    signal tapped()
    width: ScreenUtil.w(52)
    height: width
    TNTap { onTapped: avatar.tapped() }
}
