#pragma once

// The in-app banner that announces a new message from a person. The window's banner layer shows
// the current banner; it stays 2 s. Tapping it opens the chats tab; its close button closes it and
// mutes banners for 60 s.

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class TNNewMessageBanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString faceUrl READ faceUrl NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString peerID READ peerID NOTIFY changed)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
public:
    static TNNewMessageBanner *instance();
    static TNNewMessageBanner *create(QQmlEngine *, QJSEngine *);

    void show(const QString &faceUrl, const QString &text, const QString &nickName, const QString &peerID);
    Q_INVOKABLE void tapped();
    Q_INVOKABLE void closeTapped();
    Q_INVOKABLE void hide();

    bool shown() const { return m_shown; }
    // Only pictures the picture rule allows are shown; anything else gives the placeholder.
    QString faceUrl() const { return m_faceUrl; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }
    QString peerID() const { return m_peerID; }
    int shownCount() const { return m_count; }
    QTimer *stayTimer() { return &m_stay; }

signals:
    void changed();

private:
    explicit TNNewMessageBanner(QObject *parent = nullptr);
    bool m_shown = false;
    QString m_faceUrl, m_title, m_text, m_peerID;
    int m_count = 0;
    QTimer m_stay;
};
