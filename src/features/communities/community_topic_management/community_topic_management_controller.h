#pragma once

// Topic administration: the community's sections and topics as the community tab groups them,
// and the page of one topic (name, mute of all, slow-mode row, deleting).

#include <QVariantList>

#include "features/communities/community_admin_common/community_admin.h"
#include "foundation/tn_text_limit.h"
#include "framework/tn_property.h"

class CommunityTopicManagementController : public CommunityAdminController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int nameBytes READ nameBytes NOTIFY nameChanged)
    Q_PROPERTY(bool isAllMute READ isAllMute NOTIFY isAllMuteChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    TN_PROPERTY(QString, name, setName, QString())
    TN_PROPERTY(bool, isAllMute, setIsAllMute, false)
    TN_PROPERTY(bool, saving, setSaving, false)
public:
    explicit CommunityTopicManagementController(QObject *parent = nullptr);

    QString groupId() const { return m_groupId; }
    QString title() const;
    int nameBytes() const { return TNTextLimit::utf8Length(m_name); }
    // The topic as this page last knew the service to hold it.
    V2TimTopicInfo topic() const { return m_topic; }

    // The switch: flips the value; nothing is sent before "save".
    Q_INVOKABLE void changeAllMute() { setIsAllMute(!m_isAllMute); }
    // Sends what differs from the topic (name, mute of all); closes once the service took it. A
    // refusal shows its reason and puts the page back to the topic as it stands.
    Q_INVOKABLE void save();
    Q_INVOKABLE void showDeletWarning();
    void deleteTopic(const std::function<void()> &closeDialog = {});

signals:
    void titleChanged();
    void nameChanged();
    void isAllMuteChanged();
    void savingChanged();

protected:
    void onInit() override;

private:
    QString m_groupId;
    bool m_received = false;
    V2TimTopicInfo m_topic;
};
