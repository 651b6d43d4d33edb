/*
 * Runs the AI chat page: it ties the loader, message sending, placement store, drafts and easter
 * egg to what QML sees. The constructor builds these helpers and relays their signals; onInit()
 * reads the route arguments, restores the draft and starts loading, onReady() enters the chat, and
 * onClose() undoes this. A chat id that cannot be read clears m_valid, which keeps the later
 * stages from touching the chat. The field text, its draft, the sheets opened from the page and
 * the background editor are also managed here. Top distance and the bottom panel's state live in
 * shared services, not in this object.
 */
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"

#include <QTimer>
#include <algorithm>

#include "features/aichat/chat_page/ai_chat_tool_sheets.h"
#include "features/aichat/common/aichat_event_bus.h"
#include "features/aichat/common/aichat_queries.h"
#include "features/aichat/stage/official_stage.h"
#include "features/aichat/stage/tn_fake_error.h"
#include "features/aichat/stage/tn_official_easter_egg.h"
#include "foundation/app_util.h"
#include "foundation/language.h"
#include "foundation/tn_logger.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "models/ai_message.h"
#include "models/character_id.h"
#include "services/link/ui_port.h"
#include "services/message_service.h"
#include "services/tn_message_manager.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_emojis_util.h"

namespace {
// Compared with the current route before an invalid chat leaves, so that only this page is popped.
const QString kChatRoute = QStringLiteral("/tn-chat-c2-c-user");
// Written to the debug log when an action is refused during an easter egg; it is not shown to the
// user.
const QString kEasterEggBusy = QStringLiteral("正在播放彩蛋,请稍后再试");

QString tr_(const char *key)
{
    return LanguageConfig::translate(QLatin1String(key));
}
}

// Order matters: the message list exists before the loader and the road, which both receive it.
// Every helper has this controller as its Qt parent and is deleted with it.
TnChat2BotController::TnChat2BotController(QObject *parent) : TNBaseGetXController(parent)
{
    m_messages = new AiChatMessageList(this);
    m_placements = new AiChatPlacementStore(this);
    m_loader = new AiChatLoader(this, m_messages, this);
    // The helpers' change signals are repeated under the controller's own names, so QML can bind
    // to the controller alone.
    connect(m_loader, &AiChatLoader::bgImageUrlChanged, this, &TnChat2BotController::bgImageUrlChanged);
    connect(m_loader, &AiChatLoader::spineAtlasChanged, this, &TnChat2BotController::spineAtlasChanged);
    connect(m_loader, &AiChatLoader::spineSkelonChanged, this, &TnChat2BotController::spineSkelonChanged);
    connect(m_loader, &AiChatLoader::spineXChanged, this, &TnChat2BotController::spineXChanged);
    connect(m_loader, &AiChatLoader::spineYChanged, this, &TnChat2BotController::spineYChanged);
    connect(m_loader, &AiChatLoader::spineScaleChanged, this, &TnChat2BotController::spineScaleChanged);
    connect(m_loader, &AiChatLoader::modelNameChanged, this, &TnChat2BotController::modelNameChanged);
    // Background placement is stored per storyline, so it has to be read again whenever a
    // storyline is applied.
    connect(m_loader, &AiChatLoader::storylineApplied, this, &TnChat2BotController::loadBgSettings);
    m_road = new AiChatMessageRoad(this, m_messages, this);
    m_confirm = new AiChatConfirm(this);
    // A chat without any history starts with an opening request instead of an empty page.
    connect(m_loader, &AiChatLoader::historyEmpty, m_road, &AiChatMessageRoad::sendMsgtoRBTOpenchatting);
    connect(m_road, &AiChatMessageRoad::isRegeneratingChanged, this, &TnChat2BotController::isRegeneratingChanged);
    connect(m_road, &AiChatMessageRoad::loadingChanged, this, &TnChat2BotController::loadingChanged);
    connect(m_road, &AiChatMessageRoad::emotionChanged, this, &TnChat2BotController::emotionChanged);
    connect(m_road, &AiChatMessageRoad::dressChanged, this, &TnChat2BotController::dressChanged);
    connect(m_road, &AiChatMessageRoad::expressionApplied, this, &TnChat2BotController::expressionApplied);
    connect(m_road, &AiChatMessageRoad::ownMessageShown, this, &TnChat2BotController::ownMessageShown);
    m_easterEgg = new TnOfficialEasterEgg(this);
    connect(m_easterEgg, &TnOfficialEasterEgg::fakeErrorChanged, this, &TnChat2BotController::fakeErrorChanged);
    // Lets the road ask about a text before sending without knowing the easter egg class.
    m_road->setPhraseCheck([this](const QString &text) { return m_easterEgg->phraseCheck(text); });
    // These two belong together: the road has the field emptied for a send, and if that send fails
    // restoreUnsent() brings the text back.
    connect(m_road, &AiChatMessageRoad::fieldCleared, this, &TnChat2BotController::clearInputText);
    connect(m_road, &AiChatMessageRoad::sendFailed, this, &TnChat2BotController::restoreUnsent);
    // Shortens the repeated connections below; both ends are parameterless signals.
    const auto forward = [this](void (AiChatPlacementStore::*from)(), void (TnChat2BotController::*to)()) {
        connect(m_placements, from, this, to);
    };
    forward(&AiChatPlacementStore::bgXChanged, &TnChat2BotController::bgXChanged);
    forward(&AiChatPlacementStore::bgYChanged, &TnChat2BotController::bgYChanged);
    forward(&AiChatPlacementStore::bgScaleChanged, &TnChat2BotController::bgScaleChanged);
    forward(&AiChatPlacementStore::localImageXChanged, &TnChat2BotController::localImageXChanged);
    forward(&AiChatPlacementStore::localImageYChanged, &TnChat2BotController::localImageYChanged);
    forward(&AiChatPlacementStore::localImageScaleChanged, &TnChat2BotController::localImageScaleChanged);
    forward(&AiChatPlacementStore::hasLocalImageChanged, &TnChat2BotController::hasLocalImageChanged);
    // The value belongs to the shared TNTODO, so a change made anywhere else must also be
    // announced to this page's bindings.
    connect(TNTODO::instance(), &TNTODO::topdistanceChanged, this, &TnChat2BotController::topDistanceChanged);
    connect(TNMessageManager::instance(), &TNMessageManager::showBottomViewChanged, this,
            &TnChat2BotController::bottomPanelOpenChanged);
}

TnChat2BotController::~TnChat2BotController()
{
}

TNofficialRBTState *TnChat2BotController::officialStage() const
{
    return m_officialStage.data();
}

void TnChat2BotController::setOfficialStage(TNofficialRBTState *stage)
{
    m_officialStage = stage;
}

TNfakeError *TnChat2BotController::fakeError() const
{
    return m_easterEgg->fakeError();
}

double TnChat2BotController::topDistance() const
{
    return TNTODO::instance()->topdistance();
}

void TnChat2BotController::setTopDistance(double v)
{
    TNTODO::instance()->setTopdistance(v);
}

// Builds the "+" panel's entries. Bots and scenes get six, other chats only the history export.
// The ids are the ones runPanelItem() compares against, so a new entry needs a branch there too.
QVariantList TnChat2BotController::panelItems() const
{
    QVariantList items;
    auto add = [&items](const char *id, const char *icon, const char *title) {
        items.append(QVariantMap{{QStringLiteral("id"), QLatin1String(id)},
                                 {QStringLiteral("icon"), QStringLiteral("qrc:/assets/images/") + QLatin1String(icon)},
                                 {QStringLiteral("title"), QLatin1String(title)}});
    };
    // The view model does not exist before onInit(); an empty type then yields the export entry
    // alone.
    const QString type = m_viewModel ? m_viewModel->type() : QString();
    if (type == QLatin1String("bot") || type == QLatin1String("scene")) {
        add("chat_settings", "aichat_background.svg", "chat_settings");
        add("supplementary_setting", "aichat_add_background.svg", "supplementary_setting");
        add("storyline", "aichat_storyline.svg", "storyline");
        add("reset", "aichat_reset.svg", "reset");
        add("archive", "aichat_archive.svg", "archive");
    }
    add("historyExport", "aichat_history_export.svg", "historyExport");
    return items;
}

// --- lifecycle --------------------------------------------------------------------------------

void TnChat2BotController::onInit()
{
    const RouteArguments::Reader args(this);
    const QString id = args.value(QStringLiteral("id")).toString();
    const QString type = args.value(QStringLiteral("type")).toString();
    m_viewModel = new TnChat2BotViewModel(id, type, args.value(QStringLiteral("avatar")).toString(),
                                          args.value(QStringLiteral("showName")).toString(), this);
    m_viewModel->setUserId(userId());
    // The context and the stores below are set before anything loads, because they depend on the
    // user, the type and the chat key.
    m_messages->setContext(type, userId());
    m_drafts = std::make_unique<AiChatDraftStore>(userId(), type, m_viewModel->chatKey());
    m_placements->setChat(type, id, m_viewModel->chatKey());
    m_loader->setViewModel(m_viewModel);
    m_road->setViewModel(m_viewModel);

    // Characters and scenes are addressed by number; anything else opens no chat.
    if (type != QLatin1String("user") && !CharacterId::read(id)) {
        // Makes sendMsg(), onReady() and the draft part of onClose() do nothing for a chat that
        // was never opened.
        m_valid = false;
        UiPort::instance()->toast(tr_("aichat_invalid_chat"));
        TNBaseGetXController::onInit();
        QPointer<TnChat2BotController> self(this);
        // Leaving waits for the next turn of the event loop, so the page is not popped from inside
        // its own initialisation. By then the user may have gone elsewhere, so the page leaves
        // only if it is still open and on top; otherwise back() would close somebody else's page.
        QTimer::singleShot(0, this, [self] {
            if (self && !self->isClosed() && Navigator::instance()->currentRoute() == kChatRoute
                && Navigator::instance()->controllerOf(Navigator::instance()->topPageId()) == self)
                Navigator::instance()->back();
        });
        return;
    }

    m_viewModel->getLocalConfigs();
    TNBaseGetXController::onInit();
    m_road->start();
    // The draft is read before anything waits, so typing starts on top of it.
    getInputTextDraft();
    // Each text change restarts this single-shot timer, so the draft is written once typing has
    // paused, not at every key. It is connected after the draft was restored, so restoring does
    // not trigger a write.
    m_draftPause.setSingleShot(true);
    m_draftPause.setInterval(kDraftPauseMs);
    connect(&m_draftPause, &QTimer::timeout, this, &TnChat2BotController::setInputTextDraft);
    connect(this, &TnChat2BotController::inputTextChanged, &m_draftPause, qOverload<>(&QTimer::start));

    const bool aiChat = type == QLatin1String("bot") || type == QLatin1String("scene");
    // Plain user chats have no local image or placement to restore.
    if (aiChat) {
        connect(EventBus::instance(), &EventBus::botImageChanged, this, &TnChat2BotController::onBotImageChanged);
        checkLocalImage();
        loadPositionAndScale();
    }
    // An official bot starts with its own name as the storyline name.
    if (m_viewModel->isOfficial()) {
        m_loader->getOfficialBotExp();
        m_viewModel->setStoryLineName(m_viewModel->showName());
    }
    if (aiChat) {
        QPointer<TnChat2BotController> self(this);
        // The mode list and history are requested only after the skin and storyline request calls
        // back. Other chat types have no storyline to wait for and ask for their history at once.
        m_loader->getSkinAndStoryLine([self] {
            if (!self)
                return;
            self->m_loader->getModeList();
            self->m_loader->getHistory();
        });
    } else {
        m_loader->getHistory();
    }
}

bool TnChat2BotController::bottomPanelOpen() const
{
    return TNMessageManager::instance()->showBottomView();
}

void TnChat2BotController::setBottomPanelOpen(bool open)
{
    TNMessageManager::instance()->setShowBottomView(open);
}

void TnChat2BotController::onReady()
{
    if (!m_valid)
        return;
    QPointer<TnChat2BotController> self(this);
    // Picked emojis go to whichever page registered here; onClose() clears the registration again.
    TNEmojisUtil::instance()->setEmojiClick(this, [self](const QString &emoji) {
        if (self)
            self->addToField(emoji);
    });
    TNMessageManager *manager = TNMessageManager::instance();
    manager->init();
    // Paired with leaveChat() in onClose(). The unread mark is removed in the same step, since
    // opening the chat counts as reading it.
    manager->enterChatWithUser(m_viewModel->type(), m_viewModel->id(), TNMessageManager::ChatKind::c2b, {}, {}, this);
    manager->changeUnreadItem(AIMessageFormat::unreadKey(m_viewModel->type(), m_viewModel->id()), false);
}

// Appends at the end of the field, not at the cursor. If the result is over the limit,
// setFieldText() keeps the old text, and the signal then simply repeats it.
void TnChat2BotController::addToField(const QString &text)
{
    setFieldText(m_fieldText + text);
    emit fieldTextReplaced(m_fieldText);
}

// Takes down what onInit() and onReady() set up. The sheet list is emptied before the sheets are
// dismissed, so nothing works from a list that is being walked. The base class comes last.
void TnChat2BotController::onClose()
{
    // Sheets of this page go with it (their own destructors close any loading overlay).
    for (int sheet : std::exchange(m_sheets, {}))
        TNbottomsheet::instance()->dismiss(sheet);
    if (m_viewModel)
        m_viewModel->onClose();
    // An invalid chat registered no emoji handler, entered no chat and has no draft worth keeping.
    if (m_valid) {
        // The pending timer is stopped and the draft written directly, so text typed within the
        // last pause is not lost.
        m_draftPause.stop();
        setInputTextDraft();
        TNEmojisUtil::instance()->clearEmojiClick(this);
        TNMessageManager::instance()->leaveChat(this);
    }
    m_road->stop();
    m_easterEgg->stop();
    TNBaseGetXController::onClose();
}

void TnChat2BotController::configAppLifeCycleResumed()
{
    TNMessageService::instance()->checkImLoginStatus();
}

// Fills the field from the stored draft and tells QML through fieldTextReplaced, because the
// visible field does not follow m_fieldText by itself.
void TnChat2BotController::getInputTextDraft()
{
    const QString draft = m_drafts->read();
    // Only into an empty field: what the user typed meanwhile stays.
    if (m_fieldText.isEmpty() && !draft.isEmpty()) {
        m_fieldText = draft;
        setInputText(draft);
        emit fieldTextReplaced(draft);
    }
}

// Also runs with empty text, which is how an emptied field replaces an old draft. The store is
// missing until onInit() has created it.
void TnChat2BotController::setInputTextDraft()
{
    if (m_drafts)
        m_drafts->write(m_inputText);
}

// Entry point for text typed in QML. m_fieldText and the input text are changed together; the
// latter's change signal starts the draft timer.
void TnChat2BotController::setFieldText(const QString &text)
{
    if (!AiChatRules::fitsInputLimit(text)) {
        // Text over the limit is not cut. The previous text is sent back, so the visible field
        // reverts to what is held here.
        emit fieldTextReplaced(m_fieldText);
        return;
    }
    m_fieldText = text;
    setInputText(text);
}

// --- set-up -----------------------------------------------------------------------------------

void TnChat2BotController::clearInputText()
{
    // Emptying the input text also restarts the draft timer, so a sent message does not come back
    // later as a draft.
    m_fieldText.clear();
    setInputText(QString());
    emit fieldTextReplaced(QString());
}

// Called when a send fails after the field was cleared. The text returns to the field only if that
// is still empty, so nothing typed since is overwritten.
void TnChat2BotController::restoreUnsent(const QString &text)
{
    UiPort::instance()->toast(tr_("aichat_send_failed"));
    if (m_fieldText.isEmpty()) {
        m_fieldText = text;
        setInputText(text);
        emit fieldTextReplaced(text);
        return;
    }
    // The field holds new text: the unsent one stays as a bubble that can be sent again.
    m_road->keepUnsent(text);
}

// Sends the field as it stands and does not clear it here; the road signals fieldCleared for that.
// The keyboard focus is dropped even if an easter egg then blocks the send, and the text stays in
// the field.
void TnChat2BotController::sendMsg()
{
    if (!m_valid)
        return;
    emit focusDropped();
    if (m_isPlayingEasterEgg) {
        Log::d(kEasterEggBusy);
        return;
    }
    m_road->send(m_fieldText);
}

// --- cells ------------------------------------------------------------------------------------

void TnChat2BotController::copyContent(int row)
{
    // The row comes from a QML cell and may no longer exist if the list has changed since.
    if (row < 0 || row >= m_messages->count())
        return;
    TNAppUtil::setDataToClipboard(m_messages->at(row).content);
    UiPort::instance()->toast(tr_("copy_success"));
}

// Puts the speaker's name into the field so that the next message can address them.
void TnChat2BotController::addressSpeaker(int row)
{
    if (row < 0 || row >= m_messages->count())
        return;
    addToField(m_messages->at(row).nickName);
}

// --- export -----------------------------------------------------------------------------------

void TnChat2BotController::exportChatHistory()
{
    QList<AiChatRecord> oldestFirst;
    // The list holds the newest message at row 0, so it is walked backwards. Messages that failed
    // to send are left out: with rows 0 to 2 and row 1 failed, the export gets row 2, then row 0.
    for (int i = m_messages->count() - 1; i >= 0; --i)
        if (!m_messages->at(i).sendFailed)
            oldestFirst.append(m_messages->at(i));
    if (!m_viewModel->exportChatHistory(oldestFirst, userId(), AiChatSession::userName())) {
        UiPort::instance()->toast(tr_("save_failed"));
        return;
    }
    QPointer<TnChat2BotController> self(this);
    // Shown only after the export has succeeded. Both buttons must close the dialog themselves,
    // and the first one does so before opening the export page, so the dialog does not stay above
    // it.
    m_confirm->show(
        QStringLiteral("warning"), QStringLiteral("chatHistorySaved"), QStringLiteral("goToView"),
        QStringLiteral("ack"), false,
        [self] {
            if (!self)
                return;
            self->m_confirm->close();
            UiPort::instance()->openRoute(QStringLiteral("/chat-history-export"));
        },
        [self] {
            if (self)
                self->m_confirm->close();
        });
}

// --- background ---------------------------------------------------------------------------------

void TnChat2BotController::loadBgSettings()
{
    m_placements->loadBgSettings(m_viewModel->storyLineIndex());
}

void TnChat2BotController::saveBgSettings()
{
    m_placements->saveBgSettings(m_viewModel->storyLineIndex());
}

// --- page actions -------------------------------------------------------------------------------

void TnChat2BotController::toChatSetting()
{
    if (m_isPlayingEasterEgg) {
        Log::d(kEasterEggBusy);
        return;
    }
    UiPort::instance()->openRoute(QStringLiteral("/chat-setting"),
                                   QVariantMap{{QStringLiteral("chatType"), m_viewModel->type()},
                                               {QStringLiteral("id"), m_viewModel->id()},
                                               {QStringLiteral("avatar"), m_viewModel->avatar()},
                                               {QStringLiteral("nick"), m_viewModel->showName()}});
}

void TnChat2BotController::hideBottomPannelView()
{
    setBottomPanelOpen(false);
}

// The panel cannot be toggled while an easter egg plays or a reply is being regenerated.
// hideBottomPannelView() has no such condition and can close it at any time.
void TnChat2BotController::toggleBottomPanel()
{
    if (m_isPlayingEasterEgg) {
        Log::d(kEasterEggBusy);
        return;
    }
    if (m_road->isRegenerating())
        return;
    TNMessageManager::instance()->showOrHidebottomView();
}

// Runs the entry tapped in the "+" panel. The panel closes first, except for the storyline entry,
// which leaves it open. Ids that match no branch do nothing more.
void TnChat2BotController::runPanelItem(const QString &id)
{
    if (id != QLatin1String("storyline"))
        setBottomPanelOpen(false);
    if (id == QLatin1String("historyExport")) {
        exportChatHistory();
    } else if (id == QLatin1String("storyline")) {
        // Official bots have a biography list; other chats get the storyline page, which takes its
        // settings in a nested map and also needs to know whether the user is the author.
        if (m_viewModel->isOfficial())
            UiPort::instance()->openRoute(QStringLiteral("/role-biography-list"),
                                           QVariantMap{{QStringLiteral("botID"), m_viewModel->id()},
                                                       {QStringLiteral("skin"), m_viewModel->storyLineIndex()}});
        else
            UiPort::instance()->openRoute(
                QStringLiteral("/chat-storyline-page"),
                QVariantMap{{QStringLiteral("chat_storyline_config"),
                             QVariantMap{{QStringLiteral("fromChatSetting"), false},
                                         {QStringLiteral("botID"), m_viewModel->id()},
                                         {QStringLiteral("isAuthor"), m_isAuthor}}},
                            {QStringLiteral("type"), m_viewModel->type()}});
    } else if (id == QLatin1String("archive")) {
        keepSheet(TNBottomSheetArchive::show(m_viewModel));
    } else if (id == QLatin1String("supplementary_setting")) {
        QPointer<TnChat2BotController> self(this);
        // The chooser opens the supplementary sheet later, after its own id was returned, so that
        // second id arrives through this callback and is kept as well.
        keepSheet(TNBottomSheetBackSettingChoose::show(m_viewModel, [self](int sheet) {
            if (self)
                self->keepSheet(sheet);
        }));
    } else if (id == QLatin1String("chat_settings")) {
        keepSheet(TNbottomSheetChatBackSetting::show(this));
    } else if (id == QLatin1String("reset")) {
        keepSheet(TNBootomSheetRest::show(this));
    }
}

// Remembers a sheet so that onClose() can dismiss it, and drops those already closed so the list
// does not grow. With 3 and 5 kept, 3 closed and 8 new, the list becomes 5 and 8. An id of 0 or
// less is not added.
void TnChat2BotController::keepSheet(int id)
{
    QList<int> open;
    for (int sheet : std::as_const(m_sheets))
        if (TNbottomsheet::instance()->isOpen(sheet))
            open.append(sheet);
    if (id > 0)
        open.append(id);
    m_sheets = open;
}

void TnChat2BotController::openModeSheet()
{
    if (m_isPlayingEasterEgg) {
        Log::d(kEasterEggBusy);
        return;
    }
    // A chat with a user has no AI model or reply mode to choose.
    if (m_viewModel->type() == QLatin1String("user"))
        return;
    keepSheet(TNBottomSheetModeSwitch::show(this));
}

void TnChat2BotController::openReplyOrder()
{
    // Reply order has a meaning only where several characters can answer, so other chat types are
    // ignored.
    if (m_viewModel->type() != QLatin1String("scene"))
        return;
    keepSheet(TNReplySetting::show(this));
}

// Returns whether the editor was opened. Editing the local image needs one to exist; without it
// the user gets a message and the state stays as it was.
bool TnChat2BotController::openBgEditor(bool localImage)
{
    if (localImage && !hasLocalImage()) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("noCustomBackgroundImage")));
        return false;
    }
    setBottomPanelOpen(false);
    // The target is chosen before the editor is shown, so it opens on the right placement.
    setIsEditingLocalImage(localImage);
    setShowBgEditor(true);
    return true;
}

// Moves either the local image or the chat's background, depending on the editing flag. Changes
// show at once but are stored only by editorConfirm().
void TnChat2BotController::editorDrag(double dx, double dy)
{
    if (m_isEditingLocalImage) {
        const auto p = AiChatRules::dragPlacement({localImageX(), localImageY(), localImageScale()}, dx, dy, false);
        setLocalImageX(p.x);
        setLocalImageY(p.y);
        return;
    }
    const bool stage = m_viewModel->isOfficial();
    // Background values are held as text, so they are converted to numbers for the calculation and
    // back to text below.
    const auto p = AiChatRules::dragPlacement({bgX().toDouble(), bgY().toDouble(), bgScale().toDouble()}, dx, dy, stage);
    setBgX(AiChatRules::decimalText(p.x));
    setBgY(AiChatRules::decimalText(p.y));
}

void TnChat2BotController::editorScale(double scale)
{
    // Only the scale of the result is used; the zero offsets are fillers, and the real position is
    // left alone.
    const auto p = AiChatRules::clampPlacement({0, 0, scale}, false);
    if (m_isEditingLocalImage)
        setLocalImageScale(p.scale);
    else
        setBgScale(AiChatRules::decimalText(p.scale));
}

// Clamped like editorScale(), so the control shows a value within its range even if the stored
// scale lies outside it.
double TnChat2BotController::editorScaleValue() const
{
    const double v = m_isEditingLocalImage ? localImageScale() : bgScale().toDouble();
    return AiChatRules::clampPlacement({0, 0, v}, false).scale;
}

// Resets only what is being edited, to scale 1 without offset. This is still a preview: cancelling
// brings the stored placement back.
void TnChat2BotController::editorRestoreDefault()
{
    if (m_isEditingLocalImage) {
        setLocalImageX(0);
        setLocalImageY(0);
        setLocalImageScale(1);
    } else {
        setBgScale(QStringLiteral("1"));
        setBgX(QStringLiteral("0"));
        setBgY(QStringLiteral("0"));
    }
}

void TnChat2BotController::editorConfirm()
{
    // The flag decides which placement is saved, so it may be reset only afterwards.
    if (m_isEditingLocalImage)
        savePositionAndScale();
    else
        saveBgSettings();
    setShowBgEditor(false);
    setIsEditingLocalImage(false);
}

void TnChat2BotController::editorCancel()
{
    // Drags have already changed the live values, so cancelling means reading the stored ones
    // again. This too must happen before the flag is reset.
    if (m_isEditingLocalImage)
        loadPositionAndScale();
    else
        loadBgSettings();
    setShowBgEditor(false);
    setIsEditingLocalImage(false);
}

void TnChat2BotController::setScaleFactor(double value)
{
    // Held within 0 and 250, so 260 becomes 250. The same limited value is applied and saved.
    const double v = std::clamp(AiChatRules::roundToTenth(value), 0.0, 250.0);
    TNTODO::instance()->setScaleFactor(v);
    TNTODO::instance()->saveScaleFactor(v);
}

void TnChat2BotController::setMaxEffect(double value)
{
    // Works like setScaleFactor(), with 50 as the upper end.
    const double v = std::clamp(AiChatRules::roundToTenth(value), 0.0, 50.0);
    TNTODO::instance()->setMaxEffect(v);
    TNTODO::instance()->saveMaxEffect(v);
}

void TnChat2BotController::toggleTimeShow()
{
    TNTODO::instance()->saveTimeShow(!TNTODO::instance()->timeShow());
}

void TnChat2BotController::backToRoot()
{
    // Leaving is blocked while an easter egg plays.
    if (m_isPlayingEasterEgg)
        return;
    Navigator::instance()->untilFirst();
}

// Takes one step per press: editor, then panel, then leaving the chat. It returns true on each
// path, also when an easter egg keeps backToRoot() from leaving, so the press counts as handled.
bool TnChat2BotController::systemBack()
{
    // The back key leaves the placement editor first, as its cancel button does.
    if (showBgEditor()) {
        editorCancel();
        return true;
    }
    // An open "+" panel closes first, as a tap beside it does.
    if (bottomPanelOpen()) {
        setBottomPanelOpen(false);
        return true;
    }
    backToRoot();
    return true;
}

// --- history sheet --------------------------------------------------------------------------------

void TnChat2BotController::dragUpdate(double S, double H, double B, double d)
{
    if (m_viewModel->type() == QLatin1String("user"))
        return;
    // The rules compute the new distance from the current one and this movement. Their list
    // decision is optional; when it is absent, the list keeps its present visibility.
    const auto step = AiChatRules::dragUpdate(TNTODO::instance()->topdistance(), S, H, B, d);
    setTopDistance(step.topDistance);
    if (step.showList)
        setShowHistoryList(*step.showList);
}

void TnChat2BotController::dragEnd(double H, double B)
{
    if (m_viewModel->type() == QLatin1String("user"))
        return;
    // On release the rules choose the resting distance from where the drag stopped; no movement is
    // passed in.
    const auto step = AiChatRules::dragEnd(TNTODO::instance()->topdistance(), H, B);
    setTopDistance(step.topDistance);
    if (step.showList)
        setShowHistoryList(*step.showList);
}

// Decides from the distance already held in TNTODO whether the list starts visible. Unlike the
// drag handlers it does not move the sheet, and clearing the first-build flag records that this
// has been done.
void TnChat2BotController::checkInitialDragPosition(double H, double B)
{
    setIsFirstHistoryBuild(false);
    setShowHistoryList(AiChatRules::initialShowList(TNTODO::instance()->topdistance(), H, B));
}
