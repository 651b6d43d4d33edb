import QtQuick
import QtTest
import Talvenor

Item {
    id: root
    width: 390
    height: 844

    OverlayHost {
        id: host
        anchors.fill: parent
    }

    ToastLayer {
        id: toasts
        anchors.fill: parent
    }

    SignalSpy {
        id: toastSpy
        target: TNToast
        signalName: "toastShown"
    }

    TestCase {
        name: "Overlays"
        when: windowShown

        function cleanup() {
            TNDialog.close()
            while (TNbottomsheet.count > 0)
                TNbottomsheet.dismiss(TNbottomsheet.sheetAt(0).sheetId)
            TNLoading.closeAll()
        }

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

        function test_secondDialogRefused() {
            let confirmed = []
            verify(TNDialog.showConfirm({ title: "T", content: "first", confirmTitle: "OK", cancelTitle: "" },
                                        function() { confirmed.push("first") }))
            verify(!TNDialog.showConfirm({ title: "T", content: "second", confirmTitle: "OK", cancelTitle: "" },
                                         function() { confirmed.push("second") }))
            tryCompare(findByName(host, "dialogHost"), "visible", true)
            const content = findByName(host, "dialogContent")
            compare(content.text, "first")
            // A single button when there is no cancel title.
            compare(findByName(host, "dialogCancel").visible, false)
            mouseClick(findByName(host, "dialogConfirm"))
            compare(confirmed, ["first"])
            Navigator.back()
            compare(TNDialog.isShowing, false)
            compare(findByName(host, "dialogHost").visible, false)
            verify(TNDialog.showConfirm({ title: "T", content: "third", confirmTitle: "OK", cancelTitle: "C" }))
            tryCompare(findByName(host, "dialogContent"), "text", "third")
        }

        function test_dialogNeverTallerThanShare() {
            TNDialog.showConfirm({ title: "T", content: "long text ".repeat(2000), confirmTitle: "OK", cancelTitle: "C" })
            const frame = findByName(host, "dialogFrame")
            tryVerify(function() { return frame.height > 0 })
            verify(frame.height <= root.height * 0.8 + 0.5)
            verify(frame.height >= ScreenUtil.w(143) - 0.5)
        }

        function test_barrierClosesOnlyWhenAllowed() {
            TNDialog.showConfirm({ title: "T", content: "x", confirmTitle: "OK", barrierDismissible: false })
            mouseClick(host, 5, 5)
            compare(TNDialog.isShowing, true)
            TNDialog.close()
            TNDialog.showConfirm({ title: "T", content: "x", confirmTitle: "OK", barrierDismissible: true })
            mouseClick(host, 5, 5)
            compare(TNDialog.isShowing, false)
        }

        function test_promptPassesEmptyTextAndKeepsLimit() {
            let got = []
            TNDialog.showTextPrompt("C", "OK", 6, function(text) { got.push(text) })
            const field = findByName(host, "promptField")
            tryVerify(function() { return field !== null })
            mouseClick(findByName(host, "dialogConfirm"))
            compare(got, [""])
            field.insert(0, "\u4e2d\u4e2d\u4e2d") // 9 bytes: refused whole
            compare(field.text, "")
            field.insert(0, "\u4e2d\u4e2d") // 6 bytes
            compare(field.text, "\u4e2d\u4e2d")
            mouseClick(findByName(host, "dialogConfirm"))
            compare(got, ["", "\u4e2d\u4e2d"])
        }

        function test_errorTipClosesOverlayBeforeToast() {
            const id = TNLoading.open()
            verify(TNLoading.showing)
            let overlayWhenToasted = true
            const probe = function() { overlayWhenToasted = TNLoading.showing }
            TNToast.toastShown.connect(probe)
            TNToast.requestErrorTip(function() { TNLoading.close(id) }, "failed")
            TNToast.toastShown.disconnect(probe)
            compare(overlayWhenToasted, false)
            compare(TNToast.lastText, "failed")
            tryCompare(findByName(host, "loadingOverlay"), "visible", false)
        }

        function test_toastFollowsTheNewestAndSitsLow() {
            const panel = findByName(toasts, "toastPanel")
            TNToast.showText("first")
            TNToast.showText("second")
            TNToast.showText("third")
            // A burst shows its newest text at once, not one after another.
            tryCompare(panel, "visible", true)
            compare(panel.children[0].text, "third")
            const centre = panel.y + panel.height / 2
            fuzzyCompare(centre, root.height * 0.9 - panel.height / 2 * 0.8, 1)
            verify(panel.color.a < 0.5)
            tryCompare(panel, "visible", false, TNToast.durationMs + 1000)
        }

        function test_loadingOverlayTakesTaps() {
            let tapped = 0
            TNbottomsheet.show(Qt.resolvedUrl("TallSheetContent.qml"), {}, { custom: false })
            TNLoading.open()
            tryCompare(findByName(host, "loadingOverlay"), "visible", true)
            mouseClick(host, 5, 5) // would close the sheet through its barrier
            compare(TNbottomsheet.count, 1)
        }

        function test_sheetNeverExceedsItsShare_data() {
            return [
                { tag: "plain sheet, 80 %", custom: false, share: 0.8 },
                { tag: "custom sheet, 70 %", custom: true, share: 0.7 },
            ]
        }
        function test_sheetNeverExceedsItsShare(data) {
            TNbottomsheet.show(Qt.resolvedUrl("TallSheetContent.qml"), {}, { custom: data.custom })
            const panel = findByName(host, "sheetPanel")
            tryVerify(function() { return panel !== null && panel.height > 0 })
            fuzzyCompare(panel.height, root.height * data.share, 0.5)
            compare(panel.y + panel.height, root.height)
        }

        function test_sheetBarrierClosesWithoutResult() {
            TNbottomsheet.show(Qt.resolvedUrl("TallSheetContent.qml"), {}, {})
            compare(TNbottomsheet.count, 1)
            mouseClick(host, 5, 5)
            compare(TNbottomsheet.count, 0)
        }
        function findAllByName(item, name, out) {
            if (item.objectName === name)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAllByName(item.children[i], name, out)
            return out
        }

        // The tests draw with the software renderer, which draws no blur: every frosted panel of
        // the dialog, the sheet and the loading overlay stands on an opaque plate instead, so
        // that no text beneath shows through its own.
        function test_panelsReadWhereNoBlurIsDrawn_data() {
            return [
                { tag: "confirm dialog", open: function() { TNDialog.showConfirm({ title: "T", content: "x", confirmTitle: "OK", cancelTitle: "C" }) }, host: "dialogHost" },
                { tag: "bottom sheet", open: function() { TNbottomsheet.show(Qt.resolvedUrl("TallSheetContent.qml"), {}, { custom: true }) }, host: "sheetHost" },
                { tag: "loading overlay", open: function() { TNLoading.open() }, host: "loadingOverlay" },
            ]
        }
        function test_panelsReadWhereNoBlurIsDrawn(data) {
            data.open()
            const layer = findByName(host, data.host)
            tryVerify(function() { return findAllByName(layer, "blurStandIn", []).some(p => p.visible && p.width > 0) })
            for (const plate of findAllByName(layer, "blurStandIn", []).filter(p => p.visible)) {
                compare(plate.color.a, 1)
                compare(plate.color.r, ThemManger.theme.backgroundColor.r)
            }
        }
    }
}
