#include "features/aichat/chat_page/tn_chat2_bot_controller.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTimer>

#include "features/aichat/common/aichat_event_bus.h"
#include "foundation/app_util.h"
#include "models/ai_message.h"
#include "models/app_constants.h"
#include "models/character_id.h"
#include "models/official_bot_models.h"
#include "models/tn_json.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_click_limit.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_logger.h"
#include "foundation/tn_clock.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "models/app_constants.h"
#include "services/message_service.h"
#include "services/tn_message_manager.h"
#include "features/aichat/common/aichat_queries.h"
#include "services/link/ui_port.h"
#include "ui/tn_emojis_util.h"

namespace {
const QString kChatRoute = QStringLiteral("/tn-chat-c2-c-user");
const QString kEasterEggBusy = QStringLiteral("正在播放彩蛋,请稍后再试");

QString tr_(const char *key)
{
    return LanguageConfig::translate(QLatin1String(key));
}

// A number from a JSON value or numeric text, with a default.
double numberOr(const QJsonValue &v, double fallback)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return fallback;
}
}

TnChat2BotController::TnChat2BotController(QObject *parent) : TNBaseGetXController(parent)
{
    m_messages = new AiChatMessageList(this);
    m_placements = new AiChatPlacementStore(this);
    m_loader = new AiChatLoader(this, m_messages, this);
    connect(m_loader, &AiChatLoader::bgImageUrlChanged, this, &TnChat2BotController::bgImageUrlChanged);
    connect(m_loader, &AiChatLoader::spineAtlasChanged, this, &TnChat2BotController::spineAtlasChanged);
    connect(m_loader, &AiChatLoader::spineSkelonChanged, this, &TnChat2BotController::spineSkelonChanged);
    connect(m_loader, &AiChatLoader::spineXChanged, this, &TnChat2BotController::spineXChanged);
    connect(m_loader, &AiChatLoader::spineYChanged, this, &TnChat2BotController::spineYChanged);
    connect(m_loader, &AiChatLoader::spineScaleChanged, this, &TnChat2BotController::spineScaleChanged);
    connect(m_loader, &AiChatLoader::modelNameChanged, this, &TnChat2BotController::modelNameChanged);
    connect(m_loader, &AiChatLoader::storylineApplied, this, &TnChat2BotController::loadBgSettings);
    connect(m_loader, &AiChatLoader::historyEmpty, this, &TnChat2BotController::sendMsgtoRBTOpenchatting);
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
    connect(TNTODO::instance(), &TNTODO::topdistanceChanged, this, &TnChat2BotController::topDistanceChanged);
    connect(TNMessageManager::instance(), &TNMessageManager::showBottomViewChanged, this,
            &TnChat2BotController::bottomPanelOpenChanged);
}

TnChat2BotController::~TnChat2BotController()
{
    if (m_observedLink)
        m_observedLink->removeMessageObserver(this);
}

double TnChat2BotController::topDistance() const
{
    return TNTODO::instance()->topdistance();
}

void TnChat2BotController::setTopDistance(double v)
{
    TNTODO::instance()->setTopdistance(v);
}

QVariantList TnChat2BotController::panelItems() const
{
    QVariantList items;
    auto add = [&items](const char *id, const char *icon, const char *title) {
        items.append(QVariantMap{{QStringLiteral("id"), QLatin1String(id)},
                                 {QStringLiteral("icon"), QStringLiteral("qrc:/assets/images/") + QLatin1String(icon)},
                                 {QStringLiteral("title"), QLatin1String(title)}});
    };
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
    const QVariantMap args = arguments();
    const QString id = args.value(QStringLiteral("id")).toString();
    const QString type = args.value(QStringLiteral("type")).toString();
    m_viewModel = new TnChat2BotViewModel(id, type, args.value(QStringLiteral("avatar")).toString(),
                                          args.value(QStringLiteral("showName")).toString(), this);
    m_viewModel->setUserId(userId());
    m_messages->setContext(type, userId());
    m_drafts = std::make_unique<AiChatDraftStore>(type, m_viewModel->chatKey());
    m_placements->setChat(type, id, m_viewModel->chatKey());
    m_loader->setViewModel(m_viewModel);

    // Characters and scenes are addressed by number; anything else opens no chat.
    if (type != QLatin1String("user") && !CharacterId::read(id)) {
        m_valid = false;
        UiPort::instance()->toast(tr_("aichat_invalid_chat"));
        TNBaseGetXController::onInit();
        QPointer<TnChat2BotController> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && !self->isClosed() && Navigator::instance()->currentRoute() == kChatRoute
                && Navigator::instance()->controllerOf(Navigator::instance()->topPageId()) == self)
                Navigator::instance()->back();
        });
        return;
    }

    m_viewModel->getLocalConfigs();
    TNBaseGetXController::onInit();
    m_observedLink = ServiceLink::instance();
    m_observedLink->addMessageObserver(this, this);
    // The draft is read before anything waits, so typing starts on top of it.
    getInputTextDraft();

    const bool aiChat = type == QLatin1String("bot") || type == QLatin1String("scene");
    if (aiChat) {
        connect(EventBus::instance(), &EventBus::botImageChanged, this, &TnChat2BotController::onBotImageChanged);
        checkLocalImage();
        loadPositionAndScale();
    }
    if (m_viewModel->isOfficial()) {
        m_loader->getOfficialBotExp();
        m_viewModel->setStoryLineName(m_viewModel->showName());
    }
    if (aiChat) {
        QPointer<TnChat2BotController> self(this);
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
    TNEmojisUtil::instance()->setEmojiClick(this, [self](const QString &emoji) {
        if (self)
            self->addToField(emoji);
    });
    TNMessageManager *manager = TNMessageManager::instance();
    manager->init();
    manager->enterChatWithUser(m_viewModel->type(), m_viewModel->id(), TNMessageManager::ChatKind::c2b, {}, {}, this);
    manager->changeUnreadItem(AIMessageFormat::unreadKey(m_viewModel->type(), m_viewModel->id()), false);
}

void TnChat2BotController::addToField(const QString &text)
{
    setFieldText(m_fieldText + text);
    emit fieldTextReplaced(m_fieldText);
}

void TnChat2BotController::onClose()
{
    if (m_viewModel)
        m_viewModel->onClose();
    if (m_valid) {
        setInputTextDraft();
        TNEmojisUtil::instance()->clearEmojiClick(this);
        TNMessageManager::instance()->leaveChat(this);
    }
    if (m_observedLink)
        m_observedLink->removeMessageObserver(this);
    m_observedLink.clear();
    TNBaseGetXController::onClose();
}

void TnChat2BotController::configAppLifeCycleResumed()
{
    TNMessageService::instance()->checkImLoginStatus();
}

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

void TnChat2BotController::setInputTextDraft()
{
    if (m_drafts)
        m_drafts->write(m_inputText);
}

void TnChat2BotController::setFieldText(const QString &text)
{
    if (!AiChatRules::fitsInputLimit(text)) {
        emit fieldTextReplaced(m_fieldText);
        return;
    }
    m_fieldText = text;
    setInputText(text);
}

// --- set-up -----------------------------------------------------------------------------------

void TnChat2BotController::sendMsgtoRBTOpenchatting()
{
    Log::d(QStringLiteral("sendMsgtoRBT /openChatting "));
    ServiceLink::instance()->sendBotMsg(m_viewModel->type(), m_viewModel->id(), AIMessageFormat::openChatting,
                                         m_viewModel->replyIds(), this, {});
}

// --- sending ----------------------------------------------------------------------------------

void TnChat2BotController::clearInputText()
{
    m_fieldText.clear();
    setInputText(QString());
    emit fieldTextReplaced(QString());
}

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
    m_messages->prepend(unsentBubble(text));
}

AiChatRecord TnChat2BotController::unsentBubble(const QString &text)
{
    return AiChatRules::unsentRecord(QStringLiteral("unsent-") + QString::number(++m_failedCounter), text, userAvatar(),
                                     userId(), TNClock::nowMs(), m_viewModel->id(), m_viewModel->type());
}

void TnChat2BotController::sendMsg()
{
    if (!m_valid)
        return;
    emit focusDropped();
    if (m_isPlayingEasterEgg) {
        Log::d(kEasterEggBusy);
        return;
    }
    if (m_isRegenerating)
        return;
    const QString text = m_fieldText;
    switch (AiChatRules::decideSend(text, m_viewModel->continueBtnOpen())) {
    case AiChatRules::SendDecision::Nothing:
        return;
    case AiChatRules::SendDecision::ConfirmCommand:
        confirmCommand(text);
        return;
    case AiChatRules::SendDecision::Send:
        break;
    }
    clearInputText();
    sendMsgtoRBT(text);
}

void TnChat2BotController::confirmCommand(const QString &text)
{
    if (text == AIMessageFormat::regenerate) {
        if (AiChatRules::showRegenerateRow(m_messages->items(), 0, m_viewModel->type(), userId())) {
            clearInputText();
            askRegenerate(m_messages->at(0).msgID);
        } else {
            UiPort::instance()->toast(tr_("aichat_nothing_to_regenerate"));
        }
        return;
    }
    if (text == AIMessageFormat::openChatting) {
        QPointer<TnChat2BotController> self(this);
        showConfirm(QStringLiteral("warning"), QStringLiteral("aichat_confirm_open_chatting"), QStringLiteral("ack"),
                    QStringLiteral("cancel"), true, [self] {
                        if (!self)
                            return;
                        self->closeConfirm();
                        self->clearInputText();
                        self->sendMsgtoRBTOpenchatting();
                    });
        return;
    }
    if (text == AIMessageFormat::resetStart && m_viewModel->type() == QLatin1String("scene")) {
        UiPort::instance()->toast(tr_("aichat_command_unavailable"));
        return;
    }
    clearInputText();
    sendMsgtoRBTReset(text);
}

void TnChat2BotController::sendMsgtoRBT(const QString &text)
{
    const QString type = m_viewModel->type();
    const QString id = m_viewModel->id();
    QPointer<TnChat2BotController> self(this);
    ServiceLink::instance()->sendBotMsg(type, id, text, AiChatRules::botListFor(text, m_viewModel->replyIds()), this,
                                         [self, text](const TNImResult<> &result) {
                                             const bool ok = result.ok();
                                             if (self && !ok)
                                                 self->restoreUnsent(text);
                                         });
}

void TnChat2BotController::resendFailed(int row)
{
    if (row < 0 || row >= m_messages->count() || !m_messages->at(row).sendFailed)
        return;
    const QString text = m_messages->at(row).content;
    m_messages->removeAt(row);
    QPointer<TnChat2BotController> self(this);
    ServiceLink::instance()->sendBotMsg(m_viewModel->type(), m_viewModel->id(), text,
                                         AiChatRules::botListFor(text, m_viewModel->replyIds()), this,
                                         [self, text](const TNImResult<> &result) {
                                             const bool ok = result.ok();
                                             if (!self || ok)
                                                 return;
                                             self->m_messages->prepend(self->unsentBubble(text));
                                             UiPort::instance()->toast(tr_("aichat_send_failed"));
                                         });
}

void TnChat2BotController::sendMsgtoRBTReset(const QString &command)
{
    Log::d(QStringLiteral("sendMsgtoRBT /reset "));
    QPointer<TnChat2BotController> self(this);
    showConfirm(QStringLiteral("warning"), QStringLiteral("resetMemoryConfirm"), QStringLiteral("ack"),
                QStringLiteral("cancel"), true, [self, command] {
                    if (!self)
                        return;
                    ServiceLink::instance()->sendBotMsg(self->m_viewModel->type(), self->m_viewModel->id(), command,
                                                         std::nullopt, self, [self](const TNImResult<> &result) {
                                             const bool ok = result.ok();
                                                             if (!self)
                                                                 return;
                                                             self->closeConfirm();
                                                             if (!ok)
                                                                 UiPort::instance()->toast(tr_("aichat_reset_failed"));
                                                         });
                });
}

// --- regenerate -------------------------------------------------------------------------------

void TnChat2BotController::askRegenerate(const QString &msgID)
{
    const int row = m_messages->indexOf(msgID);
    if (row < 0 || msgID.isEmpty())
        return;
    const QString content = m_messages->at(row).content;
    QPointer<TnChat2BotController> self(this);
    showConfirm(QStringLiteral("regenerate"), QStringLiteral("confirmRegenerateMessage"), QStringLiteral("ack"),
                QStringLiteral("cancel"), true, [self, msgID, content] {
                    if (self)
                        self->sendMsgtoRBTregenerate(msgID, content);
                });
}

void TnChat2BotController::sendMsgtoRBTregenerate(const QString &msgIDArg, const QString &contentArg)
{
    const QString msgID = msgIDArg;
    const QString content = contentArg;
    Log::d(QStringLiteral("sendMsgtoRBT /regenerate "));
    int found = -1, matches = 0;
    for (int i = 0; i < m_messages->count(); ++i) {
        if (m_messages->at(i).msgID == msgID) {
            found = i;
            ++matches;
        }
    }
    if (matches != 1 || msgID.isEmpty()) {
        closeConfirm();
        return;
    }
    AiChatRecord r = m_messages->at(found);
    m_regenerateBackup = r.content;
    m_regenerateHadAlternative = r.hasAlternative;
    r.content = tr_("regenerating");
    r.regenerating = true;
    m_messages->replaceAt(found, r);
    setIsRegenerating(true);
    m_regenerateMsgID = msgID;
    m_regenerateContent = content;
    closeConfirm();
    QPointer<TnChat2BotController> self(this);
    ServiceLink::instance()->sendBotMsg(m_viewModel->type(), m_viewModel->id(), AIMessageFormat::regenerate,
                                         std::nullopt, this, [self](const TNImResult<> &result) {
                                             const bool ok = result.ok();
                                             if (!self || ok)
                                                 return;
                                             // Nothing was sent: the reply comes back as it was.
                                             self->cancelregenerate();
                                             UiPort::instance()->toast(tr_("aichat_send_failed"));
                                         });
}

void TnChat2BotController::sendMsgtoRBTregenerateRecieve(const AiChatRecord &record)
{
    AiChatRecord fresh = record;
    fresh.hasAlternative = true;
    fresh.regenerating = false;
    setIsRegenerating(false);
    const int row = m_messages->indexOf(m_regenerateMsgID);
    if (row < 0) {
        // The list was reloaded meanwhile: the answer is simply the newest reply.
        fresh.hasAlternative = false;
        m_messages->prepend(fresh);
        return;
    }
    m_messages->replaceAt(row, fresh);
}

void TnChat2BotController::cancelregenerate()
{
    setIsRegenerating(false);
    const int row = m_messages->indexOf(m_regenerateMsgID);
    if (row < 0)
        return;
    // The refused regenerate leaves the reply as it was.
    AiChatRecord r = m_messages->at(row);
    r.content = m_regenerateBackup;
    r.regenerating = false;
    r.hasAlternative = m_regenerateHadAlternative;
    m_messages->replaceAt(row, r);
}

void TnChat2BotController::sendMsgtoRBTregenerateSelect(const QString &msgIDArg, const QString &contentArg)
{
    // Copies: the arguments may refer into the list, which changes below.
    const QString msgID = msgIDArg;
    const QString content = contentArg;
    if (!ClickUtil::checkInterval(ClickUtil::regenerateSelectKey)) {
        UiPort::instance()->toast(tr_("clickTooFast"));
        return;
    }
    const int row = m_messages->indexOf(msgID);
    if (row < 0)
        return;
    const QString shown = m_regenerateContent;
    AiChatRecord r = m_messages->at(row);
    r.hasAlternative = true;
    r.regenerating = false;
    r.content = shown;
    m_messages->replaceAt(row, r);
    setIsRegenerating(false);
    m_regenerateMsgID.clear();
    QPointer<TnChat2BotController> self(this);
    AiChatQueries::editHistory(m_viewModel->kindCode(), m_viewModel->id(), m_viewModel->storyLineIndex(), msgID, shown,
        this, [self, msgID, content](const TNRespones<> &resp) {
            if (!self)
                return;
            if (resp.isSuccess) {
                self->m_regenerateContent = content;
                return;
            }
            AiChatQueries::showError(resp);
            // The service kept the other answer: show it again.
            const int at = self->m_messages->indexOf(msgID);
            if (at >= 0) {
                AiChatRecord back = self->m_messages->at(at);
                back.content = content;
                self->m_messages->replaceAt(at, back);
            }
        });
}

// --- instant messages -------------------------------------------------------------------------

void TnChat2BotController::imSendMessageCallback(const TNV2MessagModelPtr &record)
{
    if (!m_valid || !record)
        return;
    const AiChatRecord echo = AiChatRules::recordOfEcho(*record);
    if (!AiChatRules::echoBelongs(echo, m_viewModel->type(), m_viewModel->id()))
        return;
    m_messages->prepend(echo);
}

void TnChat2BotController::imRecivedMessage(const V2TimMessage &message)
{
    if (!m_valid)
        return;
    const QString text = message.textElem ? message.textElem->text : QString();
    const QString type = m_viewModel->type();
    if (message.sender == m_viewModel->id()) {
        if (type == QLatin1String("user")) {
            AiChatRecord r;
            r.msgID = message.msgID;
            r.content = text;
            r.avatar = m_viewModel->avatar();
            r.sender = message.sender;
            r.time = message.timestamp.value_or(0);
            r.status = message.status.value_or(0);
            m_messages->prepend(r);
        }
        return;
    }
    if (message.elemType != 1 || message.userID != AIMessageFormat::aiAccount()
        || message.sender != AIMessageFormat::aiAccount())
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return;
    if (type == QLatin1String("bot")) {
        const auto reply = AiChatRules::parseCharacterReply(doc.object());
        if (!reply || !AiChatRules::replyBelongs(*reply, type, m_viewModel->id()))
            return;
        if (reply->contentType == QLatin1String("3")) {
            if (m_isRegenerating)
                cancelregenerate();
            return;
        }
        if (m_viewModel->isOfficial()) {
            m_viewModel->setOfficialExp(m_viewModel->officialExp() + double(AiChatRules::usagePoints(reply->usage)));
            if (const auto expression = OfficialBotLooks::knownExpression(reply->state)) {
                setDress(expression->second);
                setEmotion(expression->first);
            }
        }
        if (m_isRegenerating)
            sendMsgtoRBTregenerateRecieve(reply->record);
        else
            m_messages->prepend(reply->record);
    } else if (type == QLatin1String("scene")) {
        const auto reply = AiChatRules::parseSceneReply(doc.object());
        if (!reply || !AiChatRules::replyBelongs(*reply, type, m_viewModel->id()) || reply->contentType == QLatin1String("3"))
            return;
        AiChatRecord record = reply->record;
        for (const auto &role : m_viewModel->sceneRoles()) {
            if (!reply->charID.isEmpty() && role.botId == reply->charID) {
                record.avatar = role.avatar;
                record.nickName = role.name;
                break;
            }
        }
        if (m_isRegenerating)
            sendMsgtoRBTregenerateRecieve(record);
        else
            m_messages->prepend(record);
    }
}

// --- cells ------------------------------------------------------------------------------------

void TnChat2BotController::copyContent(int row)
{
    if (row < 0 || row >= m_messages->count())
        return;
    TNAppUtil::setDataToClipboard(m_messages->at(row).content);
    UiPort::instance()->toast(tr_("copy_success"));
}

void TnChat2BotController::deletHistory(const QString &msgIDArg)
{
    const QString msgID = msgIDArg;
    if (msgID.isEmpty() || m_messages->indexOf(msgID) < 0)
        return;
    QPointer<TnChat2BotController> self(this);
    showConfirm(QStringLiteral("warning"), QStringLiteral("confirmDeleteHistoryMessage"), QStringLiteral("ack"),
                QStringLiteral("cancel"), false, [self, msgID] {
                    if (!self)
                        return;
                    self->closeConfirm();
                    self->setLoading(true);
                    AiChatQueries::deleteMessage(self->m_viewModel->kindCode(), msgID,
                                                 self->m_viewModel->storyLineIndex(), self->m_viewModel->id(), self, [self, msgID](const TNRespones<> &r) {
                            if (!self)
                                return;
                            self->setLoading(false);
                            if (!r.isSuccess) {
                                AiChatQueries::showError(r);
                                return;
                            }
                            self->m_messages->removeAll(msgID);
                        });
                });
}

void TnChat2BotController::editHistory(const QString &msgIDArg)
{
    const QString msgID = msgIDArg;
    const int row = m_messages->indexOf(msgID);
    if (row < 0 || msgID.isEmpty())
        return;
    const QVariantMap args{{QStringLiteral("content"), m_messages->at(row).content},
                           {QStringLiteral("editType"), m_viewModel->kindCode()},
                           {QStringLiteral("msgID"), msgID},
                           {QStringLiteral("skin"), m_viewModel->storyLineIndex()},
                           {QStringLiteral("botID"), m_viewModel->id()}};
    QPointer<TnChat2BotController> self(this);
    Navigator::instance()->toNamed(
        QStringLiteral("/tn-edit-msg-page"), args,
        [self, msgID](const QVariant &result) {
            if (!self || !result.isValid())
                return;
            const QVariantMap map = result.toMap();
            if (!map.contains(QStringLiteral("content")))
                return;
            const int at = self->m_messages->indexOf(msgID);
            if (at < 0)
                return;
            AiChatRecord r = self->m_messages->at(at);
            r.content = map.value(QStringLiteral("content")).toString();
            self->m_messages->replaceAt(at, r);
        },
        this);
}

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
    for (int i = m_messages->count() - 1; i >= 0; --i)
        if (!m_messages->at(i).sendFailed)
            oldestFirst.append(m_messages->at(i));
    m_viewModel->exportChatHistory(oldestFirst, userId(), AiChatSession::userName());
    QPointer<TnChat2BotController> self(this);
    showConfirm(
        QStringLiteral("warning"), QStringLiteral("chatHistorySaved"), QStringLiteral("goToView"),
        QStringLiteral("ack"), false,
        [self] {
            if (!self)
                return;
            self->closeConfirm();
            UiPort::instance()->openRoute(QStringLiteral("/chat-history-export"));
        },
        [self] {
            if (self)
                self->closeConfirm();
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

void TnChat2BotController::toggleBottomPanel()
{
    if (m_isPlayingEasterEgg) {
        Log::d(kEasterEggBusy);
        return;
    }
    if (m_isRegenerating)
        return;
    TNMessageManager::instance()->showOrHidebottomView();
}

void TnChat2BotController::runPanelItem(const QString &id)
{
    if (id != QLatin1String("storyline"))
        setBottomPanelOpen(false);
    if (id == QLatin1String("historyExport")) {
        exportChatHistory();
    } else if (id == QLatin1String("storyline")) {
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
    }
    // The display, player-settings, memory and save-slot sheets open from their own issue.
}

void TnChat2BotController::backToRoot()
{
    if (m_isPlayingEasterEgg)
        return;
    Navigator::instance()->removeAllBelow(kChatRoute);
    Navigator::instance()->back();
}

// --- dialogs ------------------------------------------------------------------------------------

void TnChat2BotController::showConfirm(const QString &title, const QString &content, const QString &confirm,
                                       const QString &cancel, bool barrierDismissible, std::function<void()> onConfirm,
                                       std::function<void()> onCancel)
{
    QPointer<TnChat2BotController> self(this);
    if (!onCancel)
        onCancel = [self] {
            if (self)
                self->closeConfirm();
        };
    const TNConfirm dialog{LanguageConfig::translate(title), LanguageConfig::translate(content),
                           LanguageConfig::translate(cancel), LanguageConfig::translate(confirm), barrierDismissible};
    UiPort::instance()->confirm(dialog, [self, onConfirm, onCancel](bool confirmed, UiPort::Closer close) {
        if (!self)
            return;
        self->m_closeConfirm = close;
        if (confirmed)
            onConfirm();
        else
            onCancel();
    });
}

void TnChat2BotController::closeConfirm()
{
    if (const UiPort::Closer close = std::exchange(m_closeConfirm, {}))
        close();
}

// --- history sheet --------------------------------------------------------------------------------

void TnChat2BotController::dragUpdate(double S, double H, double B, double d)
{
    if (m_viewModel->type() == QLatin1String("user"))
        return;
    const auto step = AiChatRules::dragUpdate(TNTODO::instance()->topdistance(), S, H, B, d);
    setTopDistance(step.topDistance);
    if (step.showList)
        setShowHistoryList(*step.showList);
}

void TnChat2BotController::dragEnd(double H, double B)
{
    if (m_viewModel->type() == QLatin1String("user"))
        return;
    const auto step = AiChatRules::dragEnd(TNTODO::instance()->topdistance(), H, B);
    setTopDistance(step.topDistance);
    if (step.showList)
        setShowHistoryList(*step.showList);
}

void TnChat2BotController::checkInitialDragPosition(double H, double B)
{
    setIsFirstHistoryBuild(false);
    setShowHistoryList(AiChatRules::initialShowList(TNTODO::instance()->topdistance(), H, B));
}
