#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The two service lines; the chosen one is used at once and kept for the next start.
class SettingLinechangeController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int selectedLine READ selectedLine WRITE setSelectedLine NOTIFY selectedLineChanged)
    TN_PROPERTY(int, selectedLine, setSelectedLine, 0)
public:
    explicit SettingLinechangeController(QObject *parent = nullptr);
    Q_INVOKABLE void chooseLine(int line);
    // At start: the line chosen on this page, when one was.
    static void restoreChosenLine();
signals:
    void selectedLineChanged();
protected:
    void onInit() override;
};
