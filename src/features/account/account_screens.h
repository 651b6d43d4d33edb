/*
 * Supplies the account pages' part of the screen map as a macro that is expanded inside the table
 * in AppPages::screenFor. The controller headers are included here because each entry names its
 * controller class as a template argument, so a file using the macro gets those types with it.
 */
#pragma once

// The account screens, as entries of the screen map.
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

// Works only where a screen<Controller>(path) template is in scope, since none is defined here.
// Paths are relative to qrc:/Talvenor/, the prefix that helper adds. The last entry ends with a
// comma, so the table can go on directly after the macro without one of its own. Each line but the
// last must end in its backslash, and a line comment inside would swallow the entries after it.
#define ACCOUNT_SCREENS \
    {QStringLiteral("AnswerVerificationPageView"), screen<AnswerVerificationPageController>("features/account/answer_verification/AnswerVerificationPageView.qml")}, \
    {QStringLiteral("TnImageCropperPageView"), screen<TnImageCropperPageController>("features/account/image_cropper/TnImageCropperPageView.qml")}, \
    {QStringLiteral("QuickLoginView"), screen<QuickLoginController>("features/account/quick_login/QuickLoginView.qml")}, \
    {QStringLiteral("RegisterAccountView"), screen<RegisterAccountController>("features/account/register_account/RegisterAccountView.qml")}, \
    {QStringLiteral("ForgetPwdView"), screen<ForgetPwdController>("features/account/forget_pwd/ForgetPwdView.qml")}, \
    {QStringLiteral("EditProfileView"), screen<EditProfileController>("features/account/edit_profile/EditProfileView.qml")}, \
    {QStringLiteral("EditProfileMiddlePageView"), screen<EditProfileMiddlePageController>("features/account/edit_profile_middle/EditProfileMiddlePageView.qml")}, \
    {QStringLiteral("EditSettingsView"), screen<EditSettingsController>("features/account/edit_settings/EditSettingsView.qml")}, \
    {QStringLiteral("ImagePreviewView"), screen<ImagePreviewController>("features/account/image_preview/ImagePreviewView.qml")}, \
    {QStringLiteral("RegistFillInfoView"), screen<RegistFillInfoController>("features/account/regist_followup/RegistFillInfoView.qml")}, \
    {QStringLiteral("RegisteSuccessView"), screen<RegisteSuccessController>("features/account/regist_followup/RegisteSuccessView.qml")},
