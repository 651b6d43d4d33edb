/*
 * Holds the window size and text scale that design sizes are scaled by, and computes window sizes
 * in the 390:844 ratio. The two setters store their value and emit factorsChanged, and the factors
 * are worked out from the stored values on each read. The aspect functions keep no state: both
 * pass a size through fitted() and apply the minimum last.
 */
#include "foundation/screen_adapter.h"

#include <QJSEngine>
#include <cmath>

TNScreenAdapter::TNScreenAdapter(QObject *parent)
    : QObject(parent)
{
}

TNScreenAdapter *TNScreenAdapter::instance()
{
    static TNScreenAdapter *adapter = new TNScreenAdapter();
    return adapter;
}

TNScreenAdapter *TNScreenAdapter::create(QQmlEngine *, QJSEngine *)
{
    // The engine must not delete this object, because instance() keeps handing out the same
    // pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void TNScreenAdapter::setWindowSize(double width, double height)
{
    if (width <= 0 || height <= 0 || (qFuzzyCompare(width, m_width) && qFuzzyCompare(height, m_height)))
        return;
    m_width = width;
    m_height = height;
    emit factorsChanged();
}

void TNScreenAdapter::setTextScale(double scale)
{
    // Written as a negated test so that NaN is rejected along with zero and negative scales.
    if (!(scale > 0) || qFuzzyCompare(scale, m_textScale))
        return;
    m_textScale = scale;
    emit factorsChanged();
}

namespace {
// The largest size of the window's ratio that fits `available`, no larger than `size`.
QSize fitted(QSize size, const QSize &available)
{
    if (!available.isValid() || available.isEmpty())
        return size;
    // Height is fitted first; the width step can only shrink the result, so the height still fits.
    // 390 x 844 in 300 x 600 becomes 277 x 600.
    if (size.height() > available.height()) {
        size.setHeight(available.height());
        size.setWidth(int(std::lround(size.height() * WindowAspectKeeper::ratio)));
    }
    if (size.width() > available.width()) {
        size.setWidth(available.width());
        size.setHeight(int(std::lround(size.width() / WindowAspectKeeper::ratio)));
    }
    return size;
}
}

QSize WindowAspectKeeper::initial(const QSize &available)
{
    const QSize size = fitted(QSize(initialWidth, initialHeight), available);
    if (size.width() < minimumWidth || size.height() < minimumHeight)
        return {minimumWidth, minimumHeight};
    return size;
}

QSize WindowAspectKeeper::constrained(const QSize &requested, const QSize &previous, const QSize &available)
{
    // The side that moved further leads and the other follows; a tie goes to width. From 390 x 844
    // to 500 x 850, width moved 110 and height 6, giving 500 x 1082.
    const int dw = std::abs(requested.width() - previous.width());
    const int dh = std::abs(requested.height() - previous.height());
    int width = requested.width();
    int height = requested.height();
    if (dw >= dh)
        height = int(std::lround(width / ratio));
    else
        width = int(std::lround(height * ratio));
    const QSize fit = fitted(QSize(width, height), available);
    width = fit.width();
    height = fit.height();
    // Applied after fitting, so the minimum wins even on a smaller available area.
    if (width < minimumWidth || height < minimumHeight) {
        width = minimumWidth;
        height = minimumHeight;
    }
    return {width, height};
}
