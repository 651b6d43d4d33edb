#include "features/conversations/notifacation_detail/notifacation_detail_controller.h"

#include <QPointer>

#include "features/conversations/data/announce_model.h"
#include "features/conversations/chat_list/conversations_backend.h"
#include "foundation/language.h"

NotifacationDetailController::NotifacationDetailController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QString NotifacationDetailController::title() const
{
    const QVariant title = arguments().value(QStringLiteral("notifacation_title"));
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
    ConversationsBackend &backend = ConversationsServices::backend();
    auto close = backend.showLoading();
    const QVariantMap members{{QStringLiteral("targetID"), arguments().value(QStringLiteral("notifacation_id")).toString()}};
    QPointer<NotifacationDetailController> self(this);
    backend.post(QStringLiteral("get_Notify_Info"), members, [self, close](const ConvResponse &answer) {
        if (close)
            close();
        if (!self)
            return;
        const QJsonValue list = answer.data.value(QStringLiteral("list"));
        if (!answer.success || !list.isObject()) {
            ConversationsServices::backend().toast(
                answer.success ? LanguageConfig::translate(QStringLiteral("request_unknow_error_tip")) : answer.text);
            return;
        }
        const NoticeItem notice = SystemNoticeItem::fromJson(list.toObject());
        self->m_content = notice.Content.value_or(QString());
        self->m_loaded = true;
        emit self->noticeChanged();
    });
}

