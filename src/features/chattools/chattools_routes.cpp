/*
 * Registers the chat tool screens in two steps. First comes the contract of each route, with the
 * argument names it takes and, for some, the values allowed; then the same route name is paired
 * with a controller class and a QML file. The route name is the only link between the two steps,
 * so both must spell it alike. The message editing screen also declares the shape of the result it
 * hands back. Nothing is kept here, as everything goes into the registries.
 */
#include "features/chattools/chattools_routes.h"

#include "features/chattools/archive_confirm/tn_archive_confirm_page_controller.h"
#include "features/chattools/archive_page/tn_archive_page_controller.h"
#include "features/chattools/biography/role_biography_list_controller.h"
#include "features/chattools/chat_setting/chat_setting_controller.h"
#include "features/chattools/chat_persona/edit_chat_supplement_settings_controller.h"
#include "features/chattools/edit_memory/edit_memory_page_controller.h"
#include "features/chattools/edit_msg/tn_edit_msg_page_controller.h"
#include "features/chattools/report/tn_report_suport_controller.h"
#include "features/chattools/storyline/chat_storyline_page_controller.h"
#include "framework/route_results.h"
#include "framework/screen_registry.h"

namespace {
// Builds a screen's full address from its path below the module, so
// "archive_page/TnArchivePageView.qml" becomes
// "qrc:/Talvenor/ChatTools/archive_page/TnArchivePageView.qml". The path takes no leading slash,
// because the prefix already ends in one, and must be Latin-1 text, because QLatin1String reads it
// byte by byte.
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/ChatTools/") + QLatin1String(path);
}
}

void registerChatToolsScreens()
{
    using K = RouteKey;
    // The settings screen also accepts "user"; ChatSettingController::isUserChat compares with
    // exactly this spelling, so the two must change together.
    const QStringList kinds{QStringLiteral("bot"), QStringLiteral("scene"), QStringLiteral("user")};
    ScreenRegistry::declare(QStringLiteral("ChatSettingView"),
                            {K::text(QStringLiteral("id"), true), K::text(QStringLiteral("nick")),
                             K::text(QStringLiteral("avatar")), K::text(QStringLiteral("chatType"), true, kinds)});
    // The storyline values travel nested in one map under "chat_storyline_config", while "type"
    // stands beside that map at the top level. "botID" placed next to "type" would not match this
    // contract.
    ScreenRegistry::declare(QStringLiteral("ChatStorylinePageView"),
                            {K::map(QStringLiteral("chat_storyline_config"),
                                    {K::flag(QStringLiteral("fromChatSetting"), true), K::text(QStringLiteral("botID"), true),
                                     K::flag(QStringLiteral("isAuthor"), true), K::text(QStringLiteral("sceneID"))},
                                    true),
                             K::text(QStringLiteral("type"), false, {QStringLiteral("bot"), QStringLiteral("scene")})});
    // The kinds for screens that work on a character or a scene; a chat with a person is left out,
    // unlike in the list above.
    const QStringList aiKinds{QStringLiteral("bot"), QStringLiteral("scene")};
    using ScreenRegistry::declare;
    // List types are plain text, so callers have to pass "overWrite" and "edite" in exactly this
    // spelling.
    declare(QStringLiteral("TnArchivePageView"),
            {K::text(QStringLiteral("listType"), false, {QStringLiteral("read"), QStringLiteral("overWrite"), QStringLiteral("edite")}),
             K::text(QStringLiteral("botID")), K::text(QStringLiteral("type"), false, aiKinds),
             K::flag(QStringLiteral("isOfficial")), K::text(QStringLiteral("skin")), K::text(QStringLiteral("note"))});
    declare(QStringLiteral("TnArchiveConfirmPageView"),
            {K::text(QStringLiteral("botID")), K::text(QStringLiteral("saveID")), K::text(QStringLiteral("storyLineID")),
             K::text(QStringLiteral("showname")), K::text(QStringLiteral("type"), false, aiKinds),
             K::flag(QStringLiteral("isOfficial")), K::text(QStringLiteral("note")), K::list(QStringLiteral("history")),
             K::flag(QStringLiteral("isNew")), K::flag(QStringLiteral("isOverWrite"))});
    // This screen hands a value back, so the contract is built explicitly to carry a text about
    // the result next to the keys.
    declare(QStringLiteral("TnEditMsgPageView"),
            RouteContract({K::text(QStringLiteral("content")), K::number(QStringLiteral("editType")),
                           K::text(QStringLiteral("msgID")), K::text(QStringLiteral("skin")),
                           K::text(QStringLiteral("botID"))},
                          QStringLiteral("{\"content\": the new text} on save; nothing on back")));
    // Gives the same result as keys; a change to it needs the same change in the contract's text
    // above. The qualifier is needed, since plain declare means the ScreenRegistry one here.
    RouteResults::declare(QStringLiteral("TnEditMsgPageView"), K::map(QString(), {K::text(QStringLiteral("content"))}));
    // The kind of the reported chat: its name, or the number of a community chat.
    declare(QStringLiteral("TnReportSuportView"),
            {K::text(QStringLiteral("id")), K::text(QStringLiteral("nick")), K::text(QStringLiteral("avatar")),
             K::text(QStringLiteral("chatType")), K::text(QStringLiteral("msgContext"))});
    declare(QStringLiteral("EditMemoryPageView"),
            {K::text(QStringLiteral("getType"), false, aiKinds), K::text(QStringLiteral("botID")),
             K::text(QStringLiteral("indexID")), K::flag(QStringLiteral("isOfficial"))});
    // Here "type" belongs inside the config map, unlike on the storyline screen.
    declare(QStringLiteral("EditChatSupplementSettingsView"),
            {K::map(QStringLiteral("edit_chat_supplement_settings_config"),
                    {K::text(QStringLiteral("botID")), K::text(QStringLiteral("indexID")),
                     K::text(QStringLiteral("type"), false, aiKinds), K::text(QStringLiteral("name")),
                     K::flag(QStringLiteral("isOfficial"))})});
    declare(QStringLiteral("RoleBiographyListView"), {K::text(QStringLiteral("botID")), K::text(QStringLiteral("skin"))});
    using ScreenRegistry::add;
    // Route names and paths are plain strings, so the compiler catches no misspelling of either.
    add<TnArchivePageController>(QStringLiteral("TnArchivePageView"), url("archive_page/TnArchivePageView.qml"));
    add<TnArchiveConfirmPageController>(QStringLiteral("TnArchiveConfirmPageView"),
                                        url("archive_confirm/TnArchiveConfirmPageView.qml"));
    add<TnEditMsgPageController>(QStringLiteral("TnEditMsgPageView"), url("edit_msg/TnEditMsgPageView.qml"));
    add<TnReportSuportController>(QStringLiteral("TnReportSuportView"), url("report/TnReportSuportView.qml"));
    add<EditMemoryPageController>(QStringLiteral("EditMemoryPageView"), url("edit_memory/EditMemoryPageView.qml"));
    add<EditChatSupplementSettingsController>(QStringLiteral("EditChatSupplementSettingsView"),
                                              url("chat_persona/EditChatSupplementSettingsView.qml"));
    // QML cannot create ChatSettingController itself, so ChatSettingView.qml depends on this
    // pairing for its controller.
    add<ChatSettingController>(QStringLiteral("ChatSettingView"), url("chat_setting/ChatSettingView.qml"));
    add<ChatStorylinePageController>(QStringLiteral("ChatStorylinePageView"), url("storyline/ChatStorylinePageView.qml"));
    add<RoleBiographyListController>(QStringLiteral("RoleBiographyListView"), url("biography/RoleBiographyListView.qml"));
}
