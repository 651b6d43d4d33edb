#pragma once

#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/route_results.h"

// One picture full screen: a network picture becomes zoomable 500 ms after the first frame; a
// local file is shown plainly; the picture can be saved.
class ImagePreviewController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QUrl source READ source CONSTANT)
    Q_PROPERTY(bool isNetwork READ isNetwork CONSTANT)
    Q_PROPERTY(QString heroKey READ heroKey CONSTANT)
    Q_PROPERTY(bool zoomed READ zoomed WRITE setZoomed NOTIFY zoomedChanged)
    Q_PROPERTY(double zoomScale READ zoomScale WRITE setZoomScale NOTIFY zoomScaleChanged)
public:
    static constexpr double minimumScale = 1.0;
    static constexpr double maximumScale = 4.0;
    static constexpr double zoomStep = 1.25;

    explicit ImagePreviewController(QObject *parent = nullptr);

    QString imageUrl() const { return RouteArguments::value(this, QStringLiteral("image_Url")).toString(); }
    QString heroKey() const { return RouteArguments::value(this, QStringLiteral("hero_Key")).toString(); }
    bool isNetwork() const { return imageUrl().contains(QLatin1String("http")); }
    // What may be shown: an https address, or a local file that the user picked; else nothing.
    QUrl source() const;
    bool zoomed() const { return m_zoomed; }
    void setZoomed(bool value);

    // The zoom of the zoomable view, held between 1 and 4; the wheel, Ctrl+plus and Ctrl+minus
    // step it, a pinch sets it. Zooming a network picture shows the zoomable view.
    double zoomScale() const { return m_zoomScale; }
    void setZoomScale(double scale);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void resetZoom() { setZoomScale(minimumScale); }

    void hidel();
    Q_INVOKABLE void saveImage();
    Q_INVOKABLE void backIconClick();

signals:
    void zoomedChanged();
    void zoomScaleChanged();

protected:
    void onReady() override;

private:
    bool m_zoomed = false;
    double m_zoomScale = minimumScale;
};
