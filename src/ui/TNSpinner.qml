import QtQuick
import QtQuick.Window
import Talvenor

// A loading picture's spinner: a grey ring with a dot on it, turning; one picture drawn once per
// pixel ratio (TNIconTint.spinner).
Image {
    width: TNIconTint.spinnerSide
    height: width
    source: TNIconTint.spinner("grey", Screen.devicePixelRatio)
    RotationAnimator on rotation {
        running: true
        from: 0; to: 360; duration: 900
        loops: Animation.Infinite
    }
}
