/*
 * Declares the notice page's read-only properties, where content and loaded share one change
 * signal because the same answer sets them.
 */
#pragma once

#include "framework/tn_base_getx_controller.h"

// One system notice in full, fetched again from the service by its ID.
class NotifacationDetailController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString content READ content NOTIFY noticeChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY noticeChanged)
public:
    explicit NotifacationDetailController(QObject *parent = nullptr);

    QString title() const;
    QString content() const { return m_content; }
    bool loaded() const { return m_loaded; }

signals:
    void noticeChanged();

protected:
    void onReady() override;

private:
    void getNotifacationDetail();
    QString m_content;
    // Becomes true with the first usable answer, so a page can tell an empty notice from one that
    // has not arrived.
    bool m_loaded = false;
};
