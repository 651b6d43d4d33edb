/*
 * Gives single display settings and the old list of chat records typed accessors over
 * SharedPreferencesTool. A setting's load and save share one key, and the load falls back to the
 * default declared in TNTODO. The time display pair also copies its value into the TNTODO
 * instance, so the running app and the store are updated together. The chat list is only read and
 * cleared here.
 */
#include "foundation/shared_prefs.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "foundation/shared_preferences.h"
#include "foundation/tn_logger.h"
#include "foundation/tntodo.h"

namespace {
QString key(const char *name)
{
    return QString::fromLatin1(name);
}
}

std::optional<QList<QJsonObject>> SharedPrefs::chatHistoryObjects()
{
    // Absence is answered before parsing, since the empty text it would give is no JSON list and
    // would count as damaged.
    if (!SharedPreferencesTool::contains(key(chatHistoryKey)))
        return QList<QJsonObject>();
    const QString text = SharedPreferencesTool::getString(key(chatHistoryKey));
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isArray()) {
        Log::d(QStringLiteral("Stored chat exports are not a JSON list; reading none"));
        return std::nullopt;
    }
    QList<QJsonObject> records;
    for (const QJsonValue &value : doc.array()) {
        // One wrong entry rejects the whole list: [{}, 5] gives none, not one record, so a caller
        // cannot take a partial list for a complete one.
        if (!value.isObject()) {
            Log::d(QStringLiteral("Stored chat exports hold an entry that is not a record; reading none"));
            return std::nullopt;
        }
        records.append(value.toObject());
    }
    return records;
}

bool SharedPrefs::clearAllHistories()
{
    return SharedPreferencesTool::remove(key(chatHistoryKey));
}

bool SharedPrefs::loadBubbleBlur()
{
    return SharedPreferencesTool::getBoolValue(key(TNTODO::bubbleBlurKey), TNTODO::kBubbleBlurDefault);
}

bool SharedPrefs::saveBubbleBlur(bool value)
{
    return SharedPreferencesTool::putBoolValue(key(TNTODO::bubbleBlurKey), value);
}

bool SharedPrefs::getEasterEggState()
{
    return SharedPreferencesTool::getBoolValue(key(TNTODO::easterEggKey), TNTODO::kEasterEggDefault);
}

bool SharedPrefs::saveEasterEggState(bool value)
{
    return SharedPreferencesTool::putBoolValue(key(TNTODO::easterEggKey), value);
}

bool SharedPrefs::loadTimeShow()
{
    const bool value = SharedPreferencesTool::getBoolValue(key(TNTODO::timeShowKey), TNTODO::kTimeShowDefault);
    // The app-wide value is set even when nothing is stored; it then receives the default.
    TNTODO::instance()->setTimeShow(value);
    return value;
}

bool SharedPrefs::saveTimeShow(bool value)
{
    const bool stored = SharedPreferencesTool::putBoolValue(key(TNTODO::timeShowKey), value);
    // Set whether or not the write succeeded; the returned flag speaks only for the store.
    TNTODO::instance()->setTimeShow(value);
    return stored;
}

double SharedPrefs::getScaleFactor()
{
    // Text that is not a number gives the default too. The number is returned as stored, with no
    // range applied here.
    return SharedPreferencesTool::getDouble(key(TNTODO::scaleFactorKey), TNTODO::kScaleFactorDefault);
}

bool SharedPrefs::saveScaleFactor(double value)
{
    return SharedPreferencesTool::putDouble(key(TNTODO::scaleFactorKey), value);
}

double SharedPrefs::getMaxEffect()
{
    return SharedPreferencesTool::getDouble(key(TNTODO::maxEffectKey), TNTODO::kMaxEffectDefault);
}

bool SharedPrefs::saveMaxEffect(double value)
{
    return SharedPreferencesTool::putDouble(key(TNTODO::maxEffectKey), value);
}
