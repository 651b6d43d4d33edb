/*
 * Opens the profile editor and replaces the background picture of the profile. A picked file is
 * read, cropped and sent as base64 together with the avatar, gender, name and signature the
 * profile already has, since the command carries all five values. The profile holds only the
 * avatar's address, so saveBackground() downloads the picture before it calls send(). m_saving
 * covers download and save, and a picture arriving meanwhile is ignored.
 */
#include "features/account/edit_profile_middle/edit_profile_middle_controller.h"

#include <QTimer>

#include "features/account/common/account_common.h"
#include "features/account/common/account_images.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "network/dio_util.h"
#include "services/session/user_service.h"
#include "services/link/ui_port.h"
#include "services/link/service_link.h"
#include "features/account/common/account_session.h"
#include "ui/tn_image_fetch.h"
#include "framework/tn_lifetime.h"
#include "ui/tn_image_util.h"

EditProfileMiddlePageController::EditProfileMiddlePageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void EditProfileMiddlePageController::editPersonalInformation()
{
    UiPort::instance()->openRoute(QStringLiteral("/edit-profile"), QVariantMap());
}

void EditProfileMiddlePageController::selectProfileBgImage()
{
    TNPicker::getImagePath(TNLifetime::guarded(this, [this](const QString &path) {
        if (!path.isEmpty())
            imagePicked(QUrl::fromLocalFile(path));
    }));
}

void EditProfileMiddlePageController::imagePicked(const QUrl &fileUrl)
{
    const QByteArray bytes = AccountImages::readPicked(fileUrl);
    if (bytes.isEmpty()) {
        AccountForms::toastKey(QStringLiteral("picture_cannot_be_read"));
        return;
    }
    // A wide 16:9 crop, where the avatar uses a square; empty bytes mean the user left without
    // saving.
    AccountImages::crop(bytes, false, 16.0 / 9.0, 4, this, [this](const QByteArray &cropped) {
        if (!cropped.isEmpty())
            saveBackground(cropped);
    });
}

void EditProfileMiddlePageController::saveBackground(const QByteArray &bytes)
{
    const auto &profile = Userservice::instance()->userProfileModel();
    if (!profile || m_saving)
        return;
    const QString background = QString::fromLatin1(bytes.toBase64());
    // With no avatar there is nothing to download, and the empty value matches what the profile
    // has.
    if (profile->avatar.isEmpty())
        return send(background, QString());
    m_saving = true;
    TNImageFetcher::instance()->download(profile->avatar, this, [this, background](bool ok, const QByteArray &avatar) {
        m_saving = false;
        // Going on without the bytes would send an empty avatar and lose the present one, so the
        // background is not saved either.
        if (!ok || avatar.isEmpty())
            return AccountForms::toastKey(QStringLiteral("avatar_download_failed"));
        send(background, QString::fromLatin1(avatar.toBase64()));
    });
}

void EditProfileMiddlePageController::send(const QString &background, const QString &avatar)
{
    Userservice *session = Userservice::instance();
    const TNUserProfileModel old = *session->userProfileModel();
    TNCommand command = TNCommand::session(QStringLiteral("edit_User_Self_Profile"));
    command.set(QStringLiteral("avatar"), avatar);
    command.set(QStringLiteral("bg_profile"), background);
    // A profile without a gender is sent as "2", the value the profile editor also falls back to.
    command.set(QStringLiteral("gender"), old.gender.isEmpty() ? QStringLiteral("2") : old.gender);
    command.set(QStringLiteral("name"), old.name);
    command.set(QStringLiteral("signature"), old.signature);
    m_saving = true;
    UiPort::instance()->showLoading();
    AccountSession::saveOwnProfile(this, command, [this](bool saved) {
        // The toast has been shown and the overlay closed by now, so only the flag is reset for
        // another try.
        if (!saved) {
            m_saving = false;
            return;
        }
        QTimer::singleShot(100, this, [] {
            UiPort::instance()->closeLoading();
            Navigator *nav = Navigator::instance();
            // Unwinds to the profile page if one is open; otherwise there is none to stop at, and
            // one step back is enough.
            if (nav->isOpen(QStringLiteral("/user-profile")))
                nav->until(QStringLiteral("/user-profile"));
            else
                nav->back();
            AccountForms::toastKey(QStringLiteral("profile_change_success"));
        });
    });
}
