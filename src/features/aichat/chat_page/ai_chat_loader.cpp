/*
 * Loads what the chat page shows: storyline, stage or scene details, model name, experience and
 * message history. The storyline comes first, as it sets the index that the detail and history
 * requests send, and its answer starts the request that suits the chat's type. Results go to the
 * view model, this object's own properties and the message list. Answers can arrive late, so
 * callbacks check that the loader still lives and, where a newer load may have overtaken them,
 * compare a generation number or the storyline index. setViewModel has to come before the loads.
 */
#include "features/aichat/chat_page/ai_chat_loader.h"

#include "services/tn_message_manager.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "features/aichat/common/aichat_queries.h"
#include "foundation/language.h"
#include "foundation/tn_logger.h"
#include "foundation/tn_json.h"
#include "services/link/ui_port.h"

namespace {
QString tr_(const char *key)
{
    return LanguageConfig::translate(QLatin1String(key));
}

// A number from a JSON value or numeric text, with a default.
double numberOr(const QJsonValue &v, double fallback)
{
    if (v.isDouble())
        return v.toDouble();
    // Text counts when it is wholly a number: " 1.5 " gives 1.5, while "abc" and "" fail the
    // conversion and end at the fallback, as do null and a missing field.
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return fallback;
}
}

AiChatLoader::AiChatLoader(QObject *page, AiChatMessageList *messages, QObject *parent)
    : QObject(parent), m_page(page), m_messages(messages)
{
}

void AiChatLoader::setViewModel(TnChat2BotViewModel *viewModel)
{
    m_viewModel = viewModel;
}

void AiChatLoader::getSkinAndStoryLine(std::function<void()> done)
{
    // Each call outdates the ones before it. If a second call raises the counter from 1 to 2 while
    // the first is under way, the first answer still carries 1 and is dropped, and its done is not
    // called.
    const int generation = ++m_storylineGeneration;
    QPointer<AiChatLoader> self(this);
    AiChatQueries::storyline(m_viewModel->kindCode(), m_viewModel->id(), m_page,
        [self, generation, done](const TNRespones<> &r) {
            if (!self || generation != self->m_storylineGeneration)
                return;
            if (!r.isSuccess)
                AiChatQueries::showError(r);
            else
                self->applyStorylineAnswer(r.json.value_or(QJsonObject()));
            // Runs after a failed request too, so a caller can end its waiting state here in both
            // cases.
            if (done)
                done();
        });
}

void AiChatLoader::applyStorylineAnswer(const QJsonObject &json)
{
    const QJsonValue index = json.value(QStringLiteral("index"));
    // The index is taken over before any further request starts, because those read it back from
    // the view model. An absent or null index leaves the present one.
    if (!index.isUndefined() && !index.isNull())
        m_viewModel->setStoryLineIndex(TNJsonUtil::textForm(index));
    // A scene fetches its roles and then its history, and a bot that is not official its storyline
    // details. For an official one the stage request below does this work.
    const QString type = m_viewModel->type();
    if (type == QLatin1String("scene"))
        getSceneData();
    else if (type == QLatin1String("bot") && !m_viewModel->isOfficial())
        getStoryLineDetailInfo();
    if (m_viewModel->isOfficial()) {
        initialOfficialBotSpineInfo();
        // Until the animated stage stands, the storyline's picture takes its place.
        const QJsonValue bg = json.value(QStringLiteral("bg"));
        if (bg.isString())
            setBgImageUrl(bg.toString());
    } else {
        const QJsonValue bg = json.value(QStringLiteral("bg"));
        const QJsonValue name = json.value(QStringLiteral("name"));
        // Picture and name are applied together or not at all, so one storyline's picture never
        // appears under another's name.
        if (bg.isString() && name.isString()) {
            setBgImageUrl(bg.toString());
            m_viewModel->setStoryLineName(name.toString());
        }
    }
    emit storylineApplied();
}

void AiChatLoader::getStoryLineDetailInfo()
{
    // The index marks the request: if the storyline has changed by the time the answer comes, the
    // answer is dropped. A failure here is silent and keeps the old description.
    const QString index = m_viewModel->storyLineIndex();
    QPointer<AiChatLoader> self(this);
    AiChatQueries::customInfo(m_viewModel->id(), index, m_page, [self, index](const TNRespones<> &r) {
            if (!self || !r.isSuccess || index != self->m_viewModel->storyLineIndex())
                return;
            const QJsonObject info = r.json.value_or(QJsonObject()).value(QStringLiteral("info")).toObject();
            // A missing or non-text description clears the old one, so the former storyline's text
            // does not linger.
            const QJsonValue desc = info.value(QStringLiteral("Desc"));
            self->m_viewModel->setStoryLineDesc(desc.isString() ? desc.toString() : QString());
            self->m_viewModel->canculateIsActive(info.value(QStringLiteral("Date_Active")).toString());
            Log::d(QStringLiteral("skin -- ") + index);
        });
}

void AiChatLoader::initialOfficialBotSpineInfo()
{
    // As with the details, an answer for a storyline that is no longer current is dropped, its
    // error message included.
    const QString index = m_viewModel->storyLineIndex();
    QPointer<AiChatLoader> self(this);
    AiChatQueries::officialStage(m_viewModel->id(), index, m_page,
        [self, index](const TNRespones<> &r) {
            if (!self || index != self->m_viewModel->storyLineIndex())
                return;
            if (!r.isSuccess) {
                AiChatQueries::showError(r);
                return;
            }
            const QJsonObject info = r.json.value_or(QJsonObject()).value(QStringLiteral("info")).toObject();
            // Every stage value is set anew, with defaults for missing ones: empty texts, position
            // 0 and scale 1. Nothing of the previous storyline's stage is carried over.
            self->setSpineAtlas(info.value(QStringLiteral("spineAtlas")).toString());
            self->setSpineSkelon(info.value(QStringLiteral("spineSkelon")).toString());
            self->setSpineX(numberOr(info.value(QStringLiteral("x")), 0));
            self->setSpineY(numberOr(info.value(QStringLiteral("y")), 0));
            self->setSpineScale(numberOr(info.value(QStringLiteral("scale")), 1));
            const QJsonValue cover = info.value(QStringLiteral("cover"));
            // The cover is used only while no background is set, so a picture already given by the
            // storyline answer stays.
            if (cover.isString() && self->m_bgImageUrl.isEmpty())
                self->setBgImageUrl(cover.toString());
        });
}

void AiChatLoader::getSceneData()
{
    // This load has a counter of its own because up to two requests run before the history may be
    // asked for; a newer call must stop the older one from starting another history load.
    const int generation = ++m_sceneGeneration;
    QPointer<AiChatLoader> self(this);
    getSceneDetailData([self, generation](QList<AiChatRules::SceneRole> roles) {
        if (!self || generation != self->m_sceneGeneration)
            return;
        // The roles are handed over before the history is requested, since the history callback
        // passes the view model's sceneRoles() to each record it builds.
        self->m_viewModel->getSceneReplyListFromDatabase(roles, AiChatSession::userId());
        self->getBotHistory();
    });
}

void AiChatLoader::getSceneDetailData(std::function<void(QList<AiChatRules::SceneRole>)> done)
{
    // Failures of either request hand an empty list to done, so the history still loads without
    // roles. Only when the loader is gone does an answer end without calling it.
    QPointer<AiChatLoader> self(this);
    AiChatQueries::sceneInfo(m_viewModel->id(), m_viewModel->storyLineIndex(), m_page, [self, done](const TNRespones<SceneStorylineInfo> &r) {
            if (!self)
                return;
            if (!r.isSuccess || !r.data) {
                AiChatQueries::showError(r);
                done({});
                return;
            }
            const StoryLineInfo &info = r.data->info;
            self->m_viewModel->setStoryLineDesc(info.desc);
            self->m_viewModel->canculateIsActive(info.dateActive);
            // Without a multiID the chat's own id serves as the scene id.
            const QString sceneId = info.multiID.isEmpty() ? self->m_viewModel->id() : info.multiID;
            // The role list; anything that is not a list of ids gives no roles.
            const QJsonArray ids = QJsonArray::fromVariantList(info.roleIds());
            if (ids.isEmpty()) {
                self->m_viewModel->setSceneInfoId(sceneId);
                done({});
                return;
            }
            AiChatQueries::sceneProfiles(ids, self->m_page,
                [self, done, ids, sceneId](const TNRespones<> &profile) {
                    if (!self)
                        return;
                    if (!profile.isSuccess) {
                        self->m_viewModel->setSceneInfoId(sceneId);
                        done({});
                        return;
                    }
                    const QJsonObject members = profile.json.value_or(QJsonObject()).value(QStringLiteral("info")).toObject();
                    QList<AiChatRules::SceneRole> roles;
                    // Walking the id list rather than the members object keeps the order of the
                    // roles: ids 3 and 12 give 3, 12, whereas the object's sorted keys would give
                    // "12" before "3".
                    for (const QJsonValue &idValue : ids) {
                        const QJsonValue member = members.value(TNJsonUtil::textForm(idValue));
                        if (!member.isObject()) {
                            done(roles);
                            return;
                        }
                        const QJsonObject o = member.toObject();
                        // If Bot_ID is not text, the id that was asked for takes its place.
                        roles.append({o.value(QStringLiteral("Bot_ID")).isString()
                                          ? o.value(QStringLiteral("Bot_ID")).toString()
                                          : TNJsonUtil::textForm(idValue),
                                      o.value(QStringLiteral("Name")).toString(),
                                      o.value(QStringLiteral("Avator")).toString()});
                    }
                    self->m_viewModel->setSceneInfoId(sceneId);
                    done(roles);
                });
        });
}

void AiChatLoader::getModeList()
{
    // Chats of type "user" ask for no model, and a call before setViewModel does nothing.
    if (!m_viewModel || m_viewModel->type() == QLatin1String("user"))
        return;
    QPointer<AiChatLoader> self(this);
    AiChatQueries::aiSetting(m_page, [self](const TNRespones<TNModeData> &r) {
        if (!self)
            return;
        if (!r.isSuccess || !r.data) {
            AiChatQueries::showError(r);
            return;
        }
        // When no model is selected, the page gets a translated text to show in place of a name.
        self->setModelName(r.data->selectedModelName().value_or(tr_("not_selected_model")));
    });
}

void AiChatLoader::getOfficialBotExp()
{
    QPointer<AiChatLoader> self(this);
    AiChatQueries::officialRank(m_page, [self](const TNRespones<BotRankResponse> &r) {
        if (!self)
            return;
        // Starting from 0 means that a failed request also resets the experience rather than
        // leaving an earlier value.
        double exp = 0;
        if (r.isSuccess && r.data) {
            // Exactly one entry of this character counts; none or several give no experience.
            int matches = 0;
            for (const BotRank &rank : r.data->list) {
                // The view model keeps its id as text, so the number is converted for the
                // comparison: 25 matches "25" but not "025".
                if (QString::number(rank.botId) == self->m_viewModel->id()) {
                    ++matches;
                    exp = double(rank.exp);
                }
            }
            // Two matching entries with 40 and 70 leave exp at 70 and matches at 2, so it goes
            // back to 0.
            if (matches != 1)
                exp = 0;
        }
        self->m_viewModel->setOfficialExp(exp);
    });
}

// --- history ----------------------------------------------------------------------------------

void AiChatLoader::getHistory()
{
    // Scenes are left out because getSceneData loads their history itself, after the roles.
    if (m_viewModel && m_viewModel->type() == QLatin1String("bot"))
        getBotHistory();
}

void AiChatLoader::getBotHistory()
{
    const int generation = ++m_historyGeneration;
    // Emptied at once, so the former storyline's messages are not shown while the new ones load.
    // After a failed load the list stays empty.
    m_messages->clear();
    QPointer<AiChatLoader> self(this);
    AiChatQueries::history(m_viewModel->kindCode(), m_viewModel->id(), m_viewModel->storyLineIndex(), m_page,
        [self, generation](const TNRespones<BotChatHistoryData> &r) {
            // Only the newest load is applied, so reloads never duplicate the history.
            if (!self || generation != self->m_historyGeneration)
                return;
            // A failed load is reported but emits no historyEmpty, so it is not taken for a chat
            // without messages.
            if (!r.isSuccess || !r.data) {
                AiChatQueries::showError(r);
                return;
            }
            const BotChatHistoryData &history = *r.data;
            if (history.dropped > 0)
                Log::d(QStringLiteral("history: %1 unreadable entries left out").arg(history.dropped));
            // A history whose entries were all unreadable is not an empty one: the chat is not
            // opened again over it.
            if (history.list.isEmpty() && history.dropped == 0 && !self->m_viewModel->isOfficial())
                emit self->historyEmpty();
            const QString uid = AiChatSession::userId();
            // The answer lists the oldest first; the list holds the newest first.
            QList<AiChatRecord> newestFirst;
            newestFirst.reserve(history.list.size());
            for (auto it = history.list.crbegin(); it != history.list.crend(); ++it)
                newestFirst.append(AiChatRules::historyRecord(*it, self->m_viewModel->id(), self->m_viewModel->avatar(),
                                                              uid, self->m_viewModel->sceneRoles()));
            // Sets the whole list in one step, newest first: entries 1, 2, 3 of the answer arrive
            // as 3, 2, 1.
            self->m_messages->setHistory(newestFirst);
            // The chat's row in the conversation list says what the chat shows now (after a
            // storyline switch: the new storyline's newest line, or nothing).
            const AiChatRecord *newest = newestFirst.isEmpty() ? nullptr : &newestFirst.first();
            // The pointer refers to an element of newestFirst, so that list must not be changed
            // between taking it and this call. With no entries, an empty text is passed on.
            TNMessageManager::instance()->notifyConversationShown(self->m_viewModel->type(), self->m_viewModel->id(),
                                                                  newest ? newest->content : QString(), 0);
        });
}
