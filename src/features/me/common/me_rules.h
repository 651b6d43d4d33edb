#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "models/official_bot_models.h"

// The rules of the me area that views only show: the points history by day, the level block of
// a character or of the user, the experience exchange and the experience list.
namespace MeRules {

// ---- points history
// A whole number read from a number or from decimal text; none otherwise.
std::optional<qint64> wholeNumber(const QVariant &value);
// "+" before a number of at least 1, else the bare number; unreadable counts as 0.
QString formatUsage(qint64 usage);
QString formatUsage(const QVariant &usage);
// The local day of a record's "date" (seconds), "yyyy-MM-dd"; empty when unreadable.
QString dayKey(const QVariant &seconds);
// The local time of day, "HH:mm:ss"; empty when unreadable.
QString timeOfDay(const QVariant &seconds);

struct HistoryRow {
    QString title;
    QString time;
    QString usage;
    bool gained = false; // at least 1
};
struct HistoryDay {
    QString day;
    QString total; // formatted like a usage
    bool gained = false;
    QList<HistoryRow> rows;
};
// Groups the records (in the order given) by local day, in the order of each day's first
// record; records whose date cannot be read are left out.
QList<HistoryDay> groupByDay(const QVariantList &records);

// ---- levels
struct LevelBlock {
    int level = 1;
    QString nextLevel;   // level + 1, or "--" at the top level
    QString stillNeeded; // next threshold minus experience, or "--"
    QString threshold;   // next threshold, or "--"
    double progress = 0;
};
LevelBlock levelBlock(qint64 exp);
// The experience text of the assets read as a whole number; 0 when absent or unreadable.
qint64 expOf(const QString &text);
// A balance as shown: the whole number, never below zero ("0" when unreadable).
QString balanceText(const QString &text);

// ---- experience exchange
constexpr int maxAmountDigits = 10;
// The amount input keeps only the digits of an edit; an edit with more than maxAmountDigits of them
// is refused and the old text stays (a longer number is never cut into another one).
QString filterAmount(const QString &oldText, const QString &text);
// The records after an exchange: the record that readers use (the last one of the character)
// grows by the amount; without one, a record of the amount is appended. None when the amount
// or the character ID is not a whole number.
std::optional<QList<BotRank>> applyExchange(const QList<BotRank> &records, const QString &botId,
                                            const QString &amount);
// The experience of one character as the pages read it: its last record, else 0.
qint64 botExperience(const QList<BotRank> &records, const QString &botId);

struct ExpRow {
    QString botId;
    QString name;
    QString avatar;
    qint64 exp = 0;
};
// One row per official character, highest experience first; equal ones keep the list order.
QList<ExpRow> experienceRows(const QList<OfficialBot> &bots, const QList<BotRank> &records);

// ---- blocked authors
// The blocked-author IDs as texts, as a set.
QStringList idSet(const QVariantList &ids);
bool sameIds(const QVariantList &a, const QStringList &b);
}
