/*
 * Opens the chat page's bottom sheets and returns their ids, so the page can close them with
 * itself. The menus share one QML sheet: they pass it rows, then attach actions keyed by the same
 * row ids once the sheet's id is known. The archive and player-settings menus copy the chat's
 * values into their actions, whereas the reset menu keeps a guarded pointer to the page. The
 * remaining openers hand the controller itself to a dedicated QML sheet, which works on the live
 * page.
 */
#include "features/aichat/chat_page/ai_chat_tool_sheets.h"

#include <QColor>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/aichat/chat_page/tn_chat2_bot_view_model.h"
#include "services/link/ui_port.h"
#include "ui/tn_bottom_sheet.h"

namespace {
// Shared by the archive, player-settings and reset menus; what differs between them is the title,
// the rows and the actions.
const QString kSheet = QStringLiteral("qrc:/Talvenor/AiChat/chat_page/AiChatMenuSheet.qml");
const QString kSupplement = QStringLiteral("qrc:/Talvenor/AiChat/chat_page/TNBootomSheetCharactorBackEdit.qml");
const QString kDisplay = QStringLiteral("qrc:/Talvenor/AiChat/chat_page/TNbottomSheetChatBackSetting.qml");
const QString kMode = QStringLiteral("qrc:/Talvenor/AiChat/chat_page/TNBottomSheetModeSwitch.qml");
const QString kReplyOrder = QStringLiteral("qrc:/Talvenor/AiChat/chat_page/TNReplySetting.qml");

// Describes one menu line. The id must match a key given to setActions, or the row has no action.
// Title and description are passed on as written here, without translation. The stay flag is false
// unless a row asks for it, as modifyDefaultSetting does.
QVariantMap row(const char *id, const char *title, const char *desc, bool stay = false)
{
    return QVariantMap{{QStringLiteral("id"), QLatin1String(id)},
                       {QStringLiteral("title"), QLatin1String(title)},
                       {QStringLiteral("desc"), QLatin1String(desc)},
                       {QStringLiteral("stay"), stay}};
}

void open(const QString &route, const QVariantMap &args)
{
    UiPort::instance()->openRoute(route, args);
}
}

int TNBottomSheetArchive::show(const TnChat2BotViewModel *chat)
{
    // Read once, before the sheet opens. The actions capture these copies and not the chat
    // pointer, so a tap does not depend on the view model still existing; it also means a later
    // storyline change does not reach an open menu.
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
    // Arguments common to both confirm-page actions. Each action copies the map before adding its
    // flags, because the captured map is const inside the lambda.
    const QVariantMap confirm{{QStringLiteral("botID"), botID},         {QStringLiteral("storyLineID"), index},
                              {QStringLiteral("showname"), name},       {QStringLiteral("type"), type},
                              {QStringLiteral("isOfficial"), official}};
    // Attached after showing, since the sheet's id is needed to say which menu the actions belong
    // to.
    TNbottomsheet::setActions(
        sheet, {{QStringLiteral("load_save"),
                 [=] {
                     // This route takes the storyline index under "skin", while the confirm page
                     // takes the same value under "storyLineID". The keys must follow the
                     // receiving page.
                     open(QStringLiteral("/tn-archive-page"),
                          {{QStringLiteral("listType"), QStringLiteral("read")}, {QStringLiteral("botID"), botID},
                           {QStringLiteral("type"), type}, {QStringLiteral("isOfficial"), official},
                           {QStringLiteral("skin"), index}});
                 }},
                {QStringLiteral("new_archive"),
                 [=] {
                     QVariantMap args = confirm;
                     // A new slot sets isNew alone and leaves isOverWrite out of the arguments.
                     args.insert(QStringLiteral("isNew"), true);
                     open(QStringLiteral("/tn-archive-confirm-page"), args);
                 }},
                {QStringLiteral("overwrite_save"), [=] {
                     QVariantMap args = confirm;
                     // The same page serves overwriting; isNew false together with isOverWrite
                     // true tells the two cases apart.
                     args.insert(QStringLiteral("isNew"), false);
                     args.insert(QStringLiteral("isOverWrite"), true);
                     open(QStringLiteral("/tn-archive-confirm-page"), args);
                 }}});
    return sheet;
}

// The callback is held by value inside the action, because it is needed long after this function
// has returned the chooser's own id.
int TNBottomSheetBackSettingChoose::show(const TnChat2BotViewModel *chat, std::function<void(int)> opened)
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
                                               row("editSupplmentSettings", "editSupplmentSettings", "addSettingDescription"),
                                               row("modifyDefaultSetting", "modifyDefaultSetting", "editGlobalDefaultSetting", true),
                                               row("edit_memory", "edit_memory", "edit_memory_desc")}}},
        QColor(Qt::transparent));
    TNbottomsheet::setActions(
        sheet, {{QStringLiteral("createPersonalSetting"),
                 [=] {
                     // This page expects a single nested map under one key instead of flat
                     // arguments, and names the storyline index indexID.
                     open(QStringLiteral("/edit-chat-supllymnet-settings-page"),
                          {{QStringLiteral("edit_chat_supplement_settings_config"),
                            QVariantMap{{QStringLiteral("botID"), botID},
                                        {QStringLiteral("indexID"), index},
                                        {QStringLiteral("type"), type},
                                        {QStringLiteral("name"), name},
                                        {QStringLiteral("isOfficial"), official}}}});
                 }},
                {QStringLiteral("editSupplmentSettings"),
                 [=] {
                     // Opens a second sheet with an id of its own. The caller already has the
                     // chooser's id, so this one can reach it only through the callback.
                     const int id = TNbottomsheet::showBottomSheet(
                         kSupplement,
                         {{QStringLiteral("botID"), botID}, {QStringLiteral("storyLineID"), index},
                          {QStringLiteral("name"), name}, {QStringLiteral("type"), type},
                          {QStringLiteral("isOfficial"), official}},
                         QColor(Qt::transparent));
                     // The parameter defaults to an empty function, and calling an empty
                     // std::function throws.
                     if (opened)
                         opened(id);
                 }},
                // The chooser stays open beneath the default persona page.
                {QStringLiteral("modifyDefaultSetting"), [] { open(QStringLiteral("/edit_settings"), {}); }},
                {QStringLiteral("edit_memory"), [=] {
                     open(QStringLiteral("/edit-memory-page"),
                          {{QStringLiteral("getType"), type}, {QStringLiteral("botID"), botID},
                           {QStringLiteral("indexID"), index}, {QStringLiteral("isOfficial"), official}});
                 }}});
    return sheet;
}

int TNBootomSheetRest::show(TnChat2BotController *page)
{
    // The row ids are the reset commands themselves, so the tapped id is also the text that gets
    // sent.
    QVariantList rows{row("/reset", "standard_reset", "clearMemoryAndEnd"),
                      row("/resetnow", "quickReset", "clearAICharacterMemory")};
    // A scene therefore shows two rows and other chats three.
    if (page->viewModel()->type() != QLatin1String("scene"))
        rows.append(row("/resetstart", "encounterReset", "clearMemoryAndGenerateOpening"));
    const int sheet = TNbottomsheet::showBottomSheetCustomWidget(
        kSheet, {{QStringLiteral("title"), QStringLiteral("memory_reset")}, {QStringLiteral("rows"), rows}},
        QColor(Qt::transparent));
    // The actions outlive this call and may run after the page is destroyed; the guard then turns
    // the tap into nothing.
    QPointer<TnChat2BotController> guard(page);
    QHash<QString, TNbottomsheet::Action> actions;
    // Actions are registered for all three commands regardless of the chat's type. In a scene no
    // row carries "/resetstart", so that entry is simply not reached from the menu.
    for (const char *command : {"/reset", "/resetnow", "/resetstart"}) {
        const QString text = QLatin1String(command);
        actions.insert(text, [guard, text] {
            if (guard)
                guard->sendMsgtoRBTReset(text);
        });
    }
    TNbottomsheet::setActions(sheet, actions);
    return sheet;
}

int TNbottomSheetChatBackSetting::show(TnChat2BotController *page)
{
    // The controller is passed as an object rather than as copied values, so the sheet reads and
    // changes the page's current state.
    return TNbottomsheet::showBottomSheet(kDisplay, {{QStringLiteral("controller"), QVariant::fromValue(page)}},
                                          QColor(Qt::transparent));
}

int TNBottomSheetModeSwitch::show(TnChat2BotController *page)
{
    return TNbottomsheet::showBottomSheetCustomWidget(kMode, {{QStringLiteral("controller"), QVariant::fromValue(page)}});
}

int TNReplySetting::show(TnChat2BotController *page)
{
    return TNbottomsheet::showBottomSheet(kReplyOrder, {{QStringLiteral("controller"), QVariant::fromValue(page)}},
                                          QColor(Qt::transparent));
}
