// The community tab's controller: its life, what the views read, the refresh, the tab's controls and
// the join screen. The session and messaging events are in community_home_events.cpp.

#include "features/communities/community_home/community_home_controller.h"

#include <QPointer>

#include "features/chatkit/community_chat_state.h"
#include "foundation/language.h"
#include "foundation/tn_exp.h"
#include "foundation/tn_logger.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "network/app_config.h"
#include "services/link/im_failure_text.h"
#include "services/link/ui_port.h"
#include "services/tn_message_manager.h"

namespace {
QString t(const char *key)
{
    return LanguageConfig::translate(QString::fromUtf8(key));
}
}

CommunityHomeController::CommunityHomeController(QObject *parent)
    : FrameworkController(parent)
{
    m_officialGroupIDs = AppConfig::instance().officialCommunityIds();
    m_topicCreatedTimer.setSingleShot(true);
    m_topicCreatedTimer.setInterval(topicCreatedDelayMs);
    connect(&m_topicCreatedTimer, &QTimer::timeout, this, [this] { getTopicInfoList(); });
    connect(LanguageConfig::instance(), &LanguageConfig::localeChanged, this, [this] {
        // The default section's label is in the interface language.
        setTopicSections(m_topicSections);
        emit officialCardsChanged();
    });
}

CommunityHomeController::~CommunityHomeController()
{
    if (Userservice::instance())
        Userservice::instance()->removeObserver(this);
}

V2TIMManager *CommunityHomeController::client() const
{
    return TNMessageService::imManager();
}

QString CommunityHomeController::selfID() const
{
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->ID : QString();
}

bool CommunityHomeController::computeIsAdmin() const
{
    const QString me = selfID();
    return !me.isEmpty() && AppConfig::instance().adminIds().contains(me);
}

// ---- life

void CommunityHomeController::onInit()
{
    Userservice *session = Userservice::instance();
    session->addObserver(this, this);
    setIsAdmin(computeIsAdmin());
    TNMessageService::instance()->addMessageObserver(this);
    m_userProfile = session->userProfileModel();
    emit userProfileChanged();
    connect(session, &Userservice::joinedCommunityCodeChanged, this, &CommunityHomeController::tabStateChanged);
    connect(session, &Userservice::joinedCommunityIdsChanged, this, [this] {
        emit tabStateChanged();
        joinScreenVisibilityChanged();
    });
    // A topic the user reads (also one uncovered again when a chat opened over it closes) counts
    // nothing unread any more.
    connect(TNMessageManager::instance(), &TNMessageManager::conversationRead, this, [this](const QString &type, const QString &id) {
        if (type != QLatin1String("group"))
            return;
        const auto [s, i] = findTopic(id);
        if (s < 0 || m_topicSections.at(s).topics.at(i).unreadCount == 0)
            return;
        QList<TopicSection> sections = m_topicSections;
        sections[s].topics[i].unreadCount = 0;
        setTopicSections(sections);
    });
}

void CommunityHomeController::onReady()
{
    const QStringList joined = Userservice::instance()->joinedCommunityIds();
    if (joined.isEmpty())
        return;
    m_currentOfficialGroup = joined.value(qBound(0, selectedIndex(), int(joined.size()) - 1));
    refreshGroupData();
}

void CommunityHomeController::onClose()
{
    m_topicCreatedTimer.stop();
    TNMessageService::instance()->removeMessageObserver(this);
    Userservice::instance()->removeObserver(this);
}

// ---- what the view reads

int CommunityHomeController::tabState() const
{
    const Userservice *session = Userservice::instance();
    const int code = session->joinedCommunityCode();
    if (code != 0 && code != 999)
        return 0;
    if (!session->joinedCommunityIds().isEmpty())
        return 2;
    // Before the first answer nothing is known yet: the join screen waits for it.
    return code == 999 ? 3 : 1;
}

QString CommunityHomeController::groupName() const
{
    return m_currentGroupInfo ? m_currentGroupInfo->groupName : QString();
}

QString CommunityHomeController::groupFaceUrl() const
{
    return m_currentGroupInfo ? m_currentGroupInfo->faceUrl : QString();
}

QString CommunityHomeController::groupID() const
{
    return m_currentGroupInfo ? m_currentGroupInfo->groupID : QString();
}

QVariantList CommunityHomeController::railRows() const
{
    QVariantList rows;
    for (const V2TimGroupInfo &info : m_groupInfoList)
        rows.append(QVariantMap{{QStringLiteral("groupID"), info.groupID},
                                {QStringLiteral("groupName"), info.groupName},
                                {QStringLiteral("faceUrl"), info.faceUrl}});
    return rows;
}

QString CommunityHomeController::userAvatar() const
{
    return m_userProfile ? m_userProfile->avatar : QString();
}

QString CommunityHomeController::userID() const
{
    return m_userProfile ? m_userProfile->ID : QString();
}

QVariantList CommunityHomeController::officialCards() const
{
    QVariantList cards;
    for (int index : CommunityRules::offeredOfficialIndices(LanguageUtil::languageCode()))
        cards.append(QVariantMap{{QStringLiteral("index"), index},
                                 {QStringLiteral("label"), CommunityRules::officialLabel(index)},
                                 {QStringLiteral("chosen"), index == chosenOfficialIndex()}});
    return cards;
}

void CommunityHomeController::setCurrentGroupInfo(const std::optional<V2TimGroupInfo> &info)
{
    m_currentGroupInfo = info;
    emit currentGroupChanged();
}

void CommunityHomeController::setGroupInfoList(const QList<V2TimGroupInfo> &list)
{
    m_groupInfoList = list;
    emit railRowsChanged();
}

void CommunityHomeController::setTopicSections(const QList<TopicSection> &sections)
{
    m_topicSections = sections;
    rebuildRows();
    emit topicSectionsChanged();
}

void CommunityHomeController::rebuildRows()
{
    QVariantList rows;
    for (int s = 0; s < m_topicSections.size(); ++s) {
        const TopicSection &section = m_topicSections.at(s);
        const bool folded = isSectionFolded(section.label);
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("section")},
                                {QStringLiteral("label"), section.label},
                                {QStringLiteral("folded"), folded},
                                {QStringLiteral("section"), s}});
        if (folded)
            continue;
        for (const V2TimTopicInfo &topic : section.topics) {
            const qint64 timestamp = topic.lastMessage ? topic.lastMessage->timestamp.value_or(0) : 0;
            rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("topic")},
                                    {QStringLiteral("topicID"), topic.topicID},
                                    {QStringLiteral("title"), topic.topicName},
                                    {QStringLiteral("timestamp"), timestamp},
                                    {QStringLiteral("content"), CommunityRules::contentFromMsg(topic.lastMessage)},
                                    {QStringLiteral("unreadCount"), topic.unreadCount},
                                    {QStringLiteral("badge"), CommunityRules::badgeText(topic.unreadCount)},
                                    {QStringLiteral("section"), s}});
        }
    }
    if (rows == m_rows)
        return;
    m_rows = rows;
    emit rowsChanged();
}

void CommunityHomeController::clearDatas()
{
    setCurrentGroupInfo(std::nullopt);
    setTopicSections({});
}

// ---- the refresh

void CommunityHomeController::refreshGroupData()
{
    const quint64 generation = ++m_refreshGeneration;
    if (m_currentOfficialGroup.isEmpty()) {
        finishRefresh(generation);
        return;
    }
    setRefreshing(true);
    QPointer<CommunityHomeController> self(this);
    getGroupInfo(generation, [self, generation] {
        if (!self)
            return;
        self->getTopicInfoList([self, generation] {
            if (!self)
                return;
            self->checkMute();
            self->finishRefresh(generation);
        });
    });
}

void CommunityHomeController::finishRefresh(quint64 generation)
{
    if (generation != m_refreshGeneration)
        return; // a newer refresh is under way and ends it
    setRefreshing(false);
    emit refreshFinished();
}

void CommunityHomeController::getGroupInfo(quint64 generation, std::function<void()> done)
{
    const QStringList ids = isAdmin() ? Userservice::instance()->joinedCommunityIds() : QStringList{m_currentOfficialGroup};
    client()->getGroupManager()->getGroupsInfo(ids, [this, generation, done](const V2TimValueCallback<QList<V2TimGroupInfoResult>> &r) {
        if (generation != m_refreshGeneration)
            return; // an older refresh's answer: the newer one decides
        QList<V2TimGroupInfo> infos;
        for (const V2TimGroupInfoResult &result : r.data.value_or(QList<V2TimGroupInfoResult>())) {
            if (result.groupInfo)
                infos.append(*result.groupInfo);
        }
        if (!infos.isEmpty()) {
            // The header and the topics follow one community: the current one when the answer
            // holds it, else the entry at the (clamped) selected place, which becomes current.
            int index = -1;
            for (int i = 0; i < infos.size(); ++i) {
                if (infos.at(i).groupID == m_currentOfficialGroup) {
                    index = i;
                    break;
                }
            }
            if (index < 0) {
                index = qMin(selectedIndex(), int(infos.size()) - 1);
                m_currentOfficialGroup = infos.at(index).groupID;
            }
            setSelectedIndex(index);
            setGroupInfoList(infos);
            setCurrentGroupInfo(infos.at(index));
        }
        done();
    }, this);
}

void CommunityHomeController::getTopicInfoList(std::function<void()> done)
{
    const quint64 generation = ++m_topicGeneration;
    const QString group = m_currentOfficialGroup;
    if (group.isEmpty()) {
        setTopicSections({});
        if (done)
            done();
        return;
    }
    client()->getGroupManager()->getTopicInfoList(group, {}, [this, generation, group, done](const V2TimValueCallback<QList<V2TimTopicInfoResult>> &r) {
        // Only the newest request for the current community lands.
        if (generation == m_topicGeneration && group == m_currentOfficialGroup) {
            QList<V2TimTopicInfo> topics;
            if (r.code == ImCode::ok) {
                for (const V2TimTopicInfoResult &result : r.data.value_or(QList<V2TimTopicInfoResult>())) {
                    if (result.topicInfo)
                        topics.append(*result.topicInfo);
                }
            }
            setTopicSections(CommunityRules::_groupByCustomString(topics));
        }
        if (done)
            done();
    }, this);
}

void CommunityHomeController::checkMute()
{
    if (const std::optional<bool> value = CommunityRules::readDoNotDisturb(m_currentOfficialGroup))
        setIsDoNotDisturb(*value);
}

// ---- the tab's controls

void CommunityHomeController::communityClick(int index)
{
    if (index < 0 || index >= m_groupInfoList.size())
        return;
    const quint64 generation = ++m_refreshGeneration;
    const V2TimGroupInfo group = m_groupInfoList.at(index);
    setSelectedIndex(index);
    m_currentOfficialGroup = group.groupID;
    setCurrentGroupInfo(group);
    setRefreshing(true);
    QPointer<CommunityHomeController> self(this);
    getTopicInfoList([self, generation] {
        if (!self)
            return;
        self->checkMute();
        self->finishRefresh(generation);
    });
}

void CommunityHomeController::toggleSection(const QString &label)
{
    m_sectionFoldMap.insert(label, !isSectionFolded(label));
    rebuildRows();
}

QPair<int, int> CommunityHomeController::findTopic(const QString &topicID) const
{
    for (int s = 0; s < m_topicSections.size(); ++s) {
        const QList<V2TimTopicInfo> &topics = m_topicSections.at(s).topics;
        for (int i = 0; i < topics.size(); ++i) {
            if (topics.at(i).topicID == topicID)
                return {s, i};
        }
    }
    return {-1, -1};
}

void CommunityHomeController::toTopicChatPage(const QString &topicID)
{
    const auto [s, i] = findTopic(topicID);
    if (s < 0)
        return;
    QList<TopicSection> sections = m_topicSections;
    V2TimTopicInfo &topic = sections[s].topics[i];
    topic.unreadCount = 0;
    setTopicSections(sections);

    CommunityChatConfig config;
    config.groupID = m_currentGroupInfo ? m_currentGroupInfo->groupID : m_currentOfficialGroup;
    config.topicID = topic.topicID;
    config.topicName = topic.topicName;
    config.faceUrl = m_currentGroupInfo ? m_currentGroupInfo->faceUrl : QString();
    config.isAllMute = (m_currentGroupInfo && m_currentGroupInfo->isAllMuted) || topic.isAllMute;
    if (m_atMeMsgMap.contains(topicID))
        config.atMeMsgIDs = m_atMeMsgMap.value(topicID);
    if (m_replyMeMsgMap.contains(topicID))
        config.replyMeMsgIDs = m_replyMeMsgMap.value(topicID);

    Navigator::instance()->toNamed(QStringLiteral("/community-chat-page"),
                                   QVariantMap{{QStringLiteral("community_chat_config"), config.toVariant()}},
                                   [this, topicID](const QVariant &) {
                                       m_replyMeMsgMap.insert(topicID, {});
                                       m_atMeMsgMap.insert(topicID, {});
                                       if (TNMessageService::instance()->announcementTopicIDs().contains(topicID))
                                           checkUnreadNotifacationCount(topicID);
                                   },
                                   this);
}

void CommunityHomeController::checkUnreadNotifacationCount(const QString &topicID)
{
    // The section is found again by the topic's ID: a refresh or a deletion while the chat was
    // open may have moved it.
    const int s = findTopic(topicID).first;
    if (s < 0)
        return;
    bool unread = false;
    for (const V2TimTopicInfo &topic : m_topicSections.at(s).topics)
        unread = unread || topic.unreadCount > 0;
    TNMessageService::instance()->setUnreadAnnouncementCount(unread ? 1 : 0);
}

void CommunityHomeController::toCommunityDetaiInfoView()
{
    const QString id = m_currentGroupInfo ? m_currentGroupInfo->groupID : m_currentOfficialGroup;
    if (id.isEmpty())
        return;
    Navigator::instance()->toNamed(QStringLiteral("/community-info"), QVariantMap{{QStringLiteral("groupID"), id}},
                                   [this, id](const QVariant &result) {
                                       if (result.toString() != id)
                                           return;
                                       QList<V2TimGroupInfo> rest = m_groupInfoList;
                                       rest.removeIf([&](const V2TimGroupInfo &g) { return g.groupID == id; });
                                       setGroupInfoList(rest);
                                       Userservice *session = Userservice::instance();
                                       QStringList joined = session->joinedCommunityIds();
                                       joined.removeAll(id);
                                       if (!rest.isEmpty()) {
                                           session->setJoinedCommunityIds(joined);
                                           communityClick(0);
                                           return;
                                       }
                                       m_currentOfficialGroup.clear();
                                       clearDatas();
                                       session->setJoinedCommunityIds({});
                                   },
                                   this);
}

void CommunityHomeController::showCommunityPicture()
{
    const QString face = groupFaceUrl();
    Navigator::instance()->toNamed(QStringLiteral("/image-preview"),
                                   QVariantMap{{QStringLiteral("image_Url"), face},
                                               {QStringLiteral("hero_Key"), QStringLiteral("communiti_") + face}});
}

void CommunityHomeController::joinScreenVisibilityChanged()
{
    const QStringList joined = Userservice::instance()->joinedCommunityIds();
    if (joined.isEmpty() || m_currentGroupInfo)
        return;
    setSelectedIndex(0);
    m_currentOfficialGroup = joined.first();
    refreshGroupData();
}

// ---- the join screen

void CommunityHomeController::chooseOfficial(int index)
{
    if (!CommunityRules::offeredOfficialIndices(LanguageUtil::languageCode()).contains(index))
        return;
    setChosenOfficialIndex(index);
    emit officialCardsChanged();
}

void CommunityHomeController::showJoinTip()
{
    QPointer<CommunityHomeController> self(this);
    UiPort::instance()->confirm(TNConfirm{t("warning"), t("joinTip"), t("cancel"), t("ack"), true},
                                [self](bool confirmed, UiPort::Closer close) {
                                    close();
                                    if (confirmed && self)
                                        self->joinGroup();
                                });
}

void CommunityHomeController::joinGroup()
{
    if (m_joining)
        return;
    const int index = chosenOfficialIndex();
    const QString groupID = m_officialGroupIDs.value(index);
    if (!CommunityRules::offeredOfficialIndices(LanguageUtil::languageCode()).contains(index) || groupID.isEmpty()) {
        // Nothing chosen (or nothing configured for the choice): no call goes out.
        UiPort::instance()->toast(t("chooseACommunity"));
        return;
    }
    m_joining = true;
    const UiPort::Closer closeLoading = UiPort::instance()->showLoading();
    Userservice::instance()->requestUserAssetsModel(this, [this, groupID, closeLoading](const TNRespones<TNUserAssertsModel> &r) {
        if (!r.isSuccess) {
            m_joining = false;
            UiPort::instance()->requestErrorTip(closeLoading, r.error.isEmpty() ? t("error_occurred_please_retry") : r.error);
            return;
        }
        bool readable = false;
        const qint64 exp = r.data ? r.data->exp.toLongLong(&readable) : 0;
        if (TnExp::getLevel(readable ? exp : 0) < minimumJoinLevel) {
            m_joining = false;
            closeLoading();
            UiPort::instance()->toast(t("unlockCommunityTip"));
            return;
        }
        client()->joinGroup(groupID, QStringLiteral("hello"), [this, groupID, closeLoading](const V2TimCallback &joined) {
            m_joining = false;
            if (joined.code != ImCode::ok) {
                Log::d(QStringLiteral("joinGroupRes  %1 - %2").arg(joined.code).arg(joined.desc));
                closeLoading();
                UiPort::instance()->toast(ImFailureText::forUser(joined.code, joined.desc));
                return;
            }
            UiPort::instance()->toast(t("community_join_success"));
            m_currentOfficialGroup = groupID;
            setCurrentGroupInfo(std::nullopt);
            setSelectedIndex(0);
            Userservice *session = Userservice::instance();
            QStringList ids = session->joinedCommunityIds();
            ids.removeAll(groupID);
            ids.prepend(groupID);
            session->setJoinedCommunityIds(ids);
            refreshGroupData();
            closeLoading();
        }, this);
    });
}

RouteBinding communityHomeBinding()
{
    return RouteBinding{
        [] {
            Registry &registry = Registry::instance();
            const quint64 owner = registry.currentOwner();
            registry.setCurrentOwner(0);
            registry.lazyPut<CommunityHomeController>();
            registry.setCurrentOwner(owner);
        },
        [] { return static_cast<QObject *>(Registry::instance().find<CommunityHomeController>()); },
    };
}
