/*
 * Fills the members page with the owner and the administrators of a community. onInit reads the
 * group ID and starts two independent requests, whose answers may come in either order because
 * each sets its own property. Members become maps through memberRow, and showCommunityMemberSheet
 * reads those maps again when a person is chosen.
 */
#include "features/communities/community_members/community_members_controller.h"

#include "features/chatkit/member_sheet.h"
#include "foundation/tn_logger.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "services/message_service.h"
#include "services/tn_message_manager.h"

CommunityMembersController::CommunityMembersController(QObject *parent)
    : FrameworkController(parent)
{
}

// The keys are a contract: the member search builds its rows here too, and
// showCommunityMemberSheet looks up userID, nickName and faceUrl by these names.
QVariantMap CommunityMembersController::memberRow(const V2TimGroupMemberFullInfo &member)
{
    return QVariantMap{{QStringLiteral("userID"), member.userID},
                       {QStringLiteral("nickName"), member.nickName},
                       {QStringLiteral("nameCard"), member.nameCard},
                       {QStringLiteral("faceUrl"), member.faceUrl},
                       {QStringLiteral("role"), member.role}};
}

void CommunityMembersController::onInit()
{
    // Both requests below send m_groupId, so it has to be set first.
    m_groupId = RouteArguments::value(this, QStringLiteral("groupID")).toString();
    getOwnerInfo();
    getGroupMembersInfo();
}

void CommunityMembersController::getOwnerInfo()
{
    TNMessageService::imManager()->getGroupManager()->getGroupMemberList(
        m_groupId, V2TIM_GROUP_MEMBER_FILTER_OWNER, QStringLiteral("0"), pageSize,
        [this](const V2TimValueCallback<V2TimGroupMemberInfoResult> &r) {
            if (!r.data)
                return;
            // An empty list leaves the owner property untouched, and hasOwner stays false if no
            // owner was set before.
            for (const V2TimGroupMemberFullInfo &member : r.data->memberInfoList)
                setOwner(memberRow(member));
        }, this);
}

void CommunityMembersController::getGroupMembersInfo()
{
    TNMessageService::imManager()->getGroupManager()->getGroupMemberList(
        m_groupId, V2TIM_GROUP_MEMBER_FILTER_ADMIN, QStringLiteral("0"), pageSize,
        [this](const V2TimValueCallback<V2TimGroupMemberInfoResult> &r) {
            Log::d(QStringLiteral("getGroupMemberList %1 %2").arg(r.code).arg(r.desc));
            if (!r.data || r.data->memberInfoList.isEmpty())
                return;
            // The rows are added to a copy and set in one go, so the page gets the whole answer as
            // a single change instead of one per administrator.
            QVariantList admins = m_admins;
            for (const V2TimGroupMemberFullInfo &member : r.data->memberInfoList)
                admins.append(memberRow(member));
            setAdmins(admins);
        }, this);
}

void CommunityMembersController::openSearch()
{
    // The search page's onInit reads the ID under this same key, groupID.
    Navigator::instance()->toNamed(QStringLiteral("/community-member-search"), QVariantMap{{QStringLiteral("groupID"), m_groupId}});
}

void CommunityMembersController::showMember(const QVariantMap &member)
{
    showCommunityMemberSheet(member, m_groupId);
}

void showCommunityMemberSheet(const QVariantMap &member, const QString &groupId)
{
    const QString userID = member.value(QStringLiteral("userID")).toString();
    // A map without the userID key gives an empty string here, so no sheet opens for a row that
    // names nobody.
    if (userID.isEmpty())
        return;
    MemberSheet::show(MemberSheet::Target{member.value(QStringLiteral("faceUrl")).toString(),
                                          member.value(QStringLiteral("nickName")).toString(), groupId, userID, QString()},
                      TNMessageManager::instance());
}
