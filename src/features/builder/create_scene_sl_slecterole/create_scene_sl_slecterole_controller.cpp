/*
 * Lets the user pick a role to copy from two lists: own roles, which lead on to a page of their
 * storylines, and scene roles, whose record is fetched here. The route's "from_page_name" decides
 * how the choice ends. For the role list page and the chat storyline page, finish closes pages
 * down to that one and opens the storyline editor prefilled; for other origins the choice is
 * returned as this page's result. m_busy blocks taps on both lists while a scene role is being
 * fetched.
 */
#include "features/builder/create_scene_sl_slecterole/create_scene_sl_slecterole_controller.h"

#include "features/builder/common/builder_creations.h"
#include "features/builder/common/builder_records.h"
#include "features/builder/common/builder_support.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

namespace {
const QString kRoleList = QStringLiteral("/selecte-role-list-page");
const QString kChatStorylines = QStringLiteral("/chat-storyline-page");

QString signedInID()
{
    const auto &profile = Userservice::instance()->userProfileModel();
    // Without a loaded profile the ID is empty.
    return profile ? profile->ID : QString();
}
}

CreateSceneSlSlecteroleController::CreateSceneSlSlecteroleController(QObject *parent)
    : TNBaseGetXController(parent)
{
    m_ownRoles = new BuilderPager(BuilderPager::Kind::Roles,
                                  [](qint64 start) { return BuilderCreations::roleList(6, QString(), start); }, this);
    // The ID is read inside the lambda, at each page request, so the pager does not hold on to the
    // one known when it was built.
    m_sceneRoles = new BuilderPager(BuilderPager::Kind::Scenes,
                                    [](qint64 start) { return BuilderCreations::sceneList(10, signedInID(), start); }, this);
}

void CreateSceneSlSlecteroleController::onInit()
{
    TNBaseGetXController::onInit();
    // Own roles first, then the scene roles; the page state follows once both have answered.
    auto first = std::make_shared<QMetaObject::Connection>();
    *first = connect(m_ownRoles, &BuilderPager::finished, this, [this, first](bool firstPage) {
        if (!firstPage)
            return;
        // Cut after the first answer, or each later refresh of the own roles would load the scene
        // roles again. The shared pointer gives the lambda access to its own connection.
        disconnect(*first);
        auto second = std::make_shared<QMetaObject::Connection>();
        *second = connect(m_sceneRoles, &BuilderPager::finished, this, [this, second](bool firstPage) {
            if (!firstPage)
                return;
            disconnect(*second);
            settleState();
        });
        // Started only after the second connection exists, so its answer cannot slip by unseen.
        m_sceneRoles->refresh();
    });
    m_ownRoles->refresh();
}

void CreateSceneSlSlecteroleController::settleState()
{
    // One filled list is enough for the normal state; the empty state needs both lists empty.
    const bool any = m_ownRoles->rows()->count() > 0 || m_sceneRoles->rows()->count() > 0;
    setPlaceHoldType(any ? CommonPlaceHoldType::normal : CommonPlaceHoldType::nothing);
}

void CreateSceneSlSlecteroleController::getCommonRoleDetail(int index)
{
    if (m_busy || index < 0 || index >= m_ownRoles->rows()->count())
        return;
    QVariantMap next{{QStringLiteral("sl_sl_botInfo"), m_ownRoles->rows()->at(index)}};
    // The origin is passed on because the storyline page reads "from_page_name" too: it decides
    // there whether the role's avatar and gender replace those in the record. Keys that this page
    // did not receive are left out.
    const RouteArguments::Reader own(this);
    for (const char *key : {"from_page_name", "from_page_name_botid"}) {
        if (own.has(QLatin1String(key)))
            next.insert(QLatin1String(key), own.value(QLatin1String(key)));
    }
    BuilderSupport::openForResult(QStringLiteral("/create-scene-sl-selecte-sl"), next, this, [this](const QVariant &result) {
        // The storyline page has closed itself with the record by now, and finish takes the choice
        // from here. Any other result leaves this page open.
        if (result.metaType() == QMetaType::fromType<StorylineDetailInfoModel>())
            finish(result.value<StorylineDetailInfoModel>());
    });
}

void CreateSceneSlSlecteroleController::getSeceneRoleDetail(int index)
{
    if (m_busy || index < 0 || index >= m_sceneRoles->rows()->count())
        return;
    const QString roleID = m_sceneRoles->rows()->at(index).value(QStringLiteral("Bot_ID")).toString();
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Multi_Profile"));
    command.set(QStringLiteral("list"), QVariantList{roleID});
    m_busy = true;
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close, roleID](const TNRespones<> &answer) {
        m_busy = false;
        if (!answer.isSuccess) {
            UiPort::instance()->requestErrorTip(close, answer.error);
            return;
        }
        close();
        const TNJson json = answer.orderedJson ? *answer.orderedJson : TNJson::object();
        // The answer holds its records in the object "info", keyed by role ID: a request for "42"
        // is answered under info["42"]. If the object, the entry or a readable record is absent,
        // the page stays open and the user can pick again.
        const auto info = json.find("info");
        if (info == json.end() || !info->is_object())
            return;
        const auto entry = info->find(roleID.toStdString());
        if (entry == info->end() || !entry->is_object())
            return;
        const auto record = StorylineDetailInfoModel::fromJson(*entry);
        if (!record)
            return;
        // The wrapper tells the receiving page that this is a scene role.
        // CreateSceneAddRolesController copies it unchanged, whereas a bare record is treated as a
        // storyline and has its home filled in.
        if (endsInEditor()) {
            finish(*record);
            return;
        }
        Navigator::instance()->back(QVariant::fromValue(SelectRoleConfig{true, *record}));
    });
}

bool CreateSceneSlSlecteroleController::endsInEditor() const
{
    const QString from = RouteArguments::value(this, QStringLiteral("from_page_name")).toString().trimmed();
    return from == kRoleList || from == kChatStorylines;
}

void CreateSceneSlSlecteroleController::finish(const StorylineDetailInfoModel &record)
{
    // Trimmed in the same way as in endsInEditor, so the name that passed the test there is also
    // the one given to until.
    const QString from = RouteArguments::value(this, QStringLiteral("from_page_name")).toString().trimmed();
    if (!endsInEditor()) {
        Navigator::instance()->back(QVariant::fromValue(record));
        return;
    }
    // A new storyline of the receiving role, prefilled from the chosen one, directly above the
    // page that started the road.
    const QString roleID = RouteArguments::value(this, QStringLiteral("from_page_name_botid")).toString();
    // transitionData starts from the chosen record, and botID is set afterwards so that the new
    // storyline belongs to the receiving role and not to the one it was copied from.
    CreateStoryLineData data = CreateStoryLineConfig::transitionData(record);
    data.botID = roleID;
    CreateStoryLineConfig config;
    config.type = CreateStoryLineType::create;
    config.storyIndex = QStringLiteral("");
    config.roleCardModel = BuildRoleCardModel::withRoleID(roleID);
    config.storyLineData = data;
    // Only the chat origin is named in the config; for the role list page fromPageName keeps its
    // default.
    if (from == kChatStorylines)
        config.fromPageName = kChatStorylines;
    config.isShowSkip = false;
    // Pages are closed first and the editor opened second; the other way round, until would close
    // the editor as well. This page may be gone after until, so all route arguments are read
    // before it and only locals are used from here on.
    Navigator::instance()->until(from);
    UiPort::instance()->openRoute(QStringLiteral("/create-story-line"),
                                  QVariantMap{{QStringLiteral("create_storyLine_config"), QVariant::fromValue(config)}});
}
