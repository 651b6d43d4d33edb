/*
 * Edits a working copy of the palette and writes it to the preferences on save.
 * checkLocalCustomTheme fills two lists: m_source, the palette as loaded, and m_colours, the one
 * being edited. Edits go through setColour and change m_colours alone, so reset can return to
 * m_source without reading the preferences again.
 */
#include "features/settings/custom_theme/custom_theme_controller.h"

#include "features/settings/common/settings_rules.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/theme.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"

AddCustomThemeController::AddCustomThemeController(QObject *parent)
    : FrameworkController(parent)
{
}

void AddCustomThemeController::onInit()
{
    checkLocalCustomTheme();
}

void AddCustomThemeController::checkLocalCustomTheme()
{
    const auto stored = SharedPreferencesTool::getObject(QStringLiteral("CustomLocalTheme"));
    // No stored palette and one that fromJson rejects are treated alike: editing starts from the
    // colours of the theme in use.
    const auto theme = stored ? ThemManger::fromJson(*stored) : std::nullopt;
    m_source = SettingsRules::coloursOf(theme ? *theme : ThemManger::instance()->theme());
    // The lists share their data until the first edit; Qt then copies it, so m_source keeps its
    // values.
    m_colours = m_source;
    emit themeColorsChanged();
}

QVariantList AddCustomThemeController::themeColors() const
{
    QVariantList out;
    for (const QColor &c : m_colours)
        out.append(c);
    return out;
}

QStringList AddCustomThemeController::colorNames() const
{
    QStringList out;
    for (const QString &key : SettingsRules::customColourLabels())
        out.append(LanguageConfig::translate(key));
    return out;
}

void AddCustomThemeController::setColour(int index, const QColor &colour)
{
    // An index outside the list or an invalid colour is dropped without a signal and without
    // marking the palette as changed.
    if (index < 0 || index >= m_colours.size() || !colour.isValid())
        return;
    m_colours[index] = colour;
    emit themeColorsChanged();
    setIsChanged(true);
}

bool AddCustomThemeController::setColourText(int index, const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    // Six digits carry no alpha and are taken as opaque: "#1A2B3C" becomes "FF1A2B3C".
    if (t.size() == 6)
        t.prepend(QStringLiteral("FF"));
    bool ok = false;
    const uint value = t.toUInt(&ok, 16);
    if (!ok || t.size() != 8)
        return false;
    // fromRgba keeps the alpha byte; the QColor constructor that takes a number would ignore it
    // and make the colour opaque.
    setColour(index, QColor::fromRgba(value));
    return true;
}

QString AddCustomThemeController::colourText(int index) const
{
    return index >= 0 && index < m_colours.size() ? SettingsRules::colourText(m_colours.at(index)) : QString();
}

// True means the back press was used up by closing the picker; false leaves it to the caller.
bool AddCustomThemeController::systemBack()
{
    if (m_pickerRow < 0)
        return false;
    setPickerRow(-1);
    return true;
}

void AddCustomThemeController::reset()
{
    m_colours = m_source;
    emit themeColorsChanged();
}

void AddCustomThemeController::saveCustomTheme()
{
    const auto object = SettingsRules::customPaletteObject(m_colours);
    // Stored first and read back before anything uses it: a palette that is not on disk is
    // never applied.
    if (!object || !SharedPreferencesTool::putObject(QStringLiteral("CustomLocalTheme"), *object)
        || !ThemManger::fromJson(*object)) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("save_failed")));
        return;
    }
    // The page is left with the result true only once the palette has been stored; after a failure
    // the editor stays open with its colours.
    Navigator::instance()->back(true);
    UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("saveSuccess")));
}
