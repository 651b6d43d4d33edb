#pragma once

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "framework/tn_property.h"

// The custom palette editor: twelve colours, stored on "save".
class AddCustomThemeController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList themeColors READ themeColors NOTIFY themeColorsChanged)
    Q_PROPERTY(bool isChanged READ isChanged WRITE setIsChanged NOTIFY isChangedChanged)
    Q_PROPERTY(QStringList colorNames READ colorNames CONSTANT)
    // The row whose picker is open, -1 for none; the back key closes the picker first.
    Q_PROPERTY(int pickerRow READ pickerRow WRITE setPickerRow NOTIFY pickerRowChanged)
    TN_PROPERTY(bool, isChanged, setIsChanged, false)
    TN_PROPERTY(int, pickerRow, setPickerRow, -1)
public:
    explicit AddCustomThemeController(QObject *parent = nullptr);
    QVariantList themeColors() const;
    QStringList colorNames() const;
    QList<QColor> colours() const { return m_colours; }
    Q_INVOKABLE void setColour(int index, const QColor &colour);
    // Reads "AARRGGBB" or "#AARRGGBB"/"#RRGGBB"; false for anything else (nothing changes).
    Q_INVOKABLE bool setColourText(int index, const QString &text);
    Q_INVOKABLE QString colourText(int index) const;
    Q_INVOKABLE void reset();
    Q_INVOKABLE void saveCustomTheme();
    void checkLocalCustomTheme();
    Q_INVOKABLE bool systemBack();
signals:
    void themeColorsChanged();
    void isChangedChanged();
    void pickerRowChanged();
protected:
    void onInit() override;
private:
    QList<QColor> m_colours;
    QList<QColor> m_source;
};
