#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "framework/tn_base_getx_controller.h"

// Named notifications between the page controllers that are open at the same time.
class TNNotifacationCenter
{
public:
    static TNNotifacationCenter &instance();
    static TNNotifacationCenter &init();
    bool isInitialised() const { return m_initialised; }

    void addNotifacationCenterObsever(const QString &name, TNBaseGetXController *controller);
    void removeFromNotifacationCenter(const QString &name, TNBaseGetXController *controller);
    // Removes every registration of one controller (its close hook).
    void removeObserver(TNBaseGetXController *controller);
    // Delivers synchronously, in registration order, to a snapshot of the name's list.
    void postNotifacationWith(const QVariant &data, const QString &name);
    void clearNotifacations();
    int observerCount(const QString &name) const;

private:
    TNNotifacationCenter() = default;
    bool m_initialised = false;
    QHash<QString, QList<QPointer<TNBaseGetXController>>> m_observers;
};

namespace NotificationNames {
inline const QString myScenAndRoleRefresh = QStringLiteral("notifacation_my_scene_and_role_refresh");
inline const QString roleInfoChange = QStringLiteral("notifacation_role_info_change");
inline const QString newMessageNavToastClicked = QStringLiteral("notifacation_newMessage_navtost_clicked");
inline const QString draftboxDatabaseError = QStringLiteral("notifacation_draftbox_database_error");
}
