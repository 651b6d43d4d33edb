#pragma once

#include <QObject>
#include <functional>

// Device motion: the user's acceleration (gravity removed), sampled at a given period while
// someone listens. Desktops have no such sensor; their source stays still and sends nothing.
class MotionSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MotionSource() override = default;
    virtual void start(int periodMs) = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;

    // The source new stages listen to (a still one unless one was installed, e.g. by a test).
    static MotionSource *create(QObject *parent);
    static void setFactory(std::function<MotionSource *(QObject *)> factory);

signals:
    void sample(double x, double y, double z);
};

// The desktop's source: nothing moves.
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
