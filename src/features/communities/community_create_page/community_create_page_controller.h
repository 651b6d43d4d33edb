#pragma once

// The development page that creates a community: a group of type "Community" with topics, owned
// by the staff account of the settings, with every configured administrator as an administrator.

#include "features/communities/community_admin_common/community_admin.h"
#include "framework/tn_property.h"

class CommunityCreatePageController : public CommunityAdminController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString faceUrl READ faceUrl WRITE setFaceUrl NOTIFY faceUrlChanged)
    Q_PROPERTY(QString communityName READ communityName WRITE setCommunityName NOTIFY communityNameChanged)
    Q_PROPERTY(QString introduction READ introduction WRITE setIntroduction NOTIFY introductionChanged)
    Q_PROPERTY(QString notice READ notice WRITE setNotice NOTIFY noticeChanged)
    Q_PROPERTY(QString joinedText READ joinedText NOTIFY joinedTextChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    TN_PROPERTY(QString, faceUrl, setFaceUrl, QString())
    TN_PROPERTY(QString, communityName, setCommunityName, QString())
    TN_PROPERTY(QString, introduction, setIntroduction, QString())
    TN_PROPERTY(QString, notice, setNotice, QString())
    TN_PROPERTY(QString, joinedText, setJoinedText, QString())
    TN_PROPERTY(bool, saving, setSaving, false)
public:
    explicit CommunityCreatePageController(QObject *parent = nullptr);

    // The members of a new community: the staff owner, then each configured administrator.
    static QList<V2TimGroupMemberFullInfo> memberList();
    Q_INVOKABLE void getJoinedGroupList();
    Q_INVOKABLE void commit();

signals:
    void faceUrlChanged();
    void communityNameChanged();
    void introductionChanged();
    void noticeChanged();
    void joinedTextChanged();
    void savingChanged();
    // The ID of the community made (also written to the debug log).
    void created(const QString &groupID);

protected:
    void onInit() override;
    void onReady() override;
};
