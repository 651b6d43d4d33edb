/*
 * Finishes a refresh without any request: the placeholder follows the current row count, and it is
 * set before finished(true) so that listeners already see it. A tapped row opens the scene's
 * detail page by its "Multi_ID".
 */
#include "features/builder/scene_collection_page/scene_collection_page_controller.h"

#include "services/link/ui_port.h"
#include "models/scene_records.h"

SceneCollectionPageController::SceneCollectionPageController(QObject *parent)
    : TNBaseGetXController(parent)
    , m_rows(new BuilderRows(this))
{
}

void SceneCollectionPageController::getData()
{
    setPlaceHoldType(m_rows->count() > 0 ? CommonPlaceHoldType::normal : CommonPlaceHoldType::nothing);
    emit finished(true);
}

void SceneCollectionPageController::itemClick(int index)
{
    if (index < 0 || index >= m_rows->count())
        return;
    const SceneDetailConfig config{m_rows->at(index).value(QStringLiteral("Multi_ID")).toString(), true};
    UiPort::instance()->openRoute(QStringLiteral("/scene-detail"), config.arguments());
}
