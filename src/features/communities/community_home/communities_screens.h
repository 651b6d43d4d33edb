#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class CommunityHomeController;
Q_MOC_INCLUDE("features/communities/community_home/community_home_controller.h")

// The community tab's controller for the root page, which no route opens.
class CommunitiesScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static CommunitiesScreens *instance();
    static CommunitiesScreens *create(QQmlEngine *, QJSEngine *);
    Q_INVOKABLE CommunityHomeController *home() const;

private:
    explicit CommunitiesScreens(QObject *parent = nullptr);
};
