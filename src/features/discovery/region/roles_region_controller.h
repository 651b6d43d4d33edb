#pragma once

#include <QPointF>
#include <QSizeF>

#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"

// The world map of an official character's region: nine regions on one picture, a panel with the
// selected region's name and blurb, arrows that step through the regions, and the whole picture.
// The map also pans by dragging and zooms with the wheel; it always keeps covering the window.
class RolesRegionController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QPointF mapOffset READ mapOffset NOTIFY mapOffsetChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY mapOffsetChanged)
    Q_PROPERTY(bool panelShown READ panelShown NOTIFY panelShownChanged)
    Q_PROPERTY(QString regionName READ regionName NOTIFY selectionChanged)
    Q_PROPERTY(QString blurb READ blurb NOTIFY selectionChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(bool canStepLeft READ canStepLeft NOTIFY selectionChanged)
    Q_PROPERTY(bool canStepRight READ canStepRight NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList regions READ regions CONSTANT)
    Q_PROPERTY(double mapWidth READ mapWidth CONSTANT)
    Q_PROPERTY(double mapHeight READ mapHeight CONSTANT)
    Q_PROPERTY(bool wholeMapShown READ wholeMapShown NOTIFY wholeMapShownChanged)
public:
    explicit RolesRegionController(QObject *parent = nullptr);

    QPointF mapOffset() const { return m_offset; }
    double zoom() const { return m_zoom; }
    bool panelShown() const { return m_panelShown; }
    QString regionName() const { return m_regionName; }
    QString blurb() const { return m_blurb; }
    int selectedIndex() const { return m_index; }
    bool canStepLeft() const { return m_index > 0; }
    bool canStepRight() const;
    // The hit areas on the drawn map: {key, x, y, width, height}.
    QVariantList regions() const;
    double mapWidth() const;
    double mapHeight() const;
    bool wholeMapShown() const { return m_wholeMap; }

    // The window the map fills; the offset is clamped again.
    Q_INVOKABLE void setViewport(double width, double height);
    // Selects row `index`: the map centres it and the panel shows its name and blurb.
    Q_INVOKABLE void setCountryIndexOffset(int index);
    Q_INVOKABLE void stepLeft();
    Q_INVOKABLE void stepRight();
    // A tap on the map outside every region.
    Q_INVOKABLE void mapTapped();
    Q_INVOKABLE void panBy(double dx, double dy);
    // Zooms by `factor` about a point of the window, which stays where it is.
    Q_INVOKABLE void zoomAt(double factor, double x, double y);
    Q_INVOKABLE void toRegionDetailPage();
    Q_INVOKABLE void showWholeMap(bool shown);
    // The back key closes the whole map first.
    Q_INVOKABLE bool systemBack();

signals:
    void mapOffsetChanged();
    void panelShownChanged();
    void selectionChanged();
    void wholeMapShownChanged();

protected:
    void onInit() override;
    void configWidgetRenderingCompleted() override;

private:
    void setOffset(QPointF offset);
    void setPanelShown(bool shown);
    QPointF clamped(QPointF offset) const;
    QString m_botID;
    QString m_argumentRegion;
    QString m_roleBg;
    QPointF m_offset;
    QSizeF m_viewport{390, 844};
    double m_zoom = 1;
    bool m_panelShown = true;
    QString m_regionName;
    QString m_blurb;
    int m_index = 0;
    bool m_selected = false;
    bool m_wholeMap = false;
};

RouteBinding rolesRegionBinding();
