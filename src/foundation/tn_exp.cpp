/*
 * Derives level, progress and save slots from one ascending threshold table; the scans stop at the
 * first larger value, so the order matters.
 */
#include "foundation/tn_exp.h"

#include <algorithm>

const QList<qint64> &TnExp::expThresholds()
{
    static const QList<qint64> values = {1000, 3000, 8000, 20000, 50000, 120000, 300000, 1000000, 5000000, 1000000000};
    return values;
}

int TnExp::getLevel(qint64 exp)
{
    const auto &values = expThresholds();
    for (int i = 0; i < values.size(); ++i) {
        // Strictly greater, so reaching a threshold already counts: 999 gives level 1, 1000 gives
        // level 2.
        if (values.at(i) > exp)
            return std::min(i + 1, 10);
    }
    return 10;
}

qint64 TnExp::getNextLevelThreshold(qint64 exp)
{
    for (qint64 value : expThresholds()) {
        if (value > exp)
            return value;
    }
    return -1;
}

QString TnExp::getNextLevelThresholdString(qint64 exp)
{
    const qint64 next = getNextLevelThreshold(exp);
    return next < 0 ? QStringLiteral("--") : QString::number(next);
}

QString TnExp::getNextLevelExp(qint64 exp)
{
    const qint64 next = getNextLevelThreshold(exp);
    return next < 0 ? QStringLiteral("--") : QString::number(next - exp);
}

double TnExp::getProgress(qint64 exp)
{
    const qint64 next = getNextLevelThreshold(exp);
    if (next < 0)
        return 1.0;
    // Measured from zero, not from the level's start: 1000 of 3000 shows a third right after level
    // 2 begins. The clamp turns negative experience into 0.
    return std::clamp(double(exp) / double(next), 0.0, 1.0);
}

QString TnExp::getMaxArchive(qint64 exp)
{
    const int level = getLevel(exp);
    int archives = 3;
    // The ranges join up: level 1 has 3 slots, level 4 has 9, level 8 has 21 and level 10 has 31.
    if (level >= 2 && level <= 4)
        archives = 3 + 2 * (level - 1);
    else if (level >= 5 && level <= 8)
        archives = 9 + 3 * (level - 4);
    else if (level >= 9)
        archives = 21 + 5 * (level - 8);
    return QString::number(archives);
}

TnExpQml *TnExpQml::create(QQmlEngine *, QJSEngine *)
{
    return new TnExpQml();
}
