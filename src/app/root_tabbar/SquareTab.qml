import QtQuick
import Talvenor.Discovery

// The character square tab, loaded when first shown.
AiSquareView { controller: DiscoveryScreens.square() }
