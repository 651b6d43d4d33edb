// The chats tab's list: the reload that merges the conversations with people and the AI
// conversations, and the updates of single rows by live events.

#include "features/conversations/chat_list/chat_list_page_controller.h"

#include "features/conversations/chat_list/chat_list_support.h"
#include "features/conversations/chat_list/conversations_im.h"
#include "foundation/language.h"
#include "models/ai_message.h"
#include "models/bot_records.h"
#include "models/character_id.h"
#include "models/session_records.h"
#include "services/session/official_bot_service.h"
#include "services/tn_message_manager.h"

using namespace ChatListSupport;

namespace {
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

QVariantMap cardQuery(const QString &id)
{
    return {{QStringLiteral("getType"), 1}, {QStringLiteral("getID"), id}, {QStringLiteral("getIndex"), 1}};
}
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
