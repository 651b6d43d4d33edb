/*
 * Plays the services behind the conversations code from memory: a test sets fields to choose the
 * replies, and what was asked, shown or opened is recorded for it to compare. Replies normally
 * come through zero-delay timers, so the caller gets them once the event loop runs. The two hold
 * flags park replies instead, and the test runs them in the order it likes. A dialog and the
 * notice pop-up share one open flag, so either is refused while the other is up.
 */
#pragma once

#include <QHash>
#include <QJsonDocument>
#include <QList>
#include <QTimer>

#include "features/conversations/chat_list/conversations_backend.h"

// A scripted stand-in for the services, for the controller rules that the real services cannot
// be steered into (late answers, overlapping reloads, dialogs).
class FakeBackend : public ConversationsBackend
{
public:
    struct Request {
        QString type;
        QVariantMap members;
        ResponseHandler done;
    };
    // Answers by command; a missing one fails with code 500.
    QHash<QString, std::function<ConvResponse(const QVariantMap &)>> answers;
    // When set, requests wait in `held` until released.
    bool hold = false;
    // A held request stands in `sent` as well, and releasing it takes it out of `held` alone.
    QList<Request> held;
    QList<Request> sent;

    // An empty list is an answer without conversations; std::nullopt is passed on as it is, as the
    // answer that has no list.
    std::optional<QList<ImConversationInfo>> conversations = QList<ImConversationInfo>{};
    bool holdConversations = false;
    QList<std::function<void()>> heldConversations;
    bool loggedIn = false;
    bool signedIn = true;
    QString user = QStringLiteral("1001");
    QPair<QString, QString> current;
    QJsonObject unread;
    QList<OfficialBotInfo> officials;
    QHash<QString, BotDisplayState> states;
    std::optional<ConversationRules::Points> wallet;
    QStringList banners;
    QStringList toasts;
    QStringList routes;
    QList<QVariantMap> routeArgs;
    QList<ConvDialog> dialogs;
    std::function<void(bool, std::function<void()>)> dialogHandler;
    bool dialogOpen = false;
    int loadingShown = 0;
    int loadingClosed = 0;
    QList<QPair<QString, bool>> pins;
    int pinCode = 0;
    int deleteCode = 0;
    QStringList sentBotMsgs;
    std::optional<int> friendApplications = 0;
    bool bottomBarVisible = true;

    static ConvResponse ok(const QJsonObject &data)
    {
        return ConvResponse{true, 200, QString(), data};
    }
    static ConvResponse fail(int code, const QString &text)
    {
        return ConvResponse{false, code, text, {}};
    }

    // Records the request before looking at `hold`, so sentCount() counts parked requests too. One
    // that is not held is answered from the event loop, not inside this call.
    void post(const QString &type, const QVariantMap &members, ResponseHandler done) override
    {
        Request r{type, members, done};
        sent.append(r);
        if (hold) {
            held.append(r);
            return;
        }
        QTimer::singleShot(0, [this, r] { answer(r); });
    }
    // Looks the script up when the reply is due, not when the request was posted, so a test may
    // still change `answers` for a held request.
    void answer(const Request &r)
    {
        const auto it = answers.constFind(r.type);
        r.done(it == answers.cend() ? fail(500, QStringLiteral("no answer for ") + r.type) : it.value()(r.members));
    }
    // Releases the held request at `index`.
    void release(int index = 0)
    {
        // Taken out before it is answered, as the handler may post again and append to `held`.
        // Later requests move down, so release(0) twice answers the two oldest in order. The index
        // must be valid.
        const Request r = held.takeAt(index);
        answer(r);
    }
    int sentCount(const QString &type) const
    {
        int n = 0;
        for (const Request &r : sent)
            n += r.type == type ? 1 : 0;
        return n;
    }

    bool isSignedIn() const override { return signedIn; }
    QString userID() const override { return signedIn ? user : QString(); }
    bool imLoggedIn() const override { return loggedIn; }
    void conversationList(std::function<void(std::optional<QList<ImConversationInfo>>)> done) override
    {
        // The list is copied at the call, so two overlapping reads can carry different lists,
        // whichever is delivered first.
        const auto list = conversations;
        auto deliver = [done, list] { done(list); };
        if (holdConversations)
            heldConversations.append(deliver);
        else
            QTimer::singleShot(0, deliver);
    }
    void pinConversation(const QString &id, bool pin, CodeHandler done) override
    {
        pins.append({id, pin});
        // The code is fixed at the call as well. The text is the same for code 0, so the code
        // alone tells success from failure.
        const int code = pinCode;
        QTimer::singleShot(0, [done, code] { done(code, QStringLiteral("pin failed")); });
    }
    void deleteConversation(const QString &, CodeHandler done) override
    {
        const int code = deleteCode;
        QTimer::singleShot(0, [done, code] { done(code, QStringLiteral("delete failed")); });
    }
    void friendApplicationUnread(std::function<void(std::optional<int>)> done) override
    {
        const auto n = friendApplications;
        QTimer::singleShot(0, [done, n] { done(n); });
    }
    void sendBotMsg(const QString &kind, const QString &id, const QString &content) override
    {
        sentBotMsgs.append(kind + QLatin1Char('/') + id + QLatin1Char('/') + content);
    }
    void showNewMessageNav(const QString &, const QString &text, const QString &, const QString &userID) override
    {
        if (current.first == QLatin1String("user") && current.second == userID)
            return;
        banners.append(userID + QLatin1Char(':') + text);
    }
    QPair<QString, QString> currentChat() const override { return current; }
    QJsonObject storedUnreadFlags() const override { return unread; }
    void changeUnreadItem(const QString &key, bool flag) override { unread.insert(key, flag); }
    QList<OfficialBotInfo> officialBots() const override { return officials; }
    QStringList knownEmotions() const override { return {QStringLiteral("normal"), QStringLiteral("happy"), QStringLiteral("sad")}; }
    QStringList knownDresses() const override { return {QStringLiteral("dressed"), QStringLiteral("naked")}; }
    std::optional<BotDisplayState> botState(int botId, int index) const override
    {
        // The key has the form that saveBotState() writes: character 3 with index 1 is "3_1".
        const QString key = QStringLiteral("%1_%2").arg(botId).arg(index);
        if (!states.contains(key))
            return std::nullopt;
        return states.value(key);
    }
    void saveBotState(const BotDisplayState &s) override { states.insert(QStringLiteral("%1_%2").arg(s.botId).arg(s.index), s); }
    std::optional<ConversationRules::Points> points() const override { return wallet; }
    void setPoints(const ConversationRules::Points &p) override { wallet = p; }
    bool confirm(const ConvDialog &dialog, std::function<void(bool, std::function<void()>)> done) override
    {
        // Refused without a record; the return value is how the caller learns that the dialog was
        // not shown.
        if (dialogOpen)
            return false;
        dialogs.append(dialog);
        dialogOpen = true;
        dialogHandler = done;
        return true;
    }
    // Presses a button of the open dialog.
    void press(bool confirmButton)
    {
        // Copied first, as the handler may close this dialog and open another, which replaces
        // `dialogHandler` while it runs. The dialog stays open until the handler calls the closer
        // it is given. confirm() must have accepted a dialog before.
        auto handler = dialogHandler;
        handler(confirmButton, [this] { dialogOpen = false; });
    }
    int popupsOpened = 0;
    std::function<void()> popupClosed;
    bool openNoticePopup(std::function<void()> closed) override
    {
        if (dialogOpen)
            return false;
        dialogOpen = true;
        ++popupsOpened;
        popupClosed = closed;
        return true;
    }
    void closeNoticePopup() override
    {
        if (!popupClosed)
            return;
        dialogOpen = false;
        // The flag is dropped and the callback taken out before it runs, so it may open the next
        // pop-up, and a second close does nothing.
        auto closed = std::exchange(popupClosed, {});
        closed();
    }
    // A tap outside the pop-up.
    void tapOutsidePopup() { closeNoticePopup(); }
    std::function<void()> showLoading() override
    {
        ++loadingShown;
        // Each call of the closer counts, so a test can compare both counters to see that no
        // overlay was left open.
        return [this] { ++loadingClosed; };
    }
    void toast(const QString &text) override { toasts.append(text); }
    void openRoute(const QString &name, const QVariantMap &arguments) override
    {
        routes.append(name);
        routeArgs.append(arguments);
    }
    void setBottomBarVisible(bool visible) override { bottomBarVisible = visible; }
};
