#include "features/conversations/chat_list/chat_list_page_controller.h"

#include <QDateTime>
#include <QJsonArray>

#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/conversations_im.h"
#include "features/conversations/chat_list/conversations_screens.h"
#include "foundation/language.h"
#include "framework/registry.h"
#include "models/ai_message.h"
#include "models/bot_records.h"
#include "models/session_records.h"
#include "models/character_id.h"
#include "foundation/tn_json.h"
#include "services/link/service_link.h"
#include "services/link/tn_command.h"
#include "services/link/ui_port.h"
#include "services/notification_center.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"
#include "services/tn_message_manager.h"

namespace {
ServiceLink *link()
{
    return ServiceLink::instance();
}

UiPort *ui()
{
    return UiPort::instance();
}

TNCommand command(const QString &type, const QVariantMap &members = {})
{
    TNCommand c = TNCommand::session(type);
    c.merge(members);
    return c;
}

QJsonObject answerOf(const TNRespones<> &r)
{
    return r.json.value_or(QJsonObject());
}

// The stored unread flags as the message manager keeps them.
QJsonObject unreadFlags()
{
    QJsonObject out;
    const QMap<QString, bool> stored = TNMessageManager::instance()->init()->unreadStorage();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

void changeUnreadItem(const QString &key, bool flag)
{
    TNMessageManager::instance()->init()->changeUnreadItem(key, flag);
}

QList<OfficialBotInfo> officialBots()
{
    QList<OfficialBotInfo> out;
    for (const OfficialBot &bot : OfficialBotService::instance()->botShowlist())
        out.append(OfficialBotInfo{bot.Bot_ID.toString(), bot.name, bot.avatar});
    return out;
}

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
    return ConversationRules::Points{assets->credit_paid.toLongLong(), assets->credit_free.toLongLong()};
}

void setPoints(const ConversationRules::Points &points)
{
    TNUserAssertsModel *assets = Userservice::instance()->mutableAssets();
    if (!assets)
        return;
    assets->credit_paid = QString::number(points.paid);
    assets->credit_free = QString::number(points.free);
    Userservice::instance()->updateuserAsset();
}

QString rowKey(const QString &type, const QString &botID)
{
    return type + QLatin1Char('\x1f') + botID;
}

QVariantMap cardQuery(const QString &id)
{
    return {{QStringLiteral("getType"), 1}, {QStringLiteral("getID"), id}, {QStringLiteral("getIndex"), 1}};
}

// Posts a change behind the loading indicator; a refusal shows its text. `next` runs on success
// while `owner` lives.
void postChange(QObject *owner, const QString &type, const QVariantMap &members, std::function<void()> next)
{
    auto close = ui()->showLoading();
    QPointer<QObject> self(owner);
    // No context: the overlay closes even when the owner has gone meanwhile.
    link()->post(command(type, members), nullptr, [self, close, next](const TNRespones<> &answer) {
        if (close)
            close();
        if (!self)
            return;
        if (!answer.isSuccess) {
            ui()->toast(answer.error);
            return;
        }
        next();
    });
}
}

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
    ConversationsObservers::attach(this);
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
    TNNotifacationCenter::instance().removeFromNotifacationCenter(NotificationNames::myScenAndRoleRefresh, this);
    TNBaseGetXController::onClose();
}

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
    const auto live = m_liveDuringReload.find(rowKey(type, id));
    if (live != m_liveDuringReload.end())
        live->isUnread = false;
}

void ChatListPageController::conversationShown(const QString &type, const QString &id, const QString &preview, qint64 seconds)
{
    const int index = indexOf(id, type);
    if (index < 0)
        return;
    ConversationData row = m_model.rows().at(index);
    if (row.lastMsg == preview && (seconds <= 0 || row.lastMsgTime == seconds))
        return;
    row.lastMsg = preview;
    if (seconds > 0)
        row.lastMsgTime = seconds;
    m_model.updateRow(index, row, ConversationRules::rowBefore);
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
    updateFriendDot();
}

// ---- Reload ----

void ChatListPageController::getConversationList(std::function<void()> done)
{
    const quint64 generation = ++m_reloadGeneration;
    ++m_reloadsInFlight;
    QPointer<ChatListPageController> self(this);
    userConversationGet(generation, [self, generation, done](QList<ConversationData> people) {
        if (!self) {
            if (done)
                done();
            return;
        }
        self->botConversationGet(generation, people, [self, generation, done](QList<ConversationData> rows) {
            if (self) {
                --self->m_reloadsInFlight;
                self->finishReload(generation, rows);
                if (self->m_reloadsInFlight == 0) {
                    self->m_liveDuringReload.clear();
                    self->m_readDuringReload.clear();
                }
            }
            if (done)
                done();
        });
    });
}

void ChatListPageController::userConversationGet(quint64, std::function<void(QList<ConversationData>)> next)
{
    QPointer<ChatListPageController> self(this);
    // No context: a reload that lost its controller still ends (its caller may wait on it).
    link()->conversationList(nullptr, [self, next](const TNImResult<QList<V2TimConversation>> &result) {
        if (!self) {
            next({});
            return;
        }
        bool hasUnreadFriend = false;
        QList<ConversationData> rows;
        if (result.ok() && result.data) {
            QList<ImConversationInfo> list;
            list.reserve(result.data->size());
            for (const V2TimConversation &c : *result.data)
                list.append(ConversationsIm::conversation(c));
            rows = ConversationRules::peopleRows(list, &hasUnreadFriend);
        }
        next(rows);
    });
}

void ChatListPageController::botConversationGet(quint64, QList<ConversationData> rows,
                                                std::function<void(QList<ConversationData>)> next)
{
    QPointer<ChatListPageController> self(this);
    link()->post(command(QStringLiteral("get_AI_Chat_List")), nullptr, [self, rows, next](const TNRespones<> &answer) {
        if (!self) {
            next(rows);
            return;
        }
        const auto data = answer.isSuccess ? ChatListData::fromJson(answerOf(answer)) : std::nullopt;
        if (!data) {
            ui()->toast(answer.isSuccess ? LanguageConfig::translate(QStringLiteral("request_unknow_error_tip")) : answer.error);
            next(rows);
            return;
        }
        const QVariantMap query{{QStringLiteral("editType"), 0}, {QStringLiteral("botID"), QString()}};
        link()->post(command(QStringLiteral("edit_User_AI_Top"), query), nullptr, [self, rows, next, data](const TNRespones<> &pinAnswer) {
            if (!self) {
                next(rows);
                return;
            }
            const PinnedAiLists pins = PinnedAiLists::fromAnswer(answerOf(pinAnswer));
            QList<ConversationData> all = rows;
            all += ConversationRules::aiRows(data->list, pins, officialBots(), unreadFlags());
            next(std::move(all));
        });
    });
}

void ChatListPageController::finishReload(quint64 generation, QList<ConversationData> rows)
{
    if (generation != m_reloadGeneration)
        return; // a newer reload started meanwhile; its result decides
    // What the user read meanwhile, and the chat open now, are read whatever the sources said
    // before they heard of it.
    for (ConversationData &row : rows) {
        if (row.isUnread && (m_readDuringReload.contains(rowKey(row.type, row.botID)) || isCurrentChat(row.botID, row.type)))
            row.isUnread = false;
    }
    // Live changes that arrived while the sources were read may be newer than what they gave.
    if (!m_liveDuringReload.isEmpty()) {
        QHash<QString, qsizetype> firstAt;
        firstAt.reserve(rows.size());
        for (qsizetype i = rows.size() - 1; i >= 0; --i)
            firstAt.insert(rowKey(rows.at(i).type, rows.at(i).botID), i); // the first occurrence wins
        for (auto it = m_liveDuringReload.cbegin(); it != m_liveDuringReload.cend(); ++it) {
            const ConversationData &live = it.value();
            const auto found = firstAt.constFind(rowKey(live.type, live.botID));
            if (found == firstAt.cend()) {
                rows.append(live);
                continue;
            }
            ConversationData &row = rows[*found];
            if (live.lastMsgTime >= row.lastMsgTime) {
                row.lastMsg = live.lastMsg;
                row.lastMsgTime = live.lastMsgTime;
                row.isUnread = live.isUnread;
            }
        }
    }
    ConversationRules::dropDuplicates(rows);
    ConversationRules::sortRows(rows);
    const bool empty = rows.isEmpty();
    m_model.setRows(std::move(rows));
    m_suspension.reloadFinished(TNClock::nowMs());
    emit refreshFinished();
    setPlaceHoldType(empty ? CommonPlaceHold::nothing : CommonPlaceHold::normal);
}

void ChatListPageController::loadDataShowLoading()
{
    auto close = ui()->showLoading();
    getConversationList([close] {
        if (close)
            close();
    });
}

void ChatListPageController::sortConversationList()
{
    ConversationRules::sortRows(m_model.mutableRows());
    m_model.refresh();
}

// ---- Row updates ----

int ChatListPageController::indexOf(const QString &botID, const QString &type) const
{
    const auto &rows = m_model.rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).isSame(botID, type))
            return i;
    return -1;
}

bool ChatListPageController::isCurrentChat(const QString &botID, const QString &type) const
{
    const TNMessageManager *manager = TNMessageManager::instance();
    return manager->type() == type && manager->id() == botID && !botID.isEmpty();
}

void ChatListPageController::applyRowUpdate(int index, const QString &text, qint64 time, bool unread)
{
    ConversationData row = m_model.rows().at(index);
    row.lastMsg = text;
    row.lastMsgTime = time;
    row.isUnread = unread;
    if (m_reloadsInFlight > 0)
        m_liveDuringReload.insert(rowKey(row.type, row.botID), row);
    // One change and one move; the views keep every other row.
    m_model.updateRow(index, row, ConversationRules::rowBefore);
    changeUnreadItem(AIMessageFormat::unreadKey(row.type, row.botID), unread);
}

void ChatListPageController::updateConversation(const QString &botID, const QString &text, qint64 time,
                                                const QString &type, bool isSend)
{
    if (botID == AIMessageFormat::aiAccount())
        return;
    const int index = indexOf(botID, type);
    if (index >= 0) {
        applyRowUpdate(index, text, time, !isCurrentChat(botID, type));
        return;
    }

    QPointer<ChatListPageController> self(this);
    auto add = [self, botID, text, time, type, isSend](const QString &name, const QString &avatar) {
        if (!self)
            return;
        const bool unread = !isSend && !self->isCurrentChat(botID, type);
        // Another update may have added the row while this one waited.
        const int again = self->indexOf(botID, type);
        if (again >= 0) {
            if (time >= self->m_model.rows().at(again).lastMsgTime)
                self->applyRowUpdate(again, text, time, unread);
            return;
        }
        ConversationData row;
        row.showName = name;
        row.avatar = avatar;
        row.lastMsg = text;
        row.lastMsgTime = time;
        row.botID = botID;
        row.type = type;
        row.isUnread = unread;
        if (self->m_reloadsInFlight > 0)
            self->m_liveDuringReload.insert(rowKey(type, botID), row);
        self->m_model.insertSorted(row, ConversationRules::rowBefore);
        changeUnreadItem(AIMessageFormat::unreadKey(type, botID), unread);
        if (self->placeHoldType() != CommonPlaceHold::normal && self->placeHoldType() != CommonPlaceHold::initial)
            self->setPlaceHoldType(CommonPlaceHold::normal);
    };

    const bool official = CharacterId::isOfficial(botID);
    const bool userMade = !official && CharacterId::read(botID).has_value();
    if (type == QLatin1String("user")) {
        const QVariantMap members{{QStringLiteral("list"), QStringList{botID}}};
        link()->post<OtherUserProfileResponse>(
            command(QStringLiteral("get_User_Other_Profile"), members), this,
            [botID, add](const TNRespones<OtherUserProfileResponse> &answer) {
                if (!answer.isSuccess) {
                    ui()->toast(answer.error);
                    return;
                }
                const UserProfile *profile = answer.data ? answer.data->find(botID) : nullptr;
                add(profile ? profile->name : QString(), profile ? profile->avatar : QString());
            });
    } else if (type == QLatin1String("bot") && userMade) {
        getCustomRoleInfo(botID, [add](const AiCard &card) { add(card.name, card.avatar); });
    } else if (type == QLatin1String("scene") && userMade) {
        getSceneDataInfo(botID, [add](const AiCard &card) { add(card.name, card.bg); });
    } else {
        QString name;
        QString avatar;
        const auto officials = officialBots();
        if (!officials.isEmpty() && official && type != QLatin1String("scene")) {
            for (const OfficialBotInfo &o : officials) {
                if (o.botID == botID) {
                    name = o.name;
                    avatar = o.avatar;
                    break;
                }
            }
        }
        add(name, avatar);
    }
}

void ChatListPageController::getCustomRoleInfo(const QString &id, std::function<void(const AiCard &)> done)
{
    link()->post<TNBotDEtailTotalModel>(
        command(QStringLiteral("get_AI_Custom_Info"), cardQuery(id)), this,
        [done](const TNRespones<TNBotDEtailTotalModel> &answer) {
            if (!answer.isSuccess) {
                ui()->toast(answer.error);
                done({});
                return;
            }
            AiCard card;
            if (answer.data && answer.data->info)
                card = AiCard{answer.data->info->name, answer.data->info->avatar, answer.data->info->bg};
            done(card);
        });
}

void ChatListPageController::getSceneDataInfo(const QString &id, std::function<void(const AiCard &)> done)
{
    link()->post(command(QStringLiteral("get_AI_Multi_Info"), cardQuery(id)), this, [done](const TNRespones<> &answer) {
        if (!answer.isSuccess) {
            ui()->toast(answer.error);
            done({});
            return;
        }
        // The scene card comes as "info" (or "list" on older answers) and may carry an avatar,
        // which the scene record does not read.
        const QJsonObject data = answerOf(answer);
        QJsonObject info = data.value(QStringLiteral("info")).toObject();
        if (info.isEmpty())
            info = data.value(QStringLiteral("list")).toObject();
        done(AiCard{info.value(QStringLiteral("Name")).toString(), info.value(QStringLiteral("Avator")).toString(),
                    info.value(QStringLiteral("Bg")).toString()});
    });
}

void ChatListPageController::setUnread(const QString &type, const QString &botID, bool unread)
{
    int found = -1;
    const auto &rows = m_model.rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).isSame(botID, type)) {
            if (found >= 0)
                return; // ambiguous: leave everything as it is
            found = i;
        }
    }
    if (found < 0)
        return;
    ConversationData row = rows.at(found);
    row.isUnread = unread;
    m_model.updateRow(found, row, ConversationRules::rowBefore);
    changeUnreadItem(AIMessageFormat::unreadKey(type, botID), unread);
}

// ---- Events ----

void ChatListPageController::imRecivedMessage(const ImIncomingMessage &message)
{
    if (isUpdateSuspended())
        return;
    if (message.sender == AIMessageFormat::aiAccount()) {
        // Only a well-formed AI reply moves a row; anything else from the AI account is dropped.
        if (message.elemType == 1)
            handleAiReply(message);
        return;
    }
    const QString preview = ConversationRules::messagePreview(message.elemType, message.text);
    link()->showNewMessageNav(message.faceUrl, preview, message.nickName, message.sender);
    updateConversation(message.sender, preview, message.timestamp, QStringLiteral("user"));
}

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
    if (botId && index)
        stored = storedBotState(int(*botId), int(*index));
    if (const auto state = ConversationRules::displayStateAfterReply(*reply, stored))
        saveBotState(*state);

    if (reply->usage) {
        const auto usage = TNJsonUtil::wholeNumber(*reply->usage);
        const auto before = points();
        if (usage && before)
            setPoints(ConversationRules::applyUsage(*before, *usage));
    }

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
    dialog.barrierDismissible = false;
    const QString botID = reply.botID;
    ui()->confirm(dialog, [dialogPlan, botID](bool confirmed, UiPort::Closer close) {
        if (!confirmed || dialogPlan.confirm == NoticeDialogSpec::Close) {
            close();
            return;
        }
        if (dialogPlan.confirm == NoticeDialogSpec::Resend) {
            link()->sendBotMsg(QStringLiteral("bot"), botID, QStringLiteral(" "), std::nullopt, nullptr, {});
            close();
            return;
        }
        // The assets page opens over the dialog, which stays beneath it.
        ui()->openRoute(QStringLiteral("/myassetsview"), QVariantMap());
    });
}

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
    m_model.removeRowsWhere(
        [&](const ConversationData &r) { return r.type == QLatin1String("user") && userIDs.contains(r.botID); });
}

void ChatListPageController::checkFriendApplicationListCount()
{
    QPointer<ChatListPageController> self(this);
    link()->friendApplicationUnread(this, [self](const TNImResult<int> &count) {
        if (!self)
            return;
        const bool has = count.ok() && count.data && *count.data > 0;
        if (has != self->m_hasFriendApplication) {
            self->m_hasFriendApplication = has;
            emit self->hasFriendApplicationChanged();
        }
    });
}

void ChatListPageController::performAsyncOperation(const QString &name, const QVariant &data)
{
    if (name != NotificationNames::myScenAndRoleRefresh)
        return;
    const QString id = data.typeId() == QMetaType::QVariantMap ? data.toMap().value(QStringLiteral("itemID")).toString()
                                                               : QString();
    if (id.isEmpty())
        return;
    const auto &rows = m_model.rows();
    auto it = std::find_if(rows.cbegin(), rows.cend(), [&](const ConversationData &r) { return r.botID == id; });
    if (it == rows.cend())
        return;
    const QString type = it->type;
    QPointer<ChatListPageController> self(this);
    auto apply = [self, id, type](const QString &name, const QString &avatar) {
        if (!self)
            return;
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

// ---- Row actions ----

void ChatListPageController::toChatPageView(const QString &botID, const QString &type)
{
    const int index = indexOf(botID, type);
    if (index < 0)
        return;
    setUnread(type, botID, false);
    const ConversationData row = m_model.rows().at(index);
    if (!row.groupID.isEmpty()) {
        const QVariantMap config{
            {QStringLiteral("groupID"), QString()}, {QStringLiteral("topicID"), row.groupID},
            {QStringLiteral("topicName"), row.showName}, {QStringLiteral("faceUrl"), row.avatar},
            {QStringLiteral("isAllMute"), false},
        };
        ui()->openRoute(QStringLiteral("/tn-group-chat-page"), QVariantMap{{QStringLiteral("community_chat_config"), config}});
        return;
    }
    QVariantMap args{
        {QStringLiteral("id"), row.botID},
        {QStringLiteral("type"), row.type},
        {QStringLiteral("avatar"), row.avatar},
        {QStringLiteral("showName"), row.showName},
        {QStringLiteral("isFromChatListPage"), true},
    };
    const bool person = row.type == QLatin1String("user");
    args.insert(QStringLiteral("lastMsgID"), person || row.lastMsgID.isEmpty() ? QVariant() : QVariant(row.lastMsgID));
    ui()->openRoute(person ? QStringLiteral("/tn-user-chat-page") : QStringLiteral("/tn-chat-c2-c-user"), args);
}

void ChatListPageController::pinItem(const QString &botID, const QString &type)
{
    const int index = indexOf(botID, type);
    if (index < 0)
        return;
    const ConversationData row = m_model.rows().at(index);
    QPointer<ChatListPageController> self(this);
    if (type == QLatin1String("user")) {
        link()->pinConversation(row.conversationID, !row.isPinned, this, [self, botID, type](const TNImResult<> &result) {
            if (!self || !result.ok())
                return;
            const int i = self->indexOf(botID, type);
            if (i < 0)
                return;
            ConversationData row = self->m_model.rows().at(i);
            row.isPinned = !row.isPinned;
            self->m_model.updateRow(i, row, ConversationRules::rowBefore);
        });
        return;
    }
    const int editType = ConversationRules::editTypeOf(type, botID);
    if (editType == 0)
        return;
    const QVariantMap members{{QStringLiteral("editType"), editType}, {QStringLiteral("botID"), botID}};
    postChange(this, QStringLiteral("edit_User_AI_Top"), members, [self, botID, type] {
        // The command only toggles; read what the service now holds.
        const QVariantMap query{{QStringLiteral("editType"), 0}, {QStringLiteral("botID"), QString()}};
        link()->post(command(QStringLiteral("edit_User_AI_Top"), query), self, [self, botID, type](const TNRespones<> &pinAnswer) {
            if (!self)
                return;
            const auto pins = pinAnswer.isSuccess ? PinnedAiLists::readAnswer(answerOf(pinAnswer)) : std::nullopt;
            if (pins) {
                for (ConversationData &r : self->m_model.mutableRows()) {
                    if (const auto pinned = ConversationRules::pinnedState(*pins, r))
                        r.isPinned = *pinned;
                }
            } else {
                const int i = self->indexOf(botID, type);
                if (i >= 0)
                    self->m_model.mutableRows()[i].isPinned = !self->m_model.rows().at(i).isPinned;
            }
            self->sortConversationList();
        });
    });
}

void ChatListPageController::removeRows(const QString &botID, const QString &type)
{
    m_model.removeRowsWhere([&](const ConversationData &r) { return r.isSame(botID, type); });
    m_liveDuringReload.remove(rowKey(type, botID));
}

void ChatListPageController::removeAiConversation(const QString &botID, const QString &type, const QString &deleteType)
{
    const int editType = ConversationRules::editTypeOf(type, botID);
    if (editType == 0)
        return;
    const QVariantMap members{
        {QStringLiteral("editType"), editType},
        {QStringLiteral("botID"), botID},
        {QStringLiteral("deleteType"), deleteType},
        {QStringLiteral("indexID"), QString()},
    };
    QPointer<ChatListPageController> self(this);
    postChange(this, QStringLiteral("delete_AI_Chat_History"), members,
               [self, botID, type] { self->removeRows(botID, type); });
}

void ChatListPageController::hideItem(const QString &botID, const QString &type)
{
    if (type == QLatin1String("user") || indexOf(botID, type) < 0)
        return;
    TNConfirm dialog{LanguageConfig::translate(QStringLiteral("warning")),
                      LanguageConfig::translate(QStringLiteral("hideDescription")),
                      LanguageConfig::translate(QStringLiteral("cancel")),
                      LanguageConfig::translate(QStringLiteral("ack")), true};
    QPointer<ChatListPageController> self(this);
    ui()->confirm(dialog, [self, botID, type](bool confirmed, UiPort::Closer close) {
        close();
        if (confirmed && self)
            self->removeAiConversation(botID, type, QStringLiteral("1"));
    });
}

void ChatListPageController::deletItem(const QString &botID, const QString &type)
{
    const int index = indexOf(botID, type);
    if (index < 0)
        return;
    QPointer<ChatListPageController> self(this);
    if (type == QLatin1String("user")) {
        link()->deleteConversation(m_model.rows().at(index).conversationID, this,
                                   [self, botID, type](const TNImResult<> &result) {
                                       if (!self)
                                           return;
                                       if (!result.ok()) {
                                           ui()->toast(result.desc);
                                           return;
                                       }
                                       self->removeRows(botID, type);
                                   });
        return;
    }
    TNConfirm dialog{LanguageConfig::translate(QStringLiteral("warning")),
                      LanguageConfig::translate(QStringLiteral("deleteDescription")),
                      LanguageConfig::translate(QStringLiteral("cancel")),
                      LanguageConfig::translate(QStringLiteral("ack")), true};
    ui()->confirm(dialog, [self, botID, type](bool confirmed, UiPort::Closer close) {
        close();
        if (confirmed && self)
            self->removeAiConversation(botID, type, QStringLiteral("3"));
    });
}

void ChatListPageController::toAnnounceView()
{
    ui()->openRoute(QStringLiteral("/home/announcement"), QVariantMap{{QStringLiteral("index"), 1}});
}

void ChatListPageController::toContactPage()
{
    ui()->openRoute(QStringLiteral("/contacts-page"), QVariantMap());
}

void ChatListPageController::handleScrollNotification(bool vertical, int phase, qreal offset)
{
    if (!vertical)
        return;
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
            registry.setCurrentOwner(owner);
        },
        [] { return static_cast<QObject *>(Registry::instance().find<ChatListPageController>()); },
    };
}
