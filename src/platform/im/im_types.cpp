#include "im_types.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include "foundation/tn_clock.h"
#include "im_cloud.h"
#include "models/ai_message.h"
#include "models/official_bot_models.h"

QJsonObject V2TimUserFullInfo::toJson() const
{
    QJsonObject custom;
    for (auto it = customInfo.begin(); it != customInfo.end(); ++it)
        custom.insert(it.key(), it.value());
    return QJsonObject{{QStringLiteral("userID"), userID},
                       {QStringLiteral("nickName"), nickName.isNull() ? QJsonValue() : QJsonValue(nickName)},
                       {QStringLiteral("faceUrl"), faceUrl.isNull() ? QJsonValue() : QJsonValue(faceUrl)},
                       {QStringLiteral("selfSignature"), selfSignature.isNull() ? QJsonValue() : QJsonValue(selfSignature)},
                       {QStringLiteral("gender"), gender},
                       {QStringLiteral("allowType"), allowType},
                       {QStringLiteral("customInfo"), custom}};
}

QJsonObject V2TimGroupMemberInfo::toJson() const
{
    auto text = [](const QString &value) { return value.isNull() ? QJsonValue() : QJsonValue(value); };
    return QJsonObject{{QStringLiteral("userID"), text(userID)},
                       {QStringLiteral("nickName"), text(nickName)},
                       {QStringLiteral("nameCard"), text(nameCard)},
                       {QStringLiteral("faceUrl"), text(faceUrl)}};
}

QJsonObject V2TimGroupMemberChangeInfo::toJson() const
{
    return QJsonObject{{QStringLiteral("userID"), userID}, {QStringLiteral("muteTime"), muteTime}};
}

// The stand-in AI: answers every well-formed request so the client is usable end to end.
QStringList ImCloud::defaultAiResponder(const QString &, const QString &requestText)
{
    const QJsonDocument doc = QJsonDocument::fromJson(requestText.toUtf8());
    if (!doc.isObject())
        return {};
    const QJsonObject request = doc.object();
    const int aiType = request.value(QStringLiteral("AIType")).toInt();
    const QString botID = request.value(QStringLiteral("botID")).toString();
    const QString content = request.value(QStringLiteral("content")).toString();
    if (botID.isEmpty() || (aiType != 1 && aiType != 2 && aiType != 4))
        return {};

    static const QStringList resets{AIMessageFormat::reset, AIMessageFormat::resetNow, AIMessageFormat::resetStart};
    const QStringList &emotions = OfficialBotLooks::emotions();
    const qint64 now = TNClock::nowMs() / 1000;
    int contentType = 1;
    QString typeDetail;
    QString answer;
    if (resets.contains(content)) {
        contentType = 2;
        typeDetail = QStringLiteral("reset");
        answer = QStringLiteral("The memory of this chat has been reset.");
    } else if (content == AIMessageFormat::openChatting) {
        answer = QStringLiteral("Hello! I'm glad you came. What shall we talk about?");
    } else if (content == AIMessageFormat::regenerate) {
        answer = QStringLiteral("Let me answer that once more, in other words.");
    } else if (content.trimmed().isEmpty()) {
        answer = QStringLiteral("*goes on with the story* ...and then the wind turned.");
    } else {
        answer = QStringLiteral("You said: \u201c%1\u201d. **Tell me more.**").arg(content);
    }
    const int usage = 1 + int(content.size()) / 20;

    auto base = [&](const QString &charID) {
        QJsonObject reply;
        reply.insert(QStringLiteral("AIType"), aiType);
        reply.insert(QStringLiteral("botID"), botID);
        if (!charID.isEmpty())
            reply.insert(QStringLiteral("charID"), charID);
        reply.insert(QStringLiteral("indexID"), QStringLiteral("1"));
        reply.insert(QStringLiteral("usage"), usage);
        reply.insert(QStringLiteral("contentType"), contentType);
        reply.insert(QStringLiteral("content"), answer);
        QString state;
        if (aiType == 1 && contentType == 1)
            state = QStringLiteral("{%1}{dressed}").arg(emotions.at(int(qHash(content) % quint32(emotions.size()))));
        reply.insert(QStringLiteral("state"), state);
        reply.insert(QStringLiteral("AI_MsgID"), QStringLiteral("ai-") + QUuid::createUuid().toString(QUuid::Id128));
        reply.insert(QStringLiteral("AI_MsgTime"), now);
        if (!typeDetail.isEmpty())
            reply.insert(QStringLiteral("typeDetail"), typeDetail);
        return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    };

    if (aiType != 4)
        return {base(QString())};
    QStringList speakers;
    for (const QJsonValue &id : request.value(QStringLiteral("botList")).toArray()) {
        const QString text = id.isString() ? id.toString() : id.isDouble() ? QString::number(id.toInteger()) : QString();
        if (!text.isEmpty())
            speakers.append(text);
    }
    if (speakers.isEmpty() || contentType != 1)
        speakers = QStringList{botID};
    QStringList replies;
    for (const QString &speaker : speakers)
        replies.append(base(speaker));
    return replies;
}
