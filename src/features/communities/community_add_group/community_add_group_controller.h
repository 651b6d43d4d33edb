#pragma once

// A new topic section: its name, whether its topics are muted for everyone, and the topics
// created for it here; "create" writes the section into each of those topics.

#include <QVariantList>

#include "features/communities/community_admin_common/community_admin.h"
#include "foundation/tn_text_limit.h"
#include "framework/tn_property.h"

class CommunityAddGroupController : public CommunityAdminController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // The name's length in UTF-8 bytes (the field holds at most 50).
    Q_PROPERTY(int nameBytes READ nameBytes NOTIFY nameChanged)
    Q_PROPERTY(QVariantList topicList READ topicList NOTIFY topicListChanged)
    Q_PROPERTY(bool isAllMute READ isAllMute NOTIFY isAllMuteChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    TN_PROPERTY(QString, name, setName, QString())
    TN_PROPERTY(QVariantList, topicList, setTopicList, QVariantList())
    TN_PROPERTY(bool, isAllMute, setIsAllMute, false)
    TN_PROPERTY(int, selectedIndex, setSelectedIndex, 0)
    TN_PROPERTY(bool, saving, setSaving, false)
public:
    explicit CommunityAddGroupController(QObject *parent = nullptr);

    QString groupId() const { return m_groupId; }
    int nameBytes() const { return TNTextLimit::utf8Length(m_name); }
    Q_INVOKABLE void toAddTopic();
    Q_INVOKABLE void toEditGroup(int index);
    Q_INVOKABLE void changeAllMute();
    Q_INVOKABLE void commit();
    // What a topic page handed back for the row at index (-1: a new topic).
    void applyTopicResult(int index, const QVariant &result);

signals:
    void nameChanged();
    void topicListChanged();
    void isAllMuteChanged();
    void selectedIndexChanged();
    void savingChanged();

protected:
    void onInit() override;

private:
    void commitFrom(int index);
    QString m_groupId;
};
