#pragma once

#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Scales design sizes of the 375 x 812 canvas to the window: w(n) by width, h(n) by height,
// sp(n) by width and the app-wide text scale. QML reads the factors through the ScreenUtil
// singleton so bindings follow window resizes.
class TNScreenAdapter : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScreenAdapter)
    QML_SINGLETON
    Q_PROPERTY(double widthFactor READ widthFactor NOTIFY factorsChanged)
    Q_PROPERTY(double heightFactor READ heightFactor NOTIFY factorsChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY factorsChanged)
    Q_PROPERTY(double textFactor READ textFactor NOTIFY factorsChanged)
    Q_PROPERTY(double windowWidth READ windowWidth NOTIFY factorsChanged)
    Q_PROPERTY(double windowHeight READ windowHeight NOTIFY factorsChanged)
public:
    static constexpr double designWidth = 375.0;
    static constexpr double designHeight = 812.0;

    static TNScreenAdapter *instance();
    static TNScreenAdapter *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void setWindowSize(double width, double height);
    double widthFactor() const { return m_width / designWidth; }
    double heightFactor() const { return m_height / designHeight; }
    double textScale() const { return m_textScale; }
    void setTextScale(double scale);
    double textFactor() const { return widthFactor() * m_textScale; }
    double windowWidth() const { return m_width; }
    double windowHeight() const { return m_height; }

    double w(double n) const { return n * widthFactor(); }
    double h(double n) const { return n * heightFactor(); }
    double sp(double n) const { return n * textFactor(); }

signals:
    void factorsChanged();

private:
    explicit TNScreenAdapter(QObject *parent = nullptr);
    double m_width = 390.0;
    double m_height = 844.0;
    double m_textScale = 1.0;
};

// Keeps the main window's aspect ratio and minimum size on resize.
class WindowAspectKeeper : public QObject
{
    Q_OBJECT
public:
    static constexpr double ratio = 390.0 / 844.0;
    static constexpr int initialWidth = 390;
    static constexpr int initialHeight = 844;
    static constexpr int minimumWidth = 195;
    static constexpr int minimumHeight = 422;

    // The size that keeps the ratio, given a size the user dragged to and the size before; with a
    // valid `available` (the screen's available area) it also fits inside it, never below the
    // minimum.
    static QSize constrained(const QSize &requested, const QSize &previous, const QSize &available = {});
    // The opening size, 390 x 844 scaled down to fit the available area when that is smaller.
    static QSize initial(const QSize &available);
};
