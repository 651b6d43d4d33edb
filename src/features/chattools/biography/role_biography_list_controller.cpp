/*
 * Loads the biography chapters of one official character and turns each into a map the view can
 * show, with its lock state already worked out. onInit reads the route arguments and then calls
 * getProfile, whose answer fills m_stories and emits storiesChanged. openStory works from those
 * same maps, so what a tap does agrees with the lock the view was given.
 */
#include "features/chattools/biography/role_biography_list_controller.h"

#include <QPointer>

#include "features/chattools/common/chattools_queries.h"
#include "features/chattools/common/chattools_rules.h"
#include "foundation/language.h"
#include "foundation/tn_json.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"
#include "services/session/official_bot_service.h"

RoleBiographyListController::RoleBiographyListController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void RoleBiographyListController::onInit()
{
    TNBaseGetXController::onInit();
    // A missing or null botID becomes an empty string here, and it has to be set before
    // getProfile, which sends it.
    const QVariant id = RouteArguments::value(this, QStringLiteral("botID"));
    m_botID = id.isValid() && !id.isNull() ? TNJsonUtil::textForm(TNJsonUtil::fromVariant(id)) : QString();
    const QVariant skin = RouteArguments::value(this, QStringLiteral("skin"));
    setSkin(skin.isValid() && !skin.isNull() ? TNJsonUtil::textForm(TNJsonUtil::fromVariant(skin)) : QString());
    getProfile();
}

void RoleBiographyListController::getProfile()
{
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<RoleBiographyListController> self(this);
    ChatToolsQueries::biography(m_botID, this, [self, close](const TNRespones<OfficialCharacterModel> &r) {
        if (!r.isSuccess || !r.data)
            return ChatToolsQueries::showError(close, r.error);
        // The loading cover is closed before the check on self, so it goes away even when the page
        // is gone by the time the answer comes.
        close();
        if (!self)
            return;
        // A good answer without a list still stores a default record, so loaded() turns true and
        // the view stops waiting.
        self->m_characterInfo = r.data->list ? *r.data->list : CharacterInfo{};
        const QString lang = LanguageUtil::languageCode();
        const qint64 exp =
            ChatToolsRules::botExperience(OfficialBotService::instance()->botExp(), self->m_botID);
        // getProfile can be called again from QML, so the old rows go first; otherwise each reload
        // would append the chapters once more.
        self->m_stories.clear();
        for (const StoryItem &story : self->m_characterInfo->story) {
            // Text and lock are fixed at this moment: a later change of language or experience
            // shows only after another getProfile.
            self->m_stories.append(QVariantMap{{QStringLiteral("name"), StoryItem::localized(story.name, lang)},
                                               {QStringLiteral("desc"), StoryItem::localized(story.desc, lang)},
                                               {QStringLiteral("index"), story.index},
                                               {QStringLiteral("limit"), story.limit},
                                               {QStringLiteral("locked"), !ChatToolsRules::storyUnlocked(exp, story.limit)}});
        }
        emit self->storiesChanged();
    });
}

void RoleBiographyListController::openStory(int row)
{
    // Before the first answer m_stories is empty, so row 0 is already out of range and the tap
    // does nothing.
    if (row < 0 || row >= m_stories.size())
        return;
    const QVariantMap story = m_stories.at(row).toMap();
    if (story.value(QStringLiteral("locked")).toBool())
        return;
    UiPort::instance()->openRoute(QStringLiteral("/official-profile/official-profile-biography"),
                                  QVariantMap{{QStringLiteral("name"), story.value(QStringLiteral("name"))},
                                              {QStringLiteral("desc"), story.value(QStringLiteral("desc"))},
                                              {QStringLiteral("index"), story.value(QStringLiteral("index"))},
                                              {QStringLiteral("botID"), m_botID}});
}
