#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct HistoryLog;

// The rules of the chat tool pages, free of any screen: kind codes, the report's reasons and
// members, the save preview, and the byte limits of the text fields.
namespace ChatToolsRules {

// Byte limits (UTF-8) of the pages' fields.
inline constexpr int saveNoteMaxBytes = 3000;
inline constexpr int messageMaxBytes = 15000;
inline constexpr int reportTextMaxBytes = 2000;
inline constexpr int memoryMaxBytes = 4000;
inline constexpr int personaNameMaxBytes = 300;
inline constexpr int personaIntroMaxBytes = 4000;

// The kind code of a chat from its kind text: "bot" gives 1 when official and 2 otherwise; any
// other kind (a scene) gives 4. Used by the save pages and the per-chat persona.
int kindCode(const QString &type, bool isOfficial);
// The memory page's kind code: an official character is 1 whatever the kind text says; "scene"
// gives 4; anything else 2.
int memoryKindCode(const QString &type, bool isOfficial);

// A report's target is a chat message when its kind is the number 5 (not the text "5").
bool isMessageReport(const QVariant &chatType);
// "reportType": 5 for a message, 2 for "bot", 4 for anything else.
int reportType(const QVariant &chatType);
// The reasons offered: 5 for a message, 9 otherwise. Each is {title key, description key}.
struct Reason {
    QString titleKey;
    QString contentKey;
};
QList<Reason> reasons(bool messageReport);
// "reason" as sent: the 1-based choice plus one.
int reasonCode(int selectedReason);
// The reason whose additional text is optional (and whose text field is hidden).
inline constexpr int reasonWithoutText = 8;
bool needsText(int selectedReason);
// "content" as sent: the typed text; for a message report followed by the message record.
QString reportContent(const QString &text, bool messageReport, const QString &msgContext);

// One preview line of the save confirm page.
struct PreviewLine {
    QString content;
    bool self = false;
};
// A save's preview: its last six lines, the last one first.
QList<PreviewLine> savePreview(const QList<HistoryLog> &history);
// The open chat's preview: its four newest lines, newest first; `self` for the user's own lines.
struct ChatLine {
    QString content;
    QString sender;
};
QList<PreviewLine> chatPreview(const QList<ChatLine> &newestFirst, const QString &userId);
QVariantList toVariant(const QList<PreviewLine> &lines);

// The limit the long-text editor gets for a memory: 4000 bytes, or the memory's own length when it
// is longer, so that nothing the user did not see is cut away.
int memoryEditorLimit(const QString &text);

// A gender code read from the service's text: 0, 1 or 2; blank or anything else gives 2.
int genderCode(const QString &text);

} // namespace ChatToolsRules
