#pragma once

// The video of a chat message, full page: from a network address (one the media rule allows) or
// a local file. The cover shows while the player prepares; the video then plays by itself and
// loops; a video that cannot play shows why instead of a black page.

#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

class VideoPlayController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QUrl source READ source CONSTANT)
    Q_PROPERTY(QString cover READ cover CONSTANT)
    Q_PROPERTY(QString heroTag READ heroTag CONSTANT)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    TN_PROPERTY(bool, failed, setFailed, false)
public:
    explicit VideoPlayController(QObject *parent = nullptr);

    // The address to play: a network address when the text contains "http" and the media rule
    // allows it, else a local file that exists; empty when neither.
    // What the player may play: a network address under the media rule, or, only when
    // `localAllowed` (the user's own message not yet sent, the opener's "video_local_allowed"),
    // a local file that exists. Nothing else: a peer's record never opens a file of this machine.
    static QUrl playableSource(const QString &address, bool localAllowed);

    QUrl source() const { return m_source; }
    QString cover() const { return m_cover; }
    QString heroTag() const { return m_heroTag; }

    // The player is ready: the page shows it.
    Q_INVOKABLE void playerReady();
    // The player cannot play it.
    Q_INVOKABLE void playerFailed(const QString &reason);

signals:
    void failedChanged();

protected:
    void onInit() override;

private:
    QUrl m_source;
    QString m_cover;
    QString m_heroTag;
};
