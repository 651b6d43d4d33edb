#pragma once

// The full-screen picture viewer of every chat: the chat's pictures in a horizontal pager, each
// zoomable, and the one on screen saved to the Pictures folder on request.

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"

class CommunityShowImagesPageController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QStringList sources READ sources NOTIFY listChanged)
    Q_PROPERTY(QStringList heroTags READ heroTags NOTIFY listChanged)
    Q_PROPERTY(int initialIndex READ initialIndex NOTIFY listChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(double zoomScale READ zoomScale WRITE setZoomScale NOTIFY zoomScaleChanged)
public:
    static constexpr double minimumScale = 1.0;
    static constexpr double maximumScale = 4.0;
    static constexpr double zoomStep = 1.25;

    explicit CommunityShowImagesPageController(QObject *parent = nullptr);

    // The entries as given: picture addresses or local file paths.
    QStringList pictures() const { return m_pictures; }
    // What each page loads: a web address the picture rule allows (rewritten for the current API
    // line), a local file that exists, or "" (the page shows its error state).
    QStringList sources() const { return m_sources; }
    QStringList heroTags() const { return m_heroTags; }
    int initialIndex() const { return m_initialIndex; }
    int currentIndex() const { return m_currentIndex; }

    // The page on screen changed (a swipe, a key).
    Q_INVOKABLE void pageChange(int index);
    // Saves the picture on screen.
    Q_INVOKABLE void saveImage();

    // The zoom of the picture on screen, held between 1 and 4; the wheel and Ctrl+plus / minus step
    // it, a pinch sets it, and another page starts unzoomed.
    double zoomScale() const { return m_zoomScale; }
    void setZoomScale(double scale);
    Q_INVOKABLE void zoomIn() { setZoomScale(m_zoomScale * zoomStep); }
    Q_INVOKABLE void zoomOut() { setZoomScale(m_zoomScale / zoomStep); }
    Q_INVOKABLE void resetZoom() { setZoomScale(minimumScale); }

    // What a page shows of one entry ("" when nothing may be loaded from it).
    static QString sourceOf(const QString &entry);

signals:
    void listChanged();
    void currentIndexChanged();
    void zoomScaleChanged();

protected:
    void onInit() override;

private:
    QStringList m_pictures;
    QStringList m_sources;
    QStringList m_heroTags;
    int m_initialIndex = 0;
    int m_currentIndex = 0;
    double m_zoomScale = minimumScale;
};
