/*
 * Shows a community's sections and topics as one flat list of rows. The topics come from one of
 * two sources, chosen once in onInit: the community tab's controller when it shows the same
 * community, or a read of its own that is repeated on topic events. Both end in setSections, which
 * rebuilds the rows. Folds made here are kept in m_folded and override the tab's.
 */
#include "features/communities/community_topic_management/topic_management_home_controller.h"

#include "features/communities/community_home/community_home_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/link/ui_port.h"

TopicManagementHomeController::TopicManagementHomeController(QObject *parent)
    : CommunityAdminController(parent)
{
}

void TopicManagementHomeController::onInit()
{
    m_groupId = textArgument("groupID");
    // Needs m_groupId to be set already, since home compares the tab's community with it.
    m_home = home();
    if (m_home) {
        followHome();
        connect(m_home, &CommunityHomeController::topicSectionsChanged, this, [this] {
            // The tab moved to another community: this page keeps its own from then on.
            if (m_home && m_home->groupID() == m_groupId)
                followHome();
        });
        return;
    }
    // No tab shows this community: read its topics here and group them by the tab's rule.
    m_ownLoad = true;
    service()->addMessageObserver(this);
    loadOwn();
}

void TopicManagementHomeController::onClose()
{
    // The observer was added only on the path without a tab, so it is removed only there.
    if (m_ownLoad)
        service()->removeMessageObserver(this);
}

CommunityHomeController *TopicManagementHomeController::home() const
{
    // Checked first so that find is called only for a registered controller.
    if (!Registry::instance().isRegistered<CommunityHomeController>())
        return nullptr;
    CommunityHomeController *tab = Registry::instance().find<CommunityHomeController>();
    return tab && tab->groupID() == m_groupId ? tab : nullptr;
}

void TopicManagementHomeController::followHome()
{
    setSections(m_home->topicSections());
    setLoaded(true);
}

void TopicManagementHomeController::loadOwn()
{
    // Each read takes a new number and an answer counts only if its number is still the latest. If
    // an event starts read 2 while read 1 is running, answer 1 is dropped, even when it is a
    // refusal.
    const quint64 generation = ++m_loadGeneration;
    groups()->getTopicInfoList(m_groupId, {}, [this, generation](const V2TimValueCallback<QList<V2TimTopicInfoResult>> &r) {
        if (generation != m_loadGeneration)
            return; // a newer read is on its way
        // A refusal leaves the rows and the loaded flag as they were.
        if (r.code != 0) {
            showRefusal(r.code, r.desc);
            return;
        }
        QList<V2TimTopicInfo> topics;
        for (const V2TimTopicInfoResult &one : r.data.value_or(QList<V2TimTopicInfoResult>())) {
            // Topics that came back with their own error are left out without failing the whole
            // read.
            if (one.errorCode == 0 && one.topicInfo)
                topics.append(*one.topicInfo);
        }
        setSections(CommunityRules::_groupByCustomString(topics));
        setLoaded(true);
    }, this);
}

void TopicManagementHomeController::setSections(const QList<TopicSection> &sections)
{
    m_sections = sections;
    rebuildRows();
}

// Flattens the sections into rows. A section with two topics gives three rows when open and one
// when folded. The fold is looked up by label, first in m_folded, then in the tab, and is open
// when neither knows it.
void TopicManagementHomeController::rebuildRows()
{
    QVariantList rows;
    for (const TopicSection &section : m_sections) {
        // The fold starts as the tab has it and is not written back.
        const bool folded = m_folded.contains(section.label) ? m_folded.value(section.label)
                                                              : (m_home ? m_home->isSectionFolded(section.label) : false);
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("section")},
                                {QStringLiteral("label"), section.label},
                                {QStringLiteral("folded"), folded}});
        if (folded)
            continue;
        for (const V2TimTopicInfo &topic : section.topics) {
            rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("topic")},
                                    {QStringLiteral("topicID"), topic.topicID},
                                    {QStringLiteral("title"), topic.topicName}});
        }
    }
    m_rows = rows;
    emit rowsChanged();
}

void TopicManagementHomeController::toggleSection(const QString &label)
{
    bool folded = m_home ? m_home->isSectionFolded(label) : false;
    // A fold chosen on this page wins over the tab's. If the tab has the section folded and
    // nothing was chosen here, the first toggle stores false and opens it.
    folded = m_folded.value(label, folded);
    m_folded.insert(label, !folded);
    rebuildRows();
}

void TopicManagementHomeController::toEditTopic(const QString &topicID)
{
    // Looks the id up in the sections rather than the rows, because the target page needs the
    // whole topic; an unknown id opens nothing.
    for (const TopicSection &section : m_sections) {
        for (const V2TimTopicInfo &topic : section.topics) {
            if (topic.topicID == topicID) {
                UiPort::instance()->openRoute(QStringLiteral("/community-topic-management"),
                                              QVariantMap{{QStringLiteral("topicInfo"), CommunityAdmin::topicToMap(topic)},
                                                          {QStringLiteral("groupID"), m_groupId}});
                return;
            }
        }
    }
}

void TopicManagementHomeController::toAddGroup()
{
    Navigator::instance()->toNamed(QStringLiteral("/community-add-group"), QVariantMap{{QStringLiteral("groupID"), m_groupId}},
                                   [this](const QVariant &result) {
        // Anything but a true result means that nothing has to be read again.
        if (!result.toBool())
            return;
        // A topic's event replaces it where it stands; a new section shows once the topics are
        // read and grouped again.
        if (m_home)
            m_home->refreshGroupData();
        else
            loadOwn();
    }, this);
}

void TopicManagementHomeController::imTopicInfoChanged(const QString &groupID, const V2TimTopicInfo &)
{
    if (groupID == m_groupId)
        loadOwn();
}

void TopicManagementHomeController::imDeletedTipic(const QString &groupID, const QStringList &)
{
    if (groupID == m_groupId)
        loadOwn();
}

void TopicManagementHomeController::imCreatedNewTopic()
{
    // This event carries no community id to compare, so it always reads again.
    loadOwn();
}
