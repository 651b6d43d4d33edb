#pragma once

// The management panel of a community: the mute of all members, and the ways to topic
// administration and to the editing page.

#include "features/communities/community_admin_common/community_admin.h"
#include "framework/tn_property.h"

class CommunityManagementController : public CommunityAdminController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool isMuteAll READ isMuteAll NOTIFY isMuteAllChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    TN_PROPERTY(bool, loaded, setLoaded, false)
    TN_PROPERTY(bool, isMuteAll, setIsMuteAll, false)
    TN_PROPERTY(bool, saving, setSaving, false)
public:
    explicit CommunityManagementController(QObject *parent = nullptr);

    QString groupId() const { return m_groupId; }
    // Switches the mute of all members (the switch's own value is not used): the switch moves at
    // once and goes back when the service refuses. Only the mute flag is sent.
    Q_INVOKABLE void setGroupMute();
    Q_INVOKABLE void toTopicManagement();
    Q_INVOKABLE void toEditCommunityInfo();

signals:
    void loadedChanged();
    void isMuteAllChanged();
    void savingChanged();

protected:
    void onInit() override;
    void onReady() override;

private:
    void getGroupInfo();
    QString m_groupId;
};
