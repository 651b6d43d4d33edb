/*
 * Loads whether all members of a community are muted and switches that on request. onInit has to
 * read the group ID from the route before onReady uses it to ask the service. Until a matching
 * answer arrives, loaded stays false and setGroupMute does nothing.
 */
#include "features/communities/community_management/community_management_controller.h"

#include "services/link/ui_port.h"

CommunityManagementController::CommunityManagementController(QObject *parent)
    : CommunityAdminController(parent)
{
}

void CommunityManagementController::onInit()
{
    m_groupId = textArgument("groupID");
}

void CommunityManagementController::onReady()
{
    getGroupInfo();
}

void CommunityManagementController::getGroupInfo()
{
    groups()->getGroupsInfo({m_groupId}, [this](const V2TimValueCallback<QList<V2TimGroupInfoResult>> &r) {
        if (r.code != 0)
            return;
        for (const V2TimGroupInfoResult &one : r.data.value_or(QList<V2TimGroupInfoResult>())) {
            if (one.groupInfo && one.groupInfo->groupID == m_groupId) {
                setIsMuteAll(one.groupInfo->isAllMuted);
                setLoaded(true);
            }
        }
    }, this);
}

void CommunityManagementController::setGroupMute()
{
    // Before loading, m_isMuteAll is only the default false, so flipping it could send the wrong
    // state. A call during a save is dropped, which keeps one change running at a time.
    if (!m_loaded || m_saving)
        return;
    const bool wanted = !m_isMuteAll;
    setIsMuteAll(wanted);
    V2TimGroupInfo change;
    change.groupID = m_groupId;
    change.isAllMuted = wanted;
    change.changesAllMuted = true;
    setSaving(true);
    groups()->setGroupInfo(change, [this, wanted](const V2TimCallback &r) {
        setSaving(false);
        if (r.code != 0) {
            // No second change can start during a save, so !wanted is the value shown before the
            // switch moved.
            setIsMuteAll(!wanted);
            showRefusal(r.code, r.desc);
        }
    }, this);
}

void CommunityManagementController::toTopicManagement()
{
    UiPort::instance()->openRoute(QStringLiteral("/topic-management-home"), QVariantMap{{QStringLiteral("groupID"), m_groupId}});
}

void CommunityManagementController::toEditCommunityInfo()
{
    UiPort::instance()->openRoute(QStringLiteral("/community-info-edit"), QVariantMap{{QStringLiteral("groupID"), m_groupId}});
}
