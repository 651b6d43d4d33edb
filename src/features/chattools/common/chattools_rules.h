#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct HistoryLog;
struct BotData;
struct BotRank;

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

// The reply language as the settings row shows it: a stored language code ("en", "zh", "jp",
// "zh_TW", ...) reads as the language's own name, a stored display value ("English",
// "简体中文(Simplified Chinese)") as its name before the bracket; anything else as it is.
QString replyLanguageName(const QString &stored);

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

// ---- chat settings

// The rows of the chat settings page for a character or scene, top to bottom, by their keys
// ("profile_card" and "chat_settings" are headings, "profile" the profile card).
QStringList settingRows(const QString &chatType, bool isOfficial, bool isAuthor, bool isPublic);
// The rows of the settings of a chat with a person.
QStringList personRows();

// Publishing: the first gate that stops, in the order they are looked at.
enum class PublishStep {
    AlreadyPublic, // toast, close the sheet
    Quiz,          // open the creator quiz
    Pause,         // toast, the sheet stays
    Send,          // send "public_AI"
};
inline constexpr qint64 publishPauseMs = 300000;
PublishStep publishStep(bool isPublic, bool quizPassed, qint64 nowMs, qint64 lastPublishedMs);
// "publicType": "2" for a character, "4" otherwise.
QString publicType(const QString &chatType);

// ---- storylines

// Order descending, then Index ascending, both as whole numbers; an entry whose Order or Index
// is not a whole number sorts after those that are, keeping its place among its equals.
QList<BotData> sortStorylines(QList<BotData> list);
// One chip of the storyline list: its label and the storylines under it.
struct StorylineGroup {
    QString label;
    QList<BotData> lines;
};
// Chip 0 is the default partition (named `defaultName`) whenever the list is not empty and shows
// every storyline; then one chip per partition in the order of its first entry. The records
// themselves are not changed.
QList<StorylineGroup> storylineGroups(const QList<BotData> &list, const QString &defaultName);
// The chip to show after a reload: the one chosen, or chip 0 when it no longer exists.
int clampCategory(int selected, int groupCount);

// ---- official biography

// The character's experience: the one entry for it in the cached list; 0 when there is none or
// more than one.
qint64 botExperience(const QList<BotRank> &ranks, const QString &botID);
// A chapter opens when the character's level reaches its limit.
bool storyUnlocked(qint64 exp, qint64 limit);

} // namespace ChatToolsRules
