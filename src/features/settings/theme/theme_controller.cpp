/*
 * Turns the app's numeric theme type into the switches of the theme screen, and the user's choices
 * back into a type. Type 0 is light, 1 dark, 2 follows the platform and 3 is the custom palette.
 * onInit() derives the properties from the stored values, and later choices go to ThemManger.
 */
#include "features/settings/theme/theme_controller.h"

#include "foundation/theme.h"
#include "framework/navigator.h"

ThemeSettingController::ThemeSettingController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QVariantList ThemeSettingController::themeList() const
{
    auto entry = [](const char *name, const char *show) {
        return QVariantMap{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("showname"), QLatin1String(show)},
                           {QStringLiteral("desc"), QString()}};
    };
    // The position is the scheme number: 0 is darkgreen and 4 is darkorange. Reordering the first
    // five would give stored schemes another name.
    return {entry("darkgreen", "meng_ya_green"), entry("darkblue", "sky_blue"), entry("darkpurple", "purple_mood"),
            entry("darkpink", "peach_pink"), entry("darkorange", "sunset_orange"),
            entry("customThemeColor", "customThemeColor")};
}

void ThemeSettingController::onInit()
{
    TNBaseGetXController::onInit();
    const int type = TNAppTools::getThemeType();
    const int scheme = TNAppTools::getThemeDataType();
    setThemeType(type);
    setIsCustomTheme(type == 3);
    // The custom palette counts as following the system too, so type 3 sets both flags.
    setIsFollowSystem(type == 3 || type == 2);
    // Scheme 2 gives "darkpurple". A negative number, or 5 and above, gives the custom entry.
    setSelectedThemeName(scheme >= 0 && scheme < 5 ? themeList().at(scheme).toMap().value(QStringLiteral("name")).toString()
                                                   : QStringLiteral("customThemeColor"));
}

QVariantList ThemeSettingController::swatch(int scheme) const
{
    const int type = TNAppTools::getThemeType();
    // Type 2 asks the platform. Types 0 and 3 use the light variant.
    const bool dark = type == 1 || (type == 2 && ThemManger::platformIsDark());
    const TNAppTheme t = AppTheme::palette(scheme, dark);
    return {t.gradientBStart, t.gradientBEnd};
}

void ThemeSettingController::changeThemModel(int index)
{
    ThemManger::instance()->changeThemeData(index);
    setSelectedThemeName(index >= 0 && index < 5 ? themeList().at(index).toMap().value(QStringLiteral("name")).toString()
                                                 : QStringLiteral("customThemeColor"));
}

void ThemeSettingController::changeCustomThemeModel()
{
    setIsCustomTheme(!m_isCustomTheme);
    setIsFollowSystem(true);
    // Reads the flag just flipped above: switching custom on sends 3, switching it off sends 2.
    ThemManger::instance()->changeThemeModel(m_isCustomTheme ? 3 : 2);
}

void ThemeSettingController::themSwitchOnchanged(bool)
{
    setThemeType(2);
    setIsCustomTheme(false);
    // Each call flips the flag held here; the argument is not read.
    setIsFollowSystem(!m_isFollowSystem);
    if (m_isFollowSystem) {
        ThemManger::instance()->changeThemeModel(2);
        return;
    }
    // Switching off keeps the look the platform has now: on a dark platform the type becomes 1,
    // otherwise 0.
    setThemeType(ThemManger::platformIsDark() ? 1 : 0);
    ThemManger::instance()->changeThemeModel(m_themeType);
}

void ThemeSettingController::chooseMode(int type)
{
    // Any value other than 1 means light.
    setThemeType(type == 1 ? 1 : 0);
    ThemManger::instance()->changeThemeModel(m_themeType);
}

void ThemeSettingController::toAddCustomThemePage()
{
    Navigator::instance()->toNamed(QStringLiteral("/add-custom-theme"), QVariantMap(), [this](const QVariant &result) {
        if (!result.toBool())
            return;
        setIsCustomTheme(true);
        setIsFollowSystem(true);
        ThemManger::instance()->changeThemeModel(3);
    }, this);
}
