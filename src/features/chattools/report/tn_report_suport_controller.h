#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// Reports a character, a scene, a user or one chat message with a reason and a text.
class TnReportSuportController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int selectedReason READ selectedReason WRITE setSelectedReason NOTIFY selectedReasonChanged)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(int contentLength READ contentLength NOTIFY contentChanged)
    Q_PROPERTY(int maxBytes READ maxBytes CONSTANT)
    Q_PROPERTY(QVariantList reasonList READ reasonList CONSTANT)
    Q_PROPERTY(bool messageReport READ messageReport CONSTANT)
    Q_PROPERTY(bool textNeeded READ textNeeded NOTIFY selectedReasonChanged)
    Q_PROPERTY(bool aboutCharacter READ aboutCharacter CONSTANT)
    Q_PROPERTY(QString targetId READ targetId CONSTANT)
    Q_PROPERTY(QString nick READ nick CONSTANT)
    Q_PROPERTY(QString avatar READ avatar CONSTANT)

public:
    explicit TnReportSuportController(QObject *parent = nullptr);

    int selectedReason() const { return m_selectedReason; }
    // 1-based; a number outside the list is ignored.
    void setSelectedReason(int reason);
    QString content() const { return m_content; }
    int contentLength() const;
    int maxBytes() const;
    // {"title", "content"} translated, one per reason.
    QVariantList reasonList() const { return m_reasonList; }
    bool messageReport() const { return m_messageReport; }
    bool textNeeded() const;
    // The header names a character for "bot" and for a message, a scene otherwise.
    bool aboutCharacter() const;
    QString targetId() const;
    QString nick() const;
    QString avatar() const;

    Q_INVOKABLE bool setContent(const QString &text);
    Q_INVOKABLE void onCommit();

signals:
    void selectedReasonChanged();
    void contentChanged();

protected:
    void onInit() override;

private:
    int m_selectedReason = 1;
    QString m_content;
    QVariant m_chatType;
    bool m_messageReport = false;
    QVariantList m_reasonList;
    bool m_busy = false;
};
