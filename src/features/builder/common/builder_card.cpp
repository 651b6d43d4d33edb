/*
 * Carries a card editor from its tag choice to a stored card. An editor asks mayCommit first,
 * fills its command with the help of pictureValue and hands it to send, which raises the caller's
 * `committing` flag that the next mayCommit reads. The answer handler lowers that flag before it
 * looks at the result, so a failed commit can be tried again.
 */
#include "features/builder/common/builder_card.h"

#include <QVariantMap>

#include "features/builder/common/builder_records.h"
#include "features/builder/common/builder_support.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"
#include "services/notification_center.h"

void BuilderCard::chooseTags(QObject *context, const QStringList &current, std::function<void(const QStringList &)> chosen)
{
    BuilderSupport::openForResult(QStringLiteral("/create-card-tag"), QVariantMap{{QStringLiteral("current_card_tags"), current}},
                                  context, [chosen = std::move(chosen)](const QVariant &result) {
                                      // A result of another type, for instance an invalid
                                      // QVariant, leaves `chosen` uncalled.
                                      if (result.typeId() == QMetaType::QStringList)
                                          chosen(result.toStringList());
                                  });
}

bool BuilderCard::mayCommit(bool committing, bool editMode, bool loaded, const QString &loadError)
{
    if (committing)
        return false;
    if (editMode && !loaded) {
        UiPort::instance()->toast(loadError.isEmpty() ? BuilderSupport::tr(QStringLiteral("error_occurred_please_retry"))
                                                      : loadError);
        return false;
    }
    return true;
}

QString BuilderCard::pictureValue(bool picked, const std::optional<QByteArray> &bytes, const QString &link)
{
    // A picture marked as picked but without bytes falls back to the link. Base64 is plain ASCII,
    // so fromLatin1 loses nothing.
    return picked && bytes ? QString::fromLatin1(bytes->toBase64()) : BuilderLinks::rewrite(link);
}

void BuilderCard::send(const TNCommand &command, QObject *context, bool &committing, bool editMode, const QString &itemID,
                       const QString &backRoute, std::function<void(const QString &newId)> created)
{
    committing = true;
    UiPort::Closer close = UiPort::instance()->showLoading();
    bool *pending = &committing; // a member of `context`, which the answer outlives only when dropped
    ServiceLink::instance()->post(command, context, [pending, close, editMode, itemID, backRoute,
                                                     created = std::move(created)](const TNRespones<> &r) {
        *pending = false;
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip(close, r.error);
            return;
        }
        // An edit ends in this branch without reading an ID from the answer, since the caller
        // already knows `itemID`; `created` runs for new cards only.
        if (editMode) {
            TNNotifacationCenter::instance().postNotifacationWith(QVariantMap{{QStringLiteral("itemID"), itemID}},
                                                                  NotificationNames::myScenAndRoleRefresh);
            close();
            BuilderSupport::closeUntil({backRoute});
            BuilderSupport::toastKeys({QStringLiteral("saveSuccess")});
            return;
        }
        const QString newId = r.json ? TNJsonUtil::textFormOrAbsent(r.json->value(QStringLiteral("ID"))).value_or(QString())
                                     : QString();
        // Tested before close(), because requestErrorTip is given the closer of the overlay that
        // is still showing.
        if (newId.isEmpty()) {
            UiPort::instance()->requestErrorTip(close, Api::unKnowErrowTip());
            return;
        }
        close();
        created(newId);
    });
}
