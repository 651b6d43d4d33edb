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

void TnUserChatPageController::onInit()
{
    m_peerID = RouteArguments::text(this, QStringLiteral("id"));
    m_peerName = RouteArguments::text(this, QStringLiteral("showName"));
    m_type = RouteArguments::text(this, QStringLiteral("type"));
    m_avatar = RouteArguments::text(this, QStringLiteral("avatar"));
    m_cursor = RouteArguments::text(this, QStringLiteral("lastMsgID"));
    m_serviceAccount = !m_peerID.isEmpty() && ContactsPageController::serviceAccountIDs().contains(m_peerID);
    ChatPageController::onInit();
    messages()->setContext(ChatMessageList::Kind::c2c, selfID(), false);
    service()->addMessageObserver(this);
    manager()->init();
    manager()->enterChatWithUser(m_type, m_peerID, TNMessageManager::ChatKind::c2c, QString(), QString(), this);
    manager()->setDelegate(this);
    QPointer<TnUserChatPageController> self(this);
    loadHistoryPage(true, [self](int) {
        if (self)
            self->restoreFailedSends(TNMessageManager::conversationKey(self->m_peerID, QString()));
    });
}


void TnUserChatPageController::toChatSetting()
{
    UiPort::instance()->openRoute(QStringLiteral("/chat-setting"),
                                  QVariantMap{{QStringLiteral("chatType"), m_type}, {QStringLiteral("id"), m_peerID},
                                              {QStringLiteral("avatar"), m_avatar}, {QStringLiteral("nick"), m_peerName}});
}

void TnUserChatPageController::openHelp()
{
    UiPort::instance()->openRoute(QStringLiteral("/help-page"));
}

void TnUserChatPageController::loadHistoryPage(bool isFirst, std::function<void(int)> done)
{
    QPointer<TnUserChatPageController> self(this);
    service()->chatHistoryC2CHistoryGet(m_peerID, m_cursor, [self, isFirst, done](std::optional<QList<V2TimMessage>> list) {
        if (!self)
            return;
        if (isFirst && self->m_serviceAccount) {
            auto tip = std::make_shared<TNV2MessagModel>();
            tip->content = tipMarker;
            tip->avatar = self->m_avatar;
            tip->sender = self->m_peerID;
            tip->nickName = self->m_peerName;
            tip->time = TNClock::nowMs();
            tip->userID = QString();
            self->messages()->append({tip});
        }
        const QList<V2TimMessage> messages = list.value_or(QList<V2TimMessage>());
        if (messages.isEmpty()) {
            if (done)
                done(0);
            return;
        }
        // A page that ends where the last one did adds nothing (two loads at once).
        if (messages.last().msgID == self->m_cursor && !self->m_cursor.isEmpty()) {
            if (done)
                done(0);
            return;
        }
        self->m_cursor = messages.last().msgID;
        // The records keep the order of the page, even when a video asks for its addresses.
        auto records = std::make_shared<QList<TNV2MessagModelPtr>>(messages.size());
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
    const QString json = QString::fromUtf8(QJsonDocument(target->toJson()).toJson(QJsonDocument::Compact));
    setReplyTarget(nullptr);
    manager()->sendReplyMsg(text, json);
}

void TnUserChatPageController::sendTextOrAtOrRePlayMsgCreateMsgFinished()
{
    textEditingController()->clear();
}

void TnUserChatPageController::beforeSendMsgNotSpacialHandle(const TNV2MessagModelPtr &record)
{
    insertNewest(record);
}

void TnUserChatPageController::sendMsgSuccess(bool, const TNV2MessagModelPtr &record)
{
    if (messages()->count() == 1)
        m_cursor = record->msgID.value_or(QString());
    messages()->refreshRecord(record);
    const qint64 seconds = record->time.value_or(0) / 1000;
    manager()->notifyConversationSent(m_peerID, ChatCellRules::conversationPreview(*record), seconds, QStringLiteral("user"));
}

void TnUserChatPageController::imRecivedMessage(const V2TimMessage &message)
{
    if (message.status.value_or(0) != V2TIM_MSG_STATUS_SEND_SUCC || message.sender != m_peerID || m_peerID.isEmpty())
        return;
    if (!message.groupID.isEmpty())
        return;
    QPointer<TnUserChatPageController> self(this);
    converted(message, [self](TNV2MessagModelPtr record) {
        if (self)
            self->insertNewest(record);
    });
}
