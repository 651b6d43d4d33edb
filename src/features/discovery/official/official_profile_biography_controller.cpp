/*
 * Reads a chapter's texts from the route arguments when the page opens, and on a tap posts the
 * chapter as the storyline of the chat. The chat's route is worked out before the post, so the
 * answer handler works on captured values and not on the controller's fields. A failed answer ends
 * in an error tip and no navigation.
 */
#include "features/discovery/official/official_profile_biography_controller.h"

#include <QTimer>

#include "features/discovery/common/official_rules.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "foundation/tn_json.h"
#include "framework/route_results.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/session/official_bot_service.h"

namespace {
QString argumentText(const RouteArguments::Reader &arguments, const QString &key)
{
    const QVariant value = arguments.value(key);
    if (!value.isValid() || value.isNull())
        return QString();
    // A value of another type, such as an index passed as a number, goes through its JSON form
    // instead of being lost.
    return value.typeId() == QMetaType::QString ? value.toString() : TNJsonUtil::textForm(TNJsonUtil::fromVariant(value));
}
}

OfficialProfileBiographyController::OfficialProfileBiographyController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void OfficialProfileBiographyController::onInit()
{
    TNBaseGetXController::onInit();
    // The arguments are read once, as the page opens.
    const RouteArguments::Reader args(this);
    m_name = argumentText(args, QStringLiteral("name"));
    m_desc = argumentText(args, QStringLiteral("desc"));
    m_index = argumentText(args, QStringLiteral("index"));
    m_botID = argumentText(args, QStringLiteral("botID"));
    emit textsChanged();
}

void OfficialProfileBiographyController::ontapToChat()
{
    // Asked before the request goes out, so the handler acts on the state at the moment of the
    // tap.
    const bool chatOpen = Registry::instance().isRegisteredKey(QStringLiteral("TnChat2BotController"));
    const UiPort::Closer close = UiPort::instance()->showLoading();
    TNCommand command = TNCommand::session(QStringLiteral("set_AI_Chat_Storyline"));
    command.set(QStringLiteral("editType"), 1).set(QStringLiteral("botID"), m_botID).set(QStringLiteral("indexID"), m_index);
    const auto cached = Official::findBot(OfficialBotService::instance()->botShowlist(), m_botID);
    // Without the character in the cache its id names the chat.
    const Discovery::ChatStart start = Official::chatStart(m_botID, cached ? cached->name : QString(), QString(), QString());
    ServiceLink::instance()->post(command, this, [close, chatOpen, start](const TNRespones<> &answer) {
        if (!answer.isSuccess) {
            UiPort::instance()->requestErrorTip(close, answer.error);
            return;
        }
        if (chatOpen) {
            Navigator::instance()->until(QStringLiteral("/root-tabbar"));
            close();
            // The timer's context is the UI port and not this controller, since unwinding to the
            // root page can end this page within the 500 ms and a dead context would cancel the
            // call.
            QTimer::singleShot(500, UiPort::instance(), [start] { UiPort::instance()->openRoute(start.route, start.arguments); });
            return;
        }
        UiPort::instance()->openRoute(start.route, start.arguments);
        close();
    });
}

RouteBinding officialProfileBiographyBinding()
{
    return bindController<OfficialProfileBiographyController>();
}
