// The AI conversation: reply texts as they arrive over messaging, the chat's message records and
// their conversion into the rows the chat page shows (including the transcript).
#include "fuzz_support.h"

#include "features/aichat/common/aichat_rules.h"
#include "models/ai_message.h"
#include "models/chat_records.h"
#include "foundation/tn_json.h"
#include "services/tn_v2_message_model.h"

// Reads the same bytes in three ways: as reply text, as a JSON object for the message records, and
// as a chat history entry. Whatever yields a chat record is collected in one list, which the row
// rules and the transcript then walk. Results are discarded, since only the reading itself is
// exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = FuzzSupport::input(data, size, 256 * 1024);
    if (!bytes)
        return 0;
    const QByteArray &input = *bytes;
    // Invalid UTF-8 becomes replacement characters, so any bytes give a usable text.
    const QString text = QString::fromUtf8(input);
    QList<AiChatRecord> shown;
    for (const char *type : {"bot", "scene", "user"}) {
        if (const auto reply = AiChatRules::readReply(QString::fromLatin1(type), text)) {
            (void)AiChatRules::replyBelongs(*reply, QString::fromLatin1(type), QStringLiteral("25"));
            (void)AiChatRules::usagePoints(reply->usage);
            shown.append(reply->record);
        }
    }
    const QJsonObject object = FuzzSupport::object(input);
    (void)AIMessage::fromJson(object);
    (void)SceneAIMessage::fromJson(object);
    (void)AiChatRules::msgTypeOf(object.value(QStringLiteral("contentType")));
    // The echo joins the replies in the same list, so records of different origin can become
    // neighbours.
    if (const auto message = TNV2MessagModel::fromJson(object)) {
        const AiChatRecord echo = AiChatRules::recordOfEcho(*message);
        (void)AiChatRules::echoBelongs(echo, QStringLiteral("bot"), QStringLiteral("25"));
        shown.append(echo);
        (void)message->toJson();
    }
    if (const auto json = TNJsonUtil::parse(input)) {
        if (const auto entry = ChatItem::fromJson(*json))
            shown.append(AiChatRules::historyRecord(*entry, QStringLiteral("7"), QString(), QStringLiteral("10001"),
                                                    {{QStringLiteral("10025"), QStringLiteral("Quill"), QString()}}));
    }
    // At most five records get here: three replies, one echo and one history entry. The rules take
    // the list with an index, so each position is tried, first and last included.
    for (int i = 0; i < shown.size(); ++i) {
        (void)AiChatRules::showTimeLine(shown, i);
        (void)AiChatRules::showAiNotice(shown, i);
        (void)AiChatRules::menuItems(shown.at(i), QStringLiteral("scene"));
    }
    (void)AiChatRules::transcript(shown, AiChatRules::TranscriptContext{});
    return 0;
}
