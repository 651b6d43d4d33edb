#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Every address the client hands to the system goes through one allow-list: https, http and
// mailto. Anything else is refused with the "unableToConnectTo" toast. A mail link goes out with
// its recipients, subject and body only. Downloads and store pages (`launchDownloadOrToast`) take
// https only in release builds. The log names a tapped link's scheme and host, never the rest.
class TNUrlLauncher : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(UrlLauncher)
    QML_SINGLETON
public:
    static TNUrlLauncher *instance();
    static TNUrlLauncher *create(QQmlEngine *, QJSEngine *);

    static bool isAllowed(const QUrl &url);
    // A download or store page: https, and plain http only in development builds.
    static bool isAllowedDownload(const QUrl &url, bool release);
    // The address as it goes to the system: a mail link keeps only "subject" and "body".
    static QUrl outgoing(const QUrl &url);
    Q_INVOKABLE static bool canLaunch(const QString &address);
    // Opens an allowed address; false when refused or when the system could not open it.
    static bool launch(const QString &address);
    // Opens it, or toasts "unableToConnectTo", two blanks and the address.
    Q_INVOKABLE static bool launchOrToast(const QString &address);
    // The same for an update download or a store page.
    Q_INVOKABLE static bool launchDownloadOrToast(const QString &address);
    // Replaces the system opener (tests).
    static void setOpener(std::function<bool(const QUrl &)> opener);

private:
    explicit TNUrlLauncher(QObject *parent = nullptr);
};
