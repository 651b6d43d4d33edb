// The conversation screens' link to the application's services.
#include <QJSEngine>
#include <QJsonDocument>
#include <QTimer>

#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/chat_list/conversations_backend.h"
#include "features/conversations/chat_list/conversations_screens.h"
#include "foundation/shared_preferences.h"
#include "framework/registry.h"
#include "features/conversations/chat_list/conversations_im.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/message_service.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"
#include "services/tn_message_manager.h"

namespace {
const QString unreadStoreKey = QStringLiteral("message_unread");

class ServiceBackend final : public ConversationsBackend
{
    int m_popupSerial = 0;

public:
    void post(const QString &type, const QVariantMap &members, ResponseHandler done) override
    {
        const auto session = ConversationsServices::session();
        TNUserProfileModel profile;
        profile.ID = session.userID;
        profile.verify = session.verify;
        TNCommand command = TNCommand::session(type, session.signedIn ? &profile : nullptr);
        command.merge(members);
        ServiceLink::instance()->post(command, nullptr, [done](const TNRespones<> &r) {
            done(ConvResponse{r.isSuccess, int(r.code), r.error, r.json.value_or(QJsonObject())});
        });
    }
    bool isSignedIn() const override { return ConversationsServices::session().signedIn; }
    QString userID() const override
    {
        const auto session = ConversationsServices::session();
        return session.signedIn ? session.userID : QString();
    }

    bool imLoggedIn() const override { return ServiceLink::instance()->imLoggedIn(); }
    void conversationList(std::function<void(std::optional<QList<ImConversationInfo>>)> done) override
    {
        ServiceLink::instance()->conversationList(nullptr, [done](const TNImResult<QList<V2TimConversation>> &r) {
            if (!r.ok() || !r.data) {
                done(std::nullopt);
                return;
            }
            QList<ImConversationInfo> out;
            for (const V2TimConversation &c : *r.data)
                out.append(ConversationsIm::conversation(c));
            done(out);
        });
    }
    void pinConversation(const QString &conversationID, bool pin, CodeHandler done) override
    {
        ServiceLink::instance()->pinConversation(conversationID, pin, nullptr,
                                                 [done](const TNImResult<> &r) { done(r.code, r.desc); });
    }
    void deleteConversation(const QString &conversationID, CodeHandler done) override
    {
        ServiceLink::instance()->deleteConversation(conversationID, nullptr,
                                                    [done](const TNImResult<> &r) { done(r.code, r.desc); });
    }
    void friendApplicationUnread(std::function<void(std::optional<int>)> done) override
    {
        ServiceLink::instance()->friendApplicationUnread(nullptr, [done](const TNImResult<int> &r) {
            done(r.ok() ? r.data : std::nullopt);
        });
    }
    void sendBotMsg(const QString &kind, const QString &id, const QString &content) override
    {
        ServiceLink::instance()->sendBotMsg(kind, id, content, std::nullopt, nullptr, {});
    }
    void showNewMessageNav(const QString &faceUrl, const QString &text, const QString &nickName,
                           const QString &userID) override
    {
        ServiceLink::instance()->showNewMessageNav(faceUrl, text, nickName, userID);
    }

    QPair<QString, QString> currentChat() const override
    {
        TNMessageManager *manager = TNMessageManager::instance();
        return {manager->type(), manager->id()};
    }
    QJsonObject storedUnreadFlags() const override
    {
        return SharedPreferencesTool::getObject(unreadStoreKey).value_or(QJsonObject());
    }
    void changeUnreadItem(const QString &key, bool flag) override
    {
        TNMessageManager::instance()->init()->changeUnreadItem(key, flag);
    }

    QList<OfficialBotInfo> officialBots() const override
    {
        QList<OfficialBotInfo> out;
        for (const OfficialBot &bot : OfficialBotService::instance()->botShowlist())
            out.append(OfficialBotInfo{bot.Bot_ID.toString(), bot.name, bot.avatar});
        return out;
    }
    QStringList knownEmotions() const override { return OfficialBotService::botEmotion(); }
    QStringList knownDresses() const override { return OfficialBotService::botDress(); }
    std::optional<BotDisplayState> botState(int botId, int index) const override
    {
        const auto stored = OfficialBotService::getBotState(botId, index);
        if (!stored)
            return std::nullopt;
        return BotDisplayState{int(stored->botId), int(stored->index), stored->emotion, stored->dress};
    }
    void saveBotState(const BotDisplayState &state) override
    {
        OfficialBotService::saveBotState(OfficialBotState{state.botId, state.index, state.emotion, state.dress});
    }
    std::optional<ConversationRules::Points> points() const override
    {
        const auto &assets = Userservice::instance()->userAssertsModel();
        if (!assets)
            return std::nullopt;
        return ConversationRules::Points{assets->credit_paid.toLongLong(), assets->credit_free.toLongLong()};
    }
    void setPoints(const ConversationRules::Points &points) override
    {
        TNUserAssertsModel *assets = Userservice::instance()->mutableAssets();
        if (!assets)
            return;
        assets->credit_paid = QString::number(points.paid);
        assets->credit_free = QString::number(points.free);
        Userservice::instance()->updateuserAsset();
    }

    bool confirm(const ConvDialog &dialog, std::function<void(bool, std::function<void()>)> done) override
    {
        return UiPort::instance()->confirm(
            TNConfirm{dialog.title, dialog.content, dialog.cancelText, dialog.confirmText, dialog.barrierDismissible},
            std::move(done));
    }
    bool openNoticePopup(std::function<void()> closed) override
    {
        static const QString url = QStringLiteral("qrc:/Talvenor/Conversations/announcement/PopNotifacationView.qml");
        m_popupSerial = UiPort::instance()->openFrame(url, true, std::move(closed));
        return m_popupSerial != 0;
    }
    void closeNoticePopup() override { UiPort::instance()->closeFrame(m_popupSerial); }
    std::function<void()> showLoading() override { return UiPort::instance()->showLoading(); }
    void toast(const QString &text) override { UiPort::instance()->toast(text); }
    void openRoute(const QString &name, const QVariantMap &arguments) override
    {
        UiPort::instance()->openRoute(name, arguments);
    }
    void setBottomBarVisible(bool visible) override { UiPort::instance()->setBottomBarVisible(visible); }
};

ConversationsBackend *g_override = nullptr;
std::function<ConversationsServices::Session()> g_sessionSource;

// The signed-in session of the running program.
ConversationsServices::Session userSession()
{
    Userservice *users = Userservice::instance();
    const auto &profile = users->userProfileModel();
    if (!profile || !users->userAssertsModel())
        return {};
    return ConversationsServices::Session{true, profile->ID, profile->verify};
}
}

ConversationsServices::Session ConversationsServices::session()
{
    return g_sessionSource ? g_sessionSource() : userSession();
}

void ConversationsServices::setSessionSource(std::function<Session()> source)
{
    g_sessionSource = std::move(source);
}

ConversationsBackend &ConversationsServices::backend()
{
    static ServiceBackend real;
    return g_override ? *g_override : real;
}

void ConversationsServices::setBackend(ConversationsBackend *backend)
{
    g_override = backend;
}


ConversationsScreens::ConversationsScreens(QObject *parent)
    : QObject(parent)
{
}

ConversationsScreens *ConversationsScreens::instance()
{
    static ConversationsScreens *one = new ConversationsScreens();
    return one;
}

ConversationsScreens *ConversationsScreens::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

ChatListPageController *ConversationsScreens::chatList() const
{
    chatListPageBinding().dependencies();
    return Registry::instance().find<ChatListPageController>();
}

AnnouncementController *ConversationsScreens::notices() const
{
    return Registry::instance().find<AnnouncementController>();
}

void ConversationsScreens::registerServices()
{
    // The notices controller is one instance for the whole run, made before any page opens.
    announcementBinding().dependencies();
}
