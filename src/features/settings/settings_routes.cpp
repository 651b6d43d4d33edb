#include "features/settings/settings_routes.h"

#include "features/settings/home/settings_controller.h"
#include "features/settings/pages/settings_pages.h"
#include "framework/screen_registry.h"

namespace {
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Settings/") + QLatin1String(path);
}
}

void registerSettingsScreens()
{
    using ScreenRegistry::add;
    add<SettingsController>(QStringLiteral("SettingsView"), url("home/SettingsView.qml"));
    add<SettingReplyLanguageController>(QStringLiteral("SettingReplyLanguageView"), url("pages/SettingReplyLanguageView.qml"));
    add<SettingAddFirendController>(QStringLiteral("SettingAddFirendView"), url("pages/SettingAddFirendView.qml"));
    add<SettingAboutController>(QStringLiteral("SettingAboutView"), url("pages/SettingAboutView.qml"));
    add<SettingLinechangeController>(QStringLiteral("SettingLinechangeView"), url("pages/SettingLinechangeView.qml"));
    add<HelpPageController>(QStringLiteral("HelpPageView"), url("pages/HelpPageView.qml"));
    add<CustomRelaceWordController>(QStringLiteral("CustomRelaceWordView"), url("pages/CustomRelaceWordView.qml"));
    add<ThemeSettingController>(QStringLiteral("ThemeSettingView"), url("pages/ThemeSettingView.qml"));
    add<AddCustomThemeController>(QStringLiteral("AddCustomThemeView"), url("pages/AddCustomThemeView.qml"));
    add<AdjustTextScaleController>(QStringLiteral("AdjustTextScaleView"), url("pages/AdjustTextScaleView.qml"));
    add<ChatHistoryExportController>(QStringLiteral("ChatHistoryExportView"), url("pages/ChatHistoryExportView.qml"));
    add<ChatHistoryExportPreviewController>(QStringLiteral("ChatHistoryExportPreviewView"),
                                            url("pages/ChatHistoryExportPreviewView.qml"));
}
