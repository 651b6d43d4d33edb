/*
 * Sends the edited text as the signed-in user's name card in the group named by the route. The
 * page closes with that text as its result on success and stays open with the reason on a refusal.
 */
#include "features/communities/community_change_self_namecard/community_change_self_namecard_controller.h"

#include "framework/navigator.h"

CommunityChangeSelfNamecardController::CommunityChangeSelfNamecardController(QObject *parent)
    : CommunityTextEditController("self_community_name", 50, false, "communityNickname", "communityNickname", parent)
{
}

void CommunityChangeSelfNamecardController::onInit()
{
    CommunityTextEditController::onInit();
    m_groupId = textArgument("groupID");
}

void CommunityChangeSelfNamecardController::summnit()
{
    if (m_saving)
        return;
    V2TimGroupMemberFullInfo info;
    info.userID = loginUser();
    info.nameCard = text();
    setSaving(true);
    // Kept apart from the field, which may change before the reply, so the opener gets the name
    // that was sent.
    const QString sent = text();
    groups()->setGroupMemberInfo(m_groupId, info, [this, sent](const V2TimCallback &r) {
        // Cleared on both outcomes, otherwise a refused save could not be tried again.
        setSaving(false);
        if (r.code != 0) {
            showRefusal(r.code, r.desc);
            return;
        }
        Navigator::instance()->back(sent);
    }, this);
}
