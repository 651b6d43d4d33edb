// The conversation screens' link to the application's services.
#include <QJSEngine>
#include <QJsonDocument>
#include <QTimer>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/chat_list/conversations_backend.h"
#include "features/conversations/chat_list/conversations_screens.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "features/conversations/chat_list/conversations_im.h"
#include "network/app_config.h"
#include "platform/im/im_manager.h"
#include "services/message_service.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"
#include "services/tn_message_manager.h"
#include "network/dio_util.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

namespace {
const QString unreadStoreKey = QStringLiteral("message_unread");

class ServiceBackend final : public ConversationsBackend
{
    int m_popupSerial = -1;

public:
    void post(const QString &type, const QVariantMap &members, ResponseHandler done) override
    {
        const auto session = ConversationsServices::session();
        QVariantMap params = members;
        params.insert(QStringLiteral("type"), type);
        params.insert(QStringLiteral("ID"), session.signedIn ? QVariant(session.userID) : QVariant());
        params.insert(QStringLiteral("verify"), session.signedIn ? QVariant(session.verify) : QVariant());
        params.insert(QStringLiteral("language"), LanguageUtil::languageCode());
        params.insert(QStringLiteral("platform"), AppConfig::instance().platform());
        DioUtil::instance()->post(params, nullptr, [done](const TNRespones<> &r) {
            done(ConvResponse{r.isSuccess, int(r.code), r.error, r.json.value_or(QJsonObject())});
        });
    }
    bool isSignedIn() const override { return ConversationsServices::session().signedIn; }
    QString userID() const override
    {
        const auto session = ConversationsServices::session();
        return session.signedIn ? session.userID : QString();
    }

    bool imLoggedIn() const override { return !V2TIMManager::instance()->getLoginUser().isEmpty(); }
    void conversationList(std::function<void(std::optional<QList<ImConversationInfo>>)> done) override
    {
        TNMessageService::instance()->getUsersConversationList([done](std::optional<QList<V2TimConversation>> list) {
            if (!list) {
                done(std::nullopt);
                return;
            }
            QList<ImConversationInfo> out;
            for (const V2TimConversation &c : *list)
                out.append(ConversationsIm::conversation(c));
            done(out);
        });
    }
    void pinConversation(const QString &conversationID, bool pin, CodeHandler done) override
    {
        V2TIMManager::instance()->getConversationManager()->pinConversation(
            conversationID, pin, [done](const V2TimCallback &r) { done(r.code, r.desc); });
    }
    void deleteConversation(const QString &conversationID, CodeHandler done) override
    {
        V2TIMManager::instance()->getConversationManager()->deleteConversation(
            conversationID, [done](const V2TimCallback &r) { done(r.code, r.desc); });
    }
    void friendApplicationUnread(std::function<void(std::optional<int>)> done) override
    {
        TNMessageService::instance()->getFriendApplicationList([done](std::optional<V2TimFriendApplicationResult> r) {
            done(r ? std::optional<int>(r->unreadCount) : std::nullopt);
        });
    }
    void sendBotMsg(const QString &kind, const QString &id, const QString &content) override
    {
        TNMessageService::instance()->sendBotMsg(kind, id, content);
    }
    void showNewMessageNav(const QString &faceUrl, const QString &text, const QString &nickName,
                           const QString &userID) override
    {
        TNMessageService::instance()->showNewMessageNav(faceUrl, text, nickName, userID);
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
        const auto close = [] { TNDialog::instance()->close(); };
        return TNDialog::defaultDialogConfirm(
            dialog.barrierDismissible, dialog.cancelText, dialog.confirmText, dialog.content,
            [done, close] { done(true, close); }, dialog.title, [done, close] { done(false, close); });
    }
    bool openNoticePopup(std::function<void()> closed) override
    {
        static const QString url = QStringLiteral("qrc:/Talvenor/Conversations/announcement/PopNotifacationView.qml");
        if (!TNDialog::defaultDialogWithout(true, url))
            return false;
        const int serial = TNDialog::instance()->serial();
        auto *connection = new QMetaObject::Connection;
        *connection = QObject::connect(TNDialog::instance(), &TNDialog::changed, TNDialog::instance(), [serial, closed, connection] {
            if (TNDialog::instance()->isShowing() && TNDialog::instance()->serial() == serial)
                return;
            QObject::disconnect(*connection);
            delete connection;
            closed();
        });
        m_popupSerial = serial;
        return true;
    }
    void closeNoticePopup() override
    {
        if (TNDialog::instance()->isShowing() && TNDialog::instance()->serial() == m_popupSerial)
            TNDialog::instance()->close();
    }
    std::function<void()> showLoading() override { return TNLoading::show(); }
    void toast(const QString &text) override { TNToast::showText(text); }
    void openRoute(const QString &name, const QVariantMap &arguments) override
    {
        Navigator::instance()->toNamed(name, arguments);
    }
    void setBottomBarVisible(bool visible) override
    {
        if (auto *root = Registry::instance().find<RootTabbarController>())
            root->setShowBottomBar(visible);
    }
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

ConversationsScreens *ConversationsScreens::create(QQmlEngine *, QJSEngine *)
{
    static ConversationsScreens *one = new ConversationsScreens();
    QJSEngine::setObjectOwnership(one, QJSEngine::CppOwnership);
    return one;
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
    RootTabbarController::hooks().refreshNotices = [] {
        if (auto *notices = Registry::instance().find<AnnouncementController>())
            notices->refreshData();
    };
    // The root page's communities badge follows the message service's announcement count.
    QObject::connect(TNMessageService::instance(), &TNMessageService::unreadAnnouncementCountChanged,
                     TNMessageService::instance(), [] {
                         if (auto *root = Registry::instance().find<RootTabbarController>())
                             root->setUnreadAnnouncementCount(TNMessageService::instance()->unreadAnnouncementCount());
                     });
}
