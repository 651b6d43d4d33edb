/*
 * Turns edits of a search field into delayed lookups of one member by user ID. An edit stores the
 * trimmed text and restarts a timer; the timer or searchNow then runs lookUp, which asks the
 * service and passes the answer to suchSuccess as rows. m_text is the shared state that tells a
 * current answer from an outdated one.
 */
#include "features/communities/community_member_search/community_member_search_controller.h"

#include "features/communities/community_members/community_members_controller.h"
#include "framework/route_results.h"
#include "services/message_service.h"

CommunityMemberSearchController::CommunityMemberSearchController(QObject *parent)
    : TNBaseGetXController(parent)
{
    // Starting a running timer restarts it, so quick typing leads to one lookup, a full interval
    // after the last edit.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &CommunityMemberSearchController::lookUp);
}

void CommunityMemberSearchController::onInit()
{
    TNBaseGetXController::onInit();
    m_groupId = RouteArguments::value(this, QStringLiteral("groupID")).toString();
}

void CommunityMemberSearchController::onClose()
{
    // A pending lookup must not start once the page is closing.
    m_debounce.stop();
    TNBaseGetXController::onClose();
}

void CommunityMemberSearchController::textInputOnchange(const QString &text)
{
    setPlaceHoldType(CommonPlaceHold::normal);
    m_text = text.trimmed();
    setSearching(true);
    m_debounce.start();
}

void CommunityMemberSearchController::searchNow()
{
    if (placeHoldType() != CommonPlaceHold::normal)
        return;
    m_debounce.stop();
    lookUp();
}

void CommunityMemberSearchController::lookUp()
{
    // Old rows go before the text is checked, so a rejected text leaves an empty list.
    setResults({});
    const QString text = m_text;
    // all_of is true for an empty range, so empty text is ruled out separately; "12a" fails as
    // well.
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits) {
        // Only whole user IDs are looked up.
        setSearching(false);
        return;
    }
    TNMessageService::imManager()->getGroupManager()->getGroupMembersInfo(
        m_groupId, {text}, [this, text](const V2TimValueCallback<QList<V2TimGroupMemberFullInfo>> &r) {
            // An answer for an earlier text is dropped: the field holds another ID by now.
            if (text != m_text)
                return;
            // The text can be changed and typed back while the request runs, for example 12, 123,
            // 12. The timer is then waiting for another lookup, and searching has to stay true.
            setSearching(m_debounce.isActive());
            if (r.code != ImCode::ok || !r.data || r.data->isEmpty())
                return;
            suchSuccess(*r.data);
        }, this);
}

void CommunityMemberSearchController::suchSuccess(const QList<V2TimGroupMemberFullInfo> &members)
{
    QVariantList rows = results();
    for (const V2TimGroupMemberFullInfo &member : members)
        rows.append(CommunityMembersController::memberRow(member));
    setResults(rows);
}

void CommunityMemberSearchController::showMember(const QVariantMap &member)
{
    showCommunityMemberSheet(member, m_groupId);
}
