/*
 * Runs the settings page of one chat, be it with a person, a character or a scene. onInit fixes
 * the chat's ID and kind first, because what follows depends on them, then loads either the
 * message option or the character's detail. Later answers fill isAuthor and isPublic, which makes
 * the view read rows() again. Taps arrive at rowTapped by row key, and those that clear, delete or
 * block pass through confirmThenRequest. Publishing, the message option and the confirmations that
 * stay open share m_busy, so they can't overlap.
 */
#include "features/chattools/chat_setting/chat_setting_controller.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include "features/chattools/common/chattools_queries.h"
#include "features/chattools/common/chattools_rules.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_clock.h"
#include "framework/navigator.h"
#include "models/app_constants.h"
#include "models/character_id.h"
#include "foundation/tn_json.h"
#include "platform/im/im_types.h"
#include "services/creator_quiz.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/open_ai_chat.h"
#include "services/session/official_bot_service.h"
#include "services/session/user_service.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_image_util.h"
#include "foundation/tn_logger.h"
#include "models/scene_records.h"
#include "framework/route_results.h"

namespace {
// The page that stays when a clear or delete has succeeded; everything above it is closed.
const QString kRoot = QStringLiteral("/root-tabbar");
const QString kPublishSheet = QStringLiteral("qrc:/Talvenor/ChatTools/chat_setting/ChatSettingBottomPublic.qml");

QString tr_(const char *key)
{
    return LanguageConfig::translate(QLatin1String(key));
}

// Gives an empty string for a missing or null value, and one text form for the rest, so that IDs
// from different sources can be compared.
QString textOf(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? TNJsonUtil::textForm(TNJsonUtil::fromVariant(v)) : QString();
}
}

// One switch per chat: the ID "42" gives "customBackgroundPostprocessing_42". Changing the prefix
// would lose the choices already stored.
QString ChatSettingController::postprocessingKey(const QString &id)
{
    return QStringLiteral("customBackgroundPostprocessing_") + id;
}

ChatSettingController::ChatSettingController(QObject *parent)
    : TNBaseGetXController(parent)
{
    // rows() is computed from isAuthor and isPublic, which are known only after the detail
    // arrives. Without these two links the author's rows would not show up on a page that is
    // already open.
    connect(this, &ChatSettingController::isAuthorChanged, this, &ChatSettingController::rowsChanged);
    connect(this, &ChatSettingController::isPublicChanged, this, &ChatSettingController::rowsChanged);
}

void ChatSettingController::onInit()
{
    TNBaseGetXController::onInit();
    // m_id comes first: the official check and the preference key below are both derived from it.
    m_id = textOf(RouteArguments::value(this, QStringLiteral("id")));
    m_nick = RouteArguments::text(this, QStringLiteral("nick"));
    m_chatType = RouteArguments::text(this, QStringLiteral("chatType"));
    m_isOfficial = CharacterId::isOfficial(m_id);
    setIsBackgroundPostprocessing(SharedPreferencesTool::getBoolValue(postprocessingKey(m_id), false));
    // Looked up once, as the page opens; toBotInfoPage uses it to avoid stacking a second
    // character page on the first.
    m_isFromCharacterPage = Navigator::instance()->isOpen(QStringLiteral("/custom-character-page"));
    setAvatar(RouteArguments::text(this, QStringLiteral("avatar")));
    // rows() also depends on m_chatType and m_isOfficial, which are plain members without a
    // signal, so the change is announced by hand.
    emit rowsChanged();
    if (isUserChat())
        getMsgOpt();
    else
        getBotDetail();
}

QStringList ChatSettingController::rows() const
{
    if (isUserChat())
        return ChatToolsRules::personRows();
    return ChatToolsRules::settingRows(m_chatType, m_isOfficial, isAuthor(), isPublic());
}

int ChatSettingController::kindCode() const
{
    return ChatToolsRules::kindCode(m_chatType, m_isOfficial);
}

// Empty while no profile is loaded. The author checks test for that first, since an empty ID would
// otherwise equal an empty authorID and make a signed-out user the author.
QString ChatSettingController::signedInUserId() const
{
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->ID : QString();
}

// ---- loading

void ChatSettingController::getBotDetail()
{
    // Runs beside the detail request and owns the loading cover, which is why the detail answers
    // below pass an empty closer to showError.
    getBotLanguage();
    QPointer<ChatSettingController> self(this);
    // An official character needs no detail request: its avatar comes from the list the service
    // already holds, and isAuthor and isPublic are not touched.
    if (m_chatType == QLatin1String("bot") && m_isOfficial) {
        for (const OfficialBot &bot : OfficialBotService::instance()->botShowlist()) {
            // Bot_ID is brought to the same text form as m_id before the two are compared.
            if (textOf(bot.Bot_ID) == m_id) {
                setAvatar(bot.avatar);
                break;
            }
        }
    } else if (m_chatType == QLatin1String("bot")) {
        ChatToolsQueries::characterInfo(1, m_id, 1, this, [self](const TNRespones<TNBotDEtailTotalModel> &r) {
            if (!self)
                return;
            if (!r.isSuccess)
                return ChatToolsQueries::showError({}, r.error);
            if (!r.data || !r.data->info)
                return;
            // Kept for toEditStoryLine, which takes the bot and author IDs from it.
            self->m_botDetailInfo = r.data->info;
            self->setIsAuthor(!self->signedInUserId().isEmpty() && r.data->info->authorID == self->signedInUserId());
            self->setIsPublic(r.data->info->isPublished());
        });
    } else {
        ChatToolsQueries::sceneInfo(m_id, this, [self](const TNRespones<> &r, const std::optional<TNSceneItem> &item) {
            if (!self)
                return;
            if (!r.isSuccess)
                return ChatToolsQueries::showError({}, r.error);
            if (!item)
                return;
            // Kept for the two edit pages, which need the scene's multiID.
            self->m_sceneInfo = item;
            self->setIsAuthor(!self->signedInUserId().isEmpty() && item->authorID == self->signedInUserId());
            // The scene's flag is a text, and only "1" counts as public; an empty or any other
            // value means not public.
            self->setIsPublic(item->public_ == QLatin1String("1"));
        });
    }
}

void ChatSettingController::getBotLanguage()
{
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<ChatSettingController> self(this);
    ChatToolsQueries::aiSetting(this, [self, close](const TNRespones<TNModeData> &r) {
        if (!r.isSuccess)
            return ChatToolsQueries::showError(close, r.error);
        // Closed before self is checked, so the cover doesn't stay behind when the page has gone.
        close();
        // No data and a null language both go in as an empty string, which leaves the choice of
        // the name shown to replyLanguageName.
        if (self)
            self->setReplyLanguage(ChatToolsRules::replyLanguageName(r.data && !r.data->Language.isNull() ? r.data->Language : QString()));
    });
}

// ---- rows

void ChatSettingController::rowTapped(const QString &key)
{
    // The keys are those of the row list, and one without a branch here does nothing, so a new row
    // needs its branch as well. "profile" is the one key whose target depends on the kind of chat.
    if (key == QLatin1String("profile"))
        return isUserChat() ? toUserInfoPage() : toBotInfoPage();
    if (key == QLatin1String("reply_language"))
        return toReplySetting();
    if (key == QLatin1String("editProfileCard"))
        return toEditProfile();
    if (key == QLatin1String("editStoryline"))
        return toEditStoryLine();
    if (key == QLatin1String("custom_replace"))
        return UiPort::instance()->openRoute(QStringLiteral("/settings/custom-relace-word"), QVariantMap());
    if (key == QLatin1String("clearChatHistory"))
        return clearBotMessageHistory();
    if (key == QLatin1String("customBackgroundImage"))
        return pickAndSaveBotImage();
    if (key == QLatin1String("clearCustomBackground"))
        return clearBotImage();
    if (key == QLatin1String("permanentlyDeleteCharacter"))
        return deleteBot();
    if (key == QLatin1String("report_this_character"))
        return repot();
    if (key == QLatin1String("deleteMessageHistory"))
        return clearMessageHistory();
    if (key == QLatin1String("add_to_blacklist"))
        return blockUser();
    if (key == QLatin1String("delete_friend"))
        return deletUser();
}

// A custom character whose page was already open when this one opened gets no new page: the last
// branch is skipped and the tap has no effect.
void ChatSettingController::toBotInfoPage()
{
    if (m_chatType == QLatin1String("scene")) {
        UiPort::instance()->openRoute(QStringLiteral("/scene-detail"), SceneDetailConfig{m_id, false}.arguments());
    } else if (m_isOfficial) {
        UiPort::instance()->openRoute(QStringLiteral("/officail-role-detail"), QVariantMap{{QStringLiteral("botID"), m_id}});
    } else if (!m_isFromCharacterPage) {
        // Built from the route's values and not from the loaded detail, so it works before the
        // detail request has answered.
        UiPort::instance()->openRoute(
            QStringLiteral("/custom-character-page"),
            QVariantMap{{QStringLiteral("from_aiSquare"), false},
                        {QStringLiteral("botModel"),
                         QVariantMap{{QStringLiteral("Bot_ID"), m_id}, {QStringLiteral("Name"), m_nick},
                                     {QStringLiteral("Desc"), QString()}, {QStringLiteral("Avator"), avatar()}}}});
    }
}

void ChatSettingController::toUserInfoPage()
{
    UiPort::instance()->openRoute(QStringLiteral("/user-profile"),
                                  QVariantMap{{QStringLiteral("userID"), m_id},
                                              {QStringLiteral("isSelf"), m_id == signedInUserId()}});
}

void ChatSettingController::toReplySetting()
{
    QPointer<ChatSettingController> self(this);
    // Uses toNamed with a callback because this page needs the result. If the language page closes
    // without a "language" entry, the name shown stays as it was.
    Navigator::instance()->toNamed(
        QStringLiteral("/setting-reply-language"), QVariantMap{{QStringLiteral("id"), m_id}},
        [self](const QVariant &result) {
            const QVariantMap map = result.toMap();
            if (self && map.contains(QStringLiteral("language")))
                self->setReplyLanguage(ChatToolsRules::replyLanguageName(map.value(QStringLiteral("language")).toString()));
        },
        this);
}

void ChatSettingController::toEditProfile()
{
    if (m_chatType == QLatin1String("scene")) {
        // If the scene's detail hasn't arrived, m_id stands in for its multiID, so the edit page
        // still gets an ID.
        UiPort::instance()->openRoute(
            QStringLiteral("/creat-scene_full"),
            QVariantMap{{QStringLiteral("create_scene_config"),
                         QVariantMap{{QStringLiteral("sceneID"), m_sceneInfo ? m_sceneInfo->multiID : m_id},
                                     {QStringLiteral("type"), QStringLiteral("edit")},
                                     {QStringLiteral("backRouteName"), kRoot}}}});
    } else {
        UiPort::instance()->openRoute(
            QStringLiteral("/creat-roles"),
            QVariantMap{{QStringLiteral("create_role_config"),
                         QVariantMap{{QStringLiteral("roleID"), m_id}, {QStringLiteral("type"), QStringLiteral("edit")}}}});
    }
}

void ChatSettingController::toEditStoryLine()
{
    // isAuthor is worked out afresh from the stored detail: it is true only if the detail has
    // arrived, a user is signed in and the two IDs match.
    const QString me = signedInUserId();
    QVariantMap config{{QStringLiteral("fromChatSetting"), true}};
    QVariantMap args;
    if (m_chatType == QLatin1String("scene")) {
        const QString multiID = m_sceneInfo ? m_sceneInfo->multiID : QString();
        // The storyline page gets the scene's multiID under both botID and sceneID, and the extra
        // "type" argument marks it as a scene.
        config.insert(QStringLiteral("botID"), multiID);
        config.insert(QStringLiteral("isAuthor"), m_sceneInfo && !me.isEmpty() && m_sceneInfo->authorID == me);
        config.insert(QStringLiteral("sceneID"), multiID);
        args.insert(QStringLiteral("type"), QStringLiteral("scene"));
    } else {
        config.insert(QStringLiteral("botID"), m_botDetailInfo ? m_botDetailInfo->botID : QString());
        config.insert(QStringLiteral("isAuthor"), m_botDetailInfo && !me.isEmpty() && m_botDetailInfo->authorID == me);
    }
    args.insert(QStringLiteral("chat_storyline_config"), config);
    UiPort::instance()->openRoute(QStringLiteral("/chat-storyline-page"), args);
}

void ChatSettingController::repot()
{
    UiPort::instance()->openRoute(QStringLiteral("/tn-report-suport"),
                                  QVariantMap{{QStringLiteral("id"), m_id}, {QStringLiteral("nick"), m_nick},
                                              {QStringLiteral("avatar"), avatar()},
                                              {QStringLiteral("chatType"), m_chatType}});
}

// ---- clearing and deleting at the service

void ChatSettingController::confirmThenRequest(const QString &title, const QString &question, ConfirmStep step,
                                               std::function<void(const Finish &finish)> request)
{
    // Asks first, then runs the request in one of two ways. CloseFirst takes the dialog away at
    // once and reports later by toast. KeepOpenUntilDone leaves it up until the request calls
    // finish: true closes it, false keeps it open so that the user can confirm again. A request
    // used with the second way has to call finish, because that is what frees m_busy.
    QPointer<ChatSettingController> self(this);
    UiPort::instance()->confirm(
        TNConfirm{title, question, QStringLiteral("cancel"), QStringLiteral("ack"), false},
        [self, step, request](bool confirmed, UiPort::Closer closeDialog) {
            if (step == ConfirmStep::CloseFirst) {
                closeDialog();
                // The dialog is already gone and m_busy was not taken, so this finish has nothing
                // to do.
                if (confirmed && self)
                    request([](bool) {});
                return;
            }
            if (!confirmed || !self)
                return closeDialog();
            // The dialog is still on screen while the request runs, so a second tap on its button
            // ends here and sends nothing.
            if (self->m_busy)
                return;
            self->m_busy = true;
            // finish holds only the guarded pointer and the dialog's closer, so it can still close
            // the dialog after the page has been destroyed.
            request([self, closeDialog](bool succeeded) {
                if (self)
                    self->m_busy = false;
                if (succeeded)
                    closeDialog();
            });
        });
}

// Puts the code behind the translated text, so code 7 ends in " (7)".
QString ChatSettingController::operationFailed(int code)
{
    return tr_("operationFailed") + QStringLiteral(" (%1)").arg(code);
}

// ---- clearing and deleting at the service

void ChatSettingController::clearBotMessageHistory()
{
    // Takes two requests: clearHistory works on one storyline, so the index of the current one has
    // to be fetched first.
    confirmThenRequest(QStringLiteral("ack"), QStringLiteral("clearChatHistory"), ConfirmStep::KeepOpenUntilDone,
                       [this](const Finish &finish) {
        QPointer<ChatSettingController> self(this);
        // Copied by value, so that both requests work on the same chat and the callback needn't
        // read them from the page again.
        const int kind = kindCode();
        const QString id = m_id;
        ChatToolsQueries::currentStoryline(
            kind, id, this, [self, kind, id, finish](const TNRespones<> &r, const std::optional<QString> &index) {
                if (!self)
                    return;
                // A good answer without an index is treated as a failure too, because there would
                // be nothing to name in the clear request.
                if (!r.isSuccess || !index) {
                    finish(false);
                    return ChatToolsQueries::showError({}, r.error);
                }
                // The cover goes up only for the second request, which is why the error above has
                // no closer to pass.
                const UiPort::Closer close = UiPort::instance()->showLoading();
                ChatToolsQueries::clearHistory(kind, id, *index, self, [close, finish](const TNRespones<> &r) {
                    finishAtRoot(r, close, finish);
                });
            });
    });
}

void ChatSettingController::deleteBot()
{
    confirmThenRequest(QStringLiteral("deleteCharacter"), QStringLiteral("是否确认删除该角色卡以及所有故事线？"),
                       ConfirmStep::KeepOpenUntilDone, [this](const Finish &finish) {
        const UiPort::Closer close = UiPort::instance()->showLoading();
        // The answer doesn't use the page: finishAtRoot gets all it needs from the two captured
        // closers.
        ChatToolsQueries::deleteCharacter(m_chatType, 1, m_id, QString(), this, [close, finish](const TNRespones<> &r) {
            finishAtRoot(r, close, finish);
        });
    });
}

// Common end of clearing a chat and deleting a character. A failure frees m_busy through
// finish(false) and leaves the dialog open for another try. A success takes away the cover and the
// dialog before going to the root, so neither is left above it.
void ChatSettingController::finishAtRoot(const TNRespones<> &r, const UiPort::Closer &close, const Finish &finish)
{
    if (!r.isSuccess) {
        finish(false);
        return ChatToolsQueries::showError(close, r.error);
    }
    close();
    finish(true);
    Navigator::instance()->until(kRoot);
}

// ---- publishing

void ChatSettingController::publicChar()
{
    // The sheet receives this controller as a plain QObject pointer, through which it can call
    // back. The alpha of 128 out of 255 dims the page behind it by about half.
    TNbottomsheet::showBottomSheet(kPublishSheet, {{QStringLiteral("controller"), QVariant::fromValue<QObject *>(this)}},
                                   QColor(0, 0, 0, 128), 0.4);
}

void ChatSettingController::confirmPublish(int sheetId)
{
    if (m_busy)
        return;
    // The time is stored as decimal text in milliseconds. Text that is not a number, an empty one
    // included, reads as 0.
    const qint64 last = SharedPreferencesTool::getString(publishedAtKey).toLongLong();
    switch (ChatToolsRules::publishStep(isPublic(), CreatorQuiz::passed(), TNClock::nowMs(), last)) {
    case ChatToolsRules::PublishStep::AlreadyPublic:
        // The only refusal that closes the sheet. Quiz and Pause leave it open, so the user can
        // confirm again once the condition is met.
        UiPort::instance()->requestErrorTip({}, tr_("alreadyPublicNoRepeatRequest"));
        TNbottomsheet::instance()->dismiss(sheetId);
        return;
    case ChatToolsRules::PublishStep::Quiz:
        UiPort::instance()->openRoute(QStringLiteral("/answer-verification-page"), QVariantMap());
        return;
    case ChatToolsRules::PublishStep::Pause:
        UiPort::instance()->toast(tr_("oepn_role_interval"));
        return;
    case ChatToolsRules::PublishStep::Send:
        publishNow(sheetId);
        return;
    }
}

void ChatSettingController::publishNow(int sheetId)
{
    // Taken here and not in confirmPublish, whose other outcomes return at once and would leave it
    // set.
    m_busy = true;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<ChatSettingController> self(this);
    ChatToolsQueries::publish(m_chatType, m_id, this, [self, close, sheetId](const TNRespones<> &r) {
        // Freed for both outcomes, so a failed publish can be sent again from the sheet, which is
        // still open.
        if (self)
            self->m_busy = false;
        if (!r.isSuccess)
            return ChatToolsQueries::showError(close, r.error);
        close();
        TNbottomsheet::instance()->dismiss(sheetId);
        // Written only after a success, so a failed try doesn't start the pause. It doesn't depend
        // on self, so the time is kept even if the page has closed meanwhile.
        SharedPreferencesTool::putString(publishedAtKey, QString::number(TNClock::nowMs()));
        // Through the link made in the constructor this also refreshes the rows.
        if (self)
            self->setIsPublic(true);
    });
}

// ---- the chat's own background picture

void ChatSettingController::pickAndSaveBotImage()
{
    // Stops a second picker from opening over the first. The flag is separate from m_busy, so a
    // running request doesn't block picking.
    if (m_picking)
        return;
    m_picking = true;
    QPointer<ChatSettingController> self(this);
    // Copied because the user may take long to pick: if the page is gone by then, the picture is
    // still stored for the right chat.
    const QString id = m_id;
    const QString type = m_chatType;
    TNPicker::getImagePath([self, id, type](const QString &picked) {
        if (self)
            self->m_picking = false;
        // Cancelled: the chat keeps the picture it had.
        if (picked.isEmpty())
            return;
        // Nothing stored is touched until this succeeds. The path it returns is then given to
        // removeBotImages as the one to keep.
        const std::optional<QString> saved = BotImageStorage::saveBotImage(id, type, picked);
        if (!saved) {
            UiPort::instance()->toast(tr_("saveFailed"));
            return;
        }
        // Only now that the new picture is stored do the chat's older ones go.
        if (!BotImageStorage::removeBotImages(type, id, *saved))
            Log::d(QStringLiteral("an older chat picture could not be removed"));
        Log::d(QStringLiteral("savedPath --%1 %2 ---> %3").arg(id, type, *saved));
        UiPort::instance()->toast(tr_("saveSuccess"));
        // Told to the chat whether or not this page still exists; the signal below serves only
        // listeners of the page itself.
        OpenAiChat::announcePictureChanged(type, id);
        if (self)
            emit self->pictureChanged(*saved);
    });
}

void ChatSettingController::clearBotImage()
{
    confirmThenRequest(QStringLiteral("warning"), QStringLiteral("confirmDeleteCharacterBg"), ConfirmStep::CloseFirst,
                       [this](const Finish &) {
        // With no picture stored there is nothing to clear, so it ends without a toast or a
        // signal.
        if (!BotImageStorage::getBotImagePath(m_chatType, m_id))
            return;
        // Called without a path to keep, unlike after a save, so the new picture isn't spared
        // either.
        if (!BotImageStorage::removeBotImages(m_chatType, m_id)) {
            UiPort::instance()->toast(tr_("clearFailed"));
            return;
        }
        OpenAiChat::announcePictureChanged(m_chatType, m_id);
        UiPort::instance()->toast(tr_("clearSuccess"));
        // The empty path tells listeners that the chat has no picture of its own any more.
        emit pictureChanged(QString());
    });
}

// Flips the switch in three places: the property the view shows, the chat if one is open, and the
// stored preference that onInit reads next time.
void ChatSettingController::changeCustomBackgroundPresetStatus()
{
    const bool on = !isBackgroundPostprocessing();
    setIsBackgroundPostprocessing(on);
    // There may be no open chat, or one that has not set this hook; calling an empty std::function
    // would throw.
    if (const auto chat = OpenAiChat::find(); chat && chat->setCustomBackgroundPreset)
        chat->setCustomBackgroundPreset(on);
    SharedPreferencesTool::putBoolValue(postprocessingKey(m_id), on);
}

// ---- a chat with a person

void ChatSettingController::getMsgOpt()
{
    QPointer<ChatSettingController> self(this);
    ServiceLink::instance()->receiveMessageOpt(m_id, this, [self](const TNImResult<int> &r) {
        // A failure is silent and leaves the switch at its present value.
        if (self && r.ok() && r.data)
            self->setIsNotDisturb(*r.data == V2TIM_NOT_RECEIVE_MESSAGE);
    });
}

void ChatSettingController::setMsgOpt()
{
    if (m_busy)
        return;
    // The target is fixed before the request, and the property follows only once the service has
    // agreed. A refused change therefore leaves the switch showing the real state, with no need to
    // turn it back.
    const bool wanted = !isNotDisturb();
    m_busy = true;
    QPointer<ChatSettingController> self(this);
    ServiceLink::instance()->setReceiveMessageOpt(
        m_id, wanted ? V2TIM_NOT_RECEIVE_MESSAGE : V2TIM_RECEIVE_MESSAGE, this, [self, wanted](const TNImResult<> &r) {
            if (!self)
                return;
            self->m_busy = false;
            if (!r.ok())
                return UiPort::instance()->toast(operationFailed(r.code));
            self->setIsNotDisturb(wanted);
        });
}

void ChatSettingController::clearMessageHistory()
{
    confirmThenRequest(QStringLiteral("ack"), QStringLiteral("clear_history_record"), ConfirmStep::CloseFirst,
                       [this](const Finish &) {
        // Clears the messages but keeps the page open, unlike clearBotMessageHistory, which
        // returns to the root.
        ServiceLink::instance()->clearC2CHistory(m_id, this, [](const TNImResult<> &r) {
            UiPort::instance()->toast(r.ok() ? tr_("cleared") : operationFailed(r.code));
        });
    });
}

// Blocks in two places: first the messaging blacklist, then the session's own list through
// blockUserAuthor. The second step is skipped if the first fails or the page has gone.
void ChatSettingController::blockUser()
{
    confirmThenRequest(QStringLiteral("warning"), QStringLiteral("add_to_blacklist"), ConfirmStep::CloseFirst,
                       [this](const Finish &) {
        QPointer<ChatSettingController> self(this);
        ServiceLink::instance()->addToBlackList(m_id, this, [self](const TNImResult<> &r) {
            if (!r.ok())
                return UiPort::instance()->toast(operationFailed(r.code));
            UiPort::instance()->toast(tr_("added_to_blacklist"));
            if (self)
                self->blockUserAuthor();
        });
    });
}

void ChatSettingController::blockUserAuthor()
{
    Userservice *session = Userservice::instance();
    // Already on the session's list, so no second request is sent.
    if (session->hasBlockedUser(m_id))
        return;
    session->blockUserRequest(m_id, this, [](const Userservice::Envelope &r) {
        if (!r.isSuccess) {
            // The service's own words are preferred, with the general text for an empty error.
            UiPort::instance()->toast(r.error.isEmpty() ? tr_("operationFailed") : r.error);
            return;
        }
        if (!r.json)
            return;
        // Only an answer shaped like {"list": {"Author": [...]}} replaces the session's list. Any
        // other shape leaves it as it was, so an odd answer can't wipe the blocks already known.
        const QJsonValue list = r.json->value(QStringLiteral("list"));
        if (!list.isObject())
            return;
        const QJsonValue author = list.toObject().value(QStringLiteral("Author"));
        if (author.isArray())
            Userservice::instance()->setBlockAutorList(author.toArray().toVariantList());
    });
}

void ChatSettingController::deletUser()
{
    confirmThenRequest(QStringLiteral("ack"), QStringLiteral("confirm_delete_friend"), ConfirmStep::KeepOpenUntilDone,
                       [this](const Finish &finish) {
        QPointer<ChatSettingController> self(this);
        // Copied, because it is needed again after the first answer to build the conversation's
        // ID.
        const QString id = m_id;
        ServiceLink::instance()->deleteFriend(id, this, [self, id, finish](const TNImResult<> &r) {
            if (!self)
                return;
            if (!r.ok()) {
                finish(false);
                return UiPort::instance()->toast(operationFailed(r.code));
            }
            // A chat with a person has the conversation ID "c2c_" plus the user ID, so "42" gives
            // "c2c_42". The context is nullptr because the page is about to close and the request
            // shouldn't depend on it. Its result is ignored, as the friend is already deleted.
            ServiceLink::instance()->deleteConversation(QStringLiteral("c2c_") + id, nullptr, [](const TNImResult<> &) {});
            // The dialog closes first, then the pages above the root, and the toast comes last so
            // that it appears over the root page.
            finish(true);
            Navigator::instance()->until(kRoot);
            UiPort::instance()->toast(tr_("successfully_deleted_friend"));
        });
    });
}
