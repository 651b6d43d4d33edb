#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "features/discovery/common/discovery_rules.h"
#include "models/official_bot_models.h"

// The rules of the official characters: the two lists of the official tab and their order, the
// chapters a level opens, the start of a chat, and the world map with its nine regions.
namespace Official {

// ---- the official tab

// The characters of one tab (collaborative or not), in the cache's order, or by popularity:
// "Tokens_All" as a whole number, largest first, equal counts in the cache's order. A count that
// is absent or not a whole decimal number counts as 0.
QList<OfficialBot> tabList(const QList<OfficialBot> &cache, bool collaborative, bool byPopularity);
// The tab to open on: 1 when a collaborative character is new, else 0.
int initialTab(const QList<OfficialBot> &cache);
// A card's row: "Bot_ID", "Name", "Cover", "Bg", "isNew".
QVariantMap cardRow(const OfficialBot &bot);
// The cached character of that "Bot_ID" (compared as text); none when absent.
std::optional<OfficialBot> findBot(const QList<OfficialBot> &cache, const QString &botID);

// ---- level and chapters

// The experience of one character: the exp of its one rank entry; 0 when there is none or more.
qint64 experience(const QList<BotRank> &ranks, const QString &botID);
// A chapter opens once the level reaches its limit.
bool chapterOpen(int level, qint64 limit);
// The chapters as the detail page shows them: "name", "desc" (in `language`), "index", "limit",
// "open".
QVariantList chapters(const QList<StoryItem> &story, int level, const QString &language);
// A localised text by the interface language code; "" when missing.
QString localized(const QVariantMap &text, const QString &language);

// ---- starting a chat

// What a chat start with official character `botID` does, given the open AI chat (its type and
// id, "" for none). `name` comes from the cache; without it the character's own id stands in.
Discovery::ChatStart chatStart(const QString &botID, const QString &name, const QString &openChatType,
                               const QString &openChatId);

// ---- the world map

struct MapItem {
    QSizeF size;    // in picture units
    QPointF offset; // top-left corner, in picture units
    QString key;    // the region's English name: its blurb, lore and display-name key
};
constexpr double mapWidth = 3200;
constexpr double mapHeight = 1706.4;
constexpr double regionScale = 0.8;
const QList<MapItem> &mapItems();
// The row of a region key; -1 for a key that is not one of the nine.
int regionIndex(const QString &key);
bool isKnownRegion(const QString &key);
// The offset clamped so that the map keeps covering the window: x within [-maxX, 0], y within
// [-maxY, 0]. On an axis where the window is larger than the map (a negative largest shift) the
// map is centred instead.
QPointF safetyOffset(QPointF offset, double maxX, double maxY);
// Where the map goes so that row `index` is centred in a window of that size, clamped.
QPointF rowOffset(int index, QSizeF window);
// The blurb and lore of a region in the interface language ("en", "jp", anything else Chinese);
// "" for an unknown region.
QString blurb(const QString &key, const QString &language);
QString lore(const QString &key, const QString &language);
// The region picture of the detail page; "" for an unknown region.
QString regionIcon(const QString &key);

// ---- relations

// The six fixed places of the relations figure (top-left corners of 100 x 100 avatars) in a
// figure `width` wide; `unit` is one design unit in pixels.
QList<QPointF> relationPlaces(double width, double unit);
constexpr int maxRelations = 6;

} // namespace Official
