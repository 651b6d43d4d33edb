// The conversation manager: the conversation list, deleting and pinning.

#include "im_manager.h"
#include "im_wire.h"

using namespace ImWire;

// Sends conversation operations through the shared client and hands the outcome to the caller's
// callback. Listing asks for the whole list on every call and cuts one page out of the answer,
// while deleting and pinning report just a code and a description.
void V2TIMConversationManager::getConversationList(const QString &nextSeq, int count,
                                                   ImValueDone<V2TimConversationResult> done, QObject *context)
{
    // The service answers the whole list; the page is cut here.
    const int start = qMax(0, nextSeq.toInt());
    m_client->call(QStringLiteral("getConversationList"), {}, std::move(done), context, [start, count](const QJsonValue &v) {
        const QList<V2TimConversation> all = list<V2TimConversation>(v.toObject().value(QLatin1String("conversationList")), conversation);
        V2TimConversationResult result;
        result.conversationList = all.mid(start, count);
        // With 45 conversations and a count of 20, starts 0 and 20 give nextSeq "20" and "40";
        // start 40 gives the last five and ends, as 60 >= 45. The closing "0" also names the first
        // page, so callers stop on isFinished.
        result.isFinished = start + count >= all.size();
        result.nextSeq = result.isFinished ? QStringLiteral("0") : QString::number(start + count);
        return result;
    });
}

void V2TIMConversationManager::deleteConversation(const QString &conversationID, ImDone done, QObject *context)
{
    m_client->callPlain(QStringLiteral("deleteConversation"), {{QStringLiteral("conversationID"), conversationID}}, std::move(done), context);
}

void V2TIMConversationManager::pinConversation(const QString &conversationID, bool isPinned, ImDone done, QObject *context)
{
    m_client->callPlain(QStringLiteral("pinConversation"), {{QStringLiteral("conversationID"), conversationID}, {QStringLiteral("isPinned"), isPinned}},
                        std::move(done), context);
}
