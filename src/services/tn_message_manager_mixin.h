#pragma once

// What a chat page controller mixes in to be the message manager's delegate: the input's focus
// and text, the reply target, the hooks of one send in their order, the picture viewer and the
// revoke of a message.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/im/im_manager.h"
#include "tn_v2_message_model.h"

// The input field's focus: the view follows `hasFocus` and reports changes back.
class TNFocusNode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a chat controller")
    Q_PROPERTY(bool hasFocus READ hasFocus WRITE setHasFocus NOTIFY focusChanged)
public:
    using QObject::QObject;
    bool hasFocus() const { return m_focus; }
    void setHasFocus(bool focus);
    Q_INVOKABLE void requestFocus() { setHasFocus(true); }
    Q_INVOKABLE void unfocus() { setHasFocus(false); }
signals:
    void focusChanged();
private:
    bool m_focus = false;
};

// The input field's text.
class TNTextEditingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a chat controller")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    using QObject::QObject;
    QString text() const { return m_text; }
    void setText(const QString &text);
    Q_INVOKABLE void clear() { setText(QString()); }
signals:
    void textChanged();
private:
    QString m_text;
};

class TNMessageManagerMixin
{
public:
    TNMessageManagerMixin();
    virtual ~TNMessageManagerMixin();

    QString heroTagPrefix = QStringLiteral("CommunityChatHistoryItem");
    TNFocusNode *textEditingFocusNode() const { return m_focus.get(); }
    TNTextEditingController *textEditingController() const { return m_text.get(); }
    TNV2MessagModelPtr replyTarget() const { return m_replyTarget; }
    void setReplyTarget(const TNV2MessagModelPtr &target);

    // ---- the hooks of one send, in their order
    // Asked before a text, picture or video message is created; false stops the send.
    virtual bool beforeSendMsgBeforeCreateMsg() { return true; }
    // A text, mention or reply message was created.
    virtual void sendTextOrAtOrRePlayMsgCreateMsgFinished() {}
    // Right before sending: the record to show.
    virtual void beforeSendMsgNotSpacialHandle(const TNV2MessagModelPtr &) {}
    // Sending failed (the record is marked failed already). The default shows a toast.
    virtual void sendMsgFailed(int code, const QString &description);
    // Sending succeeded; the record carries the sent message's ID and media address.
    virtual void sendMsgSuccess(bool, const TNV2MessagModelPtr &) {}

    // The page's message list, newest first, and its refresh.
    virtual QList<TNV2MessagModelPtr> msgListData() const { return {}; }
    virtual void refreshMsgList() {}
    // Revokes a message through the client; the person chat has its own.
    virtual void revockMessageByIm(const QString &msgID, const QString &webInstance, ImDone done);

    // Opens the picture viewer at the tapped picture with the pictures around it.
    void showImages(int index, const QString &address);
    // The signed-in user, whose unsent pictures may be shown from their local files.
    virtual QString signedInUserID() const;
    // The arguments that showImages opens the viewer with.
    QVariantMap imageViewerArguments(int index, const QString &address) const;
    // Revokes a record's message; on success the record shows as revoked.
    void revokeMsg(const TNV2MessagModelPtr &record);

protected:
    virtual void replyTargetChanged() {}

private:
    std::unique_ptr<TNFocusNode> m_focus;
    std::unique_ptr<TNTextEditingController> m_text;
    TNV2MessagModelPtr m_replyTarget;
    // Answers that come after the controller is gone are dropped.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
