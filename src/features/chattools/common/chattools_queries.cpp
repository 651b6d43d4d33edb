#include "features/chattools/common/chattools_queries.h"

#include "foundation/language.h"

namespace ChatToolsQueries {

namespace {
TNPostOptions logged()
{
    TNPostOptions o;
    o.enablePrint = true;
    return o;
}
}

void saves(int kind, const QString &botID, const QString &index, QObject *context,
           std::function<void(const TNRespones<TNV2ArchiveResponse> &)> done)
{
    TNCommand c = TNCommand::session(QStringLiteral("get_AI_Chat_Saves"));
    c.set(QStringLiteral("getType"), kind).set(QStringLiteral("botID"), botID).set(QStringLiteral("indexID"), index);
    ServiceLink::instance()->post<TNV2ArchiveResponse>(c, context, std::move(done), logged());
}

void storeSave(int kind, const QString &botID, const QString &index, const QVariant &targetID, const QString &note,
               QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("save_AI_Chat_Saves"));
    c.set(QStringLiteral("saveType"), kind)
        .set(QStringLiteral("botID"), botID)
        .set(QStringLiteral("indexID"), index)
        .set(QStringLiteral("target_ID"), targetID)
        .set(QStringLiteral("note"), note);
    ServiceLink::instance()->post(c, context, std::move(done));
}

void deleteSave(int kind, const QString &saveID, QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("delete_AI_Chat_Saves"));
    c.set(QStringLiteral("deleteType"), kind).set(QStringLiteral("target_ID"), saveID);
    ServiceLink::instance()->post(c, context, std::move(done));
}

void loadSave(int kind, const QString &saveID, QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("load_AI_Chat_Saves"));
    c.set(QStringLiteral("loadType"), kind).set(QStringLiteral("target_ID"), saveID);
    ServiceLink::instance()->post(c, context, std::move(done));
}

void setStoryline(int kind, const QString &botID, const QString &index, QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("set_AI_Chat_Storyline"));
    c.set(QStringLiteral("editType"), kind).set(QStringLiteral("botID"), botID).set(QStringLiteral("indexID"), index);
    ServiceLink::instance()->post(c, context, std::move(done));
}

void editMessage(int kind, const QString &botID, const QString &index, const QString &msgID, const QString &content,
                 QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("edit_AI_Chat_History"));
    c.set(QStringLiteral("editType"), kind)
        .set(QStringLiteral("botID"), botID)
        .set(QStringLiteral("indexID"), index)
        .set(QStringLiteral("messageID"), msgID)
        .set(QStringLiteral("content"), content);
    ServiceLink::instance()->post(c, context, std::move(done));
}

void report(int reportType, const QString &reportID, int reason, const QString &content, QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("report_User"));
    c.set(QStringLiteral("reportType"), reportType)
        .set(QStringLiteral("reportID"), reportID)
        .set(QStringLiteral("reason"), reason)
        .set(QStringLiteral("content"), content);
    ServiceLink::instance()->post(c, context, std::move(done));
}

void memory(int kind, const QString &botID, const QString &index, QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("get_AI_Chat_Mem"));
    c.set(QStringLiteral("getType"), kind).set(QStringLiteral("botID"), botID).set(QStringLiteral("indexID"), index);
    ServiceLink::instance()->post(c, context, std::move(done), logged());
}

void setMemory(int kind, const QString &botID, const QString &index, const QString &sum, const QString &imp,
               QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("set_AI_Chat_Mem"));
    c.set(QStringLiteral("editType"), kind)
        .set(QStringLiteral("botID"), botID)
        .set(QStringLiteral("indexID"), index)
        .set(QStringLiteral("sum"), sum)
        .set(QStringLiteral("imp"), imp);
    ServiceLink::instance()->post(c, context, std::move(done), logged());
}

void persona(int kind, const QString &botID, const QString &index, QObject *context,
             std::function<void(const TNRespones<TNUserSettingModel> &)> done)
{
    TNCommand c = TNCommand::session(QStringLiteral("get_AI_Chat_Userinfo"));
    c.set(QStringLiteral("getType"), kind).set(QStringLiteral("botID"), botID).set(QStringLiteral("indexID"), index);
    ServiceLink::instance()->post<TNUserSettingModel>(c, context, std::move(done));
}

void setPersona(int kind, const QString &botID, const QString &index, int gender, const QString &name,
                const QString &intro, QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("set_AI_Chat_Userinfo"));
    c.set(QStringLiteral("editType"), kind)
        .set(QStringLiteral("botID"), botID)
        .set(QStringLiteral("indexID"), index)
        .set(QStringLiteral("gender"), gender)
        .set(QStringLiteral("name"), name)
        .set(QStringLiteral("intro"), intro);
    ServiceLink::instance()->post(c, context, std::move(done), logged());
}

void showError(const UiPort::Closer &closeLoading, const QString &error)
{
    UiPort::instance()->requestErrorTip(
        closeLoading, error.isEmpty() ? LanguageConfig::translate(QStringLiteral("error_occurred_please_retry")) : error);
}

} // namespace ChatToolsQueries
