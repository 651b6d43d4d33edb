/*
 * Stands in for the API, the messaging client and the window's UI at once. install() registers a
 * scripted link and a port, and the scripted classes keep only a plain pointer back to the
 * LinkDouble, which must therefore outlive them. Calls from the app are recorded in the double's
 * fields and answered from its codes, maps and lists, through zero timers, so completions run on a
 * later turn of the event loop. What a user or a server would do next, the test does by hand with
 * release(), press(), closeFrame(), deliver() and echo().
 */
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "framework/registry.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/message_service.h"

// One double for the whole service link: a scripted API responder, scripted instant messaging and
// a recording UI port, installed into the registry in place of the real link and port. The state
// lives in the double, so a test can clear the registry and install again.
//
//   LinkDouble link;
//   link.answers["get_AI_Chat_List"] = [](const QVariantMap &) { return LinkDouble::ok({{"list", ...}}); };
//   link.install();
class LinkDouble
{
public:
    // Keeps the parameters together with their completion, so that answer() can finish the request
    // at a later time. The `type` parameter is the key into `answers`.
    struct Request {
        QVariantMap params;
        ServiceLink::Done done;
        QString type() const { return params.value(QStringLiteral("type")).toString(); }
    };
    using Answer = std::function<TNRespones<>(const QVariantMap &)>;

    // ---- API: answers by command; a missing one fails with code 500.
    QHash<QString, Answer> answers;
    // Asked only when `answers` has no entry for the request's type; left empty, such a request
    // fails with 500.
    Answer fallback;
    bool hold = false; // requests wait in `held` until released
    // Commands go on to the real API client (the stand-in service in tests), still recorded in
    // `sent`; for tests of the wire that script only instant messaging or the UI.
    bool realApi = false;
    // Filled only while `hold` is set and `realApi` is not, because send() looks at `realApi`
    // first. Setting `hold` back to false does not answer what already waits here; that takes
    // release().
    QList<Request> held;
    QList<Request> sent;

    // ---- messaging
    bool loggedIn = false;
    // For the codes of this section 0 means success; another value reaches the completion together
    // with an error text. The code is read when the call is made, so a change made afterwards
    // counts for the next call only.
    int imLoginCode = 0;
    int imLogoutCode = 0;
    int logoutNotifications = 0;
    QStringList imLogins;
    // An empty list is a successful fetch without conversations; no value at all makes the fetch
    // fail with code -1.
    std::optional<QList<V2TimConversation>> conversations = QList<V2TimConversation>{};
    bool holdConversations = false;
    // Each entry carries the result as it stood at its fetch, so changing `conversations` before
    // releaseConversations() does not alter what is delivered.
    QList<std::function<void()>> heldConversations;
    QList<QPair<QString, bool>> pins;
    int pinCode = 0;
    int deleteCode = 0;
    // As with `conversations`, 0 is a successful count and no value is a failure with code -1.
    std::optional<int> friendApplications = 0;
    // Friends of the signed-in user for checkFriend; a code other than 0 fails the check.
    QStringList friends;
    int checkFriendCode = 0;
    struct AiSend {
        QString kind, id, text;
        // Optional so that a send without a bot list can be told from one with an empty list.
        std::optional<QStringList> botList;
    };
    QList<AiSend> aiSends;
    int aiSendCode = 0;
    // Runs after a successful AI send, before its completion (for echoes).
    std::function<void(const AiSend &)> onAiSent;
    // Not owned, and nothing here drops an observer when it is destroyed: each has to be removed
    // before it goes, or deliver() and echo() would call a dangling pointer.
    QList<MessageHandlerMixin *> observers;
    QList<MessageFriendMixin *> friendObservers;
    QStringList banners; // "userID:text"
    // The banner is not shown for this one-to-one chat.
    QString openChatUser;

    // ---- UI
    // The window's own port (toasts, dialogs and routes as the app shows them) in place of the
    // recording one; set before install().
    bool realUi = false;
    QStringList toasts;
    QStringList errorTips;
    int loadingShown = 0;
    int loadingClosed = 0;
    QList<TNConfirm> dialogs;
    // Stays set after press(). The dialog counts as open until the handler runs the closer it is
    // given.
    std::function<void(bool, UiPort::Closer)> dialogHandler;
    // One flag for confirm dialogs and frames together: while it is set, confirm() returns false
    // and openFrame() returns 0, and neither records anything.
    bool dialogOpen = false;
    // Also the serial of the latest frame: the first one gets 1, which leaves 0 free to mean that
    // none was opened.
    int framesOpened = 0;
    QStringList frameUrls;
    std::function<void()> frameClosed;
    QStringList routes;
    QList<QVariant> routeArgs;
    int backs = 0;
    bool bottomBarVisible = true;

    // The code is inserted last, so a `code` given in `json` is overwritten with 200. The plain
    // and the ordered JSON are built from the same object and agree in content.
    static TNRespones<> ok(const QJsonObject &json = {})
    {
        TNRespones<> r;
        r.isSuccess = true;
        r.code = 200;
        QJsonObject full = json;
        full.insert(QStringLiteral("code"), 200);
        r.json = full;
        r.orderedJson = std::make_shared<const TNJson>(TNJsonUtil::fromQJson(full));
        return r;
    }
    static TNRespones<> fail(qint64 code, const QString &text)
    {
        return DioUtil::failure(code, text);
    }

    // Puts the double's link and port into the registry in place of whatever is there.
    void install();

    // ---- driving
    void answer(const Request &r)
    {
        // The lookup happens when the request is answered, not when it is sent, so a held request
        // gets whatever is scripted at the time of its release.
        const auto it = answers.constFind(r.type());
        if (it != answers.cend())
            r.done(it.value()(r.params));
        else if (fallback)
            r.done(fallback(r.params));
        else
            r.done(fail(500, QStringLiteral("no answer for ") + r.type()));
    }
    // The request leaves `held` before its completion runs, so a follow-up request sent from there
    // can be appended without harm. `index` must lie within `held`; with two waiting, release(1)
    // answers the second and the first stays at index 0.
    void release(int index = 0) { answer(held.takeAt(index)); }
    void releaseConversations()
    {
        // Emptied before the completions run: a fetch one of them starts is held for the next
        // release instead of growing the list being walked.
        const auto pending = std::exchange(heldConversations, {});
        for (const auto &f : pending)
            f();
    }
    int sentCount(const QString &type) const
    {
        int n = 0;
        for (const Request &r : sent)
            n += r.type() == type ? 1 : 0;
        return n;
    }
    QList<QVariantMap> commands(const QString &type) const
    {
        QList<QVariantMap> out;
        for (const Request &r : sent)
            if (r.type() == type)
                out.append(r.params);
        return out;
    }
    // Presses a button of the open confirm dialog.
    void press(bool confirmButton)
    {
        // A copy, because the handler may run the closer and then open another dialog, which
        // overwrites dialogHandler while the old one is still running. A dialog must have been
        // opened before, since calling an empty std::function throws.
        auto handler = dialogHandler;
        handler(confirmButton, [this] { dialogOpen = false; });
    }
    // Closes the open frame (a tap outside it, or its own close).
    void closeFrame()
    {
        if (!frameClosed)
            return;
        // The flag and the callback are cleared before the call, so the callback may open the next
        // frame, and a second close finds nothing to do.
        dialogOpen = false;
        auto closed = std::exchange(frameClosed, {});
        closed();
    }
    // Hands a message to the registered message observers.
    void deliver(const V2TimMessage &message);
    // Hands the echo of a sent message to the registered message observers.
    void echo(const TNV2MessagModelPtr &record);

    ServiceLink *link() const { return m_link; }
    UiPort *ui() const { return m_ui; }

private:
    // Both pointers turn null when their object is deleted, which tells install() to create a new
    // one.
    QPointer<ServiceLink> m_link;
    QPointer<UiPort> m_ui;
};

namespace LinkDoubleDetail {
// Each timer has the link as its context object, so completions still waiting when the link is
// destroyed are dropped and never run.
class ScriptedLink final : public ServiceLink
{
public:
    explicit ScriptedLink(LinkDouble *d) : m_d(d) {}
    bool imLoggedIn() const override { return m_d->loggedIn; }
    void postImLogoutNotification() override { ++m_d->logoutNotifications; }
    void showNewMessageNav(const QString &, const QString &text, const QString &, const QString &userID) override
    {
        if (!m_d->openChatUser.isEmpty() && m_d->openChatUser == userID)
            return;
        m_d->banners.append(userID + QLatin1Char(':') + text);
    }
    void addMessageObserver(QObject *, MessageHandlerMixin *observer) override
    {
        // Registering twice has no effect, so an observer gets each message once and a single
        // removal is enough.
        if (!m_d->observers.contains(observer))
            m_d->observers.append(observer);
    }
    void removeMessageObserver(MessageHandlerMixin *observer) override { m_d->observers.removeAll(observer); }
    void addFriendObserver(QObject *, MessageFriendMixin *observer) override
    {
        if (!m_d->friendObservers.contains(observer))
            m_d->friendObservers.append(observer);
    }
    void removeFriendObserver(MessageFriendMixin *observer) override { m_d->friendObservers.removeAll(observer); }

protected:
    void send(const QVariantMap &params, const TNPostOptions &options, Done done) override
    {
        // Recorded before the way is chosen, so sentCount() and commands() see a request at once,
        // whether it is held, passed on or answered.
        LinkDouble::Request r{params, done};
        m_d->sent.append(r);
        if (m_d->realApi) {
            ServiceLink::send(params, options, done);
            return;
        }
        if (m_d->hold) {
            m_d->held.append(r);
            return;
        }
        LinkDouble *d = m_d;
        // answer() runs when the timer fires, so an answer scripted right after the call, before
        // the event loop turns, is still found.
        QTimer::singleShot(0, this, [d, r] { d->answer(r); });
    }
    void sendImLogin(const QString &userId, const QString &, ImDone done) override
    {
        m_d->imLogins.append(userId);
        later(done, m_d->imLoginCode, QStringLiteral("im login failed"));
    }
    void sendImLogout(ImDone done) override { later(done, m_d->imLogoutCode, QStringLiteral("im logout failed")); }
    void sendAi(const QString &kind, const QString &id, const QString &text, const std::optional<QStringList> &botList,
                ImDone done) override
    {
        const LinkDouble::AiSend s{kind, id, text, botList};
        m_d->aiSends.append(s);
        // The code is fixed at the call, while `onAiSent` is read when the timer fires. On success
        // the echo hook runs first and the completion second; on failure the hook is left out.
        const int code = m_d->aiSendCode;
        LinkDouble *d = m_d;
        QTimer::singleShot(0, this, [d, s, code, done] {
            if (code == 0 && d->onAiSent)
                d->onAiSent(s);
            if (done)
                done(TNImResult<>{code, code == 0 ? QString() : QStringLiteral("send failed"), {}});
        });
    }
    void fetchConversations(std::function<void(const TNImResult<QList<V2TimConversation>> &)> done) override
    {
        TNImResult<QList<V2TimConversation>> r;
        if (m_d->conversations)
            r.data = m_d->conversations;
        else
            r.code = -1;
        auto deliver = [done, r] { done(r); };
        if (m_d->holdConversations)
            m_d->heldConversations.append(deliver);
        else
            QTimer::singleShot(0, this, deliver);
    }
    void sendPin(const QString &id, bool pin, ImDone done) override
    {
        m_d->pins.append({id, pin});
        later(done, m_d->pinCode, QStringLiteral("pin failed"));
    }
    void sendDelete(const QString &, ImDone done) override { later(done, m_d->deleteCode, QStringLiteral("delete failed")); }
    void fetchFriendApplicationUnread(std::function<void(const TNImResult<int> &)> done) override
    {
        TNImResult<int> r;
        if (m_d->friendApplications)
            r.data = m_d->friendApplications;
        else
            r.code = -1;
        QTimer::singleShot(0, this, [done, r] { done(r); });
    }

    void sendCheckFriend(const QStringList &userIDs,
                         std::function<void(const TNImResult<QList<V2TimFriendCheckResult>> &)> done) override
    {
        TNImResult<QList<V2TimFriendCheckResult>> r;
        r.code = m_d->checkFriendCode;
        if (r.code == 0) {
            QList<V2TimFriendCheckResult> list;
            // One entry per asked id, in the order asked: with `friends` holding only "a", a check
            // of "a" and "b" gives the friend relation for "a" and none for "b". Not being a
            // friend is a result, not a failure.
            for (const QString &id : userIDs)
                list.append(V2TimFriendCheckResult{id, 0, {}, m_d->friends.contains(id) ? V2TIM_FRIEND_RELATION_TYPE_IN_MY_FRIEND_LIST
                                                                                         : V2TIM_FRIEND_RELATION_TYPE_NONE});
            r.data = list;
        }
        QTimer::singleShot(0, this, [done, r] { done(r); });
    }

private:
    void later(ImDone done, int code, const QString &desc)
    {
        QTimer::singleShot(0, this, [done, code, desc] { done(TNImResult<>{code, code == 0 ? QString() : desc, {}}); });
    }
    LinkDouble *m_d;
};

class RecordingUiPort final : public UiPort
{
public:
    explicit RecordingUiPort(LinkDouble *d) : m_d(d) {}
    void toast(const QString &text) override { m_d->toasts.append(text); }
    void requestErrorTip(const Closer &onBefore, const QString &text) override
    {
        // The closer runs before the tip is recorded, so a loading indicator it ends is already
        // counted in `loadingClosed`. The text goes into both lists, so counts of `toasts` include
        // the error tips.
        if (onBefore)
            onBefore();
        m_d->errorTips.append(text);
        m_d->toasts.append(text);
    }
    bool confirm(const TNConfirm &dialog, std::function<void(bool, Closer)> done) override
    {
        if (m_d->dialogOpen)
            return false;
        m_d->dialogs.append(dialog);
        m_d->dialogOpen = true;
        m_d->dialogHandler = done;
        return true;
    }
    int openFrame(const QString &url, bool, std::function<void()> closed) override
    {
        if (m_d->dialogOpen)
            return 0;
        m_d->dialogOpen = true;
        ++m_d->framesOpened;
        m_d->frameUrls.append(url);
        m_d->frameClosed = closed;
        return m_d->framesOpened;
    }
    void closeFrame(int serial) override
    {
        // Only the latest serial closes: with frame 2 open, a late close of frame 1 leaves it
        // alone.
        if (serial == m_d->framesOpened)
            m_d->closeFrame();
    }
    void openRoute(const QString &name, const QVariant &arguments) override
    {
        m_d->routes.append(name);
        m_d->routeArgs.append(arguments);
    }
    void back() override { ++m_d->backs; }
    void setBottomBarVisible(bool visible) override { m_d->bottomBarVisible = visible; }

protected:
    Closer openLoading() override
    {
        ++m_d->loadingShown;
        // The closer captures the double and not the port, so it still counts after the port is
        // gone. Each call adds one, which makes a double close visible as `loadingClosed`
        // exceeding `loadingShown`.
        LinkDouble *d = m_d;
        return [d] { ++d->loadingClosed; };
    }

private:
    LinkDouble *m_d;
};
}

inline void LinkDouble::install()
{
    Registry &registry = Registry::instance();
    // While the double's own link is still registered nothing is replaced, so install() may be
    // called again. The second test is needed for an empty registry and a null `m_link`, which
    // compare equal.
    if (registry.find<ServiceLink>() != m_link || !m_link) {
        registry.remove<ServiceLink>();
        m_link = new LinkDoubleDetail::ScriptedLink(this);
        registry.putObject(Registry::keyOf<ServiceLink>(), m_link, 0);
    }
    if (registry.find<UiPort>() != m_ui || !m_ui) {
        registry.remove<UiPort>();
        // The choice is made only when a port is created; changing `realUi` later has no effect
        // while that port stays registered.
        m_ui = realUi ? new UiPort : new LinkDoubleDetail::RecordingUiPort(this);
        registry.putObject(Registry::keyOf<UiPort>(), m_ui, 0);
    }
}

inline void LinkDouble::deliver(const V2TimMessage &message)
{
    // Walks a copy, since an observer may add or remove observers while handling the message. The
    // second lookup skips one removed meanwhile: if the first of two removes the other, only the
    // first is called. One added meanwhile waits for the next message.
    const auto snapshot = observers;
    for (MessageHandlerMixin *o : snapshot)
        if (observers.contains(o))
            o->imRecivedMessage(message);
}

inline void LinkDouble::echo(const TNV2MessagModelPtr &record)
{
    // The same rule as in deliver(), but through the send callback: observers learn of their own
    // side's message here, not of a received one.
    const auto snapshot = observers;
    for (MessageHandlerMixin *o : snapshot)
        if (observers.contains(o))
            o->imSendMessageCallback(record);
}
