/*
 * Builds the AI chat's service commands, one per function, and posts them through the service link
 * along with the caller's context and callback. Requests answered through a plain `Done` callback
 * pass through the local `post` helper, while those with a typed answer call the link's template
 * directly and name the answer type. No state is kept here, so the calls need no order among
 * themselves. The session accessors at the end read the signed-in profile afresh on each call
 * instead of caching it.
 */
#include "features/aichat/common/aichat_queries.h"

#include "features/aichat/common/aichat_rules.h"

#include "foundation/language.h"
#include "services/link/tn_command.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

namespace AiChatQueries {

namespace {
// Takes the callback by value and moves it on into the link, so a `done` that was moved in here
// must not be used again by the caller.
void post(const TNCommand &command, QObject *context, Done done, TNPostOptions options = {})
{
    ServiceLink::instance()->post(command, context, std::move(done), options);
}
}

void storyline(int kindCode, const QString &botID, QObject *context, Done done)
{
    post(TNCommand::session(QStringLiteral("get_AI_Chat_Storyline"))
             .set(QStringLiteral("getType"), kindCode)
             .set(QStringLiteral("botID"), botID),
         context, std::move(done));
}

// The id and index travel as `getID` and `getIndex` here but as `botID` and `indexID` in
// officialStage; the names belong to each command and are not interchangeable.
void customInfo(const QString &botID, const QString &index, QObject *context, Done done)
{
    post(TNCommand::session(QStringLiteral("get_AI_Custom_Info"))
             .set(QStringLiteral("getType"), 2)
             .set(QStringLiteral("getID"), botID)
             .set(QStringLiteral("getIndex"), index),
         context, std::move(done));
}

void officialStage(const QString &botID, const QString &index, QObject *context, Done done)
{
    post(TNCommand::session(QStringLiteral("get_AI_Single_Param"))
             .set(QStringLiteral("botID"), botID)
             .set(QStringLiteral("indexID"), index),
         context, std::move(done));
}

// Bypasses the `post` helper because its callback is not a `Done`: the template argument makes the
// link hand over a decoded SceneStorylineInfo.
void sceneInfo(const QString &sceneID, const QString &index, QObject *context,
               std::function<void(const TNRespones<SceneStorylineInfo> &)> done)
{
    ServiceLink::instance()->post<SceneStorylineInfo>(TNCommand::session(QStringLiteral("get_AI_Multi_Info"))
             .set(QStringLiteral("getType"), 2)
             .set(QStringLiteral("getID"), sceneID)
             .set(QStringLiteral("getIndex"), index),
         context, std::move(done));
}

// An empty array is not filtered out: the command is then still posted, with an empty list.
void sceneProfiles(const QJsonArray &ids, QObject *context, Done done)
{
    post(TNCommand::session(QStringLiteral("get_AI_Multi_Profile")).set(QStringLiteral("list"), ids.toVariantList()),
         context, std::move(done));
}

void aiSetting(QObject *context, std::function<void(const TNRespones<TNModeData> &)> done)
{
    // The `{}` only fills the options position so that a reader can follow it; that reader decodes
    // the answer through TNModeData::fromInfoOf.
    ServiceLink::instance()->post<TNModeData>(TNCommand::session(QStringLiteral("get_User_AI_Setting")), context,
                                              std::move(done), {},
                                              [](const TNJson &answer) { return TNModeData::fromInfoOf(answer); });
}

void editAiSetting(const TNModeData &data, QObject *context, Done done)
{
    TNCommand command = TNCommand::session(QStringLiteral("edit_User_AI_Setting"));
    // Members without a value are set too, as invalid variants, except Temperature, which
    // modeRequestMembers replaces with its default.
    for (const auto &[member, value] : AiChatRules::modeRequestMembers(data))
        command.set(member, value);
    post(std::move(command), context, std::move(done));
}

void userSetting(int kindCode, const QString &botID, const QString &index, QObject *context, Done done)
{
    post(TNCommand::session(QStringLiteral("get_AI_Chat_Usersetting"))
             .set(QStringLiteral("getType"), kindCode)
             .set(QStringLiteral("botID"), botID)
             .set(QStringLiteral("indexID"), index),
         context, std::move(done));
}

// The kind is sent as `editType` when writing but as `getType` when reading, and an empty text is
// posted like any other.
void setUserSetting(int kindCode, const QString &botID, const QString &index, const QString &text,
                    QObject *context, Done done)
{
    post(TNCommand::session(QStringLiteral("set_AI_Chat_Usersetting"))
             .set(QStringLiteral("editType"), kindCode)
             .set(QStringLiteral("botID"), botID)
             .set(QStringLiteral("indexID"), index)
             .set(QStringLiteral("userSetting"), text),
         context, std::move(done));
}

void officialRank(QObject *context, std::function<void(const TNRespones<BotRankResponse> &)> done)
{
    ServiceLink::instance()->post<BotRankResponse>(TNCommand::session(QStringLiteral("get_AI_Ofiicial_Rank")), context,
                                                   std::move(done));
}

void history(int kindCode, const QString &botID, const QString &index, QObject *context,
             std::function<void(const TNRespones<BotChatHistoryData> &)> done)
{
    ServiceLink::instance()->post<BotChatHistoryData>(TNCommand::session(QStringLiteral("get_AI_Chat_History"))
             .set(QStringLiteral("getType"), kindCode)
             .set(QStringLiteral("botID"), botID)
             .set(QStringLiteral("indexID"), index),
         context, std::move(done));
}

// The order of the three texts differs from editHistory: message, index, bot here, but bot, index,
// message there. All are QString, so a mix-up compiles and sends the values under the wrong
// members.
void deleteMessage(int kindCode, const QString &msgID, const QString &index, const QString &botID,
                   QObject *context, Done done)
{
    post(TNCommand::session(QStringLiteral("delete_AI_Chat_Message"))
             .set(QStringLiteral("deleteType"), kindCode)
             .set(QStringLiteral("messageID"), msgID)
             .set(QStringLiteral("indexID"), index)
             .set(QStringLiteral("botID"), botID),
         context, std::move(done));
}

void editHistory(int kindCode, const QString &botID, const QString &index, const QString &msgID,
                 const QString &content, QObject *context, Done done)
{
    post(TNCommand::session(QStringLiteral("edit_AI_Chat_History"))
             .set(QStringLiteral("editType"), kindCode)
             .set(QStringLiteral("botID"), botID)
             .set(QStringLiteral("indexID"), index)
             .set(QStringLiteral("messageID"), msgID)
             .set(QStringLiteral("content"), content),
         context, std::move(done));
}

void showErrorText(const QString &error)
{
    UiPort::instance()->toast(error.isEmpty() ? LanguageConfig::translate(QStringLiteral("error_occurred_please_retry"))
                                              : error);
}

} // namespace AiChatQueries

namespace AiChatSession {
namespace {
// The pointer is borrowed from the user service and null while there is no profile; use it at once
// and do not store it.
const TNUserProfileModel *profile()
{
    const auto &p = Userservice::instance()->userProfileModel();
    return p ? &*p : nullptr;
}
}
QString userId() { return profile() ? profile()->ID : QString(); }
QString userName() { return profile() ? profile()->name : QString(); }
QString userAvatar() { return profile() ? profile()->avatar : QString(); }
} // namespace AiChatSession
