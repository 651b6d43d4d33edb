import QtQuick
import QtTest
import Talvenor

Item {
    id: root
    width: 390
    height: 844

    RoundedDashContainer {
        id: dashed
        width: 120
        height: 40
        gapLength: 0
    }

    EmptyView {
        id: empty
        y: 50
        width: 390
        space: 20
        buttonTitle: "retry"
        showButton: false
    }

    TNImage {
        id: image
        y: 400
        width: 40
        height: 40
    }

    Item {
        id: anchorItem
        y: 600
        width: 100
        height: 30
    }
    PopMenu {
        id: menu
    }

    TNAvatar {
        id: avatar
        y: 700
        width: 40
        height: 40
        name: "ada"
    }

    Item {
        id: cornerAnchor
        x: 360
        y: 810
        width: 30
        height: 30
    }

    TestCase {
        name: "Pieces"
        when: windowShown

        function findByName(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findByName(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_dashedFramePaints() {
            // A gap of 0 still paints (a solid line made of dashes) without a script error.
            waitForRendering(dashed)
            verify(dashed.width > 0)
        }

        function test_emptyViewWithoutButton() {
            compare(findByName(empty, "emptyButton").visible, false)
            compare(findByName(empty, "emptyMessage").text, "")
            empty.showButton = true
            compare(findByName(empty, "emptyButton").visible, true)
        }

        function test_imageWithoutPlaceholderShowsNothingOnError() {
            image.link = "https://127.0.0.1:1/missing.png"
            tryCompare(image, "status", TNNetworkImage.Error, 10000)
            for (let i = 0; i < image.children.length; ++i) {
                const child = image.children[i]
                if (child.visible && child.width > 0)
                    verify(!(child instanceof Image), "nothing is drawn")
            }
        }

        function test_popMenuDismissedGivesNothing() {
            let results = []
            menu.showBelow(anchorItem, ["report", "delete"], ["Report", "Delete"], function(v) { results.push(v) })
            tryCompare(menu, "opened", true)
            compare(menu.y, anchorItem.height)
            compare(menu.itemAt(0).height, 50)
            menu.close()
            tryCompare(menu, "visible", false)
            compare(results.length, 1)
            compare(results[0], undefined)
            menu.showBelow(anchorItem, ["report", "delete"], ["Report", "Delete"], function(v) { results.push(v) })
            tryCompare(menu, "opened", true)
            menu.itemAt(1).triggered()
            compare(results[1], "delete")
        }

        function test_avatarWithoutPictureShowsTheInitial() {
            // No picture, and a picture that cannot be shown: the name's first letter on a
            // panel circle, never an empty or black one; without a name a person sign. Read off
            // the drawn window: the circle's panel colour, the letter or sign in the ink colour,
            // the corners left as the window is.
            const theme = ThemManger.theme
            const near = (a, b) => Math.abs(a.r - b.r) < 0.08 && Math.abs(a.g - b.g) < 0.08 && Math.abs(a.b - b.b) < 0.08
            const drawn = () => {
                waitForRendering(avatar)
                const shot = grabImage(root)
                const at = avatar.mapToItem(root, 0, 0)
                let fill = 0, ink = 0, middle = ""
                for (let y = 0; y < avatar.height; ++y) {
                    for (let x = 0; x < avatar.width; ++x) {
                        const c = shot.pixel(at.x + x, at.y + y)
                        if (near(c, theme.widgetColor))
                            ++fill
                        else if (near(c, theme.secondaryTextColor))
                            ++ink
                        if (y > 8 && y < 32 && x > 8 && x < 32)
                            middle += c.toString()
                    }
                }
                return {fill: fill, ink: ink, middle: middle, corner: shot.pixel(at.x, at.y)}
            }
            for (const link of ["", "https://example.invalid/missing.png"]) {
                avatar.link = link
                avatar.name = "ada"
                compare(avatar.showsPicture, false)
                const letter = drawn()
                verify(letter.fill > 600, "panel pixels: " + letter.fill)
                verify(letter.ink > 8, "letter pixels: " + letter.ink)
                verify(!near(letter.corner, theme.widgetColor), "the corner is outside the circle")
                avatar.name = "bo"
                verify(drawn().middle !== letter.middle, "another letter is drawn")
                avatar.name = " "
                const sign = drawn()
                verify(sign.ink > 8, "sign pixels: " + sign.ink)
                verify(sign.middle !== letter.middle, "the sign is not a letter")
            }
            avatar.link = ""
            avatar.name = "ada"
        }

        function test_popMenuIsDrawnInThePaletteInsideTheWindow() {
            menu.showBelow(cornerAnchor, ["report", "delete"], ["report", "delete"], function(v) {})
            tryCompare(menu, "opened", true)
            const theme = ThemManger.theme
            compare(Qt.colorEqual(menu.background.color, theme.backgroundColor), true)
            compare(Qt.colorEqual(menu.itemAt(0).contentItem.color, theme.titleTextColor), true)
            // Labels are translated keys, never the raw key.
            verify(menu.itemAt(0).text !== "report")
            // An anchor in the window's corner: the menu is pushed back inside the window.
            const corner = menu.background.mapToItem(root, 0, 0)
            verify(corner.x >= 0)
            verify(corner.y >= 0)
            verify(corner.x + menu.background.width <= root.width)
            verify(corner.y + menu.background.height <= root.height)
            menu.close()
            tryCompare(menu, "visible", false)
        }
    }
}
