/*
 * Gives QML the current scale factor, the matching size number and sample lines to preview it. The
 * property defaults, 1.0 and 1, hold until onInit() loads the stored scale.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "framework/tn_property.h"

// Text size: 0.9, 1.0 or 1.1 for all text.
class AdjustTextScaleController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(double currentScale READ currentScale WRITE setCurrentScale NOTIFY currentScaleChanged)
    Q_PROPERTY(int selectedSize READ selectedSize WRITE setSelectedSize NOTIFY selectedSizeChanged)
    Q_PROPERTY(QStringList previewLines READ previewLines CONSTANT)
    TN_PROPERTY(double, currentScale, setCurrentScale, 1.0)
    TN_PROPERTY(int, selectedSize, setSelectedSize, 1)
public:
    explicit AdjustTextScaleController(QObject *parent = nullptr);
    QStringList previewLines() const;
    void loadTextScale();
    // Takes a size number, not a factor; SettingsRules turns it into the factor that is stored and
    // applied.
    Q_INVOKABLE void setTextSize(int size);
signals:
    void currentScaleChanged();
    void selectedSizeChanged();
protected:
    void onInit() override;
};
