/*
 * Turns typed text, command words and incoming instant messages into changes of one shared message
 * list, where new entries go in at row 0. A sent text is not added here when it leaves: its bubble
 * arrives through imSendMessageCallback, and a failure goes out as a signal or, for a resend,
 * returns as an unsent bubble. A regenerate puts a placeholder over a reply until a new reply, a
 * failed send, a refusal or a timeout ends it. setViewModel has to come before start and the
 * sends, which read the chat's type and id from it. Callbacks hold a QPointer and find rows again
 * by msgID, because the road or the list may have changed meanwhile.
 */
#include "features/aichat/chat_page/ai_chat_message_road.h"

#include <QJsonDocument>
#include <memory>

#include "features/aichat/common/aichat_queries.h"
#include "foundation/language.h"
#include "foundation/tn_click_limit.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_logger.h"
#include "foundation/tn_text_limit.h"
#include "framework/navigator.h"
#include "models/ai_message.h"
#include "models/official_bot_models.h"
#include "services/link/ui_port.h"

namespace {
// The key is read as Latin-1, so only plain ASCII or Latin-1 keys look up correctly.
QString tr_(const char *key)
{
    return LanguageConfig::translate(QLatin1String(key));
}
}

AiChatMessageRoad::AiChatMessageRoad(QObject *page, AiChatMessageList *messages, QObject *parent)
    : QObject(parent), m_page(page), m_messages(messages), m_confirm(new AiChatConfirm(this))
{
    m_regenerateTimer.setSingleShot(true);
    m_regenerateTimer.setInterval(kRegenerateReplyTimeoutMs);
    // Runs when no reply has ended the regenerate within the interval, 60000 ms (one minute)
    // unless setRegenerateReplyTimeoutMs changed it.
    connect(&m_regenerateTimer, &QTimer::timeout, this, [this] {
        if (!m_isRegenerating)
            return;
        // No reply came: the input comes back with the answer as it was.
        cancelregenerate();
        UiPort::instance()->toast(tr_("aichat_reply_timed_out"));
    });
    // Stopping the timer from the property's own signal covers each way a regenerate can end, so
    // the receive, cancel and select paths need not stop it themselves.
    connect(this, &AiChatMessageRoad::isRegeneratingChanged, this, [this] {
        if (!m_isRegenerating)
            m_regenerateTimer.stop();
    });
}

AiChatMessageRoad::~AiChatMessageRoad()
{
    stop();
}

// The pointer is kept without ownership and is read later inside callbacks, so the view model has
// to stay alive as long as the road uses it.
void AiChatMessageRoad::setViewModel(TnChat2BotViewModel *viewModel)
{
    m_viewModel = viewModel;
}

// Does nothing until a view model is set, because the message handlers read it without a check. A
// second call is ignored too, so the observer is registered once per start.
void AiChatMessageRoad::start()
{
    if (m_listening || !m_viewModel)
        return;
    m_listening = true;
    m_link = ServiceLink::instance();
    m_link->addMessageObserver(this, this);
}

// May be called repeatedly, and the destructor relies on that. The link is a QPointer, so a
// service that is destroyed first is skipped. Clearing the flag makes both message handlers return
// at once, and start can be called again afterwards.
void AiChatMessageRoad::stop()
{
    m_listening = false;
    if (m_link)
        m_link->removeMessageObserver(this);
    m_link.clear();
}

// Passes the view model's reply ids as they are, without the botListFor step that ordinary texts
// go through, and ignores the result.
void AiChatMessageRoad::sendMsgtoRBTOpenchatting()
{
    Log::d(QStringLiteral("sendMsgtoRBT /openChatting "));
    ServiceLink::instance()->sendBotMsg(m_viewModel->type(), m_viewModel->id(), AIMessageFormat::openChatting,
                                         m_viewModel->replyIds(), m_page, {});
}

// --- sending ----------------------------------------------------------------------------------

AiChatRecord AiChatMessageRoad::unsentBubble(const QString &text)
{
    // The counter goes up before use, so the bubbles are named unsent-1, unsent-2 and so on. Each
    // gets its own id within this road, which lets lookups by msgID tell two failed copies of the
    // same text apart.
    return AiChatRules::unsentRecord(QStringLiteral("unsent-") + QString::number(++m_failedCounter), text, AiChatSession::userAvatar(),
                                     AiChatSession::userId(), TNClock::nowMs(), m_viewModel->id(), m_viewModel->type());
}

void AiChatMessageRoad::send(const QString &fieldText)
{
    // A copy: clearing the field below changes what the argument may refer to.
    const QString text = TNTextLimit::withoutTrailingBreaks(fieldText);
    if (!m_viewModel || m_isRegenerating)
        return;
    // A command word leaves here without clearing the field, as confirmCommand decides when that
    // happens. Ordinary text clears the field before the send starts; if the send fails, the text
    // comes back with sendFailed.
    switch (AiChatRules::decideSend(text, m_viewModel->continueBtnOpen())) {
    case AiChatRules::SendDecision::Nothing:
        return;
    case AiChatRules::SendDecision::ConfirmCommand:
        confirmCommand(text);
        return;
    case AiChatRules::SendDecision::Send:
        break;
    }
    emit fieldCleared();
    sendMsgtoRBT(text);
}

// sendMsgtoRBT only reports a failure, so whoever hears sendFailed can call this to put the text
// into the list, where resendFailed can pick it up.
void AiChatMessageRoad::keepUnsent(const QString &text)
{
    m_messages->prepend(unsentBubble(text));
    emit ownMessageShown();
}

// Chooses the dialog for a command word. Regenerate and open-chatting have their own branches, and
// whatever remains is handled as a reset command.
void AiChatMessageRoad::confirmCommand(const QString &text)
{
    if (text == AIMessageFormat::regenerate) {
        // Only row 0, the newest entry, can be regenerated by typing the command. The row check
        // comes before at(0), and when it fails the field keeps its text and a toast explains why.
        if (AiChatRules::showRegenerateRow(m_messages->items(), 0, m_viewModel->type(), AiChatSession::userId())) {
            emit fieldCleared();
            askRegenerate(m_messages->at(0).msgID);
        } else {
            UiPort::instance()->toast(tr_("aichat_nothing_to_regenerate"));
        }
        return;
    }
    if (text == AIMessageFormat::openChatting) {
        QPointer<AiChatMessageRoad> self(this);
        m_confirm->show(QStringLiteral("warning"), QStringLiteral("aichat_confirm_open_chatting"), QStringLiteral("ack"),
                    QStringLiteral("cancel"), true, [self] {
                        if (!self)
                            return;
                        self->m_confirm->close();
                        emit self->fieldCleared();
                        self->sendMsgtoRBTOpenchatting();
                    });
        return;
    }
    // In a scene this command is turned down before any dialog, and the field keeps its text.
    if (text == AIMessageFormat::resetStart && m_viewModel->type() == QLatin1String("scene")) {
        UiPort::instance()->toast(tr_("aichat_command_unavailable"));
        return;
    }
    emit fieldCleared();
    sendMsgtoRBTReset(text);
}

// A phrase check that returns true has taken the text, so nothing is sent and no signal follows.
// Otherwise the text goes out, and success changes nothing here because the echo brings the
// bubble.
void AiChatMessageRoad::sendMsgtoRBT(const QString &text)
{
    if (m_phraseCheck && m_phraseCheck(text))
        return;
    const QString type = m_viewModel->type();
    const QString id = m_viewModel->id();
    QPointer<AiChatMessageRoad> self(this);
    ServiceLink::instance()->sendBotMsg(type, id, text, AiChatRules::botListFor(text, m_viewModel->replyIds()), m_page,
                                         [self, text](const TNImResult<> &result) {
                                             const bool ok = result.ok();
                                             if (self && !ok)
                                                 emit self->sendFailed(text);
                                         });
}

// Only rows marked sendFailed are accepted, so a stale or out-of-range row is ignored. The phrase
// check is not run again.
void AiChatMessageRoad::resendFailed(int row)
{
    if (row < 0 || row >= m_messages->count() || !m_messages->at(row).sendFailed)
        return;
    // The text is copied before the row is removed, since the record it belongs to is gone
    // afterwards.
    const QString text = m_messages->at(row).content;
    m_messages->removeAt(row);
    QPointer<AiChatMessageRoad> self(this);
    ServiceLink::instance()->sendBotMsg(m_viewModel->type(), m_viewModel->id(), text,
                                         AiChatRules::botListFor(text, m_viewModel->replyIds()), m_page,
                                         [self, text](const TNImResult<> &result) {
                                             const bool ok = result.ok();
                                             if (!self || ok)
                                                 return;
                                             // A second failure makes a new bubble with a new id
                                             // and the current time, so it returns at row 0 and
                                             // not in its old place. For example, unsent-1 may
                                             // come back as unsent-2.
                                             self->m_messages->prepend(self->unsentBubble(text));
                                             UiPort::instance()->toast(tr_("aichat_send_failed"));
                                         });
}

// The dialog stays open while the command is on its way and closes when the result arrives,
// whether it succeeded or failed. The flag is shared through a pointer so that copies of the
// callback see the same value.
void AiChatMessageRoad::sendMsgtoRBTReset(const QString &command)
{
    Log::d(QStringLiteral("sendMsgtoRBT /reset "));
    QPointer<AiChatMessageRoad> self(this);
    // One command per confirmation: further taps while it is on its way send nothing.
    auto sent = std::make_shared<bool>(false);
    m_confirm->show(QStringLiteral("warning"), QStringLiteral("resetMemoryConfirm"), QStringLiteral("ack"),
                QStringLiteral("cancel"), true, [self, command, sent] {
                    if (!self || *sent)
                        return;
                    *sent = true;
                    ServiceLink::instance()->sendBotMsg(self->m_viewModel->type(), self->m_viewModel->id(), command,
                                                         std::nullopt, self->m_page, [self](const TNImResult<> &result) {
                                                             const bool ok = result.ok();
                                                             if (!self)
                                                                 return;
                                                             self->m_confirm->close();
                                                             if (!ok)
                                                                 UiPort::instance()->toast(tr_("aichat_reset_failed"));
                                                         });
                });
}

// --- regenerate -------------------------------------------------------------------------------

void AiChatMessageRoad::askRegenerate(const QString &msgID)
{
    const int row = m_messages->indexOf(msgID);
    if (row < 0 || msgID.isEmpty())
        return;
    const QString content = m_messages->at(row).content;
    QPointer<AiChatMessageRoad> self(this);
    m_confirm->show(QStringLiteral("regenerate"), QStringLiteral("confirmRegenerateMessage"), QStringLiteral("ack"),
                QStringLiteral("cancel"), true, [self, msgID, content] {
                    if (self)
                        self->sendMsgtoRBTregenerate(msgID, content);
                });
}

// Marks the reply as regenerating and then sends the command. All of the state is in place before
// the send, because its callback may call cancelregenerate, which needs the id and the backup.
void AiChatMessageRoad::sendMsgtoRBTregenerate(const QString &msgIDArg, const QString &contentArg)
{
    // Copied because the arguments may refer to a list record or to what the dialog's callback
    // holds, and both can change below.
    const QString msgID = msgIDArg;
    const QString content = contentArg;
    Log::d(QStringLiteral("sendMsgtoRBT /regenerate "));
    // The id has to match exactly one entry. With no match there is nothing to replace, and with
    // two it would be unclear which one the later lookups by id would hit, so the dialog just
    // closes.
    int found = -1, matches = 0;
    for (int i = 0; i < m_messages->count(); ++i) {
        if (m_messages->at(i).msgID == msgID) {
            found = i;
            ++matches;
        }
    }
    if (matches != 1 || msgID.isEmpty()) {
        m_confirm->close();
        return;
    }
    AiChatRecord r = m_messages->at(found);
    // Two texts are kept for different ends: the backup restores the reply if the regenerate is
    // cancelled, while m_regenerateContent is the other answer offered once a new reply has
    // arrived.
    m_regenerateBackup = r.content;
    m_regenerateHadAlternative = r.hasAlternative;
    r.content = tr_("regenerating");
    r.regenerating = true;
    m_messages->replaceAt(found, r);
    setIsRegenerating(true);
    m_regenerateMsgID = msgID;
    m_regenerateContent = content;
    m_confirm->close();
    m_regenerateTimer.start();
    QPointer<AiChatMessageRoad> self(this);
    ServiceLink::instance()->sendBotMsg(m_viewModel->type(), m_viewModel->id(), AIMessageFormat::regenerate,
                                         std::nullopt, m_page, [self](const TNImResult<> &result) {
                                             const bool ok = result.ok();
                                             if (!self || ok)
                                                 return;
                                             // Nothing was sent: the reply comes back as it was.
                                             self->cancelregenerate();
                                             UiPort::instance()->toast(tr_("aichat_send_failed"));
                                         });
}

// Puts the new reply in the old one's row, so its place in the list stays the same. Ending the
// regenerate first stops the timer, which keeps a timeout from writing the old text over the new
// answer.
void AiChatMessageRoad::sendMsgtoRBTregenerateRecieve(const AiChatRecord &record)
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

// The flag is cleared even when the row is gone, so sending is possible again after a reload.
// Otherwise the backup replaces the placeholder: a reply "Hello" that showed the regenerating text
// reads "Hello" again, with its earlier alternative mark.
void AiChatMessageRoad::cancelregenerate()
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

// Swaps the two answers. `content` is the text on screen and m_regenerateContent the hidden one.
// With "B" shown and "A" hidden, the row shows "A" at once; when the service accepts, "B" becomes
// the hidden text, so the next call switches back.
void AiChatMessageRoad::sendMsgtoRBTregenerateSelect(const QString &msgIDArg, const QString &contentArg)
{
    // Copies: the arguments may refer into the list, which changes below.
    const QString msgID = msgIDArg;
    const QString content = contentArg;
    // Calls that follow too quickly are refused before anything changes, so the list and the
    // hidden text stay as they were.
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
    QPointer<AiChatMessageRoad> self(this);
    AiChatQueries::editHistory(m_viewModel->kindCode(), m_viewModel->id(), m_viewModel->storyLineIndex(), msgID, shown,
        m_page, [self, msgID, content](const TNRespones<> &resp) {
            if (!self)
                return;
            if (resp.isSuccess) {
                // The hidden text changes only after success. On failure it still holds the answer
                // that was refused, so the user can try the same switch again.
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

void AiChatMessageRoad::imSendMessageCallback(const TNV2MessagModelPtr &record)
{
    if (!m_listening || !record)
        return;
    const AiChatRecord echo = AiChatRules::recordOfEcho(*record);
    if (!AiChatRules::echoBelongs(echo, m_viewModel->type(), m_viewModel->id()))
        return;
    m_messages->prepend(echo);
    emit ownMessageShown();
}

// Sorts an incoming message by where it comes from. One sent by the chat's own id is plain text
// and is shown only in a "user" chat; one from the AI account carries a JSON object, which is read
// as a character's or a scene's reply. Anything else is dropped.
void AiChatMessageRoad::imRecivedMessage(const V2TimMessage &message)
{
    if (!m_listening)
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
    // Text that is not a JSON object is ignored without a message to the user.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return;
    if (type == QLatin1String("bot")) {
        const auto reply = AiChatRules::parseCharacterReply(doc.object());
        if (!reply || !AiChatRules::replyBelongs(*reply, type, m_viewModel->id()))
            return;
        // This content type is never shown as a message. In a character chat it ends a running
        // regenerate and brings the old reply back.
        if (reply->contentType == QLatin1String("3")) {
            if (m_isRegenerating)
                cancelregenerate();
            return;
        }
        // An official character's experience grows locally by the points counted from the reply's
        // usage: 120 with a reply worth 5 becomes 125. An unknown state leaves emotion and dress
        // alone, and the signal follows once both are set.
        if (m_viewModel->isOfficial()) {
            m_viewModel->setOfficialExp(m_viewModel->officialExp() + double(AiChatRules::usagePoints(reply->usage)));
            if (const auto expression = OfficialBotLooks::knownExpression(reply->state)) {
                setDress(expression->second);
                setEmotion(expression->first);
                emit expressionApplied();
            }
        }
        // The reply is not matched to a request: while a regenerate runs, the next reply belonging
        // to this chat is taken as its answer.
        if (m_isRegenerating)
            sendMsgtoRBTregenerateRecieve(reply->record);
        else
            m_messages->prepend(reply->record);
    } else if (type == QLatin1String("scene")) {
        const auto reply = AiChatRules::parseSceneReply(doc.object());
        if (!reply || !AiChatRules::replyBelongs(*reply, type, m_viewModel->id()) || reply->contentType == QLatin1String("3"))
            return;
        AiChatRecord record = reply->record;
        // The speaker's picture and name come from the first role with the reply's id. If none
        // matches, the record keeps what the parser gave it; an empty id is skipped so that it
        // cannot match a role without one.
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

// The entry leaves the list only after the service has confirmed, so a failed delete keeps it
// visible. removeAll takes out each entry with this id, should there be more than one.
void AiChatMessageRoad::deletHistory(const QString &msgIDArg)
{
    const QString msgID = msgIDArg;
    if (msgID.isEmpty() || m_messages->indexOf(msgID) < 0)
        return;
    QPointer<AiChatMessageRoad> self(this);
    m_confirm->show(QStringLiteral("warning"), QStringLiteral("confirmDeleteHistoryMessage"), QStringLiteral("ack"),
                QStringLiteral("cancel"), false, [self, msgID] {
                    if (!self)
                        return;
                    self->m_confirm->close();
                    self->setLoading(true);
                    AiChatQueries::deleteMessage(self->m_viewModel->kindCode(), msgID,
                                                 self->m_viewModel->storyLineIndex(), self->m_viewModel->id(), self->m_page, [self, msgID](const TNRespones<> &r) {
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

// Opens the edit page with the message's text and what identifies it, and sends nothing itself.
// When the page returns a map with "content", only the text shown in the list is updated.
void AiChatMessageRoad::editHistory(const QString &msgIDArg)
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
    QPointer<AiChatMessageRoad> self(this);
    Navigator::instance()->toNamed(
        QStringLiteral("/tn-edit-msg-page"), args,
        [self, msgID](const QVariant &result) {
            // Leaving the page without a result gives an invalid value, and the message stays as
            // it is.
            if (!self || !result.isValid())
                return;
            const QVariantMap map = result.toMap();
            if (!map.contains(QStringLiteral("content")))
                return;
            // The row found earlier may be out of date, since messages can arrive while the edit
            // page is open, so it is looked up again by id.
            const int at = self->m_messages->indexOf(msgID);
            if (at < 0)
                return;
            AiChatRecord r = self->m_messages->at(at);
            r.content = map.value(QStringLiteral("content")).toString();
            self->m_messages->replaceAt(at, r);
        },
        m_page);
}

