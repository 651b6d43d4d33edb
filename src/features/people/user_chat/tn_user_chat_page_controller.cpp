/*
 * Runs a one-to-one chat on top of the shared chat page. Starting the page reads the route's
 * arguments, enters the chat in the message manager and loads the first history page; later pages
 * continue from the cursor in `m_viewModel`. History goes through `converted` and is appended a
 * whole page at a time, while sent and received messages go in at the newest end. The peer's ID
 * ties it together: it selects the history, filters incoming messages and names the conversation
 * to update after a send.
 */
#include "features/people/user_chat/tn_user_chat_page_controller.h"

#include <QJsonDocument>

#include "features/chatkit/chat_cell_rules.h"
#include "features/people/contacts/contacts_page_controller.h"
#include "foundation/tn_clock.h"
#include "services/link/ui_port.h"
#include "framework/route_results.h"

TnUserChatPageController::TnUserChatPageController(QObject *parent)
    : ChatPageController(parent)
{
    heroTagPrefix = QStringLiteral("TNUserChatHistoryItem");
}

TnUserChatPageViewModel TnUserChatPageViewModel::fromArguments(const RouteArguments::Reader &args)
{
    TnUserChatPageViewModel vm;
    vm.id = args.value(QStringLiteral("id")).toString();
    vm.peerName = args.value(QStringLiteral("showName")).toString();
    vm.type = args.value(QStringLiteral("type")).toString();
    vm.avatar = args.value(QStringLiteral("avatar")).toString();
    vm.cursor = args.value(QStringLiteral("lastMsgID")).toString();
    // The ID must be non-empty before the list of service accounts is asked, so a route without
    // "id" gives an ordinary chat.
    vm.serviceAccount = !vm.id.isEmpty() && ContactsPageController::serviceAccountIDs().contains(vm.id);
    return vm;
}

void TnUserChatPageController::onInit()
{
    // The view model is filled first because the steps below take the peer's ID and chat type from
    // it.
    m_viewModel = TnUserChatPageViewModel::fromArguments(RouteArguments::Reader(this));
    ChatPageController::onInit();
    messages()->setContext(ChatMessageList::Kind::c2c, selfID(), false);
    service()->addMessageObserver(this);
    manager()->init();
    manager()->enterChatWithUser(m_viewModel.type, m_viewModel.id, TNMessageManager::ChatKind::c2c, QString(), QString(), this);
    manager()->setDelegate(this);
    QPointer<TnUserChatPageController> self(this);
    // Failed sends are restored from the completion callback, after the first page is in the list.
    // An empty page also reports back, with 0, so they return even in a chat with no history.
    loadHistoryPage(true, [self](int) {
        if (self)
            self->restoreFailedSends(TNMessageManager::conversationKey(self->m_viewModel.id, QString()));
    });
}


void TnUserChatPageController::toChatSetting()
{
    UiPort::instance()->openRoute(QStringLiteral("/chat-setting"),
                                  QVariantMap{{QStringLiteral("chatType"), m_viewModel.type}, {QStringLiteral("id"), m_viewModel.id},
                                              {QStringLiteral("avatar"), m_viewModel.avatar}, {QStringLiteral("nick"), m_viewModel.peerName}});
}

void TnUserChatPageController::openHelp()
{
    UiPort::instance()->openRoute(QStringLiteral("/help-page"));
}

void TnUserChatPageController::loadHistoryPage(bool isFirst, std::function<void(int)> done)
{
    // The answer can arrive after the page is gone, so the callbacks hold a guarded pointer and
    // test it before use.
    QPointer<TnUserChatPageController> self(this);
    service()->chatHistoryC2CHistoryGet(m_viewModel.id, m_viewModel.cursor, [self, isFirst, done](std::optional<QList<V2TimMessage>> list) {
        if (!self)
            return;
        // The tip is added before the answer is looked at, so a service account shows it even when
        // the history is empty or did not load. `isFirst` keeps older pages from adding it again.
        if (isFirst && self->m_viewModel.serviceAccount) {
            auto tip = std::make_shared<TNV2MessagModel>();
            tip->content = tipMarker;
            tip->avatar = self->m_viewModel.avatar;
            tip->sender = self->m_viewModel.id;
            tip->nickName = self->m_viewModel.peerName;
            tip->time = TNClock::nowMs();
            tip->userID = QString();
            self->messages()->append({tip});
        }
        // A missing list is treated as an empty one: `done` gets 0 and the cursor stays, so the
        // next load asks from the same place.
        const QList<V2TimMessage> messages = list.value_or(QList<V2TimMessage>());
        if (messages.isEmpty()) {
            if (done)
                done(0);
            return;
        }
        // A page that ends where the last one did adds nothing (two loads at once).
        if (messages.last().msgID == self->m_viewModel.cursor && !self->m_viewModel.cursor.isEmpty()) {
            if (done)
                done(0);
            return;
        }
        // The last message of a page is its oldest. The cursor moves before the conversions
        // finish, so a load started meanwhile asks for the page after this one.
        self->m_viewModel.cursor = messages.last().msgID;
        // The records keep the order of the page, even when a video asks for its addresses.
        auto records = std::make_shared<QList<TNV2MessagModelPtr>>(messages.size());
        // Counts the conversions still open. With three messages where the first is a slow video,
        // slots 1 and 2 fill while the count goes 3, 2, 1; the video then fills slot 0, the count
        // reaches 0 and the page is appended in one go.
        auto left = std::make_shared<int>(int(messages.size()));
        for (int i = 0; i < messages.size(); ++i) {
            self->converted(messages.at(i), [self, records, left, i, done](TNV2MessagModelPtr record) {
                (*records)[i] = record;
                if (--*left > 0 || !self)
                    return;
                self->messages()->append(*records);
                if (done)
                    done(int(records->size()));
            });
        }
    }, this);
}

void TnUserChatPageController::sendTextMsg(const QString &text)
{
    const TNV2MessagModelPtr target = replyTarget();
    if (!target) {
        manager()->sendTextMsg(text, {});
        return;
    }
    // The quoted message travels as compact JSON with the reply. The target is cleared before
    // sending, so the next text goes out as a plain message.
    const QString json = QString::fromUtf8(QJsonDocument(target->toJson()).toJson(QJsonDocument::Compact));
    setReplyTarget(nullptr);
    manager()->sendReplyMsg(text, json);
}

void TnUserChatPageController::sendTextOrAtOrRePlayMsgCreateMsgFinished()
{
    // The input is emptied only once the message has been created, not when sending is requested.
    textEditingController()->clear();
}

void TnUserChatPageController::beforeSendMsgNotSpacialHandle(const TNV2MessagModelPtr &record)
{
    // The record enters the list before the send is done; `sendMsgSuccess` later refreshes it.
    insertNewest(record);
}

void TnUserChatPageController::sendMsgSuccess(bool, const TNV2MessagModelPtr &record)
{
    // When the sent message is the only one in the list, there is no older one to page from, so
    // the history cursor starts at it.
    if (messages()->count() == 1)
        m_viewModel.cursor = record->msgID.value_or(QString());
    messages()->refreshRecord(record);
    // Record times are in milliseconds and the conversation takes seconds: 1700000000123 becomes
    // 1700000000. A record without a time gives 0.
    const qint64 seconds = record->time.value_or(0) / 1000;
    manager()->notifyConversationSent(m_viewModel.id, ChatCellRules::conversationPreview(*record), seconds, QStringLiteral("user"));
}

void TnUserChatPageController::imRecivedMessage(const V2TimMessage &message)
{
    // Takes only messages that were sent successfully by this peer. The check for an empty ID
    // matters because an empty sender would otherwise match a chat without a peer.
    if (message.status.value_or(0) != V2TIM_MSG_STATUS_SEND_SUCC || message.sender != m_viewModel.id || m_viewModel.id.isEmpty())
        return;
    // The peer's messages in a group carry the same sender, so they are told apart by the group
    // ID.
    if (!message.groupID.isEmpty())
        return;
    QPointer<TnUserChatPageController> self(this);
    converted(message, [self](TNV2MessagModelPtr record) {
        if (self)
            self->insertNewest(record);
    });
}
