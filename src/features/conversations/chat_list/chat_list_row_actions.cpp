// The chats tab's row actions: open, pin, hide and delete a conversation.

#include <QPointer>

#include "features/conversations/chat_list/chat_list_page_controller.h"

#include "features/conversations/chat_list/chat_list_support.h"
#include "foundation/language.h"

using namespace ChatListSupport;

namespace {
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
                                           ui()->toast(result.userText());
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
