import QtQuick
import QtTest
import Talvenor

Item {
    id: root
    width: 390
    height: 844

    TNSwitch {
        id: switchOn
        value: true
    }
    SignalSpy {
        id: switchSpy
        target: switchOn
        signalName: "changed"
    }

    LimitedTextField {
        id: field
        y: 40
        width: 200
        maxBytes: 30
    }

    ThrottleButton {
        id: throttled
        y: 100
        width: 50
        height: 50
        duration: 100000
    }
    SignalSpy {
        id: throttleSpy
        target: throttled
        signalName: "tapped"
    }

    TNRefreshList {
        id: list
        y: 200
        width: 390
        height: 300
        model: 40
        delegate: Rectangle { width: 390; height: 50; color: index % 2 ? "white" : "lightgrey" }
    }
    SignalSpy {
        id: refreshSpy
        target: list
        signalName: "refreshRequested"
    }
    SignalSpy {
        id: loadSpy
        target: list
        signalName: "loadRequested"
    }

    AnimatedLoadingText {
        id: loadingText
        running: false
    }

    TestCase {
        name: "Controls"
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

        function test_switchHandsBackShownValue() {
            mouseClick(switchOn)
            compare(switchSpy.count, 1)
            compare(switchSpy.signalArguments[0][0], true)
            // The owner did not rebuild it: it still shows true.
            compare(switchOn.value, true)
            const knob = findByName(switchOn, "switchKnob")
            tryVerify(function() { return knob.x + knob.width / 2 > switchOn.width / 2 }, 2000)
        }

        function test_fieldRefusesEditsOverLimit() {
            field.text = ""
            field.insert(0, "x".repeat(40)) // a paste over the limit leaves the field empty
            compare(field.text, "")
            field.insert(0, "\u4e2d".repeat(10))
            compare(field.text, "\u4e2d".repeat(10))
            field.insert(field.text.length, "a") // 31 bytes
            compare(field.text, "\u4e2d".repeat(10))
            field.text = "ab"
            field.appendText("\ud83d\ude00") // an emoji obeys the limit too
            compare(field.text, "ab\ud83d\ude00")
        }

        function test_throttleLetsOneTapThrough() {
            mouseClick(throttled)
            mouseClick(throttled)
            mouseClick(throttled)
            compare(throttleSpy.count, 1)
        }

        function test_refreshAndLoadMoreStates() {
            const header = findByName(list, "refreshHeader")
            const state = list.refreshState
            compare(state.headerKey, "pullDownToRefresh")
            // The visible control refreshes without pulling.
            mouseClick(findByName(list, "refreshButton"))
            compare(refreshSpy.count, 1)
            compare(state.refreshState, TNRefreshState.Refreshing)
            compare(findByName(header, "refreshHeaderText").text, Lang.t("refreshing"))
            state.refreshCompleted(false)
            compare(findByName(header, "refreshHeaderText").text, Lang.t("refreshCompleted"))
            tryCompare(state, "refreshState", TNRefreshState.RefreshIdle, 2000)

            // Scrolling to the end loads the next page once.
            list.positionViewAtEnd()
            tryCompare(loadSpy, "count", 1)
            compare(state.loadState, TNRefreshState.Loading)
            state.loadNoMore()
            const footer = findByName(list.footerItem, "refreshFooterText")
            compare(footer.text, Lang.t("iHaveBottomLine"))
            list.positionViewAtBeginning()
            list.positionViewAtEnd()
            compare(loadSpy.count, 1)
        }

        function test_loadingTextCycles() {
            const seen = []
            for (let i = 0; i < 8; ++i) {
                seen.push(loadingText.text)
                loadingText.index = (loadingText.index + 1) % 7
            }
            compare(seen[0], "Loading")
            compare(seen[6], "Loading......")
            compare(seen[7], "Loading")
        }
    }
}
