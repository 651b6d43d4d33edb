/*
 * Holds the state of a single banner, where a new message replaces the one showing. The stay
 * timer, a tap and the close button all end in hide, which signals a change only if the banner was
 * showing. A tap then posts a notification, while closing goes on to the message service.
 */
#include "new_message_banner.h"

#include <QQmlEngine>

#include "message_service.h"
#include "network/tn_picture_policy.h"
#include "services/notification_center.h"

TNNewMessageBanner::TNNewMessageBanner(QObject *parent) : QObject(parent)
{
    m_stay.setSingleShot(true);
    m_stay.setInterval(2000);
    connect(&m_stay, &QTimer::timeout, this, &TNNewMessageBanner::hide);
}

TNNewMessageBanner *TNNewMessageBanner::instance()
{
    static TNNewMessageBanner *banner = new TNNewMessageBanner();
    return banner;
}

TNNewMessageBanner *TNNewMessageBanner::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine could delete the static object.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void TNNewMessageBanner::show(const QString &faceUrl, const QString &text, const QString &nickName, const QString &peerID)
{
    const QString face = faceUrl.trimmed();
    m_faceUrl = TNPicturePolicy::isAllowed(QUrl(face)) ? face : QString();
    m_title = nickName;
    m_text = text;
    m_peerID = peerID;
    m_shown = true;
    ++m_count;
    // Starting again restarts the full stay: a second message at 1.5 s keeps the banner until 3.5
    // s.
    m_stay.start();
    emit changed();
}

void TNNewMessageBanner::hide()
{
    m_stay.stop();
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}

void TNNewMessageBanner::tapped()
{
    hide();
    TNNotifacationCenter::instance().postNotifacationWith(QString(), NotificationNames::newMessageNavToastClicked);
}

void TNNewMessageBanner::closeTapped()
{
    hide();
    TNMessageService::instance()->setShowNewmessageTimeInterval();
}
