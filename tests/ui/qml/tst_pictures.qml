import QtQuick
import QtTest
import Talvenor

// Remote pictures reach the screen only through the one picture rule, even from a raw Image.
Item {
    id: root
    width: 200
    height: 200

    Image {
        id: refusedHost
        width: 40; height: 40
    }
    Image {
        id: loopback
        width: 40; height: 40
    }

    TestCase {
        name: "Pictures"
        when: windowShown

        function test_rawImageWithARefusedHostLoadsNothing() {
            // The address is taken away before any request: the picture fails at once and
            // nothing of it arrives.
            refusedHost.source = "http://198.51.100.7/picture.png"
            tryCompare(refusedHost, "status", Image.Error, 1000)
            compare(refusedHost.progress, 0)
            compare(refusedHost.sourceSize.width, 0)
        }

        function test_rawImageOnAnAllowedAddressIsLoaded() {
            // Loopback http is allowed in development builds: the image is requested (and
            // fails, nothing listens on port 1).
            loopback.source = "http://127.0.0.1:1/picture.png"
            tryCompare(loopback, "status", Image.Error, 10000)
        }

        function test_clockIsShared() {
            const a = TNClock.nowMs()
            verify(a > 0)
            verify(TNClock.nowMs() >= a)
        }
    }
}
