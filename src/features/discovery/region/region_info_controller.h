/*
 * Holds three texts for a region page, filled together in onInit and read-only to QML.
 */
#pragma once

#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"

// The lore of one world region, under the character's picture.
class RegionInfoController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QString regionName READ regionName NOTIFY loreChanged)
    Q_PROPERTY(QString roleBg READ roleBg NOTIFY loreChanged)
    Q_PROPERTY(QString lore READ lore NOTIFY loreChanged)
public:
    explicit RegionInfoController(QObject *parent = nullptr);
    QString regionName() const { return m_regionName; }
    QString roleBg() const { return m_roleBg; }
    QString lore() const { return m_lore; }

signals:
    // Shared by all three properties, so it should be emitted only after every field is set;
    // otherwise QML could pair a new name with old lore.
    void loreChanged();

protected:
    void onInit() override;

private:
    QString m_regionName;
    QString m_roleBg;
    QString m_lore;
};

RouteBinding regionInfoBinding();
