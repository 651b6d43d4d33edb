/*
 * Fetches the official characters and their experience records from the server and keeps both in
 * static lists, which the getters and expOf read. A successful reply replaces the whole list
 * before its signal goes out, so observers read the new data. Display states take another path:
 * they go straight to and from the shared preferences as JSON text, with no request and no signal.
 */
#include "services/session/official_bot_service.h"

#include "services/link/service_link.h"
#include "services/link/tn_command.h"

#include "foundation/shared_preferences.h"
#include "framework/registry.h"
#include "framework/tn_lifetime.h"
#include "services/session/user_service.h"
#include "ui/tn_toast.h"

OfficialBotService::OfficialBotService(QObject *parent)
    : QObject(parent)
{
}

OfficialBotService *OfficialBotService::instance()
{
    return Registry::instance().findOrPut<OfficialBotService>();
}

const QStringList &OfficialBotService::botDress()
{
    return OfficialBotLooks::dresses();
}

const QStringList &OfficialBotService::botEmotion()
{
    return OfficialBotLooks::emotions();
}

void OfficialBotService::setBotExp(const QList<BotRank> &records)
{
    s_botExp = records;
    emit botExpChanged();
}

qint64 OfficialBotService::expOf(qint64 botId) const
{
    // The scan goes on after a hit, because a second entry for the same character makes the answer
    // 0. Records 7: 120 and 8: 50 give 120 for ID 7, while two records for 7 give 0.
    const BotRank *found = nullptr;
    for (const BotRank &rank : s_botExp) {
        if (rank.botId == botId) {
            if (found)
                return 0;
            found = &rank;
        }
    }
    return found ? found->exp : 0;
}

void OfficialBotService::getOfficialProfile(QObject *context, std::function<void()> done)
{
    // Fixed before the request, so showing and closing follow the same value even if the list is
    // filled in between. A reload over a filled list runs without the overlay.
    const bool overlay = s_botShowlist.isEmpty();
    if (overlay && Userservice::overlayHooks().show)
        Userservice::overlayHooks().show();
    auto finish = TNLifetime::guarded(context, [done] {
        if (done)
            done();
    });
    ServiceLink::instance()->post<OfficialBotShowListResponse>(
        TNCommand::session(QStringLiteral("get_AI_Single_List")), this,
        [this, overlay, finish](const TNRespones<OfficialBotShowListResponse> &r) {
            if (overlay && Userservice::overlayHooks().close)
                Userservice::overlayHooks().close();
            if (r.isSuccess && r.data) {
                s_botShowlist = r.data->list;
                emit botShowlistChanged();
            } else {
                TNToast::showText(r.error);
            }
            finish();
        });
}

void OfficialBotService::getOfficialExp(QObject *context, std::function<void()> done)
{
    auto finish = TNLifetime::guarded(context, [done] {
        if (done)
            done();
    });
    ServiceLink::instance()->post<BotRankResponse>(
        TNCommand::session(QStringLiteral("get_AI_Ofiicial_Rank")), this, [this, finish](const TNRespones<BotRankResponse> &r) {
        // A failed reply leaves the earlier records in place and shows no message; the callback
        // runs either way.
        if (r.isSuccess && r.data) {
            s_botExp = r.data->list;
            emit botExpChanged();
        }
        finish();
    });
}

std::optional<OfficialBotState> OfficialBotService::getBotState(qint64 botId, qint64 index)
{
    const QString key = OfficialBotState::storeKey(botId, index);
    if (!SharedPreferencesTool::contains(key))
        return std::nullopt;
    // Text that does not parse is treated like a key that was never stored: the caller gets no
    // value.
    const auto json = TNJsonUtil::parse(SharedPreferencesTool::getString(key));
    if (!json)
        return std::nullopt;
    return OfficialBotState::fromJson(*json);
}

bool OfficialBotService::saveBotState(const OfficialBotState &state)
{
    return SharedPreferencesTool::putString(OfficialBotState::storeKey(state.botId, state.index),
                                            TNJsonUtil::toText(state.toJson()));
}
