#pragma once

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"

// The level privileges: the user's level and experience, what the next level needs, the save
// slots of the level, which privileges are had already and what the first levels unlock.
class TnLevelPrivilegeController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantMap state READ state NOTIFY stateChanged)
public:
    explicit TnLevelPrivilegeController(QObject *parent = nullptr);

    // {"name", "avatar", "id", "expText", "level", "nextLevel", "stillNeeded", "threshold",
    //  "progress", "maxArchive", "privileges": [{"text", "greyed"}]} from the session as it is now.
    QVariantMap state() const;
    // The privileges of an experience: the eight keys and whether each is still greyed.
    static QList<QPair<QString, bool>> privileges(qint64 exp);
    // Reads the session again (the view asks when it is shown again).
    Q_INVOKABLE void reload() { emit stateChanged(); }

signals:
    void stateChanged();

private:
    QStringList m_privilegeItems;
};
