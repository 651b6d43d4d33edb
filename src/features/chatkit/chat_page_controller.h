#pragma once

// The base of every chat page with people (one-to-one, group, topic): the message list, the input
// text and focus, the reply target, the input bar's panels, the long-press menu's actions, folding,
// media and quote taps, resending a failed message, loading older pages, and the jump to a quoted
// message. Each page answers the history, the sending and the events of its own kind of chat.

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "features/chatkit/chat_message_list.h"
#include "framework/tn_base_getx_controller.h"
#include "services/message_service.h"
#include "services/tn_message_manager.h"

// One entry of the input bar's "+" panel: its icon (a glyph), its title (a translation key, so
// that it follows the language) and what a tap on it runs ("image" or "video").
struct BottomPannelData {
    QString iconPath;
    QString title;
    QString action;

    QVariantMap toMap() const;
};

class ChatPageController : public TNBaseGetXController, public MessageHandlerMixin, public TNMessageManagerMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a chat page's controller")
    Q_PROPERTY(ChatMessageList *messages READ messages CONSTANT)
    Q_PROPERTY(TNTextEditingController *textController READ textController CONSTANT)
    Q_PROPERTY(TNFocusNode *focusNode READ focusNode CONSTANT)
    Q_PROPERTY(TNMessageManager *manager READ manager CONSTANT)
    Q_PROPERTY(bool hasReplyTarget READ hasReplyTarget NOTIFY replyTargetUpdated)
    Q_PROPERTY(QString replyPreview READ replyPreview NOTIFY replyTargetUpdated)
    Q_PROPERTY(bool loadingOlder READ loadingOlder NOTIFY loadingOlderChanged)
    Q_PROPERTY(bool offersVideo READ offersVideo CONSTANT)
    Q_PROPERTY(QVariantList bottomPannel READ bottomPannel CONSTANT)
public:
    explicit ChatPageController(QObject *parent = nullptr);
    ~ChatPageController() override;

    // The messaging service and manager of this page (tests: a second person's); the running
    // program's when none is set before the page starts.
    void setMessaging(TNMessageService *service, TNMessageManager *manager);
    TNMessageService *service() const { return m_service; }
    TNMessageManager *manager() const { return m_manager; }
    QString selfID() const;

    ChatMessageList *messages() const { return m_messages; }
    TNTextEditingController *textController() const { return textEditingController(); }
    TNFocusNode *focusNode() const { return textEditingFocusNode(); }
    bool hasReplyTarget() const { return bool(replyTarget()); }
    QString replyPreview() const;
    bool loadingOlder() const { return m_loadingOlder; }
    // The "+" panel offers videos only on phones; the desktop panel holds pictures alone.
    bool offersVideo() const { return false; }
    // The "+" panel's entries, as BottomPannelData maps.
    QVariantList bottomPannel() const;
    // A tap on the entry whose action is `action`.
    Q_INVOKABLE void bottomPannelTapped(const QString &action);

    // ---- the input bar
    // The send button and Enter: sends the text as typed unless it is blank.
    Q_INVOKABLE void sendInput();
    Q_INVOKABLE void setInputText(const QString &text);
    Q_INVOKABLE void inputEdited(const QString &text) { textEditingHandle(text); }
    Q_INVOKABLE void clearReplyTarget() { setReplyTarget(nullptr); }
    Q_INVOKABLE void togglePlusPanel();
    Q_INVOKABLE void toggleEmojiPanel();
    Q_INVOKABLE void appendEmoji(const QString &emoji);
    Q_INVOKABLE void pickPictures(bool fromCamera) { sendImagesMsg(fromCamera); }
    // The "send_image" entry: first where the picture comes from. This computer takes no photo,
    // so the sheet offers the album and "cancel"; hands back the sheet's id.
    Q_INVOKABLE int showTakeBottomSheet();
    Q_INVOKABLE void pickVideo(bool fromCamera) { sendVideoMsg(fromCamera); }
    // Pictures dropped or pasted into the input (local file URLs or paths).
    Q_INVOKABLE void sendPictureFiles(const QVariantList &files);
    // Ctrl+V with a picture (or picture files) on the clipboard sends it; false leaves the paste
    // to the field.
    Q_INVOKABLE bool pasteClipboardPicture();
    // A tap that no control took: the input loses the focus and both panels close.
    Q_INVOKABLE void tapOutside();
    // Closes an open "+" or emoji panel, as a tap beside it does; false when none is open.
    bool closeOpenPanel();
    // Esc and the system back close an open panel first; with none open the page is left.
    Q_INVOKABLE bool systemBack() { return closeOpenPanel(); }

    // ---- the cells
    Q_INVOKABLE QVariantList menuItems(int row) const { return m_messages->menuItems(row); }
    Q_INVOKABLE void menuAction(int row, int code);
    Q_INVOKABLE void toggleFold(int row);
    Q_INVOKABLE void openMedia(int row);
    Q_INVOKABLE void openQuote(int row);
    Q_INVOKABLE void jumpToQuote(int row);
    Q_INVOKABLE void resend(int row);
    Q_INVOKABLE virtual void openHelp() {}
    Q_INVOKABLE virtual void avatarTapped(int) {}
    Q_INVOKABLE virtual void avatarLongPressed(int) {}
    // The list reached its older end.
    Q_INVOKABLE void loadOlder();

    // ---- what the chat pieces call (the shared names)
    virtual void sendTextMsg(const QString &text) = 0;
    virtual void textEditingHandle(const QString &) {}
    virtual void sendImagesMsg(bool fromCamera) { m_manager->sendImagesMsg(fromCamera); }
    virtual void sendVideoMsg(bool fromCamera);
    virtual bool isGroupManager() const { return false; }
    virtual void reportMessage(const TNV2MessagModelPtr &, int) {}
    virtual void addAtTarget(const TNV2MessagModelPtr &) {}
    // Scrolls to the quoted message, loading older pages while it is not loaded.
    virtual void replyAtMeTipIconClick(const QString &msgID) { chatReplyAtMsgIndex(msgID, 0); }

    // TNMessageManagerMixin
    QList<TNV2MessagModelPtr> msgListData() const override { return m_messages->items(); }
    QString signedInUserID() const override { return selfID(); }
    void refreshMsgList() override { m_messages->refreshAll(); }
    void revockMessageByIm(const QString &msgID, const QString &webInstance, ImDone done) override;
    // A failed send: the record shows as failed (it can be sent again), then the toast.
    void sendMsgFailed(int code, const QString &description) override;

    // MessageHandlerMixin: a revoke by anyone updates the shown message.
    void imRecvMessageRevoked(const QString &msgID) override;

    // The jump: from `start` upwards; loads older pages until found, nothing more comes, or
    // `maxRecords` are loaded. `done` hears whether it was found.
    void chatReplyAtMsgIndex(const QString &msgID, int start, std::function<void(bool)> done = {});
    // How many records a jump loads at most before it gives up.
    virtual int jumpRecordLimit() const { return 100; }
    // Whether a message of the messaging side belongs to this chat (a quote is looked up only
    // there: a reply never shows a message of another conversation).
    virtual bool belongsHere(const V2TimMessage &) const { return false; }
    // Looks up, on the messaging side, the quoted messages that are not loaded.
    void lookUpQuotes();

signals:
    void replyTargetUpdated();
    void loadingOlderChanged();
    // The view scrolls so that the row stands in the middle.
    void scrollToRow(int row);
    // The view scrolls to the newest message.
    void scrollToNewest();

protected:
    void onInit() override;
    void onClose() override;
    // Back in the foreground: a messaging sign-in that lapsed meanwhile is noticed and made again.
    void configAppLifeCycleResumed() override;
    void replyTargetChanged() override { emit replyTargetUpdated(); }

    // One older page of history; `done` hears how many records were added (0 when none or failed).
    virtual void loadHistoryPage(bool isFirst, std::function<void(int added)> done) = 0;
    // The record of a message was created by this page (a resend goes the same way).
    void insertNewest(const TNV2MessagModelPtr &record);
    // Shows the conversation's messages that could not be sent, kept on this device, among the
    // loaded ones (once each), marked failed with their resend.
    void restoreFailedSends(const QString &conversation);
    void converted(const V2TimMessage &message, std::function<void(TNV2MessagModelPtr)> done);

    ChatMessageList *m_messages;

private:
    QPointer<TNMessageService> m_service;
    QPointer<TNMessageManager> m_manager;
    bool m_loadingOlder = false;
    bool m_jumping = false;
};
