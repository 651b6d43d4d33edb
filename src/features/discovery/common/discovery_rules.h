#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "models/discovery_records.h"
#include "services/link/tn_command.h"

// The rules of the discovery area, kept apart from the screens so that they can be tested as
// tables: the tab filter and its stored form, the requests of every list, the search history and
// tags, the order and partitions of storylines and the way a storyline starts a chat.
namespace Discovery {

inline const QString rolesTab = QStringLiteral("ai_actor");
inline const QString scenesTab = QStringLiteral("scene_square");
inline const QString customList = QStringLiteral("get_AI_Custom_List");
inline const QString multiList = QStringLiteral("get_AI_Multi_List");
constexpr int pageSize = 20;
constexpr int searchPageSize = 50;
constexpr int historyLimit = 20;

// List kinds ("getType"). The two rank kinds travel as text, every other kind as a number.
enum class ListKind { Newest = 1, HotRank = 2, RecentRank = 3, Random = 4, Search = 5, Own = 6,
                      StorylinesForViewer = 7, OthersItems = 8, StorylinesForAuthor = 9, RolesOfOwnScenes = 10 };
QVariant getTypeValue(ListKind kind);

// ---- the tab filter

// A tab's filter: request members in a fixed order; setting a member keeps its place.
class SquareFilter
{
public:
    void set(const QString &name, const QVariant &value);
    QVariant value(const QString &name) const;
    bool contains(const QString &name) const;
    QStringList names() const;
    // Adds every member to a command, in the filter's order (a member of the same name is replaced).
    void addTo(TNCommand &command) const;
    QString toJsonText() const;
    // None for text that is not a JSON object.
    static std::optional<SquareFilter> fromJsonText(const QString &text);
    bool operator==(const SquareFilter &other) const { return m_members == other.m_members; }

private:
    QList<QPair<QString, QVariant>> m_members;
};

// The sheet's selections of one tab.
struct FilterSelections {
    int languageIndex = 0;
    QStringList genderOrBackgroundList;
    QStringList raceOrThemeList;
    QStringList sceneGenderCodes{QStringLiteral("1"), QStringLiteral("2")};
    qint64 openTimeValue = 0;
    QStringList bodyTypeList;
    bool operator==(const FilterSelections &) const = default;
};

struct TabFilter {
    SquareFilter filter;
    FilterSelections selections;
};

// The preference key of a tab's stored filter ("null" for the user ID when signed out).
QString filterStoreKey(const QString &userId, const QString &tabKey);
// The reply-language codes of the filter sheet, in order.
QStringList replyLanguageCodes();
// The filter of a tab as restored from its stored text (empty or unreadable: the default),
// with `interfaceLanguage` where nothing was stored.
TabFilter restoreFilter(const QString &tabKey, const QString &storedText, const QString &interfaceLanguage);
// The filter after the sheet was confirmed with these selections.
SquareFilter confirmFilter(const QString &tabKey, SquareFilter filter, const FilterSelections &selections);

// ---- requests

// A page of a square list of the tab (newest or random), `pages` pages already loaded.
TNCommand squareListRequest(const QString &tabKey, bool newest, qint64 pages, const SquareFilter &filter);
// A page of a rank list: "bot" for roles, anything else for scenes.
TNCommand rankListRequest(const QString &botType, const QString &getType, qint64 pages, const SquareFilter &filter);
// The rank page's header picture: hot ("2") or recently hot ("3"), of roles ("bot") or scenes.
QString rankHeaderPicture(const QString &getType, const QString &botType);
// How far a collapsing header has closed: the scroll offset over the distance it closes in,
// 0 at rest (and while pulled beyond the top) to 1.
double collapseFraction(double offset, double distance);
// A search page: roles when `superTag` is the roles tab key, else scenes. `mode` 1 searches the
// text, 2 its tags.
TNCommand searchRequest(const QString &superTag, int mode, const QString &text, qint64 startNum,
                        const std::optional<SquareFilter> &stored);
// The storylines of a user-made character.
TNCommand characterStorylinesRequest(const QString &botID, bool viewerIsAuthor);

// ---- search

// The tags of a search text: pieces between blanks, empty ones skipped, at most five.
QStringList searchTags(const QString &text);
// The history after a search of `content`: an entry with that content moves to the front
// unchanged; otherwise a new entry goes in front. Empty (blank) texts are not kept; the history
// keeps at most `historyLimit` entries.
QVariantList addHistoryEntry(const QVariantList &history, const QString &content, const QString &superTag, int mode);
// The stored form of the history and back: one JSON text per entry, newest first. Entries that
// are not objects or have no text content are dropped when read.
QStringList historyToStored(const QVariantList &history);
QVariantList historyFromStored(const QStringList &stored);

// ---- storylines

// Sorted: "Order" descending, then "Index" ascending, both read as whole numbers (an entry that
// is not a whole number sorts after those that are, keeping its place among its equals).
QList<BotData> sortStorylines(QList<BotData> list);
// Partition groups: the default partition (named `defaultName`) first whenever the list is not
// empty, then every partition in the order of its first entry. Empty "Sort" becomes the default.
QList<QList<BotData>> groupByTag(QList<BotData> list, const QString &defaultName);
// The greatest "Date_Active" (as text); null when none has one.
QString latestActiveDate(const QList<BotData> &list);
// A date text without its time of day (the last 8 characters); a text of 8 characters or fewer whole.
QString dateWithoutTime(const QString &date);

// ---- starting a chat on a storyline

enum class ChatStartStep {
    OpenNow,            // nothing is open: open the chat page at once
    ReuseOpenChat,      // the AI chat of this character is open: go back to it and reload it
    BackToRootThenOpen, // another chat is open: go back to the root page, wait, then open
};
struct ChatStart {
    ChatStartStep step = ChatStartStep::OpenNow;
    int delayMs = 0;
    QString route;          // the chat page's route
    QVariantMap arguments;  // its arguments
    TNCommand setStoryline; // the command that sets the chat's storyline first
};
// What a start of the chat with character `botID` on storyline `index` does, given whether a
// chat with a person, group or topic is open and the character of the open AI chat ("" for none).
ChatStart chatStart(const QString &botID, const QString &index, const QString &avatar, const QString &name,
                    bool peerChatOpen, const QString &openAiChatId);

} // namespace Discovery
