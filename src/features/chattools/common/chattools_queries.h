#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "models/archive_records.h"
#include "models/bot_records.h"
#include "models/chat_records.h"
#include "models/discovery_records.h"
#include "models/official_bot_models.h"
#include "models/session_records.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

// The service commands of the chat tools, one function each: the command's name and members live
// here and nowhere else. Answers arrive through the service link, later, and only while `context`
// lives and its page is open.
namespace ChatToolsQueries {

using Done = ServiceLink::Done;

// The save slots of one chat: "get_AI_Chat_Saves" (logged).
void saves(int kind, const QString &botID, const QString &index, QObject *context,
           std::function<void(const TNRespones<TNV2ArchiveResponse> &)> done);
// Stores the chat's state in a new slot (targetID the number 0) or over the slot it names:
// "save_AI_Chat_Saves".
void storeSave(int kind, const QString &botID, const QString &index, const QVariant &targetID,
               const QString &note, QObject *context, Done done);
void deleteSave(int kind, const QString &saveID, QObject *context, Done done);
void loadSave(int kind, const QString &saveID, QObject *context, Done done);
// Makes a storyline the chat's current one: "set_AI_Chat_Storyline".
void setStoryline(int kind, const QString &botID, const QString &index, QObject *context, Done done);
// Stores one message's new text: "edit_AI_Chat_History".
void editMessage(int kind, const QString &botID, const QString &index, const QString &msgID,
                 const QString &content, QObject *context, Done done);
// "report_User".
void report(int reportType, const QString &reportID, int reason, const QString &content, QObject *context,
            Done done);
// The chat's two memories: "get_AI_Chat_Mem", "set_AI_Chat_Mem" (logged).
void memory(int kind, const QString &botID, const QString &index, QObject *context, Done done);
void setMemory(int kind, const QString &botID, const QString &index, const QString &sum, const QString &imp,
               QObject *context, Done done);
// The per-chat persona: "get_AI_Chat_Userinfo", "set_AI_Chat_Userinfo" (logged).
void persona(int kind, const QString &botID, const QString &index, QObject *context,
             std::function<void(const TNRespones<TNUserSettingModel> &)> done);
void setPersona(int kind, const QString &botID, const QString &index, int gender, const QString &name,
                const QString &intro, QObject *context, Done done);

// The user's AI settings (their reply language): "get_User_AI_Setting".
void aiSetting(QObject *context, std::function<void(const TNRespones<TNModeData> &)> done);
// A user-made character's card: "get_AI_Custom_Info" (getType 1 for the card, 2 for one storyline).
void characterInfo(int getType, const QString &id, const QVariant &index, QObject *context,
                   std::function<void(const TNRespones<TNBotDEtailTotalModel> &)> done);
// A scene's card: "get_AI_Multi_Info" (getType 1); the record is the answer's "info", when one.
void sceneInfo(const QString &id, QObject *context,
               std::function<void(const TNRespones<> &, const std::optional<TNSceneItem> &)> done);
// The storyline index a chat follows: "get_AI_Chat_Storyline"; the index as text, none when the
// answer has none.
void currentStoryline(int kind, const QString &botID, QObject *context,
                      std::function<void(const TNRespones<> &, const std::optional<QString> &)> done);
// Clears the chat's history on one storyline: "delete_AI_Chat_History" (logged).
void clearHistory(int kind, const QString &botID, const QString &index, QObject *context, Done done);
// Deletes a character ("bot") or scene, or one of its storylines: "delete_AI_Custom_Bot" or
// "delete_AI_Multi_Scene" with "deleteType" 1 (all of it, "indexID" "") or 2 (one storyline).
void deleteCharacter(const QString &chatType, int deleteType, const QString &id, const QString &index,
                     QObject *context, Done done);
// Publishes a character or scene: "public_AI".
void publish(const QString &chatType, const QString &id, QObject *context, Done done);
// The storylines of a character or scene: "get_AI_Custom_List" / "get_AI_Multi_List" with
// getType 9 (the author's view) or 7, searched by its ID.
void storylines(bool scene, int getType, const QString &id, QObject *context,
                std::function<void(const TNRespones<TNBotStoryLineItemData> &)> done);
// An official character's biography: "get_AI_Single_Info".
void biography(const QString &botID, QObject *context,
               std::function<void(const TNRespones<OfficialCharacterModel> &)> done);

// Closes the overlay (when given) and shows a failed answer's text, or the general retry text
// when it has none.
void showError(const UiPort::Closer &closeLoading, const QString &error);

} // namespace ChatToolsQueries
