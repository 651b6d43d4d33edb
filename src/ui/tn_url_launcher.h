#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Every address the client hands to the system goes through one allow-list: https, http and
// mailto. Anything else is refused with the "unableToConnectTo" toast.
class TNUrlLauncher : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(UrlLauncher)
    QML_SINGLETON
public:
    static TNUrlLauncher *instance();
    static TNUrlLauncher *create(QQmlEngine *, QJSEngine *);

    static bool isAllowed(const QUrl &url);
    Q_INVOKABLE static bool canLaunch(const QString &address);
    // Opens an allowed address; false when refused or when the system could not open it.
    static bool launch(const QString &address);
    // Opens it, or toasts "unableToConnectTo", two blanks and the address.
    Q_INVOKABLE static bool launchOrToast(const QString &address);
    // Replaces the system opener (tests).
    static void setOpener(std::function<bool(const QUrl &)> opener);

private:
    explicit TNUrlLauncher(QObject *parent = nullptr);
};
