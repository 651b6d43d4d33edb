/*
 * Works out what the official-character screens show from the values passed in and from constant
 * region tables; it keeps no changing state and starts no action itself. Callers hand over cached
 * bots, rank entries, a story or a language code and get back lists, rows or a decision such as a
 * ChatStart, which they then carry out. The region functions share one set of keys: mapItems()
 * decides which regions exist, and the two text tables must hold the same keys for blurb() and
 * lore() to find them.
 */
#include "features/discovery/common/official_rules.h"

#include <QHash>
#include <algorithm>

#include "foundation/tn_exp.h"
#include "foundation/tn_json.h"

namespace Official {

namespace {
// Gives ids of differing variant types one text form for comparing and display; an invalid or null
// id becomes an empty string.
QString idText(const QVariant &id)
{
    if (!id.isValid() || id.isNull())
        return QString();
    return TNJsonUtil::textForm(TNJsonUtil::fromVariant(id));
}

// "Tokens_All" as a count: digits only (a plain decimal whole number), anything else 0.
qint64 tokenCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    for (const QChar c : text) {
        // isDigit() also accepts digits of other scripts, so the code-point test limits it to
        // ASCII. Signs, spaces and points fail as well: "-5" and "1.5" both count as 0.
        if (!c.isDigit() || c.unicode() > 127)
            return 0;
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Text made only of digits can still be too large for qint64; the conversion then clears ok
    // and the count becomes 0.
    return ok ? n : 0;
}

// Which table a language code reads: "en" English, "jp" Japanese, anything else Chinese.
enum class Table { Zh, En, Jp };
// The match is exact and case-sensitive, so "ja" or "EN" also ends up with Chinese.
Table tableOf(const QString &language)
{
    if (language == QLatin1String("en"))
        return Table::En;
    if (language == QLatin1String("jp"))
        return Table::Jp;
    return Table::Zh;
}

// One text in three languages, held as pointers to string literals that live as long as the
// program. pick() decodes them as UTF-8, so the literals must be compiled as UTF-8.
struct RegionTexts {
    const char *zh;
    const char *en;
    const char *jp;
};

// Duskhollow and Sunspire use these three for both blurb and lore, so they are known regions whose
// text is only this notice. They must stand above the tables, which copy the pointers when first
// built.
const char *placeholderZh = "此处区域情报等待揭晓…";
const char *placeholderEn = "Here's the regional intel waiting to be revealed...";
const char *placeholderJp = "ここに、明らかにされるのを待っている地域情報がある...。";

// The table is built on the first call and then reused, so the returned reference stays valid for
// the rest of the program.
const QHash<QString, RegionTexts> &blurbs()
{
    static const QHash<QString, RegionTexts> table = {
        {QStringLiteral("Frostmere"),
         {"冰湖环抱的北境，雪原上的灯塔为迷途者指路。", "A northern land ringed by frozen lakes, where lighthouses on the snowfields guide the lost home.",
          "凍った湖に囲まれた北の地。雪原の灯台が迷い人を導く。"}},
        {QStringLiteral("Aurelia"),
         {"金色麦田与古老王城之地，钟声每日三次响彻山谷。", "Golden fields and an old royal city; the bells ring across the valley three times a day.",
          "黄金の麦畑と古い王都の地。鐘の音が一日三度谷に響く。"}},
        {QStringLiteral("Duskhollow"), {placeholderZh, placeholderEn, placeholderJp}},
        {QStringLiteral("Ironvale"),
         {"矿山与铸炉之谷，蒸汽列车昼夜穿行。", "A valley of mines and forges, crossed day and night by steam trains.",
          "鉱山と炉の谷。蒸気機関車が昼夜走り抜ける。"}},
        {QStringLiteral("Emberfall"),
         {"火山脚下的工匠之城，齿轮与火花从不停歇。", "A city of makers at the foot of a volcano, where gears and sparks never rest.",
          "火山のふもとの職人の街。歯車と火花が休むことはない。"}},
        {QStringLiteral("Sunspire"), {placeholderZh, placeholderEn, placeholderJp}},
        {QStringLiteral("Tidewater"),
         {"潮汐塑造的港湾小镇，退潮时海路通向远方的岛屿。", "Harbour towns shaped by the tides; at low water a sea road leads to the far islands.",
          "潮に形づくられた港町。引き潮には海の道が遠くの島へ続く。"}},
        {QStringLiteral("Mistral"),
         {"终年有风的群岛，风车与帆船是这里的语言。", "Islands where the wind never stops; windmills and sails are their language.",
          "一年中風の吹く群島。風車と帆船がこの地の言葉だ。"}},
        {QStringLiteral("Verdantia"),
         {"古树参天的森林国度，林间住着守护旧约的人。", "A forest realm of towering trees, home to those who keep the old pact.",
          "そびえる古木の森の国。森には古い約束を守る人々が住む。"}},
    };
    return table;
}

// Has the same keys and lifetime as blurbs(). Apart from the placeholders, each text is a lead
// sentence, a blank line and a longer paragraph.
const QHash<QString, RegionTexts> &lores()
{
    static const QHash<QString, RegionTexts> table = {
        {QStringLiteral("Frostmere"),
         {"冰湖环抱的北境终年积雪。\n\n传说第一座灯塔由一位迷路的旅人点亮，他发誓再不让任何人在雪夜里迷失。如今每座村庄都守着一盏灯，灯火连成一条穿越雪原的路。",
          "The northern land of Frostmere lies under snow all year.\n\nLegend says the first lighthouse was lit by a lost traveller who swore that no one would lose their way on a snowy night again. Today every village keeps a lamp, and the lights form a road across the snowfields.",
          "凍った湖に囲まれた北の地は一年中雪に覆われている。\n\n最初の灯台は、雪の夜に誰も迷わせないと誓った旅人が灯したと伝えられる。今ではどの村も灯りを守り、その光が雪原を渡る道となっている。"}},
        {QStringLiteral("Aurelia"),
         {"奥蕾莉亚是大陆最古老的王国。\n\n王城的钟楼记录着每一个季节，麦田的收成决定着节日的规模。王城的图书馆向所有人开放，据说那里的书比居民还多。",
          "Aurelia is the oldest kingdom of the continent.\n\nThe bell tower of the royal city keeps the seasons, and the harvest of the fields decides how large the festivals will be. The city library is open to all, and it is said to hold more books than the city has people.",
          "アウレリアは大陸で最も古い王国だ。\n\n王都の鐘楼は季節を刻み、麦の実りが祭りの大きさを決める。王都の図書館は誰にでも開かれ、住人より本が多いと言われている。"}},
        {QStringLiteral("Duskhollow"), {placeholderZh, placeholderEn, placeholderJp}},
        {QStringLiteral("Ironvale"),
         {"铁谷的山里埋着大陆一半的矿石。\n\n矿工们以歌声计时，蒸汽列车把矿石送往各地。谷中最大的节日是熄炉日，那一天所有炉火都会熄灭一个小时。",
          "The mountains of Ironvale hold half the ore of the continent.\n\nMiners keep time by their songs, and steam trains carry the ore everywhere. The valley's greatest feast is the Day of Cold Forges, when every fire goes out for one hour.",
          "アイアンヴェイルの山には大陸の鉱石の半分が眠る。\n\n鉱夫たちは歌で時を数え、蒸気機関車が鉱石を各地へ運ぶ。谷最大の祭りは炉の消える日で、その日すべての炉火が一時間だけ消える。"}},
        {QStringLiteral("Emberfall"),
         {"余烬城建在沉睡的火山脚下。\n\n工匠们用地热驱动工坊，城里的每一扇门都是一件机关。学徒们的第一课是亲手转动一只齿轮，并记住它的声音。",
          "Emberfall is built at the foot of a sleeping volcano.\n\nIts makers drive their workshops with the heat of the earth, and every door in the city is a small machine. An apprentice's first lesson is to turn a gear by hand and remember its sound.",
          "エンバーフォールは眠る火山のふもとに築かれた。\n\n職人たちは地熱で工房を動かし、街の扉はどれも小さな仕掛けだ。弟子が最初に学ぶのは、自分の手で歯車を回し、その音を覚えることだ。"}},
        {QStringLiteral("Sunspire"), {placeholderZh, placeholderEn, placeholderJp}},
        {QStringLiteral("Tidewater"),
         {"潮水镇沿着海湾而建。\n\n每月两次大退潮时，一条海路会露出水面，通向远方的岛屿。镇上的人在灯会之夜把愿望写在灯笼上，让潮水带走。",
          "The towns of Tidewater line the bay.\n\nTwice a month the great ebb uncovers a sea road to the far islands. On the night of the lantern festival, people write their wishes on lanterns and let the tide carry them away.",
          "タイドウォーターの町は入り江に沿って並ぶ。\n\n月に二度の大潮の引き潮で、遠くの島へ続く海の道が現れる。灯籠祭りの夜、人々は願いを灯籠に書き、潮に託す。"}},
        {QStringLiteral("Mistral"),
         {"密斯特拉群岛终年有风。\n\n岛民用风车磨面、用帆船往来，孩子们学会走路之前先学会辨认风向。群岛之间流传着一种只用口哨吹出的语言。",
          "The wind never stops over the Mistral Isles.\n\nIslanders grind their flour with windmills and travel by sail, and children learn to read the wind before they learn to walk. Between the islands a language is spoken in whistles alone.",
          "ミストラル諸島には一年中風が吹く。\n\n島の人々は風車で粉を挽き、帆船で行き来し、子どもは歩く前に風を読むことを覚える。島々の間には口笛だけで話す言葉が伝わっている。"}},
        {QStringLiteral("Verdantia"),
         {"翠林之国被参天古树覆盖。\n\n很久以前，人与森林立下旧约：只取所需，归还所借。守约人至今仍在林间巡行，记录每一棵倒下的树。",
          "Verdantia is covered by towering ancient trees.\n\nLong ago people and the forest made an old pact: take only what you need and return what you borrow. The keepers of the pact still walk the woods and record every tree that falls.",
          "ヴェルダンティアはそびえる古木に覆われている。\n\n遠い昔、人と森は古い約束を交わした。必要なものだけを取り、借りたものは返すこと。約束の守り人は今も森を巡り、倒れた木を一本ずつ記している。"}},
    };
    return table;
}

// Chinese is the fallback for an unknown language, not for an unknown key: a key missing from the
// table gives an empty string whatever the language.
QString pick(const QHash<QString, RegionTexts> &table, const QString &key, const QString &language)
{
    const auto it = table.constFind(key);
    if (it == table.constEnd())
        return QString();
    switch (tableOf(language)) {
    case Table::En:
        return QString::fromUtf8(it->en);
    case Table::Jp:
        return QString::fromUtf8(it->jp);
    case Table::Zh:
        // Leaves the switch for the Chinese return at the end. As there is no default label, a
        // compiler can still warn when Table gains a value that is not handled here.
        break;
    }
    return QString::fromUtf8(it->zh);
}
} // namespace

// Copies the matching bots into a new list, so sorting never disturbs the order of the cache.
QList<OfficialBot> tabList(const QList<OfficialBot> &cache, bool collaborative, bool byPopularity)
{
    QList<OfficialBot> out;
    for (const OfficialBot &bot : cache) {
        if (bot.isCollaborative == collaborative)
            out.append(bot);
    }
    if (byPopularity) {
        // Counts of "20", "", "100" and "20b" come out as 100, 20, and then the two that count as
        // 0 in their cache order, which only a stable sort keeps. The comparison must remain a
        // strict ">", because ">=" would break the ordering rule that std::stable_sort requires.
        std::stable_sort(out.begin(), out.end(), [](const OfficialBot &a, const OfficialBot &b) {
            return tokenCount(a.tokensAll) > tokenCount(b.tokensAll);
        });
    }
    return out;
}

// A new character that is not collaborative has no influence, and an empty cache gives 0.
int initialTab(const QList<OfficialBot> &cache)
{
    for (const OfficialBot &bot : cache) {
        if (bot.isCollaborative && bot.isNew)
            return 1;
    }
    return 0;
}

// The id leaves as the same text that findBot() compares with, so an id taken from a card finds
// its bot again.
QVariantMap cardRow(const OfficialBot &bot)
{
    return {{QStringLiteral("Bot_ID"), idText(bot.Bot_ID)},
            {QStringLiteral("Name"), bot.name},
            {QStringLiteral("Cover"), bot.cover},
            {QStringLiteral("Bg"), bot.bg},
            {QStringLiteral("isNew"), bot.isNew}};
}

// The first match wins if ids repeat. The result is a copy, so it stays usable after the cache
// changes. An empty botID would match a bot that has no id.
std::optional<OfficialBot> findBot(const QList<OfficialBot> &cache, const QString &botID)
{
    for (const OfficialBot &bot : cache) {
        if (idText(bot.Bot_ID) == botID)
            return bot;
    }
    return std::nullopt;
}

qint64 experience(const QList<BotRank> &ranks, const QString &botID)
{
    qint64 exp = 0;
    int found = 0;
    for (const BotRank &rank : ranks) {
        // The rank's id is turned into text rather than botID into a number, so a botID that is
        // not numeric simply matches nothing; "07" does not match 7.
        if (QString::number(rank.botId) == botID) {
            exp = rank.exp;
            ++found;
        }
    }
    // Each match overwrites exp, so the count decides whether the value may be used: entries of 50
    // and 80 for one character give 0, not 80.
    return found == 1 ? exp : 0;
}

// The limit itself is enough: with a limit of 5, level 5 opens the chapter and level 4 does not.
bool chapterOpen(int level, qint64 limit)
{
    return level >= limit;
}

QString localized(const QVariantMap &text, const QString &language)
{
    return StoryItem::localized(text, language);
}

// Locked chapters stay in the list with their texts and are told apart only by "open". Rows keep
// the order of the story, so a row number from the view can be used as an index into this list.
QVariantList chapters(const QList<StoryItem> &story, int level, const QString &language)
{
    QVariantList out;
    for (const StoryItem &item : story) {
        out.append(QVariantMap{{QStringLiteral("name"), localized(item.name, language)},
                               {QStringLiteral("desc"), localized(item.desc, language)},
                               {QStringLiteral("index"), item.index},
                               {QStringLiteral("limit"), item.limit},
                               {QStringLiteral("open"), chapterOpen(level, item.limit)}});
    }
    return out;
}

// Only decides and describes; nothing is opened here. With botID "12", an open chat of type "bot"
// and id "12" is reused, while one with id "13" leads back to the root first. With no chat open,
// the step and delay stay as ChatStart sets them by default.
Discovery::ChatStart chatStart(const QString &botID, const QString &name, const QString &openChatType,
                               const QString &openChatId)
{
    Discovery::ChatStart out;
    out.route = QStringLiteral("/tn-chat-c2-c-user");
    out.arguments = {{QStringLiteral("id"), botID},
                     {QStringLiteral("type"), QStringLiteral("bot")},
                     {QStringLiteral("avatar"), QString()},
                     {QStringLiteral("showName"), name.isEmpty() ? botID : name},
                     {QStringLiteral("lastMsgID"), QString()}};
    // Both must be empty to mean that no chat is open. A type without an id, such as the "?" the
    // detail controller reports for a chat page with no model, still takes the route over the
    // root.
    if (openChatId.isEmpty() && openChatType.isEmpty())
        return out;
    // The type has to match too, since the same id under another type is a different chat.
    if (openChatType == QLatin1String("bot") && openChatId == botID) {
        out.step = Discovery::ChatStartStep::ReuseOpenChat;
    } else {
        out.step = Discovery::ChatStartStep::BackToRootThenOpen;
        // Milliseconds the caller waits between going back to the root and opening the chat.
        out.delayMs = 150;
    }
    return out;
}

// Each row is size, offset, key. The position in this list is the index that regionIndex() returns
// and rowOffset() takes, so reordering rows changes the index of regions. The key must also match
// the text tables and the picture's file name.
const QList<MapItem> &mapItems()
{
    static const QList<MapItem> rows = {
        {{181, 198}, {424, 353}, QStringLiteral("Frostmere")},
        {{290, 254}, {1064, 192}, QStringLiteral("Aurelia")},
        {{175, 197}, {949, 931}, QStringLiteral("Duskhollow")},
        {{463, 199}, {1520, 490}, QStringLiteral("Ironvale")},
        {{348, 303}, {1495, 920}, QStringLiteral("Emberfall")},
        {{377, 263}, {1957, 1014}, QStringLiteral("Sunspire")},
        {{340, 264}, {2367, 1226}, QStringLiteral("Tidewater")},
        {{347, 212}, {3168, 1047}, QStringLiteral("Mistral")},
        {{217, 148}, {2780, 602}, QStringLiteral("Verdantia")},
    };
    return rows;
}

int regionIndex(const QString &key)
{
    const auto &rows = mapItems();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).key == key)
            return i;
    }
    return -1;
}

bool isKnownRegion(const QString &key)
{
    return regionIndex(key) >= 0;
}

QPointF safetyOffset(QPointF offset, double maxX, double maxY)
{
    // With a largest shift of 1920, a value of 50 becomes 0, -2500 becomes -1920 and -300 stays. A
    // largest shift of -200 means the window is 200 wider than the map, and the result is 100,
    // half of the spare room on each side.
    const auto clampAxis = [](double value, double largest) {
        if (largest < 0)
            return -largest / 2; // the window is larger than the map: centre it
        if (value > 0)
            return 0.0;
        if (value < -largest)
            return -largest;
        return value;
    };
    return {clampAxis(offset.x(), maxX), clampAxis(offset.y(), maxY)};
}

QPointF rowOffset(int index, QSizeF window)
{
    const auto &rows = mapItems();
    // An index outside the table, including the -1 that regionIndex() gives for an unknown key,
    // yields (0, 0), the map's top-left corner.
    if (index < 0 || index >= rows.size())
        return {};
    const MapItem &row = rows.at(index);
    // The corner is moved to the window's origin, then pushed in by half the room left beside the
    // region. For Tidewater in a 1280 x 720 window, x is -2367 * 0.8 + (1280 - 340) / 2 = -1423.6
    // and y is -1226 * 0.8 + (720 - 264) / 2 = -752.8.
    const QPointF target(-row.offset.x() * regionScale + (window.width() - row.size.width()) / 2,
                         -row.offset.y() * regionScale + (window.height() - row.size.height()) / 2);
    // Regions near an edge cannot be centred: Mistral in a 1280 wide window asks for x = -2067.9
    // and gets -1920, which is 1280 - 3200.
    return safetyOffset(target, mapWidth - window.width(), mapHeight - window.height());
}

QString blurb(const QString &key, const QString &language)
{
    return pick(blurbs(), key, language);
}

QString lore(const QString &key, const QString &language)
{
    return pick(lores(), key, language);
}

QString regionIcon(const QString &key)
{
    // Keeps an unknown or empty key from being built into a resource path. A known key goes in
    // unchanged, so "Mistral" gives icon_map_Mistral.png and the case of the file name matters.
    if (!isKnownRegion(key))
        return QString();
    return QStringLiteral("qrc:/assets/images/icon_map_") + key + QStringLiteral(".png");
}

QList<QPointF> relationPlaces(double width, double unit)
{
    // The 110 units are the 100 of the avatar plus a margin of 10, the same margin as on the left.
    // A width of 375 with a unit of 1 puts the right column at 265.
    const double right = width - 110 * unit;
    // The order is top left, bottom right, top right, bottom left, then the two middle places. The
    // number of entries equals maxRelations, and the two have to change together.
    return {{10 * unit, 0},          {right, 364 * unit}, {right, 0},
            {10 * unit, 364 * unit}, {10 * unit, 200 * unit}, {right, 205 * unit}};
}

} // namespace Official
