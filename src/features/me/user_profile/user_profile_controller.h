/*
 * Declares the state a profile page binds to and the actions it can invoke. The properties have
 * private-side writers that the request callbacks use, and each change is announced through its
 * own signal. Two observer bases feed it: one reports profile and block-list changes of the
 * session, the other friend-list changes from messaging. The user ID is set during onInit and
 * stays the same afterwards, so late answers can be matched against it.
 */
#pragma once

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_property.h"
#include "services/message_service.h"
#include "services/session/user_service.h"

// The profile page of the signed-in user or of another user: header, signature, public roles
// and scenes; the profile editor for oneself, or a reward, a friend request or a chat, and
// blocking, for another user. The friendship follows the messaging side while the page is open.
class UserProfileController : public UserProfileObserverMixin, public MessageFriendMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString userID READ userID CONSTANT)
    Q_PROPERTY(bool isSelf READ isSelf NOTIFY isSelfChanged)
    Q_PROPERTY(QVariantMap userProfile READ userProfile NOTIFY userProfileChanged)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY userProfileChanged)
    Q_PROPERTY(QVariantList roleList READ roleList NOTIFY roleListChanged)
    Q_PROPERTY(QVariantList sceneList READ sceneList NOTIFY sceneListChanged)
    Q_PROPERTY(bool isFriend READ isFriend NOTIFY isFriendChanged)
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY isBlockedChanged)
    Q_PROPERTY(bool signatureExpanded READ signatureExpanded WRITE setSignatureExpanded NOTIFY signatureExpandedChanged)
    Q_PROPERTY(double headerOpacity READ headerOpacity NOTIFY headerOpacityChanged)
    TN_PROPERTY(bool, isSelf, setIsSelf, false)
    TN_PROPERTY(QVariantMap, userProfile, setUserProfile, QVariantMap())
    TN_PROPERTY(QVariantList, roleList, setRoleList, QVariantList())
    TN_PROPERTY(QVariantList, sceneList, setSceneList, QVariantList())
    TN_PROPERTY(bool, isFriend, setIsFriend, false)
    TN_PROPERTY(bool, isBlocked, setIsBlocked, false)
    TN_PROPERTY(bool, signatureExpanded, setSignatureExpanded, false)
    TN_PROPERTY(double, headerOpacity, setHeaderOpacity, 0.0)
public:
    explicit UserProfileController(QObject *parent = nullptr);

    // Exposed as CONSTANT, which holds as long as m_userID is assigned nowhere but in onInit.
    QString userID() const { return m_userID; }
    // Shares the userProfileChanged signal, since it is derived from the same map.
    bool hasProfile() const { return !m_userProfile.isEmpty(); }

    void userProfileModelUpdate(const TNUserProfileModel &profile) override;
    void blockAuthotChanged(const QVariantList &list) override;
    // Both friend callbacks only react to changes that concern this page's user, and then ask for
    // the relation again instead of deriving it from the event.
    void imFriendListAdded(const QList<V2TimFriendInfo> &infos) override;
    void imFriendListDeleted(const QStringList &userIDs) override;

    Q_INVOKABLE void scrolled(double offset);
    Q_INVOKABLE void chatToUser();
    Q_INVOKABLE void blockUser();
    Q_INVOKABLE void copuID();
    // Called without an argument it previews the avatar; false selects the background.
    Q_INVOKABLE void showImagePreview(bool isAvatar = true);
    Q_INVOKABLE void openRoles();
    Q_INVOKABLE void openScenes();
    Q_INVOKABLE void editData();
    Q_INVOKABLE void reward();
    // The label of the more menu's one entry.
    Q_INVOKABLE QString blockMenuLabel() const;

signals:
    void isSelfChanged();
    void userProfileChanged();
    void roleListChanged();
    void sceneListChanged();
    void isFriendChanged();
    void isBlockedChanged();
    void signatureExpandedChanged();
    void headerOpacityChanged();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    static QString signedInId();
    void getList();
    void getSceneList();
    void loadProfile();
    void checkFriendShip();
    void applyProfile(const TNUserProfileModel &profile);

    QString m_userID;
    // The route this page was opened from, as given by the opener; chatToUser uses it to decide
    // between a friend request and going back.
    QString m_formPage;
    // True from the moment a block request is sent until its answer arrives. It has no signal, so
    // the page cannot bind to it.
    bool m_blocking = false;
};
