/*
 * Sends a friend request in two steps: a check of the existing relation, then the request itself
 * if the two are not already mutual friends. The target comes from the route as a map and is read
 * by both the sending and the profile link. One sending flag spans both steps, so it has to be
 * reset on every path that ends the exchange.
 */
#include "features/people/add_friend/add_friend_apply_controller.h"

#include "features/people/common/people_rules.h"
#include "foundation/language.h"
#include "framework/route_results.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

namespace {
// Outcomes of a friend request on the other user's side.
constexpr int kPending = 30539;
constexpr int kProhibited = 30516;
constexpr int kInTheirBlockList = 30525;
// Handled exactly like the code above; both lead to the same message.
constexpr int kInTheirBlockListOld = 30515;
}

AddFriendApplyController::AddFriendApplyController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void AddFriendApplyController::onInit()
{
    TNBaseGetXController::onInit();
    m_target = RouteArguments::value(this, QStringLiteral("apply_target_user")).toMap();
}

int AddFriendApplyController::messageLimit() const
{
    return PeopleRules::kApplyMessageLimit;
}

QString AddFriendApplyController::editMessage(const QString &text)
{
    // Takes the old and the new text, since a refused edit falls back on what was there before.
    const QString kept = PeopleRules::applyMessageEdit(m_message, text);
    // A refused edit changes nothing and emits nothing; the caller puts the field right from the
    // return value.
    if (kept != m_message) {
        m_message = kept;
        m_length = PeopleRules::graphemeCount(kept);
        emit messageChanged();
    }
    return kept;
}

void AddFriendApplyController::commitApply()
{
    const QString userID = m_target.value(QStringLiteral("userID")).toString().trimmed();
    // A blank ID or a request still in progress ends the call silently.
    if (userID.isEmpty() || m_sending)
        return;
    setSending(true);
    auto *link = ServiceLink::instance();
    link->checkFriendBoth(userID, this, [this, link, userID](const TNImResult<QList<V2TimFriendCheckResult>> &check) {
        if (!check.ok()) {
            setSending(false);
            UiPort::instance()->toast(check.userText());
            return;
        }
        for (const V2TimFriendCheckResult &one : check.data.value_or(QList<V2TimFriendCheckResult>())) {
            // Only a two-way relation stops here; a one-way one goes on, so that the missing side
            // can still be requested.
            if (one.resultType == V2TIM_FRIEND_RELATION_TYPE_BOTH_WAY) {
                setSending(false);
                UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("the_other_party_is_already_a_friend")));
                return;
            }
        }
        link->addFriend(m_message, userID, this, [this](const TNImResult<V2TimFriendOperationResult> &r) {
            setSending(false);
            if (!r.ok()) {
                UiPort::instance()->toast(r.userText());
                return;
            }
            // A successful call without result data is treated as outcome 0, that is, as sent.
            const int outcome = r.data ? r.data->resultCode : 0;
            if (outcome == 0 || outcome == kPending) {
                UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("friend_request_has_been_sent")));
                // The page closes only when the request went out; every refusal leaves it open
                // with the message intact.
                UiPort::instance()->back();
            } else if (outcome == kProhibited) {
                UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("userProhibitsFriendRequests")));
            } else if (outcome == kInTheirBlockList || outcome == kInTheirBlockListOld) {
                UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("block_friend_request_tip")));
            } else {
                // r.data can be read here without a check: a missing result gives outcome 0, which
                // the first branch has taken.
                UiPort::instance()->toast(r.data->resultInfo.isEmpty() ? QString::number(outcome) : r.data->resultInfo);
            }
        });
    });
}

void AddFriendApplyController::openProfile()
{
    UiPort::instance()->openRoute(QStringLiteral("/user-profile"),
                                  QVariantMap{{QStringLiteral("userID"), m_target.value(QStringLiteral("userID"))},
                                              {QStringLiteral("isSelf"), false}});
}
