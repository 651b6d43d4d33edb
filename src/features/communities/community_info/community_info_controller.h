#pragma once

// The information page of one community for one of its members: picture, name, ID, the first
// members, the introduction, the management entry for managers, the local do-not-disturb switch,
// the user's own name card, the blocked authors, and leaving while the user's exits last. Closes
// with the community's ID after a leave.

#include <QStringList>
#include <QVariantList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "framework/framework_controller.h"
#include "framework/tn_property.h"
#include "services/message_service.h"

class CommunityInfoController : public FrameworkController, public MessageHandlerMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool isDoNotDisturb READ isDoNotDisturb NOTIFY isDoNotDisturbChanged)
    Q_PROPERTY(bool isManager READ isManager NOTIFY isManagerChanged)
    Q_PROPERTY(QString selfCommunityName READ selfCommunityName NOTIFY selfCommunityNameChanged)
    Q_PROPERTY(bool showExits READ showExits NOTIFY showExitsChanged)
    Q_PROPERTY(QString groupName READ groupName NOTIFY groupInfoChanged)
    Q_PROPERTY(QString faceUrl READ faceUrl NOTIFY groupInfoChanged)
    Q_PROPERTY(QString introduction READ introduction NOTIFY groupInfoChanged)
    // The first members, at most five: {faceUrl, nickName}.
    Q_PROPERTY(QVariantList memberFaces READ memberFaces NOTIFY memberListChanged)
    TN_PROPERTY(bool, isDoNotDisturb, setIsDoNotDisturb, false)
    TN_PROPERTY(bool, isManager, setIsManager, false)
    TN_PROPERTY(QString, selfCommunityName, setSelfCommunityName, QString())
    TN_PROPERTY(bool, showExits, setShowExits, false)
public:
    static constexpr int memberPageSize = 50;
    static constexpr int previewCount = 5;
    static constexpr int closeDelayMs = 500;

    explicit CommunityInfoController(QObject *parent = nullptr);

    QString groupId() const { return m_groupId; }
    QString groupName() const { return m_groupInfo ? m_groupInfo->groupName : QString(); }
    QString faceUrl() const { return m_groupInfo ? m_groupInfo->faceUrl : QString(); }
    QString introduction() const { return m_groupInfo ? m_groupInfo->introduction : QString(); }
    QVariantList memberFaces() const;
    const QList<V2TimGroupMemberFullInfo> &memberList() const { return m_memberList; }

    // The do-not-disturb switch (the value the switch passes is not used: it flips).
    Q_INVOKABLE void muteGroute(bool value = false);
    Q_INVOKABLE void changeCommunityNickName();
    Q_INVOKABLE void openMembers();
    Q_INVOKABLE void openManagement();
    Q_INVOKABLE void openBlockList();
    // The leave button: a confirmation, then the leave.
    Q_INVOKABLE void showLeaveConfirm();
    // Leaves; `closeDialog` closes the confirmation once it worked.
    void leaveGroup(std::function<void()> closeDialog = {});

    void imCommunityInfoChanged(const QString &groupID, const QList<V2TimGroupChangeInfo> &changes) override;

    QTimer *closeTimer() { return &m_closeTimer; }

signals:
    void isDoNotDisturbChanged();
    void isManagerChanged();
    void selfCommunityNameChanged();
    void showExitsChanged();
    void groupInfoChanged();
    void memberListChanged();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    V2TIMManager *client() const;
    void checkShowExits();
    void getGroupInfo();
    void getGroupMembers();
    void getSelfCommunityInfo();

    QString m_groupId;
    std::optional<V2TimGroupInfo> m_groupInfo;
    QList<V2TimGroupMemberFullInfo> m_memberList;
    // The member record's name wins over the group information's, whichever answers last.
    bool m_nameFromMemberRecord = false;
    bool m_leaving = false;
    QTimer m_closeTimer;
};
