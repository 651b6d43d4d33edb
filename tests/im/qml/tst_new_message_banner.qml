import QtQuick
import QtTest
import Talvenor

TestCase {
    id: test
    name: "NewMessageBanner"
    width: 390
    height: 844
    when: windowShown
    visible: true

    NewMessageBanner {
        id: layer
        width: 390
        height: 844
    }

    function test_showTapAndClose() {
        ScreenAdapter.setWindowSize(390, 844)
        // Nothing of the banner is made before the first one shows; that one slides in too.
        verify(!findChild(layer, "newMessageBanner"))
        TNMessageService.bannerMuteEnded()
        TNMessageService.showNewMessageNav("", "<b>hi</b>", "Bob", "456")
        verify(TNNewMessageBanner.shown)
        const banner = findChild(layer, "newMessageBanner")
        verify(banner)
        verify(banner.y < 0)
        tryCompare(banner, "y", ScreenUtil.w(10))
        verify(banner.visible)

        // The close button hides it and mutes banners.
        const close = findChild(layer, "newMessageBannerClose")
        mouseClick(close)
        verify(!TNNewMessageBanner.shown)
        verify(!TNMessageService.showNewMessage)
        const before = TNNewMessageBanner.shownCount
        TNMessageService.showNewMessageNav("", "again", "Bob", "456")
        compare(TNNewMessageBanner.shownCount, before)
        tryVerify(function() { return !banner.visible })

        // Tapping the banner itself closes it without muting.
        TNMessageService.bannerMuteEnded()
        TNMessageService.showNewMessageNav("", "third", "Carol", "789")
        tryCompare(banner, "y", ScreenUtil.w(10))
        mouseClick(banner, ScreenUtil.w(60), banner.height / 2)
        verify(!TNNewMessageBanner.shown)
        verify(TNMessageService.showNewMessage)
    }
}
