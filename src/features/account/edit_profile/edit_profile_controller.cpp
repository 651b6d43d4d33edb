/*
 * Holds an editable copy of the own profile and sends it as one command. onInit() fills the fields
 * from the session, and the setters change only this copy until commit() checks it. A picked
 * picture is read, cropped and kept by setChosenAvatar(); without one, commit() downloads the
 * current avatar to send it again, because the command always carries an avatar value. After a
 * successful save, leave() closes the overlay and the page.
 */
#include "features/account/edit_profile/edit_profile_controller.h"

#include <QTimer>

#include "features/account/common/account_common.h"
#include "features/account/common/account_images.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "network/dio_util.h"
#include "network/tn_picture_policy.h"
#include "ui/tn_image_fetch.h"
#include "ui/tn_toast.h"
#include "services/link/ui_port.h"
#include "services/link/service_link.h"
#include "features/account/common/account_session.h"
#include "framework/tn_lifetime.h"
#include "ui/tn_image_util.h"

EditProfileController::EditProfileController(QObject *parent)
    : UserProfileObserverMixin(parent)
{
}

void EditProfileController::onInit()
{
    UserProfileObserverMixin::onInit();
    setValues();
}

QStringList EditProfileController::genderNames() const
{
    return AccountForms::genderNames();
}

QString EditProfileController::avatarDisplayUrl() const
{
    return TNPicturePolicy::isAllowed(QUrl(m_avatarUrl)) ? m_avatarUrl : QString();
}

void EditProfileController::setGender(int gender)
{
    // The current value is ignored too, so a control writing back what it was given causes no
    // further signal.
    if (gender < 0 || gender > 2 || gender == m_gender)
        return;
    m_gender = gender;
    emit genderChanged();
}

bool EditProfileController::setNickname(const QString &text)
{
    if (!AccountForms::fitsBytes(text, nicknameMaxBytes)) {
        // Signals although nothing changed, so that a bound input field reads the kept text again
        // and drops the refused one. The limit counts bytes: 100 characters of three bytes each
        // just fit into 300.
        emit nicknameChanged();
        return false;
    }
    if (text != m_nickname) {
        m_nickname = text;
        emit nicknameChanged();
    }
    return true;
}

bool EditProfileController::setSignature(const QString &text)
{
    if (!AccountForms::fitsBytes(text, signatureMaxBytes)) {
        emit signatureChanged();
        return false;
    }
    if (text != m_signature) {
        m_signature = text;
        emit signatureChanged();
    }
    return true;
}

void EditProfileController::setValues()
{
    const auto &profile = Userservice::instance()->userProfileModel();
    if (!profile)
        return;
    m_avatarUrl = profile->avatar;
    m_nickname = profile->name;
    m_signature = profile->signature;
    bool ok = false;
    const int gender = profile->gender.toInt(&ok);
    // An empty or non-numeric text leaves ok false and gives 2, as does a number out of range such
    // as 7, so the field stays within 0 to 2.
    m_gender = ok && gender >= 0 && gender <= 2 ? gender : 2;
    emit avatarChanged();
    emit nicknameChanged();
    emit signatureChanged();
    emit genderChanged();
}

void EditProfileController::selectAvata()
{
    TNPicker::getImagePath(TNLifetime::guarded(this, [this](const QString &path) {
        if (!path.isEmpty())
            imagePicked(QUrl::fromLocalFile(path));
    }));
}

void EditProfileController::imagePicked(const QUrl &fileUrl)
{
    const QByteArray bytes = AccountImages::readPicked(fileUrl);
    if (bytes.isEmpty()) {
        AccountForms::toastKey(QStringLiteral("picture_cannot_be_read"));
        return;
    }
    AccountImages::crop(bytes, true, 1.0, 2, this, [this](const QByteArray &cropped) {
        if (!cropped.isEmpty())
            setChosenAvatar(cropped);
    });
}

void EditProfileController::setChosenAvatar(const QByteArray &bytes)
{
    m_chosen = bytes;
    m_avatarChanged = true;
    m_chosenUrl = AccountImages::cacheForDisplay(bytes, QStringLiteral("avatar"));
    emit avatarChanged();
}

void EditProfileController::commit()
{
    if (m_saving)
        return;
    // Only the test trims; the text is sent with its outer spaces as typed.
    if (m_nickname.trimmed().isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_nickname"));
    if (m_signature.trimmed().isEmpty())
        return AccountForms::toastKey(QStringLiteral("please_enter_description"));
    // The avatar has three sources, tried in order: the newly chosen picture, an empty value when
    // the profile has none, and the current picture downloaded again.
    if (m_avatarChanged && !m_chosen.isEmpty())
        return send(QString::fromLatin1(m_chosen.toBase64()));
    if (m_avatarUrl.isEmpty())
        return send(QString());
    // Blocks a second commit during the download. The answer clears it first, so a failure allows
    // another try, and send() sets it again.
    m_saving = true;
    TNImageFetcher::instance()->download(m_avatarUrl, this, [this](bool ok, const QByteArray &bytes) {
        m_saving = false;
        // Only a picture that really came back is re-sent; anything else would empty the avatar.
        if (!ok || bytes.isEmpty())
            return AccountForms::toastKey(QStringLiteral("avatar_download_failed"));
        send(QString::fromLatin1(bytes.toBase64()));
    });
}

void EditProfileController::send(const QString &avatarValue)
{
    Userservice *session = Userservice::instance();
    const auto &profile = session->userProfileModel();
    // The profile is tested again because it may have gone during the download, and saveOwnProfile
    // dereferences it.
    if (!profile)
        return;
    TNCommand command = TNCommand::session(QStringLiteral("edit_User_Self_Profile"));
    command.set(QStringLiteral("avatar"), avatarValue);
    command.set(QStringLiteral("bg_profile"), QString());
    command.set(QStringLiteral("gender"), m_gender);
    command.set(QStringLiteral("name"), m_nickname);
    command.set(QStringLiteral("signature"), m_signature);
    m_saving = true;
    UiPort::instance()->showLoading();
    AccountSession::saveOwnProfile(this, command, [this](bool saved) {
        if (!saved) {
            m_saving = false;
            return;
        }
        // m_saving stays set after a success, so commit() cannot run again in the 100 ms before
        // the page is left.
        QTimer::singleShot(100, this, [this] { leave(); });
    });
}

void EditProfileController::leave()
{
    UiPort::instance()->closeLoading();
    const bool registered = isRegisted();
    Navigator *nav = Navigator::instance();
    // With the isRegisted argument set, or with no profile page open, this goes one step back;
    // otherwise it unwinds to the profile page.
    if (registered || !nav->isOpen(QStringLiteral("/user-profile")))
        nav->back();
    else
        nav->until(QStringLiteral("/user-profile"));
    AccountForms::toastKey(QStringLiteral("profile_change_success"));
}
