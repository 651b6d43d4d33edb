#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The process-wide repeat-tap guard: a map from action key to the last accepted tap. Time comes
// from TNClock.
class ClickUtil
{
public:
    static constexpr int intervalMs = 500;
    static inline const QString regenerateSelectKey = QStringLiteral("sendMsgtoRBTregenerateSelect");

    // False when a tap of `key` was accepted less than intervalMs ago (nothing is recorded);
    // otherwise records now and answers true.
    static bool checkInterval(const QString &key = regenerateSelectKey);
    // Forgets every key (tests).
    static void reset();
};

// Lets one tap through per `duration`: a tap at most `duration` after the last accepted one is
// ignored and does not move the window. Backs ThrottleButton.
class TNThrottle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
public:
    explicit TNThrottle(QObject *parent = nullptr);
    int duration() const { return m_duration; }
    void setDuration(int ms);
    Q_INVOKABLE bool tryTap();

signals:
    void durationChanged();

private:
    int m_duration = 500;
    qint64 m_lastTapMs = 0;
    bool m_hasLastTap = false;
};
