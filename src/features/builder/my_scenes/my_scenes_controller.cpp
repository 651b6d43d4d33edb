/*
 * Lists one user's scenes page by page and loads the owner's name and background separately for
 * the header. Both requests take their user from ownerID(), so the list and the header concern the
 * same person. The page argument "myscene_page_type" decides whether a tap starts a storyline in
 * the scene or opens its detail page.
 */
#include "features/builder/my_scenes/my_scenes_controller.h"

#include "features/builder/common/builder_creations.h"
#include "features/builder/common/builder_records.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "models/session_records.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"
#include "models/scene_records.h"

MyScenesController::MyScenesController(QObject *parent)
    : CreationsListController(BuilderPager::Kind::Scenes, parent)
{
}

QString MyScenesController::ownerID() const
{
    if (!m_isSelf)
        return otherID();
    const auto &profile = Userservice::instance()->userProfileModel();
    // Without a profile the ID is empty rather than read through a null pointer.
    return profile ? profile->ID : QString();
}

bool MyScenesController::addStoryline() const
{
    return RouteArguments::value(this, QStringLiteral("myscene_page_type")).toString() == QLatin1String("addStoryline");
}

void MyScenesController::onInit()
{
    CreationsListController::onInit();
    getAuthor();
}

TNCommand MyScenesController::request(qint64 startNum) const
{
    return BuilderCreations::sceneList(m_isSelf ? 6 : 8, ownerID(), startNum);
}

void MyScenesController::getAuthor()
{
    // Captured by value below, so the answer is searched for the same ID that was sent.
    const QString owner = ownerID();
    TNCommand command = TNCommand::session(QStringLiteral("get_User_Other_Profile"));
    command.set(QStringLiteral("list"), QVariantList{owner});
    ServiceLink::instance()->post(command, this, [this, owner](const TNRespones<> &answer) {
        if (!answer.isSuccess) {
            UiPort::instance()->requestErrorTip({}, answer.error);
            return;
        }
        const auto profiles = OtherUserProfileResponse::fromJson(answer.orderedJson ? *answer.orderedJson : TNJson::object());
        // An answer that lacks this owner clears both header fields and still notifies; a failed
        // request returned earlier and leaves the old values in place.
        const UserProfile *profile = profiles ? profiles->find(owner) : nullptr;
        m_authorName = profile ? profile->name : QString();
        m_authorBg = profile ? profile->bg_profile : QString();
        emit authorChanged();
    });
}

void MyScenesController::itemClick(int index)
{
    if (index < 0 || index >= pager()->rows()->count())
        return;
    const QString sceneID = pager()->rows()->at(index).value(QStringLiteral("Multi_ID")).toString();
    if (addStoryline()) {
        CreateSceneStoryLineConfig config;
        config.type = CreateStoryLineType::create;
        config.sceneID = sceneID;
        // The scene ID is set twice: on the config itself and as the botID of its card model.
        config.sceneCardModel.botID = sceneID;
        config.backRouteName = QStringLiteral("/my-scenes");
        UiPort::instance()->openRoute(QStringLiteral("/create-scene-story-line"),
                                      QVariantMap{{QStringLiteral("create_scene_storyLine_config"), QVariant::fromValue(config)}});
        return;
    }
    UiPort::instance()->openRoute(QStringLiteral("/scene-detail"), SceneDetailConfig{sceneID, m_isSelf}.arguments());
}
