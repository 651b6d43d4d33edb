#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// One world-book entry: its key on one line and its value as a long text.
class CreateStorylineAibookItemController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString keyText READ keyText WRITE setKeyText NOTIFY keyTextChanged)
    Q_PROPERTY(QString valueText READ valueText WRITE setValueText NOTIFY valueTextChanged)
    TN_PROPERTY(QString, keyText, setKeyText, {})
    TN_PROPERTY(QString, valueText, setValueText, {})
public:
    explicit CreateStorylineAibookItemController(QObject *parent = nullptr);

    QString oringeKey() const { return m_oringeKey; }
    QString oringeValue() const { return m_oringeValue; }
    bool isChanged() const { return m_keyText != m_oringeKey || m_valueText != m_oringeValue; }

    // "ack": closes with {"ai_key", "ai_value"} as typed.
    Q_INVOKABLE void confirm();
    // The back arrow: leaves at once when unchanged, else asks.
    Q_INVOKABLE void backIconClick();
    // Esc, Alt+Left and the system back key ask the same way the back button does.
    Q_INVOKABLE bool systemBack()
    {
        showSaveTip();
        return true;
    }
    // Any other request to leave asks first.
    Q_INVOKABLE void showSaveTip();

signals:
    void keyTextChanged();
    void valueTextChanged();
    void keyboardDismissRequested();

protected:
    void onInit() override;

private:
    QString m_oringeKey;
    QString m_oringeValue;
};
