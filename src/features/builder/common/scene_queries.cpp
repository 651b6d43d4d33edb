/*
 * Builds the two session commands that read a scene storyline and its role records, and turns each
 * reply into one call of `done`. Failures travel through that same callback, so callers must look
 * at the error text, and for roles at `whole` as well, before using the data.
 */
#include "features/builder/common/scene_queries.h"

#include "network/tn_respones.h"
#include "services/link/service_link.h"

void SceneQueries::storyline(const QString &sceneID, const QString &index, QObject *context,
                             std::function<void(const QString &, const StoryLineInfo &)> done)
{
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Multi_Info"));
    command.set(QStringLiteral("getType"), 2);
    command.set(QStringLiteral("getID"), sceneID);
    command.set(QStringLiteral("getIndex"), index);
    ServiceLink::instance()->post<SceneStorylineInfo>(
        command, context, [done = std::move(done)](const TNRespones<SceneStorylineInfo> &r) {
            // A reply marked successful but without data is also a failure; it carries no error
            // text of its own, so the generic tip stands in.
            if (!r.isSuccess || !r.data) {
                done(r.isSuccess ? Api::unKnowErrowTip() : r.error, StoryLineInfo());
                return;
            }
            done(QString(), r.data->info);
        });
}

void SceneQueries::roles(const QVariantList &ids, QObject *context, std::function<void(const Roles &)> done)
{
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Multi_Profile"));
    command.set(QStringLiteral("list"), ids);
    ServiceLink::instance()->post(command, context, [ids, done = std::move(done)](const TNRespones<> &r) {
        Roles out;
        if (!r.isSuccess) {
            out.error = r.error;
            done(out);
            return;
        }
        const QJsonObject info = r.json ? r.json->value(QStringLiteral("info")).toObject() : QJsonObject();
        out.whole = true;
        // Walks the requested IDs rather than the reply's object, which gives the result the
        // caller's order. For IDs 7, 8, 9 with 8 missing, `roles` holds only 7, `whole` is false
        // and `error` stays empty. An empty ID list counts as whole.
        for (const QVariant &id : ids) {
            const QJsonValue value = info.value(id.toString());
            const auto record = value.isObject() ? StorylineDetailInfoModel::fromJson(TNJsonUtil::fromQJson(value))
                                                 : std::nullopt;
            if (!record) {
                out.whole = false;
                break;
            }
            out.roles.append(*record);
        }
        done(out);
    });
}
