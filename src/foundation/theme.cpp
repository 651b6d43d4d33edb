/*
 * Builds the app's palettes, derives readable text and overlay colours from them, and stores and
 * applies the user's choice. A palette comes from the fixed scheme table or from a stored custom
 * profile, and both routes end in derive(), which tests contrast through TNContrast. ThemManger
 * holds the current palette and emits themeChanged when a different one is set. A change made by
 * the user is also saved and followed by a delayed rebuildRequested, while applyStored() only
 * applies what was saved.
 */
#include "foundation/theme.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>
#include <QTimer>

#include <cmath>

#include "foundation/shared_preferences.h"

namespace {
// fromRgba keeps the alpha byte, which the QColor constructor taking the same number would ignore.
QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

// Colours are written as 0xAARRGGBB. palette() picks the row by scheme, 0 to 4, and the column by
// variant.
struct SchemeColours {
    quint32 main, start, end;
};

// [scheme][dark=0 / light=1]
const SchemeColours kSchemes[5][2] = {
    {{0xFF4DC6FF, 0xFFD4FC79, 0xFF96E6A1}, {0xFFBEE26D, 0xFFBEE26D, 0xFF87CF91}}, // green
    {{0xFF89F7FE, 0xFF89F7FE, 0xFF66A6FF}, {0xFF7BDEE4, 0xFF7BDEE4, 0xFF5C95E5}}, // blue
    {{0xFF9795F0, 0xFF9795F0, 0xFFFBC8D4}, {0xFF7A78C1, 0xFF7A78C1, 0xFFE1B4BE}}, // purple
    {{0xFFFF9A9E, 0xFFFF9A9E, 0xFFFAD0C4}, {0xFFF29296, 0xFFF29296, 0xFFEDC5BA}}, // pink
    {{0xFFF6D365, 0xFFF6D365, 0xFFFDA085}, {0xFFE9C860, 0xFFE9C860, 0xFFF0987E}}, // orange
};
}

// Undoes the sRGB curve for each channel, then weights them: black gives 0 and white 1. Alpha is
// ignored, so a translucent colour must go through composed() first.
double TNContrast::luminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The lighter colour is always the numerator, so the argument order does not matter. Black and
// white give 1.05 / 0.05 = 21.
double TNContrast::ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double TNContrast::lowest(const QColor &text, std::initializer_list<QColor> surfaces)
{
    // 21 is the highest ratio possible, so any surface can lower it; an empty list returns 21 and
    // passes every reachable minimum.
    double low = 21.0;
    for (const QColor &surface : surfaces)
        low = std::min(low, ratio(text, surface));
    return low;
}

namespace {
// The last resort when no candidate reaches the minimum: whichever of the two has the better worst
// case, black on a tie.
QColor blackOrWhite(std::initializer_list<QColor> surfaces)
{
    const QColor black(Qt::black), white(Qt::white);
    return TNContrast::lowest(black, surfaces) >= TNContrast::lowest(white, surfaces) ? black : white;
}
}

QColor TNContrast::readable(const QColor &text, std::initializer_list<QColor> surfaces, double minimum)
{
    if (lowest(text, surfaces) >= minimum)
        return text;
    float h, s, l, a;
    text.toHsl().getHslF(&h, &s, &l, &a);
    // Candidates are kept to 8 bits a channel, like every other palette colour.
    std::optional<QColor> darker, lighter;
    // Starts above the largest real step, 1.0.
    float darkerStep = 2, lighterStep = 2;
    // Walks away from the original lightness in both directions at once, one hundredth at a time,
    // with hue and saturation kept. From 0.50, step 3 tries 0.47 and 0.53. A side that would leave
    // the range 0 to 1 is skipped while the other goes on. The loop stops at the first step that
    // passes, so the result is the nearest readable shade.
    for (int step = 1; step <= 100; ++step) {
        const float d = step / 100.0f;
        if (!darker && l - d >= 0) {
            const QColor c = QColor::fromRgba(QColor::fromHslF(h, s, l - d).rgba());
            if (lowest(c, surfaces) >= minimum)
                darker = c, darkerStep = d;
        }
        if (!lighter && l + d <= 1) {
            const QColor c = QColor::fromRgba(QColor::fromHslF(h, s, l + d).rgba());
            if (lowest(c, surfaces) >= minimum)
                lighter = c, lighterStep = d;
        }
        if (darker || lighter)
            break;
    }
    // When both sides pass at the same step, the darker one is taken.
    if (darker && (!lighter || darkerStep <= lighterStep))
        return *darker;
    if (lighter)
        return *lighter;
    // Reached when no lightness tried at this hue meets the minimum.
    return blackOrWhite(surfaces);
}

QColor TNContrast::firstReadable(std::initializer_list<QColor> candidates, std::initializer_list<QColor> surfaces,
                                 double minimum)
{
    // The order is a preference: the first candidate that passes is taken, even if a later one has
    // more contrast.
    for (const QColor &candidate : candidates) {
        if (lowest(candidate, surfaces) >= minimum)
            return candidate;
    }
    return blackOrWhite(surfaces);
}

QColor TNContrast::composed(const QColor &top, const QColor &over)
{
    // Blends by the alpha of the top colour and returns an opaque result; the alpha of the lower
    // colour is not used. Black at 40 % over white gives 255 * 0.6 = 153 in each channel.
    const double a = top.alphaF();
    const auto mix = [a](int t, int o) { return qRound(t * a + o * (1 - a)); };
    return QColor(mix(top.red(), over.red()), mix(top.green(), over.green()), mix(top.blue(), over.blue()));
}

// Fills the colours that depend on others, so the base colours it reads must be set before the
// call; palette() and fromJson() both call it last. Change a base colour afterwards and the
// derived ones are stale until it runs again.
void TNAppTheme::derive()
{
    // Text on a coloured surface takes the palette's near-black first: the highlight colours are
    // light in every scheme, and white on them does not read.
    onMainColor = TNContrast::firstReadable({antiWhiteColor, QColor(Qt::white)}, {mainColor, gradientBStart, gradientBEnd});
    // The order is reversed from the line above: on the accent, white is preferred and near-black
    // is the substitute.
    onAccentColor = TNContrast::firstReadable({QColor(Qt::white), antiWhiteColor}, {accentColor});
    mainTextColor = TNContrast::readable(mainColor, {backgroundColor, widgetColor});
    accentTextColor = TNContrast::readable(accentColor, {backgroundColor, widgetColor});
    gradientTextStart = TNContrast::readable(gradientBStart, {backgroundColor, widgetColor});
    gradientTextEnd = TNContrast::readable(gradientBEnd, {backgroundColor, widgetColor});
    // The least plate, from 40 % up, that keeps the sign readable over a black and a white picture.
    overlayButtonColor = black;
    // The opaque colour set above stays if no step passes. Steps run 40, 45, up to 100, and the
    // first that passes is the most transparent one allowed.
    for (int percent = 40; percent <= 100; percent += 5) {
        QColor plate = black;
        plate.setAlphaF(percent / 100.0f);
        const QColor onBlack = TNContrast::composed(plate, Qt::black), onWhite = TNContrast::composed(plate, Qt::white);
        if (TNContrast::lowest(titleTextColor, {onBlack, onWhite}) >= TNContrast::kLargeText) {
            overlayButtonColor = QColor::fromRgba(plate.rgba());
            break;
        }
    }
    // The opaque page colour is the fallback, which is why the steps end at 98. Both title and
    // secondary text must reach the body text minimum on the bar, over black and over white.
    overlayBarColor = backgroundColor;
    for (int percent = 80; percent < 100; percent += 2) {
        QColor plate = backgroundColor;
        plate.setAlphaF(percent / 100.0f);
        const QColor onBlack = TNContrast::composed(plate, Qt::black), onWhite = TNContrast::composed(plate, Qt::white);
        if (TNContrast::lowest(titleTextColor, {onBlack, onWhite}) >= TNContrast::kBodyText
            && TNContrast::lowest(secondaryTextColor, {onBlack, onWhite}) >= TNContrast::kBodyText) {
            overlayBarColor = QColor::fromRgba(plate.rgba());
            break;
        }
    }
}

TNAppTheme AppTheme::palette(int scheme, bool dark)
{
    // An unknown scheme falls back to 1, blue. The custom scheme 5 has no row in the table and
    // must be handled before this call.
    if (scheme < 0 || scheme > 4)
        scheme = 1;
    TNAppTheme t;
    t.dark = dark;
    t.widgetColor = argb(dark ? 0xFF232426 : 0xFFE4E6EB);
    t.titleTextColor = argb(dark ? 0xFFF0EFF4 : 0xFF2D2E33);
    t.bodyColor = argb(dark ? 0xFFBDBDBF : 0xFF575D66);
    t.secondaryTextColor = argb(dark ? 0xFF8D8D91 : 0xFF8B9199);
    t.captionTextColor = argb(dark ? 0xFF3B3C3E : 0xFFC8CED3);
    t.backgroundColor = argb(dark ? 0xFF19191C : 0xFFF2F2F2);
    t.antiWhiteColor = argb(0xFF101113);
    t.goldColor = argb(0xFFFFC300);
    t.accentColor = argb(dark ? 0xFFBD3A3A : 0xFFC73C3C);
    // These two swap with the variant: in the light one, black holds white and white holds black.
    // The button plate in derive() is therefore light there.
    t.black = argb(dark ? 0xFF000000 : 0xFFFFFFFF);
    t.white = argb(dark ? 0xFFFFFFFF : 0xFF000000);
    const SchemeColours &c = kSchemes[scheme][dark ? 0 : 1];
    t.mainColor = argb(c.main);
    t.gradientBStart = argb(c.start);
    t.gradientBEnd = argb(c.end);
    // The light variant's grey of secondary text is too faint on its page and panels: it is
    // darkened, hue kept, just enough to read on both.
    t.secondaryTextColor = TNContrast::readable(t.secondaryTextColor, {t.backgroundColor, t.widgetColor});
    // Must follow the correction of the secondary text, because the overlay bar is tested against
    // that colour.
    t.derive();
    return t;
}

TNAppTheme AppTheme::darkThemeBlue()
{
    return palette(1, true);
}

QColor TNColorUtil::hexColor(const QString &input, bool *ok)
{
    QString text = input.trimmed();
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text.remove(0, 2);
    bool parsed = false;
    // Sixteen hex digits are the most that 64 bits hold; empty or longer text leaves the parsed
    // flag false.
    const quint64 value = text.isEmpty() || text.size() > 16 ? 0 : text.toULongLong(&parsed, 16);
    if (ok)
        *ok = parsed;
    if (!parsed)
        return {};
    // Only the last six digits count and the result is opaque: "#80FF0000" gives FF0000. Short
    // forms are not expanded, so "#F00" gives 000F00.
    return QColor::fromRgba(0xFF000000u | quint32(value & 0xFFFFFFu));
}

QColor TNColorUtil::adjustColor(const QColor &colour)
{
    // Cuts saturation to a fifth, for example 0.5 to 0.1, and keeps hue, lightness and alpha.
    float h, s, l, a;
    colour.getHslF(&h, &s, &l, &a);
    return QColor::fromHslF(h, s * 0.2f, l, a);
}

int TNAppTools::getThemeType()
{
    // The default 1 is the fixed dark type, as getThemeDatalOnLocalProfile() reads it.
    return SharedPreferencesTool::getInt(QStringLiteral("TNThemeType"), 1);
}

int TNAppTools::getThemeDataType()
{
    return SharedPreferencesTool::getInt(QStringLiteral("TNThemeDataType"), 1);
}

bool TNAppTools::saveThemeType(int type)
{
    return SharedPreferencesTool::putInt(QStringLiteral("TNThemeType"), type);
}

bool TNAppTools::saveThemeDataType(int scheme)
{
    return SharedPreferencesTool::putInt(QStringLiteral("TNThemeDataType"), scheme);
}

QString TNAppTools::getlanguageType()
{
    return SharedPreferencesTool::getString(QStringLiteral("TNLanguageType"));
}

// Starts with a complete palette, so bindings have usable colours before applyStored() runs.
ThemManger::ThemManger(QObject *parent)
    : QObject(parent)
    , m_theme(AppTheme::darkThemeBlue())
{
}

ThemManger *ThemManger::instance()
{
    static ThemManger *manager = new ThemManger();
    return manager;
}

ThemManger *ThemManger::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void ThemManger::setCurrent(const TNAppTheme &theme)
{
    // Applying an equal palette emits nothing, so bindings are not evaluated again.
    if (m_theme == theme)
        return;
    m_theme = theme;
    emit themeChanged();
}

std::optional<TNAppTheme> ThemManger::fromJson(const QJsonObject &json)
{
    TNAppTheme t;
    // Any text other than "dark", or no text, selects the light variant.
    t.dark = json.value(QStringLiteral("themeData")).toString() == QLatin1String("dark");
    // The main and gold colours are not read from the profile; the main one depends on the variant
    // alone.
    t.mainColor = argb(t.dark ? 0xFF89F7FE : 0xFFBEE26D);
    t.goldColor = argb(0xFFFFC300);
    const std::pair<const char *, QColor *> fields[] = {
        {"widgetColor", &t.widgetColor}, {"titleTextColor", &t.titleTextColor}, {"bodyColor", &t.bodyColor},
        {"secondaryTextColor", &t.secondaryTextColor}, {"captionTextColor", &t.captionTextColor},
        {"backgroundColor", &t.backgroundColor}, {"antiWhiteColor", &t.antiWhiteColor},
        {"accentColor", &t.accentColor}, {"black", &t.black}, {"white", &t.white},
        {"gradientBStart", &t.gradientBStart}, {"gradientBEnd", &t.gradientBEnd},
    };
    for (const auto &[key, target] : fields) {
        const QJsonValue value = json.value(QLatin1String(key));
        // One missing or unparsable field rejects the whole profile, so a half-filled palette is
        // never returned.
        if (!value.isString())
            return std::nullopt;
        bool ok = false;
        *target = TNColorUtil::hexColor(value.toString(), &ok);
        if (!ok)
            return std::nullopt;
    }
    t.derive();
    return t;
}

TNAppTheme ThemManger::getThemeDatalOnLocalProfile(int scheme, bool platformDark, int modelType)
{
    // A negative modelType stands for the stored type.
    const int type = modelType >= 0 ? modelType : TNAppTools::getThemeType();
    // Type 1 is dark and type 2 follows the platform; the others, 0 and 3 among them, are light.
    const bool dark = type == 1 || (type == 2 && platformDark);
    TNAppTheme chosen;
    // Scheme 5 is the custom profile, whose own "themeData" decides its variant, so the type has
    // no effect. A missing or rejected profile gives dark blue.
    if (scheme == 5) {
        const auto stored = SharedPreferencesTool::getObject(QStringLiteral("CustomLocalTheme"));
        const auto custom = stored ? fromJson(*stored) : std::nullopt;
        chosen = custom ? *custom : AppTheme::darkThemeBlue();
    } else {
        chosen = AppTheme::palette(scheme, dark);
    }
    instance()->setCurrent(chosen);
    return chosen;
}

int ThemManger::getThemeModelOnLocalProfile(bool useGivenType, int type)
{
    // Reduces the type to three answers: 0 stays 0, 2 and 3 give 2, and the rest, unknown numbers
    // included, give 1.
    const int t = useGivenType ? type : TNAppTools::getThemeType();
    if (t == 0)
        return 0;
    if (t == 2 || t == 3)
        return 2;
    return 1;
}

bool ThemManger::platformIsDark()
{
    // Without a GUI application there is no palette to ask, and the answer is light.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    // Judged by comparison: a window background darker than its text means dark, and equal
    // lightness means light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QColor ThemManger::textOn(const QColor &surface) const
{
    // An invalid colour has no contrast to measure, so the title colour is used.
    if (!surface.isValid())
        return m_theme.titleTextColor;
    return TNContrast::firstReadable({m_theme.antiWhiteColor, QColor(Qt::white)}, {surface});
}

void ThemManger::changeThemeData(int scheme)
{
    TNAppTools::saveThemeDataType(scheme);
    // In follow-the-system mode the platform's current brightness decides, not a fixed dark.
    getThemeDatalOnLocalProfile(scheme, platformIsDark());
    updateTheme();
}

void ThemManger::changeThemeModel(int type)
{
    const bool platformDark = platformIsDark();
    // Type 3 selects the custom profile without overwriting the stored scheme, so a later switch
    // to another type brings the previous scheme back.
    const int scheme = type == 3 ? 5 : TNAppTools::getThemeDataType();
    // The type is passed explicitly because it is saved only at the end; the stored one is still
    // the old type here.
    getThemeDatalOnLocalProfile(scheme, platformDark, type);
    updateTheme();
    TNAppTools::saveThemeType(type);
}

void ThemManger::applyStored()
{
    const int type = TNAppTools::getThemeType();
    const int scheme = type == 3 ? 5 : TNAppTools::getThemeDataType();
    // The platform is asked only when type 2 needs it; for other types the argument has no effect.
    getThemeDatalOnLocalProfile(scheme, type == 2 ? platformIsDark() : true);
}

void ThemManger::updateTheme()
{
    // Needs a running event loop. Each call schedules its own signal, so two quick changes emit
    // twice; with this as context, the timer does not fire into a destroyed object.
    QTimer::singleShot(250, this, [this] { emit rebuildRequested(); });
}
