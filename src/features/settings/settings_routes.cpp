/*
 * Registers the settings screens in two passes: first the contract of each route, then the
 * controller class and QML page that make up the screen. The contracts name the arguments a route
 * takes, and some routes also declare the shape of what they hand back. The view name is the link
 * between these calls, so it must be spelled the same in each of them. Each view added in the
 * second pass has its contract declared in the first.
 */
#include "features/settings/settings_routes.h"

#include "features/settings/home/settings_controller.h"
#include "features/settings/about/about_controller.h"
#include "features/settings/add_friend/add_friend_controller.h"
#include "features/settings/chat_history_export/chat_history_export_controller.h"
#include "features/settings/chat_history_export_preview/chat_history_export_preview_controller.h"
#include "features/settings/custom_theme/custom_theme_controller.h"
#include "features/settings/help/help_controller.h"
#include "features/settings/line_change/line_change_controller.h"
#include "features/settings/replace_words/replace_words_controller.h"
#include "features/settings/reply_language/reply_language_controller.h"
#include "features/settings/text_scale/text_scale_controller.h"
#include "features/settings/theme/theme_controller.h"
#include "framework/route_results.h"
#include "framework/screen_registry.h"

namespace {
// Puts the settings resource root in front of a relative path, so a page in the help folder is
// passed as "help/HelpPageView.qml". The path is read as Latin-1, so keep file names within that
// set.
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Settings/") + QLatin1String(path);
}
}

void registerSettingsScreens()
{
    using K = RouteKey;
    using ScreenRegistry::declare;
    // SettingReplyLanguageController reads this same "id" key in onInit(), so the two names have
    // to change together.
    declare(QStringLiteral("SettingReplyLanguageView"),
            RouteContract({K::text(QStringLiteral("id"))}, QStringLiteral("the chosen preset (a map with \"language\") on confirm; nothing on back")));
    // The two keys are the ones SettingReplyLanguageController::result() puts in its map. A key
    // added there belongs here too.
    RouteResults::declare(QStringLiteral("SettingReplyLanguageView"), K::map(QString(), {K::text(QStringLiteral("id")), K::text(QStringLiteral("language"))}));
    declare(QStringLiteral("SettingAddFirendView"),
            RouteContract({K::number(QStringLiteral("currentType"))}, QStringLiteral("the chosen policy (a number); nothing on back")));
    // The result is one bare number and not a map, so it is declared without a key name.
    RouteResults::declare(QStringLiteral("SettingAddFirendView"), K::number(QString()));
    declare(QStringLiteral("AddCustomThemeView"), RouteContract::none(QStringLiteral("true when a theme was added; nothing on back")));
    // ThemeSettingController tests this result with toBool(). An absent result converts to false,
    // so going back without adding a theme changes nothing there.
    RouteResults::declare(QStringLiteral("AddCustomThemeView"), K::flag(QString()));
    declare(QStringLiteral("ThemeSettingView"), RouteContract::none());
    // The export preview is opened with the export record itself (its map form).
    declare(QStringLiteral("ChatHistoryExportPreviewView"),
            {K::text(QStringLiteral("id")), K::text(QStringLiteral("chatType")), K::text(QStringLiteral("name")),
             K::text(QStringLiteral("storyID")), K::text(QStringLiteral("storyLineTitle")), K::text(QStringLiteral("time")),
             K::text(QStringLiteral("content")), K::text(QStringLiteral("modelID"), true)});
    // These screens take no arguments and share the plain contract. One that starts to need an
    // argument has to leave this list and get its own declaration.
    for (const char *view : {"SettingsView", "SettingAboutView", "SettingLinechangeView", "HelpPageView",
                             "CustomRelaceWordView", "AdjustTextScaleView", "ChatHistoryExportView"})
        declare(QLatin1String(view), RouteContract::none());
    using ScreenRegistry::add;
    // The template argument is the controller type for the page. The settings controllers are
    // marked uncreatable in QML, so a page relies on this pairing to get its controller.
    add<SettingsController>(QStringLiteral("SettingsView"), url("home/SettingsView.qml"));
    add<SettingReplyLanguageController>(QStringLiteral("SettingReplyLanguageView"), url("reply_language/SettingReplyLanguageView.qml"));
    add<SettingAddFirendController>(QStringLiteral("SettingAddFirendView"), url("add_friend/SettingAddFirendView.qml"));
    add<SettingAboutController>(QStringLiteral("SettingAboutView"), url("about/SettingAboutView.qml"));
    add<SettingLinechangeController>(QStringLiteral("SettingLinechangeView"), url("line_change/SettingLinechangeView.qml"));
    add<HelpPageController>(QStringLiteral("HelpPageView"), url("help/HelpPageView.qml"));
    add<CustomRelaceWordController>(QStringLiteral("CustomRelaceWordView"), url("replace_words/CustomRelaceWordView.qml"));
    add<ThemeSettingController>(QStringLiteral("ThemeSettingView"), url("theme/ThemeSettingView.qml"));
    add<AddCustomThemeController>(QStringLiteral("AddCustomThemeView"), url("custom_theme/AddCustomThemeView.qml"));
    add<AdjustTextScaleController>(QStringLiteral("AdjustTextScaleView"), url("text_scale/AdjustTextScaleView.qml"));
    add<ChatHistoryExportController>(QStringLiteral("ChatHistoryExportView"), url("chat_history_export/ChatHistoryExportView.qml"));
    // The preview is a screen of its own beside the export list, with its own controller, and it
    // alone of the two takes arguments.
    add<ChatHistoryExportPreviewController>(QStringLiteral("ChatHistoryExportPreviewView"),
                                            url("chat_history_export_preview/ChatHistoryExportPreviewView.qml"));
}
