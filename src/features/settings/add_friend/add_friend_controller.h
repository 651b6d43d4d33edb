/*
 * Holds the selected friend permission, which starts from the route's "currentType" or 0 without
 * one.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// Who may add the user as a friend.
class SettingAddFirendController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int selectedType READ selectedType WRITE setSelectedType NOTIFY selectedTypeChanged)
    TN_PROPERTY(int, selectedType, setSelectedType, 0)
public:
    explicit SettingAddFirendController(QObject *parent = nullptr);
    // Changes the selection before the service answers, so `selectedType` can briefly hold a value
    // not yet saved.
    Q_INVOKABLE void settype(int value);
    Q_INVOKABLE bool systemBack();
signals:
    void selectedTypeChanged();
protected:
    void onInit() override;
};
