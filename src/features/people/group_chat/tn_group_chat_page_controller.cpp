#include "features/people/group_chat/tn_group_chat_page_controller.h"

#include <QJsonDocument>

#include "features/chatkit/member_sheet.h"
#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_show_time.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"

TnGroupChatPageController::TnGroupChatPageController(QObject *parent)
    : ChatPageController(parent)
{
}

void TnGroupChatPageController::onInit()
{
    ChatPageController::onInit();
    m_config = CommunityChatConfig::fromVariant(arguments().value(QStringLiteral("community_chat_config")));
    manager()->init();
    manager()->enterChatWithUser(QStringLiteral("group"), QString(), TNMessageManager::ChatKind::group, m_config.topicID,
                                 m_config.groupID, this);
    manager()->setDelegate(this);
    m_vm = new CommunityChatPageViewModel(m_config, messages(), service(), manager(), this);
    messages()->setContext(ChatMessageList::Kind::group, selfID(), m_vm->isAnnouncementTopic());
    emit vidwModelChanged();
    service()->addMessageObserver(this);
    connect(textEditingController(), &TNTextEditingController::textChanged, this, [this] {
        textEditingHandle(textEditingController()->text());
    });
    clearUnreadCount();
}

void TnGroupChatPageController::onReady()
{
    ChatPageController::onReady();
    QPointer<TnGroupChatPageController> self(this);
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

void TnGroupChatPageController::loadHistoryPage(bool isFirst, std::function<void(int)> done)
{
    m_vm->getHistoryMsg(isFirst, std::move(done));
}

void TnGroupChatPageController::clearUnreadCount()
{
    if (manager() && manager()->client() && !m_config.topicID.isEmpty())
        manager()->client()->getMessageManager()->markGroupMessageAsRead(m_config.topicID, {}, this);
}

void TnGroupChatPageController::goBack()
{
    clearUnreadCount();
    textEditingFocusNode()->unfocus();
    UiPort::instance()->back();
}

void TnGroupChatPageController::toSettings()
{
    UiPort::instance()->openRoute(QStringLiteral("/community-topic-chat-setting"),
                                  QVariantMap{{QStringLiteral("community_chat_config"), m_config.toVariant()}});
}

void TnGroupChatPageController::scrollToNewMessage()
{
    emit scrollToNewest();
}

void TnGroupChatPageController::scrolledTo(double distanceFromNewest)
{
    m_vm->setScrolledUp(distanceFromNewest >= 100);
}

void TnGroupChatPageController::atMeTipIconClick()
{
    const QStringList ids = m_vm->atMeMsgIDs();
    if (ids.isEmpty())
        return;
    const QString id = ids.last();
    QPointer<TnGroupChatPageController> self(this);
    chatReplyAtMsgIndex(id, 10, [self, id](bool) {
        if (self)
            self->m_vm->takeLastAtMe(id);
    });
}

void TnGroupChatPageController::replyMeTipIconClick()
{
    const QStringList ids = m_vm->replyMeMsgIDs();
    if (!ids.isEmpty())
        replyAtMeTipIconClick(ids.last());
}

void TnGroupChatPageController::replyAtMeTipIconClick(const QString &msgID)
{
    QPointer<TnGroupChatPageController> self(this);
    chatReplyAtMsgIndex(msgID, 0, [self, msgID](bool found) {
        if (self && found)
            self->m_vm->removeJumpID(msgID);
    });
}

// ---------------------------------------------------------------- sending

void TnGroupChatPageController::sendTextMsg(const QString &text)
{
    const TNV2MessagModelPtr target = replyTarget();
    if (!target) {
        manager()->sendTextMsg(text, m_vm->mentionUserIDs());
        return;
    }
    // Replies count against the send limit like every other message.
    if (!beforeSendMsgBeforeCreateMsg())
        return;
    const QString json = QString::fromUtf8(QJsonDocument(target->toJson()).toJson(QJsonDocument::Compact));
    setReplyTarget(nullptr);
    manager()->sendReplyMsg(text, json);
}

void TnGroupChatPageController::textEditingHandle(const QString &text)
{
    m_vm->textEditingHandle(text);
}

bool TnGroupChatPageController::beforeSendMsgBeforeCreateMsg()
{
    if (m_vm->isManager())
        return true;
    return service()->mayCreateCommunityMessage(false);
}

void TnGroupChatPageController::sendTextOrAtOrRePlayMsgCreateMsgFinished()
{
    textEditingController()->clear();
    m_vm->clearMentions();
}

void TnGroupChatPageController::beforeSendMsgNotSpacialHandle(const TNV2MessagModelPtr &record)
{
    insertNewest(record);
    m_vm->lookUpMembers({record});
    service()->sendCommunityMsgCounter();
}

void TnGroupChatPageController::sendMsgSuccess(bool, const TNV2MessagModelPtr &record)
{
    if (messages()->count() == 1)
        m_vm->setOldestMsgID(record->msgID.value_or(QString()));
    messages()->refreshRecord(record);
}

void TnGroupChatPageController::sendMsgFailed(int code, const QString &description)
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

void TnGroupChatPageController::reportMessage(const TNV2MessagModelPtr &message, int row)
{
    m_vm->reportMessage(message, row);
}

void TnGroupChatPageController::addAtTarget(const TNV2MessagModelPtr &message)
{
    if (m_vm->cannotSpeak())
        return;
    if (m_vm->addAtTarget(message))
        textEditingController()->setText(textEditingController()->text() + QStringLiteral(" @") + message->nickName.value_or(QString())
                                         + QLatin1Char(' '));
    textEditingFocusNode()->requestFocus();
}

void TnGroupChatPageController::avatarTapped(int row)
{
    const TNV2MessagModelPtr record = messages()->at(row);
    if (!record)
        return;
    MemberSheet::show(MemberSheet::Target{record->avatar.value_or(QString()), record->nickName.value_or(QString()),
                                          m_config.groupID, record->sender.value_or(QString()), m_config.topicID},
                      manager());
}

void TnGroupChatPageController::avatarLongPressed(int row)
{
    addAtTarget(messages()->at(row));
}

// ---------------------------------------------------------------- events

void TnGroupChatPageController::imRecivedCommunityMessage(const V2TimMessage &message)
{
    if (!m_vm || !m_vm->takesMessage(message))
        return;
    QPointer<TnGroupChatPageController> self(this);
    converted(message, [self](TNV2MessagModelPtr record) {
        if (self)
            self->m_vm->receive(record);
    });
}

void TnGroupChatPageController::imBlockUserChanged()
{
    if (m_vm)
        m_vm->dropBlocked();
}

void TnGroupChatPageController::imGroupUserMuteInfoChanged(const QString &groupID, const QList<V2TimGroupMemberChangeInfo> &changes)
{
    if (m_vm)
        m_vm->muteChanged(groupID, changes);
}

void TnGroupChatPageController::imOnGroupAttributeChanged(const QString &groupID, const QMap<QString, QString> &attributes)
{
    if (m_vm)
        m_vm->attributesChanged(groupID, attributes);
}
