#pragma once

#include <QObject>
#include <functional>

// Device motion: the user's acceleration (gravity removed), sampled at a given period while
// someone listens. The default source reads the device's accelerometer; a desktop without one
// stays still and sends nothing.
class MotionSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MotionSource() override = default;
    virtual void start(int periodMs) = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;

    // The source new stages listen to (the device's, unless a test installed its own).
    static MotionSource *create(QObject *parent);
    static void setFactory(std::function<MotionSource *(QObject *)> factory);

signals:
    void sample(double x, double y, double z);
};

// A source where nothing moves (tests).
class StillMotionSource : public MotionSource
{
    Q_OBJECT
public:
    using MotionSource::MotionSource;
    void start(int) override { m_active = true; }
    void stop() override { m_active = false; }
    bool active() const override { return m_active; }

private:
    bool m_active = false;
};
