/*
 * Holds the display state of one chat and the scene's character lists, tells its listeners about
 * changes through signals, and stores what must outlast the page. App-wide switches are not copied
 * here: reads and writes go to the TNTODO singleton, whose change signals are relayed. The
 * character lists depend on the scene id and the storyline index, which together form the database
 * key, so both must be set before the lists are loaded or saved. Loading remembers the stored row
 * it found, and saving uses that memory to choose between insert and update. Edits to the lists
 * stay in memory until they are saved.
 */
#include "features/aichat/chat_page/tn_chat2_bot_view_model.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimer>

#include "foundation/shared_preferences.h"
#include "foundation/shared_prefs.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_exp.h"
#include "foundation/tn_logger.h"
#include "foundation/tntodo.h"
#include "models/chat_records.h"
#include "foundation/tn_json.h"

namespace {
// Turns each role into a map with the keys botId, name and avatar and keeps the list's order, so
// the position in the result equals the position in the source list.
QVariantList rolesToVariant(const QList<AiChatRules::SceneRole> &roles)
{
    QVariantList out;
    for (const auto &r : roles)
        out.append(QVariantMap{{QStringLiteral("botId"), r.botId}, {QStringLiteral("name"), r.name},
                               {QStringLiteral("avatar"), r.avatar}});
    return out;
}
}

TnChat2BotViewModel::TnChat2BotViewModel(const QString &id, const QString &type, const QString &avatar,
                                         const QString &showName, QObject *parent)
    : QObject(parent), m_id(id), m_type(type), m_avatar(avatar), m_showName(showName),
      m_isOfficial(AiChatRules::isOfficial(type, id))
{
    // Only the interval is set here. The timer starts in showOrHideCycleText, so the title stays
    // on its first page until the chat is found active.
    m_cycleTimer.setInterval(5000);
    connect(&m_cycleTimer, &QTimer::timeout, this, &TnChat2BotViewModel::flipTitle);
    TNTODO *todo = TNTODO::instance();
    connect(todo, &TNTODO::enterToSendChanged, this, &TnChat2BotViewModel::enterToSendChanged);
    connect(todo, &TNTODO::continueBtnOpenChanged, this, &TnChat2BotViewModel::continueBtnOpenChanged);
    connect(todo, &TNTODO::timeShowChanged, this, &TnChat2BotViewModel::timeShowChanged);
    // A blur change is announced through timeShowChanged as well, so a listener to that signal
    // must expect either setting to have changed.
    connect(todo, &TNTODO::bubbleBlurChanged, this, &TnChat2BotViewModel::timeShowChanged);
}

bool TnChat2BotViewModel::enterToSend() const { return TNTODO::instance()->enterToSend(); }
bool TnChat2BotViewModel::continueBtnOpen() const { return TNTODO::instance()->continueBtnOpen(); }
bool TnChat2BotViewModel::timeShow() const { return TNTODO::instance()->timeShow(); }
bool TnChat2BotViewModel::bubbleBlur() const { return TNTODO::instance()->bubbleBlur(); }
int TnChat2BotViewModel::expLevel() const { return TnExp::getLevel(qint64(m_officialExp)); }
double TnChat2BotViewModel::expProgress() const { return TnExp::getProgress(qint64(m_officialExp)); }
QString TnChat2BotViewModel::expNextThreshold() const { return TnExp::getNextLevelThresholdString(qint64(m_officialExp)); }

void TnChat2BotViewModel::setStoryLineDesc(const QString &v)
{
    // An equal value emits nothing, so setting the same text again does not make bound views
    // update.
    if (m_storyLineDesc != v) {
        m_storyLineDesc = v;
        emit storyLineDescChanged();
    }
}

void TnChat2BotViewModel::setStoryLineIndex(const QString &v)
{
    if (m_storyLineIndex != v) {
        m_storyLineIndex = v;
        emit storyLineIndexChanged();
    }
}

void TnChat2BotViewModel::setStoryLineName(const QString &v)
{
    if (m_storyLineName != v) {
        m_storyLineName = v;
        emit storyLineNameChanged();
    }
}

void TnChat2BotViewModel::setOfficialExp(double v)
{
    if (m_officialExp != v) {
        m_officialExp = v;
        emit officialExpChanged();
    }
}

void TnChat2BotViewModel::setCustomBackgroundPreset(bool v)
{
    if (m_customBackgroundPreset != v) {
        m_customBackgroundPreset = v;
        emit customBackgroundPresetChanged();
    }
}

void TnChat2BotViewModel::setSceneRoles(const QList<AiChatRules::SceneRole> &roles)
{
    // Unlike the text setters this one does not compare, so the signal is emitted on each call,
    // also for an identical list.
    m_sceneRoles = roles;
    emit sceneRolesChanged();
}

void TnChat2BotViewModel::setReplyRoles(const QList<AiChatRules::SceneRole> &roles)
{
    m_replyRoles = roles;
    emit replyRolesChanged();
}

QStringList TnChat2BotViewModel::replyIds() const
{
    // The order is that of the reply list: a character switched on by toggleReplyRole comes last
    // until saveReplyIds puts the list into scene order.
    QStringList ids;
    for (const auto &r : m_replyRoles)
        ids.append(r.botId);
    return ids;
}

QVariantList TnChat2BotViewModel::sceneRolesVariant() const { return rolesToVariant(m_sceneRoles); }
QVariantList TnChat2BotViewModel::replyRolesVariant() const { return rolesToVariant(m_replyRoles); }

void TnChat2BotViewModel::getLocalConfigs()
{
    // "enterToSend", "continueBtnOpen", "bubble_blur" and "time_show" into the app-wide settings.
    TNTODO::instance()->loadChatSettings();
    // This key is shared by all chats, while the preset below carries the chat's id in its key:
    // for id "42" it is "customBackgroundPostprocessing_42". Both fall back to false.
    m_hideBackground = SharedPreferencesTool::getBoolValue(QStringLiteral("hideBackground"), false);
    emit hideBackgroundChanged();
    setCustomBackgroundPreset(
        SharedPreferencesTool::getBoolValue(QStringLiteral("customBackgroundPostprocessing_") + m_id, false));
}

void TnChat2BotViewModel::toggleHideBackground()
{
    m_hideBackground = !m_hideBackground;
    emit hideBackgroundChanged();
    SharedPreferencesTool::putBoolValue(QStringLiteral("hideBackground"), m_hideBackground);
}

void TnChat2BotViewModel::continueBtnOpenSetting()
{
    TNTODO::instance()->saveContinueBtnOpen(!TNTODO::instance()->continueBtnOpen());
}

void TnChat2BotViewModel::toggleEnterToSendSetting()
{
    TNTODO::instance()->saveEnterToSend(!TNTODO::instance()->enterToSend());
}

void TnChat2BotViewModel::canculateIsActive(const QString &dateText, const QDateTime &now)
{
    // The rule returns an optional. When it gives no answer, the timer and the shown title page
    // stay as they are.
    const auto active = AiChatRules::isActive(dateText, now);
    if (active)
        showOrHideCycleText(*active);
}

void TnChat2BotViewModel::showOrHideCycleText(bool active)
{
    if (active) {
        // Starting a running QTimer restarts its interval, so a repeated call puts the next flip a
        // full five seconds away. The current page is kept.
        m_cycleTimer.start();
    } else {
        m_cycleTimer.stop();
        // Going inactive returns to page 0, so the title cannot stay stuck on the alternate page
        // once the flipping has ended.
        m_titlePage = 0;
    }
    emit titlePageChanged();
}

void TnChat2BotViewModel::flipTitle()
{
    m_titlePage = m_titlePage == 0 ? 1 : 0;
    emit titlePageChanged();
}

void TnChat2BotViewModel::getSceneReplyListFromDatabase(const QList<AiChatRules::SceneRole> &roles,
                                                        const QString &userId)
{
    // The user id is kept even when the call returns early because there is no scene id or the
    // role list is empty.
    m_userId = userId;
    if (!m_sceneInfoId || roles.isEmpty())
        return;
    // With scene id "7" and storyline index "2" the key is "7_2". saveReplyIds builds it the same
    // way, and the two must stay equal or saved lists are not found again.
    const QString key = *m_sceneInfoId + QLatin1Char('_') + m_storyLineIndex;
    const auto rows = TNDatabaseService::instance()->getReplyDatas(key);
    if (!rows.ok)
        Log::d(QStringLiteral("_getSceneReplyListFromDatabase  ") + rows.error);
    // When several rows share the key the last one counts. A failed read is logged and then
    // handled like an empty result.
    m_replyRecord = (rows.ok && !rows.value.isEmpty()) ? std::optional(rows.value.last()) : std::nullopt;

    // Returns a pointer into the caller's list, or null for an unknown id. The pointer is only
    // good during this call, so the roles are copied into the new lists.
    auto findRole = [&roles](const QString &id) -> const AiChatRules::SceneRole * {
        for (const auto &r : roles)
            if (r.botId == id)
                return &r;
        return nullptr;
    };
    // The characters of this storyline are rebuilt from scratch, so a storyline switch never
    // keeps the characters of the previous one.
    if (m_replyRecord && !m_replyRecord->replyIds.isEmpty()) {
        // The stored order wins over the order passed in, and ids without a matching role are
        // dropped: roles A, B, C with stored ids C, A, X give the scene C, A.
        QList<AiChatRules::SceneRole> scene;
        for (const QString &id : m_replyRecord->replyIds)
            if (const auto *r = findRole(id))
                scene.append(*r);
        QList<AiChatRules::SceneRole> reply;
        if (!m_replyRecord->openReplyIds.isEmpty()) {
            for (const QString &id : m_replyRecord->openReplyIds)
                if (const auto *r = findRole(id))
                    reply.append(*r);
        } else {
            // Keeps the repliers it held, as far as they belong to this storyline.
            for (const auto &held : m_replyRoles)
                if (findRole(held.botId))
                    reply.append(held);
        }
        setSceneRoles(scene);
        setReplyRoles(reply);
        return;
    }
    // Without a usable record each character passed in belongs to the scene and replies, in the
    // given order.
    setSceneRoles(roles);
    setReplyRoles(roles);
}

void TnChat2BotViewModel::toggleReplyRole(const QString &botId)
{
    // A character that replies is taken out; otherwise it is looked up in the scene and added at
    // the end. An id found in neither list changes nothing and emits nothing.
    for (int i = 0; i < m_replyRoles.size(); ++i) {
        if (m_replyRoles.at(i).botId == botId) {
            m_replyRoles.removeAt(i);
            emit replyRolesChanged();
            return;
        }
    }
    for (const auto &role : m_sceneRoles) {
        if (role.botId == botId) {
            m_replyRoles.append(role);
            emit replyRolesChanged();
            return;
        }
    }
}

void TnChat2BotViewModel::moveSceneRole(int from, int to)
{
    // Only the scene's order changes here. The repliers take it over when saveReplyIds runs.
    setSceneRoles(AiChatRules::moveRow(m_sceneRoles, from, to));
}

bool TnChat2BotViewModel::isReplying(const QString &botId) const
{
    return std::any_of(m_replyRoles.begin(), m_replyRoles.end(), [&](const auto &r) { return r.botId == botId; });
}

void TnChat2BotViewModel::saveReplyIds()
{
    if (!m_sceneInfoId)
        return;
    const QString key = *m_sceneInfoId + QLatin1Char('_') + m_storyLineIndex;
    QStringList replyIds, openIds;
    for (const auto &r : m_sceneRoles)
        replyIds.append(r.botId);
    // The repliers are stored in the order they now reply in (the scene's order), so the chat
    // opens again with the order the user confirmed.
    QList<AiChatRules::SceneRole> ordered;
    // Walking the scene outside and the repliers inside gives scene order: scene B, A, C with
    // repliers A, B yields B, A. A replier that is not in the scene drops out.
    for (const auto &s : m_sceneRoles)
        for (const auto &r : m_replyRoles)
            if (r.botId == s.botId)
                ordered.append(r);
    for (const auto &r : ordered)
        openIds.append(r.botId);
    setReplyRoles(ordered);
    const SLDetailInfoDataBaseModel row{key, replyIds, openIds};
    TNDatabaseService *db = TNDatabaseService::instance();
    // With no remembered row this save inserts, then reads the row back so that the next save
    // updates it instead of inserting a second one.
    if (!m_replyRecord) {
        db->insertSLDetailInfoDataBaseModel(row);
        const auto rows = db->getReplyDatas(key);
        m_replyRecord = (rows.ok && !rows.value.isEmpty()) ? std::optional(rows.value.last()) : std::nullopt;
    } else {
        m_replyRecord = row;
        db->updateSLDetailReplyList(row);
    }
}

std::optional<QJsonObject> TnChat2BotViewModel::exportChatHistory(const QList<AiChatRecord> &messages, const QString &userId,
                                                   const QString &userName)
{
    AiChatRules::TranscriptContext ctx{m_type, m_showName, m_storyLineIndex, m_storyLineName, userId, userName};
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(TNClock::nowMs());
    // Every member the chat fills is text, never absent (a null QString is written as absent).
    const auto text = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    ChatHistoryExportModel record;
    record.id = text(m_id);
    record.chatType = text(m_type);
    record.name = text(m_showName);
    // For the chat type "user" the two storyline members are left unset.
    if (m_type != QLatin1String("user")) {
        record.storyID = text(m_storyLineIndex);
        record.storyLineTitle = text(m_storyLineName);
    }
    record.time = now;
    record.content = text(AiChatRules::transcript(messages, ctx));
    // The id joins the chat id, the export time in milliseconds and a random number from 0 to
    // 999999, so two exports within the same millisecond are still unlikely to collide.
    record.modelID = m_id + QLatin1Char('-') + now.toString(Qt::ISODateWithMs) + QLatin1Char('-')
                     + QString::number(QRandomGenerator::global()->bounded(1000000));
    const TNJson json = record.toJson();
    // One row of the user's database per transcript, on disk before the export is reported.
    const auto row = TNDatabaseService::instance()->addTranscript(record.modelID, TNJsonUtil::toText(json));
    // A failed write yields no object, so the caller can tell that nothing was stored. On success
    // it gets the same JSON that went into the database.
    if (!row.ok) {
        Log::d(QStringLiteral("Transcript not stored: ") + row.error);
        return std::nullopt;
    }
    return TNJsonUtil::toQJson(json).toObject();
}

void TnChat2BotViewModel::onClose()
{
    m_cycleTimer.stop();
}
