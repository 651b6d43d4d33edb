#pragma once

// The chat of the signed-in user with one person: the history with the newest message at the
// bottom, older pages on demand, the person's new messages as they arrive, and sending text,
// replies, pictures and videos through the message manager.

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "features/chatkit/chat_page_controller.h"
#include "framework/route_results.h"
#include "framework/tn_property.h"

// What the page knows of its chat, built from the route's arguments when the page starts: the
// peer's ID ("id"), the name shown ("showName"), the chat kind ("type"), the picture ("avatar"),
// the history cursor (the oldest message loaded so far; starts at "lastMsgID") and whether the
// peer is the service account. The messages themselves are the page's message list.
struct TnUserChatPageViewModel {
    QString id;
    QString peerName;
    QString type;
    QString avatar;
    QString cursor;
    bool serviceAccount = false;

    static TnUserChatPageViewModel fromArguments(const RouteArguments::Reader &args);
};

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

    QString peerID() const { return m_viewModel.id; }
    QString peerName() const { return m_viewModel.peerName; }
    QString avatar() const { return m_viewModel.avatar; }
    bool isServiceAccount() const { return m_viewModel.serviceAccount; }
    QString historyCursor() const { return m_viewModel.cursor; }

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
        return message.groupID.isEmpty() && !m_viewModel.id.isEmpty() && message.userID == m_viewModel.id;
    }
    void onInit() override;
    void loadHistoryPage(bool isFirst, std::function<void(int)> done) override;

private:
    TnUserChatPageViewModel m_viewModel;
};
