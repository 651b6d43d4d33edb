// The chats tab's page: its life, its tabs and the friends dot, the live events of messaging and
// the AI replies, and the buttons above the list. The list itself is in chat_list_rows.cpp, the
// row actions in chat_list_row_actions.cpp.

#include "features/conversations/chat_list/chat_list_page_controller.h"

#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_support.h"
#include "features/conversations/chat_list/conversations_im.h"
#include "features/conversations/chat_list/conversations_screens.h"
#include "foundation/language.h"
#include "foundation/tn_json.h"
#include "framework/registry.h"
#include "models/ai_message.h"
#include "models/character_id.h"
#include "services/notification_center.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"
#include "services/tn_message_manager.h"

using namespace ChatListSupport;

namespace {
// Turns the stored record into the type the conversation rules work with; none when nothing was
// saved for this bot and index.
std::optional<BotDisplayState> storedBotState(int botId, int index)
{
    const auto stored = OfficialBotService::getBotState(botId, index);
    if (!stored)
        return std::nullopt;
    return BotDisplayState{int(stored->botId), int(stored->index), stored->emotion, stored->dress};
}

void saveBotState(const BotDisplayState &state)
{
    OfficialBotService::saveBotState(OfficialBotState{state.botId, state.index, state.emotion, state.dress});
}

// The signed-in user's paid and free points; none without an assets record.
std::optional<ConversationRules::Points> points()
{
    const auto &assets = Userservice::instance()->userAssertsModel();
    if (!assets)
        return std::nullopt;
    // The record keeps the points as text. Text that is not a number is read as 0.
    return ConversationRules::Points{assets->credit_paid.toLongLong(), assets->credit_free.toLongLong()};
}

void setPoints(const ConversationRules::Points &points)
{
    TNUserAssertsModel *assets = Userservice::instance()->mutableAssets();
    if (!assets)
        return;
    // Both amounts are written before updateuserAsset is called, so the update covers the pair and
    // not half of it.
    assets->credit_paid = QString::number(points.paid);
    assets->credit_free = QString::number(points.free);
    Userservice::instance()->updateuserAsset();
}
}

// Both tabs are filters over the one m_model, so a row is changed in a single place and no second
// list has to be kept in step.
ChatListPageController::ChatListPageController(QObject *parent)
    : TNBaseGetXController(parent)
    , m_roleList(ConversationFilterModel::RoleChat, &m_model)
    , m_friendList(ConversationFilterModel::FriendChat, &m_model)
{
    // The friends tab's dot follows the rows, whatever changed them.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &ChatListPageController::updateFriendDot);
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, &ChatListPageController::updateFriendDot);
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &ChatListPageController::updateFriendDot);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &ChatListPageController::updateFriendDot);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &ChatListPageController::updateFriendDot);
}

ChatListPageController::~ChatListPageController() = default;

AnnouncementController *ChatListPageController::notices() const
{
    return Registry::instance().find<AnnouncementController>();
}

void ChatListPageController::onInit()
{
    TNBaseGetXController::onInit();
    // Attached before the first load, so that events arriving while it runs are not missed.
    // onClose detaches again.
    ConversationsObservers::attach(this);
    // The unique connection keeps a repeated call from delivering the same read twice.
    connect(TNMessageManager::instance(), &TNMessageManager::conversationRead, this, &ChatListPageController::conversationRead,
            Qt::UniqueConnection);
    connect(TNMessageManager::instance(), &TNMessageManager::conversationShown, this, &ChatListPageController::conversationShown,
            Qt::UniqueConnection);
    // Instant messaging may have signed in before this controller existed; its sign-in event is
    // gone then, so the first load starts here.
    if (link()->imLoggedIn())
        onRefresh();
}

void ChatListPageController::onReady()
{
    TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::myScenAndRoleRefresh, this);
    checkFriendApplicationListCount();
}

void ChatListPageController::onClose()
{
    ConversationsObservers::detach(this);
    // Uses the same name and object as the registration in onReady, so the centre does not keep a
    // closed controller.
    TNNotifacationCenter::instance().removeFromNotifacationCenter(NotificationNames::myScenAndRoleRefresh, this);
    TNBaseGetXController::onClose();
}

// Sets the dot when an unread row is of type "user" or carries a group id that is not blank; an
// unread "bot" row without a group does not count. On tab 1 the dot is always off, because the
// search is skipped there.
void ChatListPageController::updateFriendDot()
{
    bool unread = false;
    if (m_currentTab != 1) {
        for (const ConversationData &row : m_model.rows()) {
            if (row.isUnread && (row.type == QLatin1String("user") || !row.groupID.trimmed().isEmpty())) {
                unread = true;
                break;
            }
        }
    }
    if (m_hasUnreadFriendMessage == unread)
        return;
    m_hasUnreadFriendMessage = unread;
    emit hasUnreadFriendMessageChanged();
}

// Clears the unread state of a conversation that was read elsewhere. Groups are matched by group
// id alone, whatever the row's type; other conversations need both type and id.
void ChatListPageController::conversationRead(const QString &type, const QString &id)
{
    if (type == QLatin1String("group")) {
        for (int i = 0; i < m_model.rows().size(); ++i) {
            ConversationData row = m_model.rows().at(i);
            if (row.groupID == id && row.isUnread) {
                row.isUnread = false;
                m_model.updateRow(i, row, ConversationRules::rowBefore);
            }
        }
        return;
    }
    setUnread(type, id, false);
    // A read that a reload running now cannot know of yet is laid over its result.
    if (m_reloadsInFlight > 0)
        m_readDuringReload.insert(rowKey(type, id));
    // The row kept for the running reload has to be marked as well, or it would bring the unread
    // state back when it is laid over the result.
    const auto live = m_liveDuringReload.find(rowKey(type, id));
    if (live != m_liveDuringReload.end())
        live->isUnread = false;
}

// Brings a row's preview and time in line with what the open chat shows. Conversations without a
// row are ignored; none is created here.
void ChatListPageController::conversationShown(const QString &type, const QString &id, const QString &preview, qint64 seconds)
{
    const int index = indexOf(id, type);
    if (index < 0)
        return;
    ConversationData row = m_model.rows().at(index);
    // Zero or negative seconds mean "no time given". With the same preview, seconds 0 changes
    // nothing, while a positive time that differs from the row's still updates it.
    if (row.lastMsg == preview && (seconds <= 0 || row.lastMsgTime == seconds))
        return;
    row.lastMsg = preview;
    if (seconds > 0)
        row.lastMsgTime = seconds;
    m_model.updateRow(index, row, ConversationRules::rowBefore);
    // A reload already under way may return the older preview, so the new row is remembered to be
    // laid over it.
    if (m_reloadsInFlight > 0)
        m_liveDuringReload.insert(rowKey(type, id), row);
    sortConversationList();
}

void ChatListPageController::setCurrentTab(int index)
{
    if (index < 0 || index > 1)
        return;
    if (m_currentTab != index) {
        m_currentTab = index;
        emit currentTabChanged();
    }
    // Also runs when the tab did not change, as the dot depends on both the tab and the rows.
    updateFriendDot();
}

// ---- Events ----

void ChatListPageController::imRecivedMessage(const ImIncomingMessage &message)
{
    // While updates are suspended the message is dropped altogether: no banner, no row change and
    // no change to the points.
    if (isUpdateSuspended())
        return;
    if (message.sender == AIMessageFormat::aiAccount()) {
        // Only a well-formed AI reply moves a row; anything else from the AI account is dropped.
        if (message.elemType == 1)
            handleAiReply(message);
        return;
    }
    // The banner and the row share one preview text, so they cannot disagree.
    const QString preview = ConversationRules::messagePreview(message.elemType, message.text);
    link()->showNewMessageNav(message.faceUrl, preview, message.nickName, message.sender);
    updateConversation(message.sender, preview, message.timestamp, QStringLiteral("user"));
}

// Applies one AI reply. A notice ends in a dialog and touches neither state, points nor rows. Any
// other reply may save a new display state, then adjusts the points and finally moves its
// conversation row. Text that cannot be parsed is ignored.
void ChatListPageController::handleAiReply(const ImIncomingMessage &message)
{
    const auto reply = AiReply::parse(message.text);
    if (!reply)
        return;
    if (reply->isNotice()) {
        showNoticeDialog(*reply);
        return;
    }
    const auto botId = CharacterId::read(reply->botID);
    const auto index = TNJsonUtil::wholeNumber(reply->indexID);
    std::optional<BotDisplayState> stored;
    // A stored state is looked up only when both numbers can be read; otherwise the rules decide
    // without one.
    if (botId && index)
        stored = storedBotState(int(*botId), int(*index));
    if (const auto state = ConversationRules::displayStateAfterReply(*reply, stored))
        saveBotState(*state);

    if (reply->usage) {
        const auto usage = TNJsonUtil::wholeNumber(*reply->usage);
        const auto before = points();
        // The points change only when the usage is a whole number and an assets record exists. The
        // row below is updated in either case.
        if (usage && before)
            setPoints(ConversationRules::applyUsage(*before, *usage));
    }

    // A reply without a time gets the fixed fallback from the rules, so the row still has a value
    // to sort by.
    const qint64 time = reply->time.value_or(ConversationRules::missingReplyTime);
    updateConversation(reply->botID, reply->content, time, reply->chatKind());
}

void ChatListPageController::showNoticeDialog(const AiReply &reply)
{
    const NoticeDialogSpec dialogPlan = ConversationRules::noticeDialog(reply);
    TNConfirm dialog;
    dialog.title = LanguageConfig::translate(QStringLiteral("warning"));
    dialog.content = dialogPlan.content;
    dialog.cancelText = dialogPlan.cancelKey.isEmpty() ? QString() : LanguageConfig::translate(dialogPlan.cancelKey);
    dialog.confirmText = LanguageConfig::translate(dialogPlan.confirmKey);
    // A tap outside does not close this dialog; the user has to choose a button.
    dialog.barrierDismissible = false;
    // Copied because the callback runs later, when the reply passed by reference may be gone.
    const QString botID = reply.botID;
    ui()->confirm(dialog, [dialogPlan, botID](bool confirmed, UiPort::Closer close) {
        // Cancelling and a plain "close" confirmation end the same way, so the cases below are
        // real actions.
        if (!confirmed || dialogPlan.confirm == NoticeDialogSpec::Close) {
            close();
            return;
        }
        if (dialogPlan.confirm == NoticeDialogSpec::Resend) {
            // Sends a single space as the message text, without waiting for an answer before the
            // dialog closes.
            link()->sendBotMsg(QStringLiteral("bot"), botID, QStringLiteral(" "), std::nullopt, nullptr, {});
            close();
            return;
        }
        // The assets page opens over the dialog, which stays beneath it.
        ui()->openRoute(QStringLiteral("/myassetsview"), QVariantMap());
    });
}

// Moves the row of a message the user has just sent. Type 5 is previewed as "[Video]" and type 3
// as "[Pic]"; other types show their content.
void ChatListPageController::imSendMessageCallback(const AiEcho &echo)
{
    QString preview = echo.content;
    if (echo.itemType == 5)
        preview = QStringLiteral("[Video]");
    else if (echo.itemType == 3)
        preview = QStringLiteral("[Pic]");
    updateConversation(echo.id, preview, echo.timeSeconds, echo.kind, true);
}

void ChatListPageController::imLogout()
{
    m_suspension.logout();
}

void ChatListPageController::imLoginSuccessed()
{
    onRefresh();
    // The requests that wait are known only once signed in (also at the first sign-in).
    checkFriendApplicationListCount();
}

void ChatListPageController::imFriendApplicationListAdded()
{
    checkFriendApplicationListCount();
}

void ChatListPageController::imFriendListAdded()
{
    checkFriendApplicationListCount();
}

void ChatListPageController::imFriendListDeleted(const QStringList &userIDs)
{
    // The type is checked too, so a bot whose id equals that of a deleted friend keeps its row.
    m_model.removeRowsWhere(
        [&](const ConversationData &r) { return r.type == QLatin1String("user") && userIDs.contains(r.botID); });
}

void ChatListPageController::checkFriendApplicationListCount()
{
    QPointer<ChatListPageController> self(this);
    link()->friendApplicationUnread(this, [self](const TNImResult<int> &count) {
        if (!self)
            return;
        // A failed or empty answer counts as no requests. A count of 3 turns the flag on; a later
        // failure turns it off again.
        const bool has = count.ok() && count.data && *count.data > 0;
        if (has != self->m_hasFriendApplication) {
            self->m_hasFriendApplication = has;
            emit self->hasFriendApplicationChanged();
        }
    });
}

// Refreshes the name and picture of a bot or scene row after its card was changed. The event names
// only the item, so the row gives the type and the type decides which card is fetched.
void ChatListPageController::performAsyncOperation(const QString &name, const QVariant &data)
{
    if (name != NotificationNames::myScenAndRoleRefresh)
        return;
    // Data that is not a map gives an empty id, and the event is then ignored.
    const QString id = data.typeId() == QMetaType::QVariantMap ? data.toMap().value(QStringLiteral("itemID")).toString()
                                                               : QString();
    if (id.isEmpty())
        return;
    const auto &rows = m_model.rows();
    auto it = std::find_if(rows.cbegin(), rows.cend(), [&](const ConversationData &r) { return r.botID == id; });
    if (it == rows.cend())
        return;
    // Copied out, because the list may have changed by the time the card arrives and the iterator
    // would no longer be valid.
    const QString type = it->type;
    QPointer<ChatListPageController> self(this);
    auto apply = [self, id, type](const QString &name, const QString &avatar) {
        if (!self)
            return;
        // Looked up again instead of keeping the earlier position: the row may have moved or been
        // removed during the request.
        const int index = self->indexOf(id, type);
        if (index < 0)
            return;
        ConversationData row = self->m_model.rows().at(index);
        row.showName = name;
        row.avatar = avatar;
        self->m_model.updateRow(index, row, ConversationRules::rowBefore);
    };
    if (type == QLatin1String("bot"))
        getCustomRoleInfo(id, [apply](const AiCard &card) { apply(card.name, card.avatar); });
    else if (type == QLatin1String("scene"))
        getSceneDataInfo(id, [apply](const AiCard &card) { apply(card.name, card.avatar); });
}

void ChatListPageController::toAnnounceView()
{
    ui()->openRoute(QStringLiteral("/home/announcement"), QVariantMap{{QStringLiteral("index"), 1}});
}

void ChatListPageController::toContactPage()
{
    ui()->openRoute(QStringLiteral("/contacts-page"), QVariantMap());
}

// Hides the bottom bar while the list is scrolled and shows it again at the top or after scrolling
// back by 50 or more. Starting at 300, offset 260 gives -40 and keeps the bar hidden; offset 250
// gives -50 and shows it.
void ChatListPageController::handleScrollNotification(bool vertical, int phase, qreal offset)
{
    if (!vertical)
        return;
    // Phase 0 sets the starting point from which the distance is measured until the next one.
    if (phase == 0)
        m_scrollStartOffset = offset;
    const bool hide = offset > 0 && offset - m_scrollStartOffset > -50;
    ui()->setBottomBarVisible(!hide);
}

RouteBinding chatListPageBinding()
{
    return RouteBinding{
        [] {
            // The chats tab lives as long as the root page, whoever opens it first.
            Registry &registry = Registry::instance();
            const quint64 owner = registry.currentOwner();
            registry.setCurrentOwner(0);
            registry.lazyPut<ChatListPageController>();
            // Put back so that whatever is registered next belongs to the owner that was current
            // before.
            registry.setCurrentOwner(owner);
        },
        [] { return static_cast<QObject *>(Registry::instance().find<ChatListPageController>()); },
    };
}
