#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class PersonalController;
Q_MOC_INCLUDE("features/me/personal/personal_controller.h")

// The me tab's controller for the root page, which no route opens.
class MeScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static MeScreens *instance();
    static MeScreens *create(QQmlEngine *, QJSEngine *);
    Q_INVOKABLE PersonalController *personal() const;

private:
    explicit MeScreens(QObject *parent = nullptr);
};
