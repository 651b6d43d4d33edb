#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class TNBaseGetXController;

// Application events (back in the foreground, platform brightness changed) handed to the
// registered page controllers in registration order.
class AppEvents : public QObject
{
    Q_OBJECT
public:
    static AppEvents *instance();

    void addObserver(TNBaseGetXController *controller);
    void removeObserver(TNBaseGetXController *controller);
    int observerCount() const;

    // True when the platform currently prefers a dark appearance.
    static bool platformIsDark();

    // Entry points, also used by tests to simulate the platform.
    void applicationStateChanged(Qt::ApplicationState state);
    void platformBrightnessChanged();

signals:
    void brightnessChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AppEvents(QObject *parent = nullptr);
    QList<QPointer<TNBaseGetXController>> m_observers;
    bool m_lastDark = false;
};
