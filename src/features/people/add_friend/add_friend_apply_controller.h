#pragma once

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The friend request to one user: a message of at most 50 characters, sent through messaging.
class AddFriendApplyController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantMap target READ target CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(int messageLength READ messageLength NOTIFY messageChanged)
    Q_PROPERTY(int messageLimit READ messageLimit CONSTANT)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    TN_PROPERTY(bool, sending, setSending, false)
public:
    explicit AddFriendApplyController(QObject *parent = nullptr);

    QVariantMap target() const { return m_target; }
    QString message() const { return m_message; }
    int messageLength() const { return m_length; }
    int messageLimit() const;
    // The field's text after an edit: what it may keep (an edit past a limit is refused).
    Q_INVOKABLE QString editMessage(const QString &text);
    Q_INVOKABLE void commitApply();
    Q_INVOKABLE void openProfile();

signals:
    void messageChanged();
    void sendingChanged();

protected:
    void onInit() override;

private:
    QVariantMap m_target;
    QString m_message;
    int m_length = 0;
};
