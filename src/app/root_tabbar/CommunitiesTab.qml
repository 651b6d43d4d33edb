import QtQuick
import Talvenor.Communities

// The communities tab, loaded when first shown.
CommunityHomeView { controller: CommunitiesScreens.home() }
