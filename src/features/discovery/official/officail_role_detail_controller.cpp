/*
 * Drives the detail page of one official character. onInit() takes the id from the route, reads
 * the experience already held by OfficialBotService and requests the profile; the answer fills
 * m_info and m_regionName. The getters work out their values from this state at each read, and the
 * signals tell the view when to read again. The navigation methods pack the same state into route
 * arguments, while toChat() lets Official::chatStart() decide and then carries out the step.
 */
#include "features/discovery/official/officail_role_detail_controller.h"

#include <QTimer>

#include "features/discovery/common/official_rules.h"
#include "foundation/language.h"
#include "foundation/tn_exp.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "foundation/tn_json.h"
#include "framework/route_results.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/official_bot_service.h"

namespace {
// The registry is searched by this text and not by a type, so it must equal the key the chat
// controller is registered under; the compiler cannot notice a mismatch.
const QString chatPageClass = QStringLiteral("TnChat2BotController");

QString argumentText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return TNJsonUtil::textForm(TNJsonUtil::fromVariant(value));
}

// The type and id of the open AI chat; empty when none is open.
std::pair<QString, QString> openChat()
{
    // The chat is reached as a plain QObject and read through property names, so this code does
    // not depend on the chat's own classes.
    QObject *chat = Registry::instance().findObject(chatPageClass);
    if (!chat)
        return {};
    QObject *model = chat->property("viewModel").value<QObject *>();
    // A chat page exists but has no model to read. The "?" is not empty, so chatStart() does not
    // take it for "no chat open", and it is not "bot", so the page is not reused either.
    if (!model)
        return {QStringLiteral("?"), QString()};
    return {model->property("type").toString(), model->property("id").toString()};
}

void startChat(const Discovery::ChatStart &start)
{
    switch (start.step) {
    case Discovery::ChatStartStep::OpenNow:
        UiPort::instance()->openRoute(start.route, start.arguments);
        break;
    case Discovery::ChatStartStep::ReuseOpenChat:
        // Only the route name is used here; the arguments are not sent to the chat that is already
        // open.
        Navigator::instance()->until(start.route);
        break;
    case Discovery::ChatStartStep::BackToRootThenOpen:
        Navigator::instance()->until(QStringLiteral("/root-tabbar"));
        // The lambda copies start, because the reference may be gone when the timer fires. It
        // leaves the page's controller out, since returning to the root can destroy it; UiPort is
        // the context object, so the call is dropped if that goes away first.
        QTimer::singleShot(start.delayMs, UiPort::instance(), [start] {
            UiPort::instance()->openRoute(start.route, start.arguments);
        });
        break;
    }
}
} // namespace

OfficailRoleDetailController::OfficailRoleDetailController(QObject *parent)
    : TNBaseGetXController(parent)
{
    // Experience is copied into m_exp, so a change needs a slot that fetches it again. The related
    // avatars are read from the service each time, so for them forwarding the signal is enough.
    connect(OfficialBotService::instance(), &OfficialBotService::botExpChanged, this, &OfficailRoleDetailController::takeExperience);
    connect(OfficialBotService::instance(), &OfficialBotService::botShowlistChanged, this, &OfficailRoleDetailController::relatedChanged);
}

void OfficailRoleDetailController::onInit()
{
    TNBaseGetXController::onInit();
    m_botID = argumentText(RouteArguments::value(this, QStringLiteral("botID")));
    // m_botID must be set before this call and the next, as both use it. Ranks that were loaded
    // before this page existed send no further signal, so they are read here once.
    takeExperience();
    getProfile();
}

QString OfficailRoleDetailController::language() const
{
    return LanguageUtil::languageCode();
}

void OfficailRoleDetailController::takeExperience()
{
    m_exp = Official::experience(OfficialBotService::instance()->botExp(), m_botID);
    emit levelChanged();
    // Whether a chapter is open depends on the level, so new experience changes the chapter rows
    // too.
    emit chaptersChanged();
}

void OfficailRoleDetailController::getProfile()
{
    const UiPort::Closer close = UiPort::instance()->showLoading();
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Single_Info"));
    command.set(QStringLiteral("botID"), m_botID).set(QStringLiteral("indexID"), 1);
    // The closer is captured by value because the answer comes after this method has returned.
    ServiceLink::instance()->post<OfficialCharacterModel>(command, this, [this, close](const TNRespones<OfficialCharacterModel> &answer) {
        // A successful answer without data or without a character counts as a failure too. The
        // code after this block relies on that when it dereferences both.
        if (!answer.isSuccess || !answer.data || !answer.data->list) {
            m_failed = true;
            emit failedChanged();
            // A call that succeeded but brought no character has no error text, so a translated
            // message is shown instead. The closer is handed over here rather than called, unlike
            // on the success path.
            UiPort::instance()->requestErrorTip(close, answer.isSuccess ? LanguageConfig::translate(QStringLiteral("official_load_failed"))
                                                                        : answer.error);
            return;
        }
        close();
        m_failed = false;
        emit failedChanged();
        m_info = *answer.data->list;
        // Always read in English, whatever the interface language, because the region tables and
        // picture names use the English name as their key.
        m_regionName = Official::localized(m_info->region, QStringLiteral("en"));
        emit infoChanged();
        emit chaptersChanged();
        emit relatedChanged();
    });
}

QString OfficailRoleDetailController::name() const
{
    const QString own = m_info ? Official::localized(m_info->name, language()) : QString();
    if (!own.isEmpty())
        return own;
    // Before the profile arrives (or without a name in it), the cached list names the character.
    const auto cached = Official::findBot(OfficialBotService::instance()->botShowlist(), m_botID);
    // A cached entry with an empty name is passed over as well, which leaves the id as the last
    // resort.
    return cached && !cached->name.isEmpty() ? cached->name : m_botID;
}

QString OfficailRoleDetailController::desc() const
{
    return m_info ? Official::localized(m_info->desc, language()) : QString();
}

QString OfficailRoleDetailController::age() const
{
    if (!m_info)
        return QString();
    return m_info->age == QLatin1String("0") ? QStringLiteral("???") : m_info->age;
}

QString OfficailRoleDetailController::height() const
{
    // Until the profile arrives, the bare unit holds the place of the value; weight() does the
    // same.
    return m_info ? m_info->height : QStringLiteral("CM");
}

QString OfficailRoleDetailController::weight() const
{
    return m_info ? m_info->weight : QStringLiteral("KG");
}

QString OfficailRoleDetailController::species() const
{
    return m_info ? Official::localized(m_info->species, language()) : QString();
}

QString OfficailRoleDetailController::regionIcon() const
{
    // Empty until the profile has set the region name, and also for a region that is not on the
    // map.
    return Official::regionIcon(m_regionName);
}

int OfficailRoleDetailController::level() const
{
    // Level, threshold and progress are each derived from m_exp when read, so they cannot drift
    // apart.
    return TnExp::getLevel(m_exp);
}

QString OfficailRoleDetailController::nextThreshold() const
{
    return TnExp::getNextLevelThresholdString(m_exp);
}

double OfficailRoleDetailController::progress() const
{
    return TnExp::getProgress(m_exp);
}

QVariantList OfficailRoleDetailController::chapters() const
{
    return m_info ? Official::chapters(m_info->story, level(), language()) : QVariantList();
}

QVariantList OfficailRoleDetailController::relatedAvatars() const
{
    QVariantList out;
    if (!m_info)
        return out;
    const auto &cache = OfficialBotService::instance()->botShowlist();
    for (const RelationItem &relation : m_info->relation) {
        // A related character missing from the cache still gets a row, with its id and an empty
        // avatar and name, so the rows stay in step with the profile's relations.
        const auto bot = Official::findBot(cache, relation.id);
        out.append(QVariantMap{{QStringLiteral("ID"), relation.id},
                               {QStringLiteral("avatar"), bot ? bot->avatar : QString()},
                               {QStringLiteral("name"), bot ? bot->name : QString()}});
    }
    return out;
}

void OfficailRoleDetailController::scrolled(double offset)
{
    // The first 200 units of scrolling map to 0 to 1: 50 gives 0.25, 300 gives 1, and an
    // overscroll of -20 gives 0.
    const double fraction = std::clamp(offset / 200.0, 0.0, 1.0);
    // qFuzzyCompare() does not work well against 0, so both sides are moved up by 1. Scrolling on
    // beyond either end then sends no more signals.
    if (qFuzzyCompare(fraction + 1, m_headerFraction + 1))
        return;
    m_headerFraction = fraction;
    emit headerFractionChanged();
}

bool OfficailRoleDetailController::hasChatWindowOpened() const
{
    return Registry::instance().isRegisteredKey(chatPageClass);
}

void OfficailRoleDetailController::toChat()
{
    const auto cached = Official::findBot(OfficialBotService::instance()->botShowlist(), m_botID);
    const auto [type, id] = hasChatWindowOpened() ? openChat() : std::pair<QString, QString>();
    // The cached name comes first here, the reverse of name(), which prefers the profile's. If the
    // cached name is empty, chatStart() puts the id in its place.
    startChat(Official::chatStart(m_botID, cached ? cached->name : name(), type, id));
}

void OfficailRoleDetailController::toRoleRegionPage()
{
    UiPort::instance()->openRoute(QStringLiteral("/official-profile/roles-region"),
                                  QVariantMap{{QStringLiteral("botID"), m_botID},
                                              {QStringLiteral("regionName"), m_regionName},
                                              {QStringLiteral("role_bg"), m_info ? QVariant(m_info->bg) : QVariant()}});
}

void OfficailRoleDetailController::toRelations()
{
    // Does nothing before the profile has loaded or when it lists no relations; the use of m_info
    // further down depends on this check.
    if (!m_info || m_info->relation.isEmpty())
        return;
    QVariantList relations;
    for (const RelationItem &relation : m_info->relation)
        relations.append(relation.toMap());
    UiPort::instance()->openRoute(QStringLiteral("/official-profile/roles-relations"),
                                  QVariantMap{{QStringLiteral("self_role_name"), name()},
                                              {QStringLiteral("relations_list"), relations},
                                              {QStringLiteral("self_role_avator"), m_info->avator}});
}

void OfficailRoleDetailController::openChapter(int row)
{
    // Built afresh, so "open" reflects the level at this moment and not the one the view was last
    // drawn with.
    const QVariantList list = chapters();
    if (row < 0 || row >= list.size())
        return;
    const QVariantMap chapter = list.at(row).toMap();
    // Locked rows are part of the list too, so a tap on one has to be ignored here.
    if (!chapter.value(QStringLiteral("open")).toBool())
        return;
    UiPort::instance()->openRoute(QStringLiteral("/official-profile/official-profile-biography"),
                                  QVariantMap{{QStringLiteral("name"), chapter.value(QStringLiteral("name"))},
                                              {QStringLiteral("desc"), chapter.value(QStringLiteral("desc"))},
                                              {QStringLiteral("index"), chapter.value(QStringLiteral("index")).toString()},
                                              {QStringLiteral("botID"), m_botID}});
}

RouteBinding officailRoleDetailBinding()
{
    return bindController<OfficailRoleDetailController>();
}
