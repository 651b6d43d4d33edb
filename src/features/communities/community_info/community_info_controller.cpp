/*
 * Three requests started together fill the page, and none of them waits for another, so each reply
 * writes only its own part and tells the view through its own signal. From onInit to onClose the
 * controller also listens for community changes, which patch the loaded record in place. Leaving
 * is a chain: the confirmation calls leaveGroup, a successful quit starts a short timer, and the
 * timer goes back with the community's ID. m_groupId ties all of this together and has to be set
 * before anything else uses it.
 */
#include "features/communities/community_info/community_info_controller.h"

#include <QPointer>

#include "features/communities/common/community_rules.h"
#include "features/communities/community_home/community_home_controller.h"
#include "foundation/language.h"
#include "foundation/tn_logger.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_results.h"
#include "services/link/im_failure_text.h"
#include "services/link/ui_port.h"
#include "services/session/user_service.h"

namespace {
QString t(const char *key)
{
    return LanguageConfig::translate(QString::fromUtf8(key));
}
}

CommunityInfoController::CommunityInfoController(QObject *parent)
    : FrameworkController(parent)
{
    // Single shot, because one leave may go back only once; a repeating timer would try again
    // every 500 ms.
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(closeDelayMs);
    connect(&m_closeTimer, &QTimer::timeout, this, [this] {
        // Closes this page only, and only while it is the one on top.
        if (!isClosed() && Navigator::instance()->currentRoute() == QStringLiteral("/community-info"))
            Navigator::instance()->back(m_groupId);
    });
}

V2TIMManager *CommunityInfoController::client() const
{
    return TNMessageService::imManager();
}

void CommunityInfoController::onInit()
{
    checkShowExits();
    // The ID comes first: the stored switch is looked up by it, and the observer added below
    // filters its events by it. A community with no stored value starts with the switch off.
    m_groupId = RouteArguments::value(this, QStringLiteral("groupID")).toString();
    setIsDoNotDisturb(CommunityRules::readDoNotDisturb(m_groupId).value_or(false));
    TNMessageService::instance()->addMessageObserver(this);
}

void CommunityInfoController::onReady()
{
    getGroupInfo();
    getGroupMembers();
    getSelfCommunityInfo();
}

void CommunityInfoController::onClose()
{
    // A page closed within the 500 ms after a leave must not go back a second time.
    m_closeTimer.stop();
    TNMessageService::instance()->removeMessageObserver(this);
}

QVariantList CommunityInfoController::memberFaces() const
{
    QVariantList faces;
    // Stops at whichever ends first: 3 loaded members give 3 faces, 50 give 5.
    for (int i = 0; i < m_memberList.size() && i < previewCount; ++i)
        faces.append(QVariantMap{{QStringLiteral("faceUrl"), m_memberList.at(i).faceUrl},
                                 {QStringLiteral("nickName"), m_memberList.at(i).nickName}});
    return faces;
}

void CommunityInfoController::checkShowExits()
{
    const auto &assets = Userservice::instance()->userAssertsModel();
    // Leaving is offered at a count of 0 or 1 and hidden from 2 on, or while no assets are loaded.
    setShowExits(assets && assets->communityExitsCount < 2);
}

void CommunityInfoController::getGroupInfo()
{
    client()->getGroupManager()->getGroupsInfo({m_groupId}, [this](const V2TimValueCallback<QList<V2TimGroupInfoResult>> &r) {
        // A reply without group data keeps the old record, yet the name below is still chosen, so
        // the page can fall back to the profile's name.
        const QList<V2TimGroupInfoResult> results = r.data.value_or(QList<V2TimGroupInfoResult>());
        if (!results.isEmpty() && results.first().groupInfo) {
            m_groupInfo = results.first().groupInfo;
            emit groupInfoChanged();
        }
        if (m_nameFromMemberRecord)
            return;
        const auto &profile = Userservice::instance()->userProfileModel();
        const QString me = profile ? profile->ID : QString();
        // The custom info is keyed by user ID: for user "u1", an entry "u1" = "Ann" shows "Ann".
        // Without that entry the profile's name is used, and without a profile the name is empty.
        if (m_groupInfo && !me.isEmpty() && m_groupInfo->customInfo.contains(me))
            setSelfCommunityName(m_groupInfo->customInfo.value(me));
        else
            setSelfCommunityName(profile ? profile->name : QString());
    }, this);
}

void CommunityInfoController::getGroupMembers()
{
    client()->getGroupManager()->getGroupMemberList(m_groupId, V2TIM_GROUP_MEMBER_FILTER_ALL, QStringLiteral("0"), memberPageSize,
                                                    [this](const V2TimValueCallback<V2TimGroupMemberInfoResult> &r) {
        if (!r.data)
            return;
        m_memberList.append(r.data->memberInfoList);
        emit memberListChanged();
    }, this);
}

// Runs at the start and again after the name card page closes. A failed reply, or one without the
// user's own record, changes nothing, so the name from getGroupInfo can still stand.
void CommunityInfoController::getSelfCommunityInfo()
{
    const auto &profile = Userservice::instance()->userProfileModel();
    const QString me = profile ? profile->ID : QString();
    client()->getGroupManager()->getGroupMembersInfo(m_groupId, {me}, [this, me](const V2TimValueCallback<QList<V2TimGroupMemberFullInfo>> &r) {
        if (r.code != ImCode::ok || !r.data)
            return;
        for (const V2TimGroupMemberFullInfo &member : *r.data) {
            if (member.userID != me)
                continue;
            m_nameFromMemberRecord = true;
            // Trimming only decides whether the card counts as blank: "  " gives way to the
            // nickname, while " Bo " is shown with its spaces.
            setSelfCommunityName(!member.nameCard.trimmed().isEmpty() ? member.nameCard : member.nickName);
            setIsManager(CommunityRules::isManagerRole(member.role));
            Log::d(QStringLiteral("isManager--- %1 -- %2 -- %3").arg(isManager()).arg(member.role).arg(m_groupId));
        }
    }, this);
}

void CommunityInfoController::muteGroute(bool)
{
    const bool value = !isDoNotDisturb();
    setIsDoNotDisturb(value);
    CommunityRules::writeDoNotDisturb(m_groupId, value);
    // The tab's badges follow when it shows this community.
    Registry &registry = Registry::instance();
    // If the tab is not registered or shows another community, only this page and the stored value
    // change.
    if (registry.isRegistered<CommunityHomeController>()) {
        CommunityHomeController *home = registry.find<CommunityHomeController>();
        if (home && home->currentOfficialGroup() == m_groupId)
            home->setIsDoNotDisturb(value);
    }
}

void CommunityInfoController::changeCommunityNickName()
{
    Navigator::instance()->toNamed(QStringLiteral("/community-change-self-namecard"),
                                   QVariantMap{{QStringLiteral("self_community_name"), selfCommunityName()},
                                               {QStringLiteral("groupID"), m_groupId}},
                                   [this](const QVariant &) { getSelfCommunityInfo(); }, this);
}

void CommunityInfoController::openMembers()
{
    Navigator::instance()->toNamed(QStringLiteral("/community-members"), QVariantMap{{QStringLiteral("groupID"), m_groupId}});
}

void CommunityInfoController::openManagement()
{
    Navigator::instance()->toNamed(QStringLiteral("/community-management"), QVariantMap{{QStringLiteral("groupID"), m_groupId}});
}

void CommunityInfoController::openBlockList()
{
    Navigator::instance()->toNamed(QStringLiteral("/my-block-author"), QVariantMap());
}

void CommunityInfoController::showLeaveConfirm()
{
    // The page may be gone by the time the user answers; the dialog is then just closed and
    // nothing is left.
    QPointer<CommunityInfoController> self(this);
    UiPort::instance()->confirm(TNConfirm{t("leave_community"), t("leave_community_tip"), t("cancel"), t("ack"), true},
                                [self](bool confirmed, UiPort::Closer close) {
                                    if (!confirmed || !self) {
                                        close();
                                        return;
                                    }
                                    // The closer is handed on rather than called here, because the
                                    // dialog has to outlast a refused request.
                                    self->leaveGroup(close);
                                });
}

void CommunityInfoController::leaveGroup(std::function<void()> closeDialog)
{
    // The flag covers the request under way and the timer covers the 500 ms after success. Without
    // both, a second press could send another quit and count the exit twice.
    if (m_leaving || m_closeTimer.isActive())
        return;
    m_leaving = true;
    client()->quitGroup(m_groupId, [this, closeDialog](const V2TimCallback &r) {
        m_leaving = false;
        if (r.code != ImCode::ok) {
            // The confirmation stays open, so the user can try again or cancel.
            UiPort::instance()->toast(ImFailureText::forUser(r.code, r.desc));
            return;
        }
        // The default argument is an empty function, and calling that would throw.
        if (closeDialog)
            closeDialog();
        UiPort::instance()->toast(t("exitSuccessful"));
        // The count goes up before checkShowExits reads it: a second exit takes it from 1 to 2 and
        // hides the button.
        if (TNUserAssertsModel *assets = Userservice::instance()->mutableAssets())
            assets->communityExitsCount += 1;
        checkShowExits();
        m_closeTimer.start();
    }, this);
}

void CommunityInfoController::imCommunityInfoChanged(const QString &groupID, const QList<V2TimGroupChangeInfo> &changes)
{
    // Until the first load there is no record to patch, so earlier changes are dropped.
    if (groupID != m_groupId || !m_groupInfo)
        return;
    for (const V2TimGroupChangeInfo &change : changes) {
        if (change.type == 1)
            m_groupInfo->groupName = change.value;
        else if (change.type == 2)
            m_groupInfo->introduction = change.value;
        else if (change.type == 4)
            m_groupInfo->faceUrl = change.value;
    }
    // Sent once after the whole batch, since the name, picture and introduction share this signal.
    emit groupInfoChanged();
}
