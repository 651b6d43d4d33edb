/*
 * Loads the storylines of one character or scene, splits them into partitions and shows the lines
 * of the selected one. The route's arguments, read in onInit, fix the type, the IDs and the author
 * flag that later choose between queries, routes and the dialog. getData fills m_all, m_groups and
 * m_visible together and then asks which storyline is current; a role change notification runs it
 * again. Tapping a character's line opens a ChatStoryDetailDialog, whose start button calls back
 * into changeStoryLine. Switching and deleting share m_busy, so one of them runs at a time.
 * Replies hold the controller through a QPointer, because the page may be closed before they
 * arrive.
 */
#include "features/chattools/storyline/chat_storyline_page_controller.h"

#include "features/chattools/common/chattools_queries.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"
#include "services/notification_center.h"
#include "services/open_ai_chat.h"
#include "ui/tn_bottom_sheet.h"
#include "models/scene_records.h"
#include "framework/route_results.h"

namespace {
const QString kChatRoute = QStringLiteral("/tn-chat-c2-c-user");
// Handed to the creation, edit and role selection routes as the page the user came from.
const QString kPage = QStringLiteral("/chat-storyline-page");
const QString kCreateSheet = QStringLiteral("qrc:/Talvenor/ChatTools/storyline/CreateStorylineSheet.qml");

// Turns a storyline's text index into a number. " 3 " gives 3, while "" and "2.5" give none, so
// callers can leave the current index alone instead of falling back to 0.
std::optional<int> wholeIndex(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
}

// ---- the detail dialog

ChatStoryDetailDialog::ChatStoryDetailDialog(const BotData &storyLine, std::function<void(const BotData &)> onStart,
                                             QObject *parent)
    : QObject(parent)
    , m_storyLine(storyLine)
    , m_onStart(std::move(onStart))
{
}

// Joins the index and the name: index "2" with name "Dawn" gives "ST2 Dawn".
QString ChatStoryDetailDialog::title() const
{
    return QStringLiteral("ST") + m_storyLine.index + QLatin1Char(' ') + m_storyLine.name;
}

// Loads the description and picture after the dialog is already shown; until the answer arrives,
// desc() and bg() return empty strings.
void ChatStoryDetailDialog::getProfile()
{
    QPointer<ChatStoryDetailDialog> self(this);
    ChatToolsQueries::characterInfo(2, m_storyLine.id, m_storyLine.index, this,
                                    [self](const TNRespones<TNBotDEtailTotalModel> &r) {
                                        // closeDetail may have deleted the dialog while the
                                        // request was under way; the answer, even an error, is
                                        // then dropped.
                                        if (!self)
                                            return;
                                        // The closer is empty because this method shows no loading
                                        // indicator of its own.
                                        if (!r.isSuccess)
                                            return ChatToolsQueries::showError({}, r.error);
                                        // A successful answer without data clears the detail, so
                                        // desc() and bg() go back to empty strings.
                                        self->m_detailInfo = r.data ? r.data->info : std::nullopt;
                                        emit self->detailInfoChanged();
                                    });
}

// Passes on the dialog's own copy of the storyline, so a list reloaded in the meantime doesn't
// change what is started. The dialog doesn't close itself here.
void ChatStoryDetailDialog::start()
{
    if (m_onStart)
        m_onStart(m_storyLine);
}

// ---- the page

ChatStorylinePageController::ChatStorylinePageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

// The arguments must be read before getData, which picks its query from the type, the author flag
// and the bot ID.
void ChatStorylinePageController::onInit()
{
    TNBaseGetXController::onInit();
    const QVariantMap config = RouteArguments::map(this, QStringLiteral("chat_storyline_config"));
    m_fromChatSetting = config.value(QStringLiteral("fromChatSetting")).toBool();
    m_botID = config.value(QStringLiteral("botID")).toString();
    m_isAuthor = config.value(QStringLiteral("isAuthor")).toBool();
    m_sceneID = config.value(QStringLiteral("sceneID")).toString();
    const QString type = RouteArguments::text(this, QStringLiteral("type"));
    // Without a type argument the member keeps its initial "bot".
    if (!type.isEmpty())
        m_type = type;
    getData();
    TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::roleInfoChange, this);
}

// Undoes the registration made in onInit, with the same name and object, so that no notification
// reaches a closed controller.
void ChatStorylinePageController::onClose()
{
    TNNotifacationCenter::instance().removeFromNotifacationCenter(NotificationNames::roleInfoChange, this);
    TNBaseGetXController::onClose();
}

// Reloads the whole list when a role changes; other notification names are ignored.
void ChatStorylinePageController::performAsyncOperation(const QString &name, const QVariant &)
{
    if (name == NotificationNames::roleInfoChange)
        getData();
}

// The labels keep the order of m_groups, so a label's position is the index that cantoryItemClick
// expects.
QStringList ChatStorylinePageController::categories() const
{
    QStringList out;
    for (const auto &group : m_groups)
        out.append(group.label);
    return out;
}

QVariantList ChatStorylinePageController::visibleStoryLines() const
{
    QVariantList out;
    for (const BotData &entry : m_visible) {
        QVariantMap row = entry.toMap();
        // The numbers are compared as text: current index 3 marks the entry whose index is "3",
        // but not one written "03". The mark is worked out on each call and isn't stored in the
        // entry.
        row.insert(QStringLiteral("current"), QString::number(currentIndex()) == entry.index);
        out.append(row);
    }
    return out;
}

// Reloads the list and rebuilds what derives from it, in this order: the full list, the
// partitions, the selected partition, the visible lines and last the current storyline.
void ChatStorylinePageController::getData()
{
    // Another type has no list to load here, so just the current index is asked.
    if (m_type != QLatin1String("bot") && m_type != QLatin1String("scene"))
        return getCurrentStoryLine();
    const bool scene = m_type == QLatin1String("scene");
    const UiPort::Closer close = UiPort::instance()->showLoading();
    setLoading(true);
    QPointer<ChatStorylinePageController> self(this);
    // The second argument is 9 for the author and 7 for other users; the ID sent is m_botID for a
    // scene too.
    ChatToolsQueries::storylines(scene, m_isAuthor ? 9 : 7, m_botID, this,
                                 [self, close, scene](const TNRespones<TNBotStoryLineItemData> &r) {
                                     // Reset before the checks below, so a failed load also ends
                                     // the loading state.
                                     if (self)
                                         self->setLoading(false);
                                     // A success without data takes the error path too, since the
                                     // code below reads r.data. The closer goes along to showError
                                     // because close() isn't reached on this path.
                                     if (!r.isSuccess || !r.data)
                                         return ChatToolsQueries::showError(close, r.error);
                                     close();
                                     if (!self)
                                         return;
                                     // A scene's storylines stay in the service's order; a
                                     // character's are sorted first.
                                     const QList<BotData> list =
                                         scene ? r.data->list : ChatToolsRules::sortStorylines(r.data->list);
                                     self->m_all = list;
                                     self->m_groups = ChatToolsRules::storylineGroups(
                                         list, LanguageConfig::translate(QStringLiteral("defaultPartition")));
                                     emit self->groupsChanged();
                                     // Keeps the partition the user had selected across a reload,
                                     // limited to the new number of groups. It has to come before
                                     // m_visible is taken, which uses the selected index.
                                     self->setSelectedCategory(
                                         ChatToolsRules::clampCategory(self->selectedCategory(), int(self->m_groups.size())));
                                     // With no groups there is no valid index for at(), so the
                                     // visible list becomes empty.
                                     self->m_visible = self->m_groups.isEmpty()
                                                           ? QList<BotData>()
                                                           : self->m_groups.at(self->selectedCategory()).lines;
                                     emit self->visibleStoryLinesChanged();
                                     self->getCurrentStoryLine();
                                 });
}

// Asks which storyline the chat follows. A failed answer, or one whose index is no whole number,
// leaves the former index in place without a message.
void ChatStorylinePageController::getCurrentStoryLine()
{
    QPointer<ChatStorylinePageController> self(this);
    ChatToolsQueries::currentStoryline(kind(), m_botID, this,
                                       [self](const TNRespones<> &r, const std::optional<QString> &index) {
                                           if (!self || !r.isSuccess || !index)
                                               return;
                                           if (const auto v = wholeIndex(*index)) {
                                               self->setCurrentIndex(*v);
                                               // The "current" mark is part of the rows, so they
                                               // must be read again after the index changes.
                                               emit self->visibleStoryLinesChanged();
                                           }
                                       });
}

void ChatStorylinePageController::cantoryItemClick(int index)
{
    // Tapping the selected partition again changes nothing and emits nothing.
    if (index == selectedCategory() || index < 0 || index >= m_groups.size())
        return;
    setSelectedCategory(index);
    m_visible = m_groups.at(index).lines;
    emit visibleStoryLinesChanged();
}

// Chooses by role and type: an author coming from the chat settings edits the storyline, a scene
// otherwise opens its detail page, and a character otherwise opens the detail dialog.
void ChatStorylinePageController::itemClick(int row)
{
    if (row < 0 || row >= m_visible.size())
        return;
    // A copy, since the dialog and its callback outlive this call while m_visible can be replaced
    // by a reload.
    const BotData entry = m_visible.at(row);
    const bool scene = m_type == QLatin1String("scene");
    if (m_fromChatSetting && m_isAuthor) {
        if (scene) {
            UiPort::instance()->openRoute(
                QStringLiteral("/create-scene-story-line"),
                QVariantMap{{QStringLiteral("create_scene_storyLine_config"),
                             QVariantMap{{QStringLiteral("storyIndex"), entry.index}, {QStringLiteral("sceneID"), entry.id},
                                         {QStringLiteral("type"), QStringLiteral("edit")},
                                         {QStringLiteral("backRouteName"), kPage}}}});
        } else {
            UiPort::instance()->openRoute(
                QStringLiteral("/create-story-line"),
                QVariantMap{{QStringLiteral("create_storyLine_config"),
                             QVariantMap{{QStringLiteral("storyIndex"), entry.index},
                                         {QStringLiteral("type"), QStringLiteral("edit")},
                                         {QStringLiteral("roleID"), entry.id},
                                         {QStringLiteral("fromPageName"), QStringLiteral("/root-tabbar")},
                                         {QStringLiteral("isShowSkip"), false}}}});
        }
        return;
    }
    if (scene) {
        UiPort::instance()->openRoute(QStringLiteral("/scene-detail"), SceneDetailConfig{entry.id, m_isAuthor}.arguments());
        return;
    }
    // Removes an earlier dialog first, so m_detail never drops a dialog that is still open.
    closeDetail();
    QPointer<ChatStorylinePageController> self(this);
    // The controller is the dialog's parent and so deletes it at the latest with itself.
    m_detail = new ChatStoryDetailDialog(entry, [self](const BotData &line) {
        if (self)
            self->changeStoryLine(line);
    }, this);
    m_detail->getProfile();
    emit detailChanged();
}

// Does nothing without a dialog, so itemClick and systemBack can share it.
void ChatStorylinePageController::closeDetail()
{
    if (!m_detail)
        return;
    // The deletion waits for the event loop, because the call may come from the dialog's own view.
    // A QPointer clears itself only once the object is gone, so the pointer is reset by hand
    // before the signal makes the view read it.
    m_detail->deleteLater();
    m_detail = nullptr;
    emit detailChanged();
}

// Returns true when the key press was used to close the dialog, false when the caller still has to
// handle it.
bool ChatStorylinePageController::systemBack()
{
    if (m_detail) {
        closeDetail();
        return true;
    }
    return false;
}

// Switches the chat to a storyline, then returns to the chat and tells it about the change.
void ChatStorylinePageController::changeStoryLine(const BotData &entry)
{
    if (m_busy)
        return;
    m_busy = true;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<ChatStorylinePageController> self(this);
    ChatToolsQueries::setStoryline(kind(), entry.id, entry.index, this, [self, close, entry](const TNRespones<> &r) {
        // Released on failure as well, so the user can try again.
        if (self)
            self->m_busy = false;
        if (!r.isSuccess)
            return ChatToolsQueries::showError(close, r.error);
        // The service has already switched at this point, so a closed page skips just its own
        // index; the navigation and the chat's callback below still run.
        if (self) {
            if (const auto v = wholeIndex(entry.index))
                self->setCurrentIndex(*v);
        }
        const auto chat = OpenAiChat::find();
        // Going back to the chat makes sense only if its route is on the stack.
        if (Navigator::instance()->isOpen(kChatRoute))
            Navigator::instance()->until(kChatRoute);
        // The callback is optional and is checked before the call. The loading indicator closes
        // after it, once the navigation is done.
        if (chat && chat->storylineSwitched)
            chat->storylineSwitched();
        close();
    });
}

// Deletes a visible storyline after a confirmation; rows outside the visible list and users other
// than the author are turned away before the dialog.
void ChatStorylinePageController::deleteItem(int row)
{
    if (!m_isAuthor || row < 0 || row >= m_visible.size())
        return;
    // Copied before the question is asked, because the row may point to another storyline by the
    // time the user answers.
    const BotData entry = m_visible.at(row);
    QPointer<ChatStorylinePageController> self(this);
    UiPort::instance()->confirm(
        TNConfirm{QStringLiteral("warning"), QStringLiteral("confirmDeleteStoryline"), QStringLiteral("cancel"),
                  QStringLiteral("ack"), false},
        [self, entry](bool confirmed, UiPort::Closer closeDialog) {
            if (!confirmed || !self)
                return closeDialog();
            if (self->m_busy)
                return;
            self->m_busy = true;
            const UiPort::Closer close = UiPort::instance()->showLoading();
            ChatToolsQueries::deleteCharacter(
                self->m_type, 2, entry.id, entry.index, self, [self, entry, close, closeDialog](const TNRespones<> &r) {
                    if (self)
                        self->m_busy = false;
                    // On failure the confirmation stays open, since closeDialog is called only on
                    // the success path.
                    if (!r.isSuccess)
                        return ChatToolsQueries::showError(close, r.error);
                    close();
                    closeDialog();
                    if (self) {
                        // Both the ID and the index must match, so another storyline with the same
                        // ID but a different index stays.
                        const auto same = [&](const BotData &d) { return d.id == entry.id && d.index == entry.index; };
                        // The visible list, the full list and the groups hold separate copies.
                        // Without the removal from the groups, the line would come back on the
                        // next partition change. A partition left empty keeps its place, so
                        // selectedCategory still points to the same one.
                        self->m_visible.removeIf(same);
                        self->m_all.removeIf(same);
                        for (auto &group : self->m_groups)
                            group.lines.removeIf(same);
                        emit self->visibleStoryLinesChanged();
                    }
                    // The page to return to depends on whether a chat exists; this step runs even
                    // if the controller is gone.
                    const bool chatOpen = OpenAiChat::find().has_value();
                    Navigator::instance()->until(chatOpen ? QStringLiteral("/root-tabbar") : QStringLiteral("/chat-setting"));
                });
        });
}

// An author's scene goes straight to the creation page, while a character first gets a sheet with
// two choices: take an existing role or write a new storyline.
void ChatStorylinePageController::create()
{
    if (!m_isAuthor)
        return;
    if (m_type == QLatin1String("scene"))
        return toCreateStoryline();
    const int sheet = TNbottomsheet::showBottomSheetCustomWidget(kCreateSheet, {}, std::nullopt, 6, 0.5);
    QPointer<ChatStorylinePageController> self(this);
    // Copied by value, so the first action doesn't depend on the controller still being there.
    const QString botID = m_botID;
    // The actions are attached to the sheet just opened through the number it returned.
    TNbottomsheet::setActions(
        sheet, {{QStringLiteral("add_from_existing_role_list"),
                 [botID] {
                     UiPort::instance()->openRoute(QStringLiteral("/create-scene-sl-slecterole"),
                                                   QVariantMap{{QStringLiteral("from_page_name"), kPage},
                                                               {QStringLiteral("from_page_name_botid"), botID}});
                 }},
                {QStringLiteral("create_new_storyline"), [self] {
                     if (self)
                         self->toCreateStoryline();
                 }}});
}

// Opens the creation page for the type. A scene passes m_sceneID, a character m_botID; itemClick
// opens the same two routes with type "edit" and an existing index.
void ChatStorylinePageController::toCreateStoryline()
{
    if (m_type == QLatin1String("scene")) {
        UiPort::instance()->openRoute(
            QStringLiteral("/create-scene-story-line"),
            QVariantMap{{QStringLiteral("create_scene_storyLine_config"),
                         QVariantMap{{QStringLiteral("storyIndex"), QString()}, {QStringLiteral("sceneID"), m_sceneID},
                                     {QStringLiteral("type"), QStringLiteral("create")},
                                     {QStringLiteral("backRouteName"), kPage}}}});
        return;
    }
    UiPort::instance()->openRoute(
        QStringLiteral("/create-story-line"),
        QVariantMap{{QStringLiteral("create_storyLine_config"),
                     QVariantMap{{QStringLiteral("storyIndex"), QString()}, {QStringLiteral("type"), QStringLiteral("create")},
                                 {QStringLiteral("roleID"), m_botID}, {QStringLiteral("fromPageName"), kPage},
                                 {QStringLiteral("isShowSkip"), false}}}});
}
