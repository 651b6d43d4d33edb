/*
 * Lists the drafts stored in the local database and reopens, deletes or clears them. A refresh
 * turns database rows into display cells, which go to the row model behind the page. A cell
 * carries the row's id and type, and these lead a click back to the stored JSON and on to the
 * matching editor. Database errors arrive separately, as notifications, and are joined to the
 * refresh in progress through a flag, so the observer has to be registered before the first read.
 */
#include "features/builder/drafts_box/drafts_box_controller.h"

#include <QDateTime>

#include "features/builder/common/builder_dialogs.h"
#include "features/builder/common/builder_records.h"
#include "features/builder/common/builder_support.h"
#include "services/link/ui_port.h"
#include "services/notification_center.h"
#include "services/session/database_service.h"

namespace {
// Gives an empty string when there are no bytes to show. Otherwise the draft's id becomes part of
// the picture's name, so two drafts don't share one: id 7 gives "draft-7".
QString pictureOf(const std::optional<QByteArray> &bytes, qint64 id)
{
    if (!bytes || bytes->isEmpty())
        return {};
    return BuilderSupport::showPicked(*bytes, QStringLiteral("draft-%1").arg(id)).toString();
}
}

DraftsBoxController::DraftsBoxController(QObject *parent)
    : TNBaseGetXController(parent)
    , m_rows(new BuilderRows(this))
{
}

void DraftsBoxController::onInit()
{
    TNBaseGetXController::onInit();
    // Registered before onRefresh(), so that an error posted during the first read is already
    // heard.
    TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::draftboxDatabaseError, this);
    onRefresh();
}

void DraftsBoxController::onClose()
{
    TNNotifacationCenter::instance().removeFromNotifacationCenter(NotificationNames::draftboxDatabaseError, this);
    TNBaseGetXController::onClose();
}

void DraftsBoxController::performAsyncOperation(const QString &name, const QVariant &data)
{
    // Only an error that carries a string is taken. The flag tells a running onRefresh() that its
    // read failed, while the text stays for toViewLog(); a later refresh resets the flag but not
    // the text.
    if (name == NotificationNames::draftboxDatabaseError && data.typeId() == QMetaType::QString) {
        setErrorText(data.toString());
        m_failedNow = true;
    }
    TNBaseGetXController::performAsyncOperation(name, data);
}

// Builds what one row shows. The cell starts with empty texts and the role card title, and a case
// overrides just what differs, so an unknown type still gives a complete cell. The time is
// milliseconds since the epoch shown in local time: 0 reads "01-01 00:00" where the zone is UTC.
QVariantMap DraftsBoxController::cellOf(qint64 id, qint64 type, const QString &modelJson, qint64 createTime)
{
    QVariantMap cell{{QStringLiteral("id"), id},
                     {QStringLiteral("type"), type},
                     {QStringLiteral("time"), QDateTime::fromMSecsSinceEpoch(createTime).toString(QStringLiteral("MM-dd HH:mm"))},
                     {QStringLiteral("titleKey"), QStringLiteral("role_card")},
                     {QStringLiteral("name"), QString()},
                     {QStringLiteral("intro"), QString()},
                     {QStringLiteral("picture"), QString()},
                     {QStringLiteral("storyline"), false}};
    // Text that doesn't parse, or parses to something other than an object, is replaced by an
    // empty object, so one bad row doesn't stop the list and fromJson is handed an object in every
    // case.
    const std::optional<TNJson> parsed = TNJsonUtil::parse(modelJson);
    const TNJson json = parsed && parsed->is_object() ? *parsed : TNJson::object();
    switch (type) {
    case BuilderSupport::RoleCardDraft: {
        const BuildRoleCardModel model = BuildRoleCardModel::fromJson(json);
        cell.insert(QStringLiteral("name"), model.cardName);
        cell.insert(QStringLiteral("intro"), model.intro);
        cell.insert(QStringLiteral("picture"), pictureOf(model.uintAvatar(), id));
        break;
    }
    case BuilderSupport::RoleStorylineDraft: {
        const CreateStoryLineData data = CreateStoryLineData::fromJson(json);
        cell.insert(QStringLiteral("titleKey"), QStringLiteral("add_storyline"));
        cell.insert(QStringLiteral("storyline"), true);
        cell.insert(QStringLiteral("roleID"), data.botID);
        cell.insert(QStringLiteral("name"), data.name);
        cell.insert(QStringLiteral("intro"), data.introduction);
        // The stored bytes are used only when the draft marks its background as a picked image;
        // without that mark the picture stays empty.
        if (data.isUintBgImage) {
            CreateSceneSLData picture; // the same list-of-bytes reading
            picture.uintImage = data.uintImage;
            cell.insert(QStringLiteral("picture"), pictureOf(picture.getUintImage(), id));
        }
        break;
    }
    case BuilderSupport::SceneCardDraft: {
        const BuildSceneCardModel model = BuildSceneCardModel::fromJson(json);
        cell.insert(QStringLiteral("titleKey"), QStringLiteral("scenarioCard"));
        cell.insert(QStringLiteral("name"), model.name);
        cell.insert(QStringLiteral("intro"), model.introduction);
        cell.insert(QStringLiteral("picture"), pictureOf(model.uintbgImage(), id));
        break;
    }
    case BuilderSupport::SceneStorylineDraft: {
        const CreateSceneSLData data = CreateSceneSLData::fromJson(json);
        cell.insert(QStringLiteral("titleKey"), QStringLiteral("scenarioStoryline"));
        cell.insert(QStringLiteral("name"), data.name);
        cell.insert(QStringLiteral("intro"), data.introduction);
        cell.insert(QStringLiteral("picture"), pictureOf(data.getUintImage(), id));
        break;
    }
    default:
        break;
    }
    return cell;
}

void DraftsBoxController::onRefresh()
{
    // Has to be cleared before the read: performAsyncOperation() may set it while getAllDatas()
    // runs, and the next lines publish the outcome.
    m_failedNow = false;
    const QList<DraftsBoxDataBaseModel> stored = TNDatabaseService::instance()->getAllDatas();
    setReadFailed(m_failedNow);
    QList<QVariantMap> cells;
    for (const DraftsBoxDataBaseModel &row : stored)
        cells << cellOf(row.id.value_or(0), row.type, row.modelJson, row.createTime);
    m_rows->reset(cells);
    // The placeholder depends on the number of cells alone; a failed read is reported apart from
    // it, through readFailed.
    setPlaceHoldType(cells.isEmpty() ? CommonPlaceHoldType::nothing : CommonPlaceHoldType::normal);
}

void DraftsBoxController::itemClick(int index)
{
    if (index < 0 || index >= m_rows->count())
        return;
    const QVariantMap cell = m_rows->at(index);
    const qint64 id = cell.value(QStringLiteral("id")).toLongLong();
    const qint64 type = cell.value(QStringLiteral("type")).toLongLong();
    // The stored text is read again: the cell holds only what it shows.
    QString modelJson;
    for (const DraftsBoxDataBaseModel &row : TNDatabaseService::instance()->getAllDatas()) {
        if (row.id == id)
            modelJson = row.modelJson;
    }
    // The same fallback as in cellOf(): with no usable text the editor opens on a model read from
    // an empty object.
    const std::optional<TNJson> parsed = TNJsonUtil::parse(modelJson);
    const TNJson json = parsed && parsed->is_object() ? *parsed : TNJson::object();
    UiPort *ui = UiPort::instance();
    switch (type) {
    case BuilderSupport::RoleCardDraft: {
        CreateRoleConfig config;
        config.type = CreateStoryLineType::draftboxEdit;
        config.roleCardModel = BuildRoleCardModel::fromJson(json);
        config.draftID = id;
        ui->openRoute(QStringLiteral("/creat-roles"), QVariantMap{{QStringLiteral("create_role_config"), QVariant::fromValue(config)}});
        break;
    }
    case BuilderSupport::RoleStorylineDraft: {
        const CreateStoryLineData data = CreateStoryLineData::fromJson(json);
        CreateStoryLineConfig config;
        config.type = CreateStoryLineType::draftboxEdit;
        // A storyline draft names its role by id, so the card model is made from botID alone.
        config.roleCardModel = BuildRoleCardModel::withRoleID(data.botID);
        config.storyLineData = data;
        config.draftID = id;
        ui->openRoute(QStringLiteral("/create-story-line"),
                      QVariantMap{{QStringLiteral("create_storyLine_config"), QVariant::fromValue(config)}});
        break;
    }
    case BuilderSupport::SceneCardDraft: {
        CreateSceneConfig config;
        config.type = CreateStoryLineType::draftboxEdit;
        config.sceneCardModel = BuildSceneCardModel::fromJson(json);
        config.draftID = id;
        // Both scene editors are told to return to this page; the role editors get no such route
        // here.
        config.backRouteName = QStringLiteral("/drafts-box");
        ui->openRoute(QStringLiteral("/creat-scene_full"), QVariantMap{{QStringLiteral("create_scene_config"), QVariant::fromValue(config)}});
        break;
    }
    case BuilderSupport::SceneStorylineDraft: {
        const CreateSceneSLData data = CreateSceneSLData::fromJson(json);
        CreateSceneStoryLineConfig config;
        config.type = CreateStoryLineType::draftboxEdit;
        config.sceneID = data.sceneID;
        // The scene's id goes into the config and also into its card model, which is otherwise
        // left at its defaults.
        config.sceneCardModel.botID = data.sceneID;
        config.storyLineData = data;
        config.backRouteName = QStringLiteral("/drafts-box");
        config.draftID = id;
        ui->openRoute(QStringLiteral("/create-scene-story-line"),
                      QVariantMap{{QStringLiteral("create_scene_storyLine_config"), QVariant::fromValue(config)}});
        break;
    }
    default:
        break;
    }
}

void DraftsBoxController::deleteItem(int index)
{
    if (index < 0 || index >= m_rows->count())
        return;
    // Read before the row is removed, since afterwards the same index means the next row or none.
    const qint64 id = m_rows->at(index).value(QStringLiteral("id")).toLongLong();
    m_rows->removeAt(index);
    if (m_rows->count() == 0)
        setPlaceHoldType(CommonPlaceHoldType::nothing);
    TNDatabaseService::instance()->deletItem(id);
}

void DraftsBoxController::clearDatabaser()
{
    BuilderSupport::confirmKeys(QStringLiteral("warning"), BuilderSupport::tr(QStringLiteral("clean_draftbox_tips")), false, this,
                                [this] {
                                    // The list is read again only after a successful clean;
                                    // otherwise the rows stay as they were.
                                    if (TNDatabaseService::instance()->clean().ok)
                                        onRefresh();
                                });
}

void DraftsBoxController::toViewLog()
{
    UiPort::instance()->openRoute(QStringLiteral("/draftsbox-error-page"), QVariantMap{{QStringLiteral("errorText"), errorText()}});
}
