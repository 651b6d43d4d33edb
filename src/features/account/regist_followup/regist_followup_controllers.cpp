/*
 * Backs the optional information form: the gender is held as an index into the option list, and an
 * avatar goes from the picker through reading and cropping to a copy that can be displayed. Both
 * stay in this controller, as committing only opens the success route.
 */
#include "features/account/regist_followup/regist_followup_controllers.h"

#include "features/account/common/account_images.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"
#include "framework/tn_lifetime.h"
#include "ui/tn_image_util.h"

RegistFillInfoController::RegistFillInfoController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QStringList RegistFillInfoController::genderOptions() const
{
    // The position of a text is the gender value: 0 woman, 1 man, 2 other. A new order or entry
    // needs the range check in setSelectedGender and the default in the header to follow.
    return {LanguageConfig::translate(QStringLiteral("woman")), LanguageConfig::translate(QStringLiteral("man")),
            LanguageConfig::translate(QStringLiteral("other"))};
}

void RegistFillInfoController::setSelectedGender(int gender)
{
    if (gender < 0 || gender > 2 || gender == m_gender)
        return;
    m_gender = gender;
    emit selectedGenderChanged();
}

void RegistFillInfoController::selectAvata()
{
    TNPicker::getImagePath(TNLifetime::guarded(this, [this](const QString &path) {
        if (!path.isEmpty())
            imagePicked(QUrl::fromLocalFile(path));
    }));
}

void RegistFillInfoController::imagePicked(const QUrl &fileUrl)
{
    const QByteArray bytes = AccountImages::readPicked(fileUrl);
    if (bytes.isEmpty())
        return;
    AccountImages::crop(bytes, true, 1.0, 2, this, [this](const QByteArray &cropped) {
        // An empty result keeps the former avatar. Otherwise bytes and URL are both replaced
        // before the one signal, so its receivers never see a mixed pair.
        if (cropped.isEmpty())
            return;
        m_avatar = cropped;
        m_avatarUrl = AccountImages::cacheForDisplay(cropped, QStringLiteral("fill-avatar"));
        emit avatarChanged();
    });
}

void RegistFillInfoController::commitInfos()
{
    UiPort::instance()->openRoute(QStringLiteral("/registe-success"), QVariantMap());
}
