#pragma once

// The editing page of a community (picture link, name, introduction) and its two text pages.
// Each change sends only the field it changes; what the page shows changes once the service has
// taken it, and a refusal is shown with the page left as it was.

#include "features/communities/community_admin_common/community_admin.h"
#include "framework/tn_property.h"
#include "services/message_service.h"

class CommunityInfoEditController : public CommunityAdminController, public MessageHandlerMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(QString groupName READ groupName NOTIFY groupNameChanged)
    Q_PROPERTY(QString introduction READ introduction NOTIFY introductionChanged)
    Q_PROPERTY(QString faceUrl READ faceUrl NOTIFY faceUrlChanged)
    Q_PROPERTY(bool showAvatarLinkInput READ showAvatarLinkInput WRITE setShowAvatarLinkInput NOTIFY showAvatarLinkInputChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    TN_PROPERTY(bool, loaded, setLoaded, false)
    TN_PROPERTY(QString, groupName, setGroupName, QString())
    TN_PROPERTY(QString, introduction, setIntroduction, QString())
    TN_PROPERTY(QString, faceUrl, setFaceUrl, QString())
    TN_PROPERTY(bool, showAvatarLinkInput, setShowAvatarLinkInput, false)
    TN_PROPERTY(bool, saving, setSaving, false)
public:
    explicit CommunityInfoEditController(QObject *parent = nullptr);

    QString groupId() const { return m_groupId; }

    Q_INVOKABLE void toEditCommunityName();
    Q_INVOKABLE void toEditCommunityDesc();
    // The picture link typed beside "save".
    Q_INVOKABLE void chnageCommunityAvatar(const QString &link);
    // Sends one changed field (a fresh record holding only it); the page shows it once taken.
    void sendChange(int changeType, const QString &value);

    void imCommunityInfoChanged(const QString &groupID, const QList<V2TimGroupChangeInfo> &changes) override;

signals:
    void loadedChanged();
    void groupNameChanged();
    void introductionChanged();
    void faceUrlChanged();
    void showAvatarLinkInputChanged();
    void savingChanged();
    // A picture link was taken by the service (the view clears its input).
    void avatarSaved();

protected:
    void onInit() override;
    void onClose() override;

private:
    void getGroupInfo();
    void apply(int changeType, const QString &value);
    QString m_groupId;
};

// The name or introduction page: a text within a byte limit, handed back by "save".
class CommunityTextEditController : public CommunityAdminController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int byteCount READ byteCount NOTIFY textChanged)
    Q_PROPERTY(int maxBytes READ maxBytes CONSTANT)
    Q_PROPERTY(bool multiLine READ multiLine CONSTANT)
    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
    Q_PROPERTY(QString labelKey READ labelKey CONSTANT)
public:
    CommunityTextEditController(const char *argumentKey, int maxBytes, bool multiLine, const char *titleKey,
                                const char *labelKey, QObject *parent);

    QString text() const { return m_text; }
    int byteCount() const;
    int maxBytes() const { return m_maxBytes; }
    bool multiLine() const { return m_multiLine; }
    QString titleKey() const { return m_titleKey; }
    QString labelKey() const { return m_labelKey; }
    // An edit of the field; hands back the text the field keeps (an edit past the limit is dropped).
    Q_INVOKABLE QString editText(const QString &text);
    // Closes the page with the text as typed.
    Q_INVOKABLE virtual void summnit();

signals:
    void textChanged();

protected:
    void onInit() override;

private:
    QString m_argumentKey;
    int m_maxBytes;
    bool m_multiLine;
    QString m_titleKey;
    QString m_labelKey;
    QString m_text;
};

class CommunityInfoEditNameController : public CommunityTextEditController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
public:
    explicit CommunityInfoEditNameController(QObject *parent = nullptr);
};

class CommunityInfoEditDescController : public CommunityTextEditController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
public:
    explicit CommunityInfoEditDescController(QObject *parent = nullptr);
};
