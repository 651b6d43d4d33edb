/*
 * Registers the account pages in two passes over the same view names. The first declares which
 * arguments each route takes, and for the cropper also what it returns; the second ties each name
 * to its controller class and QML file. The names are plain strings repeated in both passes, so a
 * misspelt one still compiles and leaves its contract and its page under different names.
 */
#include "features/account/account_routes.h"

#include "features/account/answer_verification/answer_verification_controller.h"
#include "features/account/edit_profile/edit_profile_controller.h"
#include "features/account/edit_profile_middle/edit_profile_middle_controller.h"
#include "features/account/edit_settings/edit_settings_controller.h"
#include "features/account/forget_pwd/forget_pwd_controller.h"
#include "features/account/image_cropper/image_cropper_controller.h"
#include "features/account/image_preview/image_preview_controller.h"
#include "features/account/quick_login/quick_login_controller.h"
#include "features/account/regist_followup/regist_followup_controllers.h"
#include "features/account/register_account/register_account_controller.h"
#include "framework/route_results.h"
#include "framework/screen_registry.h"

namespace {
// Turns a path inside the account module into a full resource address:
// "edit_profile/EditProfileView.qml" becomes
// "qrc:/Talvenor/Account/edit_profile/EditProfileView.qml". The path must not begin with a slash,
// as one is already in the prefix.
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Account/") + QLatin1String(path);
}
}

// A new account page needs an entry in both halves of this function: its contract, with
// RouteContract::none() if it takes no arguments, and its add call.
void registerAccountScreens()
{
    using K = RouteKey;
    using ScreenRegistry::declare;
    // The keys are matched as text, so spellings such as "isAvator" and "orignImage" are part of
    // the contract. Changing one here means changing the code that opens or reads the route too.
    declare(QStringLiteral("TnImageCropperPageView"),
            RouteContract({K::flag(QStringLiteral("isAvator")), K::bytes(QStringLiteral("orignImage"), true),
                           K::text(QStringLiteral("imageFormat")), K::number(QStringLiteral("initAspectRatio")),
                           K::number(QStringLiteral("maxSizeKB"))},
                          QStringLiteral("the cropped picture (bytes) on confirm; nothing on back")));
    // States the result's type in code, while the contract above describes it in words. If the
    // cropper returns something else one day, both have to change.
    RouteResults::declare(QStringLiteral("TnImageCropperPageView"), K::bytes(QString()));
    declare(QStringLiteral("QuickLoginView"), {K::flag(QStringLiteral("showBackIcon"))});
    declare(QStringLiteral("ForgetPwdView"), {K::flag(QStringLiteral("isChangePwd"))});
    declare(QStringLiteral("EditProfileView"), {K::flag(QStringLiteral("isRegisted"))});
    declare(QStringLiteral("ImagePreviewView"), {K::text(QStringLiteral("image_Url"), true), K::text(QStringLiteral("hero_Key"))});
    // These six pages take no arguments. The list holds string literals, which live as long as the
    // program, so wrapping them in QLatin1String without a copy is fine.
    for (const char *view : {"AnswerVerificationPageView", "RegisterAccountView", "EditProfileMiddlePageView",
                             "EditSettingsView", "RegistFillInfoView", "RegisteSuccessView"})
        declare(QLatin1String(view), RouteContract::none());
    using ScreenRegistry::add;
    // The template argument picks the controller for the page, and nothing ties it to the QML file
    // named beside it, so the class and path on each line have to be kept matching by hand.
    add<AnswerVerificationPageController>(QStringLiteral("AnswerVerificationPageView"), url("answer_verification/AnswerVerificationPageView.qml"));
    add<TnImageCropperPageController>(QStringLiteral("TnImageCropperPageView"), url("image_cropper/TnImageCropperPageView.qml"));
    add<QuickLoginController>(QStringLiteral("QuickLoginView"), url("quick_login/QuickLoginView.qml"));
    add<RegisterAccountController>(QStringLiteral("RegisterAccountView"), url("register_account/RegisterAccountView.qml"));
    add<ForgetPwdController>(QStringLiteral("ForgetPwdView"), url("forget_pwd/ForgetPwdView.qml"));
    add<EditProfileController>(QStringLiteral("EditProfileView"), url("edit_profile/EditProfileView.qml"));
    add<EditProfileMiddlePageController>(QStringLiteral("EditProfileMiddlePageView"), url("edit_profile_middle/EditProfileMiddlePageView.qml"));
    add<EditSettingsController>(QStringLiteral("EditSettingsView"), url("edit_settings/EditSettingsView.qml"));
    add<ImagePreviewController>(QStringLiteral("ImagePreviewView"), url("image_preview/ImagePreviewView.qml"));
    add<RegistFillInfoController>(QStringLiteral("RegistFillInfoView"), url("regist_followup/RegistFillInfoView.qml"));
    add<RegisteSuccessController>(QStringLiteral("RegisteSuccessView"), url("regist_followup/RegisteSuccessView.qml"));
}
