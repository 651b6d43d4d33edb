pragma ComponentBehavior: Bound
import QtQuick
import Talvenor
import Talvenor.Builder

// A collection of scenes; it has no source yet, so it stands empty.
TNBaseGetXView {
    id: view
    objectName: "sceneCollectionView"
    required property SceneCollectionPageController controller
    pageName: Lang.t("scene_collection")

    TNRefreshList {
        id: list
        objectName: "sceneList"
        anchors.fill: parent
        model: view.controller.rows
        onRefreshRequested: view.controller.getData()
        onLoadRequested: view.controller.getMoreData()
        Component.onCompleted: view.controller.getData()
        Connections {
            target: view.controller
            function onFinished(firstPage) {
                if (firstPage)
                    list.refreshState.refreshCompleted(true)
                else
                    list.refreshState.loadNoMore()
            }
        }
        delegate: BuilderSceneCell {
            required property var row
            required property int index
            x: ScreenUtil.w(10)
            width: list.width - 2 * ScreenUtil.w(10)
            sceneItem: row
            onTapped: view.controller.itemClick(index)
        }
    }
    EmptyView {
        objectName: "emptyView"
        anchors.fill: parent
        visible: view.controller.placeHoldType === CommonPlaceHoldType.Nothing
                 || view.controller.placeHoldType === CommonPlaceHoldType.NoNetwork
    }
}
