#pragma once

// The topic administration home: the community's sections and topics as the community tab groups
// them, each section folded or open on this page only; a topic opens its management page.

#include <QHash>
#include <QPointer>
#include <QVariantList>

#include "features/communities/common/community_rules.h"
#include "features/communities/community_admin_common/community_admin.h"
#include "framework/tn_property.h"

class CommunityHomeController;

class TopicManagementHomeController : public CommunityAdminController, public MessageHandlerMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    // Flat: a section header {kind "section", label, folded} followed by its topic rows
    // {kind "topic", topicID, title} unless folded.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    TN_PROPERTY(bool, loaded, setLoaded, false)
public:
    explicit TopicManagementHomeController(QObject *parent = nullptr);

    QString groupId() const { return m_groupId; }
    QVariantList rows() const { return m_rows; }
    const QList<TopicSection> &sections() const { return m_sections; }

    Q_INVOKABLE void toggleSection(const QString &label);
    Q_INVOKABLE void toEditTopic(const QString &topicID);
    Q_INVOKABLE void toAddGroup();

    void imTopicInfoChanged(const QString &groupID, const V2TimTopicInfo &topic) override;
    void imDeletedTipic(const QString &groupID, const QStringList &topicIDs) override;
    void imCreatedNewTopic() override;

signals:
    void rowsChanged();
    void loadedChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    // The tab's controller when it shows this community; null otherwise.
    CommunityHomeController *home() const;
    void followHome();
    void loadOwn();
    void setSections(const QList<TopicSection> &sections);
    void rebuildRows();

    QString m_groupId;
    QPointer<CommunityHomeController> m_home;
    bool m_ownLoad = false;
    quint64 m_loadGeneration = 0;
    QList<TopicSection> m_sections;
    QHash<QString, bool> m_folded;
    QVariantList m_rows;
};
