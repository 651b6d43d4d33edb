/*
 * Turns each chat tool request into one named session command, fills in its members and posts it
 * through ServiceLink, which brings the answer to the caller's done later. Where a typed record is
 * wanted, the type given to post picks it; sceneInfo and currentStoryline instead take the plain
 * answer and pull one value out of its JSON before they call done. The functions keep no state and
 * check no arguments, so the caller must pass codes and IDs that fit the command. showError sends
 * nothing and gives callers one way to show a failed answer.
 */
#include "features/chattools/common/chattools_queries.h"

#include "foundation/language.h"

namespace ChatToolsQueries {

namespace {
// Post options that switch on enablePrint. The functions saves, memory, setMemory, setPersona and
// clearHistory pass them; the other calls leave the options at their defaults.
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
    // The kind code travels under a member name that depends on the command: "getType" here,
    // "saveType" in storeSave, "loadType" in loadSave, "editType" in setStoryline. A line copied
    // from one function to another needs that name changed too.
    c.set(QStringLiteral("getType"), kind).set(QStringLiteral("botID"), botID).set(QStringLiteral("indexID"), index);
    ServiceLink::instance()->post<TNV2ArchiveResponse>(c, context, std::move(done), logged());
}

void storeSave(int kind, const QString &botID, const QString &index, const QVariant &targetID, const QString &note,
               QObject *context, Done done)
{
    // targetID is a QVariant so that a new slot can go out as the number 0 and an existing slot as
    // its ID text.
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
    // "deleteType" holds the chat's kind here, whereas in deleteCharacter it says how much to
    // delete.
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

// msgID and content are neighbours of the same type, so swapping them compiles and would send the
// text as the message's ID.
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

// Both memories go out in every call, so a caller that changes one still has to supply the text of
// the other.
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

// The gender sits between the index and the name, so the strings around it fall into two pairs,
// botID with index and name with intro; a swap within a pair compiles unnoticed.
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

void aiSetting(QObject *context, std::function<void(const TNRespones<TNModeData> &)> done)
{
    // The empty braces are default post options, there only to reach the last argument. That
    // argument is a reader of its own, which builds the record with fromInfoOf, unlike the other
    // typed calls here, which pass none.
    ServiceLink::instance()->post<TNModeData>(TNCommand::session(QStringLiteral("get_User_AI_Setting")), context,
                                              std::move(done), {}, [](const TNJson &j) {
                                                  return TNModeData::fromInfoOf(j, nullptr);
                                              });
}

void characterInfo(int getType, const QString &id, const QVariant &index, QObject *context,
                   std::function<void(const TNRespones<TNBotDEtailTotalModel> &)> done)
{
    TNCommand c = TNCommand::session(QStringLiteral("get_AI_Custom_Info"));
    // The index is a QVariant, so the caller decides whether it goes out as a number or as text.
    c.set(QStringLiteral("getType"), getType).set(QStringLiteral("getID"), id).set(QStringLiteral("getIndex"), index);
    ServiceLink::instance()->post<TNBotDEtailTotalModel>(c, context, std::move(done));
}

void sceneInfo(const QString &id, QObject *context,
               std::function<void(const TNRespones<> &, const std::optional<TNSceneItem> &)> done)
{
    TNCommand c = TNCommand::session(QStringLiteral("get_AI_Multi_Info"));
    c.set(QStringLiteral("getType"), 1).set(QStringLiteral("getID"), id).set(QStringLiteral("getIndex"), 1);
    // done is moved into the lambda because the answer arrives after this function has returned.
    // It must hold a callable: an empty std::function throws when called.
    ServiceLink::instance()->post(c, context, [done = std::move(done)](const TNRespones<> &r) {
        std::optional<TNSceneItem> item;
        // The order matters: the JSON is tested for presence before it is dereferenced, and for
        // being an object before "info" is looked up.
        if (r.isSuccess && r.orderedJson && r.orderedJson->is_object()) {
            const auto it = r.orderedJson->find("info");
            if (it != r.orderedJson->end() && it->is_object())
                item = TNSceneItem::fromJson(*it);
        }
        // Runs on failure too, with no item. A successful answer can also come without one, when
        // "info" is absent or not an object, so callers must test item as well as isSuccess.
        done(r, item);
    });
}

void currentStoryline(int kind, const QString &botID, QObject *context,
                      std::function<void(const TNRespones<> &, const std::optional<QString> &)> done)
{
    TNCommand c = TNCommand::session(QStringLiteral("get_AI_Chat_Storyline"));
    c.set(QStringLiteral("getType"), kind).set(QStringLiteral("botID"), botID);
    // Same pattern as in sceneInfo: the plain answer is reduced to one optional value, and done is
    // called once per answer, whatever it holds.
    ServiceLink::instance()->post(c, context, [done = std::move(done)](const TNRespones<> &r) {
        std::optional<QString> index;
        if (r.isSuccess && r.orderedJson && r.orderedJson->is_object()) {
            const auto it = r.orderedJson->find("index");
            // A JSON null counts as no index. Other values go through textForm, so an index sent
            // as a number still reaches the caller as a QString that can be passed on as an index.
            if (it != r.orderedJson->end() && !it->is_null())
                index = TNJsonUtil::textForm(*it);
        }
        done(r, index);
    });
}

void clearHistory(int kind, const QString &botID, const QString &index, QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("delete_AI_Chat_History"));
    // The chat's kind goes into "editType", since "deleteType" is taken by a fixed value, sent as
    // the text "2" and not as a number.
    c.set(QStringLiteral("editType"), kind)
        .set(QStringLiteral("botID"), botID)
        .set(QStringLiteral("deleteType"), QStringLiteral("2"))
        .set(QStringLiteral("indexID"), index);
    ServiceLink::instance()->post(c, context, std::move(done), logged());
}

void deleteCharacter(const QString &chatType, int deleteType, const QString &id, const QString &index,
                     QObject *context, Done done)
{
    // Only "scene" picks the scene command; any other chatType, "user" included, goes to the
    // character command, so the caller has to rule out other kinds first.
    TNCommand c = TNCommand::session(chatType == QLatin1String("scene") ? QStringLiteral("delete_AI_Multi_Scene")
                                                                          : QStringLiteral("delete_AI_Custom_Bot"));
    c.set(QStringLiteral("deleteType"), deleteType).set(QStringLiteral("deleteID"), id).set(QStringLiteral("indexID"), index);
    ServiceLink::instance()->post(c, context, std::move(done));
}

void publish(const QString &chatType, const QString &id, QObject *context, Done done)
{
    TNCommand c = TNCommand::session(QStringLiteral("public_AI"));
    // The test runs the other way round from deleteCharacter: only "bot" gives "2", and anything
    // else is sent as "4".
    c.set(QStringLiteral("publicType"), chatType == QLatin1String("bot") ? QStringLiteral("2") : QStringLiteral("4"))
        .set(QStringLiteral("botID"), id)
        .set(QStringLiteral("indexID"), QString());
    ServiceLink::instance()->post(c, context, std::move(done));
}

void storylines(bool scene, int getType, const QString &id, QObject *context,
                std::function<void(const TNRespones<TNBotStoryLineItemData> &)> done)
{
    TNCommand c = TNCommand::session(scene ? QStringLiteral("get_AI_Multi_List") : QStringLiteral("get_AI_Custom_List"));
    c.set(QStringLiteral("getType"), getType);
    // The two commands name their filter lists differently, "classify1" and "classify2" for
    // scenes, "gender" and "classify" for characters. They are sent as empty lists, which leaves
    // the ID in "search" to narrow the result.
    if (scene)
        c.set(QStringLiteral("classify1"), QVariantList()).set(QStringLiteral("classify2"), QVariantList());
    else
        c.set(QStringLiteral("gender"), QVariantList()).set(QStringLiteral("classify"), QVariantList());
    // The start is fixed at 0, so each call asks for the list from its beginning and offers no way
    // to request a later part.
    c.set(QStringLiteral("search"), id).set(QStringLiteral("startNum"), 0);
    ServiceLink::instance()->post<TNBotStoryLineItemData>(c, context, std::move(done));
}

void biography(const QString &botID, QObject *context,
               std::function<void(const TNRespones<OfficialCharacterModel> &)> done)
{
    TNCommand c = TNCommand::session(QStringLiteral("get_AI_Single_Info"));
    // The index is the number 1 here, not text as in the calls that take an index from the caller.
    c.set(QStringLiteral("botID"), botID).set(QStringLiteral("indexID"), 1);
    ServiceLink::instance()->post<OfficialCharacterModel>(c, context, std::move(done));
}

void showError(const UiPort::Closer &closeLoading, const QString &error)
{
    // The closer is handed on to UiPort and not called here, so a caller should leave closing the
    // overlay to this call. A null QString counts as empty too and gets the general text.
    UiPort::instance()->requestErrorTip(
        closeLoading, error.isEmpty() ? LanguageConfig::translate(QStringLiteral("error_occurred_please_retry")) : error);
}

} // namespace ChatToolsQueries
