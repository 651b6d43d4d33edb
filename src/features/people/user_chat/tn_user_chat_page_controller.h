#pragma once

// The chat of the signed-in user with one person: the history with the newest message at the
// bottom, older pages on demand, the person's new messages as they arrive, and sending text,
// replies, pictures and videos through the message manager.

#include <QtQml/qqmlregistration.h>

#include "features/chatkit/chat_page_controller.h"
#include "framework/tn_property.h"

class TnUserChatPageController : public ChatPageController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString peerID READ peerID CONSTANT)
    Q_PROPERTY(QString peerName READ peerName CONSTANT)
    Q_PROPERTY(QString avatar READ avatar CONSTANT)
    Q_PROPERTY(bool isServiceAccount READ isServiceAccount CONSTANT)
public:
    // The marker of the service account's local tip record.
    static inline const QString tipMarker = QStringLiteral("ai_generateContent_tip");
    static constexpr int pageSize = 15;

    explicit TnUserChatPageController(QObject *parent = nullptr);

    QString peerID() const { return m_peerID; }
    QString peerName() const { return m_peerName; }
    QString avatar() const { return m_avatar; }
    bool isServiceAccount() const { return m_serviceAccount; }
    QString historyCursor() const { return m_cursor; }

    Q_INVOKABLE void toChatSetting();
    void openHelp() override;

    // The chat pieces
    void sendTextMsg(const QString &text) override;

    // The send pipeline
    void sendTextOrAtOrRePlayMsgCreateMsgFinished() override;
    void beforeSendMsgNotSpacialHandle(const TNV2MessagModelPtr &record) override;
    void sendMsgSuccess(bool flag, const TNV2MessagModelPtr &record) override;

    // Messages of this person
    void imRecivedMessage(const V2TimMessage &message) override;

protected:
    bool belongsHere(const V2TimMessage &message) const override
    {
        return message.groupID.isEmpty() && !m_peerID.isEmpty() && message.userID == m_peerID;
    }
    void onInit() override;
    void loadHistoryPage(bool isFirst, std::function<void(int)> done) override;

private:
    QString m_peerID;
    QString m_peerName;
    QString m_type;
    QString m_avatar;
    QString m_cursor;
    bool m_serviceAccount = false;
};
