#include "features/communities/community_create_topic/community_create_topic_controller.h"

#include <QPointer>

#include "foundation/language.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"

CommunityCreateTopicController::CommunityCreateTopicController(QObject *parent)
    : CommunityAdminController(parent)
{
}

void CommunityCreateTopicController::onInit()
{
    m_groupId = textArgument("groupID");
    const auto topic = topicArgument();
    m_received = topic.has_value();
    m_topic = topic.value_or(V2TimTopicInfo());
    setName(m_topic.topicName);
}

QString CommunityCreateTopicController::title() const
{
    return m_received ? m_topic.topicName : tx("add_topic_title");
}

void CommunityCreateTopicController::save()
{
    if (m_saving)
        return;
    if (m_name.isEmpty()) {
        UiPort::instance()->toast(tx("please_enter_topicName"));
        return;
    }
    const QString typed = m_name;
    setSaving(true);
    if (m_received && !m_topic.topicID.trimmed().isEmpty()) {
        // A rename sends the name alone; the record changes once the service took it.
        V2TimTopicInfo change;
        change.topicID = m_topic.topicID;
        change.topicName = typed;
        groups()->setTopicInfo(change, [this, typed](const V2TimCallback &r) {
            setSaving(false);
            if (r.code != 0) {
                showRefusal(r.code, r.desc);
                return;
            }
            m_topic.topicName = typed;
            Navigator::instance()->back(CommunityAdmin::topicToMap(m_topic));
        }, this);
        return;
    }
    V2TimTopicInfo topic;
    topic.topicID = QStringLiteral("");
    topic.topicName = typed;
    topic.topicFaceUrl = QStringLiteral("");
    topic.introduction = QStringLiteral("");
    topic.notification = QStringLiteral("");
    topic.customString = QStringLiteral("");
    topic.draftText = QStringLiteral("");
    groups()->createTopicInCommunity(m_groupId, topic, [this, topic](const V2TimValueCallback<QString> &r) {
        setSaving(false);
        if (r.code != 0 || !r.data || r.data->isEmpty()) {
            showRefusal(r.code, r.desc);
            return;
        }
        V2TimTopicInfo made = topic;
        made.topicID = *r.data;
        m_topic = made;
        Navigator::instance()->back(CommunityAdmin::topicToMap(made));
    }, this);
}

void CommunityCreateTopicController::showDeletWarning()
{
    if (!m_received)
        return;
    TNConfirm dialog{tx("warning"), tx("delete_this_topic_confirm"), tx("cancel"), tx("ack"), true};
    QPointer<CommunityCreateTopicController> self(this);
    UiPort::instance()->confirm(dialog, [self](bool confirmed, const UiPort::Closer &close) {
        close();
        if (confirmed && self && !self->isClosed())
            self->deleteTopic();
    });
}

void CommunityCreateTopicController::deleteTopic()
{
    if (!m_received || m_topic.topicID.isEmpty() || m_saving)
        return;
    setSaving(true);
    const QString topicID = m_topic.topicID;
    CommunityAdmin::deleteTopics(groups(), m_groupId, {topicID}, this, [this](const CommunityAdmin::TopicDeletion &outcome) {
        setSaving(false);
        if (!outcome.allDeleted()) {
            UiPort::instance()->toast(tx("delete_topic_failed"));
            return;
        }
        V2TimTopicInfo gone = m_topic;
        gone.customString = CommunityAdmin::deletedMarker;
        Navigator::instance()->back(CommunityAdmin::topicToMap(gone));
    });
}
