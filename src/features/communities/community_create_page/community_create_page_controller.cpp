/*
 * Creates a community from a form whose fields start with sample values from the settings.
 * onInit() fills the fields, onReady() looks up the communities already joined, and commit() sends
 * the form with the members built by memberList(). Success announces the new ID and closes the
 * page, while a refusal leaves it open for another try.
 */
#include "features/communities/community_create_page/community_create_page_controller.h"

#include <QDebug>

#include "framework/navigator.h"
#include "models/app_constants.h"
#include "network/app_config.h"

CommunityCreatePageController::CommunityCreatePageController(QObject *parent)
    : CommunityAdminController(parent)
{
}

void CommunityCreatePageController::onInit()
{
    const AppConfig &config = AppConfig::instance();
    setFaceUrl(config.value(QStringLiteral("community_sample_face_url")));
    setCommunityName(config.value(QStringLiteral("community_sample_name")));
    setIntroduction(config.value(QStringLiteral("community_sample_introduction")));
    setNotice(config.value(QStringLiteral("community_sample_notice")));
}

void CommunityCreatePageController::onReady()
{
    getJoinedGroupList();
}

QList<V2TimGroupMemberFullInfo> CommunityCreatePageController::memberList()
{
    QList<V2TimGroupMemberFullInfo> members;
    V2TimGroupMemberFullInfo owner;
    // The owner comes from the settings, not from the signed-in user. Administrators are appended
    // after it, so the owner is the first entry even when no administrator is configured.
    owner.userID = AppConfig::instance().value(QStringLiteral("community_owner_account"));
    owner.role = V2TIM_GROUP_MEMBER_ROLE_OWNER;
    members.append(owner);
    for (const QString &id : TNAppKeys::adminIDList()) {
        V2TimGroupMemberFullInfo admin;
        admin.userID = id;
        admin.role = V2TIM_GROUP_MEMBER_ROLE_ADMIN;
        members.append(admin);
    }
    return members;
}

void CommunityCreatePageController::getJoinedGroupList()
{
    groups()->getJoinedCommunityList([this](const V2TimValueCallback<QList<V2TimGroupInfo>> &r) {
        qDebug().noquote() << "results ---> " << r.code << r.desc;
        const QList<V2TimGroupInfo> list = r.data.value_or(QList<V2TimGroupInfo>());
        // Only the first joined community is shown. On an error or an empty list joinedText keeps
        // its earlier value.
        if (r.code == 0 && !list.isEmpty())
            setJoinedText(QStringLiteral("communityID:  ") + list.first().groupID);
    }, this);
}

void CommunityCreatePageController::commit()
{
    // Ignores a second press while a request is running, which would otherwise create a second
    // community.
    if (m_saving)
        return;
    V2TimGroupInfo info;
    info.groupType = QStringLiteral("Community");
    info.groupName = m_communityName;
    info.isSupportTopic = true;
    info.faceUrl = m_faceUrl;
    info.introduction = m_introduction;
    info.notification = m_notice;
    setSaving(true);
    groups()->createGroup(info, memberList(), [this](const V2TimValueCallback<QString> &r) {
        // Released before the outcome is examined, so commit() works again after a refusal.
        setSaving(false);
        if (r.code != 0) {
            // The fields stay as typed; the service's reason shows.
            qDebug().noquote() << "createGroup refused:" << r.code << r.desc;
            showRefusal(r.code, r.desc);
            return;
        }
        const QString id = r.data.value_or(QString());
        qDebug().noquote() << "result---------->" << r.desc << id;
        // Emitted before the page is closed, so listeners receive the ID while the controller is
        // still in use.
        emit created(id);
        Navigator::instance()->back();
    }, this);
}
