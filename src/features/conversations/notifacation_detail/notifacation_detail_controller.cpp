/*
 * Shows one notice page: the title comes from the route's arguments and the body from a service
 * request. onReady starts the request under a loading overlay; a successful answer fills
 * m_content, sets m_loaded and emits noticeChanged once for both. A failed answer, or one without
 * a notice object, ends in a toast and leaves both fields unchanged.
 */
#include "features/conversations/notifacation_detail/notifacation_detail_controller.h"

#include <QPointer>

#include "features/conversations/data/announce_model.h"
#include "foundation/language.h"
#include "framework/route_results.h"
#include "services/link/service_link.h"
#include "services/link/tn_command.h"
#include "services/link/ui_port.h"

NotifacationDetailController::NotifacationDetailController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QString NotifacationDetailController::title() const
{
    // An absent or null argument gives the translated fallback, while an empty string is shown as
    // it is.
    const QVariant title = RouteArguments::value(this, QStringLiteral("notifacation_title"));
    if (!title.isValid() || title.isNull())
        return LanguageConfig::translate(QStringLiteral("notification"));
    return title.toString();
}

void NotifacationDetailController::onReady()
{
    getNotifacationDetail();
}

void NotifacationDetailController::getNotifacationDetail()
{
    auto close = UiPort::instance()->showLoading();
    TNCommand command = TNCommand::session(QStringLiteral("get_Notify_Info"));
    command.set(QStringLiteral("targetID"), RouteArguments::value(this, QStringLiteral("notifacation_id")).toString());
    // With no context object the answer can arrive after this page is destroyed, so the callback
    // must test this pointer before it touches a member.
    QPointer<NotifacationDetailController> self(this);
    // No context: the overlay closes even when the page has gone meanwhile.
    ServiceLink::instance()->post(command, nullptr, [self, close](const TNRespones<> &answer) {
        if (close)
            close();
        // This check comes after the overlay is closed, or leaving the page early would keep the
        // overlay up.
        if (!self || self->isClosed())
            return;
        const QJsonValue list = answer.json.value_or(QJsonObject()).value(QStringLiteral("list"));
        if (!answer.isSuccess || !list.isObject()) {
            UiPort::instance()->toast(
                answer.isSuccess ? LanguageConfig::translate(QStringLiteral("request_unknow_error_tip")) : answer.error);
            return;
        }
        const NoticeItem notice = SystemNoticeItem::fromJson(list.toObject());
        self->m_content = notice.Content.value_or(QString());
        self->m_loaded = true;
        emit self->noticeChanged();
    });
}

