#pragma once

#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"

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
public:
    explicit ImagePreviewController(QObject *parent = nullptr);

    QString imageUrl() const { return arguments().value(QStringLiteral("image_Url")).toString(); }
    QString heroKey() const { return arguments().value(QStringLiteral("hero_Key")).toString(); }
    bool isNetwork() const { return imageUrl().contains(QLatin1String("http")); }
    // What may be shown: an https address, or a local file that the user picked; else nothing.
    QUrl source() const;
    bool zoomed() const { return m_zoomed; }
    void setZoomed(bool value);

    void hidel();
    Q_INVOKABLE void saveImage();
    Q_INVOKABLE void backIconClick();

signals:
    void zoomedChanged();

protected:
    void onReady() override;

private:
    bool m_zoomed = false;
};
