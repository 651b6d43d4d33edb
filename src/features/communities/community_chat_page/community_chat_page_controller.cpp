#include "features/communities/community_chat_page/community_chat_page_controller.h"

#include <QJsonDocument>
#include <QTimer>

#include "features/chatkit/member_sheet.h"
#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_logger.h"
#include "foundation/tn_show_time.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

CommunityChatPageController::CommunityChatPageController(QObject *parent)
    : ChatPageController(parent)
{
}

void CommunityChatPageController::onInit()
{
    ChatPageController::onInit();
    m_config = CommunityChatConfig::fromVariant(arguments().value(QStringLiteral("community_chat_config")));
    manager()->init();
    manager()->enterChatWithUser(QStringLiteral("group"), QString(), TNMessageManager::ChatKind::community, m_config.topicID,
                                 m_config.groupID, this);
    manager()->setDelegate(this);
    // The state hands the sender's identity to the chat just entered.
    m_vm = new CommunityChatPageViewModel(m_config, messages(), service(), manager(), this);
    messages()->setContext(ChatMessageList::Kind::community, selfID(), m_vm->isAnnouncementTopic());
    emit vidwModelChanged();
    m_vm->checkSelfRemark();
    service()->addMessageObserver(this);
    connect(textEditingController(), &TNTextEditingController::textChanged, this, [this] {
        textEditingHandle(textEditingController()->text());
    });
    clearUnreadCount();
}

void CommunityChatPageController::onReady()
{
    ChatPageController::onReady();
    QPointer<CommunityChatPageController> self(this);
    m_vm->getHistoryMsg(true, [self](int) {
        if (!self)
            return;
        self->m_vm->getHistoryMsg(false, [self](int) {
            if (!self)
                return;
            self->m_vm->checkAtMeList();
            self->m_vm->checkReplyAtMeList();
            self->m_opened = true;
            emit self->opened();
        });
    });
}

void CommunityChatPageController::loadHistoryPage(bool isFirst, std::function<void(int)> done)
{
    m_vm->getHistoryMsg(isFirst, std::move(done));
}

void CommunityChatPageController::clearUnreadCount()
{
    if (manager() && manager()->client() && !m_config.topicID.isEmpty())
        manager()->client()->getMessageManager()->markGroupMessageAsRead(m_config.topicID, {}, this);
}

void CommunityChatPageController::goBack()
{
    if (m_leaving)
        return;
    clearUnreadCount();
    if (!textEditingFocusNode()->hasFocus()) {
        UiPort::instance()->back();
        return;
    }
    // A second back while the focus leaves does not close a second page.
    m_leaving = true;
    textEditingFocusNode()->unfocus();
    QTimer::singleShot(backDelayMs, this, [this] {
        m_leaving = false;
        UiPort::instance()->back();
    });
}

void CommunityChatPageController::toSettings()
{
    UiPort::instance()->openRoute(QStringLiteral("/community-topic-chat-setting"),
                                  QVariantMap{{QStringLiteral("community_chat_config"), m_config.toVariant()}});
}

void CommunityChatPageController::scrollToNewMessage()
{
    emit scrollToNewest();
}

void CommunityChatPageController::scrolledTo(double distanceFromNewest)
{
    if (m_vm)
        m_vm->setScrolledUp(distanceFromNewest >= 100);
}

void CommunityChatPageController::atMeTipIconClick()
{
    const QStringList ids = m_vm->atMeMsgIDs();
    if (ids.isEmpty())
        return;
    const QString id = ids.last();
    QPointer<CommunityChatPageController> self(this);
    chatReplyAtMsgIndex(id, 10, [self, id](bool) {
        if (self)
            self->m_vm->takeLastAtMe(id);
    });
}

void CommunityChatPageController::replyMeTipIconClick()
{
    const QStringList ids = m_vm->replyMeMsgIDs();
    if (!ids.isEmpty())
        replyAtMeTipIconClick(ids.last());
}

void CommunityChatPageController::replyAtMeTipIconClick(const QString &msgID)
{
    QPointer<CommunityChatPageController> self(this);
    chatReplyAtMsgIndex(msgID, 0, [self, msgID](bool found) {
        if (self && found)
            self->m_vm->removeJumpID(msgID);
    });
}

// ---------------------------------------------------------------- the search jump

void CommunityChatPageController::jumpToHistoryMessage(const V2TimMessage &message)
{
    if (!m_vm)
        return;
    // A blocked author's message stays out of the chat, however it is reached.
    if (message.msgID.isEmpty() || Userservice::instance()->hasBlockedUser(message.sender)) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("messageBotFound")));
        return;
    }
    const int loaded = messages()->indexOf(message.msgID);
    if (loaded >= 0) {
        emit scrollToRowAtEnd(loaded);
        emit historyJumped(loaded);
        return;
    }
    const int before = messages()->count();
    m_vm->setOldestMsgID(message.msgID);
    QPointer<CommunityChatPageController> self(this);
    converted(message, [self, before](TNV2MessagModelPtr record) {
        if (!self)
            return;
        auto separator = std::make_shared<TNV2MessagModel>();
        separator->sender = QStringLiteral("history_message_separetor");
        self->messages()->append({separator, record});
        const int row = self->messages()->indexOf(record);
        self->m_vm->getHistoryMsg(true, [self, before, row](int) {
            if (!self)
                return;
            emit self->scrollToRowAtBeginning(std::max(before - 2, 0));
            emit self->historyJumped(row);
        });
    });
}

// ---------------------------------------------------------------- sending

void CommunityChatPageController::sendTextMsg(const QString &text)
{
    const TNV2MessagModelPtr target = replyTarget();
    if (!target) {
        manager()->sendTextMsg(text, m_vm->mentionUserIDs());
        return;
    }
    // A reply is counted like every other message, so the limit holds for it too.
    if (!beforeSendMsgBeforeCreateMsg())
        return;
    const QString json = QString::fromUtf8(QJsonDocument(target->toJson()).toJson(QJsonDocument::Compact));
    setReplyTarget(nullptr);
    manager()->sendReplyMsg(text, json);
}

void CommunityChatPageController::textEditingHandle(const QString &text)
{
    m_vm->textEditingHandle(text);
}

bool CommunityChatPageController::beforeSendMsgBeforeCreateMsg()
{
    if (m_vm->isManager())
        return true;
    return service()->mayCreateCommunityMessage(false);
}

void CommunityChatPageController::sendTextOrAtOrRePlayMsgCreateMsgFinished()
{
    textEditingController()->clear();
    m_vm->clearMentions();
}

void CommunityChatPageController::beforeSendMsgNotSpacialHandle(const TNV2MessagModelPtr &record)
{
    insertNewest(record);
    m_vm->lookUpMembers({record});
    service()->sendCommunityMsgCounter();
}

void CommunityChatPageController::sendMsgSuccess(bool, const TNV2MessagModelPtr &record)
{
    // The first message of an empty topic is the oldest one loaded: a later page starts behind it.
    if (messages()->count() == 1)
        m_vm->setOldestMsgID(record->msgID.value_or(QString()));
    messages()->refreshRecord(record);
}

void CommunityChatPageController::sendMsgFailed(int code, const QString &description)
{
    if (code != 10017) {
        ChatPageController::sendMsgFailed(code, description);
        return;
    }
    messages()->refreshAll();
    const qint64 remaining = (m_vm->muteUntil() * 1000 - TNClock::nowMs()) / 1000;
    if (remaining > 0)
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("remainingMuteTime_tip"))
                                  + TNAppUtil::formatDateFromSeconds(remaining) + QLatin1Char(')'));
    else
        UiPort::instance()->toast(QString::number(code) + QLatin1Char(' ') + description);
}

// ---------------------------------------------------------------- cells

void CommunityChatPageController::reportMessage(const TNV2MessagModelPtr &message, int row)
{
    m_vm->reportMessage(message, row);
}

void CommunityChatPageController::addAtTarget(const TNV2MessagModelPtr &message)
{
    if (!message || m_vm->cannotSpeak())
        return;
    if (m_vm->addAtTarget(message))
        textEditingController()->setText(textEditingController()->text() + QStringLiteral(" @") + message->nickName.value_or(QString())
                                         + QLatin1Char(' '));
    textEditingFocusNode()->requestFocus();
}

void CommunityChatPageController::avatarTapped(int row)
{
    const TNV2MessagModelPtr record = messages()->at(row);
    if (!record || record->sender.value_or(QString()) == QLatin1String("history_message_separetor"))
        return;
    MemberSheet::show(MemberSheet::Target{record->avatar.value_or(QString()), record->nickName.value_or(QString()),
                                          m_config.groupID, record->sender.value_or(QString()), m_config.topicID},
                      manager());
}

void CommunityChatPageController::avatarLongPressed(int row)
{
    const TNV2MessagModelPtr record = messages()->at(row);
    // Only another member's message names someone to mention.
    if (record && record->sender.value_or(QString()) != selfID())
        addAtTarget(record);
}

// ---------------------------------------------------------------- events

void CommunityChatPageController::imRecivedCommunityMessage(const V2TimMessage &message)
{
    if (!m_vm || !m_vm->takesMessage(message))
        return;
    QPointer<CommunityChatPageController> self(this);
    converted(message, [self](TNV2MessagModelPtr record) {
        if (self)
            self->m_vm->receive(record);
    });
}

void CommunityChatPageController::imBlockUserChanged()
{
    if (m_vm)
        m_vm->dropBlocked();
}

void CommunityChatPageController::imGroupUserMuteInfoChanged(const QString &groupID, const QList<V2TimGroupMemberChangeInfo> &changes)
{
    if (m_vm)
        m_vm->muteChanged(groupID, changes);
}

void CommunityChatPageController::imOnGroupAttributeChanged(const QString &groupID, const QMap<QString, QString> &attributes)
{
    Log::d(QStringLiteral("imOnGroupAttributeChanged ") + QStringList(attributes.keys()).join(QLatin1Char(',')));
    if (m_vm)
        m_vm->attributesChanged(groupID, attributes);
}
