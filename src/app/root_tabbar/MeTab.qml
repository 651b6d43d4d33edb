import QtQuick
import Talvenor.Me

// The personal tab, loaded when first shown.
PersonalView { controller: MeScreens.personal() }
