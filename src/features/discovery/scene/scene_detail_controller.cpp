/*
 * Loads one scene through three chained requests: the card, the author's name, then the
 * storylines, whose request depends on the ownership settled by the card. m_serial ties replies to
 * the load that asked for them, so answers to an earlier load change nothing shown, while the
 * overlay's closer travels down the chain. Storylines are held twice, as one sorted list and as
 * partitions, and showList copies one of these into the rows on display. Deleting the scene
 * notifies observers and leaves the page, while deleting a storyline edits both lists in place.
 */
#include "features/discovery/scene/scene_detail_controller.h"

#include <QPointer>

#include "features/discovery/common/discovery_navigation.h"
#include "features/discovery/common/discovery_rules.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_results.h"
#include "models/scene_records.h"
#include "models/session_records.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/notification_center.h"
#include "services/storyline_lists.h"
#include "services/session/user_service.h"

using namespace Discovery;

namespace {
// Empty while there is no profile, so a caller that compares IDs for ownership has to rule out the
// empty case first, as getInfo does.
QString signedInId()
{
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->ID : QString();
}

QString t(const char *key)
{
    return LanguageConfig::translate(QLatin1String(key));
}

// A deletion is matched by ID and index rather than by row, because another chip may be chosen
// while the service is still answering and the rows then shift.
bool sameStoryline(const BotData &a, const BotData &b)
{
    return a.id == b.id && a.index == b.index;
}
} // namespace

SceneDetailController::SceneDetailController(QObject *parent)
    : TNBaseGetXController(parent)
    , m_shown(new DiscoveryRows(this))
{
}

void SceneDetailController::onInit()
{
    TNBaseGetXController::onInit();
    // Observing starts before the first load. onClose has to remove the same name and observer, so
    // the two calls must stay in step.
    TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::myScenAndRoleRefresh, this);
    takeArguments();
    load();
}

void SceneDetailController::onClose()
{
    TNNotifacationCenter::instance().removeFromNotifacationCenter(NotificationNames::myScenAndRoleRefresh, this);
    TNBaseGetXController::onClose();
}

void SceneDetailController::performAsyncOperation(const QString &name, const QVariant &data)
{
    // deletScene posts this same notification, so m_deleted keeps the closing page from loading a
    // scene that no longer exists.
    if (name != NotificationNames::myScenAndRoleRefresh || m_deleted)
        return;
    if (data.toMap().value(QStringLiteral("itemID")).toString() == m_sceneID)
        load();
}

// Puts the page back to an empty state for the scene named in the route arguments. It runs before
// load, which reads m_sceneID and replaces these values as the replies arrive. A reload caused by
// a notification skips this step, so the old content and the chosen chip stay until new data
// comes.
void SceneDetailController::takeArguments()
{
    const SceneDetailConfig config = SceneDetailConfig::fromMap(RouteArguments::value(this, QStringLiteral("scene_detail_config")).toMap());
    m_sceneID = config.sceneID;
    m_previewIsSelf = config.previewIsSelf;
    // The opener's word stands in for ownership until the card's reply compares the author with
    // the signed-in user. If the card fails, this value still decides which storyline list is
    // requested.
    m_isOwner = m_previewIsSelf;
    m_sceneLoaded = false;
    m_sceneName.clear();
    m_storyLines.clear();
    m_groups.clear();
    m_selectedIndex = 0;
    m_chipChosen = false;
    m_shown->reset({});
    setAuthorID(QString());
    setAuthorName(QString());
    setIntroduction(QString());
    setBg(QString());
    setTags({});
    setLatestActiveDate(QString());
    // These signals come after all the fields above are set, so a binding that reads several of
    // them finds one consistent empty state.
    emit configChanged();
    emit isOwnerChanged();
    emit sceneLoadedChanged();
    emit sceneNameChanged();
    emit groupsChanged();
    emit selectedIndexChanged();
}

void SceneDetailController::reloadWithNewArgs(const QVariantMap &arguments)
{
    // A map that breaks the page's contract leaves the page as it is.
    if (!RouteArguments::replace(this, arguments))
        return;
    // The arguments must be replaced before this call, which reads them back from the route. The
    // load that follows raises m_serial, and replies for the previous scene are then ignored.
    takeArguments();
    load();
}

void SceneDetailController::load()
{
    getInfo();
}

QString SceneDetailController::sceneName() const
{
    // The translated placeholder shows only before the card has arrived. A loaded scene with an
    // empty name shows an empty name.
    return m_sceneName.isEmpty() && !m_sceneLoaded ? t("sceneName") : m_sceneName;
}

QStringList SceneDetailController::groupTitles() const
{
    QStringList out;
    // A partition's title is the sort of its first storyline. One emptied by deletions keeps its
    // place with an empty title, so chip indexes go on matching m_groups.
    for (const auto &group : m_groups)
        out << (group.isEmpty() ? QString() : group.first().sort);
    return out;
}

void SceneDetailController::getInfo()
{
    const UiPort::Closer close = UiPort::instance()->showLoading();
    // Each load takes the next number. If scene A loads as 1 and the page switches to scene B as
    // 2, A's late reply still carries 1, differs from m_serial and is dropped.
    const quint64 serial = ++m_serial;
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Multi_Info"));
    command.set(QStringLiteral("getType"), 1).set(QStringLiteral("getID"), m_sceneID).set(QStringLiteral("getIndex"), QString());
    ServiceLink::instance()->post<SceneDetailInfo>(command, this, [this, close, serial](const TNRespones<SceneDetailInfo> &answer) {
        // A stale reply still closes the overlay its own request opened; the newer load has a
        // separate one.
        if (serial != m_serial)
            return close();
        // The storylines load whatever the card's outcome; the overlay closes after them.
        const auto storylines = [this, close] { requestStorylines(close); };
        // A successful answer without data is treated as a failure too, with a translated text
        // because there is no service error to show.
        if (!answer.isSuccess || !answer.data) {
            UiPort::instance()->toast(answer.isSuccess ? t("scene_load_failed") : answer.error);
            storylines();
            return;
        }
        const SceneInfo &scene = answer.data->info;
        // Without the empty check, a visitor with no profile would count as the owner of a scene
        // that has no author ID.
        const bool owner = !signedInId().isEmpty() && scene.authorID == signedInId();
        if (owner != m_isOwner) {
            m_isOwner = owner;
            emit isOwnerChanged();
        }
        // An author ID that is no whole number reads as 0.
        const auto author = TNJsonUtil::wholeNumber(scene.authorID.isNull() ? QString() : scene.authorID);
        setAuthorID(QString::number(author.value_or(0)));
        m_sceneName = scene.name.isNull() ? QString() : scene.name;
        m_sceneLoaded = true;
        emit sceneNameChanged();
        emit sceneLoadedChanged();
        setIntroduction(scene.desc.isNull() ? QString() : scene.desc);
        setBg(scene.bg.isNull() ? QString() : scene.bg);
        // A card whose tags did not come as a list leaves the present tags alone.
        if (scene.tagIsList)
            setTags(scene.tags);
        // By now m_authorID and m_isOwner are set; the author request reads the first and the
        // storyline request after it reads the second.
        getAuthor(storylines);
    });
}

void SceneDetailController::getAuthor(std::function<void()> done)
{
    TNCommand command = TNCommand::session(QStringLiteral("get_User_Other_Profile"));
    // getInfo has just written m_authorID from a number, so the conversion back cannot fail on
    // stray text.
    command.set(QStringLiteral("list"), QVariantList{m_authorID.toLongLong()});
    const quint64 serial = m_serial;
    ServiceLink::instance()->post<OtherUserProfileResponse>(command, this, [this, done, serial](const TNRespones<OtherUserProfileResponse> &answer) {
        if (serial == m_serial && answer.isSuccess && answer.data) {
            if (const UserProfile *author = answer.data->find(m_authorID))
                setAuthorName(author->name);
        }
        // Runs on success, failure and stale replies alike, because the storyline request and the
        // closing of the overlay both hang on it. A missing name therefore never holds up the
        // storylines.
        done();
    });
}

void SceneDetailController::getStoryLine()
{
    // Fetches the storylines alone, without an overlay. It keeps the current serial, so it does
    // not cancel a load in progress.
    requestStorylines({});
}

void SceneDetailController::requestStorylines(std::function<void()> done)
{
    // Authors and viewers get different list types, which is why m_isOwner has to be settled
    // first. The scene ID goes in as the search term, and only the page starting at 0 is
    // requested.
    TNCommand command = TNCommand::session(multiList);
    command.set(QStringLiteral("getType"), getTypeValue(m_isOwner ? ListKind::StorylinesForAuthor : ListKind::StorylinesForViewer))
        .set(QStringLiteral("classify1"), QVariantList())
        .set(QStringLiteral("classify2"), QVariantList())
        .set(QStringLiteral("search"), m_sceneID)
        .set(QStringLiteral("startNum"), 0);
    const quint64 serial = m_serial;
    ServiceLink::instance()->post<SceneDetailStoryList>(command, this, [this, done, serial](const TNRespones<SceneDetailStoryList> &answer) {
        // Called ahead of the stale and error checks, since either of them returns early and would
        // leave the overlay open.
        if (done)
            done();
        if (serial != m_serial)
            return;
        // After an error the storylines already shown stay as they are.
        if (!answer.isSuccess) {
            UiPort::instance()->toast(answer.error);
            return;
        }
        QList<BotData> list;
        if (answer.data) {
            for (const SceneStoryItem &item : answer.data->list)
                list << item.toBotData();
        }
        // An empty list leaves the last active date untouched, although the storylines and
        // partitions below do become empty.
        if (!list.isEmpty()) {
            const QString latest = Discovery::latestActiveDate(list);
            if (!latest.isNull())
                setLatestActiveDate(dateWithoutTime(latest));
        }
        const QString defaultName = t("defaultPartition");
        m_storyLines = sortStorylines(list);
        // Filling in the default name before grouping gives these entries a sort to show, as
        // groupTitles takes its text from the entries themselves.
        for (BotData &entry : m_storyLines) {
            if (entry.sort.isEmpty())
                entry.sort = defaultName;
        }
        m_groups = groupByTag(m_storyLines, defaultName);
        // A reload may return fewer partitions. With chip 2 selected and two partitions left, 2 >=
        // 2 sends the selection back to 0, while m_chipChosen stays set, so partition 0 shows
        // rather than the whole list.
        if (m_selectedIndex >= m_groups.size()) {
            m_selectedIndex = 0;
            emit selectedIndexChanged();
        }
        emit groupsChanged();
        showList();
    });
}

// With partitions 0 to 2 and no chip chosen, all storylines show. Choosing chip 1 shows partition
// 1, and going back to chip 0 then shows partition 0 only.
void SceneDetailController::showList()
{
    // Until a chip is chosen every storyline shows; from then on the chosen partition, the first
    // chip included.
    const bool partition = m_chipChosen && m_selectedIndex < m_groups.size();
    const QList<BotData> &shown = partition ? m_groups.at(m_selectedIndex) : m_storyLines;
    QList<QVariantMap> rows;
    for (const BotData &entry : shown)
        rows << entry.toMap();
    m_shown->reset(rows);
}

void SceneDetailController::storyCategoryItemClick(int index)
{
    // Index 0 is selected from the start, so tapping the first chip on a fresh page changes
    // nothing and the full list stays.
    if (index == m_selectedIndex || index < 0 || index >= m_groups.size())
        return;
    m_selectedIndex = index;
    m_chipChosen = true;
    emit selectedIndexChanged();
    showList();
}

void SceneDetailController::storylineItemClick(int row)
{
    // The row counts within the displayed rows, not within m_storyLines. The two differ once a
    // partition is chosen.
    if (row < 0 || row >= m_shown->count())
        return;
    const QVariantMap shown = m_shown->at(row);
    // The preview reads the storyline's own record.
    const QVariantMap item{{QStringLiteral("Multi_ID"), m_sceneID},
                           {QStringLiteral("Index"), shown.value(QStringLiteral("index"))},
                           {QStringLiteral("Name"), shown.value(QStringLiteral("name"))},
                           {QStringLiteral("Desc"), shown.value(QStringLiteral("desc"))},
                           {QStringLiteral("Bg"), shown.value(QStringLiteral("bg"))},
                           {QStringLiteral("Sort"), shown.value(QStringLiteral("sort"))},
                           {QStringLiteral("Order"), shown.value(QStringLiteral("order"))},
                           {QStringLiteral("Date_Active"), shown.value(QStringLiteral("dateActive"))}};
    UiPort::instance()->openRoute(QStringLiteral("/scene-storyline-priveiw"),
                                  QVariantMap{{QStringLiteral("sceneStorylinePreviewItem"), item},
                                              {QStringLiteral("preview_isSelf"), m_previewIsSelf}});
}

void SceneDetailController::toSearchPageByTag(const QString &tag)
{
    DiscoveryNavigation::openSearch(scenesTab, {tag});
}

void SceneDetailController::toAuthorPage()
{
    // getInfo stores 0 for an author ID it cannot read as a number, so that value has no profile
    // to open, just like the empty ID before the card arrives.
    if (m_authorID.isEmpty() || m_authorID == QLatin1String("0"))
        return;
    UiPort::instance()->openRoute(QStringLiteral("/user-profile"),
                                  QVariantMap{{QStringLiteral("userID"), m_authorID},
                                              {QStringLiteral("isSelf"), m_authorID == signedInId()}});
}

void SceneDetailController::showImagePreview()
{
    if (m_bg.isEmpty())
        return;
    UiPort::instance()->openRoute(QStringLiteral("/image-preview"),
                                  QVariantMap{{QStringLiteral("image_Url"), m_bg},
                                              {QStringLiteral("hero_Key"), QStringLiteral("SceneDetailController_bg")}});
}

void SceneDetailController::toReportScene()
{
    // Sends the stored name rather than sceneName(), so the placeholder text never ends up in a
    // report.
    UiPort::instance()->openRoute(QStringLiteral("/tn-report-suport"),
                                  QVariantMap{{QStringLiteral("id"), m_sceneID},
                                              {QStringLiteral("nick"), m_sceneName},
                                              {QStringLiteral("avatar"), m_bg},
                                              {QStringLiteral("chatType"), QStringLiteral("scene")}});
}

void SceneDetailController::showDelet()
{
    if (m_isOwner)
        emit ownerMenuRequested();
}

void SceneDetailController::toEditScene()
{
    UiPort::instance()->openRoute(QStringLiteral("/creat-scene_full"),
                                  QVariantMap{{QStringLiteral("create_scene_config"),
                                               QVariantMap{{QStringLiteral("sceneID"), m_sceneID},
                                                           {QStringLiteral("type"), QStringLiteral("CreateStoryLineType.edit")},
                                                           {QStringLiteral("backRouteName"), StorylineLists::sceneEditorBackRoute()}}}});
}

void SceneDetailController::showDeletWarning()
{
    TNConfirm dialog;
    dialog.title = t("warning");
    dialog.content = t("delet_scene_tip");
    dialog.confirmText = t("ack");
    dialog.cancelText = t("cancel");
    dialog.barrierDismissible = true;
    // The answer may come after the page is gone, so the callback holds a guarded pointer instead
    // of this.
    QPointer<SceneDetailController> self(this);
    UiPort::instance()->confirm(dialog, [self](bool confirmed, UiPort::Closer close) {
        if (!confirmed || !self) {
            close();
            return;
        }
        // The dialog stays open while the deletion runs, so a failure can be retried.
        self->deletScene();
    });
}

void SceneDetailController::deletScene()
{
    const UiPort::Closer close = UiPort::instance()->showLoading();
    TNCommand command = TNCommand::session(QStringLiteral("delete_AI_Multi_Scene"));
    command.set(QStringLiteral("deleteType"), 1).set(QStringLiteral("deleteID"), m_sceneID).set(QStringLiteral("indexID"), QString());
    // Copied now because reloadWithNewArgs can change m_sceneID before the reply; the notification
    // must name the scene that was deleted.
    const QString sceneID = m_sceneID;
    ServiceLink::instance()->post(command, this, [this, close, sceneID](const TNRespones<> &answer) {
        if (!answer.isSuccess) {
            UiPort::instance()->requestErrorTip(close, answer.error);
            return;
        }
        close();
        // Set before posting, since this page observes the notification as well.
        m_deleted = true;
        TNNotifacationCenter::instance().postNotifacationWith(QVariantMap{{QStringLiteral("itemID"), sceneID}},
                                                              NotificationNames::myScenAndRoleRefresh);
        // Going back closes the dialog with the page.
        const bool ownScenesOpen = Registry::instance().isRegisteredKey(QStringLiteral("MyScenesController"))
                                   && Navigator::instance()->isOpen(QStringLiteral("/my-scenes"));
        Navigator::instance()->until(ownScenesOpen ? QStringLiteral("/my-scenes") : QStringLiteral("/root-tabbar"));
    });
}

void SceneDetailController::deleteItem(int row)
{
    if (!m_isOwner || row < 0 || row >= m_shown->count())
        return;
    const QVariantMap shown = m_shown->at(row);
    BotData storyline;
    // The rows hold plain maps, so the full record is looked up by index. All entries belong to
    // one scene, and the first match is taken.
    for (const BotData &entry : std::as_const(m_storyLines)) {
        if (entry.index == shown.value(QStringLiteral("index")).toString()) {
            storyline = entry;
            break;
        }
    }
    // No match leaves the default record, whose index is empty. A storyline without an index
    // cannot be named to the service, so nothing is asked.
    if (storyline.index.isEmpty())
        return;
    TNConfirm dialog;
    dialog.title = t("warning");
    dialog.content = t("delete_storyline_tip") + QLatin1Char('\n') + storyline.name;
    dialog.confirmText = t("ack");
    dialog.cancelText = t("cancel");
    dialog.barrierDismissible = true;
    QPointer<SceneDetailController> self(this);
    UiPort::instance()->confirm(dialog, [self, storyline](bool confirmed, UiPort::Closer close) {
        close();
        if (!confirmed || !self)
            return;
        TNCommand command = TNCommand::session(QStringLiteral("delete_AI_Multi_Scene"));
        // Type 2 with an index names one storyline, where deletScene sends type 1 and an empty
        // index for the whole scene. A record without an ID of its own goes under the scene's ID.
        command.set(QStringLiteral("deleteType"), 2)
            .set(QStringLiteral("deleteID"), storyline.id.isEmpty() ? self->m_sceneID : storyline.id)
            .set(QStringLiteral("indexID"), storyline.index);
        const quint64 serial = self->m_serial;
        ServiceLink::instance()->post(command, self, [self, storyline, serial](const TNRespones<> &answer) {
            if (!answer.isSuccess) {
                UiPort::instance()->toast(answer.error);
                return;
            }
            // If the page has loaded again since the request, its lists come from that newer load
            // and are left alone.
            if (self && serial == self->m_serial)
                self->removeStoryline(storyline);
        });
    });
}

void SceneDetailController::removeStoryline(const BotData &storyline)
{
    // The partitions hold their own copies of the entries, so both lists must lose the storyline,
    // or it would reappear when another chip is chosen.
    m_storyLines.removeIf([&](const BotData &entry) { return sameStoryline(entry, storyline); });
    for (auto &group : m_groups)
        group.removeIf([&](const BotData &entry) { return sameStoryline(entry, storyline); });
    emit groupsChanged();
    showList();
}

void SceneDetailController::toCreateStoryline()
{
    // The empty storyIndex goes with the create type, as a new storyline has no index yet.
    UiPort::instance()->openRoute(QStringLiteral("/create-scene-story-line"),
                                  QVariantMap{{QStringLiteral("create_scene_storyLine_config"),
                                               QVariantMap{{QStringLiteral("storyIndex"), QString()},
                                                           {QStringLiteral("sceneID"), m_sceneID},
                                                           {QStringLiteral("type"), QStringLiteral("CreateStoryLineType.create")},
                                                           {QStringLiteral("backRouteName"), QStringLiteral("/scene-detail")}}}});
}

RouteBinding sceneDetailBinding()
{
    return bindController<SceneDetailController>();
}
