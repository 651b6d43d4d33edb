/*
 * Collects a section name, a mute flag and a list of topics, then writes the first two into each
 * listed topic. Topic pages return their result as a map, which applyTopicResult() merges into
 * m_topicList. commit() checks the name and hands over to commitFrom(), which sends one request at
 * a time, each success starting the next. The saving flag stays set for the whole chain and keeps
 * a second commit() from starting beside it.
 */
#include "features/communities/community_add_group/community_add_group_controller.h"

#include "foundation/language.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"

CommunityAddGroupController::CommunityAddGroupController(QObject *parent)
    : CommunityAdminController(parent)
{
}

void CommunityAddGroupController::onInit()
{
    m_groupId = textArgument("groupID");
}

void CommunityAddGroupController::toAddTopic()
{
    // The invalid topicInfo is what topicArgument() in the shared base reads as "no topic", and -1
    // has the result appended as a new row.
    Navigator::instance()->toNamed(QStringLiteral("/community-create-topic"),
                                   QVariantMap{{QStringLiteral("topicInfo"), QVariant()}, {QStringLiteral("groupID"), m_groupId}},
                                   [this](const QVariant &result) { applyTopicResult(-1, result); }, this);
}

void CommunityAddGroupController::toEditGroup(int index)
{
    if (index < 0 || index >= m_topicList.size())
        return;
    const QString topicID = m_topicList.at(index).toMap().value(QStringLiteral("topicID")).toString();
    Navigator::instance()->toNamed(QStringLiteral("/community-create-topic"),
                                   QVariantMap{{QStringLiteral("topicInfo"), m_topicList.at(index)}, {QStringLiteral("groupID"), m_groupId}},
                                   [this, topicID](const QVariant &result) {
        // The row is found again by its topic: the list may have changed meanwhile.
        for (int row = 0; row < m_topicList.size(); ++row) {
            // If no row has this ID any more, the loop ends without a match and the result is
            // dropped.
            if (m_topicList.at(row).toMap().value(QStringLiteral("topicID")).toString() == topicID) {
                applyTopicResult(row, result);
                return;
            }
        }
    }, this);
}

void CommunityAddGroupController::applyTopicResult(int index, const QVariant &result)
{
    const QVariantMap topic = result.toMap();
    // A page left without a result yields an empty map, so the missing topicID leaves the list
    // untouched.
    if (topic.value(QStringLiteral("topicID")).toString().isEmpty())
        return;
    QVariantList list = m_topicList;
    if (index < 0) {
        list.append(topic);
    } else if (index < list.size()) {
        // The returned customString doubles as a signal: the deletion marker removes the row, any
        // other text means the map replaces it.
        if (topic.value(QStringLiteral("customString")).toString() == CommunityAdmin::deletedMarker)
            list.removeAt(index);
        else
            list[index] = topic;
    }
    setTopicList(list);
    // Keeps the selection inside the shortened list: with three rows and row 2 selected, a
    // deletion leaves size 2, so the selection moves to 1. An empty list gives 0, not -1.
    if (m_selectedIndex >= list.size())
        setSelectedIndex(qMax(0, int(list.size()) - 1));
}

void CommunityAddGroupController::changeAllMute()
{
    setIsAllMute(!m_isAllMute);
}

void CommunityAddGroupController::commit()
{
    if (m_saving)
        return;
    if (m_name.isEmpty()) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("please_enter_topicName")));
        return;
    }
    commitFrom(0);
}

void CommunityAddGroupController::commitFrom(int index)
{
    // The chain ends here once index has passed the last topic. An empty list arrives at once,
    // with no request sent.
    if (index >= m_topicList.size()) {
        setSaving(false);
        Navigator::instance()->back(true);
        return;
    }
    setSaving(true);
    // Only the section and its mute setting change; the rest of each topic stays as the service has it.
    V2TimTopicInfo change;
    change.topicID = m_topicList.at(index).toMap().value(QStringLiteral("topicID")).toString();
    change.customString = m_name;
    change.isAllMute = m_isAllMute;
    change.changesAllMute = true;
    groups()->setTopicInfo(change, [this, index, change](const V2TimCallback &r) {
        // A refusal stops the chain: topics before this index already carry the section, later
        // ones don't. The next commit() starts again at 0 and rewrites the earlier ones.
        if (r.code != 0) {
            setSaving(false);
            showRefusal(r.code, r.desc);
            return;
        }
        QVariantList list = m_topicList;
        // The list may have become shorter while the request ran, so the index is checked again.
        // The row takes its values from the captured change, meaning what was sent rather than
        // what the fields hold now.
        if (index < list.size()) {
            QVariantMap topic = list.at(index).toMap();
            topic.insert(QStringLiteral("customString"), change.customString);
            topic.insert(QStringLiteral("isAllMute"), change.isAllMute);
            list[index] = topic;
            setTopicList(list);
        }
        commitFrom(index + 1);
    }, this);
}
