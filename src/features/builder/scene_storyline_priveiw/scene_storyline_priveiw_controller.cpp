/*
 * Shows one storyline from two sources: the item map passed as a page argument, available from
 * onInit, and the detail fetched in onReady. The detail query yields the storyline and its role
 * IDs, and a second query turns those IDs into the role row, whose first entry is then selected.
 * Scene ID and storyline index for the queries, the editors and the chat start come from the item
 * map. Starting a chat first asks the service, then unwinds the page stack and opens the chat with
 * short timers.
 */
#include "features/builder/scene_storyline_priveiw/scene_storyline_priveiw_controller.h"

#include <QPointer>
#include <QTimer>

#include "features/builder/common/builder_records.h"
#include "framework/navigator.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/storyline_lists.h"
#include "ui/tn_bottom_sheet.h"
#include "framework/route_results.h"

SceneStorylinePriveiwController::SceneStorylinePriveiwController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void SceneStorylinePriveiwController::onInit()
{
    TNBaseGetXController::onInit();
    // Must be filled before getSceneDetail() runs, since that reads the scene ID and index from
    // this map.
    m_item = RouteArguments::map(this, QStringLiteral("sceneStorylinePreviewItem"));
    m_previewIsSelf = RouteArguments::flag(this, QStringLiteral("preview_isSelf"));
}

void SceneStorylinePriveiwController::onReady()
{
    getSceneDetail();
}

QString SceneStorylinePriveiwController::item(const char *key) const
{
    // A missing key gives an invalid QVariant, which also counts as null, so both cases end as an
    // empty string that is not a null QString.
    const QVariant value = m_item.value(QLatin1String(key));
    return value.isNull() ? QStringLiteral("") : value.toString();
}

void SceneStorylinePriveiwController::scrolled(double offset)
{
    // Maps the first 250 units of scrolling to 0..1: an offset of 125 gives 0.5, 400 is held at 1
    // and -30 at 0.
    const double progress = qBound(0.0, offset / 250.0, 1.0);
    // qFuzzyCompare does not work when one value is 0, so both sides are shifted by 1. Scrolling
    // on beyond either end therefore emits nothing.
    if (qFuzzyCompare(progress + 1, m_scrollProgress + 1))
        return;
    m_scrollProgress = progress;
    emit scrollProgressChanged();
}

QString SceneStorylinePriveiwController::shortActiveTime(const QString &text)
{
    // A text of 19 characters keeps its first 11; one of 8 or fewer comes back whole.
    return text.size() <= 8 ? text : text.left(text.size() - 8);
}

QString SceneStorylinePriveiwController::activeTimeText() const
{
    return shortActiveTime(m_activeTime);
}

void SceneStorylinePriveiwController::getSceneDetail()
{
    // The closer travels through both queries. Each way out either calls it or hands it to
    // requestErrorTip, and a new early return has to do the same or the loading display stays up.
    UiPort::Closer close = UiPort::instance()->showLoading();
    SceneQueries::storyline(item("Multi_ID"), item("Index"), this,
                            [this, close](const QString &error, const StoryLineInfo &line) {
        if (!error.isEmpty()) {
            UiPort::instance()->requestErrorTip(close, error);
            return;
        }
        m_line = line;
        // Marks m_line as usable; showImagePreview() ignores the picture until this is set.
        m_loaded = true;
        m_activeTime = line.dateActive.isNull() ? QStringLiteral("") : line.dateActive;
        emit activeTimeTextChanged();
        const QVariantList ids = line.roleIds();
        // A storyline without roles needs no second query, so loading ends here and the role row
        // is left untouched.
        if (ids.isEmpty()) {
            close();
            return;
        }
        SceneQueries::roles(ids, this, [this, close](const SceneQueries::Roles &loaded) {
            if (!loaded.error.isEmpty()) {
                UiPort::instance()->requestErrorTip(close, loaded.error);
                return;
            }
            close();
            // A role that cannot be read leaves the row as it was.
            if (!loaded.whole)
                return;
            m_roles = loaded.roles;
            emit roleListChanged();
            // Selecting after the list is replaced makes the index and introduction belong to the
            // new roles. An empty list skips this and keeps the previous selection values.
            if (!m_roles.isEmpty())
                selectRole(0);
        });
    });
}

QVariantList SceneStorylinePriveiwController::roleRows() const
{
    QVariantList rows;
    for (const StorylineDetailInfoModel &role : m_roles)
        rows.append(QVariantMap{{QStringLiteral("avatar"), role.avatar.isNull() ? QString() : role.avatar},
                                {QStringLiteral("name"), role.name.isNull() ? QString() : role.name}});
    return rows;
}

void SceneStorylinePriveiwController::selectRole(int position)
{
    if (position < 0 || position >= m_roles.size())
        return;
    m_selectedRoleIndex = position;
    m_selectedRoleIntro = m_roles.at(position).desc.isNull() ? QStringLiteral("") : m_roles.at(position).desc;
    emit selectedRoleChanged();
}

void SceneStorylinePriveiwController::showImagePreview()
{
    // The picture comes from the fetched storyline, not from the item's "Bg", so a tap before the
    // detail arrives does nothing.
    const QString picture = m_loaded ? m_line.bg : QString();
    if (picture.trimmed().isEmpty())
        return;
    Navigator::instance()->toNamed(QStringLiteral("/image-preview"),
                                   QVariantMap{{QStringLiteral("image_Url"), picture},
                                               {QStringLiteral("hero_Key"), QStringLiteral("SceneStorylinePriveiwController_bg")}});
}

void SceneStorylinePriveiwController::showOwnerMenu()
{
    if (!m_previewIsSelf)
        return;
    // The menu's actions can be called after this controller is destroyed; the QPointer is null by
    // then and the action does nothing.
    QPointer<SceneStorylinePriveiwController> self(this);
    TNbottomsheet::showSceneStorylineMenu(
        [self] {
            if (self)
                self->toEdidSLRoles();
        },
        [self] {
            if (self)
                self->toEditSceneSl();
        });
}

void SceneStorylinePriveiwController::toEditSceneSl()
{
    CreateSceneStoryLineConfig config;
    config.type = CreateStoryLineType::edit;
    // The index together with the scene ID names the existing storyline to edit.
    config.storyIndex = item("Index");
    config.sceneID = item("Multi_ID");
    config.sceneCardModel.botID = item("Multi_ID");
    config.backRouteName = StorylineLists::sceneEditorBackRoute();
    Navigator::instance()->toNamed(QStringLiteral("/create-scene-story-line"),
                                   QVariantMap{{QStringLiteral("create_scene_storyLine_config"), QVariant::fromValue(config)}});
}

void SceneStorylinePriveiwController::toEdidSLRoles()
{
    CreateSceneSubRoleConfig config;
    config.type = CreateStoryLineType::create;
    config.sceneID = item("Multi_ID");
    config.storyLineIndex = item("Index");
    config.backRouteName = StorylineLists::sceneEditorBackRoute();
    Navigator::instance()->toNamed(QStringLiteral("/create-scene-add-roles"),
                                   QVariantMap{{QStringLiteral("CreateSceneAddRolesController"), QVariant::fromValue(config)}});
}

void SceneStorylinePriveiwController::tochat()
{
    // Blocks a second start while a request is pending. The flag is cleared as soon as the answer
    // arrives, success or failure, so a failed start can be tried again.
    if (m_starting)
        return;
    m_starting = true;
    TNCommand command = TNCommand::session(QStringLiteral("set_AI_Chat_Storyline"));
    command.set(QStringLiteral("editType"), 4);
    command.set(QStringLiteral("botID"), item("Multi_ID"));
    command.set(QStringLiteral("indexID"), item("Index"));
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close](const TNRespones<> &r) {
        m_starting = false;
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip(close, r.error);
            return;
        }
        // Built now and copied into the timer below, because item() needs this controller and the
        // page may be gone when the timer fires.
        const QVariantMap chat{{QStringLiteral("id"), item("Multi_ID")},
                               {QStringLiteral("type"), QStringLiteral("scene")},
                               {QStringLiteral("avatar"), item("Bg")},
                               {QStringLiteral("showName"), item("Name")},
                               {QStringLiteral("lastMsgID"), QStringLiteral("")}};
        // The navigator, not this controller, is the context of both timers: Qt drops a single
        // shot whose context object is destroyed, and the page is removed by the first one.
        Navigator *nav = Navigator::instance();
        // This page goes with the others above the tabs; the chat opens once they are gone.
        QTimer::singleShot(0, nav, [nav] { nav->until(QStringLiteral("/root-tabbar")); });
        // Loading stays visible for the half second in between, since the closer is called only
        // here, just before the chat opens. The lambda must not capture this.
        QTimer::singleShot(500, nav, [nav, chat, close] {
            close();
            nav->toNamed(QStringLiteral("/tn-chat-c2-c-user"), chat);
        });
    });
}
