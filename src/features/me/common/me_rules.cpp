/*
 * Computes the values that the points history, the level display, the exchange and the experience
 * list show, with no state kept between calls. Loosely typed values pass through QJsonValue into
 * the TNJsonUtil readers, so numbers and texts are read by one set of rules. The history is built
 * from dayKey, timeOfDay and formatUsage. The exchange and the experience list share one
 * convention, that the last record of a character counts, so applyExchange and botExperience have
 * to change together.
 */
#include "features/me/common/me_rules.h"

#include <QDateTime>
#include <QHash>
#include <QJsonValue>
#include <QRegularExpression>
#include <algorithm>

#include "foundation/tn_exp.h"
#include "foundation/tn_json.h"

namespace MeRules {

std::optional<qint64> wholeNumber(const QVariant &value)
{
    return TNJsonUtil::wholeNumber(QJsonValue::fromVariant(value));
}

static QString textOf(const QVariant &value)
{
    return TNJsonUtil::textForm(QJsonValue::fromVariant(value));
}

QString formatUsage(qint64 usage)
{
    // Only the plus has to be added: QString::number writes the minus itself, and 0 stays bare.
    return usage >= 1 ? QStringLiteral("+") + QString::number(usage) : QString::number(usage);
}

QString formatUsage(const QVariant &usage)
{
    return formatUsage(wholeNumber(usage).value_or(0));
}

static std::optional<QDateTime> localTime(const QVariant &seconds)
{
    const auto s = wholeNumber(seconds);
    if (!s)
        return std::nullopt;
    // Seconds become milliseconds, and local time decides the day, so the same record can fall on
    // different days in different time zones.
    return QDateTime::fromMSecsSinceEpoch(*s * 1000).toLocalTime();
}

QString dayKey(const QVariant &seconds)
{
    const auto t = localTime(seconds);
    return t ? t->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString timeOfDay(const QVariant &seconds)
{
    const auto t = localTime(seconds);
    return t ? t->toString(QStringLiteral("HH:mm:ss")) : QString();
}

QList<HistoryDay> groupByDay(const QVariantList &records)
{
    QList<HistoryDay> days;
    // Maps a day to its position in both days and sums, which must grow together.
    QHash<QString, int> index;
    QList<qint64> sums;
    for (const QVariant &entry : records) {
        const QVariantMap record = entry.toMap();
        const QString day = dayKey(record.value(QStringLiteral("date")));
        if (day.isEmpty())
            continue;
        // Records of one day need not be adjacent: days A, B, A give two groups, A first with two
        // rows.
        auto it = index.constFind(day);
        if (it == index.cend()) {
            it = index.insert(day, int(days.size()));
            days.append(HistoryDay{day, {}, false, {}});
            sums.append(0);
        }
        // An unreadable usage counts as 0 but still gets its row; only an unreadable date drops a
        // record.
        const qint64 usage = wholeNumber(record.value(QStringLiteral("usage"))).value_or(0);
        sums[*it] += usage;
        days[*it].rows.append(HistoryRow{textOf(record.value(QStringLiteral("title"))),
                                         timeOfDay(record.value(QStringLiteral("date"))), formatUsage(usage),
                                         usage >= 1});
    }
    // Totals are written once all records are summed: usages of 50 and -20 give "+30" and gained,
    // 5 and -5 give "0" and not gained.
    for (int i = 0; i < days.size(); ++i) {
        days[i].total = formatUsage(sums[i]);
        days[i].gained = sums[i] >= 1;
    }
    return days;
}

LevelBlock levelBlock(qint64 exp)
{
    LevelBlock block;
    block.level = TnExp::getLevel(exp);
    // Level 10 is the top, so there is no next level to name.
    block.nextLevel = block.level >= 10 ? QStringLiteral("--") : QString::number(block.level + 1);
    block.stillNeeded = TnExp::getNextLevelExp(exp);
    block.threshold = TnExp::getNextLevelThresholdString(exp);
    block.progress = TnExp::getProgress(exp);
    return block;
}

qint64 expOf(const QString &text)
{
    bool ok = false;
    // The whole trimmed text must be a number: " 25 " gives 25, while "12a", an empty text and
    // "-3" all give 0.
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::max<qint64>(n, 0) : 0;
}

QString balanceText(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return QString::number(ok ? std::max<qint64>(n, 0) : 0);
}

QString filterAmount(const QString &oldText, const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    // With 10 digits allowed, "1a2" becomes "12", but an edit holding 11 digits returns the old
    // text. An edit without digits gives an empty amount.
    return digits.size() > maxAmountDigits ? oldText : digits;
}

std::optional<QList<BotRank>> applyExchange(const QList<BotRank> &records, const QString &botId,
                                            const QString &amount)
{
    // At most 18 digits always fit a qint64, so the toLongLong calls below cannot fail. The
    // pattern also refuses signs and empty texts.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(amount).hasMatch() || !digits.match(botId).hasMatch())
        return std::nullopt;
    const qint64 add = amount.toLongLong();
    const qint64 id = botId.toLongLong();
    QList<BotRank> out = records;
    // Searches from the end, as botExperience does. With records (7, 10) and (7, 30), adding 5 to
    // character 7 makes the second 35 and leaves the first alone.
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (out[i].botId == id) {
            out[i].exp += add;
            return out;
        }
    }
    out.append(BotRank{id, add});
    return out;
}

qint64 botExperience(const QList<BotRank> &records, const QString &botId)
{
    // An ID that matches no record, numeric or not, ends in the 0 below.
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        if (QString::number(records[i].botId) == botId)
            return records[i].exp;
    return 0;
}

QList<ExpRow> experienceRows(const QList<OfficialBot> &bots, const QList<BotRank> &records)
{
    QList<ExpRow> rows;
    for (const OfficialBot &bot : bots) {
        const QString id = textOf(bot.Bot_ID);
        rows.append(ExpRow{id, bot.name, bot.avatar, botExperience(records, id)});
    }
    // The sort must be stable, or characters with equal experience would lose the order of the
    // official list.
    std::stable_sort(rows.begin(), rows.end(), [](const ExpRow &a, const ExpRow &b) { return a.exp > b.exp; });
    return rows;
}

QStringList idSet(const QVariantList &ids)
{
    QStringList out;
    for (const QVariant &id : ids) {
        const QString text = textOf(id);
        if (!text.isEmpty() && !out.contains(text))
            out.append(text);
    }
    // The sort is by text, so "10" comes before "9"; that is enough for comparing, since sameIds
    // sorts its other side the same way.
    std::sort(out.begin(), out.end());
    return out;
}

bool sameIds(const QVariantList &a, const QStringList &b)
{
    // Works on a copy without duplicates, so neither order nor repetition matters: 3, 1, 3 equals
    // "1", "3".
    QStringList sorted = b;
    sorted.removeDuplicates();
    std::sort(sorted.begin(), sorted.end());
    return idSet(a) == sorted;
}
}
