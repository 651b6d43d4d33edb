/*
 * Holds the app-wide settings in one process-wide object and builds the option lists of the forms.
 * The load methods read stored preferences and pass them through the setters, which signal only a
 * real change; the save methods both store a value and set it. The text scale goes one step
 * further, as its setter also hands the value to the screen adapter. Option lists are built on
 * first use in the interface locale of that moment, then served from a cache that lasts for the
 * whole run.
 */
#include "foundation/tntodo.h"

#include <QJSEngine>
#include <QVariantMap>
#include <cmath>

#include "foundation/language.h"
#include "foundation/screen_adapter.h"
#include "foundation/shared_preferences.h"

namespace {
// Stores the value and tells whether it differed. The setters emit only on true, so writing the
// same value again stays silent and a two-way binding settles instead of looping. Both arguments
// must have the same type T, or the template does not resolve.
template <typename T>
bool assign(T &field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

QVariantMap entry(const QString &index, const QString &showname)
{
    return QVariantMap{{QStringLiteral("index"), index}, {QStringLiteral("showname"), showname}};
}

// Keeps the order of the rows and gives "index" as a string. The second half of a row is a
// translation key, not the text shown.
QVariantList keyedList(const QList<std::pair<const char *, const char *>> &rows, const QString &locale)
{
    QVariantList list;
    for (const auto &[index, textKey] : rows)
        list.append(entry(QString::fromLatin1(index), LanguageConfig::translate(QString::fromLatin1(textKey), locale)));
    return list;
}

// The cache is keyed by the kind of list alone, not by locale, so a language change after the
// first use does not rebuild a list. Callers get an implicitly shared copy, and changing it leaves
// the cached list as it was.
QVariantList cached(TNTODO::OptionList which)
{
    static QHash<int, QVariantList> lists;
    auto it = lists.find(int(which));
    if (it == lists.end())
        it = lists.insert(int(which), TNTODO::buildOptionList(which, LanguageConfig::interfaceLocale()));
    return *it;
}
}

TNTODO::TNTODO(QObject *parent)
    : QObject(parent)
{
    // Every text sized through the screen adapter follows the app-wide text scale.
    connect(this, &TNTODO::textScaleChanged, this, [this] { TNScreenAdapter::instance()->setTextScale(m_textScale); });
}

// Created on the first call and never deleted, so the pointer stays good until the process ends.
TNTODO *TNTODO::instance()
{
    static TNTODO *settings = new TNTODO();
    return settings;
}

// Gives QML the same object that C++ uses. Without C++ ownership the engine would delete the
// singleton when it shuts down, while the static pointer in instance() still pointed to it.
TNTODO *TNTODO::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void TNTODO::setTextScale(double value)
{
    // A stored scale that is not a positive number would make every text vanish.
    if (!std::isfinite(value) || value <= 0)
        value = kTextScaleDefault;
    if (assign(m_textScale, value))
        emit textScaleChanged();
    // Needed even when nothing changed: with 1.0 in memory and 1.0 stored, assign returns false
    // and no signal comes, yet the adapter must still get the scale. After a real change it gets
    // the same value twice.
    TNScreenAdapter::instance()->setTextScale(m_textScale);
}
void TNTODO::setEasterEggSwitch(bool value)
{
    if (assign(m_easterEggSwitch, value))
        emit easterEggSwitchChanged();
}
void TNTODO::setEnterToSend(bool value)
{
    if (assign(m_enterToSend, value))
        emit enterToSendChanged();
}
void TNTODO::setBubbleBlur(bool value)
{
    if (assign(m_bubbleBlur, value))
        emit bubbleBlurChanged();
}
void TNTODO::setDefaultSort(bool value)
{
    if (assign(m_defaultSort, value))
        emit defaultSortChanged();
}
void TNTODO::setContinueBtnOpen(bool value)
{
    if (assign(m_continueBtnOpen, value))
        emit continueBtnOpenChanged();
}
void TNTODO::setTimeShow(bool value)
{
    if (assign(m_timeShow, value))
        emit timeShowChanged();
}
void TNTODO::setMaxEffect(double value)
{
    if (assign(m_maxEffect, value))
        emit maxEffectChanged();
}
void TNTODO::setScaleFactor(double value)
{
    if (assign(m_scaleFactor, value))
        emit scaleFactorChanged();
}
// Lives in memory only: it has no preference key and no load or save method, so a new run starts
// at 40 again.
void TNTODO::setTopdistance(double value)
{
    if (assign(m_topdistance, value))
        emit topdistanceChanged();
}

// A stored text scale of 0 becomes 1.0 in memory through the setter's check, but the store keeps
// its 0 until saveTextScale runs.
void TNTODO::loadStartupSettings()
{
    setDefaultSort(SharedPreferencesTool::getBoolValue(key(defaultSortKey), kDefaultSortDefault));
    setTextScale(SharedPreferencesTool::getDouble(key(textScaleKey), kTextScaleDefault));
    setEasterEggSwitch(SharedPreferencesTool::getBoolValue(key(easterEggKey), kEasterEggDefault));
}

// Overwrites what is in memory, so a value set through a property without being stored is lost at
// the next load.
void TNTODO::loadChatSettings()
{
    setEnterToSend(SharedPreferencesTool::getBoolValue(key(enterToSendKey), kEnterToSendDefault));
    setContinueBtnOpen(SharedPreferencesTool::getBoolValue(key(continueBtnOpenKey), kContinueBtnOpenDefault));
    setBubbleBlur(SharedPreferencesTool::getBoolValue(key(bubbleBlurKey), kBubbleBlurDefault));
    setTimeShow(SharedPreferencesTool::getBoolValue(key(timeShowKey), kTimeShowDefault));
}

void TNTODO::loadEffectSettings()
{
    setMaxEffect(SharedPreferencesTool::getDouble(key(maxEffectKey), kMaxEffectDefault));
    setScaleFactor(SharedPreferencesTool::getDouble(key(scaleFactorKey), kScaleFactorDefault));
}

// Sets first and stores the member, not the argument, so what is stored has passed the setter's
// check: saveTextScale(-2) stores 1.0.
void TNTODO::saveTextScale(double value)
{
    setTextScale(value);
    SharedPreferencesTool::putDouble(key(textScaleKey), m_textScale);
}
// The store call comes before the setter, so slots run by the change signal come after it. The
// savers below keep this order.
void TNTODO::saveEasterEggSwitch(bool value)
{
    SharedPreferencesTool::putBoolValue(key(easterEggKey), value);
    setEasterEggSwitch(value);
}
void TNTODO::saveEnterToSend(bool value)
{
    SharedPreferencesTool::putBoolValue(key(enterToSendKey), value);
    setEnterToSend(value);
}
void TNTODO::saveBubbleBlur(bool value)
{
    SharedPreferencesTool::putBoolValue(key(bubbleBlurKey), value);
    setBubbleBlur(value);
}
void TNTODO::saveDefaultSort(bool value)
{
    SharedPreferencesTool::putBoolValue(key(defaultSortKey), value);
    setDefaultSort(value);
}
void TNTODO::saveContinueBtnOpen(bool value)
{
    SharedPreferencesTool::putBoolValue(key(continueBtnOpenKey), value);
    setContinueBtnOpen(value);
}
void TNTODO::saveTimeShow(bool value)
{
    SharedPreferencesTool::putBoolValue(key(timeShowKey), value);
    setTimeShow(value);
}
void TNTODO::saveMaxEffect(double value)
{
    SharedPreferencesTool::putDouble(key(maxEffectKey), value);
    setMaxEffect(value);
}
void TNTODO::saveScaleFactor(double value)
{
    SharedPreferencesTool::putDouble(key(scaleFactorKey), value);
    setScaleFactor(value);
}

// QML sees these lists as CONSTANT properties, so a binding does not read them again after a
// language change.
QVariantList TNTODO::roleBodyTypeMapList() { return cached(OptionList::RoleBodyType); }
QVariantList TNTODO::classifyMapList() { return cached(OptionList::Classify); }
QVariantList TNTODO::sceneThemeClassifyMapList() { return cached(OptionList::SceneTheme); }
QVariantList TNTODO::sceneBackClassifyMapList() { return cached(OptionList::SceneBack); }
QVariantList TNTODO::sceneGenderList() { return cached(OptionList::SceneGender); }
QVariantList TNTODO::sceneCatgoryList() { return cached(OptionList::SceneCategory); }
QVariantList TNTODO::fillterRolesOpenTimeList() { return cached(OptionList::OpenTime); }

// Takes the locale as an argument and touches no cache, so one run can build the same list in
// several languages.
QVariantList TNTODO::buildOptionList(OptionList list, const QString &locale)
{
    switch (list) {
    case OptionList::RoleBodyType:
        return keyedList({{"1", "body_type_petite"}, {"2", "body_type_standard"}, {"3", "body_type_muscular"},
                          {"4", "body_type_large"}},
                         locale);
    // Display order is not index order: "12" follows "7" and "13" follows "9". Position 8, counted
    // from 0, holds index "12", so look an entry up by its "index", never by its position.
    case OptionList::Classify:
        return keyedList({{"0", "classify_canidae"}, {"1", "classify_feline"}, {"2", "classify_dragon"},
                          {"3", "classify_bird"}, {"4", "classify_bear"}, {"5", "classify_reptile"},
                          {"6", "classify_halobios"}, {"7", "classify_rodent"}, {"12", "classify_artiodactyla"},
                          {"8", "classify_fantasy"}, {"9", "classify_ai"}, {"13", "classify_humanoid"},
                          {"10", "classify_human"}, {"11", "classify_other"}, {"14", "boysLove"}},
                         locale);
    case OptionList::SceneTheme:
        return keyedList({{"0", "scene_theme_classify_love"}, {"1", "scene_theme_classify_fight"},
                          {"2", "scene_theme_classify_adventure"}, {"3", "scene_theme_classify_horror"},
                          {"4", "scene_theme_classify_suspense"}, {"5", "scene_theme_classify_martial"},
                          {"6", "scene_theme_classify_disaster"}, {"7", "scene_theme_classify_family"},
                          {"8", "scene_theme_classify_other"}},
                         locale);
    case OptionList::SceneBack:
        return keyedList({{"0", "scene_back_classify_modern"}, {"1", "scene_back_classify_scle"},
                          {"2", "scene_back_classify_magic"}, {"3", "scene_back_classify_middle"},
                          {"4", "scene_back_classify_other"}},
                         locale);
    case OptionList::SceneGender:
        return keyedList({{"0", "man"}, {"1", "woman"}, {"2", "none"}}, locale);
    // The first name is shown as it stands in every locale; the other two are translated.
    // Appending a list to a list adds its elements, so the result has three flat rows, not a
    // nested list.
    case OptionList::SceneCategory: {
        QVariantList result{entry(QStringLiteral("0"), QStringLiteral("Pelune"))};
        result.append(keyedList({{"1", "demi_human"}, {"2", "human"}}, locale));
        return result;
    }
    // Here "index" is a number, not a string as in the other lists, and equals "value", the count
    // of days. 0 is the default choice.
    case OptionList::OpenTime: {
        QVariantList result;
        const auto add = [&result](int days, const QString &showname) {
            result.append(QVariantMap{{QStringLiteral("index"), days}, {QStringLiteral("value"), days},
                                      {QStringLiteral("showname"), showname}});
        };
        const QString day = LanguageConfig::translate(QStringLiteral("day"), locale);
        add(0, LanguageConfig::translate(QStringLiteral("default"), locale));
        // The number and the translated word are joined without a blank, so a language that needs
        // one must carry it in its text for "day".
        for (int days : {7, 30, 90, 180})
            add(days, QString::number(days) + day);
        add(365, QStringLiteral("1") + LanguageConfig::translate(QStringLiteral("year"), locale));
        return result;
    }
    }
    // Reached only by a value outside the enum. The switch has no default branch, so a compiler
    // can warn when a new kind of list is not handled.
    return {};
}

// Goes through the setters, so changed values send their signals. Stored preferences and cached
// option lists are left alone.
void TNTODO::resetForTesting()
{
    setTextScale(kTextScaleDefault);
    setEasterEggSwitch(kEasterEggDefault);
    setEnterToSend(kEnterToSendDefault);
    setBubbleBlur(kBubbleBlurDefault);
    setDefaultSort(kDefaultSortDefault);
    setContinueBtnOpen(kContinueBtnOpenDefault);
    setTimeShow(kTimeShowDefault);
    setMaxEffect(kMaxEffectDefault);
    setScaleFactor(kScaleFactorDefault);
    setTopdistance(kTopdistanceInitial);
}

// Ctrl is tested first, so Ctrl+Shift+Enter sends. On macOS, Qt by default reports the Command key
// as ControlModifier.
bool TNTODO::returnSends(int modifiers) const
{
    if (modifiers & Qt::ControlModifier)
        return true;
    if (modifiers & (Qt::ShiftModifier | Qt::AltModifier))
        return false;
    return enterToSend();
}
