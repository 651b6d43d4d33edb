/*
 * Keeps the offset, zoom and selected region of a map that is dragged, zoomed and stepped through.
 * Selecting a region is the central step: it resets the zoom, places the map, updates the texts
 * and shows the panel, and the arrows and the first rendering all go through it. Panning, zooming
 * and most resizes pass the new offset through clamped. Offset and zoom share one change signal.
 */
#include "features/discovery/region/roles_region_controller.h"

#include <algorithm>

#include "features/discovery/common/official_rules.h"
#include "foundation/language.h"
#include "foundation/tn_json.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"

namespace {
constexpr double minZoom = 0.5;
constexpr double maxZoom = 2.5;

QString argumentText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return value.typeId() == QMetaType::QString ? value.toString() : TNJsonUtil::textForm(TNJsonUtil::fromVariant(value));
}
}

RolesRegionController::RolesRegionController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void RolesRegionController::onInit()
{
    TNBaseGetXController::onInit();
    m_botID = argumentText(RouteArguments::value(this, QStringLiteral("botID")));
    m_argumentRegion = argumentText(RouteArguments::value(this, QStringLiteral("regionName")));
    m_roleBg = argumentText(RouteArguments::value(this, QStringLiteral("role_bg")));
    // Shows the name from the arguments at once, before any row is selected.
    m_regionName = m_argumentRegion;
    emit selectionChanged();
}

void RolesRegionController::configWidgetRenderingCompleted()
{
    // The character's own region, when it is one of the nine.
    const int index = Official::regionIndex(m_argumentRegion);
    // With an unknown region nothing is selected: the name from the arguments stays, the blurb is
    // empty and the index remains 0.
    if (index >= 0)
        setCountryIndexOffset(index);
}

bool RolesRegionController::canStepRight() const
{
    return m_index < Official::mapItems().size() - 1;
}

QVariantList RolesRegionController::regions() const
{
    QVariantList out;
    for (const Official::MapItem &row : Official::mapItems()) {
        // Offsets and sizes are multiplied by the same scale, so the hit areas keep their place on
        // the drawn map. The zoom is not included, which lets the list be CONSTANT.
        out.append(QVariantMap{{QStringLiteral("key"), row.key},
                               {QStringLiteral("x"), row.offset.x() * Official::regionScale},
                               {QStringLiteral("y"), row.offset.y() * Official::regionScale},
                               {QStringLiteral("width"), row.size.width() * Official::regionScale},
                               {QStringLiteral("height"), row.size.height() * Official::regionScale}});
    }
    return out;
}

double RolesRegionController::mapWidth() const
{
    return Official::mapWidth;
}

double RolesRegionController::mapHeight() const
{
    return Official::mapHeight;
}

QPointF RolesRegionController::clamped(QPointF offset) const
{
    // The two lengths are how far the zoomed map reaches beyond the window: a map 1000 wide at
    // zoom 2 in a window of 400 leaves 1600 to move through.
    return Official::safetyOffset(offset, Official::mapWidth * m_zoom - m_viewport.width(),
                                  Official::mapHeight * m_zoom - m_viewport.height());
}

void RolesRegionController::setOffset(QPointF offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    emit mapOffsetChanged();
}

void RolesRegionController::setPanelShown(bool shown)
{
    if (shown == m_panelShown)
        return;
    m_panelShown = shown;
    emit panelShownChanged();
}

void RolesRegionController::setViewport(double width, double height)
{
    // A window without a size yet is ignored, and the last usable size stays in force.
    if (width <= 0 || height <= 0)
        return;
    m_viewport = QSizeF(width, height);
    // At scale 1 a selected region is placed anew for the new size, even if the map was dragged
    // since. Otherwise the present offset is kept as far as the limits allow.
    if (m_selected && qFuzzyCompare(m_zoom, 1.0))
        setOffset(Official::rowOffset(m_index, m_viewport));
    else
        setOffset(clamped(m_offset));
}

void RolesRegionController::setCountryIndexOffset(int index)
{
    const auto &rows = Official::mapItems();
    if (index < 0 || index >= rows.size())
        return;
    // A selection shows the map at its own scale again.
    m_zoom = 1;
    m_index = index;
    m_selected = true;
    setOffset(Official::rowOffset(index, m_viewport));
    // Needed besides setOffset, which is silent when the offset is unchanged, although the zoom
    // may just have gone back to 1.
    emit mapOffsetChanged();
    m_regionName = rows.at(index).key;
    m_blurb = Official::blurb(m_regionName, LanguageUtil::languageCode());
    emit selectionChanged();
    setPanelShown(true);
}

void RolesRegionController::stepLeft()
{
    if (m_index <= 0)
        return;
    setCountryIndexOffset(m_index - 1);
}

void RolesRegionController::stepRight()
{
    if (!canStepRight())
        return;
    setCountryIndexOffset(m_index + 1);
}

void RolesRegionController::mapTapped()
{
    setPanelShown(false);
}

void RolesRegionController::panBy(double dx, double dy)
{
    // The step is added to an offset already within limits, so dragging past an edge stores no
    // surplus to be undone on the way back.
    setOffset(clamped(m_offset + QPointF(dx, dy)));
}

void RolesRegionController::zoomAt(double factor, double x, double y)
{
    if (factor <= 0)
        return;
    // Never smaller than the window: the map keeps covering it.
    const double cover = std::max(m_viewport.width() / Official::mapWidth, m_viewport.height() / Official::mapHeight);
    // At zoom 2 a factor of 2 asks for 4 and gets 2.5; the lower limit is 0.5 or the covering
    // scale, whichever is larger.
    const double next = std::clamp(m_zoom * factor, std::max(minZoom, cover), maxZoom);
    if (qFuzzyCompare(next, m_zoom))
        return;
    const QPointF point(x, y);
    // Scales the distance from the point to the map's origin. With x 100, offset -50 and zoom
    // going from 1 to 2, the offset becomes 100 - 150 * 2 = -200, and map position 150 is under
    // the point before and after. Clamping can still shift it near an edge.
    const QPointF offset = point - (point - m_offset) * (next / m_zoom);
    m_zoom = next;
    m_offset = clamped(offset);
    // Sent without comparing offsets, since the zoom has changed in any case.
    emit mapOffsetChanged();
}

void RolesRegionController::toRegionDetailPage()
{
    // The picture belongs to the character's own region, so after stepping to another one an empty
    // text is passed instead.
    UiPort::instance()->openRoute(QStringLiteral("/ai-square/region-info"),
                                  QVariantMap{{QStringLiteral("botID"), m_botID},
                                              {QStringLiteral("regionName"), m_regionName},
                                              {QStringLiteral("role_bg"), m_regionName == m_argumentRegion ? m_roleBg : QString()}});
}

void RolesRegionController::showWholeMap(bool shown)
{
    if (shown == m_wholeMap)
        return;
    m_wholeMap = shown;
    emit wholeMapShownChanged();
}

bool RolesRegionController::systemBack()
{
    // False leaves the key press to the caller; true says it was used up by closing the whole map.
    if (!m_wholeMap)
        return false;
    showWholeMap(false);
    return true;
}

RouteBinding rolesRegionBinding()
{
    return bindController<RolesRegionController>();
}
