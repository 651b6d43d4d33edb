/*
 * Edits travel in a circle: the editing page opens a text page with the current value, the text
 * page hands its text back as the route's result, and the editing page sends it if it differs.
 * Picture links skip the text page and go straight to sendChange. Replies to the page's own
 * requests and change events from the service both end in apply, so the shown fields are set the
 * same way from either side. Loading has to succeed first, because sending and events are both
 * ignored until then.
 */
#include "features/communities/community_info_edit/community_info_edit_controller.h"

#include "foundation/language.h"
#include "foundation/tn_text_limit.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"

CommunityInfoEditController::CommunityInfoEditController(QObject *parent)
    : CommunityAdminController(parent)
{
}

void CommunityInfoEditController::onInit()
{
    // Set before the observer is added, as incoming changes are matched against it.
    m_groupId = textArgument("groupID");
    service()->addMessageObserver(this);
    getGroupInfo();
}

void CommunityInfoEditController::onClose()
{
    service()->removeMessageObserver(this);
}

void CommunityInfoEditController::getGroupInfo()
{
    groups()->getGroupsInfo({m_groupId}, [this](const V2TimValueCallback<QList<V2TimGroupInfoResult>> &r) {
        // A refused load leaves the page unloaded, so later edits are not sent.
        if (r.code != 0) {
            showRefusal(r.code, r.desc);
            return;
        }
        for (const V2TimGroupInfoResult &one : r.data.value_or(QList<V2TimGroupInfoResult>())) {
            if (one.groupInfo && one.groupInfo->groupID == m_groupId) {
                setGroupName(one.groupInfo->groupName);
                setIntroduction(one.groupInfo->introduction);
                setFaceUrl(one.groupInfo->faceUrl);
                // Set last, so whoever reacts to it finds the three fields already filled.
                setLoaded(true);
            }
        }
    }, this);
}

void CommunityInfoEditController::toEditCommunityName()
{
    // Before the load the argument is an invalid value rather than an empty text, which would look
    // like a community with no name.
    const QVariant current = m_loaded ? QVariant(m_groupName) : QVariant();
    Navigator::instance()->toNamed(QStringLiteral("/community-info-edit/community-info-edit-name"),
                                   QVariantMap{{QStringLiteral("community_name"), current}, {QStringLiteral("groupID"), m_groupId}},
                                   [this](const QVariant &result) {
        // A page closed without a text gives no string, and an unchanged text needs no request. An
        // empty string still counts as a change when the current name is not empty.
        if (result.typeId() == QMetaType::QString && result.toString() != m_groupName)
            sendChange(V2TIM_GROUP_INFO_CHANGE_TYPE_NAME, result.toString());
    }, this);
}

void CommunityInfoEditController::toEditCommunityDesc()
{
    const QVariant current = m_loaded ? QVariant(m_introduction) : QVariant();
    Navigator::instance()->toNamed(QStringLiteral("/community-info-edit/community-info-edit-desc"),
                                   QVariantMap{{QStringLiteral("community_desc"), current}, {QStringLiteral("groupID"), m_groupId}},
                                   [this](const QVariant &result) {
        if (result.typeId() == QMetaType::QString && result.toString() != m_introduction)
            sendChange(V2TIM_GROUP_INFO_CHANGE_TYPE_INTRODUCTION, result.toString());
    }, this);
}

void CommunityInfoEditController::chnageCommunityAvatar(const QString &link)
{
    // The link must pass the check and the input must be showing; otherwise nothing is sent.
    if (!m_showAvatarLinkInput || !CommunityAdmin::isPictureLink(link)) {
        UiPort::instance()->toast(QStringLiteral("cover_link_invalid"));
        return;
    }
    sendChange(V2TIM_GROUP_INFO_CHANGE_TYPE_FACE, link.trimmed());
}

void CommunityInfoEditController::sendChange(int changeType, const QString &value)
{
    // Nothing goes out before the community is known: the record would name no group.
    if (!m_loaded)
        return;
    V2TimGroupInfo change;
    change.groupID = m_groupId;
    if (changeType == V2TIM_GROUP_INFO_CHANGE_TYPE_NAME)
        change.groupName = value;
    else if (changeType == V2TIM_GROUP_INFO_CHANGE_TYPE_INTRODUCTION)
        change.introduction = value;
    else if (changeType == V2TIM_GROUP_INFO_CHANGE_TYPE_FACE)
        change.faceUrl = value;
    else
        return;
    // Raised only after the early returns above, because nothing but the reply lowers it again.
    setSaving(true);
    // The value is captured by copy, since the caller's string may be gone when the reply arrives.
    groups()->setGroupInfo(change, [this, changeType, value](const V2TimCallback &r) {
        setSaving(false);
        if (r.code != 0) {
            showRefusal(r.code, r.desc);
            return;
        }
        // Reached only on success, so a refusal leaves the old value on the page.
        apply(changeType, value);
        if (changeType == V2TIM_GROUP_INFO_CHANGE_TYPE_FACE)
            emit avatarSaved();
        UiPort::instance()->toast(tx("profile_change_success"));
    }, this);
}

// Types other than these three fall through without effect, which lets the event handler pass in
// every change it receives.
void CommunityInfoEditController::apply(int changeType, const QString &value)
{
    if (changeType == V2TIM_GROUP_INFO_CHANGE_TYPE_NAME)
        setGroupName(value);
    else if (changeType == V2TIM_GROUP_INFO_CHANGE_TYPE_INTRODUCTION)
        setIntroduction(value);
    else if (changeType == V2TIM_GROUP_INFO_CHANGE_TYPE_FACE)
        setFaceUrl(value);
}

void CommunityInfoEditController::imCommunityInfoChanged(const QString &groupID, const QList<V2TimGroupChangeInfo> &changes)
{
    if (groupID != m_groupId || !m_loaded)
        return;
    for (const V2TimGroupChangeInfo &change : changes)
        apply(change.type, change.value);
}

// ---------------------------------------------------------------- the text pages

CommunityTextEditController::CommunityTextEditController(const char *argumentKey, int maxBytes, bool multiLine,
                                                         const char *titleKey, const char *labelKey, QObject *parent)
    : CommunityAdminController(parent),
      m_argumentKey(QString::fromLatin1(argumentKey)),
      m_maxBytes(maxBytes),
      m_multiLine(multiLine),
      m_titleKey(QString::fromLatin1(titleKey)),
      m_labelKey(QString::fromLatin1(labelKey))
{
}

void CommunityTextEditController::onInit()
{
    // The temporary byte array lives until the end of this statement, so the pointer is valid for
    // the call but must not be kept.
    m_text = textArgument(m_argumentKey.toLatin1().constData());
    emit textChanged();
}

int CommunityTextEditController::byteCount() const
{
    // Counts UTF-8 bytes, not characters: "abc" is 3, while two Chinese characters of three bytes
    // each are 6.
    return TNTextLimit::utf8Length(m_text);
}

QString CommunityTextEditController::editText(const QString &text)
{
    // The limiter gets both the old and the new text, so it can fall back to the old one. The
    // result is returned even when nothing changed, letting the field replace what was typed.
    const QString kept = TNTextLimit::formatEditUpdate(m_text, text, m_maxBytes);
    if (kept != m_text) {
        m_text = kept;
        emit textChanged();
    }
    return kept;
}

void CommunityTextEditController::summnit()
{
    // The text goes back as a string even if it was not edited; the opening page compares it and
    // drops an unchanged one.
    Navigator::instance()->back(m_text);
}

CommunityInfoEditNameController::CommunityInfoEditNameController(QObject *parent)
    : CommunityTextEditController("community_name", 50, false, "modifyCommunityName", "communityName", parent)
{
}

// The key pairs with toEditCommunityDesc. The limit of 300 bytes holds 100 three-byte characters,
// and this page allows several lines.
CommunityInfoEditDescController::CommunityInfoEditDescController(QObject *parent)
    : CommunityTextEditController("community_desc", 300, true, "modifyIntroduction", "communityIntroduction", parent)
{
}
