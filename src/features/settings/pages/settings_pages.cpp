/*
 * Backs the settings pages: the controllers load a value from the service, the preferences or the
 * transcript database, hold it for QML and write the user's changes back. Reply language and
 * friend policy show a new choice at once and roll it back if the service refuses. Service line,
 * text size and custom palette go the other way: the value is stored first and takes effect only
 * when storing succeeded. Replacement words are edited in memory and sent as one list, which is
 * allowed only after the stored list has arrived. Some pages work in pairs: the palette editor
 * returns true to the theme page, and the transcript list passes a whole record to its preview.
 */
#include "features/settings/pages/settings_pages.h"

#include <QPointer>
#include <QSaveFile>

#include "features/settings/common/settings_rules.h"
#include "foundation/tn_profile_files.h"
#include "foundation/app_util.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/shared_prefs.h"
#include "foundation/theme.h"
#include "foundation/tn_logger.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "foundation/tn_json.h"
#include "network/app_config.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/database_service.h"
#include "services/tn_update_util.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_image_util.h"
#include "ui/tn_url_launcher.h"

namespace {
QString textOf(const char *key)
{
    return LanguageConfig::translate(QLatin1String(key));
}
}

// ---- reply language

SettingReplyLanguageController::SettingReplyLanguageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QVariantList SettingReplyLanguageController::languagePresets() const
{
    return SettingsRules::languagePresets();
}

// The id is not used for loading; it is kept only so that result() can hand it back to whoever
// opened the page.
void SettingReplyLanguageController::onInit()
{
    TNBaseGetXController::onInit();
    m_id = arguments().value(QStringLiteral("id")).toString();
    getreplyLanuage();
}

// Fetches the whole settings record, not just the language, because choose() has to send every
// field back. The last argument turns the JSON answer into a TNModeData before the callback sees
// it.
void SettingReplyLanguageController::getreplyLanuage()
{
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post<TNModeData>(TNCommand::session(QStringLiteral("get_User_AI_Setting")), this,
                                              [this, close](const TNRespones<TNModeData> &r) {
        close();
        // A successful answer without a record counts as a failure too. On a first load m_loaded
        // then stays false, and choose() keeps refusing to send.
        if (!r.isSuccess || !r.data) {
            UiPort::instance()->requestErrorTip({}, r.error.isEmpty() ? textOf("request_unknow_error_tip") : r.error);
            return;
        }
        m_modeData = *r.data;
        setLoaded(true);
        setSelectedLanguage(m_modeData.Language.isNull() ? QString() : m_modeData.Language);
        if (!SettingsRules::presetShowName(m_selectedLanguage))
            setOtherLanguage(m_selectedLanguage);
    }, {}, [](const TNJson &j) { return TNModeData::fromInfoOf(j); });
}

// Empties the typed language first, so that a preset and a typed text are not both on view as the
// choice.
void SettingReplyLanguageController::choosePreset(const QString &value)
{
    setOtherLanguage(QString());
    choose(value);
}

void SettingReplyLanguageController::chooseOther(const QString &text)
{
    setOtherLanguage(text);
    choose(text);
}

// Shows the new language before the service has confirmed it, then sends the complete record with
// only Language replaced. m_modeData stays at the last confirmed record until the answer comes.
void SettingReplyLanguageController::choose(const QString &language)
{
    if (!m_loaded) {
        // The settings record is not known: sending now would blank every other setting.
        UiPort::instance()->toast(textOf("error_occurred_please_retry"));
        getreplyLanuage();
        return;
    }
    const QString before = m_selectedLanguage;
    setSelectedLanguage(language);
    // Work on a copy: if the request fails, m_modeData must still describe what the service holds.
    TNModeData sent = m_modeData;
    sent.Language = language;
    TNCommand command = TNCommand::session(QStringLiteral("edit_User_AI_Setting"));
    command.merge(TNJsonUtil::toVariant(sent.toJson()).toMap());
    UiPort::Closer close = UiPort::instance()->showLoading();
    // The callback undoes the choice only while the failed language is still the one on view. If
    // the user picked another one in the meantime, that later choice is left alone.
    ServiceLink::instance()->post(command, this, [this, close, sent, before](const TNRespones<> &r) {
        close();
        if (r.isSuccess) {
            m_modeData = sent;
            return;
        }
        // The service kept the old language: show it again.
        if (m_selectedLanguage == sent.Language) {
            setSelectedLanguage(before);
            // The typed field follows the restored language: empty for a preset, otherwise the old
            // typed text.
            setOtherLanguage(SettingsRules::presetShowName(before) ? QString() : before);
        }
        UiPort::instance()->requestErrorTip({}, r.error);
    });
}

QVariantMap SettingReplyLanguageController::result() const
{
    return {{QStringLiteral("id"), m_id}, {QStringLiteral("language"), m_selectedLanguage}};
}

// Does the navigation itself so that the result goes along, and returns true because the back step
// is then already done.
bool SettingReplyLanguageController::systemBack()
{
    Navigator::instance()->back(result());
    return true;
}

// ---- add-friend policy

SettingAddFirendController::SettingAddFirendController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

// The opener supplies the current policy; a missing argument becomes 0 through toInt().
void SettingAddFirendController::onInit()
{
    TNBaseGetXController::onInit();
    setSelectedType(arguments().value(QStringLiteral("currentType")).toInt());
}

// Shows the new policy at once and keeps the old one for the rollback. No loading overlay blocks
// the page, so answers can arrive after further taps. For example, after 0, 1, 2 a late failure of
// 1 changes nothing, since 2 is on view by then.
void SettingAddFirendController::settype(int value)
{
    const int before = m_selectedType;
    setSelectedType(value);
    ServiceLink::instance()->setSelfAllowType(value, this, [this, before, value](const TNImResult<> &r) {
        if (r.ok()) {
            UiPort::instance()->toast(textOf("settings_saved"));
            return;
        }
        if (m_selectedType == value)
            setSelectedType(before);
        UiPort::instance()->toast(r.desc.isEmpty() ? textOf("error_occurred_please_retry") : r.desc);
    });
}

bool SettingAddFirendController::systemBack()
{
    Navigator::instance()->back(m_selectedType);
    return true;
}

// ---- about and lines

SettingAboutController::SettingAboutController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void SettingAboutController::onInit()
{
    TNBaseGetXController::onInit();
    setCurrentVersion(SettingsRules::formatVersion(TNVersionUtil::localVersion));
    // With no newest version stored, the local version stands in, so both texts are equal and
    // checkVersion() reports that the app is up to date.
    setLatestVersion(SettingsRules::formatVersion(
        SharedPreferencesTool::getString(TNVersionUtil::newestVersionKey, TNVersionUtil::localVersion)));
}

// Compares the two formatted texts for equality only; any difference hands over to
// AppUpdateController.
void SettingAboutController::checkVersion()
{
    // The newest version the service reported (at start-up or the last tap) is the one shown.
    if (currentVersion() == latestVersion()) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("alreadyLatestVersion")));
        return;
    }
    AppUpdateController::instance()->getVersionInfo();
}

// Maps the page name to a configuration key that holds the address. A name other than "agreement"
// or "privacy" ends at the maker's site, so "site" needs no case of its own.
void SettingAboutController::openPage(const QString &which)
{
    const QString key = which == QLatin1String("agreement") ? QStringLiteral("user_agreement")
                        : which == QLatin1String("privacy") ? QStringLiteral("privacy_policy")
                                                             : QStringLiteral("maker_site");
    const QString address = AppConfig::instance().value(key);
    // launch() is tried only if canLaunch() agrees. Either failure shows the address in the
    // message, so the user can still open it by hand.
    if (!TNUrlLauncher::canLaunch(address) || !TNUrlLauncher::launch(address))
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("can_not_link_to")) + address);
}

void SettingAboutController::showAdvice()
{
    TNbottomsheet::showAdvice();
}

void SettingAboutController::openLineSwitch()
{
    UiPort::instance()->openRoute(QStringLiteral("/setting-linechange"), QVariantMap());
}

SettingLinechangeController::SettingLinechangeController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void SettingLinechangeController::onInit()
{
    TNBaseGetXController::onInit();
    // An address that is not line B is shown as line A, whatever it is.
    setSelectedLine(ApiLine::current() == AppConfig::instance().apiLineB() ? 1 : 0);
}

namespace {
// Holds the letter "a" or "b" rather than an address, so a stored choice follows the configuration
// if the address of that line changes. chooseLine() writes it and restoreChosenLine() reads it;
// both must use the same letters.
const QString chosenLineKey = QStringLiteral("tn_api_line");
}

// Static, so it can run without the page. It takes the addresses from AppConfig, which must
// therefore hold them by then. When neither letter is stored, the current line stays untouched.
void SettingLinechangeController::restoreChosenLine()
{
    const QString chosen = SharedPreferencesTool::getString(chosenLineKey);
    if (chosen == QLatin1String("a"))
        ApiLine::setCurrent(AppConfig::instance().apiLineA());
    else if (chosen == QLatin1String("b"))
        ApiLine::setCurrent(AppConfig::instance().apiLineB());
}

void SettingLinechangeController::chooseLine(int line)
{
    const QString address = line == 1 ? AppConfig::instance().apiLineB() : AppConfig::instance().apiLineA();
    if (!SharedPreferencesTool::putString(chosenLineKey, line == 1 ? QStringLiteral("b") : QStringLiteral("a"))) {
        UiPort::instance()->toast(textOf("save_failed"));
        return;
    }
    ApiLine::setCurrent(address);
    setSelectedLine(line);
    UiPort::instance()->toast(textOf("settings_saved"));
}

// ---- help

HelpPageController::HelpPageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void HelpPageController::onInit()
{
    TNBaseGetXController::onInit();
    setLeftViewShown(true);
}

// Goes with helpTopics() by position: the second entry here, "AI_chat", owns the second list
// there, the one starting with "AI_characters". Add, remove or move entries in both together.
QVariantList HelpPageController::helpCategories() const
{
    return {QStringLiteral("points_used"), QStringLiteral("AI_chat"), QStringLiteral("official_role"),
            QStringLiteral("customized_roles"), QStringLiteral("situational_model"), QStringLiteral("help_comminity")};
}

// One inner list per category, in the order of helpCategories(). The first topic,
// "type_of_points", is also the fallback written into shownTopic(), so changing it here means
// changing it there.
QVariantList HelpPageController::helpTopics() const
{
    auto list = [](std::initializer_list<const char *> keys) {
        QVariantList out;
        for (const char *k : keys)
            out.append(QString::fromUtf8(k));
        // Wrapping the list in a QVariant makes it a single element of the outer list.
        return QVariant(out);
    };
    return {list({"type_of_points", "experience level", "credit_card_reward", "obtained_through"}),
            list({"AI_characters", "additional_settings", "memory_impression", "language_model", "chat_log",
                  "archiving_reading", "alternative_word", "meaningless_reply", "busy_issues", "ExperiencePointsTitle"}),
            list({"expression_state", "story", "physical_simulation"}),
            list({"persona", "creator_credits", "temperature_value", "Irregularities", "story_line", "sketch_box",
                  "Character Plaza"}),
            list({"response sequence"}), list({"help_comminity_rule"})};
}

// Edits a copy and passes it to the setter, because changing m_expandedCategories in place would
// not notify QML. With [0, 2] open, toggling 2 gives [0], and toggling 1 then gives [0, 1].
void HelpPageController::toggleCategory(int index)
{
    QVariantList open = m_expandedCategories;
    if (open.contains(index))
        open.removeAll(index);
    else
        open.append(index);
    setExpandedCategories(open);
}

// ---- replacement words

CustomRelaceWordController::CustomRelaceWordController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void CustomRelaceWordController::onReady()
{
    _getAllReplaceData();
}

QVariantList CustomRelaceWordController::replaceModels() const
{
    QVariantList out;
    for (const ReplaceModel &m : m_pairs)
        out.append(QVariantMap{{QStringLiteral("key"), m.key}, {QStringLiteral("value"), m.value}});
    return out;
}

// Replaces the local pairs with the stored ones, so unsaved edits are lost when it succeeds. On
// failure the pairs and m_loaded stay as they are.
void CustomRelaceWordController::_getAllReplaceData()
{
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(TNCommand::session(QStringLiteral("get_User_AI_Replace")), this,
                                  [this, close](const TNRespones<> &r) {
        close();
        // The optional keeps two cases apart: an empty list is a valid answer, while no value
        // means the answer could not be read. Treating the second as empty would let commit()
        // overwrite the stored words with nothing.
        std::optional<QList<ReplaceModel>> list;
        if (r.isSuccess && r.orderedJson && r.orderedJson->is_object()) {
            const auto it = r.orderedJson->find("list");
            // No list at all is an empty list; a list that cannot be read is an error.
            list = it == r.orderedJson->end() || it->is_null() ? std::optional<QList<ReplaceModel>>(QList<ReplaceModel>())
                                                               : ReplaceModel::fromFromToList(*it);
        }
        if (!r.isSuccess || !list) {
            UiPort::instance()->requestErrorTip({}, r.isSuccess ? textOf("request_unknow_error_tip") : r.error);
            return;
        }
        m_pairs = *list;
        emit replaceModelsChanged();
        // Set after the pairs are in place, so whatever reacts to loaded already finds the full
        // list.
        setLoaded(true);
    });
}

// Refused before loading, because the arriving list would replace the new row, and at 50 pairs.
// The row starts with an empty key, which commit() rejects until it is filled in.
void CustomRelaceWordController::addNewReplacemodel()
{
    if (!m_loaded || m_pairs.size() >= maxCount())
        return;
    m_pairs.append({QString(QLatin1String("")), QString(QLatin1String(""))});
    emit replaceModelsChanged();
}

void CustomRelaceWordController::deletItem(int index)
{
    if (index < 0 || index >= m_pairs.size())
        return;
    m_pairs.removeAt(index);
    emit replaceModelsChanged();
}

// Does not emit replaceModelsChanged: replaceModels() builds a new list on each read, and a view
// bound to it would rebuild its rows while the user types. commit() reads m_pairs directly, so the
// text is not lost.
void CustomRelaceWordController::setKey(int index, const QString &text)
{
    if (index >= 0 && index < m_pairs.size())
        m_pairs[index].key = text;
}

// Silent for the same reason as setKey().
void CustomRelaceWordController::setValue(int index, const QString &text)
{
    if (index >= 0 && index < m_pairs.size())
        m_pairs[index].value = text;
}

// Checks in order: the list has loaded, no key is empty, no save is under way. Only then is the
// whole list sent. The page closes on success alone, so after a failure the edits are still there
// to try again.
void CustomRelaceWordController::commit()
{
    setIsEditing(false);
    TNAppUtil::keyboardDismiss();
    if (!m_loaded) {
        // Saving over a list that never arrived would erase the stored words.
        UiPort::instance()->toast(textOf("error_occurred_please_retry"));
        _getAllReplaceData();
        return;
    }
    // Only the key must be filled in; a pair with an empty value passes.
    for (const ReplaceModel &m : m_pairs)
        if (m.key.isEmpty()) {
            UiPort::instance()->toast(textOf("replacedWordCannotBeEmpty"));
            return;
        }
    // A second tap while the first request is running is dropped, otherwise two answers could each
    // navigate back and close one page too many.
    if (m_sending)
        return;
    m_sending = true;
    TNCommand command = TNCommand::session(QStringLiteral("edit_User_AI_Replace"));
    // An empty list goes out as JSON null. _getAllReplaceData() reads a null list as empty, so
    // deleting every pair survives the round trip.
    command.set(QStringLiteral("replaceList"), m_pairs.isEmpty() ? QVariant::fromValue(nullptr)
                                                                  : QVariant(ReplaceModel::toFromToList(m_pairs)));
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close](const TNRespones<> &r) {
        close();
        // Cleared for failures as well as successes, or a failed save could never be repeated.
        m_sending = false;
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip({}, r.error);
            return;
        }
        Navigator::instance()->back();
        UiPort::instance()->toast(textOf("replacement_words_saved"));
    });
}

// ---- theme

ThemeSettingController::ThemeSettingController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

// The position is the scheme number: 0 is "darkgreen", 4 is "darkorange". onInit() and
// changeThemModel() look names up by it, so the order must not change. The sixth entry has the
// same name those two fall back to for numbers outside 0 to 4.
QVariantList ThemeSettingController::themeList() const
{
    auto entry = [](const char *name, const char *show) {
        return QVariantMap{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("showname"), QLatin1String(show)},
                           {QStringLiteral("desc"), QString()}};
    };
    return {entry("darkgreen", "meng_ya_green"), entry("darkblue", "sky_blue"), entry("darkpurple", "purple_mood"),
            entry("darkpink", "peach_pink"), entry("darkorange", "sunset_orange"),
            entry("customThemeColor", "customThemeColor")};
}

// The stored type is 0 for light, 1 for dark, 2 for following the system and 3 for the custom
// palette. Type 3 sets the follow flag as well. For example, type 2 with scheme 1 gives follow on,
// custom off and the name "darkblue".
void ThemeSettingController::onInit()
{
    TNBaseGetXController::onInit();
    const int type = TNAppTools::getThemeType();
    const int scheme = TNAppTools::getThemeDataType();
    setThemeType(type);
    setIsCustomTheme(type == 3);
    setIsFollowSystem(type == 3 || type == 2);
    setSelectedThemeName(scheme >= 0 && scheme < 5 ? themeList().at(scheme).toMap().value(QStringLiteral("name")).toString()
                                                   : QStringLiteral("customThemeColor"));
}

// Uses the stored type, not m_themeType. For type 2 the platform's present look decides between
// the dark and light variant.
QVariantList ThemeSettingController::swatch(int scheme) const
{
    const int type = TNAppTools::getThemeType();
    const bool dark = type == 1 || (type == 2 && ThemManger::platformIsDark());
    const TNAppTheme t = AppTheme::palette(scheme, dark);
    return {t.gradientBStart, t.gradientBEnd};
}

// Applies the scheme and then marks its name: index 2 marks "darkpurple", an index outside 0 to 4
// the custom entry.
void ThemeSettingController::changeThemModel(int index)
{
    ThemManger::instance()->changeThemeData(index);
    setSelectedThemeName(index >= 0 && index < 5 ? themeList().at(index).toMap().value(QStringLiteral("name")).toString()
                                                 : QStringLiteral("customThemeColor"));
}

// The flag is flipped first and read afterwards, so the last line sees the new state. Switching
// the custom palette off leads to follow-system (2), not to the light or dark mode used earlier.
void ThemeSettingController::changeCustomThemeModel()
{
    setIsCustomTheme(!m_isCustomTheme);
    setIsFollowSystem(true);
    ThemManger::instance()->changeThemeModel(m_isCustomTheme ? 3 : 2);
}

// The argument is ignored; the new state is the opposite of m_isFollowSystem. Either way the
// custom palette is switched off.
void ThemeSettingController::themSwitchOnchanged(bool)
{
    setThemeType(2);
    setIsCustomTheme(false);
    setIsFollowSystem(!m_isFollowSystem);
    if (m_isFollowSystem) {
        ThemManger::instance()->changeThemeModel(2);
        return;
    }
    // Leaving follow-system picks the mode the platform shows right now, so a dark system gives 1
    // and the brightness does not jump.
    setThemeType(ThemManger::platformIsDark() ? 1 : 0);
    ThemManger::instance()->changeThemeModel(m_themeType);
}

// Lets only 0 and 1 through; follow-system and the custom palette have their own methods.
void ThemeSettingController::chooseMode(int type)
{
    setThemeType(type == 1 ? 1 : 0);
    ThemManger::instance()->changeThemeModel(m_themeType);
}

// Waits for the true that saveCustomTheme() returns once the palette is stored, and only then
// turns type 3 on. Any other result leaves the theme as it is.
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

// ---- custom palette

AddCustomThemeController::AddCustomThemeController(QObject *parent)
    : FrameworkController(parent)
{
}

void AddCustomThemeController::onInit()
{
    checkLocalCustomTheme();
}

// Starts from the stored palette, or from the theme in use when none is stored or it cannot be
// read, so the editor always has colours to show. m_source keeps this starting point for reset().
void AddCustomThemeController::checkLocalCustomTheme()
{
    const auto stored = SharedPreferencesTool::getObject(QStringLiteral("CustomLocalTheme"));
    const auto theme = stored ? ThemManger::fromJson(*stored) : std::nullopt;
    m_source = SettingsRules::coloursOf(theme ? *theme : ThemManger::instance()->theme());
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

// The one place where a single colour changes; setColourText() ends here too. A bad index or an
// invalid colour is ignored without marking the palette as changed.
void AddCustomThemeController::setColour(int index, const QColor &colour)
{
    if (index < 0 || index >= m_colours.size() || !colour.isValid())
        return;
    m_colours[index] = colour;
    emit themeColorsChanged();
    setIsChanged(true);
}

// Brings the text to eight hex digits, alpha first. "#3366CC" loses its "#", gains "FF" and is
// read as FF3366CC, fully opaque; "80FFFFFF" is taken as it is, half transparent. The result
// speaks of the text alone; the index is checked in setColour().
bool AddCustomThemeController::setColourText(int index, const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    if (t.size() == 6)
        t.prepend(QStringLiteral("FF"));
    bool ok = false;
    const uint value = t.toUInt(&ok, 16);
    // The length is tested as well, because a short text such as "12345" is a valid number but not
    // a colour.
    if (!ok || t.size() != 8)
        return false;
    // fromRgba() keeps the alpha part; building the QColor from the number directly would make it
    // opaque.
    setColour(index, QColor::fromRgba(value));
    return true;
}

QString AddCustomThemeController::colourText(int index) const
{
    return index >= 0 && index < m_colours.size() ? SettingsRules::colourText(m_colours.at(index)) : QString();
}

// False means there was no picker to close, which leaves the back step to the caller.
bool AddCustomThemeController::systemBack()
{
    if (m_pickerRow < 0)
        return false;
    setPickerRow(-1);
    return true;
}

// Goes back to the colours the page opened with; nothing in the preferences changes.
void AddCustomThemeController::reset()
{
    m_colours = m_source;
    emit themeColorsChanged();
}

// Only stores the palette. Applying it is left to the theme page, which acts on the true handed
// back here.
void AddCustomThemeController::saveCustomTheme()
{
    const auto object = SettingsRules::customPaletteObject(m_colours);
    // Stored first and read back before anything uses it: a palette that is not on disk is
    // never applied.
    if (!object || !SharedPreferencesTool::putObject(QStringLiteral("CustomLocalTheme"), *object)
        || !ThemManger::fromJson(*object)) {
        UiPort::instance()->toast(textOf("save_failed"));
        return;
    }
    Navigator::instance()->back(true);
    UiPort::instance()->toast(textOf("saveSuccess"));
}

// ---- text size

AdjustTextScaleController::AdjustTextScaleController(QObject *parent)
    : FrameworkController(parent)
{
}

void AdjustTextScaleController::onInit()
{
    loadTextScale();
}

QStringList AdjustTextScaleController::previewLines() const
{
    return SettingsRules::previewLines(LanguageUtil::languageCode());
}

// Reads the stored scale or the default, marks the matching size and applies the scale to the app,
// so opening the page also brings the two into line.
void AdjustTextScaleController::loadTextScale()
{
    const double scale = SharedPreferencesTool::getDouble(QLatin1String(TNTODO::textScaleKey), TNTODO::kTextScaleDefault);
    setCurrentScale(scale);
    setSelectedSize(SettingsRules::textSizeFor(scale));
    TNTODO::instance()->setTextScale(scale);
}

// Stores the factor before applying it, so a failed write leaves both the text and the marked size
// unchanged.
void AdjustTextScaleController::setTextSize(int size)
{
    const double factor = SettingsRules::textScaleFactor(size);
    if (!SharedPreferencesTool::putDouble(QLatin1String(TNTODO::textScaleKey), factor)) {
        UiPort::instance()->toast(textOf("save_failed"));
        return;
    }
    TNTODO::instance()->setTextScale(factor);
    setCurrentScale(factor);
    // Derived from the factor with the same function as in loadTextScale(), so the page marks the
    // same size now and when it is opened again.
    setSelectedSize(SettingsRules::textSizeFor(factor));
}

// ---- exported transcripts

ChatHistoryExportController::ChatHistoryExportController(QObject *parent)
    : FrameworkController(parent)
{
}

// A failed read is logged with its cause, while the user gets a general message. The loop and the
// final signal still run, so the view is refreshed in that case too.
void ChatHistoryExportController::onInit()
{
    m_records.clear();
    const auto rows = TNDatabaseService::instance()->transcripts();
    if (!rows.ok) {
        Log::d(QStringLiteral("Transcripts not read: ") + rows.error);
        UiPort::instance()->toast(textOf("loadingFailed"));
    }
    // A row that cannot be read is skipped (and counted), never keeping the others from showing.
    int damaged = 0;
    for (const QString &text : rows.value) {
        const auto json = TNJsonUtil::parse(text);
        const auto record = json ? ChatHistoryExportModel::fromJson(*json) : std::nullopt;
        // Prepending reverses the order of the rows: A, B, C from the database are listed as C, B,
        // A.
        if (record)
            m_records.prepend(*record);
        else
            ++damaged;
    }
    // One message for all damaged rows: with 2 unreadable out of 5, three are listed and the
    // message carries the number 2.
    if (damaged > 0)
        UiPort::instance()->toast(textOf("export_damaged_skipped").arg(damaged));
    emit historiesChanged();
}

// Entries keep the order of m_records, because toPreview() takes a position in this list. Deleting
// goes by modelID instead.
QVariantList ChatHistoryExportController::histories() const
{
    QVariantList out;
    for (const ChatHistoryExportModel &r : m_records)
        out.append(QVariantMap{{QStringLiteral("modelID"), r.modelID},
                               {QStringLiteral("name"), r.name},
                               {QStringLiteral("kind"), LanguageConfig::translate(SettingsRules::exportKindKey(r.chatType))},
                               {QStringLiteral("time"), r.time.toString(QStringLiteral("MM-dd HH:mm"))},
                               {QStringLiteral("storyLine"), SettingsRules::exportStoryLine(r)}});
    return out;
}

// Passes the whole record as a variant, which the preview turns back into a model. The preview
// therefore works on its own copy and does not need the row in the database.
void ChatHistoryExportController::toPreview(int index)
{
    if (index < 0 || index >= m_records.size())
        return;
    UiPort::instance()->openRoute(QStringLiteral("/chat-history-export-preview"),
                                  TNJsonUtil::toVariant(m_records.at(index).toJson()));
}

// The database comes first: if it refuses, the record stays in the list, so the page does not hide
// something that is still stored.
void ChatHistoryExportController::deleteRecord(const QString &modelID)
{
    if (!TNDatabaseService::instance()->deleteTranscript(modelID).ok) {
        UiPort::instance()->toast(textOf("save_failed"));
        return;
    }
    m_records.removeIf([&](const ChatHistoryExportModel &r) { return r.modelID == modelID; });
    emit historiesChanged();
}

bool ChatHistoryExportController::systemBack()
{
    if (m_menuModelID.isEmpty())
        return false;
    setMenuModelID(QString());
    return true;
}

// Same order as deleteRecord(): the list is emptied only after the database has been cleared.
void ChatHistoryExportController::clearhistory()
{
    if (!TNDatabaseService::instance()->clearTranscripts().ok) {
        UiPort::instance()->toast(textOf("save_failed"));
        return;
    }
    m_records.clear();
    emit historiesChanged();
}

ChatHistoryExportPreviewController::ChatHistoryExportPreviewController(QObject *parent)
    : FrameworkController(parent)
{
}

// The only place where m_model is set. The content property is declared CONSTANT, so QML would not
// notice a later change. An argument that cannot be read leaves the model at its defaults.
void ChatHistoryExportPreviewController::onInit()
{
    if (const auto r = ChatHistoryExportModel::fromJson(TNJsonUtil::fromVariant(argumentValue())))
        m_model = *r;
}

void ChatHistoryExportPreviewController::copyAll()
{
    TNAppUtil::setDataToClipboard(m_model.content);
    UiPort::instance()->toast(textOf("copy_success"));
}

// The callback may run after the page is gone. QPointer becomes null when the controller is
// destroyed, so it is tested before use; a captured bare pointer would dangle.
void ChatHistoryExportPreviewController::exportFile()
{
    QPointer<ChatHistoryExportPreviewController> self(this);
    TNPicker::getSaveTextPath(SettingsRules::exportFileName(m_model), [self](const QString &path) {
        if (self && !path.isEmpty())
            self->writeTo(path);
    });
}

// QSaveFile writes to a temporary file and puts it in place on commit(), so a failure on the way
// leaves an existing file at the path intact. Permissions are set last, because only then does the
// new file stand under that path.
bool ChatHistoryExportPreviewController::writeTo(const QString &path)
{
    QSaveFile file(path);
    const QByteArray bytes = m_model.content.toUtf8();
    // The count is compared in UTF-8 bytes, not characters: "é" is one character but two bytes. A
    // short write stops before commit(), so a cut-off transcript never replaces the file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        UiPort::instance()->toast(textOf("save_failed"));
        return false;
    }
    // The user's own document, not a file of the profile.
    TNProfileFiles::applyUserPermissions(path);
    return true;
}
