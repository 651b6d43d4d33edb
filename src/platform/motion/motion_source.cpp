/*
 * Feeds device motion to listeners: create() asks the installed factory first and otherwise builds
 * a source whose Qt Sensors readings are re-emitted as sample() between start() and stop().
 */
#include "platform/motion/motion_source.h"

#include <QAccelerometer>
#include <QSensor>

namespace {

// Being a function-local static, the factory is constructed on first use, whichever of create()
// and setFactory() comes first.
std::function<MotionSource *(QObject *)> &factory()
{
    static std::function<MotionSource *(QObject *)> f;
    return f;
}

// The device's accelerometer, gravity removed, through Qt Sensors. Only a real sensor counts:
// the test backend that reports made-up readings is passed over, and without a sensor the
// source stays still.
class SensorMotionSource : public MotionSource
{
public:
    using MotionSource::MotionSource;

    void start(int periodMs) override
    {
        m_active = true;
        if (!m_sensor) {
            QByteArray identifier;
            for (const QByteArray &id : QSensor::sensorsForType(QAccelerometer::sensorType))
                if (!id.startsWith("dummy"))
                    identifier = id;
            // active() stays true here although nothing will be sent, and the next start()
            // searches again because m_sensor is still null.
            if (identifier.isEmpty())
                return;
            m_sensor = new QAccelerometer(this);
            m_sensor->setIdentifier(identifier);
            m_sensor->setAccelerationMode(QAccelerometer::User);
            connect(m_sensor, &QAccelerometer::readingChanged, this, [this] {
                if (const QAccelerometerReading *r = m_sensor->reading())
                    emit sample(r->x(), r->y(), r->z());
            });
        }
        // Turns the period into a rate in hertz, at least 1: 16 ms gives 62, 2000 ms gives 0 and
        // is raised to 1, and a period of 0 counts as 1 ms.
        m_sensor->setDataRate(qMax(1, 1000 / qMax(1, periodMs)));
        m_sensor->start();
    }

    void stop() override
    {
        m_active = false;
        if (m_sensor)
            m_sensor->stop();
    }

    bool active() const override { return m_active; }

private:
    QAccelerometer *m_sensor = nullptr;
    bool m_active = false;
};

} // namespace

MotionSource *MotionSource::create(QObject *parent)
{
    if (factory())
        if (MotionSource *s = factory()(parent))
            return s;
    return new SensorMotionSource(parent);
}

void MotionSource::setFactory(std::function<MotionSource *(QObject *)> f)
{
    factory() = std::move(f);
}
