import QtQuick
import QtQuick.Controls.Basic
import Talvenor

// Shows the navigator's pages with each route's transition.
StackView {
    id: stack
    property var pages: ({})

    function transitionFor(kind) {
        switch (kind) {
        case 1: return fadeUp
        case 2: return fadeIn
        case 3: return fromBottom
        default: return slide
        }
    }

    Component {
        id: hostComponent
        RoutePage {}
    }

    Connections {
        target: Navigator
        function onPagePushed(pageId, viewUrl, controller, routeName, args, transition, curve, durationMs, replace) {
            const t = stack.transitionFor(transition)
            t.duration = durationMs
            t.easing = curve === 1 ? Easing.InQuad : Easing.Linear
            stack.pushEnter = t.enter
            stack.pushExit = t.exit
            stack.replaceEnter = t.enter
            stack.replaceExit = t.exit
            const props = { pageId: pageId, viewUrl: viewUrl, pageController: controller,
                            routeName: routeName, routeArguments: args, transitionKind: transition }
            const item = replace && stack.depth > 0 ? stack.replace(hostComponent, props) : stack.push(hostComponent, props)
            stack.pages[pageId] = item
        }
        function onPagesRemoved(pageIds, animateTop) {
            if (pageIds.length === 0)
                return
            const topId = pageIds[0]
            const top = stack.pages[topId]
            if (top && top === stack.currentItem) {
                // Pop to the first page that stays.
                let target = null
                for (let i = stack.depth - 1; i >= 0; --i) {
                    const it = stack.get(i, StackView.DontLoad)
                    if (pageIds.indexOf(it.pageId) < 0 && !it.detached) { target = it; break }
                }
                const t = stack.transitionFor(top.transitionKind)
                stack.popEnter = t.popEnter
                stack.popExit = t.popExit
                if (target)
                    stack.pop(target, animateTop ? StackView.PopTransition : StackView.Immediate)
                else
                    stack.clear(StackView.Immediate)
            } else {
                // Pages below the top stay in the view's stack, hidden, until a pop passes them.
                for (const id of pageIds) {
                    const item = stack.pages[id]
                    if (item) {
                        item.visible = false
                        item.detached = true
                    }
                }
            }
            for (const id of pageIds)
                delete stack.pages[id]
        }
    }

    QtObject {
        id: slide
        property int duration: 300
        property int easing: Easing.Linear
        property Transition enter: Transition {
            XAnimator { from: stack.width; to: 0; duration: slide.duration; easing.type: slide.easing }
        }
        property Transition exit: Transition {
            XAnimator { from: 0; to: -stack.width * 0.3; duration: slide.duration; easing.type: slide.easing }
        }
        property Transition popEnter: Transition {
            XAnimator { from: -stack.width * 0.3; to: 0; duration: slide.duration; easing.type: slide.easing }
        }
        property Transition popExit: Transition {
            XAnimator { from: 0; to: stack.width; duration: slide.duration; easing.type: slide.easing }
        }
    }
    QtObject {
        id: fadeUp
        property int duration: 300
        property int easing: Easing.Linear
        property Transition enter: Transition {
            ParallelAnimation {
                OpacityAnimator { from: 0; to: 1; duration: fadeUp.duration; easing.type: fadeUp.easing }
                YAnimator { from: stack.height * 0.05; to: 0; duration: fadeUp.duration; easing.type: fadeUp.easing }
            }
        }
        property Transition exit: Transition { PauseAnimation { duration: fadeUp.duration } }
        property Transition popEnter: Transition { PauseAnimation { duration: 0 } }
        property Transition popExit: Transition {
            ParallelAnimation {
                OpacityAnimator { from: 1; to: 0; duration: fadeUp.duration; easing.type: fadeUp.easing }
                YAnimator { from: 0; to: stack.height * 0.05; duration: fadeUp.duration; easing.type: fadeUp.easing }
            }
        }
    }
    QtObject {
        id: fadeIn
        property int duration: 300
        property int easing: Easing.Linear
        property Transition enter: Transition {
            OpacityAnimator { from: 0; to: 1; duration: fadeIn.duration; easing.type: fadeIn.easing }
        }
        property Transition exit: Transition { PauseAnimation { duration: fadeIn.duration } }
        property Transition popEnter: Transition { PauseAnimation { duration: 0 } }
        property Transition popExit: Transition {
            OpacityAnimator { from: 1; to: 0; duration: fadeIn.duration; easing.type: fadeIn.easing }
        }
    }
    QtObject {
        id: fromBottom
        property int duration: 300
        property int easing: Easing.Linear
        property Transition enter: Transition {
            YAnimator { from: stack.height; to: 0; duration: fromBottom.duration; easing.type: fromBottom.easing }
        }
        property Transition exit: Transition { PauseAnimation { duration: fromBottom.duration } }
        property Transition popEnter: Transition { PauseAnimation { duration: 0 } }
        property Transition popExit: Transition {
            YAnimator { from: 0; to: stack.height; duration: fromBottom.duration; easing.type: fromBottom.easing }
        }
    }
}
