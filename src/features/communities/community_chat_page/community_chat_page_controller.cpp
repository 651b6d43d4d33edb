/*
 * Adds to the shared group chat a delayed way out and a jump to a message found by search. Leaving
 * runs through goBack(), where m_leaving covers the wait for the focus. The jump scrolls to a
 * loaded row, or else appends the message behind a separator and requests history from there
 * before it scrolls.
 */
#include "features/communities/community_chat_page/community_chat_page_controller.h"

#include <QTimer>

#include "foundation/language.h"
#include "foundation/tn_logger.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

CommunityChatPageController::CommunityChatPageController(QObject *parent)
    : GroupChatPageController(TNMessageManager::ChatKind::community, ChatMessageList::Kind::community, parent)
{
}

void CommunityChatPageController::stateMade()
{
    vidwModel()->checkSelfRemark();
}

void CommunityChatPageController::goBack()
{
    if (m_leaving)
        return;
    // Runs before the focus check so that both ways out mark the chat read, and after the guard so
    // that a repeated back does not do it again.
    clearUnreadCount();
    if (!textEditingFocusNode()->hasFocus()) {
        UiPort::instance()->back();
        return;
    }
    // A second back while the focus leaves does not close a second page.
    m_leaving = true;
    textEditingFocusNode()->unfocus();
    // The timer is bound to this controller, so nothing fires if the page is destroyed during the
    // wait.
    QTimer::singleShot(backDelayMs, this, [this] {
        m_leaving = false;
        UiPort::instance()->back();
    });
}

// ---------------------------------------------------------------- the search jump

void CommunityChatPageController::jumpToHistoryMessage(const V2TimMessage &message)
{
    CommunityChatPageViewModel *vm = vidwModel();
    if (!vm)
        return;
    // A blocked author's message stays out of the chat, however it is reached.
    if (message.msgID.isEmpty() || Userservice::instance()->hasBlockedUser(message.sender)) {
        // A message without an ID and one from a blocked author get the same text, so the toast
        // does not tell the two apart.
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("messageBotFound")));
        return;
    }
    const int loaded = messages()->indexOf(message.msgID);
    if (loaded >= 0) {
        emit scrollToRowAtEnd(loaded);
        emit historyJumped(loaded);
        return;
    }
    // Taken before the append below, so it marks where the previously loaded rows end.
    const int before = messages()->count();
    vm->setOldestMsgID(message.msgID);
    // Both callbacks below may run after the page has gone, so each tests this pointer before
    // touching the controller.
    QPointer<CommunityChatPageController> self(this);
    converted(message, [self, before](TNV2MessagModelPtr record) {
        if (!self)
            return;
        auto separator = std::make_shared<TNV2MessagModel>();
        separator->sender = QStringLiteral("history_message_separetor");
        // The separator and the message go in together, ahead of the history request, so older
        // messages have the found one to follow.
        self->messages()->append({separator, record});
        const int row = self->messages()->indexOf(record);
        self->vidwModel()->getHistoryMsg(true, [self, before, row](int) {
            if (!self)
                return;
            // Leaves a little of the earlier chat in view: with 20 rows loaded before, the
            // separator is row 20, the message row 21, and the view goes to row 18. With fewer
            // than two rows it goes to 0.
            emit self->scrollToRowAtBeginning(std::max(before - 2, 0));
            emit self->historyJumped(row);
        });
    });
}

// ---------------------------------------------------------------- cells and events

void CommunityChatPageController::avatarLongPressed(int row)
{
    const TNV2MessagModelPtr record = messages()->at(row);
    // Only another member's message names someone to mention.
    if (record && record->sender.value_or(QString()) != selfID())
        addAtTarget(record);
}

void CommunityChatPageController::imOnGroupAttributeChanged(const QString &groupID, const QMap<QString, QString> &attributes)
{
    // Only the attribute names are logged, not their values. The handling itself stays with the
    // base class.
    Log::d(QStringLiteral("imOnGroupAttributeChanged ") + QStringList(attributes.keys()).join(QLatin1Char(',')));
    GroupChatPageController::imOnGroupAttributeChanged(groupID, attributes);
}
