#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The picture domains of the two API lines (build-time settings). domainA0 is domain A without
// its last label, so every address on A also contains A0.
struct TNImageDomains {
    QString domainA;
    QString domainB;
    QString domainA0() const;
    // From the build-time settings (image_domain_a, image_domain_b).
    static TNImageDomains fromSettings();
};

namespace TNImageUtils {
inline const QString cacheKeyPrefix = QStringLiteral("tn-catched-image-");
// The cache key of a network picture: the prefix and the address as the caller gave it.
QString cacheKey(const QString &link);
// Rewrites a picture address to the domain family of the API line in use.
QString transitionRealImgUrl(const QString &link, const QString &currentApiLine, const TNImageDomains &domains);
// The same with the current API line and the built-in domains.
QString transitionRealImgUrl(const QString &link);
// Where the current API line comes from (tests); empty: the API client's current line.
void setCurrentApiLineSource(std::function<QString()> source);
QString currentApiLine();

// The bytes of a list of integers 0..255; none when an element is not such an integer.
std::optional<QByteArray> convertToUint8List(const QVariantList &list);

// Picks a picture, lets the user crop it on "/tn-image-cropper-page" and hands back what that
// page returns (the encoded crop), or none when picking or cropping was abandoned.
void getCropperImage(std::function<void(std::optional<QByteArray>)> done, bool isAvator = true,
                     std::optional<double> initAspectRatio = std::nullopt, int maxHeight = 1000, int maxWidth = 1000);
// The arguments the cropper route receives.
QVariantMap cropperArguments(const QByteArray &image, bool isAvator, std::optional<double> initAspectRatio);
}

// Picking a picture or a video from the computer. The window's picker layer shows the file
// dialog; without one (or when replaced in tests) the backend answers.
class TNPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Kind { Image = 0, Video = 1, SaveText = 2 };
    Q_ENUM(Kind)
    struct Picked {
        QString path;
        QByteArray bytes;
    };
    using Done = std::function<void(std::optional<Picked>)>;
    // A backend gets the kind and answers with a local file path, or "" for none.
    using Backend = std::function<void(Kind, std::function<void(const QString &)>)>;

    static TNPicker *instance();
    static TNPicker *create(QQmlEngine *, QJSEngine *);
    static void setBackend(Backend backend);

    // The picture scaled down to fit maxWidth x maxHeight (pixels), or none.
    static void getImage(int maxHeight, int maxWidth, Done done);
    // The path of a picture file the user picked, "" when cancelled or when no dialog can open.
    static void getImagePath(std::function<void(const QString &)> done);
    static void getVideo(bool fromCamera, Done done);
    // Where to save a text file: the save-file dialog opens with the suggested name and only
    // ".txt" files; the chosen path, "" when cancelled or when no dialog can open.
    static void getSaveTextPath(const QString &suggestedName, std::function<void(const QString &)> done);
    // The name the last save dialog suggested.
    Q_INVOKABLE QString suggestedName() const { return m_suggestedName; }
    // The folder a dialog of this kind opens in: the user's pictures (videos, documents) folder
    // when it exists, otherwise the home folder; never the process's working folder.
    Q_INVOKABLE static QUrl startFolder(int kind);
    // Whether the desktop offers file dialogs of its own (the desktop portal or a desktop's
    // platform theme): then a pick opens the desktop's dialog, otherwise the program's own picker,
    // which fits the window.
    Q_INVOKABLE static bool desktopDialogs();
    // Scales encoded picture bytes to fit; the same bytes when they already fit; empty on error.
    static QByteArray scaledToFit(const QByteArray &bytes, int maxWidth, int maxHeight);

    // The picker layer answers a request (empty url: cancelled).
    Q_INVOKABLE void deliver(int requestId, const QUrl &file);
    bool hasLayer() const { return m_layers > 0; }
    Q_INVOKABLE void layerAttached() { ++m_layers; }
    Q_INVOKABLE void layerDetached() { --m_layers; }

    // Whether the file dialog can open: its implementation and every module it imports are
    // installed. Checked once per engine; when it cannot, a request is refused with a toast
    // instead of opening a dialog that would fail.
    bool dialogAvailable();
    // The QML that must compile for the dialog to open (tests replace it; empty: the standard one).
    static void setDialogProbe(const QByteArray &qml);

signals:
    void pickRequested(int requestId, int kind, bool fromCamera);

private:
    explicit TNPicker(QObject *parent = nullptr);
    static void pickPath(Kind kind, bool fromCamera, std::function<void(const QString &)> answer);
    QHash<int, std::function<void(const QString &)>> m_pending;
    int m_nextId = 1;
    int m_layers = 0;
    QString m_suggestedName;
    QQmlEngine *m_engine = nullptr;
    int m_available = -1;
};
