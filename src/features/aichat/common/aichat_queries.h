#pragma once

#include <QJsonArray>
#include <QObject>
#include <QString>

#include "models/chat_records.h"
#include "models/official_bot_models.h"
#include "models/scene_records.h"
#include "services/link/service_link.h"

// The service commands of the AI chat, one function each: the command's name and member names
// live here and nowhere else. Every answer arrives through the service link (later, and only while
// `context` lives and its page is open).
namespace AiChatQueries {

using Done = ServiceLink::Done;

// The storyline in use with its picture and name: "get_AI_Chat_Storyline".
void storyline(int kindCode, const QString &botID, QObject *context, Done done);
// A user-made character's storyline details: "get_AI_Custom_Info".
void customInfo(const QString &botID, const QString &index, QObject *context, Done done);
// An official character's stage for a storyline: "get_AI_Single_Param".
void officialStage(const QString &botID, const QString &index, QObject *context, Done done);
// A scene's storyline details with its role list: "get_AI_Multi_Info".
void sceneInfo(const QString &sceneID, const QString &index, QObject *context,
               std::function<void(const TNRespones<SceneStorylineInfo> &)> done);
// The profiles of a scene's characters: "get_AI_Multi_Profile".
void sceneProfiles(const QJsonArray &ids, QObject *context, Done done);
// The user's AI settings with the model list: "get_User_AI_Setting".
void aiSetting(QObject *context, std::function<void(const TNRespones<TNModeData> &)> done);
// Stores the user's AI settings: "edit_User_AI_Setting" with every member of the record.
void editAiSetting(const TNModeData &data, QObject *context, Done done);
// The supplementary setting of one chat and storyline: "get_AI_Chat_Usersetting" / "set_...".
void userSetting(int kindCode, const QString &botID, const QString &index, QObject *context, Done done);
void setUserSetting(int kindCode, const QString &botID, const QString &index, const QString &text,
                    QObject *context, Done done);
// The user's experience with every official character: "get_AI_Ofiicial_Rank".
void officialRank(QObject *context, std::function<void(const TNRespones<BotRankResponse> &)> done);
// The history of one chat and storyline: "get_AI_Chat_History" (never written to the log).
void history(int kindCode, const QString &botID, const QString &index, QObject *context,
             std::function<void(const TNRespones<BotChatHistoryData> &)> done);
// Deletes one message: "delete_AI_Chat_Message".
void deleteMessage(int kindCode, const QString &msgID, const QString &index, const QString &botID,
                   QObject *context, Done done);
// Stores the answer chosen among a regenerated message's answers: "edit_AI_Chat_History".
void editHistory(int kindCode, const QString &botID, const QString &index, const QString &msgID,
                 const QString &content, QObject *context, Done done);

// Shows a failed answer's own text, or the general retry text when it has none.
void showErrorText(const QString &error);
template <typename T>
void showError(const TNRespones<T> &r)
{
    showErrorText(r.error);
}

} // namespace AiChatQueries

// The signed-in user as the chat shows it (empty when nobody is signed in).
namespace AiChatSession {
QString userId();
QString userName();
QString userAvatar();
} // namespace AiChatSession
