/*
 * Gives QML the state of two pages that follow a registration. The form keeps a gender index and
 * an avatar, the latter both as bytes and as a URL for display, and signals their changes. The
 * success page offers constants alone, so nothing passes from the form to it.
 */
#pragma once

#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "foundation/language.h"
#include "framework/tn_base_getx_controller.h"

// The basic-information form that may follow a registration; nothing it collects is sent.
class RegistFillInfoController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int selectedGender READ selectedGender WRITE setSelectedGender NOTIFY selectedGenderChanged)
    Q_PROPERTY(QUrl avatarUrl READ avatarUrl NOTIFY avatarChanged)
    Q_PROPERTY(QStringList genderOptions READ genderOptions CONSTANT)
public:
    explicit RegistFillInfoController(QObject *parent = nullptr);
    int selectedGender() const { return m_gender; }
    // The present value and values outside 0 to 2 are ignored, without a signal.
    void setSelectedGender(int gender);
    QUrl avatarUrl() const { return m_avatarUrl; }
    // Empty until a crop has succeeded. It is no property, so QML sees the picture through
    // avatarUrl alone.
    QByteArray avatarBytes() const { return m_avatar; }
    QStringList genderOptions() const;

    Q_INVOKABLE void selectAvata();
    // The second half of selectAvata, which comes here once the picker has given a path; it can
    // also be called directly with a file's URL.
    Q_INVOKABLE void imagePicked(const QUrl &fileUrl);
    Q_INVOKABLE void commitInfos();

signals:
    void selectedGenderChanged();
    void avatarChanged();

private:
    // An index into genderOptions(); the initial 2 is the last entry, "other".
    int m_gender = 2;
    QByteArray m_avatar;
    QUrl m_avatarUrl;
};

// The success page after that form; its buttons have no effect.
class RegisteSuccessController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString displayGender READ displayGender CONSTANT)
    Q_PROPERTY(QString displayID READ displayID CONSTANT)
public:
    explicit RegisteSuccessController(QObject *parent = nullptr) : TNBaseGetXController(parent) {}
    // Fixed sample values, shown in the user's language.
    QString displayName() const { return LanguageConfig::translate(QStringLiteral("name")); }
    QString displayGender() const { return LanguageConfig::translate(QStringLiteral("man")); }
    QString displayID() const { return QStringLiteral("13413"); }
    Q_INVOKABLE void startEditSettings() {}
    Q_INVOKABLE void backToLogin() {}
};
