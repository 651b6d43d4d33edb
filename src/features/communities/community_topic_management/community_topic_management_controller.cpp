/*
 * Edits one topic's name and mute of all, and deletes the topic after a confirmation. The fields
 * on the page are a draft, while m_topic holds the last known state; save sends the difference
 * between the two and moves it into m_topic once accepted. Saving and deleting share the saving
 * flag, so neither starts while the other waits for its answer.
 */
#include "features/communities/community_topic_management/community_topic_management_controller.h"

#include <QPointer>

#include "foundation/language.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"

CommunityTopicManagementController::CommunityTopicManagementController(QObject *parent)
    : CommunityAdminController(parent)
{
}

void CommunityTopicManagementController::onInit()
{
    m_groupId = textArgument("groupID");
    const auto topic = topicArgument();
    // Remembered apart from m_topic, because a missing argument is replaced by a default topic
    // just below.
    m_received = topic.has_value();
    m_topic = topic.value_or(V2TimTopicInfo());
    setName(m_topic.topicName);
    setIsAllMute(m_topic.isAllMute);
}

QString CommunityTopicManagementController::title() const
{
    return m_received ? m_topic.topicName : tx("community_add_group");
}

void CommunityTopicManagementController::save()
{
    if (m_saving || !m_received || m_topic.topicID.isEmpty())
        return;
    // A topic without a name would show as a blank row everywhere: asked for, as on the topic page.
    if (m_name.isEmpty()) {
        UiPort::instance()->toast(tx("please_enter_topicName"));
        return;
    }
    V2TimTopicInfo change;
    change.topicID = m_topic.topicID;
    // A name left null means "unchanged"; the checks below and in the answer rely on isNull.
    if (m_name != m_topic.topicName)
        change.topicName = m_name;
    if (m_isAllMute != m_topic.isAllMute) {
        change.isAllMute = m_isAllMute;
        // Unmuting sends isAllMute false, which is also the default, so this flag is what marks
        // the value as a change.
        change.changesAllMute = true;
    }
    if (change.topicName.isNull() && !change.changesAllMute) {
        // Nothing differs: nothing to send.
        Navigator::instance()->back();
        return;
    }
    setSaving(true);
    // The request is captured by value: the fields may be edited while it runs, and only what was
    // sent may be copied into m_topic.
    groups()->setTopicInfo(change, [this, change](const V2TimCallback &r) {
        setSaving(false);
        if (r.code != 0) {
            setName(m_topic.topicName);
            setIsAllMute(m_topic.isAllMute);
            showRefusal(r.code, r.desc);
            return;
        }
        if (!change.topicName.isNull())
            m_topic.topicName = change.topicName;
        if (change.changesAllMute)
            m_topic.isAllMute = change.isAllMute;
        emit titleChanged();
        Navigator::instance()->back();
        UiPort::instance()->toast(tx("profile_change_success"));
    }, this);
}

void CommunityTopicManagementController::showDeletWarning()
{
    if (!m_received || m_topic.topicID.isEmpty())
        return;
    TNConfirm dialog{tx("warning"), tx("operation_caution"), tx("cancel"), tx("ack"), true};
    // The dialog can outlive the page, so its answer goes through a guarded pointer.
    QPointer<CommunityTopicManagementController> self(this);
    UiPort::instance()->confirm(dialog, [self](bool confirmed, const UiPort::Closer &close) {
        if (!confirmed || !self || self->isClosed()) {
            close();
            return;
        }
        // The dialog is left open here; deleteTopic closes it once the answer has arrived.
        self->deleteTopic(close);
    });
}

void CommunityTopicManagementController::deleteTopic(const std::function<void()> &closeDialog)
{
    if (m_saving || m_topic.topicID.isEmpty()) {
        if (closeDialog)
            closeDialog();
        return;
    }
    setSaving(true);
    CommunityAdmin::deleteTopics(groups(), m_groupId, {m_topic.topicID}, this,
                                 [this, closeDialog](const CommunityAdmin::TopicDeletion &outcome) {
        setSaving(false);
        if (closeDialog)
            closeDialog();
        // On failure the page stays open and shows the reason of the first failed topic.
        if (!outcome.allDeleted()) {
            UiPort::instance()->toast(outcome.failed.first().second);
            return;
        }
        Navigator::instance()->back();
        UiPort::instance()->toast(tx("profile_change_success"));
    });
}
