#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>

// The plain controller of the screen framework: created by a binding, started when the registry
// hands it out for the first time (onInit, then onReady once the frame that shows its view has
// been drawn), closed when its route closes (onClose), then deleted.
class FrameworkController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap arguments READ arguments NOTIFY argumentsChanged)
public:
    explicit FrameworkController(QObject *parent = nullptr);
    ~FrameworkController() override;

    // The arguments of the route that opened the controller's page.
    QVariantMap arguments() const { return m_arguments; }
    QVariant argumentValue() const { return m_argumentValue; }
    void setArguments(const QVariant &value);

    bool isStarted() const { return m_started; }
    bool isClosed() const { return m_closed; }

    void start();
    void close();

    // The navigator sets the arguments of the route being opened, so a controller created by that
    // route's binding reads them before onInit.
    static void setPendingArguments(const QVariant &value);

    // Runs `run` (unless `context` is gone) after the next frame of the window the pages are
    // drawn in. The app installs the window's scheduler; without one (no window, as in most
    // tests) `run` comes on the next turn of the event loop.
    using FrameScheduler = std::function<void(QObject *context, std::function<void()> run)>;
    static void setFrameScheduler(FrameScheduler scheduler);
    static void afterNextFrame(QObject *context, std::function<void()> run);

signals:
    void argumentsChanged();
    void closed();

protected:
    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

private:
    QVariantMap m_arguments;
    QVariant m_argumentValue;
    bool m_argumentsSet = false;
    bool m_started = false;
    bool m_closed = false;
};
