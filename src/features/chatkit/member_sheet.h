#pragma once

// The sheet that opens on a member of a group or community: picture, name, manager badge and
// signature, and, depending on who looks at whom, the profile, blocking, muting, an identity tag,
// and chatting or asking to be friends. Giving or clearing an identity tag writes the member's
// custom info "identity" and the group attribute "UserInfoChange".

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_property.h"

class TNMessageManager;

class MemberSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by a chat")
    Q_PROPERTY(QString faceUrl READ faceUrl CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString userID READ userID CONSTANT)
    Q_PROPERTY(bool isSelf READ isSelf CONSTANT)
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY isBlockedChanged)
    Q_PROPERTY(bool isFriend READ isFriend NOTIFY isFriendChanged)
    Q_PROPERTY(QString signature READ signature NOTIFY signatureChanged)
    Q_PROPERTY(bool isTargetManager READ isTargetManager NOTIFY isTargetManagerChanged)
    Q_PROPERTY(bool isTargetOwner READ isTargetOwner NOTIFY isTargetOwnerChanged)
    Q_PROPERTY(bool isViewerManager READ isViewerManager NOTIFY isViewerManagerChanged)
    Q_PROPERTY(bool showIdentityRow READ showIdentityRow NOTIFY showIdentityRowChanged)
    Q_PROPERTY(bool hasIdentity READ hasIdentity NOTIFY hasIdentityChanged)
    TN_PROPERTY(bool, isBlocked, setIsBlocked, false)
    TN_PROPERTY(bool, isFriend, setIsFriend, false)
    TN_PROPERTY(QString, signature, setSignature, QString())
    TN_PROPERTY(bool, isTargetManager, setIsTargetManager, false)
    TN_PROPERTY(bool, isTargetOwner, setIsTargetOwner, false)
    TN_PROPERTY(bool, isViewerManager, setIsViewerManager, false)
    TN_PROPERTY(bool, showIdentityRow, setShowIdentityRow, false)
    TN_PROPERTY(bool, hasIdentity, setHasIdentity, false)
public:
    struct Target {
        QString faceUrl;
        QString name;
        QString groupID;
        QString userID;
        QString topicID;
    };

    MemberSheet(const Target &target, TNMessageManager *manager, QObject *parent = nullptr);

    // Opens the sheet over the window; the sheet's state lives until it closes.
    static MemberSheet *show(const Target &target, TNMessageManager *manager);

    QString faceUrl() const { return m_target.faceUrl; }
    QString name() const { return m_target.name.isEmpty() ? m_target.userID : m_target.name; }
    QString userID() const { return m_target.userID; }
    bool isSelf() const { return m_isSelf; }
    // groupID when given, else topicID.
    QString targetGroup() const { return m_target.groupID.isEmpty() ? m_target.topicID : m_target.groupID; }

    // The four lookups, at once.
    void load();
    Q_INVOKABLE void openProfile();
    Q_INVOKABLE void toggleBlock();
    Q_INVOKABLE void openMute();
    // The identity switch: on asks for the tag (cancel puts the switch back), off clears it.
    Q_INVOKABLE void changeIdentity(bool on);
    void commitIdentity(const QString &identity, std::function<void(bool)> done = {});
    Q_INVOKABLE void chat();

    int sheetId() const { return m_sheetId; }
    void setSheetId(int id) { m_sheetId = id; }

signals:
    void isBlockedChanged();
    void isFriendChanged();
    void signatureChanged();
    void isTargetManagerChanged();
    void isTargetOwnerChanged();
    void isViewerManagerChanged();
    void showIdentityRowChanged();
    void hasIdentityChanged();
    // The identity was written (true) or could not be (false).
    void identityCommitted(bool ok);

private:
    void closeSheet();
    void readBlocked();

    Target m_target;
    QPointer<TNMessageManager> m_manager;
    bool m_isSelf = false;
    bool m_blocking = false;
    int m_sheetId = 0;
};
