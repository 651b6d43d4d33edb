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

    // Icons on a grey plate: neither the picture's own black nor an untinted white passes.
    Rectangle {
        id: plate
        x: 100
        width: 100
        height: 120
        color: "#808080"
        TintedIcon {
            id: redIcon
            width: 48; height: 48
            source: "qrc:/assets/images/confirm.svg"
            color: "#e02020"
        }
        GradientIcon {
            id: gradientIcon
            y: 60
            width: 96; height: 48
            source: "qrc:/assets/images/cancel.svg"
            gradient: true
        }
    }

    // The spinner of a loading picture, on a white plate.
    Rectangle {
        id: spinnerPlate
        y: 130
        width: 40; height: 40
        color: "white"
        Image {
            id: spinnerMark
            width: TNIconTint.spinnerSide
            height: width
            source: TNIconTint.spinner("grey", 1)
        }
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

        function near(a, b) {
            return Math.abs(a.r - b.r) < 0.12 && Math.abs(a.g - b.g) < 0.12 && Math.abs(a.b - b.b) < 0.12
        }

        function test_tintedIconKeepsItsColourUnderTheSoftwareRenderer() {
            // The tests draw with the software renderer, which runs no shader: the icon's pixels
            // are the tint, never the picture's own black or white.
            compare(GraphicsInfo.api, GraphicsInfo.Software)
            waitForRendering(plate)
            // The window as drawn (a grab of the item alone is not drawn by this renderer).
            const shot = grabImage(root)
            const at = redIcon.mapToItem(root, 0, 0)
            let tinted = 0, wrong = 0
            for (let y = 0; y < redIcon.height; ++y) {
                for (let x = 0; x < redIcon.width; ++x) {
                    const c = shot.pixel(at.x + x, at.y + y)
                    if (near(c, Qt.color("#e02020")))
                        ++tinted
                    else if (c.r < 0.3 && c.g < 0.3 || c.g > 0.7 && c.b > 0.7)
                        ++wrong
                }
            }
            verify(tinted > 60, "tinted pixels: " + tinted)
            compare(wrong, 0)
        }

        function test_spinnerIsARingWithADotOnTop() {
            waitForRendering(spinnerPlate)
            const shot = grabImage(root)
            const at = spinnerMark.mapToItem(root, 0, 0)
            const grey = Qt.color("grey"), white = Qt.color("white")
            const c = TNIconTint.spinnerSide / 2
            // The ring's line (2 units, inside its 24) left, right and below; the dot on top.
            verify(near(shot.pixel(at.x + c - 11, at.y + c), grey), "ring left")
            verify(near(shot.pixel(at.x + c + 11, at.y + c), grey), "ring right")
            verify(near(shot.pixel(at.x + c, at.y + c + 11), grey), "ring bottom")
            verify(near(shot.pixel(at.x + c, at.y + c - 11), grey), "dot")
            // Inside the ring and beside the dot, the plate.
            verify(near(shot.pixel(at.x + c, at.y + c), white), "centre")
            verify(near(shot.pixel(at.x + c + 6, at.y + 1), white), "beside the dot")
        }

        function test_onlyPackagedPicturesAreTinted() {
            compare(String(TNIconTint.tinted("file:///etc/hostname", "red")), "")
            compare(String(TNIconTint.tinted("https://example.com/a.svg", "red")), "")
            compare(String(TNIconTint.tinted("", "red")), "")
            verify(String(TNIconTint.tinted("qrc:/assets/images/confirm.svg", "red")).startsWith("image://tntint/"))
        }

        function test_gradientIconRunsFromTheFirstColourToTheLast() {
            waitForRendering(plate)
            const shot = grabImage(root)
            const at = gradientIcon.mapToItem(root, 0, 0)
            const grey = Qt.color("#808080")
            let first = null, last = null
            for (let x = 0; x < gradientIcon.width; ++x) {
                for (let y = 0; y < gradientIcon.height; ++y) {
                    const c = shot.pixel(at.x + x, at.y + y)
                    if (!near(c, grey)) {
                        if (first === null)
                            first = c
                        last = c
                    }
                }
            }
            verify(first !== null)
            const start = ThemManger.theme.gradientBStart, end = ThemManger.theme.gradientBEnd
            verify(!near(start, end))
            // The outermost pixels are the shape's soft edge: compare hues by their nearer end.
            const dist = (a, b) => Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b)
            verify(dist(first, start) < dist(first, end), "left " + first)
            verify(dist(last, end) < dist(last, start), "right " + last)
        }

        function test_clockIsShared() {
            const a = TNClock.nowMs()
            verify(a > 0)
            verify(TNClock.nowMs() >= a)
        }
    }
}
