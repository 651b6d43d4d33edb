#pragma once

#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "features/people/common/people_rules.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "services/message_service.h"

// The address book: the friend-request entry with its badge, the block-list entry, the service
// accounts and the friends with their online state. It follows the friendship events while open;
// the request pages and group creation read its lists.
class ContactsPageController : public TNBaseGetXController, public MessageFriendMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList friends READ friends NOTIFY friendsChanged)
    Q_PROPERTY(QVariantList serviceAccounts READ serviceAccounts NOTIFY serviceAccountsChanged)
    Q_PROPERTY(int pendingRequestCount READ pendingRequestCount NOTIFY pendingRequestCountChanged)
    TN_PROPERTY(QVariantList, friends, setFriends, QVariantList())
    TN_PROPERTY(QVariantList, serviceAccounts, setServiceAccounts, QVariantList())
    TN_PROPERTY(int, pendingRequestCount, setPendingRequestCount, 0)
public:
    explicit ContactsPageController(QObject *parent = nullptr);

    Q_INVOKABLE void onRefresh();
    void requestOfficialServiceList();
    // Loads the friend requests and sets the badge.
    Q_INVOKABLE void requestFriendVirifyList();
    // Opens the request list; the requests it shows count as read.
    Q_INVOKABLE void showFriendApplyList();
    Q_INVOKABLE void openBlockList();
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void openFriend(const QString &userID);
    Q_INVOKABLE void openServiceAccount(const QString &userID);

    const QList<UserModelFriend> &friendRows() const { return m_friendRows; }
    const QList<TNFriendApplication> &userFriendApplicationList() const { return m_applications; }
    // The service-account IDs (a build-time setting, several separated by commas).
    static QStringList serviceAccountIDs();

    void imLoginSuccessed() override;
    void imFriendListAdded(const QList<V2TimFriendInfo> &infos) override;
    void imFriendListDeleted(const QStringList &userIDs) override;
    void imFriendApplicationListAdded() override;
    void imFriendApplicationListDeleted() override;

signals:
    void friendsChanged();
    void serviceAccountsChanged();
    void pendingRequestCountChanged();
    void refreshFinished(bool ok);
    // The request list was read again (the list page, when open, follows).
    void applicationsChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void setFriendRows(const QList<UserModelFriend> &rows);
    QString readStoreKey() const;
    QSet<QString> readKeys() const;
    void markRead(const QList<TNFriendApplication> &listed);
    QList<UserModelFriend> m_friendRows;
    QList<TNFriendApplication> m_applications;
    int m_applicationLoad = 0; // a newer load drops the answer of an older one
};
