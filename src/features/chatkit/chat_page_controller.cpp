/*
 * Turns the taps, typed text and clipboard content of a chat page into calls on the message
 * manager, and keeps the page's message list in step with the answers. The cell actions find their
 * record by row; a record changed in place must then be reported to the list, because the list
 * keeps the worked-out rows. History pages and plain text sends go through virtual methods that
 * the derived page supplies, and the jump to a quoted message alternates between searching the
 * list and asking for an older page. Lookups and page loads may answer after the page is gone, so
 * their callbacks hold a QPointer and check it first. onInit settles which service and manager are
 * used, and onClose detaches from both.
 */
#include "features/chatkit/chat_page_controller.h"

#include "ui/tn_bottom_sheet.h"

#include <QTimer>

#include <QClipboard>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <QJsonDocument>
#include <QUrl>

#include "foundation/app_util.h"
#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_text_limit.h"
#include "services/link/ui_port.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_image_saver.h"
#include "ui/tn_toast.h"

using namespace ChatCellRules;

// The list is a child of the controller, so Qt deletes it together with the page and no destructor
// code is needed for it.
ChatPageController::ChatPageController(QObject *parent)
    : TNBaseGetXController(parent), m_messages(new ChatMessageList(this))
{
}

ChatPageController::~ChatPageController() = default;

void ChatPageController::setMessaging(TNMessageService *service, TNMessageManager *manager)
{
    m_service = service;
    m_manager = manager;
}

// Gives an empty string while there is no manager or no client, so callers that compare it with a
// sender must expect an empty ID.
QString ChatPageController::selfID() const
{
    return m_manager && m_manager->client() ? m_manager->client()->getLoginUser() : QString();
}

void ChatPageController::onInit()
{
    // Fills in only what setMessaging left null, each pointer on its own, so a service or manager
    // set beforehand stays in use.
    if (!m_service)
        m_service = TNMessageService::instance();
    if (!m_manager)
        m_manager = TNMessageManager::instance();
    TNBaseGetXController::onInit();
    // Quotes are shown from the quoted message itself: loaded, else looked up.
    connect(m_messages, &QAbstractItemModel::rowsInserted, this, [this] {
        // The zero timer puts the lookup after the insertion has finished and control is back in
        // the event loop, so the model is not changed from inside its own signal. Several
        // insertions in one turn start several timers; the first takes all waiting IDs and the
        // later ones find none and stop.
        QTimer::singleShot(0, this, [this] { lookUpQuotes(); });
    });
}

void ChatPageController::lookUpQuotes()
{
    // This check comes before the IDs are taken: each ID is handed out once, so taking them
    // without a client would lose their lookup.
    if (!m_manager || !m_manager->client())
        return;
    const QStringList ids = m_messages->takeQuotesToLookUp();
    if (ids.isEmpty())
        return;
    QPointer<ChatPageController> self(this);
    m_manager->client()->getMessageManager()->findMessages(ids, [self, ids](const V2TimValueCallback<QList<V2TimMessage>> &r) {
        if (!self || !self->m_manager)
            return;
        QSet<QString> found;
        // A failed lookup is treated as an empty result, so every asked ID ends in the loop below
        // and is marked as not available.
        for (const V2TimMessage &m : r.code == 0 ? r.data.value_or(QList<V2TimMessage>()) : QList<V2TimMessage>()) {
            // Answers for IDs that were not asked, or from another conversation, are dropped. The
            // base belongsHere returns false, so a page that does not override it gets no
            // looked-up quotes.
            if (!ids.contains(m.msgID) || !self->belongsHere(m))
                continue;
            // Noted before the conversion starts, since transferMsg may deliver its record later
            // and the ID must not be marked as missing in the meantime.
            found.insert(m.msgID);
            const QString id = m.msgID;
            self->m_manager->transferMsg(m, [self, id](TNV2MessagModel record) {
                if (self)
                    self->m_messages->setQuoted(id, std::make_shared<TNV2MessagModel>(std::move(record)));
            }, self);
        }
        for (const QString &id : ids) {
            if (!found.contains(id))
                self->m_messages->setQuoted(id, nullptr); // shown as not available
        }
    }, this);
}

// The page detaches from the service and the manager before the base class closes, so neither
// keeps it registered for a chat that is no longer shown.
void ChatPageController::onClose()
{
    if (m_service)
        m_service->removeMessageObserver(this);
    if (m_manager)
        m_manager->leaveChat(this);
    TNBaseGetXController::onClose();
}

void ChatPageController::configAppLifeCycleResumed()
{
    if (m_service)
        m_service->checkImLoginStatus();
}

QString ChatPageController::replyPreview() const
{
    const TNV2MessagModelPtr target = replyTarget();
    if (!target)
        return QString();
    // Name and text are joined by a colon without a space, so "Ann" and "hello" give "Ann:hello";
    // a missing part counts as empty and the colon stays.
    return target->nickName.value_or(QString()) + QLatin1Char(':') + target->content.value_or(QString());
}

// ---------------------------------------------------------------- input bar

void ChatPageController::sendInput()
{
    const QString text = TNTextLimit::withoutTrailingBreaks(textEditingController()->text());
    // The trimmed copy serves only for the blank test. Spaces in front of the text are not removed
    // here and go out with the message.
    if (text.trimmed().isEmpty())
        return;
    sendTextMsg(text);
}

void ChatPageController::setInputText(const QString &text)
{
    textEditingController()->setText(text);
}

void ChatPageController::togglePlusPanel()
{
    if (m_manager)
        m_manager->showOrHidebottomView();
}

void ChatPageController::toggleEmojiPanel()
{
    if (m_manager)
        m_manager->showOrHideemojisView();
}

void ChatPageController::appendEmoji(const QString &emoji)
{
    textEditingController()->setText(textEditingController()->text() + emoji);
}

void ChatPageController::sendPictureFiles(const QVariantList &files)
{
    QStringList paths;
    for (const QVariant &v : files) {
        const QString text = v.toString();
        const QUrl url(text);
        const QString path = url.isLocalFile() ? url.toLocalFile() : text;
        if (path.isEmpty() || path.contains(QLatin1String("://")))
            continue; // only local files; remote addresses are not uploaded on the user's behalf
        const QString suffix = QFileInfo(path).suffix().toLower();
        static const QStringList pictures{"png", "jpg", "jpeg", "gif", "webp", "bmp"};
        // The isFile test keeps out folders and missing files, and the suffix was lowered first,
        // so "A.PNG" passes as well as "a.png".
        if (QFileInfo(path).isFile() && pictures.contains(suffix))
            paths.append(path);
    }
    // The toast appears when nothing is left. In a mixed selection the pictures are sent and the
    // other files are skipped without a message.
    if (paths.isEmpty()) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("only_pictures_can_be_sent")));
        return;
    }
    if (m_manager)
        m_manager->sendImageFiles(paths);
}

bool ChatPageController::pasteClipboardPicture()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    // Image data is tried before file URLs, so a clipboard that carries both sends the image data.
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull())
            return false;
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pasted");
        QDir().mkpath(folder);
        // The manager takes file paths, so the picture is written to the cache first. A new UUID
        // per paste keeps a second paste from overwriting a file that an earlier send may still be
        // reading.
        const QString path = folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png");
        QSaveFile file(path);
        // The order matters: open, encode, then commit. QSaveFile puts the file at its final path
        // only on commit, so a failed write leaves no half-written picture there, and false hands
        // the paste back to the field.
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            return false;
        if (m_manager)
            m_manager->sendImageFiles({path});
        return true;
    }
    if (data->hasUrls()) {
        QVariantList files;
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile())
                files.append(url.toString());
        }
        // With web addresses alone nothing is collected, and false lets the field paste them as
        // text.
        if (files.isEmpty())
            return false;
        sendPictureFiles(files);
        // The paste counts as handled even if no file was a picture; the user then sees the toast
        // from sendPictureFiles instead of pasted text.
        return true;
    }
    return false;
}

void ChatPageController::tapOutside()
{
    textEditingFocusNode()->unfocus();
    if (m_manager) {
        m_manager->setShowBottomView(false);
        m_manager->setShowEmojisView(false);
    }
}

bool ChatPageController::closeOpenPanel()
{
    // The return value tells systemBack whether the key press was used up, so false must mean that
    // nothing was closed.
    if (!m_manager || (!m_manager->showBottomView() && !m_manager->showEmojisView()))
        return false;
    m_manager->setShowBottomView(false);
    m_manager->setShowEmojisView(false);
    return true;
}

QVariantMap BottomPannelData::toMap() const
{
    return {{QStringLiteral("iconPath"), iconPath}, {QStringLiteral("title"), title}, {QStringLiteral("action"), action}};
}

QVariantList ChatPageController::bottomPannel() const
{
    QList<BottomPannelData> entries{{QStringLiteral("\U0001F5BC"), QStringLiteral("send_image"), QStringLiteral("image")}};
    if (offersVideo())
        entries.append({QStringLiteral("\U0001F3AC"), QStringLiteral("send_video"), QStringLiteral("video")});
    QVariantList items;
    for (const BottomPannelData &entry : entries)
        items.append(entry.toMap());
    return items;
}

// A picture goes through the source sheet first, a video straight to the picker; an unknown action
// does nothing.
void ChatPageController::bottomPannelTapped(const QString &action)
{
    if (action == QLatin1String("video"))
        pickVideo(false);
    else if (action == QLatin1String("image"))
        showTakeBottomSheet();
}

int ChatPageController::showTakeBottomSheet()
{
    const int sheet = TNbottomsheet::showBottomSheetCustomWidget(
        QStringLiteral("qrc:/Talvenor/ChatKit/ChatPictureSourceSheet.qml"),
        {{QStringLiteral("rows"), QStringList{QStringLiteral("Album"), QStringLiteral("cancel")}}});
    QPointer<ChatPageController> self(this);
    // The action names repeat the strings in the sheet's rows, so a label changed in one place has
    // to be changed in the other. The sheet can outlive the page, hence the guarded pointer.
    TNbottomsheet::setActions(sheet, {{QStringLiteral("Album"), [self] {
                                           if (self)
                                               self->pickPictures(false);
                                       }},
                                      {QStringLiteral("cancel"), [] {}}});
    return sheet;
}

void ChatPageController::sendVideoMsg(bool fromCamera)
{
    if (m_manager) {
        m_manager->setShowBottomView(false);
        m_manager->sendVideoMsg(fromCamera);
    }
}

// ---------------------------------------------------------------- cells

void ChatPageController::menuAction(int row, int code)
{
    // A row outside the list gives null, which covers a menu that is still open after its row has
    // gone.
    const TNV2MessagModelPtr record = m_messages->at(row);
    if (!record)
        return;
    switch (code) {
    case menuReply:
        setReplyTarget(record);
        textEditingFocusNode()->requestFocus();
        break;
    case menuRetract:
        revokeMsg(record);
        break;
    case menuSavePicture: {
        // A web address goes to the saver, which applies the picture rule; a local file only of the
        // user's own message. Anything else fails with the saver's toast.
        const QString address = record->safeMediaAddress(selfID());
        const QString media = record->mediaUrl.value_or(QString()).trimmed();
        const bool web = media.startsWith(QLatin1String("http://")) || media.startsWith(QLatin1String("https://"));
        // Three cases: the address the record allows for this user, else the raw address if it is
        // a web one, else an empty string, which makes the saver report the failure.
        TNImageSaver::saveNetworkImage(!address.isEmpty() ? address : (web ? media : QString()));
        break;
    }
    case menuCopy:
        // Copies the record's whole content, even while the cell shows a folded text.
        copyText(record->content.value_or(QString()));
        break;
    case menuReport:
        reportMessage(record, row);
        break;
    default:
        break;
    }
}

void ChatPageController::toggleFold(int row)
{
    const TNV2MessagModelPtr record = m_messages->at(row);
    if (!record)
        return;
    // The open state lives in the record, and the list keeps each row until it is told of a
    // change. Without the refresh the cell would go on showing the old text.
    record->openText = !record->openText;
    m_messages->refreshRecord(record);
}

void ChatPageController::openMedia(int row)
{
    const TNV2MessagModelPtr record = m_messages->at(row);
    if (!record)
        return;
    const QVariantMap data = m_messages->rowData(row);
    // The row's media source serves twice: as the picture to open for type 3 and as the cover for
    // type 5.
    const QString source = data.value(QStringLiteral("mediaSource")).toString();
    if (record->itemType == 3) {
        if (!source.isEmpty())
            showImages(row, source);
        return;
    }
    if (record->itemType == 5) {
        const QString video = record->mediaUrl.value_or(QString());
        UiPort::instance()->openRoute(QStringLiteral("/video-play"),
                                      QVariantMap{{QStringLiteral("video_detail_url"), video},
                                                  {QStringLiteral("video_detail_cover"), source},
                                                  {QStringLiteral("heroTag"), record->content.value_or(QString())},
                                                  {QStringLiteral("video_local_allowed"), record->isOwnUnsent(selfID())}});
    }
}

void ChatPageController::openQuote(int row)
{
    const TNV2MessagModelPtr record = m_messages->at(row);
    if (!record || !m_manager || !m_manager->client())
        return;
    const QString id = ChatMessageList::quotedID(*record);
    if (id.isEmpty())
        return;
    // Copied by value, because the lambda below runs after this method has returned and possibly
    // after the page is gone.
    const QString prefix = heroTagPrefix;
    QPointer<ChatPageController> self(this);
    // What opens is the quoted message as the messaging side holds it, not the reply's copy.
    const auto show = [self, row, prefix](const TNV2MessagModel &quoted) {
        if (!self)
            return;
        const QString self_ = self->selfID();
        switch (quoted.itemType) {
        case 1:
        case 2:
            TNDialog::defaultDialogWithout(true, QStringLiteral("qrc:/Talvenor/ChatKit/QuotedTextView.qml"),
                                           {{QStringLiteral("text"), quoted.nickName.value_or(QString()) + QLatin1Char(':')
                                                                         + quoted.content.value_or(QString())}});
            break;
        case 3: {
            // A picture whose address the record does not allow for this user gives an empty
            // string, and then nothing opens.
            const QString address = quoted.safeMediaAddress(self_);
            if (!address.isEmpty())
                UiPort::instance()->openRoute(QStringLiteral("/image-preview"),
                                              QVariantMap{{QStringLiteral("image_Url"), address},
                                                          {QStringLiteral("hero_Key"), prefix + QString::number(row)}});
            break;
        }
        case 5:
            UiPort::instance()->openRoute(QStringLiteral("/video-play"),
                                          QVariantMap{{QStringLiteral("video_detail_url"), quoted.mediaUrl.value_or(QString())},
                                                      {QStringLiteral("video_detail_cover"), quoted.content.value_or(QString())},
                                                      {QStringLiteral("heroTag"), quoted.content.value_or(QString())},
                                                      {QStringLiteral("video_local_allowed"), quoted.isOwnUnsent(self_)}});
            break;
        default:
            break;
        }
    };
    m_manager->client()->getMessageManager()->findMessages({id}, [self, id, show](const V2TimValueCallback<QList<V2TimMessage>> &r) {
        if (!self || !self->m_manager)
            return;
        // The list is kept in a local variable because `original` points into it; it has to live
        // until transferMsg has been called.
        const QList<V2TimMessage> found = r.data.value_or(QList<V2TimMessage>());
        const V2TimMessage *original = nullptr;
        for (const V2TimMessage &m : found) {
            if (m.msgID == id && self->belongsHere(m))
                original = &m;
        }
        // A missing status counts as 2 and passes. Status 4 and 6 are refused just as in
        // chatReplyAtMsgIndex, and 6 is what a revoke sets.
        if (r.code != 0 || !original || original->status.value_or(2) == 4 || original->status.value_or(2) == 6) {
            UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("messageBotFound")));
            return;
        }
        self->m_manager->transferMsg(*original, [show](TNV2MessagModel record) { show(record); }, self);
    }, this);
}

void ChatPageController::jumpToQuote(int row)
{
    const QString id = m_messages->rowData(row).value(QStringLiteral("quoteMsgID")).toString();
    if (!id.isEmpty())
        replyAtMeTipIconClick(id);
}

void ChatPageController::resend(int row)
{
    const TNV2MessagModelPtr record = m_messages->at(row);
    if (!record || record->status != V2TIM_MSG_STATUS_SEND_FAIL || !m_manager)
        return;
    // Type, content and reply are read out before the record is taken from the list, since the new
    // send is built from them.
    const int type = record->itemType;
    const QString content = record->content.value_or(QString());
    const QString reply = record->replyMsg.value_or(QString());
    // Checked before anything is removed, so a failed message of another type stays in the list
    // instead of vanishing unsent.
    if (type != 1 && type != 2 && type != 3)
        return;
    // Compares addresses rather than message IDs, so exactly this record goes, whatever IDs the
    // others carry.
    m_messages->removeIf([record](const TNV2MessagModel &r) { return &r == record.get(); });
    // The kept copy must go too, or restoreFailedSends would bring the old failure back beside the
    // new attempt.
    m_manager->forgetFailedSend(*record);
    if (type == 1)
        sendTextMsg(content);
    else if (type == 2)
        m_manager->sendReplyMsg(content, reply);
    else
        m_manager->sendImageFiles({content});
}

void ChatPageController::loadOlder()
{
    if (m_loadingOlder)
        return;
    // Set before the load, so a second call while scrolling is turned away. Only the callback
    // resets it, so each loadHistoryPage must call `done` on failure as well; otherwise no older
    // page could be asked for again.
    m_loadingOlder = true;
    emit loadingOlderChanged();
    QPointer<ChatPageController> self(this);
    loadHistoryPage(false, [self](int) {
        if (!self)
            return;
        self->m_loadingOlder = false;
        emit self->loadingOlderChanged();
    });
}

void ChatPageController::revockMessageByIm(const QString &msgID, const QString &webInstance, ImDone done)
{
    // Without a client the caller still gets its answer, at once and with an error code, so it is
    // not left waiting.
    if (!m_manager || !m_manager->client()) {
        if (done)
            done(V2TimCallback{ImCode::sdkNotInitialised, QStringLiteral("no client")});
        return;
    }
    m_manager->client()->getMessageManager()->revokeMessage(msgID, webInstance, std::move(done), this);
}

void ChatPageController::sendMsgFailed(int code, const QString &description)
{
    m_messages->refreshAll();
    TNMessageManagerMixin::sendMsgFailed(code, description);
}

void ChatPageController::imRecvMessageRevoked(const QString &msgID)
{
    const int row = m_messages->indexOf(msgID);
    if (row < 0)
        return;
    const TNV2MessagModelPtr record = m_messages->at(row);
    // The row stays in the list and changes its status to 6; refreshing it lets the cell be worked
    // out anew. A message that is not loaded needs no change.
    record->status = 6;
    m_messages->refreshRecord(record);
}

void ChatPageController::restoreFailedSends(const QString &conversation)
{
    if (!m_manager)
        return;
    for (const TNV2MessagModelPtr &record : m_manager->keptFailedSends(conversation)) {
        const QList<TNV2MessagModelPtr> &shown = m_messages->items();
        // Compared by local ID. The list is read afresh for each kept record, so one inserted a
        // moment ago is also seen and a repeat among the kept ones is not inserted twice.
        const bool already = std::any_of(shown.cbegin(), shown.cend(), [&record](const TNV2MessagModelPtr &r) {
            return r && r->localID == record->localID;
        });
        if (!already)
            m_messages->insertByTime(record);
    }
}

void ChatPageController::insertNewest(const TNV2MessagModelPtr &record)
{
    // A message being sent has no time of its own yet: it shows now.
    if (record && record->time.value_or(0) <= 0)
        record->time = TNClock::nowMs();
    // The time is filled in before the record enters the list, because the rows are ordered and
    // labelled by it; the scroll follows once the row exists.
    m_messages->prepend(record);
    emit scrollToNewest();
}

void ChatPageController::converted(const V2TimMessage &message, std::function<void(TNV2MessagModelPtr)> done)
{
    // Without a manager `done` is not called at all, so a caller must not rely on it to finish its
    // work.
    if (!m_manager)
        return;
    m_manager->transferMsg(message, [done](TNV2MessagModel record) {
        done(std::make_shared<TNV2MessagModel>(std::move(record)));
    }, this);
}

// ---------------------------------------------------------------- jump

void ChatPageController::chatReplyAtMsgIndex(const QString &msgID, int start, std::function<void(bool)> done)
{
    const QList<TNV2MessagModelPtr> &items = m_messages->items();
    // Rows run from newest to oldest, so a rising index goes back in time. A negative start is
    // raised to 0.
    for (int i = std::max(0, start); i < items.size(); ++i) {
        if (!items.at(i) || items.at(i)->msgID.value_or(QString()) != msgID)
            continue;
        // A message that is loaded but has status 4 or 6 ends the jump as not found, with no
        // further pages loaded.
        if (items.at(i)->status == 4 || items.at(i)->status == 6) {
            UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("messageBotFound")));
            if (done)
                done(false);
            return;
        }
        emit scrollToRow(i);
        if (done)
            done(true);
        return;
    }
    // The count is copied because `items` refers to the live list and grows with it; the callback
    // needs the old number to tell whether anything came.
    const int before = int(items.size());
    // Tested after the search, so the last page loaded is still looked through. With a limit of
    // 100 and pages of 40, the list grows 40, 80, 120; all 120 are searched and then the jump
    // gives up.
    if (before >= jumpRecordLimit()) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("messageBotFound")));
        if (done)
            done(false);
        return;
    }
    QPointer<ChatPageController> self(this);
    m_loadingOlder = true;
    emit loadingOlderChanged();
    loadHistoryPage(false, [self, msgID, start, before, done](int) {
        if (!self)
            return;
        self->m_loadingOlder = false;
        emit self->loadingOlderChanged();
        // An unchanged count means that history is used up or the load failed. Stopping here keeps
        // the jump from asking for the same page forever.
        if (self->m_messages->count() == before) {
            UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("messageBotFound")));
            if (done)
                done(false);
            return;
        }
        // The new page is searched too before the limit stops the search.
        self->chatReplyAtMsgIndex(msgID, jumpResumeStart(start, before), done);
    });
}
