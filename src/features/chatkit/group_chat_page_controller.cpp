/*
 * Connects a group or topic chat page to its messaging: it enters the chat, makes the view model
 * that holds the chat's state, loads the first history and passes user actions and service events
 * on to that state. onInit has to come first, because it makes the view model that the other
 * methods use. onReady then loads two history pages one after the other and announces that the
 * chat is open. Sending runs through the manager, which reports back through the overridden hooks,
 * while incoming events are filtered by the view model before the list changes.
 */
#include "features/chatkit/group_chat_page_controller.h"

#include <QJsonDocument>

#include "features/chatkit/member_sheet.h"
#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_show_time.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"

// Keeps the two kinds until onInit needs them. The view model does not exist yet, which is why the
// event handlers test it before use.
GroupChatPageController::GroupChatPageController(TNMessageManager::ChatKind chatKind, ChatMessageList::Kind listKind,
                                                 QObject *parent)
    : ChatPageController(parent)
    , m_chatKind(chatKind)
    , m_listKind(listKind)
{
}

void GroupChatPageController::onInit()
{
    ChatPageController::onInit();
    m_config = CommunityChatConfig::fromVariant(RouteArguments::value(this, QStringLiteral("community_chat_config")));
    manager()->init();
    manager()->enterChatWithUser(QStringLiteral("group"), QString(), m_chatKind, m_config.topicID, m_config.groupID, this);
    manager()->setDelegate(this);
    // The state hands the sender's identity to the chat just entered.
    m_vm = new CommunityChatPageViewModel(m_config, messages(), service(), manager(), this);
    // The list's context needs the announcement flag, which the view model works out while it is
    // constructed.
    messages()->setContext(m_listKind, selfID(), m_vm->isAnnouncementTopic());
    emit vidwModelChanged();
    stateMade();
    // Observing starts after the view model is in place, so events from here on find a state to
    // work on.
    service()->addMessageObserver(this);
    // Each edit checks the mention tokens again, including edits made by this controller through
    // setText and clear.
    connect(textEditingController(), &TNTextEditingController::textChanged, this, [this] {
        textEditingHandle(textEditingController()->text());
    });
}

// Loads 15 messages and then 30 more, with the failed sends restored in between. The steps are
// nested because each page starts where the one before ended. The counts are ignored, so an empty
// or failed page still lets the chat open.
void GroupChatPageController::onReady()
{
    ChatPageController::onReady();
    QPointer<GroupChatPageController> self(this);
    m_vm->getHistoryMsg(true, [self](int) {
        if (!self)
            return;
        self->restoreFailedSends(TNMessageManager::conversationKey(QString(), self->m_config.topicID));
        self->m_vm->getHistoryMsg(false, [self](int) {
            if (!self)
                return;
            // The jump lists compare their IDs with the ten newest rows and stay empty below ten,
            // so they wait for both pages.
            self->m_vm->checkAtMeList();
            self->m_vm->checkReplyAtMeList();
            // The flag is set before the signal so that listeners already find the chat marked
            // open.
            self->m_opened = true;
            emit self->opened();
        });
    });
}

void GroupChatPageController::loadHistoryPage(bool isFirst, std::function<void(int)> done)
{
    m_vm->getHistoryMsg(isFirst, std::move(done));
}

void GroupChatPageController::clearUnreadCount()
{
    // Entering the chat and every message that arrives while it is on top mark it read already.
    if (manager() && manager()->isReadingGroup(m_config.topicID))
        manager()->markCurrentChatRead();
}

// The chat is marked read while the page is still there, before the focus is dropped and the route
// closed.
void GroupChatPageController::goBack()
{
    clearUnreadCount();
    textEditingFocusNode()->unfocus();
    UiPort::instance()->back();
}

void GroupChatPageController::toSettings()
{
    UiPort::instance()->openRoute(QStringLiteral("/community-topic-chat-setting"),
                                  QVariantMap{{QStringLiteral("community_chat_config"), m_config.toVariant()}});
}

void GroupChatPageController::scrollToNewMessage()
{
    emit scrollToNewest();
}

// Below a distance of 100 the user counts as being at the newest message, and held messages are
// released; from 100 on new ones are held back.
void GroupChatPageController::scrolledTo(double distanceFromNewest)
{
    if (m_vm)
        m_vm->setScrolledUp(distanceFromNewest >= 100);
}

// Jumps to the last ID of the list, which is the newest mention. The ID is dropped whether or not
// the message was found, so one that cannot be reached does not block those before it.
void GroupChatPageController::atMeTipIconClick()
{
    const QStringList ids = m_vm->atMeMsgIDs();
    if (ids.isEmpty())
        return;
    const QString id = ids.last();
    QPointer<GroupChatPageController> self(this);
    chatReplyAtMsgIndex(id, 10, [self, id](bool) {
        if (self)
            self->m_vm->takeLastAtMe(id);
    });
}

void GroupChatPageController::replyMeTipIconClick()
{
    const QStringList ids = m_vm->replyMeMsgIDs();
    if (!ids.isEmpty())
        replyAtMeTipIconClick(ids.last());
}

// Unlike a mention, a reply leaves its list only when the jump found it. An ID that is not in the
// list is simply jumped to, and removing it changes nothing.
void GroupChatPageController::replyAtMeTipIconClick(const QString &msgID)
{
    QPointer<GroupChatPageController> self(this);
    chatReplyAtMsgIndex(msgID, 0, [self, msgID](bool found) {
        if (self && found)
            self->m_vm->removeJumpID(msgID);
    });
}

// ---------------------------------------------------------------- sending

void GroupChatPageController::sendTextMsg(const QString &text)
{
    const TNV2MessagModelPtr target = replyTarget();
    if (!target) {
        manager()->sendTextMsg(text, m_vm->mentionUserIDs());
        return;
    }
    // A reply is counted like every other message, so the limit holds for it too.
    if (!beforeSendMsgBeforeCreateMsg())
        return;
    // Reached only when the message may be sent, so a refused reply keeps its target. The quoted
    // message travels as compact JSON beside the text.
    const QString json = QString::fromUtf8(QJsonDocument(target->toJson()).toJson(QJsonDocument::Compact));
    setReplyTarget(nullptr);
    manager()->sendReplyMsg(text, json);
}

void GroupChatPageController::textEditingHandle(const QString &text)
{
    m_vm->textEditingHandle(text);
}

// Managers skip the limit; for everyone else the service decides.
bool GroupChatPageController::beforeSendMsgBeforeCreateMsg()
{
    if (m_vm->isManager())
        return true;
    return service()->mayCreateCommunityMessage(false);
}

// Clearing the text already drops the tokens through the text signal; clearMentions also removes
// the chosen targets, which an edit leaves alone.
void GroupChatPageController::sendTextOrAtOrRePlayMsgCreateMsgFinished()
{
    textEditingController()->clear();
    m_vm->clearMentions();
}

void GroupChatPageController::beforeSendMsgNotSpacialHandle(const TNV2MessagModelPtr &record)
{
    insertNewest(record);
    m_vm->lookUpMembers({record});
    service()->sendCommunityMsgCounter();
}

void GroupChatPageController::sendMsgSuccess(bool, const TNV2MessagModelPtr &record)
{
    // The first message of an empty chat is the oldest one loaded: a later page starts behind it.
    if (messages()->count() == 1)
        m_vm->setOldestMsgID(record->msgID.value_or(QString()));
    messages()->refreshRecord(record);
}

void GroupChatPageController::sendMsgFailed(int code, const QString &description)
{
    if (code != 10017) {
        ChatPageController::sendMsgFailed(code, description);
        return;
    }
    messages()->refreshAll();
    // The mute end is in seconds and the clock in milliseconds: an end of 1600 at 1,000,000 ms
    // leaves 600 seconds. With no known end, or one that has passed, the result is not positive
    // and the plain code and description are shown.
    const qint64 remaining = (m_vm->muteUntil() * 1000 - TNClock::nowMs()) / 1000;
    if (remaining > 0)
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("remainingMuteTime_tip"))
                                  + TNAppUtil::formatDateFromSeconds(remaining) + QLatin1Char(')'));
    else
        UiPort::instance()->toast(QString::number(code) + QLatin1Char(' ') + description);
}

// ---------------------------------------------------------------- cells

void GroupChatPageController::reportMessage(const TNV2MessagModelPtr &message, int row)
{
    m_vm->reportMessage(message, row);
}

void GroupChatPageController::addAtTarget(const TNV2MessagModelPtr &message)
{
    if (!message || m_vm->cannotSpeak())
        return;
    // Text is added only for a new token. The blanks around it keep neighbouring words out of the
    // "@" pattern, which would otherwise match a longer token and drop this one. Focus moves to
    // the input either way.
    if (m_vm->addAtTarget(message))
        textEditingController()->setText(textEditingController()->text() + QStringLiteral(" @") + message->nickName.value_or(QString())
                                         + QLatin1Char(' '));
    textEditingFocusNode()->requestFocus();
}

void GroupChatPageController::avatarTapped(int row)
{
    const TNV2MessagModelPtr record = messages()->at(row);
    // The separator row is a list entry without a member behind it and is known by this exact
    // sender value, so the spelling must stay.
    if (!record || record->sender.value_or(QString()) == QLatin1String("history_message_separetor"))
        return;
    MemberSheet::show(MemberSheet::Target{record->avatar.value_or(QString()), record->nickName.value_or(QString()),
                                          m_config.groupID, record->sender.value_or(QString()), m_config.topicID},
                      manager());
}

void GroupChatPageController::avatarLongPressed(int row)
{
    addAtTarget(messages()->at(row));
}

// ---------------------------------------------------------------- events

void GroupChatPageController::imRecivedCommunityMessage(const V2TimMessage &message)
{
    // Tested on the raw message first, so messages of other chats and blocked senders are not
    // converted at all. The record arrives in a callback, by which time the page may be closed.
    if (!m_vm || !m_vm->takesMessage(message))
        return;
    QPointer<GroupChatPageController> self(this);
    converted(message, [self](TNV2MessagModelPtr record) {
        if (self)
            self->m_vm->receive(record);
    });
}

void GroupChatPageController::imBlockUserChanged()
{
    if (m_vm)
        m_vm->dropBlocked();
}

void GroupChatPageController::imGroupUserMuteInfoChanged(const QString &groupID, const QList<V2TimGroupMemberChangeInfo> &changes)
{
    if (m_vm)
        m_vm->muteChanged(groupID, changes);
}

// Passed on for whatever group it names; the view model ignores groups other than the chat's own.
void GroupChatPageController::imOnGroupAttributeChanged(const QString &groupID, const QMap<QString, QString> &attributes)
{
    if (m_vm)
        m_vm->attributesChanged(groupID, attributes);
}
