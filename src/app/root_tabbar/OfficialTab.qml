import QtQuick
import Talvenor.Discovery

// The official characters tab, loaded when first shown.
OfficialProfileView { controller: DiscoveryScreens.official() }
