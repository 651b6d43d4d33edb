#pragma once

// Creates a topic in a community, renames one, or deletes it; the page hands the topic back
// (a deleted one marked "Deleted").

#include "features/communities/community_admin_common/community_admin.h"
#include "foundation/tn_text_limit.h"
#include "framework/tn_property.h"

class CommunityCreateTopicController : public CommunityAdminController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // The name's length in UTF-8 bytes (the field holds at most 50).
    Q_PROPERTY(int nameBytes READ nameBytes NOTIFY nameChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    TN_PROPERTY(QString, name, setName, QString())
    TN_PROPERTY(bool, saving, setSaving, false)
public:
    explicit CommunityCreateTopicController(QObject *parent = nullptr);

    QString groupId() const { return m_groupId; }
    int nameBytes() const { return TNTextLimit::utf8Length(m_name); }
    // A topic was handed in (the delete button shows).
    bool isEditing() const { return m_received; }
    QString title() const;
    Q_INVOKABLE void save();
    Q_INVOKABLE void showDeletWarning();
    void deleteTopic();

signals:
    void nameChanged();
    void savingChanged();

protected:
    void onInit() override;

private:
    QString m_groupId;
    bool m_received = false;
    V2TimTopicInfo m_topic;
};
