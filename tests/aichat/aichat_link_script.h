#pragma once

#include <QJsonDocument>
#include <QJsonObject>

#include "foundation/tn_clock.h"
#include "models/ai_message.h"
#include "models/session_records.h"
#include "services/session/user_service.h"
#include "services/tn_v2_message_model.h"
#include "support/link_double.h"

// What the chat tests script on the link double: the signed-in user, the echo the message
// service hands back for every sent text (commands have none) and the AI account's replies.
namespace AiChatLinkScript {

inline void signIn(const QString &id, const QString &verify, const QString &name)
{
    TNUserProfileModel profile;
    profile.ID = id;
    profile.verify = verify;
    profile.name = name;
    Userservice::instance()->saveUserProfileInfo(profile);
}

inline void echoSends(LinkDouble &link, const QString &sender)
{
    link.onAiSent = [&link, sender](const LinkDouble::AiSend &s) {
        if (AIMessageFormat::isCommand(s.text))
            return;
        const QString msgID = QStringLiteral("echo-%1-%2").arg(qHash(s.text)).arg(link.aiSends.size());
        link.echo(std::make_shared<TNV2MessagModel>(
            TNV2MessagModel::aiEcho(msgID, s.text, QString(), sender, TNClock::nowMs(), s.id, s.kind)));
    };
}

inline V2TimMessage textMessage(const QString &sender, const QString &peer, const QString &text)
{
    V2TimMessage m;
    m.sender = sender;
    m.userID = peer;
    m.elemType = V2TIM_ELEM_TYPE_TEXT;
    V2TimTextElem elem;
    elem.text = text;
    m.textElem = elem;
    return m;
}

inline void reply(LinkDouble &link, const QJsonObject &json)
{
    link.deliver(textMessage(AIMessageFormat::aiAccount(), AIMessageFormat::aiAccount(),
                             QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact))));
}

} // namespace AiChatLinkScript
