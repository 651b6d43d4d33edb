#pragma once

#include <QByteArray>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "services/session/user_service.h"
#include "framework/route_results.h"

// Editing the four public fields of the own profile: avatar, nickname, gender and signature.
class EditProfileController : public UserProfileObserverMixin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(QString nickname READ nickname NOTIFY nicknameChanged)
    Q_PROPERTY(QString signature READ signature NOTIFY signatureChanged)
    Q_PROPERTY(QString avatarUrl READ avatarDisplayUrl NOTIFY avatarChanged)
    Q_PROPERTY(bool avatarChanged READ isAvatarChanged NOTIFY avatarChanged)
    Q_PROPERTY(QUrl chosenAvatarUrl READ chosenAvatarUrl NOTIFY avatarChanged)
    Q_PROPERTY(QStringList genderNames READ genderNames CONSTANT)
public:
    static constexpr int nicknameMaxBytes = 300;
    static constexpr int signatureMaxBytes = 2000;

    explicit EditProfileController(QObject *parent = nullptr);

    int gender() const { return m_gender; }
    void setGender(int gender);
    QString nickname() const { return m_nickname; }
    QString signature() const { return m_signature; }
    QString avatarUrl() const { return m_avatarUrl; }
    // The avatar address as shown: only an allowed picture address.
    QString avatarDisplayUrl() const;
    bool isAvatarChanged() const { return m_avatarChanged; }
    QUrl chosenAvatarUrl() const { return m_chosenUrl; }
    QByteArray chosenAvatar() const { return m_chosen; }
    bool isRegisted() const { return RouteArguments::value(this, QStringLiteral("isRegisted")).toBool(); }
    QStringList genderNames() const;

    // Edits refused whole when they would pass the byte limit; answers whether taken.
    Q_INVOKABLE bool setNickname(const QString &text);
    Q_INVOKABLE bool setSignature(const QString &text);

    void setValues();
    // Lets the user pick a picture file (or refuses with a toast when no dialog can open).
    Q_INVOKABLE void selectAvata();
    Q_INVOKABLE void imagePicked(const QUrl &fileUrl);
    // Takes cropped bytes as the new avatar.
    void setChosenAvatar(const QByteArray &bytes);
    Q_INVOKABLE void commit();

signals:
    void genderChanged();
    void nicknameChanged();
    void signatureChanged();
    void avatarChanged();

protected:
    void onInit() override;

private:
    void send(const QString &avatarValue);
    void leave();
    int m_gender = 2;
    QString m_nickname;
    QString m_signature;
    QString m_avatarUrl;
    bool m_avatarChanged = false;
    QByteArray m_chosen;
    QUrl m_chosenUrl;
    bool m_saving = false;
};
