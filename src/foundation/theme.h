#pragma once

#include <QColor>
#include <QJsonObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <initializer_list>
#include <optional>

class QQmlEngine;
class QJSEngine;

// One palette: light or dark, and the named colours every view draws with.
struct TNAppTheme {
    Q_GADGET
    Q_PROPERTY(bool dark MEMBER dark)
    Q_PROPERTY(QColor widgetColor MEMBER widgetColor)
    Q_PROPERTY(QColor titleTextColor MEMBER titleTextColor)
    Q_PROPERTY(QColor bodyColor MEMBER bodyColor)
    Q_PROPERTY(QColor secondaryTextColor MEMBER secondaryTextColor)
    Q_PROPERTY(QColor captionTextColor MEMBER captionTextColor)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(QColor antiWhiteColor MEMBER antiWhiteColor)
    Q_PROPERTY(QColor mainColor MEMBER mainColor)
    Q_PROPERTY(QColor goldColor MEMBER goldColor)
    Q_PROPERTY(QColor accentColor MEMBER accentColor)
    Q_PROPERTY(QColor black MEMBER black)
    Q_PROPERTY(QColor white MEMBER white)
    Q_PROPERTY(QColor gradientBStart MEMBER gradientBStart)
    Q_PROPERTY(QColor gradientBEnd MEMBER gradientBEnd)
    // Derived from the colours above (see TNAppTheme::derive): what text takes on a coloured
    // surface, and the highlight colours in a form that reads as text on the page.
    Q_PROPERTY(QColor onMainColor MEMBER onMainColor)
    Q_PROPERTY(QColor onAccentColor MEMBER onAccentColor)
    Q_PROPERTY(QColor mainTextColor MEMBER mainTextColor)
    Q_PROPERTY(QColor accentTextColor MEMBER accentTextColor)
    Q_PROPERTY(QColor gradientTextStart MEMBER gradientTextStart)
    Q_PROPERTY(QColor gradientTextEnd MEMBER gradientTextEnd)
    Q_PROPERTY(QColor overlayButtonColor MEMBER overlayButtonColor)
    Q_PROPERTY(QColor overlayBarColor MEMBER overlayBarColor)
    QML_VALUE_TYPE(tnAppTheme)
public:
    bool dark = true;
    QColor widgetColor;
    QColor titleTextColor;
    QColor bodyColor;
    QColor secondaryTextColor;
    QColor captionTextColor;
    QColor backgroundColor;
    QColor antiWhiteColor;
    QColor mainColor;
    QColor goldColor;
    QColor accentColor;
    QColor black;
    QColor white;
    QColor gradientBStart;
    QColor gradientBEnd;

    // Text on mainColor and on the gradient (buttons, chips, badges, selected tabs).
    QColor onMainColor;
    // Text on accentColor (red badges and buttons).
    QColor onAccentColor;
    // mainColor, accentColor and the gradient moved in lightness until they read as text on
    // backgroundColor and widgetColor (links, highlighted labels, gradient-painted titles).
    QColor mainTextColor;
    QColor accentTextColor;
    QColor gradientTextStart;
    QColor gradientTextEnd;
    // The plate of the round buttons laid over pictures (back, close): the palette's black, at
    // 40 % or more, so that titleTextColor on it reads as a large sign (3:1) over any picture,
    // from black to white.
    QColor overlayButtonColor;
    // The plate of text laid over a picture or a blurred backdrop (the chat's title bar over its
    // background, the frosted panels over the pages):
    // the palette's background, at 80 % or more, so that titleTextColor and secondaryTextColor on
    // it read as body text (4.5:1) over any picture, from black to white.
    QColor overlayBarColor;

    // Fills the derived colours from the named ones; every palette goes through it.
    void derive();

    bool operator==(const TNAppTheme &other) const = default;
};

// Palette presets and the hexadecimal colour texts of the custom palette.
namespace AppTheme {
TNAppTheme palette(int scheme, bool dark); // scheme 0 green, 1 blue, 2 purple, 3 pink, 4 orange
TNAppTheme darkThemeBlue();
}

// Contrast of two colours as the web's accessibility guidelines measure it (1 to 21).
namespace TNContrast {
inline constexpr double kBodyText = 4.5;
inline constexpr double kLargeText = 3.0;
double luminance(const QColor &colour);
double ratio(const QColor &a, const QColor &b);
// The lowest ratio of `text` against each of `surfaces`.
double lowest(const QColor &text, std::initializer_list<QColor> surfaces);
// `text` kept when it reaches `minimum` on every surface; otherwise moved in lightness (hue and
// saturation kept) towards black or white, whichever reaches it first, by the least step that
// does. Falls back to black or white, whichever is better, when neither direction reaches it.
QColor readable(const QColor &text, std::initializer_list<QColor> surfaces, double minimum = kBodyText);
// The first candidate reaching `minimum` on every surface, else whichever of black and white
// does better.
QColor firstReadable(std::initializer_list<QColor> candidates, std::initializer_list<QColor> surfaces,
                     double minimum = kBodyText);
// `over` seen through `top` (its alpha), as the screen composes them.
QColor composed(const QColor &top, const QColor &over);
}

namespace TNColorUtil {
// Strips a leading "#" or "0x", parses hexadecimal, keeps the low 24 bits with full alpha.
// Sets *ok false for a text that does not parse.
QColor hexColor(const QString &text, bool *ok = nullptr);
QColor adjustColor(const QColor &colour);
}

// The stored theme codes.
namespace TNAppTools {
int getThemeType();
int getThemeDataType();
bool saveThemeType(int type);
bool saveThemeDataType(int scheme);
QString getlanguageType();
}

// Holds the current palette; views bind to ThemManger.theme and rebuild when it changes.
class ThemManger : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TNAppTheme theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY themeChanged)
public:
    static ThemManger *instance();
    static ThemManger *create(QQmlEngine *, QJSEngine *);
    // True when the platform currently prefers a dark appearance (false without a GUI).
    static bool platformIsDark();

    TNAppTheme theme() const { return m_theme; }
    bool darkMode() const { return m_theme.dark; }
    void setCurrent(const TNAppTheme &theme);

    // Chooses and sets the current palette; modelType < 0 reads the stored type.
    static TNAppTheme getThemeDatalOnLocalProfile(int scheme, bool platformDark = true, int modelType = -1);
    // 0 light, 1 dark, 2 follow the system (reads the platform), for a theme type.
    static int getThemeModelOnLocalProfile(bool useGivenType, int type);
    // Custom palette from its stored form; none when a colour is missing or unreadable.
    static std::optional<TNAppTheme> fromJson(const QJsonObject &json);

    // The text colour that reads on `surface`: the palette's near-black when it does, else
    // black or white (for badges and chips whose fill is chosen at run time).
    Q_INVOKABLE QColor textOn(const QColor &surface) const;

    Q_INVOKABLE void changeThemeData(int scheme);
    Q_INVOKABLE void changeThemeModel(int type);
    // Re-chooses the palette for the stored codes and the platform's brightness (start-up,
    // and a brightness change while following the system).
    Q_INVOKABLE void applyStored();
    // Asks the interface to redraw with the current palette, 250 ms later.
    void updateTheme();

signals:
    void themeChanged();
    void rebuildRequested();

private:
    explicit ThemManger(QObject *parent = nullptr);
    TNAppTheme m_theme;
};
