#pragma once

// The community tab: the current community with its topics grouped into sections, the rail of
// joined communities for administrators, the join screen for a user without a community, and the
// per-topic lists of messages that mention or answer the user, handed to the topic chat when the
// topic opens. One controller serves the tab, the join screen, the community information page
// (which sets its do-not-disturb flag) and the topic administration home (which reads its
// sections).

#include <QHash>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "features/communities/common/community_rules.h"
#include "framework/framework_controller.h"
#include "framework/route.h"
#include "framework/tn_property.h"
#include "services/message_service.h"
#include "services/session/user_service.h"

class CommunityHomeController : public FrameworkController, public UserProfileObserver, public MessageHandlerMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root page's binding")
    // 0 error (the joined communities could not be read), 1 join screen, 2 community, 3 not asked yet
    Q_PROPERTY(int tabState READ tabState NOTIFY tabStateChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool isDoNotDisturb READ isDoNotDisturb WRITE setIsDoNotDisturb NOTIFY isDoNotDisturbChanged)
    Q_PROPERTY(int chosenOfficialIndex READ chosenOfficialIndex NOTIFY chosenOfficialIndexChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // The header: the current community's name, picture and ID.
    Q_PROPERTY(QString groupName READ groupName NOTIFY currentGroupChanged)
    Q_PROPERTY(QString groupFaceUrl READ groupFaceUrl NOTIFY currentGroupChanged)
    Q_PROPERTY(QString groupID READ groupID NOTIFY currentGroupChanged)
    // The rail: {groupID, groupName, faceUrl} per joined community.
    Q_PROPERTY(QVariantList railRows READ railRows NOTIFY railRowsChanged)
    Q_PROPERTY(QString userAvatar READ userAvatar NOTIFY userProfileChanged)
    Q_PROPERTY(QString userID READ userID NOTIFY userProfileChanged)
    // The topic list, flat: a section header {kind "section", label, folded, section} followed by
    // its topic rows {kind "topic", topicID, title, timestamp, content, unreadCount, badge} unless folded.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // The join screen's cards: {index, label, chosen}.
    Q_PROPERTY(QVariantList officialCards READ officialCards NOTIFY officialCardsChanged)
    TN_PROPERTY(bool, isAdmin, setIsAdmin, false)
    TN_PROPERTY(int, selectedIndex, setSelectedIndex, 0)
    TN_PROPERTY(bool, isDoNotDisturb, setIsDoNotDisturb, false)
    TN_PROPERTY(int, chosenOfficialIndex, setChosenOfficialIndex, 999)
    TN_PROPERTY(bool, refreshing, setRefreshing, false)
public:
    static constexpr int noOfficialChoice = 999;
    static constexpr int minimumJoinLevel = 3;
    static constexpr int topicCreatedDelayMs = 1000;

    explicit CommunityHomeController(QObject *parent = nullptr);
    ~CommunityHomeController() override;

    // ---- what the other community pages read
    const QList<TopicSection> &topicSections() const { return m_topicSections; }
    const std::optional<V2TimGroupInfo> &currentGroupInfo() const { return m_currentGroupInfo; }
    const QList<V2TimGroupInfo> &groupInfoList() const { return m_groupInfoList; }
    QString currentOfficialGroup() const { return m_currentOfficialGroup; }
    QStringList officialGroupIDs() const { return m_officialGroupIDs; }
    QHash<QString, QStringList> atMeMsgMap() const { return m_atMeMsgMap; }
    QHash<QString, QStringList> replyMeMsgMap() const { return m_replyMeMsgMap; }
    bool isSectionFolded(const QString &label) const { return m_sectionFoldMap.value(label, false); }

    int tabState() const;
    QString groupName() const;
    QString groupFaceUrl() const;
    QString groupID() const;
    QVariantList railRows() const;
    QString userAvatar() const;
    QString userID() const;
    QVariantList rows() const { return m_rows; }
    QVariantList officialCards() const;

    // ---- the tab
    // Reads the group information and the topics of the current community again.
    Q_INVOKABLE void refreshGroupData();
    // A rail cell.
    Q_INVOKABLE void communityClick(int index);
    Q_INVOKABLE void toggleSection(const QString &label);
    // A topic row: zeroes its badge, opens its chat and clears its jump lists once the chat closes.
    Q_INVOKABLE void toTopicChatPage(const QString &topicID);
    // The header's menu button: community information; a community the user left goes.
    Q_INVOKABLE void toCommunityDetaiInfoView();
    Q_INVOKABLE void showCommunityPicture();
    // The error view's button.
    Q_INVOKABLE void reload() { userLogined(); }
    // The join screen came into or out of view.
    Q_INVOKABLE void joinScreenVisibilityChanged();

    // ---- the join screen
    Q_INVOKABLE void chooseOfficial(int index);
    Q_INVOKABLE void showJoinTip();
    void joinGroup();

    // The "分组1" section label of the current language (used to group).
    static QString defaultSectionLabel() { return CommunityRules::defaultSectionLabel(); }

    // ---- session and message events
    void userLogined() override;
    void userProfileModelUpdate(const TNUserProfileModel &profile) override;
    void imRecivedCommunityMessage(const V2TimMessage &message) override;
    void imCommunityInfoChanged(const QString &groupID, const QList<V2TimGroupChangeInfo> &changes) override;
    void imTopicInfoChanged(const QString &groupID, const V2TimTopicInfo &topicInfo) override;
    void imDeletedTipic(const QString &groupID, const QStringList &topicIDList) override;
    void imCreatedNewTopic() override;

    // The delayed re-read after a topic was created, for tests.
    QTimer *topicCreatedTimer() { return &m_topicCreatedTimer; }

signals:
    void tabStateChanged();
    void isAdminChanged();
    void selectedIndexChanged();
    void isDoNotDisturbChanged();
    void chosenOfficialIndexChanged();
    void refreshingChanged();
    void currentGroupChanged();
    void railRowsChanged();
    void userProfileChanged();
    void rowsChanged();
    void officialCardsChanged();
    // The sections changed (regrouped, a topic replaced, added or removed).
    void topicSectionsChanged();
    // A refresh, a rail tap or a topic re-read has ended (the pull-to-refresh completes).
    void refreshFinished();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    V2TIMManager *client() const;
    QString selfID() const;
    bool computeIsAdmin() const;
    void setCurrentGroupInfo(const std::optional<V2TimGroupInfo> &info);
    void setGroupInfoList(const QList<V2TimGroupInfo> &list);
    void setTopicSections(const QList<TopicSection> &sections);
    void rebuildRows();
    void clearDatas();
    // The steps of the refresh; each calls `done` when its answer is in (or dropped).
    void getGroupInfo(quint64 generation, std::function<void()> done);
    void getTopicInfoList(std::function<void()> done = {});
    void checkMute();
    void finishRefresh(quint64 generation);
    void checkUnreadNotifacationCount(const QString &topicID);
    // Finds a topic by ID: section and index, or {-1, -1}.
    QPair<int, int> findTopic(const QString &topicID) const;

    std::optional<TNUserProfileModel> m_userProfile;
    std::optional<V2TimGroupInfo> m_currentGroupInfo;
    QList<V2TimGroupInfo> m_groupInfoList;
    QList<TopicSection> m_topicSections;
    QHash<QString, bool> m_sectionFoldMap;
    QHash<QString, QStringList> m_atMeMsgMap;
    QHash<QString, QStringList> m_replyMeMsgMap;
    QString m_currentOfficialGroup;
    QStringList m_officialGroupIDs;
    QVariantList m_rows;
    // Every refresh, rail tap and topic re-read takes a new number; an answer that carries an
    // older one than the latest is dropped, so an older answer never lands over a newer one.
    quint64 m_refreshGeneration = 0;
    quint64 m_topicGeneration = 0;
    bool m_joining = false;
    QTimer m_topicCreatedTimer;
};

// The tab's controller lives as long as the root page; "/community-home" shows the same one.
RouteBinding communityHomeBinding();
