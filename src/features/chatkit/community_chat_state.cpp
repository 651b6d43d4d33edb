/*
 * Drives one group or topic chat from its route configuration: fills a message list that belongs
 * to the page and feeds the message manager the data that goes out with the user's messages.
 * History goes to the end of that list and live messages to its start, so row 0 is the newest and
 * a higher row is older. Construction sets the header, level and mute from the configuration; the
 * user's own member record refines them later. Group requests answer asynchronously, so callbacks
 * check guarded pointers before touching state. The jump lists can be worked out only after
 * history is loaded, because they are compared with the rows on screen.
 */
#include "features/chatkit/community_chat_state.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include "foundation/tn_clock.h"
#include "foundation/tn_exp.h"
#include "models/app_constants.h"
#include "network/app_config.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

namespace {
// The official communities by their place in the configured list: Chinese and English main
// communities, then Chinese and English other communities.
QString officialCommunityLabel(const QString &groupID)
{
    static const QStringList labels{QStringLiteral("官方Pelune社区"), QStringLiteral("官方Pelune社区 英文社区"),
                                    QStringLiteral("官方其他社区"), QStringLiteral("官方其他社区  英文社区")};
    const int at = int(AppConfig::instance().officialCommunityIds().indexOf(groupID));
    // A group that is not configured gives index -1, and one beyond the fourth place has no label;
    // both give an empty string.
    return at >= 0 && at < labels.size() ? labels.at(at) : QString();
}

QStringList listOf(const QVariant &value)
{
    QStringList out;
    for (const QVariant &v : value.toList())
        out.append(v.toString());
    return out;
}
}

// Missing keys leave empty strings and false, and a value that is not a map gives an entirely
// empty configuration. The two ID lists stay unset when their key is absent, which keeps "not
// given" apart from "given but empty".
CommunityChatConfig CommunityChatConfig::fromVariant(const QVariant &value)
{
    const QVariantMap m = value.toMap();
    CommunityChatConfig c;
    c.groupID = m.value(QStringLiteral("groupID")).toString();
    c.topicID = m.value(QStringLiteral("topicID")).toString();
    c.topicName = m.value(QStringLiteral("topicName")).toString();
    c.faceUrl = m.value(QStringLiteral("faceUrl")).toString();
    c.isAllMute = m.value(QStringLiteral("isAllMute")).toBool();
    if (m.value(QStringLiteral("atMeMsgIDs")).canConvert<QVariantList>() && m.contains(QStringLiteral("atMeMsgIDs")))
        c.atMeMsgIDs = listOf(m.value(QStringLiteral("atMeMsgIDs")));
    if (m.value(QStringLiteral("replyMeMsgIDs")).canConvert<QVariantList>() && m.contains(QStringLiteral("replyMeMsgIDs")))
        c.replyMeMsgIDs = listOf(m.value(QStringLiteral("replyMeMsgIDs")));
    return c;
}

QVariantMap CommunityChatConfig::toVariant() const
{
    QVariantMap m{{QStringLiteral("groupID"), groupID}, {QStringLiteral("topicID"), topicID},
                  {QStringLiteral("topicName"), topicName}, {QStringLiteral("faceUrl"), faceUrl},
                  {QStringLiteral("isAllMute"), isAllMute}};
    // An unset list writes no key, so a configuration sent on through a route and read by
    // fromVariant comes back unset and not as an empty list.
    if (atMeMsgIDs)
        m.insert(QStringLiteral("atMeMsgIDs"), *atMeMsgIDs);
    if (replyMeMsgIDs)
        m.insert(QStringLiteral("replyMeMsgIDs"), *replyMeMsgIDs);
    return m;
}

// The state is filled in during construction, so the signals sent there reach no listener yet and
// the custom information goes to the manager at once. The manager must therefore have entered the
// chat before this object is made. An experience value set afterwards is only stored until
// initialDatas runs again.
CommunityChatPageViewModel::CommunityChatPageViewModel(const CommunityChatConfig &config, ChatMessageList *list,
                                                       TNMessageService *service, TNMessageManager *manager, QObject *parent)
    : QObject(parent), m_config(config), m_list(list), m_service(service), m_manager(manager)
{
    initialDatas();
}

QString CommunityChatPageViewModel::selfID() const
{
    return m_manager && m_manager->client() ? m_manager->client()->getLoginUser() : QString();
}

QString CommunityChatPageViewModel::ownGroup() const
{
    return m_groupID.isEmpty() ? m_topicID : m_groupID;
}

// Running this again puts the mute back to the configured value and the name back to the
// profile's, so whatever the member record had changed needs checkSelfRemark once more. Other
// custom information, such as the role, stays in the map.
void CommunityChatPageViewModel::initialDatas()
{
    m_faceUrl = m_config.faceUrl;
    m_topicName = m_config.topicName;
    m_topicID = m_config.topicID;
    m_groupID = m_config.groupID;
    m_cannotSpeak = m_config.isAllMute;
    m_isAnnouncementTopic = m_service && m_service->announcementTopicIDs().contains(m_topicID);
    // An explicitly set experience wins over the session's assets; with neither, the level is
    // worked out from 0.
    qint64 exp = 0;
    if (m_exp) {
        exp = *m_exp;
    } else if (const auto &assets = Userservice::instance()->userAssertsModel()) {
        exp = assets->exp.toLongLong();
    }
    m_customInfo.insert(QStringLiteral("level"), QString::number(TnExp::getLevel(exp)));
    if (m_list)
        m_list->setSelfLevel(TnExp::getLevel(exp));
    // This name stands in until checkSelfRemark finds the name the user goes by in the group.
    if (const auto &profile = Userservice::instance()->userProfileModel())
        m_selfShowName = profile->name;
    pushCustomInfo();
    emit headerChanged();
    emit cannotSpeakChanged();
}

void CommunityChatPageViewModel::pushCustomInfo()
{
    if (m_manager)
        m_manager->setCustomInfo(m_customInfo);
}

// Equal values return early, so listeners hear about real changes only.
void CommunityChatPageViewModel::setCannotSpeak(bool value)
{
    if (value == m_cannotSpeak)
        return;
    m_cannotSpeak = value;
    emit cannotSpeakChanged();
}

// Asks the group for the user's own member record and spreads it over the custom information, mute
// end, shown name, manager flag and list. Without a client it returns and `done` is not called; a
// failed request still calls `done` but leaves the state as it was.
void CommunityChatPageViewModel::checkSelfRemark(std::function<void()> done)
{
    if (!m_manager || !m_manager->client())
        return;
    const QString me = selfID();
    QPointer<CommunityChatPageViewModel> self(this);
    m_manager->client()->getGroupManager()->getGroupMembersInfo(ownGroup(), {me}, [self, me, done](const V2TimValueCallback<QList<V2TimGroupMemberFullInfo>> &r) {
        if (!self)
            return;
        if (r.code == 0) {
            // This is the answer for a reply without the user's own record. When the record is
            // there, its role replaces the value below.
            self->m_isManager = TNAppKeys::isAdmin(me);
            for (const V2TimGroupMemberFullInfo &info : r.data.value_or(QList<V2TimGroupMemberFullInfo>())) {
                if (info.userID != me)
                    continue;
                self->m_customInfo.insert(QStringLiteral("role"), QString::number(info.role));
                // The identity is the record's: a cleared one is gone from later messages too.
                self->m_customInfo.remove(QStringLiteral("identity"));
                // Every custom field of the record joins the information sent with messages, which
                // is how the identity removed above returns if it is still set.
                for (auto it = info.customInfo.begin(); it != info.customInfo.end(); ++it)
                    self->m_customInfo.insert(it.key(), it.value());
                self->m_muteUntil = info.muteUntil;
                // A name card of blanks alone counts as none, and the nickname is used.
                self->m_selfShowName = info.nameCard.trimmed().isEmpty() ? info.nickName : info.nameCard;
                self->m_isManager = info.role == 300 || info.role == 400;
                // This can lift the mute but not impose one: a muted user with role 300 gives true
                // && false, so may speak, while a user who could already speak stays that way.
                self->setCannotSpeak(self->m_cannotSpeak && !self->m_isManager);
                if (self->m_list)
                    self->m_list->setMember(me, ChatMemberInfo{info.role, info.customInfo.value(QStringLiteral("identity"))});
            }
            // Set after the loop so that the list gets the final flag, whether it came from the
            // record or from the fallback.
            if (self->m_list)
                self->m_list->setManager(self->m_isManager);
            self->pushCustomInfo();
            if (self->m_manager)
                self->m_manager->setNickName(self->m_selfShowName);
        }
        if (done)
            done();
    }, this);
}

// Loads the page behind m_oldestMsgID and appends it to the list; `isFirst` changes only the page
// size. `done` gets 0 when the request fails, nothing older comes back, or every sender on the
// page is blocked.
void CommunityChatPageViewModel::getHistoryMsg(bool isFirst, std::function<void(int)> done)
{
    if (!m_manager || !m_manager->client()) {
        if (done)
            done(0);
        return;
    }
    QPointer<CommunityChatPageViewModel> self(this);
    m_manager->client()->getMessageManager()->getHistoryMessageList(
        1, QString(), m_topicID, isFirst ? firstPageSize : pageSize, m_oldestMsgID,
        [self, done](const V2TimValueCallback<QList<V2TimMessage>> &r) {
            if (!self)
                return;
            const QList<V2TimMessage> messages = r.data.value_or(QList<V2TimMessage>());
            // A page ending in the message already known as the oldest brought nothing older, so
            // it ends the paging instead of adding the same row again.
            if (r.code != 0 || messages.isEmpty() || messages.last().msgID == self->m_oldestMsgID) {
                if (done)
                    done(0);
                return;
            }
            // The position moves before blocked senders are filtered out. A page made up only of
            // blocked messages is thus passed, and the next call continues behind it.
            self->m_oldestMsgID = messages.last().msgID;
            QList<V2TimMessage> kept;
            for (const V2TimMessage &m : messages) {
                if (!Userservice::instance()->hasBlockedUser(m.sender))
                    kept.append(m);
            }
            if (kept.isEmpty()) {
                if (done)
                    done(0);
                return;
            }
            // Conversions may finish in any order, so each writes to its own slot and the shared
            // counter tells when the page is complete. The page then goes into the list in one
            // piece and in its original order.
            auto records = std::make_shared<QList<TNV2MessagModelPtr>>(kept.size());
            auto left = std::make_shared<int>(int(kept.size()));
            for (int i = 0; i < kept.size(); ++i) {
                self->m_manager->transferMsg(kept.at(i), [self, records, left, i, done](TNV2MessagModel record) {
                    (*records)[i] = std::make_shared<TNV2MessagModel>(std::move(record));
                    // With three messages the counter goes 2, 1, 0, and only the third callback
                    // goes on to append. Each message must therefore be answered exactly once for
                    // the page to appear.
                    if (--*left > 0 || !self)
                        return;
                    if (self->m_list)
                        self->m_list->append(*records);
                    self->lookUpMembers(*records);
                    if (done)
                        done(int(records->size()));
                }, self);
            }
        },
        this);
}

// Leaves out IDs found in the ten newest rows, since the user sees those without jumping, and caps
// the rest. With 105 IDs left, mid(5) drops the first five and keeps 100.
QStringList CommunityChatPageViewModel::withoutNewest(const std::optional<QStringList> &ids) const
{
    // Below ten loaded rows there is nothing worth jumping to, so the result is empty. The history
    // pages must be in the list before this is asked.
    if (!ids || ids->isEmpty() || !m_list || m_list->count() < 10)
        return {};
    QStringList out = *ids;
    for (int i = 0; i < 10; ++i) {
        if (const TNV2MessagModelPtr r = m_list->at(i))
            out.removeOne(r->msgID.value_or(QString()));
    }
    // The newest ones (the end of the list, where the tips take from) are kept.
    if (out.size() > maxJumpIDs)
        out = out.mid(out.size() - maxJumpIDs);
    return out;
}

// Starts from the configured list each time, so a repeated call brings back IDs that the user has
// already jumped to.
void CommunityChatPageViewModel::checkAtMeList()
{
    m_atMeMsgIDs = withoutNewest(m_config.atMeMsgIDs);
    emit jumpListsChanged();
}

void CommunityChatPageViewModel::checkReplyAtMeList()
{
    m_replyMeMsgIDs = withoutNewest(m_config.replyMeMsgIDs);
    emit jumpListsChanged();
}

void CommunityChatPageViewModel::removeJumpID(const QString &msgID)
{
    if (m_replyMeMsgIDs.removeAll(msgID) > 0)
        emit jumpListsChanged();
}

void CommunityChatPageViewModel::takeLastAtMe(const QString &msgID)
{
    if (m_atMeMsgIDs.removeAll(msgID) > 0)
        emit jumpListsChanged();
}

// Drops mention tokens that the user has edited away. A token must equal a whole run of non-blank
// characters after "@": "@Ann" goes once the text reads "@Anna". The tokens keep the order in
// which they were added, and the chosen targets are left alone because mentionUserIDs ignores
// those without a token.
void CommunityChatPageViewModel::textEditingHandle(const QString &text)
{
    QStringList matches;
    auto it = m_atPattern.globalMatch(text);
    while (it.hasNext())
        matches.append(it.next().captured(0));
    QStringList kept;
    for (const QString &token : m_atNames) {
        if (matches.contains(token))
            kept.append(token);
    }
    m_atNames = kept;
}

bool CommunityChatPageViewModel::addAtTarget(const TNV2MessagModelPtr &message)
{
    if (m_cannotSpeak || !message)
        return false;
    // The target is remembered even when its token exists already, so a second member with the
    // same nickname is mentioned as well. The false result below only tells the caller to add no
    // more text.
    if (!m_atTargets.contains(message))
        m_atTargets.append(message);
    const QString token = QLatin1Char('@') + message->nickName.value_or(QString());
    if (m_atNames.contains(token))
        return false;
    m_atNames.append(token);
    return true;
}

// Joins tokens and targets through "@" plus nickname. With tokens "@Bo" and "@Ann" the result is
// Bo's ID, then Ann's; members who share a nickname are all included.
QStringList CommunityChatPageViewModel::mentionUserIDs() const
{
    QStringList ids;
    for (const QString &token : m_atNames) {
        for (const TNV2MessagModelPtr &target : m_atTargets) {
            if (QLatin1Char('@') + target->nickName.value_or(QString()) == token)
                ids.append(target->sender.value_or(QString()));
        }
    }
    return ids;
}

void CommunityChatPageViewModel::clearMentions()
{
    m_atTargets.clear();
    m_atNames.clear();
}

// Accepts only sent messages of this very topic from senders who are not blocked. A missing status
// counts as 0 and is refused.
bool CommunityChatPageViewModel::takesMessage(const V2TimMessage &message) const
{
    return message.status.value_or(0) == V2TIM_MSG_STATUS_SEND_SUCC && !message.groupID.isEmpty()
           && message.groupID == m_topicID && !Userservice::instance()->hasBlockedUser(message.sender);
}

void CommunityChatPageViewModel::receive(const TNV2MessagModelPtr &record)
{
    // Roles are asked for before the message may be held back, so the badge data can be there by
    // the time the message is shown.
    lookUpMembers({record});
    if (m_scrolledUp) {
        m_pending.append(record);
        emit pendingChanged();
        return;
    }
    if (m_list)
        m_list->prepend(record);
}

// Leaving the newest messages only sets the flag. Coming back moves the held messages into the
// list in order of arrival: with A and then B held, B ends up at row 0 and A at row 1.
void CommunityChatPageViewModel::setScrolledUp(bool up)
{
    if (up) {
        m_scrolledUp = true;
        return;
    }
    if (!m_scrolledUp)
        return;
    // The flag and the held list are reset before the rows go in, so code that reacts to a new row
    // sees the finished state and finds nothing held.
    m_scrolledUp = false;
    const QList<TNV2MessagModelPtr> pending = m_pending;
    m_pending.clear();
    for (const TNV2MessagModelPtr &r : pending) {
        if (m_list)
            m_list->prepend(r);
    }
    emit pendingChanged();
}

void CommunityChatPageViewModel::muteChanged(const QString &groupID, const QList<V2TimGroupMemberChangeInfo> &changes)
{
    if (groupID.isEmpty() || groupID != ownGroup())
        return;
    const QString me = selfID();
    for (const V2TimGroupMemberChangeInfo &change : changes) {
        if (change.userID != me)
            continue;
        // The event carries how long the mute lasts; the end is from now.
        m_muteUntil = change.muteTime > 0 ? TNClock::nowMs() / 1000 + change.muteTime : 0;
        setCannotSpeak(change.muteTime > 0);
    }
}

void CommunityChatPageViewModel::attributesChanged(const QString &groupID, const QMap<QString, QString> &attributes)
{
    if (groupID.isEmpty() || groupID != ownGroup() || attributes.isEmpty())
        return;
    // "UserInfoChange" names a member whose identity changed. Any member may have written the
    // attribute, so it is only a hint: the identity itself is read again from the member record
    // the service holds, never taken from the attribute.
    const QJsonDocument doc = QJsonDocument::fromJson(attributes.value(QStringLiteral("UserInfoChange"), QStringLiteral("{}")).toUtf8());
    // Without the attribute the text is "{}", which passes here and stops below for lack of a user
    // ID.
    if (!doc.isObject())
        return;
    const QJsonValue user = doc.object().value(QStringLiteral("userID"));
    if (!user.isString() || user.toString().isEmpty())
        return;
    const QString userID = user.toString();
    if (m_list) {
        // Forgetting the member makes the next lookup ask again for this one, while members
        // already asked stay skipped. If the member has no message in the list, no request is made
        // for them.
        m_askedMembers.remove(userID);
        lookUpMembers(m_list->items());
    }
    // The user's own identity also goes out with sent messages, so the list's badge alone is not
    // enough and the own record is read again.
    if (userID == selfID())
        checkSelfRemark();
}

// The list and the held messages are filtered by the same test, so a blocked sender does not
// reappear when the user scrolls back down.
void CommunityChatPageViewModel::dropBlocked()
{
    const auto blocked = [](const TNV2MessagModel &r) { return Userservice::instance()->hasBlockedUser(r.sender.value_or(QString())); };
    if (m_list)
        m_list->removeIf(blocked);
    // Messages held behind the bubble go too.
    const qsizetype before = m_pending.size();
    m_pending.removeIf([&blocked](const TNV2MessagModelPtr &r) { return !r || blocked(*r); });
    if (m_pending.size() != before)
        emit pendingChanged();
}

// Absent fields are written as "null", so each record keeps the same lines. The time is read as
// milliseconds since the epoch and printed in local time.
QString CommunityChatPageViewModel::messageFormat(const TNV2MessagModel &m)
{
    auto or_ = [](const std::optional<QString> &v) { return v ? *v : QStringLiteral("null"); };
    const QString date = m.time ? QDateTime::fromMSecsSinceEpoch(*m.time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                : QStringLiteral("null");
    return QStringLiteral("消息ID: ") + or_(m.msgID) + QStringLiteral(" \n日期: ") + date + QStringLiteral(" \n昵称: ")
           + or_(m.nickName) + QStringLiteral(" \n消息内容: ") + or_(m.content) + QStringLiteral("  \n媒体文件链接: ")
           + or_(m.mediaUrl) + QStringLiteral("\n\n");
}

// Names the community and topic, quotes the reported message, then adds its surroundings. A row
// without a record gives an empty text, and a community without an official label is named by its
// ID alone.
QString CommunityChatPageViewModel::reportText(int row) const
{
    if (!m_list || !m_list->at(row))
        return QString();
    const QString label = officialCommunityLabel(m_groupID);
    QString text = QStringLiteral("社区名称：") + label + QStringLiteral(" \n社区ID: ") + m_groupID + QStringLiteral(" \n话题名称: ")
                   + m_topicName + QStringLiteral("  \n话题ID: ") + m_topicID
                   + QStringLiteral(" \n/*********被举报的消息 *********/\n") + messageFormat(*m_list->at(row))
                   + QStringLiteral("/*********被举报的消息*********/ \n\n/******************************以下是消息列表*************************************/\n\n");
    const int n = m_list->count();
    // Goes from higher to lower rows, so the excerpt reads from older to newer. Row 10 of 40 gives
    // rows 16 down to 6, the reported one among them; near the old end the start is held at the
    // last row.
    for (int i = std::min(row + 6, n - 1); i >= std::max(row - 5, 0) + 1; --i)
        text += messageFormat(*m_list->at(i));
    return text;
}

// The person comes from `message` and the excerpt from `row`, so both must mean the same entry of
// the list.
void CommunityChatPageViewModel::reportMessage(const TNV2MessagModelPtr &message, int row)
{
    if (!message)
        return;
    UiPort::instance()->openRoute(QStringLiteral("/tn-report-suport"),
                                  QVariantMap{{QStringLiteral("id"), message->sender.value_or(QString())},
                                              {QStringLiteral("nick"), message->nickName.value_or(QString())},
                                              {QStringLiteral("avatar"), message->avatar.value_or(QString())},
                                              {QStringLiteral("chatType"), 5},
                                              {QStringLiteral("msgContext"), reportText(row)}});
}

// Sends one request for the senders not asked before and passes their roles to the list. Senders
// are marked when asked, not when answered, so pages that come close together do not ask twice.
void CommunityChatPageViewModel::lookUpMembers(const QList<TNV2MessagModelPtr> &records)
{
    if (!m_manager || !m_manager->client() || !m_list)
        return;
    // Roles live in the community's group for topics, in the group itself for group chats.
    const QString group = m_groupID.isEmpty() ? m_topicID : m_groupID;
    QStringList ask;
    for (const TNV2MessagModelPtr &r : records) {
        const QString sender = r ? r->sender.value_or(QString()) : QString();
        if (sender.isEmpty() || m_askedMembers.contains(sender))
            continue;
        m_askedMembers.insert(sender);
        ask.append(sender);
    }
    if (ask.isEmpty() || group.isEmpty())
        return;
    // The callback needs only the list, which belongs to someone else and may be gone before the
    // answer arrives.
    QPointer<ChatMessageList> list(m_list);
    m_manager->client()->getGroupManager()->getGroupMembersInfo(group, ask, [list](const V2TimValueCallback<QList<V2TimGroupMemberFullInfo>> &r) {
        if (!list || r.code != 0)
            return;
        for (const V2TimGroupMemberFullInfo &info : r.data.value_or(QList<V2TimGroupMemberFullInfo>()))
            list->setMember(info.userID, ChatMemberInfo{info.role, info.customInfo.value(QStringLiteral("identity"))});
    }, this);
}
