/*
 * Gives the about page two version texts it can bind to and the actions behind its rows. Both
 * texts hold a default until `onInit` replaces them with the formatted local and stored versions.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The about page: versions, the update check and the maker's pages.
class SettingAboutController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString currentVersion READ currentVersion WRITE setCurrentVersion NOTIFY currentVersionChanged)
    Q_PROPERTY(QString latestVersion READ latestVersion WRITE setLatestVersion NOTIFY latestVersionChanged)
    TN_PROPERTY(QString, currentVersion, setCurrentVersion, QStringLiteral("2.00.00"))
    TN_PROPERTY(QString, latestVersion, setLatestVersion, QStringLiteral("2.00.00"))
public:
    explicit SettingAboutController(QObject *parent = nullptr);
    // Compares the displayed texts for equality, not for order; equal texts end in a message and
    // no request to the update service.
    Q_INVOKABLE void checkVersion();
    // "site", "agreement" or "privacy".
    Q_INVOKABLE void openPage(const QString &which);
    Q_INVOKABLE void openLineSwitch();
    Q_INVOKABLE void showAdvice();
signals:
    void currentVersionChanged();
    void latestVersionChanged();
protected:
    void onInit() override;
};
