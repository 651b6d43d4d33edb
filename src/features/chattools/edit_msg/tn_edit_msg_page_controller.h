#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"

// Edits the text of one AI chat message on the service; a successful save closes the page with
// {"content": the saved text}, which the chat writes into the message it shows.
class TnEditMsgPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int textLength READ textLength NOTIFY textChanged)
    Q_PROPERTY(int maxBytes READ maxBytes CONSTANT)

public:
    explicit TnEditMsgPageController(QObject *parent = nullptr);

    QString text() const { return m_text; }
    int textLength() const;
    int maxBytes() const;

    // An edit of the field; false when refused (it would leave the text over the byte limit and
    // not shorter than before).
    Q_INVOKABLE bool setText(const QString &text);
    Q_INVOKABLE void showDeletWarning();
    void cleartext();
    Q_INVOKABLE void toBack();

signals:
    void textChanged();

protected:
    void onInit() override;

private:
    QString m_text;
    bool m_busy = false;
};
