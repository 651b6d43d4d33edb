#include "features/settings/settings_routes.h"

#include "features/settings/home/settings_controller.h"
#include "features/settings/pages/settings_pages.h"
#include "framework/route_results.h"
#include "framework/screen_registry.h"

namespace {
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Settings/") + QLatin1String(path);
}
}

void registerSettingsScreens()
{
    using K = RouteKey;
    using ScreenRegistry::declare;
    declare(QStringLiteral("SettingReplyLanguageView"),
            RouteContract({K::text(QStringLiteral("id"))}, QStringLiteral("the chosen preset (a map with \"language\") on confirm; nothing on back")));
    RouteResults::declare(QStringLiteral("SettingReplyLanguageView"), K::map(QString(), {K::text(QStringLiteral("id")), K::text(QStringLiteral("language"))}));
    declare(QStringLiteral("SettingAddFirendView"),
            RouteContract({K::number(QStringLiteral("currentType"))}, QStringLiteral("the chosen policy (a number); nothing on back")));
    RouteResults::declare(QStringLiteral("SettingAddFirendView"), K::number(QString()));
    declare(QStringLiteral("AddCustomThemeView"), RouteContract::none(QStringLiteral("true when a theme was added; nothing on back")));
    RouteResults::declare(QStringLiteral("AddCustomThemeView"), K::flag(QString()));
    declare(QStringLiteral("ThemeSettingView"), RouteContract::none());
    // The export preview is opened with the export record itself (its map form).
    declare(QStringLiteral("ChatHistoryExportPreviewView"),
            {K::text(QStringLiteral("id")), K::text(QStringLiteral("chatType")), K::text(QStringLiteral("name")),
             K::text(QStringLiteral("storyID")), K::text(QStringLiteral("storyLineTitle")), K::text(QStringLiteral("time")),
             K::text(QStringLiteral("content")), K::text(QStringLiteral("modelID"), true)});
    for (const char *view : {"SettingsView", "SettingAboutView", "SettingLinechangeView", "HelpPageView",
                             "CustomRelaceWordView", "AdjustTextScaleView", "ChatHistoryExportView"})
        declare(QLatin1String(view), RouteContract::none());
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
