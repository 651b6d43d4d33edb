#pragma once

// The members page of a community: its owner and administrators (the first page of each), each
// opening the member sheet; ordinary members are found through the member search.

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "framework/tn_property.h"
#include "platform/im/im_types.h"

class CommunityMembersController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    // {userID, nickName, faceUrl}; empty while no owner is known.
    Q_PROPERTY(QVariantMap owner READ owner NOTIFY ownerChanged)
    Q_PROPERTY(bool hasOwner READ hasOwner NOTIFY ownerChanged)
    Q_PROPERTY(QVariantList admins READ admins NOTIFY adminsChanged)
    TN_PROPERTY(QVariantMap, owner, setOwner, QVariantMap())
    TN_PROPERTY(QVariantList, admins, setAdmins, QVariantList())
public:
    // The messaging client's own page size of the member list.
    static constexpr int pageSize = 15;

    explicit CommunityMembersController(QObject *parent = nullptr);
    QString groupId() const { return m_groupId; }
    bool hasOwner() const { return !m_owner.isEmpty(); }

    // Opens the search page for this community.
    Q_INVOKABLE void openSearch();
    // Opens the member sheet on a person shown here.
    Q_INVOKABLE void showMember(const QVariantMap &member);

    static QVariantMap memberRow(const V2TimGroupMemberFullInfo &member);

signals:
    void ownerChanged();
    void adminsChanged();

protected:
    void onInit() override;

private:
    void getOwnerInfo();
    void getGroupMembersInfo();
    QString m_groupId;
};

// Opens the member sheet of one person of a community.
void showCommunityMemberSheet(const QVariantMap &member, const QString &groupId);
