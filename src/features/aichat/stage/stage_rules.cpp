/*
 * Answers small questions for the character stage and its easter eggs: how far a tilt moves the
 * figure, which text starts what, whether a press hits. The free functions keep nothing between
 * calls, so the same input gives the same answer; the parallax filter alone carries state, from
 * one motion sample to the next.
 */
#include "features/aichat/stage/stage_rules.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace StageRules {

QPointF ParallaxFilter::feed(double x, double y, double S, double M)
{
    const double k = smoothing;
    const double bound = std::abs(M);
    // The tilt is mirrored across but not up and down. With weight 0.1, S 10 and x 2 a sample adds
    // -2, and a steady tilt settles at -20.
    const double tx = std::clamp(-x * S * k, -bound, bound);
    const double ty = std::clamp(y * S * k, -bound, bound);
    // A NaN taken in once would stay in the sums for good, so such a sample is dropped and the
    // last position returned.
    if (std::isfinite(tx) && std::isfinite(ty)) {
        smoothedX = tx + smoothedX * (1 - k);
        smoothedY = ty + smoothedY * (1 - k);
    }
    return QPointF(smoothedX, smoothedY);
}

std::optional<qint64> wholeNumber(const QString &text)
{
    // Eighteen digits always fit a qint64, so the conversion at the end cannot overflow.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    // ASCII digits only: a sign, a space or another script's digits is refused.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toLongLong();
}

EasterEgg eggFor(const QString &botID, const QString &text)
{
    const QString lower = text.toLower();
    if (botID == QLatin1String("25") && lower == QLatin1String("mopiku"))
        return EasterEgg::fakeError;
    if (botID == QLatin1String("26") && lower == QLatin1String("tofra"))
        return EasterEgg::phrase26;
    if (botID == QLatin1String("28") && lower == QStringLiteral("云落进了河，河记住云"))
        return EasterEgg::phrase28;
    return EasterEgg::none;
}

QString pressFinale(const QString &userId)
{
    if (userId.isEmpty())
        return QString();
    const QChar last = userId.back();
    if (last < QLatin1Char('0') || last > QLatin1Char('9'))
        return QString();
    // Two digits share one ending: 0 and 1 give S1, 7 gives S4, 9 gives S5.
    return QStringLiteral("easterEgg_S%1").arg((last.unicode() - '0') / 2 + 1);
}

bool pressHits(QPointF press, QPointF bone)
{
    return press.x() - 125 <= bone.x() && bone.x() <= press.x() + 125
        && press.y() - 75 <= bone.y() && bone.y() <= press.y() + 75;
}

QString progressBar(int percent)
{
    // Halves round up: 25 fills three cells, 24 two.
    const int filled = int(std::lround(percent / 10.0));
    QString bar;
    for (int i = 0; i < 10; ++i)
        bar += i < filled ? QLatin1Char('#') : QLatin1Char('-');
    return QStringLiteral("[%1] %2%").arg(bar).arg(percent);
}

bool isErrorLine(const QString &text)
{
    return text.contains(QLatin1String("[^ ^]"));
}

} // namespace StageRules
