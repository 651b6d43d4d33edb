/*
 * Reads the stored text scale, applies it to the running app and stores a new one when a size is
 * picked. The stored factor leads, and the selected size is derived from it on both paths.
 */
#include "features/settings/text_scale/text_scale_controller.h"

#include "features/settings/common/settings_rules.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tntodo.h"
#include "services/link/ui_port.h"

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

void AdjustTextScaleController::loadTextScale()
{
    // A missing entry gives the default scale, which is then applied like a stored one.
    const double scale = SharedPreferencesTool::getDouble(QLatin1String(TNTODO::textScaleKey), TNTODO::kTextScaleDefault);
    setCurrentScale(scale);
    setSelectedSize(SettingsRules::textSizeFor(scale));
    TNTODO::instance()->setTextScale(scale);
}

void AdjustTextScaleController::setTextSize(int size)
{
    const double factor = SettingsRules::textScaleFactor(size);
    // Stored before it is applied, so a failed write leaves the running scale and both properties
    // at their old values.
    if (!SharedPreferencesTool::putDouble(QLatin1String(TNTODO::textScaleKey), factor)) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("save_failed")));
        return;
    }
    TNTODO::instance()->setTextScale(factor);
    setCurrentScale(factor);
    setSelectedSize(SettingsRules::textSizeFor(factor));
}
