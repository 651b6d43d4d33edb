#pragma once

#include <QtQml/qqmlregistration.h>

#include "features/builder/common/builder_records.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The one page where the builder's texts are typed: a tag, a partition name, a detail field, the
// free text. Hands the text back when confirmed, nothing when left.
class UniversalInputPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int byteCount READ byteCount WRITE setByteCount NOTIFY byteCountChanged)
    Q_PROPERTY(int limitCount READ limitCount WRITE setLimitCount NOTIFY limitCountChanged)
    Q_PROPERTY(int byteLimit READ byteLimit CONSTANT)
    Q_PROPERTY(QString hintText READ hintText CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    TN_PROPERTY(int, byteCount, setByteCount, 0)
    TN_PROPERTY(int, limitCount, setLimitCount, 0)
public:
    explicit UniversalInputPageController(QObject *parent = nullptr);

    QString text() const { return m_text; }
    // Takes the field's text (the field already refused edits over its byte limit).
    void setText(const QString &text);
    int byteLimit() const { return m_config.byteLimit; }
    QString hintText() const;
    QString title() const { return m_config.title.isNull() ? QString() : m_config.title; }
    const UniversalConfig &config() const { return m_config; }

    // "ack": closes the page with the text.
    Q_INVOKABLE void confirm();
    // The back arrow: leaves at once when nothing was changed on a text that is not blank,
    // else asks first.
    Q_INVOKABLE void backIconClick();
    // Esc, Alt+Left and the system back key ask the same way the back button does.
    Q_INVOKABLE bool systemBack()
    {
        requestLeave();
        return true;
    }
    // Any other request to leave (Esc): asks unless the field is empty.
    Q_INVOKABLE void requestLeave();

signals:
    void textChanged();
    void byteCountChanged();
    void limitCountChanged();
    void keyboardDismissRequested();

protected:
    void onInit() override;

private:
    UniversalConfig m_config;
    QString m_text;
};
