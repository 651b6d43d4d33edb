#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPolygonF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "features/aichat/stage/official_figure.h"
#include "features/aichat/stage/stage_rules.h"
#include "platform/skeleton/skeleton_pose.h"

class TnChat2BotController;
class MotionSource;

// The animated stage of an official character in its chat: the figure downloaded from the two
// addresses of the character's storyline, fitted into the item ("contain", centred on the setup
// pose's bounds), breathing on track 0, the emotion on track 1, the dress on track 2 and the
// easter eggs' overlays on track 3. The control bone "PM" follows the device's tilt; a press goes
// to character 26's easter egg. QML knows the item as TNofficialRBT; this class holds its state
// (the figure, the tracks, the parallax, the last press) and draws it.
class TNofficialRBTState : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TNofficialRBT)
    Q_PROPERTY(TnChat2BotController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString botID READ botID WRITE setBotID NOTIFY paramsChanged)
    Q_PROPERTY(QString indexID READ indexID WRITE setIndexID NOTIFY paramsChanged)
    Q_PROPERTY(QString spineAtlas READ spineAtlas WRITE setSpineAtlas NOTIFY paramsChanged)
    Q_PROPERTY(QString spineSkelon READ spineSkelon WRITE setSpineSkelon NOTIFY paramsChanged)
    Q_PROPERTY(QString emotion READ emotion WRITE setEmotion NOTIFY paramsChanged)
    Q_PROPERTY(QString dress READ dress WRITE setDress NOTIFY paramsChanged)
    Q_PROPERTY(QColor tintStart MEMBER m_tintStart NOTIFY tintChanged)
    Q_PROPERTY(QColor tintEnd MEMBER m_tintEnd NOTIFY tintChanged)
    Q_PROPERTY(bool prepared READ prepared NOTIFY preparedChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)

public:
    explicit TNofficialRBTState(QQuickItem *parent = nullptr);
    ~TNofficialRBTState() override;

    TnChat2BotController *controller() const;
    void setController(TnChat2BotController *controller);
    QString botID() const { return m_botID; }
    void setBotID(const QString &v);
    QString indexID() const { return m_indexID; }
    void setIndexID(const QString &v);
    QString spineAtlas() const { return m_spineAtlas; }
    void setSpineAtlas(const QString &v);
    QString spineSkelon() const { return m_spineSkelon; }
    void setSpineSkelon(const QString &v);
    QString emotion() const { return m_emotion; }
    void setEmotion(const QString &v);
    QString dress() const { return m_dress; }
    void setDress(const QString &v);
    // The controller of the figure exists (botID and indexID are whole numbers).
    bool prepared() const { return m_prepared; }
    bool isLoaded() const { return m_isLoaded; }
    QString loadError() const { return m_loadError; }

    // What the easter eggs drive. Each needs the loaded figure and refuses otherwise.
    bool setTrack(int track, const QString &name, bool loop);
    bool setTrack(int track, const Skeleton::Animation *animation, bool loop);
    Q_INVOKABLE QString currentAnimation(int track) const;
    const Skeleton::Animation *currentTrackAnimation(int track) const;
    const Skeleton::Animation *findAnimation(const QString &name) const;
    QList<const Skeleton::Animation *> animations() const;
    std::optional<QPointF> boneWorldPosition(const QString &name) const;
    // A point of the item in skeleton coordinates (none before the figure is loaded).
    Q_INVOKABLE QPointF viewToSkeleton(QPointF point) const;
    Q_INVOKABLE QPointF skeletonToView(QPointF point) const;
    std::optional<QPointF> touchPoint() const { return m_touchPoint; }
    void setTouchPointForPress(QPointF local);

    // The press handler: a press inside the item, in its own coordinates.
    Q_INVOKABLE void press(double x, double y);

    // The tilt parallax: one motion sample, and the per-frame placement of "PM".
    void handleGyroscopeEvent(double x, double y, double z);
    std::optional<QPointF> targetOffset() const { return m_targetOffset; }
    const StageRules::ParallaxFilter &parallax() const { return m_parallax; }
    // One frame: advances the tracks by `seconds` and places "PM" (tests drive it directly).
    void advance(double seconds);
    Skeleton::Pose *pose() const { return m_pose.get(); }

    // Shows a figure that has been read (the download's end; tests hand one in directly).
    void showFigure(std::shared_ptr<OfficialFigure> figure);

    void paint(QPainter *painter) override;

signals:
    void controllerChanged();
    void paramsChanged();
    void tintChanged();
    void preparedChanged();
    void isLoadedChanged();
    void loadErrorChanged();
    // The figure was refused or could not be downloaded.
    void loadFailed(const QString &reason);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void initcontroller();
    void loadFigure();
    void onReady();
    void reSetAnimation();
    void gyroscopeControl();
    void followGyroscopeSwitch();
    void updateFrameTimer();
    void setLoaded(bool loaded);
    bool fit(double &scale, double &offX, double &offY) const;

    QPointer<TnChat2BotController> m_controller;
    QString m_botID, m_indexID, m_spineAtlas, m_spineSkelon, m_emotion, m_dress;
    QColor m_tintStart, m_tintEnd;
    bool m_complete = false;
    bool m_prepared = false;
    bool m_isLoaded = false;
    QString m_loadError;
    QString m_storedEmotion, m_storedDress;
    std::shared_ptr<OfficialFigure> m_figure;
    std::unique_ptr<Skeleton::Pose> m_pose;
    int m_loadGeneration = 0;
    StageRules::ParallaxFilter m_parallax;
    std::optional<QPointF> m_targetOffset;
    std::optional<QPointF> m_touchPoint;
    MotionSource *m_motion = nullptr;
    QTimer m_frameTimer;
    QElapsedTimer m_frameClock;
    // Kept from frame to frame, so that drawing one allocates nothing once they have grown: the
    // posed quads, the corners of one, a tinted slot's picture and the tinted figure's layers.
    QList<Skeleton::DrawQuad> m_quads;
    QPolygonF m_source = QPolygonF(4), m_target = QPolygonF(4);
    QImage m_slotScratch, m_layer, m_layerShape;
};
