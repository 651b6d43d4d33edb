/*
 * Reads and changes the mute of one community member, and reads the mute-all flag for a second
 * page. Presets, custom times and unmuting all end in setCustomMuteTime, which sends a duration in
 * seconds and updates the page only after the service accepts it. The member's state is first
 * loaded in onInit, once both IDs are known.
 */
#include "features/communities/community_mute_page/community_mute_page_controller.h"

#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_show_time.h"

CommunityMutePageController::CommunityMutePageController(QObject *parent)
    : CommunityAdminController(parent)
{
}

void CommunityMutePageController::onInit()
{
    m_userId = textArgument("userID");
    m_groupId = textArgument("groupID");
    getMemberSettingsInfo();
}

QStringList CommunityMutePageController::optionLabels()
{
    // The order has to match CommunityAdmin::muteOptions(), because selectedOptionClick uses the
    // chosen position as an index into that list.
    auto t = [](const char *key) { return LanguageConfig::translate(QString::fromLatin1(key)); };
    return {QStringLiteral("10") + t("minute"), QStringLiteral("1") + t("hour"), QStringLiteral("12") + t("hour"),
            QStringLiteral("1") + t("day")};
}

QString CommunityMutePageController::remainingText() const
{
    return TNAppUtil::formatDateFromSeconds(m_remainingSeconds);
}

void CommunityMutePageController::getMemberSettingsInfo()
{
    groups()->getGroupMembersInfo(m_groupId, {m_userId}, [this](const V2TimValueCallback<QList<V2TimGroupMemberFullInfo>> &r) {
        if (r.code != 0)
            return;
        const QList<V2TimGroupMemberFullInfo> infos = r.data.value_or(QList<V2TimGroupMemberFullInfo>());
        const qint64 muteUntil = infos.isEmpty() ? 0 : infos.first().muteUntil;
        // muteUntil is in seconds and the clock in milliseconds, so the difference is taken in
        // milliseconds and cut to whole seconds. With muteUntil 1000 and a clock of 940500, 59500
        // ms remain, which gives 59. A member who is not found counts as 0, long past, and so as
        // not muted.
        const qint64 remaining = (muteUntil * 1000 - TNClock::nowMs()) / 1000;
        setRemainingSeconds(remaining);
        setIsMuting(remaining > 0);
    }, this);
}

void CommunityMutePageController::selectedOptionClick(int index)
{
    const QList<int> options = CommunityAdmin::muteOptions();
    if (index < 0 || index >= options.size())
        return;
    setCustomMuteTime(options.at(index), index);
}

void CommunityMutePageController::chooseCustomTime(int years, int days, int hours, int minutes)
{
    // Each part is checked by itself, since a negative part could hide in a positive total, such
    // as one day and minus one hour.
    if (years < 0 || days < 0 || hours < 0 || minutes < 0)
        return;
    const qint64 seconds = CommunityAdmin::customMuteSeconds(years, days, hours, minutes);
    // A total of 0 must stop here: setCustomMuteTime would send it as an unmute.
    if (seconds > 0)
        setCustomMuteTime(seconds, noOption);
}

void CommunityMutePageController::unmute()
{
    // Zero seconds lifts the mute, and noOption takes the check mark off the presets.
    setCustomMuteTime(0, noOption);
}

void CommunityMutePageController::setCustomMuteTime(qint64 seconds, int optionIndex)
{
    // The request takes an int, so a duration above 2147483647 seconds, about 68 years, is not
    // sent rather than being cut to a different value.
    if (seconds < 0 || seconds > std::numeric_limits<int>::max())
        return;
    setSaving(true);
    groups()->muteGroupMember(m_groupId, m_userId, int(seconds), [this, seconds, optionIndex](const V2TimCallback &r) {
        setSaving(false);
        if (r.code != 0) {
            // The page stays as it was: the check mark too.
            showRefusal(r.code, QString::number(r.code) + QStringLiteral(" --- ") + r.desc);
            return;
        }
        setSelectedOptionIndex(optionIndex);
        setIsMuting(seconds > 0);
        setRemainingSeconds(seconds);
    }, this);
}

CommunityMuteAllPageController::CommunityMuteAllPageController(QObject *parent)
    : CommunityAdminController(parent)
{
}

void CommunityMuteAllPageController::onInit()
{
    m_groupId = textArgument("groupID");
}

void CommunityMuteAllPageController::onReady()
{
    groups()->getGroupsInfo({m_groupId}, [this](const V2TimValueCallback<QList<V2TimGroupInfoResult>> &r) {
        const QList<V2TimGroupInfoResult> results = r.data.value_or(QList<V2TimGroupInfoResult>());
        // A failed or empty answer leaves isAllMuted as it was.
        if (r.code == 0 && !results.isEmpty() && results.first().groupInfo)
            setIsAllMuted(results.first().groupInfo->isAllMuted);
    }, this);
}
