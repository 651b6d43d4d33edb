#include "platform/motion/motion_source.h"

namespace {
std::function<MotionSource *(QObject *)> &factory()
{
    static std::function<MotionSource *(QObject *)> f;
    return f;
}
}

MotionSource *MotionSource::create(QObject *parent)
{
    if (factory())
        if (MotionSource *s = factory()(parent))
            return s;
    return new StillMotionSource(parent);
}

void MotionSource::setFactory(std::function<MotionSource *(QObject *)> f)
{
    factory() = std::move(f);
}
