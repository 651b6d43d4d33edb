/*
 * Shows the session's profile and assets on the creator page. Name, ID and picture are read from
 * the session on each call, so profileChanged is enough to update them, while the balance is a
 * copy that userAssetsModelUpdate has to renew.
 */
#include "features/me/author_page/tn_author_page_controller.h"

#include "features/me/common/mall_records.h"
#include "services/link/ui_port.h"

TNAuthorPageController::TNAuthorPageController(QObject *parent)
    : UserProfileObserverMixin(parent)
{
}

void TNAuthorPageController::onInit()
{
    UserProfileObserverMixin::onInit();
    Userservice *session = Userservice::instance();
    // Fills the balance from assets already in the session; otherwise the page would show "0"
    // until the next broadcast. The pointer is checked before it is dereferenced.
    if (session->isLogin() && session->userAssertsModel())
        userAssetsModelUpdate(*session->userAssertsModel());
}

QString TNAuthorPageController::nickname() const
{
    // The session may hold no profile, in which case the text is empty; userID and avatar follow
    // the same rule.
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->name : QString();
}

QString TNAuthorPageController::userID() const
{
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->ID : QString();
}

QString TNAuthorPageController::avatar() const
{
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->avatar : QString();
}

void TNAuthorPageController::userAssetsModelUpdate(const TNUserAssertsModel &assets)
{
    // creatorBalance turns an empty amount into "0", so the page has a figure to show.
    setBalance(MallRecords::creatorBalance(assets));
}

void TNAuthorPageController::optionClick(int index)
{
    UiPort *ui = UiPort::instance();
    switch (index) {
    case 0:
        ui->openRoute(QStringLiteral("/tn-ranklist-bot"), QVariantMap{{QStringLiteral("type"), QStringLiteral("bot")}});
        break;
    case 1:
        ui->openRoute(QStringLiteral("/tn-ranklist-bot"), QVariantMap{{QStringLiteral("type"), QStringLiteral("scene")}});
        break;
    case 2:
        ui->openRoute(QStringLiteral("/pointsmall"), QVariantMap());
        break;
    case 3:
        ui->openRoute(QStringLiteral("/tn-order-list"), QVariantMap());
        break;
    default:
        break;
    }
}

void TNAuthorPageController::copyUserId()
{
    copyText(userID());
}
