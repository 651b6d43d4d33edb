/*
 * Copies the signed-in user's profile and assets into the properties of the me tab and turns taps
 * into routes. onReady takes what the user service already holds, and the two update methods take
 * each record handed to them later. Fresh assets are asked for when the tab comes into view; the
 * answer is saved in the user service, not written to the properties here. personalBinding
 * registers the controller and hands it out.
 */
#include "features/me/personal/personal_controller.h"

#include "features/me/common/me_rules.h"
#include "framework/registry.h"
#include "services/link/ui_port.h"
#include "ui/tn_bottom_sheet.h"

PersonalController::PersonalController(QObject *parent)
    : UserProfileObserverMixin(parent)
{
}

void PersonalController::onReady()
{
    // The profile and the assets arrive apart: a page shown before the assets (or without them,
    // after a failed request) still shows whose page it is and opens that user's lists.
    Userservice *session = Userservice::instance();
    // Without a login the properties keep their defaults; after it, each record is applied only if
    // it is present.
    if (!session->isLogin())
        return;
    if (session->userAssertsModel())
        userAssetsModelUpdate(*session->userAssertsModel());
    if (session->userProfileModel())
        userProfileModelUpdate(*session->userProfileModel());
}

// The level is kept as text so that it can be blank while no assets are known, which a number
// could not express.
void PersonalController::userAssetsModelUpdate(const TNUserAssertsModel &assets)
{
    setLevel(QString::number(MeRules::levelBlock(MeRules::expOf(assets.exp)).level));
    setCreditPaid(MeRules::balanceText(assets.credit_paid));
}

void PersonalController::userProfileModelUpdate(const TNUserProfileModel &profile)
{
    setNickname(profile.name);
    setUserID(profile.ID);
    setAvatar(profile.avatar);
    setBgImage(profile.bg_profile);
}

void PersonalController::userLogout()
{
    // The next user must not see this one's header.
    setNickname({});
    setUserID({});
    setAvatar({});
    setBgImage({});
    // The level goes blank but the points go to "0": these are the properties' defaults, so the
    // header looks as it did before the first user.
    setLevel({});
    setCreditPaid(QStringLiteral("0"));
}

void PersonalController::setShown(bool shown)
{
    // Only the step from hidden to shown sends a request: the calls true, true, false, true make
    // two, not three.
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (shown)
        refreshAssetModel();
}

void PersonalController::refreshAssetModel()
{
    Userservice *session = Userservice::instance();
    // No profile means no user to ask for, so nothing is sent.
    if (!session->userProfileModel())
        return;
    session->requestUserAssetsModel(this, [](const TNRespones<TNUserAssertsModel> &r) {
        // The result goes into the shared record, so other readers of it see the same figures. A
        // failed answer leaves the old assets in place.
        if (r.isSuccess && r.data)
            Userservice::instance()->saveUserAssertsInfo(*r.data);
    });
}

void PersonalController::showImagePreview(bool isAvatar)
{
    const QString link = isAvatar ? avatar() : bgImage();
    // A user without that picture gets no preview page.
    if (link.isEmpty())
        return;
    UiPort::instance()->openRoute(QStringLiteral("/image-preview"),
                                  QVariantMap{{QStringLiteral("image_Url"), link},
                                              {QStringLiteral("hero_Key"),
                                               QStringLiteral("PersonalController_") + (isAvatar ? "avatar" : "bg")}});
}

void PersonalController::toMyRolesPage()
{
    UiPort::instance()->openRoute(QStringLiteral("/my-roles"),
                                  QVariantMap{{QStringLiteral("isSelf"), true}, {QStringLiteral("userId"), userID()},
                                              {QStringLiteral("bg"), bgImage()}, {QStringLiteral("name"), nickname()}});
}

// Keys are compared exactly, and an unknown one does nothing. A key is not always its route's
// name: "edit_setting" opens "/edit_settings", so changing one does not change the other.
void PersonalController::itemClick(const QString &key)
{
    UiPort *ui = UiPort::instance();
    if (key == QLatin1String("personal_homepage"))
        ui->openRoute(QStringLiteral("/user-profile"),
                      QVariantMap{{QStringLiteral("userID"), userID()}, {QStringLiteral("isSelf"), true}});
    else if (key == QLatin1String("edit_setting"))
        ui->openRoute(QStringLiteral("/edit_settings"), QVariantMap());
    else if (key == QLatin1String("my_assets"))
        ui->openRoute(QStringLiteral("/myassetsview"), QVariantMap());
    else if (key == QLatin1String("creation_station"))
        ui->openRoute(QStringLiteral("/authorspage"), QVariantMap());
    else if (key == QLatin1String("draft_box"))
        ui->openRoute(QStringLiteral("/drafts-box"), QVariantMap());
    else if (key == QLatin1String("create_role"))
        TNbottomsheet::showCreateRBT();
    else if (key == QLatin1String("my_role"))
        toMyRolesPage();
    else if (key == QLatin1String("my_scene"))
        ui->openRoute(QStringLiteral("/my-scenes"), QVariantMap{{QStringLiteral("myscene_page_type"), QStringLiteral("normal")},
                                                                {QStringLiteral("isSelf"), true}});
    else if (key == QLatin1String("system_settings"))
        ui->openRoute(QStringLiteral("/settings"), QVariantMap());
}

// The first function registers the controller and the second looks it up, so the first has to run
// before the second.
RouteBinding personalBinding()
{
    return RouteBinding{
        [] {
            Registry &registry = Registry::instance();
            const quint64 owner = registry.currentOwner();
            // The controller is registered under owner 0, not under the owner current at that
            // moment. The saved owner must be put back afterwards, or the next registration would
            // be filed under 0 too.
            registry.setCurrentOwner(0);
            registry.lazyPut<PersonalController>();
            registry.setCurrentOwner(owner);
        },
        [] { return static_cast<QObject *>(Registry::instance().find<PersonalController>()); },
    };
}
