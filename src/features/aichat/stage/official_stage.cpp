/*
 * Loads a skeleton figure into a Qt Quick item, plays its animation tracks and paints it. A change
 * of an ID or address restarts the load, and a finished load passes through showFigure and
 * onReady, which fill the tracks. From then on the frame timer steps the pose, places the tilt
 * bone and asks for a repaint. Motion samples only store a target that the next frame applies.
 * Loading waits for componentComplete, and a generation counter discards downloads that a newer
 * load has overtaken.
 */
#include "features/aichat/stage/official_stage.h"

#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>
#include <QQuickWindow>

#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/aichat/stage/tn_official_easter_egg.h"
#include "foundation/tn_logger.h"
#include "foundation/tntodo.h"
#include "platform/motion/motion_source.h"
#include "services/gyroscope_service.h"
#include "services/session/official_bot_service.h"

namespace {
constexpr int kMotionPeriodMs = 17;
// At most 62.5 frames a second (1000 / 16). Animation speed does not depend on it, since each step
// uses the measured time.
constexpr int kFrameMs = 16;
}

TNofficialRBTState::TNofficialRBTState(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Presses come in through press(), so the item itself takes no mouse events.
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    m_frameTimer.setInterval(kFrameMs);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] {
        // The cap keeps a stall from making the figure jump: 16 ms advances 0.016 s, but a pause
        // of 2000 ms only 0.1 s.
        const qint64 ms = m_frameClock.restart();
        advance(std::min<qint64>(ms, 100) / 1000.0);
    });
}

TNofficialRBTState::~TNofficialRBTState()
{
    // Null when the item dies before componentComplete has run.
    if (m_motion)
        m_motion->stop();
    // Another stage may have registered with the controller since; only this one's own entry is
    // cleared.
    if (m_controller && m_controller->officialStage() == this)
        m_controller->setOfficialStage(nullptr);
}

TnChat2BotController *TNofficialRBTState::controller() const
{
    return m_controller.data();
}

void TNofficialRBTState::setController(TnChat2BotController *controller)
{
    if (m_controller == controller)
        return;
    // The old controller is unhooked before the pointer changes, or its replies would go on
    // driving this stage.
    if (m_controller) {
        disconnect(m_controller, nullptr, this, nullptr);
        if (m_controller->officialStage() == this)
            m_controller->setOfficialStage(nullptr);
    }
    m_controller = controller;
    if (m_controller) {
        m_controller->setOfficialStage(this);
        // Every reply with a known state sets both again, also when they have not changed.
        connect(m_controller, &TnChat2BotController::expressionApplied, this, &TNofficialRBTState::reSetAnimation);
    }
    emit controllerChanged();
}

// The follow-up runs last, when the member holds the new value and paramsChanged has been emitted.
// Setting an equal value returns early and so causes no reload.
#define STAGE_SETTER(name, member, after)            \
    void TNofficialRBTState::name(const QString &v)       \
    {                                                \
        if (member == v)                             \
            return;                                  \
        member = v;                                  \
        emit paramsChanged();                        \
        after;                                       \
    }

// The IDs also re-read the stored state before loading; the addresses only reload; emotion and
// dress change tracks on the figure already shown.
STAGE_SETTER(setBotID, m_botID, initcontroller())
STAGE_SETTER(setIndexID, m_indexID, initcontroller())
STAGE_SETTER(setSpineAtlas, m_spineAtlas, loadFigure())
STAGE_SETTER(setSpineSkelon, m_spineSkelon, loadFigure())
STAGE_SETTER(setEmotion, m_emotion, reSetAnimation())
STAGE_SETTER(setDress, m_dress, reSetAnimation())
#undef STAGE_SETTER

void TNofficialRBTState::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // The setters' loads return early until this is set, so the initial properties may arrive in
    // any order and lead to one load, at the end of this method.
    m_complete = true;
    // The stored tilt coefficients apply from the first stage of the run on.
    TNTODO::instance()->loadEffectSettings();
    // Must exist before followGyroscopeSwitch is connected or called, as that uses it without a
    // check.
    m_motion = MotionSource::create(this);
    connect(m_motion, &MotionSource::sample, this, &TNofficialRBTState::handleGyroscopeEvent);
    if (GyroscopeService *gyro = GyroscopeService::instance())
        connect(gyro, &GyroscopeService::gyroscopeEnabledChanged, this, &TNofficialRBTState::followGyroscopeSwitch);
    followGyroscopeSwitch();
    initcontroller();
}

void TNofficialRBTState::followGyroscopeSwitch()
{
    // Without the service the tilt counts as switched off. The active() checks keep a repeated
    // signal from starting or stopping twice.
    GyroscopeService *gyro = GyroscopeService::instance();
    const bool on = gyro && gyro->gyroscopeEnabled();
    if (on && !m_motion->active())
        m_motion->start(kMotionPeriodMs);
    else if (!on && m_motion->active())
        m_motion->stop();
}

void TNofficialRBTState::initcontroller()
{
    if (!m_complete)
        return;
    const auto bot = StageRules::wholeNumber(m_botID);
    const auto index = StageRules::wholeNumber(m_indexID);
    const bool ok = bot && index;
    if (ok) {
        // Read before loadFigure, because onReady falls back to these values when the properties
        // are empty.
        const auto stored = OfficialBotService::getBotState(*bot, *index);
        m_storedEmotion = stored ? stored->emotion : QString();
        m_storedDress = stored ? stored->dress : QString();
    }
    if (ok != m_prepared) {
        m_prepared = ok;
        emit preparedChanged();
    }
    loadFigure();
}

void TNofficialRBTState::loadFigure()
{
    if (!m_complete)
        return;
    // Raised even when nothing will be loaded, so a download still running for the old addresses
    // is ignored: if load 3 is under way and an address changes, the counter becomes 4 and the
    // answer of 3 is dropped.
    const int generation = ++m_loadGeneration;
    m_figure.reset();
    m_pose.reset();
    m_touchPoint.reset();
    // Also stops the frame timer; the update after it repaints the item without the old figure.
    setLoaded(false);
    update();
    // Missing IDs or addresses are a waiting state, not a failure, so an old error is cleared.
    // When a load does start, the old error stays until a figure is shown or a new error replaces
    // it.
    if (!m_prepared || m_spineAtlas.isEmpty() || m_spineSkelon.isEmpty()) {
        if (!m_loadError.isEmpty()) {
            m_loadError.clear();
            emit loadErrorChanged();
        }
        return;
    }
    QPointer<TNofficialRBTState> self(this);
    OfficialFigureLoader::load(m_spineAtlas, m_spineSkelon, this,
        [self, generation](std::shared_ptr<OfficialFigure> figure, QString error) {
            if (!self || generation != self->m_loadGeneration)
                return;
            if (!figure) {
                Log::d(QStringLiteral("official stage: ") + error);
                // Set before the signals, so their handlers already read the new reason.
                self->m_loadError = error;
                emit self->loadErrorChanged();
                emit self->loadFailed(error);
                return;
            }
            self->showFigure(figure);
        });
}

void TNofficialRBTState::showFigure(std::shared_ptr<OfficialFigure> figure)
{
    if (!figure)
        return;
    // Overtakes a running download, which would otherwise replace a figure handed in directly. For
    // a downloaded figure the comparison has already been made.
    ++m_loadGeneration;
    m_figure = std::move(figure);
    m_pose = std::make_unique<Skeleton::Pose>(m_figure->data);
    if (!m_loadError.isEmpty()) {
        m_loadError.clear();
        emit loadErrorChanged();
    }
    onReady();
}

void TNofficialRBTState::onReady()
{
    m_pose->setAnimation(0, QStringLiteral("breath"), true);
    // The property wins over the stored value, and that over the default. The choice is made
    // before the name is checked: an unknown m_emotion leaves track 1 unset and does not fall back
    // to the stored one.
    const QString emotion = !m_emotion.isEmpty() ? m_emotion : !m_storedEmotion.isEmpty() ? m_storedEmotion : QStringLiteral("normal");
    const QString dress = !m_dress.isEmpty() ? m_dress : !m_storedDress.isEmpty() ? m_storedDress : QStringLiteral("dressed");
    if (OfficialBotService::botEmotion().contains(emotion))
        m_pose->setAnimation(1, emotion, true);
    if (OfficialBotService::botDress().contains(dress))
        m_pose->setAnimation(2, dress, true);
    // A step of zero seconds applies the tracks without moving time on, ready for the first paint.
    m_pose->update(0);
    setLoaded(true);
    // Restarted here too because the timer may already be running when one figure directly
    // replaces another.
    m_frameClock.start();
    update();
}

void TNofficialRBTState::reSetAnimation()
{
    // While an easter egg holds the tracks, replies leave them alone. Otherwise a known name
    // replaces what its track plays; the same name already playing keeps its loop going.
    if (!m_pose || (m_controller && m_controller->isPlayingEasterEgg()))
        return;
    // An empty or unknown name leaves the track as it is; the stored values and defaults of
    // onReady play no part here.
    if (!m_dress.isEmpty() && OfficialBotService::botDress().contains(m_dress) && currentAnimation(2) != m_dress)
        m_pose->setAnimation(2, m_dress, true);
    if (!m_emotion.isEmpty() && OfficialBotService::botEmotion().contains(m_emotion) && currentAnimation(1) != m_emotion)
        m_pose->setAnimation(1, m_emotion, true);
}

void TNofficialRBTState::setLoaded(bool loaded)
{
    if (m_isLoaded == loaded)
        return;
    m_isLoaded = loaded;
    emit isLoadedChanged();
    updateFrameTimer();
}

void TNofficialRBTState::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    // Visibility and window are two of the three conditions of updateFrameTimer; setLoaded reports
    // the third.
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateFrameTimer();
}

void TNofficialRBTState::updateFrameTimer()
{
    // Frames run while a loaded figure is on screen, and only then.
    const bool run = m_isLoaded && isVisible() && window();
    if (run && !m_frameTimer.isActive()) {
        // Time spent hidden must not count as a frame, or the first step would jump by the full
        // 100 ms cap.
        m_frameClock.start();
        m_frameTimer.start();
    } else if (!run) {
        m_frameTimer.stop();
    }
}

void TNofficialRBTState::advance(double seconds)
{
    if (!m_pose)
        return;
    // The tracks move first, so that the tilt bone is placed against this frame's parent and has
    // the last word before painting.
    m_pose->update(seconds);
    gyroscopeControl();
    update();
}

void TNofficialRBTState::handleGyroscopeEvent(double x, double y, double)
{
    // The settings are read for each sample, so a change counts from the next one. The third axis
    // is not used.
    const TNTODO *todo = TNTODO::instance();
    m_targetOffset = m_parallax.feed(x, y, todo->scaleFactor(), todo->maxEffect());
}

void TNofficialRBTState::gyroscopeControl()
{
    if (!m_targetOffset || !m_pose)
        return;
    Skeleton::Bone *bone = m_pose->findBone(QStringLiteral("PM"));
    if (!bone)
        return;
    const Skeleton::Bone *parent = m_pose->parentOf(*bone);
    if (!parent)
        return;
    // The target is in skeleton coordinates while a bone's position is relative to its parent,
    // hence the conversion. A figure without "PM", or with it as the root, is left alone.
    const QPointF local = parent->worldToLocal(*m_targetOffset);
    m_pose->setBoneLocal(QStringLiteral("PM"), local.x(), local.y());
}

bool TNofficialRBTState::setTrack(int track, const QString &name, bool loop)
{
    return m_pose && m_pose->setAnimation(track, name, loop);
}

bool TNofficialRBTState::setTrack(int track, const Skeleton::Animation *animation, bool loop)
{
    return m_pose && m_pose->setAnimation(track, animation, loop);
}

QString TNofficialRBTState::currentAnimation(int track) const
{
    // Empty both for an idle track and before a figure is loaded.
    const Skeleton::Animation *a = currentTrackAnimation(track);
    return a ? a->name : QString();
}

const Skeleton::Animation *TNofficialRBTState::currentTrackAnimation(int track) const
{
    if (!m_pose)
        return nullptr;
    const Skeleton::TrackEntry *entry = m_pose->current(track);
    return entry ? entry->animation : nullptr;
}

const Skeleton::Animation *TNofficialRBTState::findAnimation(const QString &name) const
{
    return m_figure ? m_figure->data->findAnimation(name) : nullptr;
}

QList<const Skeleton::Animation *> TNofficialRBTState::animations() const
{
    // The pointers lead into the figure's own data, so callers must not keep them beyond the
    // figure's life; loadFigure lets go of it.
    QList<const Skeleton::Animation *> out;
    if (m_figure)
        for (const Skeleton::Animation &a : m_figure->data->animations)
            out.append(&a);
    return out;
}

std::optional<QPointF> TNofficialRBTState::boneWorldPosition(const QString &name) const
{
    if (!m_pose)
        return std::nullopt;
    const Skeleton::Bone *bone = m_pose->findBone(name);
    if (!bone)
        return std::nullopt;
    return QPointF(bone->worldX, bone->worldY);
}

bool TNofficialRBTState::fit(double &scale, double &offX, double &offY) const
{
    if (!m_figure || width() <= 0 || height() <= 0)
        return false;
    const QRectF b = m_figure->setupBounds;
    // The smaller ratio fits the whole box, and the spare room is split evenly. An item of 300 x
    // 400 and bounds of x -50 to 50, y 0 to 200 give scale min(3, 2) = 2, offX = 50 + (150 - 100)
    // / 2 = 75 and offY = 200. Skeleton point (0, 0) then lands at (150, 400), the middle of the
    // lower edge. bottom() is the figure's upper edge here, because skeleton y grows upwards.
    scale = std::min(width() / b.width(), height() / b.height());
    // view x = (skeleton x + offX) * scale; view y = (offY - skeleton y) * scale (y turns down).
    offX = -b.left() + (width() / scale - b.width()) / 2;
    offY = b.bottom() + (height() / scale - b.height()) / 2;
    return true;
}

QPointF TNofficialRBTState::viewToSkeleton(QPointF point) const
{
    // The inverse of skeletonToView: with scale 2, offX 75 and offY 200, view point (150, 400)
    // gives (0, 0). The same (0, 0) comes back when there is nothing to fit, so callers that must
    // tell the cases apart need isLoaded.
    double scale = 1, offX = 0, offY = 0;
    if (!fit(scale, offX, offY))
        return QPointF();
    return QPointF(point.x() / scale - offX, offY - point.y() / scale);
}

QPointF TNofficialRBTState::skeletonToView(QPointF point) const
{
    double scale = 1, offX = 0, offY = 0;
    if (!fit(scale, offX, offY))
        return QPointF();
    return QPointF((point.x() + offX) * scale, (offY - point.y()) * scale);
}

void TNofficialRBTState::press(double x, double y)
{
    if (!m_controller || !m_pose)
        return;
    m_controller->easterEgg()->stagePress(this, QPointF(x, y));
}

void TNofficialRBTState::setTouchPointForPress(QPointF local)
{
    // Kept in skeleton coordinates, so it still marks the same spot of the figure after the item
    // is resized; loadFigure clears it.
    m_touchPoint = viewToSkeleton(local);
}

// Makes `image` at least `size` (never smaller), transparent over `size`; allocates only when it
// must grow.
static void prepareScratch(QImage &image, QSize size)
{
    // Each axis takes the larger value: a 100 x 50 image asked for 80 x 60 becomes 100 x 60. An
    // image that is big enough keeps its old pixels, so callers overwrite their part by filling it
    // or with CompositionMode_Source.
    if (image.width() < size.width() || image.height() < size.height())
        image = QImage(size.expandedTo(image.size()), QImage::Format_ARGB32_Premultiplied);
}

void TNofficialRBTState::paint(QPainter *painter)
{
    double scale = 1, offX = 0, offY = 0;
    if (!m_pose || !fit(scale, offX, offY))
        return;
    // The tinted figure is drawn into a layer of its own first, so that the gradient colours the
    // figure and not what lies behind the item.
    const bool tinted = m_botID == QLatin1String("18");
    const QSize itemSize{int(width()), int(height())};
    QPainter layerPainter;
    QPainter *p = painter;
    if (tinted) {
        prepareScratch(m_layer, itemSize);
        m_layer.fill(Qt::transparent);
        layerPainter.begin(&m_layer);
        layerPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        p = &layerPainter;
    }
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    const Skeleton::Atlas &atlas = m_figure->atlas;
    m_pose->drawQuads(atlas, m_quads);
    for (const Skeleton::DrawQuad &q : std::as_const(m_quads)) {
        const Skeleton::AtlasRegion &region = atlas.regions.at(q.region);
        const QImage &page = m_figure->pages.at(region.page);
        const QRectF r(region.bounds);
        // A rotated region lies in the page turned a quarter clockwise, so its upright top left
        // corner is found at the top right. Starting the corner list there lets the transform turn
        // it back without rotating any pixels.
        if (region.rotated) {
            m_source[0] = r.topRight(), m_source[1] = r.bottomRight(), m_source[2] = r.bottomLeft(), m_source[3] = r.topLeft();
        } else {
            m_source[0] = r.topLeft(), m_source[1] = r.topRight(), m_source[2] = r.bottomRight(), m_source[3] = r.bottomLeft();
        }
        // The formula of skeletonToView, written out so that fit runs once per paint and not once
        // per corner.
        for (int i = 0; i < 4; ++i)
            m_target[i] = QPointF((q.corners[i].x() + offX) * scale, (offY - q.corners[i].y()) * scale);
        QTransform t;
        // A quad squashed to a line has no usable transform and is skipped, as is a fully
        // transparent slot.
        if (!QTransform::quadToQuad(m_source, m_target, t) || q.color.alphaF() <= 0)
            continue;
        p->setTransform(t);
        p->setOpacity(q.color.alphaF());
        const QColor rgb = q.color.toRgb();
        // Alpha is already handled by the opacity, so a white slot can be drawn straight from the
        // page.
        if (rgb.red() == 255 && rgb.green() == 255 && rgb.blue() == 255) {
            p->drawImage(r, page, r);
            continue;
        }
        // A tinted slot: its picture multiplied by the colour, keeping the picture's outline.
        const QRect part = region.bounds;
        prepareScratch(m_slotScratch, part.size());
        {
            // Source overwrites leftovers of an earlier slot. Multiply then tints, for example an
            // opaque 200 by 128 to about 100, but also fills transparent pixels, which
            // DestinationIn cuts away again using the picture's alpha. The painter's scope ends
            // before the scratch image is drawn.
            QPainter tint(&m_slotScratch);
            tint.setCompositionMode(QPainter::CompositionMode_Source);
            tint.drawImage(QPoint(0, 0), page, part);
            tint.setCompositionMode(QPainter::CompositionMode_Multiply);
            tint.fillRect(QRect(QPoint(0, 0), part.size()), QColor(rgb.red(), rgb.green(), rgb.blue()));
            tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            tint.drawImage(QPoint(0, 0), page, part);
        }
        p->drawImage(r, m_slotScratch, QRectF(QPointF(0, 0), r.size()));
    }
    // Drops the last quad's transform and opacity, so that the gradient below is laid out in item
    // coordinates.
    p->restore();
    if (tinted) {
        // The palette's radial gradient, modulating the figure and keeping its outline.
        prepareScratch(m_layerShape, itemSize);
        {
            // The outline is saved before the gradient covers the whole box; DestinationIn later
            // restores it from this copy.
            QPainter copy(&m_layerShape);
            copy.setCompositionMode(QPainter::CompositionMode_Source);
            copy.drawImage(QPoint(0, 0), m_layer, QRect(QPoint(0, 0), itemSize));
        }
        const QRectF box(QPointF(0, 0), QSizeF(width(), height()));
        // The radius is half the longer side: 200 for 300 x 400. The corners, 250 from the centre,
        // lie beyond it and take the end colour.
        QRadialGradient gradient(box.center(), std::max(box.width(), box.height()) / 2);
        // An unset colour counts as white, which leaves the figure unchanged when multiplied.
        gradient.setColorAt(0, m_tintStart.isValid() ? m_tintStart : QColor(Qt::white));
        gradient.setColorAt(1, m_tintEnd.isValid() ? m_tintEnd : QColor(Qt::white));
        layerPainter.setCompositionMode(QPainter::CompositionMode_Multiply);
        layerPainter.fillRect(box, gradient);
        layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layerPainter.drawImage(QPoint(0, 0), m_layerShape, QRect(QPoint(0, 0), itemSize));
        layerPainter.end();
        // Only the item's part is copied, since the layer may still be larger from an earlier
        // size.
        painter->drawImage(QPoint(0, 0), m_layer, QRect(QPoint(0, 0), itemSize));
    }
}
