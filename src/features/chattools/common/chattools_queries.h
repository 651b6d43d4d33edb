#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "models/archive_records.h"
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

// Closes the overlay (when given) and shows a failed answer's text, or the general retry text
// when it has none.
void showError(const UiPort::Closer &closeLoading, const QString &error);

} // namespace ChatToolsQueries
