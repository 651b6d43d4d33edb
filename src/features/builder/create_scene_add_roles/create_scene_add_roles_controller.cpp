/*
 * Edits the role list of one storyline in memory and sends it back as a whole. Opening loads the
 * storyline record first and then the roles it names; additions, edits, moves and removals change
 * m_roles and announce it with roleListChanged, from which the page rereads its rows. The editor
 * and the picker work on other pages and hand their roles back as typed route results. Commit is
 * possible only after both loads succeeded, because the list it sends replaces the stored one.
 */
#include "features/builder/create_scene_add_roles/create_scene_add_roles_controller.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QTimer>

#include "features/builder/common/builder_support.h"
#include "features/builder/create_scene_sl_slecterole/create_scene_sl_slecterole_controller.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "ui/tn_bottom_sheet.h"

CreateSceneAddRolesController::CreateSceneAddRolesController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void CreateSceneAddRolesController::onInit()
{
    TNBaseGetXController::onInit();
    m_config = CreateSceneSubRoleConfig::fromVariant(RouteArguments::value(this, QStringLiteral("CreateSceneAddRolesController")));
    getSceneDetail();
}

void CreateSceneAddRolesController::scrolled(double offset)
{
    // An offset of 125 gives 0.5; -40 is held at 0 and 400 at 1.
    const double progress = qBound(0.0, offset / 250.0, 1.0);
    // qFuzzyCompare compares relative to the values and is of no use near 0, so both sides are
    // shifted by 1. Without this early return, scrolling beyond either end would keep sending the
    // signal.
    if (qFuzzyCompare(progress + 1, m_scrollProgress + 1))
        return;
    m_scrollProgress = progress;
    emit scrollProgressChanged();
}

void CreateSceneAddRolesController::getSceneDetail()
{
    UiPort::Closer close = UiPort::instance()->showLoading();
    SceneQueries::storyline(m_config.sceneID, m_config.storyLineIndex, this,
                            [this, close](const QString &error, const StoryLineInfo &line) {
        // On failure m_loaded stays false, so commit keeps refusing.
        if (!error.isEmpty()) {
            UiPort::instance()->requestErrorTip(close, error);
            return;
        }
        m_line = line;
        // The header texts can be shown now, but loadedWhole stays false until the roles have
        // answered as well. A commit in between is therefore refused.
        m_loaded = true;
        emit storyLineInfoChanged();
        const QVariantList ids = line.roleIds();
        if (ids.isEmpty()) {
            // A storyline without roles yet.
            m_rolesWhole = true;
            close();
            return;
        }
        SceneQueries::roles(ids, this, [this, close](const SceneQueries::Roles &loaded) {
            // Roles that did arrive are shown even when others are missing or an error came with
            // them. The flag true marks them as roles of this storyline; copies added later are
            // built with false.
            for (const StorylineDetailInfoModel &record : loaded.roles)
                m_roles.append(CreateScenesRoleModel::fromRecord(record, true));
            m_rolesWhole = loaded.error.isEmpty() && loaded.whole;
            emit roleListChanged();
            if (!loaded.error.isEmpty()) {
                UiPort::instance()->requestErrorTip(close, loaded.error);
                return;
            }
            close();
            // Roles that did not load cannot be edited here: say so now, not only at the commit.
            if (!loaded.whole)
                BuilderSupport::toastKeys({QStringLiteral("scene_roles_not_loaded")});
        });
    });
}

QString CreateSceneAddRolesController::shownPicture(const QByteArray &bytes) const
{
    // The SHA-1 of the bytes is the cache key, so the same picture in two roles shares one entry.
    // roleRows runs again after every list change and would otherwise write each picked picture
    // anew; the cache is mutable because this is called from const methods.
    const QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    auto it = m_shownPictures.constFind(key);
    if (it == m_shownPictures.constEnd())
        it = m_shownPictures.insert(key, BuilderSupport::showPicked(bytes, QStringLiteral("scenerole")).toString());
    return *it;
}

QVariantList CreateSceneAddRolesController::roleRows() const
{
    QVariantList rows;
    // The limit applies to the shown rows only. Should the list hold more roles than maxRoles,
    // m_roles keeps them and commit sends them too.
    const int shown = qMin(roleCount(), int(SceneRoles::maxRoles));
    for (int i = 0; i < shown; ++i) {
        const CreateScenesRoleModel &role = m_roles.at(i);
        QString avatar = role.avatar;
        if (role.isUintAvatar) {
            // A picked avatar exists as bytes, not as a link, so it needs a displayable address
            // first. If the bytes cannot be had, the row shows an empty avatar.
            const auto bytes = role.pickedAvatar();
            avatar = bytes ? shownPicture(*bytes) : QString();
        }
        rows.append(QVariantMap{{QStringLiteral("name"), role.name.isNull() ? QString() : role.name},
                                {QStringLiteral("avatar"), avatar.isNull() ? QString() : avatar},
                                {QStringLiteral("picked"), role.isUintAvatar},
                                {QStringLiteral("up"), SceneRoles::hasUp(i, roleCount())},
                                {QStringLiteral("down"), SceneRoles::hasDown(i, roleCount())}});
    }
    return rows;
}

void CreateSceneAddRolesController::moveRole(int position, int by)
{
    // No signal is sent when move reports that nothing changed, such as for a step it does not
    // allow.
    if (SceneRoles::move(m_roles, position, by))
        emit roleListChanged();
}

void CreateSceneAddRolesController::removeRole(int position)
{
    if (position < 0 || position >= m_roles.size())
        return;
    m_roles.removeAt(position);
    emit roleListChanged();
}

void CreateSceneAddRolesController::showAddRoleSheet()
{
    if (!canAdd())
        return;
    // The sheet keeps these callbacks without knowing this controller's lifetime. The QPointer
    // turns null when the controller is destroyed, and a late tap then does nothing.
    QPointer<CreateSceneAddRolesController> self(this);
    TNbottomsheet::showCreateSceneRole(
        [self] {
            if (self)
                self->toSelecteRoleCallBack();
        },
        [self] {
            if (self)
                self->toCreateRoles();
        });
}

void CreateSceneAddRolesController::openEditor(const CreateSceneSubRoleConfig &config)
{
    // The editor's result is only the role, so the type is captured here to tell changeRoleData
    // whether to append or replace.
    const CreateStoryLineType type = config.type;
    BuilderSupport::openForResult(QStringLiteral("/create-scene-subroles"),
                                  QVariantMap{{QStringLiteral("create_scene_subrole_config"), QVariant::fromValue(config)}},
                                  this, [this, type](const QVariant &result) {
                                      if (result.metaType() == QMetaType::fromType<CreateScenesRoleModel>())
                                          changeRoleData(result.value<CreateScenesRoleModel>(), type);
                                  });
}

void CreateSceneAddRolesController::toCreateRoles()
{
    CreateSceneSubRoleConfig config;
    config.type = CreateStoryLineType::create;
    config.storyLineIndex = m_config.storyLineIndex;
    config.sceneID = m_config.sceneID;
    config.backRouteName = m_config.backRouteName;
    openEditor(config);
}

void CreateSceneAddRolesController::toSelecteRoleCallBack()
{
    // With this "from_page_name" the picker closes with its choice as the result instead of
    // opening the storyline editor. The type of the result tells the source: a bare record comes
    // from a storyline of an own role, a SelectRoleConfig from a scene role.
    BuilderSupport::openForResult(QStringLiteral("/create-scene-sl-slecterole"),
                                  QVariantMap{{QStringLiteral("from_page_name"), QStringLiteral("/create-scene-add-roles")},
                                              {QStringLiteral("from_page_name_botid"), QStringLiteral("")}},
                                  this, [this](const QVariant &result) {
                                      if (result.metaType() == QMetaType::fromType<StorylineDetailInfoModel>())
                                          addRoleFromRolesStoryLine(result.value<StorylineDetailInfoModel>());
                                      else if (result.metaType() == QMetaType::fromType<SelectRoleConfig>())
                                          addSceneRoleCopy(result.value<SelectRoleConfig>());
                                  });
}

void CreateSceneAddRolesController::addSceneRoleCopy(const SelectRoleConfig &picked)
{
    // A scene role is copied as it stands: no "botID", and its home stays its own.
    if (!picked.isPicked || !canAdd())
        return;
    m_roles.append(CreateScenesRoleModel::fromRecord(picked.detailInfo, false));
    emit roleListChanged();
}

void CreateSceneAddRolesController::addRoleFromRolesStoryLine(const StorylineDetailInfoModel &record)
{
    if (!canAdd())
        return;
    CreateScenesRoleModel role = CreateScenesRoleModel::fromRecord(record, false);
    // The home of such a role is kept in the record's aiInfo, so it is carried into the profile by
    // hand. A blank value leaves the profile as fromRecord built it.
    const QString home = record.aiInfo ? record.aiInfo->text("AI_homeState") : QString();
    if (!home.trimmed().isEmpty())
        role.profile.insert(QStringLiteral("home"), home);
    m_roles.append(role);
    emit roleListChanged();
}

void CreateSceneAddRolesController::roleItemClick(int position)
{
    if (position < 0 || position >= m_roles.size())
        return;
    // Remembered until the editor answers, since the returned role does not say which position it
    // came from.
    m_editIndex = position;
    CreateSceneSubRoleConfig config;
    config.type = CreateStoryLineType::edit;
    config.storyLineIndex = m_config.storyLineIndex;
    config.sceneID = m_config.sceneID;
    config.backRouteName = m_config.backRouteName;
    // The editor works on a copy: the list changes only when it hands the role back.
    config.roleModel = m_roles.at(position);
    openEditor(config);
}

void CreateSceneAddRolesController::changeRoleData(const CreateScenesRoleModel &role, CreateStoryLineType type)
{
    if (type == CreateStoryLineType::create) {
        // toCreateRoles opens the editor without counting, so the limit is enforced here, when the
        // role arrives.
        if (!canAdd())
            return;
        m_roles.append(role);
        emit roleListChanged();
        return;
    }
    if (type != CreateStoryLineType::edit || m_editIndex < 0 || m_editIndex >= m_roles.size())
        return;
    // An edited role with a botID is accepted only while some role in the list has that ID: with
    // "a" and "b" in the list, a returned "c" is ignored. A role with an empty botID, such as a
    // fresh copy, skips this test and goes straight to the remembered position.
    if (!role.botID.isEmpty()) {
        bool known = false;
        for (const CreateScenesRoleModel &item : m_roles)
            known = known || item.botID == role.botID;
        if (!known)
            return;
    }
    m_roles[m_editIndex] = role;
    emit roleListChanged();
}

void CreateSceneAddRolesController::commit()
{
    // One commit at a time: a second tap before the answer must not send the list twice.
    if (m_committing)
        return;
    // A list that did not load whole is never sent: the roles that are missing here would be
    // removed from the storyline.
    if (!loadedWhole())
        return BuilderSupport::toastKeys({QStringLiteral("scene_roles_not_loaded")});
    // The request carries the storyline's loaded name, texts and categories along with the roles,
    // although this page edits only the roles. They come from m_line, another reason why the
    // storyline must have loaded first.
    TNCommand command = TNCommand::session(QStringLiteral("create_AI_Multi_Scene"));
    command.set(QStringLiteral("createType"), 4);
    command.set(QStringLiteral("botID"), m_config.sceneID);
    command.set(QStringLiteral("indexID"), m_config.storyLineIndex);
    command.set(QStringLiteral("name"), m_line.name);
    command.set(QStringLiteral("introduction"), m_line.desc);
    command.set(QStringLiteral("chatPic"), BuilderLinks::rewrite(m_line.bg));
    command.set(QStringLiteral("classify1"), m_line.category1);
    command.set(QStringLiteral("classify2"), m_line.category2);
    // Without an aiInfo the five story values are set as invalid QVariants, not as empty strings.
    const std::optional<AIInfo> &ai = m_line.aiInfo;
    command.set(QStringLiteral("backStory"), ai ? QVariant(ai->aiBackStory) : QVariant());
    command.set(QStringLiteral("worldview"), ai ? QVariant(ai->aiWorldview) : QVariant());
    command.set(QStringLiteral("prologue"), ai ? QVariant(ai->aiStartUp) : QVariant());
    command.set(QStringLiteral("storyStyle"), ai ? QVariant(ai->aiStyle) : QVariant());
    command.set(QStringLiteral("storyGoes"), ai ? QVariant(ai->aiGoes) : QVariant());
    QVariantList botlist;
    // The roles go out in list order, which is how moves made here reach the service.
    for (const CreateScenesRoleModel &role : m_roles)
        botlist.append(TNJsonUtil::toVariant(role.toJson()));
    command.set(QStringLiteral("botlist"), botlist);
    m_committing = true;
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close](const TNRespones<> &r) {
        // Cleared before the result is examined, so that the user can try again after a failure.
        m_committing = false;
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip(close, r.error);
            return;
        }
        close();
        // Copied out because the navigation runs after this handler has returned and may destroy
        // the controller. For the same reason the timer's context is the Navigator and its lambda
        // captures only the string. An empty name closes just this page; otherwise pages are
        // closed down to the named one.
        const QString back = m_config.backRouteName;
        QTimer::singleShot(0, Navigator::instance(), [back] {
            if (back.isEmpty())
                Navigator::instance()->back();
            else
                BuilderSupport::closeUntil({back});
        });
    });
}
