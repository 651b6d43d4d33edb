#include "features/aichat/chat_page/ai_chat_tool_sheets.h"

#include <QColor>
#include <QVariantList>
#include <QVariantMap>

#include "features/aichat/chat_page/tn_chat2_bot_view_model.h"
#include "services/link/ui_port.h"
#include "ui/tn_bottom_sheet.h"

namespace {
const QString kSheet = QStringLiteral("qrc:/Talvenor/AiChat/chat_page/AiChatMenuSheet.qml");

QVariantMap row(const char *id, const char *title, const char *desc)
{
    return QVariantMap{{QStringLiteral("id"), QLatin1String(id)},
                       {QStringLiteral("title"), QLatin1String(title)},
                       {QStringLiteral("desc"), QLatin1String(desc)}};
}

void open(const QString &route, const QVariantMap &args)
{
    UiPort::instance()->openRoute(route, args);
}
}

void AiChatToolSheets::showArchive(const TnChat2BotViewModel *chat)
{
    const QString botID = chat->id();
    const QString index = chat->storyLineIndex();
    const QString name = chat->storyLineName();
    const QString type = chat->type();
    const bool official = chat->isOfficial();
    const int sheet = TNbottomsheet::showBottomSheet(
        kSheet,
        {{QStringLiteral("title"), QStringLiteral("archive")},
         {QStringLiteral("rows"), QVariantList{row("load_save", "load_save", "selectSavedMemory"),
                                               row("new_archive", "new_archive", "saveCurrentAIRoleMemoryState"),
                                               row("overwrite_save", "overwrite_save", "saveAndOverwriteAIRoleMemoryState")}}},
        QColor(Qt::transparent));
    const QVariantMap confirm{{QStringLiteral("botID"), botID},         {QStringLiteral("storyLineID"), index},
                              {QStringLiteral("showname"), name},       {QStringLiteral("type"), type},
                              {QStringLiteral("isOfficial"), official}};
    TNbottomsheet::setActions(
        sheet, {{QStringLiteral("load_save"),
                 [=] {
                     open(QStringLiteral("/tn-archive-page"),
                          {{QStringLiteral("listType"), QStringLiteral("read")}, {QStringLiteral("botID"), botID},
                           {QStringLiteral("type"), type}, {QStringLiteral("isOfficial"), official},
                           {QStringLiteral("skin"), index}});
                 }},
                {QStringLiteral("new_archive"),
                 [=] {
                     QVariantMap args = confirm;
                     args.insert(QStringLiteral("isNew"), true);
                     open(QStringLiteral("/tn-archive-confirm-page"), args);
                 }},
                {QStringLiteral("overwrite_save"), [=] {
                     QVariantMap args = confirm;
                     args.insert(QStringLiteral("isNew"), false);
                     args.insert(QStringLiteral("isOverWrite"), true);
                     open(QStringLiteral("/tn-archive-confirm-page"), args);
                 }}});
}

void AiChatToolSheets::showPlayerSettings(const TnChat2BotViewModel *chat)
{
    const QString botID = chat->id();
    const QString index = chat->storyLineIndex();
    const QString name = chat->storyLineName();
    const QString type = chat->type();
    const bool official = chat->isOfficial();
    const int sheet = TNbottomsheet::showBottomSheet(
        kSheet,
        {{QStringLiteral("title"), QStringLiteral("playerSettings")},
         {QStringLiteral("rows"), QVariantList{row("createPersonalSetting", "createPersonalSetting", "overwriteDefaultSettings"),
                                               row("modifyDefaultSetting", "modifyDefaultSetting", "editGlobalDefaultSetting"),
                                               row("edit_memory", "edit_memory", "edit_memory_desc")}}},
        QColor(Qt::transparent));
    TNbottomsheet::setActions(
        sheet, {{QStringLiteral("createPersonalSetting"),
                 [=] {
                     open(QStringLiteral("/edit-chat-supllymnet-settings-page"),
                          {{QStringLiteral("edit_chat_supplement_settings_config"),
                            QVariantMap{{QStringLiteral("botID"), botID},
                                        {QStringLiteral("indexID"), index},
                                        {QStringLiteral("type"), type},
                                        {QStringLiteral("name"), name},
                                        {QStringLiteral("isOfficial"), official}}}});
                 }},
                {QStringLiteral("modifyDefaultSetting"), [] { open(QStringLiteral("/edit_settings"), {}); }},
                {QStringLiteral("edit_memory"), [=] {
                     open(QStringLiteral("/edit-memory-page"),
                          {{QStringLiteral("getType"), type}, {QStringLiteral("botID"), botID},
                           {QStringLiteral("indexID"), index}, {QStringLiteral("isOfficial"), official}});
                 }}});
}
