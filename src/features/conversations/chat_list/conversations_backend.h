#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "features/conversations/chat_list/conversation_rules.h"

// The answer of one service command as the conversation screens read it.
struct ConvResponse {
    bool success = false;
    int code = 0;
    QString text;
    QJsonObject data; // the decoded answer
};

// A standard confirm dialog request.
struct ConvDialog {
    QString title;
    QString content;
    QString cancelText; // "" hides the cancel button
    QString confirmText;
    bool barrierDismissible = false;
};

// The services the conversation screens use: the service API, the instant-messaging client, the
// message manager, the session and the shared dialogs. One implementation talks to the real
// services; tests replace it where they need to steer a case the services cannot produce.
class ConversationsBackend
{
public:
    using ResponseHandler = std::function<void(const ConvResponse &)>;
    using CodeHandler = std::function<void(int code, const QString &desc)>;
    virtual ~ConversationsBackend() = default;

    // Posts a command with the common members ("type", "ID", "verify", "language", "platform").
    virtual void post(const QString &type, const QVariantMap &members, ResponseHandler done) = 0;
    virtual bool isSignedIn() const = 0;
    virtual QString userID() const = 0;

    virtual bool imLoggedIn() const = 0;
    // The one-to-one conversations; none on a client error.
    virtual void conversationList(std::function<void(std::optional<QList<ImConversationInfo>>)> done) = 0;
    virtual void pinConversation(const QString &conversationID, bool pin, CodeHandler done) = 0;
    virtual void deleteConversation(const QString &conversationID, CodeHandler done) = 0;
    // The unread count of friend applications; none on a client error.
    virtual void friendApplicationUnread(std::function<void(std::optional<int>)> done) = 0;
    virtual void sendBotMsg(const QString &kind, const QString &id, const QString &content) = 0;
    virtual void showNewMessageNav(const QString &faceUrl, const QString &text, const QString &nickName,
                                   const QString &userID) = 0;

    // The open chat (kind "user", "bot" or "scene" and peer ID); empty when none is open.
    virtual QPair<QString, QString> currentChat() const = 0;
    // Stored unread flags ("message_unread").
    virtual QJsonObject storedUnreadFlags() const = 0;
    virtual void changeUnreadItem(const QString &key, bool flag) = 0;

    virtual QList<OfficialBotInfo> officialBots() const = 0;
    virtual QStringList knownEmotions() const = 0;
    virtual QStringList knownDresses() const = 0;
    virtual std::optional<BotDisplayState> botState(int botId, int index) const = 0;
    virtual void saveBotState(const BotDisplayState &state) = 0;
    // Paid and free points of the signed-in user; none without an assets model.
    virtual std::optional<ConversationRules::Points> points() const = 0;
    virtual void setPoints(const ConversationRules::Points &points) = 0;

    // Shows a confirm dialog; false when another dialog is open (nothing shown). The handler
    // gets true for confirm, false for cancel; it closes the dialog by calling the closer.
    virtual bool confirm(const ConvDialog &dialog, std::function<void(bool confirmed, std::function<void()> close)> done) = 0;
    // Shows the notice pop-up as the one open dialog; false when another dialog is open.
    // `closed` runs when it goes, whoever closes it.
    virtual bool openNoticePopup(std::function<void()> closed) = 0;
    virtual void closeNoticePopup() = 0;
    // Shows the loading overlay and returns what closes it.
    virtual std::function<void()> showLoading() = 0;
    virtual void toast(const QString &text) = 0;
    virtual void openRoute(const QString &name, const QVariantMap &arguments) = 0;
    virtual void setBottomBarVisible(bool visible) = 0;
};

// The backend the screens use; the real one unless a test installed another.
namespace ConversationsServices {
ConversationsBackend &backend();
// Installs a backend (tests); null restores the real one.
void setBackend(ConversationsBackend *backend);
// The signed-in session as the service commands need it.
struct Session {
    bool signedIn = false;
    QString userID;
    QString verify;
};
Session session();
void setSessionSource(std::function<Session()> source);
}
