/*
 * Connects the app's layers by handing lower ones functions that reach sessions, pages and toasts,
 * and by linking service signals to controllers. Most of these functions look their target up in
 * the Registry when they run, so they can be installed before the session or page exists.
 * GlobalConfig::init runs installPorts, opens the preference store, then calls afterStoreOpened,
 * connectSession and connectAreas; startListeners follows on a timer. rootPageServices hands the
 * root page its functions once connectAreas has finished, and followSession keeps one session from
 * being connected twice.
 */
#include "app/service_wiring.h"

#include <QPointer>
#include <QTimer>
#include <memory>

#include "features/account/common/account_session.h"
#include "features/account/answer_verification/answer_verification_controller.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/aichat/chat_page/tn_chat2_bot_view_model.h"
#include "features/aichat/common/aichat_event_bus.h"
#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/conversations/chat_list/conversations_screens.h"
#include "features/chattools/storyline/chat_storyline_page_controller.h"
#include "features/discovery/scene/scene_detail_controller.h"
#include "features/settings/line_change/line_change_controller.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_profile_files.h"
#include "framework/registry.h"
#include "framework/tn_notice_port.h"
#include "network/dio_util.h"
#include "network/tn_installation_cipher.h"
#include "services/gyroscope_service.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/message_service.h"
#include "services/creator_quiz.h"
#include "services/open_ai_chat.h"
#include "services/storyline_lists.h"
#include "services/session/session_setup.h"
#include "services/session/user_service.h"
#include "services/tn_message_manager.h"
#include "services/tn_update_util.h"
#include "ui/tn_reward_sheet.h"
#include "ui/tn_toast.h"

namespace {
// Set at the end of connectAreas and not cleared again; rootPageServices gives out working
// functions only when it is true.
bool g_rootPageWired = false;

// The running session, when one was started; asking for it never starts a sign-in.
Userservice *runningSession()
{
    Registry &registry = Registry::instance();
    // The registration test comes first, so find is reached only for a session that is already
    // there. Callers must handle null.
    return registry.isRegistered<Userservice>() ? registry.find<Userservice>() : nullptr;
}

void refreshNotices()
{
    // The controller is looked up on each refresh, not kept, so a replaced or absent one leaves no
    // stale pointer here.
    if (auto *notices = Registry::instance().find<AnnouncementController>())
        notices->refreshData();
}

void followSession(Userservice *session)
{
    // Both connectSession and ensureSession can arrive here with the same session, and a second
    // pass would double every connection. QPointer turns null when the session is destroyed, so a
    // new session that happens to get the same address is still connected.
    static QPointer<Userservice> followed;
    if (followed == session)
        return;
    followed = session;
    // Only a notices controller made by the start sequence is refreshed after a sign-in.
    QObject::connect(session, &Userservice::noticesRefreshDue, session, [] {
        // The test is by key and happens when the signal arrives, so a sign-in with no such
        // controller registered skips the refresh.
        if (Registry::instance().isRegisteredKey(QStringLiteral("AnnouncementController")))
            refreshNotices();
    });
    // Unread flags still waiting to be stored go before the session changes hands.
    QObject::connect(session, &Userservice::loginChanged, session, [] { TNMessageManager::instance()->flushUnreadFlags(); });
}

// The open AI chat page as the chat tools reach it.
std::optional<OpenAiChat::Chat> openAiChat()
{
    // Answers nullopt unless a chat page is registered, valid, not closed and has its view model.
    // The check is made on every call, so a caller should ask again for each use instead of
    // keeping the port.
    Registry &registry = Registry::instance();
    if (!registry.isRegistered<TnChat2BotController>())
        return std::nullopt;
    QPointer<TnChat2BotController> chat = registry.find<TnChat2BotController>();
    if (!chat || !chat->valid() || chat->isClosed() || !chat->viewModel())
        return std::nullopt;
    // Each function below holds its own QPointer to the page. If the page is destroyed while the
    // port is still held, reads return empty values and actions do nothing.
    OpenAiChat::Chat port;
    port.storyLineIndex = [chat] { return chat ? chat->viewModel()->storyLineIndex() : QString(); };
    // Collects from row 0 upwards and stops at n lines or at the end of the list: with 3 messages
    // and n = 10 it returns 3, and with n = 0 or less it returns none.
    port.newestLines = [chat](int n) {
        QList<OpenAiChat::Line> lines;
        if (!chat)
            return lines;
        AiChatMessageList *messages = chat->messageList();
        for (int i = 0; i < messages->count() && lines.size() < n; ++i)
            lines.append({messages->at(i).content, messages->at(i).sender});
        return lines;
    };
    port.showStoryline = [chat](const QString &index) {
        if (!chat)
            return;
        // The index is set before the two loads start, so both run with the new story line already
        // in the view model.
        chat->viewModel()->setStoryLineIndex(index);
        chat->getSkinAndStoryLine();
        chat->getHistory();
    };
    port.storylineSwitched = [chat] {
        if (!chat)
            return;
        chat->getSkinAndStoryLine();
        // The history is asked for half a second after the skin and story line. With the page as
        // the timer's context, the call is dropped if the page is destroyed in that time.
        QTimer::singleShot(500, chat, [chat] {
            if (chat)
                chat->getHistory();
        });
    };
    port.setCustomBackgroundPreset = [chat](bool on) {
        if (chat)
            chat->viewModel()->setCustomBackgroundPreset(on);
    };
    return port;
}

// Each function here finds the session when it is called, which lets installPorts set the port
// before any session is made.
TNRewardSheetModel::SessionPort rewardSession()
{
    TNRewardSheetModel::SessionPort port;
    port.current = [] {
        // Values that are not loaded are left out of the map, not stored as zero. Without a
        // session it is empty; with a profile but no assets it holds "ID" and "verify" but no
        // "credit_paid".
        QVariantMap map;
        Userservice *service = runningSession();
        if (!service)
            return map;
        if (const auto &profile = service->userProfileModel()) {
            map.insert(QStringLiteral("ID"), profile->ID);
            map.insert(QStringLiteral("verify"), profile->verify);
        }
        if (const auto &assets = service->userAssertsModel())
            map.insert(QStringLiteral("credit_paid"), assets->credit_paid);
        return map;
    };
    // The done function runs on every path: at once without a session or profile, otherwise when
    // the reply comes, whether it succeeded or not. A caller waiting on it is therefore not left
    // hanging by a failed request.
    port.refreshBalance = [](QObject *context, std::function<void()> done) {
        Userservice *service = runningSession();
        if (!service || !service->userProfileModel()) {
            done();
            return;
        }
        // The session may be destroyed before the reply arrives, so the reply handler holds it
        // weakly and saves only if it is still there.
        QPointer<Userservice> guard = service;
        service->requestUserAssetsModel(context, [guard, done](const TNRespones<TNUserAssertsModel> &r) {
            if (guard && r.isSuccess && r.data)
                guard->saveUserAssertsInfo(*r.data);
            done();
        });
    };
    // Connects to the session running at this moment; with none, nothing is connected and a later
    // session is not picked up. The connection ends when the context object or the session is
    // destroyed.
    port.watchBalance = [](QObject *context, std::function<void()> changed) {
        if (Userservice *service = runningSession())
            QObject::connect(service, &Userservice::assetsChanged, context, std::move(changed));
    };
    return port;
}
} // namespace

void ServiceWiring::installPorts()
{
    // Files and folders the client makes are the user's alone.
    TNProfileFiles::restrictNewFiles();
    // The cipher has to be in place before the preference store opens, which is why
    // GlobalConfig::init calls installPorts ahead of SharedPreferencesTool::getInstance.
    SharedPreferencesTool::setCipher(std::make_shared<TNInstallationCipher>());
    TNNoticePort::install([](const QString &text) { TNToast::showText(text); });
    TNRewardSheetModel::setSessionPort(rewardSession());
    DioUtil::setLoginStatusInvalidHandler([] { Userservice::loginStatusInvalid(); });
    ServiceLink::setLogOutHandler([] { AccountSession::logOut(); });
    OpenAiChat::install(openAiChat);
    OpenAiChat::installPictureAnnouncer([](const QString &chatType, const QString &botID) {
        EventBus::instance()->fire(BotImageChangeEvent{chatType, botID});
    });
    // Uses the static check on the stored answers, so the quiz result can be asked for without the
    // quiz page being open.
    CreatorQuiz::install([] { return AnswerVerificationPageController::storedAnswersPass(); });
    // The two functions are given by position: the scene detail page first, the chat's storyline
    // page second. Swapping them would still compile but reload the wrong page.
    StorylineLists::install(StorylineLists::Reloads{
        [] {
            Registry &registry = Registry::instance();
            if (!registry.isRegistered<SceneDetailController>())
                return;
            // The story lines are reloaded only when the open scene page reports isOwner;
            // otherwise the page is left as it is.
            if (auto *detail = registry.find<SceneDetailController>(); detail && detail->isOwner())
                detail->getStoryLine();
        },
        [] {
            Registry &registry = Registry::instance();
            if (!registry.isRegistered<ChatStorylinePageController>())
                return;
            if (auto *list = registry.find<ChatStorylinePageController>())
                list->getData();
        }});
}

void ServiceWiring::afterStoreOpened()
{
    GyroscopeService::registerService();
    SettingLinechangeController::restoreChosenLine();
}

void ServiceWiring::startMessaging()
{
    TNMessageService::instance()->initTUI();
}

void ServiceWiring::connectSession()
{
    SessionSetup::install();
    // A session that already exists is followed now. One made later is followed through
    // ensureSession in rootPageServices.
    if (Userservice *session = runningSession())
        followSession(session);
}

void ServiceWiring::connectAreas()
{
    // The screens' link to the service and their port to the window, found in the registry.
    Registry::instance().put<ServiceLink>(new ServiceLink());
    // The UiPort is both sender and context of the connection below, so the connection lasts as
    // long as the port. The root controller is looked up on each signal, since it may not exist
    // yet when this runs.
    UiPort *ui = Registry::instance().put<UiPort>(new UiPort());
    QObject::connect(ui, &UiPort::bottomBarVisibilityRequested, ui, [](bool visible) {
        if (auto *root = Registry::instance().find<RootTabbarController>())
            root->setShowBottomBar(visible);
    });
    ConversationsScreens::registerServices();
    // The root page's communities badge follows the message service's announcement count.
    TNMessageService *messages = TNMessageService::instance();
    // The signal is only a prompt: the count is read from the service when the handler runs, so
    // the badge gets the current value.
    QObject::connect(messages, &TNMessageService::unreadAnnouncementCountChanged, messages, [] {
        if (auto *root = Registry::instance().find<RootTabbarController>())
            root->setUnreadAnnouncementCount(TNMessageService::instance()->unreadAnnouncementCount());
    });
    // A message sent from a chat with a person moves that person's conversation row up.
    TNMessageManager *manager = TNMessageManager::instance();
    QObject::connect(manager, &TNMessageManager::conversationSent, manager,
                     [](const QString &peerID, const QString &preview, qint64 seconds, const QString &kind) {
        if (auto *list = Registry::instance().find<ChatListPageController>())
            list->updateConversation(peerID, preview, seconds, kind, true);
    });
    // Set last, so the root page gets its services only after the registry entries and connections
    // above are in place.
    g_rootPageWired = true;
}

void ServiceWiring::startListeners()
{
    // Without a window there is no first frame to start the client after.
    startMessaging();
    // The listeners come after startMessaging, so the client has been initialised by then even if
    // no frame was drawn.
    TNMessageService::instance()->initMsgListener();
}

RootTabbarController::Services ServiceWiring::rootPageServices()
{
    if (!g_rootPageWired)
        return {};
    RootTabbarController::Services services;
    // The unread flags load once, when the root page is ready.
    services.startMessageManager = [] { TNMessageManager::instance()->init(); };
    services.refreshNotices = [] { refreshNotices(); };
    // The root page reads the session first: that registers it and starts a stored sign-in.
    services.ensureSession = [] {
        // Following comes right after the session is obtained and before its state is read. The
        // page may ask repeatedly, because followSession returns early for a session it already
        // follows.
        Userservice *session = Userservice::instance();
        followSession(session);
        // Stored credentials count as well, so the answer can be true while the sign-in is still
        // under way.
        return session->isLogin() || session->hasStoredCredentials();
    };
    services.checkVersionUpdate = [] { AppUpdateController::instance()->getVersionInfo(); };
    return services;
}
