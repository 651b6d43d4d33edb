#pragma once

#include <QPointF>
#include <QString>
#include <optional>

// The rules of an official character's stage and its easter eggs, apart from any window.
namespace StageRules {

// The tilt parallax: each motion sample adds a bounded contribution to a smoothed position.
// A steady input converges to the bounded contribution divided by the smoothing weight.
struct ParallaxFilter {
    double smoothing = 0.1;
    double smoothedX = 0;
    double smoothedY = 0;
    // One sample (x, y of the user acceleration); S the coefficient, M the bound. Returns the
    // new target of the control bone in skeleton world coordinates.
    QPointF feed(double x, double y, double S, double M);
};

// A whole number written as text ("25", not "25a", "", "1.5").
std::optional<qint64> wholeNumber(const QString &text);

// Easter eggs of storyline "1": which one a sent text starts for a character, if any.
enum class EasterEgg { none, fakeError, phrase26, phrase28 };
EasterEgg eggFor(const QString &botID, const QString &text);

// The closing animation of character 26's press sequence, by the last character of the user's
// id; "" when it has none (the sequence then ends early).
QString pressFinale(const QString &userId);

// Whether a press (skeleton coordinates) lands on the target bone: within 125 across and 75 up
// or down.
bool pressHits(QPointF press, QPointF bone);

// The fake error screen's progress bar for a percentage: "[###-------] 30%".
QString progressBar(int percent);
// A line of the fake error screen shown in red (the one with the eye).
bool isErrorLine(const QString &text);

} // namespace StageRules
