#include "ui/tn_image_util.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QHash>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include "foundation/tn_logger.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "network/app_config.h"
#include "ui/tn_toast.h"

namespace {
// The file dialog of Qt Quick Dialogs is drawn by its own QML implementation; these are the
// modules it imports (scripts/check-qml-modules finds them from the installed files).
const QByteArray kDialogProbe = QByteArrayLiteral(
    "import QtQuick\n"
    "import QtQuick.Dialogs\n"
    "import QtQuick.Dialogs.quickimpl\n"
    "import Qt.labs.folderlistmodel\n"
    "import QtQuick.Controls.impl\n"
    "import QtQuick.Layouts\n"
    "import QtQuick.Templates\n"
    "QtObject {}\n");

QByteArray &dialogProbe()
{
    static QByteArray probe = kDialogProbe;
    return probe;
}

std::function<QString()> &lineSource()
{
    static std::function<QString()> source;
    return source;
}
TNPicker::Backend &pickerBackend()
{
    static TNPicker::Backend backend;
    return backend;
}
QString replaceFirst(const QString &text, const QString &from, const QString &to)
{
    QString out = text;
    const qsizetype at = out.indexOf(from);
    if (at >= 0)
        out.replace(at, from.size(), to);
    return out;
}
} // namespace

QString TNImageDomains::domainA0() const
{
    const qsizetype dot = domainA.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? domainA.left(dot) : domainA;
}

TNImageDomains TNImageDomains::fromSettings()
{
    static const TNImageDomains domains = [] {
        TNImageDomains d;
        d.domainA = AppConfig::instance().value(QStringLiteral("image_domain_a"));
        d.domainB = AppConfig::instance().value(QStringLiteral("image_domain_b"));
        return d;
    }();
    return domains;
}

QString TNImageUtils::cacheKey(const QString &link)
{
    return cacheKeyPrefix + link;
}

QString TNImageUtils::transitionRealImgUrl(const QString &link, const QString &currentApiLine,
                                           const TNImageDomains &domains)
{
    if (domains.domainA.isEmpty() || domains.domainB.isEmpty())
        return link;
    const bool onB = currentApiLine.contains(domains.domainB);
    if (link.contains(domains.domainB))
        return onB ? link : replaceFirst(link, domains.domainB, domains.domainA);
    // Domain A before A0: every address on A also contains A0.
    if (link.contains(domains.domainA))
        return onB ? replaceFirst(link, domains.domainA, domains.domainB) : link;
    const QString a0 = domains.domainA0();
    if (!a0.isEmpty() && link.contains(a0))
        return replaceFirst(link, a0, onB ? domains.domainB : domains.domainA);
    return link;
}

QString TNImageUtils::transitionRealImgUrl(const QString &link)
{
    return transitionRealImgUrl(link, currentApiLine(), TNImageDomains::fromSettings());
}

void TNImageUtils::setCurrentApiLineSource(std::function<QString()> source)
{
    lineSource() = std::move(source);
}

QString TNImageUtils::currentApiLine()
{
    return lineSource() ? lineSource()() : ApiLine::current();
}

std::optional<QByteArray> TNImageUtils::convertToUint8List(const QVariantList &list)
{
    QByteArray bytes;
    bytes.reserve(list.size());
    for (const QVariant &v : list) {
        qint64 value = -1;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            value = v.toLongLong();
            break;
        case QMetaType::Double: {
            // JSON keeps every number as a double: an integral one counts as an integer.
            const double d = v.toDouble();
            if (d != double(qint64(d)))
                return std::nullopt;
            value = qint64(d);
            break;
        }
        default:
            return std::nullopt;
        }
        if (value < 0 || value > 255)
            return std::nullopt;
        bytes.append(char(uchar(value)));
    }
    return bytes;
}

QVariantMap TNImageUtils::cropperArguments(const QByteArray &image, bool isAvator, std::optional<double> initAspectRatio)
{
    QVariantMap args{
        {QStringLiteral("isAvator"), isAvator},
        {QStringLiteral("orignImage"), image},
        {QStringLiteral("imageFormat"), isAvator ? QStringLiteral("png") : QStringLiteral("jpeg")},
        {QStringLiteral("maxSizeKB"), 2},
    };
    if (isAvator)
        args.insert(QStringLiteral("initAspectRatio"), 1.0);
    else if (initAspectRatio)
        args.insert(QStringLiteral("initAspectRatio"), *initAspectRatio);
    return args;
}

void TNImageUtils::getCropperImage(std::function<void(std::optional<QByteArray>)> done, bool isAvator,
                                   std::optional<double> initAspectRatio, int maxHeight, int maxWidth)
{
    TNPicker::getImage(maxHeight, maxWidth, [=](std::optional<TNPicker::Picked> picked) {
        if (!picked || picked->bytes.isEmpty()) {
            done(std::nullopt);
            return;
        }
        const quint64 id = Navigator::instance()->toNamed(
            QStringLiteral("/tn-image-cropper-page"), cropperArguments(picked->bytes, isAvator, initAspectRatio),
            [done](const QVariant &result) {
                const QByteArray bytes = result.toByteArray();
                if (bytes.isEmpty())
                    done(std::nullopt);
                else
                    done(bytes);
            });
        if (id == 0)
            done(std::nullopt);
    });
}

TNPicker::TNPicker(QObject *parent)
    : QObject(parent)
{
}

TNPicker *TNPicker::instance()
{
    static TNPicker *picker = new TNPicker();
    return picker;
}

TNPicker *TNPicker::create(QQmlEngine *engine, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    if (instance()->m_engine != engine) {
        instance()->m_engine = engine;
        instance()->m_available = -1;
    }
    return instance();
}

void TNPicker::setDialogProbe(const QByteArray &qml)
{
    dialogProbe() = qml.isEmpty() ? kDialogProbe : qml;
    instance()->m_available = -1;
}

bool TNPicker::dialogAvailable()
{
    if (!m_engine)
        return false;
    if (m_available < 0) {
        QQmlComponent probe(m_engine);
        probe.setData(dialogProbe(), QUrl(QStringLiteral("qrc:/Talvenor/picker-probe.qml")));
        m_available = probe.isReady() ? 1 : 0;
        if (!m_available)
            Log::d(QStringLiteral("The file dialog cannot open: ") + probe.errorString().trimmed());
    }
    return m_available == 1;
}

void TNPicker::setBackend(Backend backend)
{
    pickerBackend() = std::move(backend);
}

void TNPicker::pickPath(Kind kind, bool fromCamera, std::function<void(const QString &)> answer)
{
    if (pickerBackend()) {
        pickerBackend()(kind, std::move(answer));
        return;
    }
    TNPicker *self = instance();
    if (!self->hasLayer()) {
        answer(QString());
        return;
    }
    if (!self->dialogAvailable()) {
        TNToast::showTextTip(LanguageConfig::translate(QStringLiteral("picker_unavailable")));
        answer(QString());
        return;
    }
    const int id = self->m_nextId++;
    self->m_pending.insert(id, std::move(answer));
    emit self->pickRequested(id, int(kind), fromCamera);
}

QUrl TNPicker::startFolder(int kind)
{
    const QStandardPaths::StandardLocation where = kind == Video      ? QStandardPaths::MoviesLocation
                                                   : kind == SaveText ? QStandardPaths::DocumentsLocation
                                                                      : QStandardPaths::PicturesLocation;
    // On a desktop without user folders these name the home folder itself, or one that does
    // not exist; only an existing folder other than home is taken.
    const QString home = QDir::homePath();
    const QString folder = QStandardPaths::writableLocation(where);
    if (!folder.isEmpty() && QDir(folder) != QDir(home) && QFileInfo(folder).isDir())
        return QUrl::fromLocalFile(QDir(folder).absolutePath());
    return QUrl::fromLocalFile(home);
}

bool TNPicker::desktopDialogs()
{
    // Qt asks the desktop for its dialogs only through a platform theme that has them.
    const QString theme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME").section(QLatin1Char(':'), 0, 0).toLower();
    static const QStringList withDialogs = {QStringLiteral("xdgdesktopportal"), QStringLiteral("flatpak"),
                                            QStringLiteral("snap"), QStringLiteral("gtk3"), QStringLiteral("kde")};
    if (withDialogs.contains(theme))
        return true;
    // A Plasma session loads its own theme without the variable.
    return theme.isEmpty() && qEnvironmentVariable("KDE_FULL_SESSION") == QLatin1String("true");
}

void TNPicker::deliver(int requestId, const QUrl &file)
{
    auto answer = m_pending.take(requestId);
    if (answer)
        answer(file.isLocalFile() ? file.toLocalFile() : QString());
}

QByteArray TNPicker::scaledToFit(const QByteArray &bytes, int maxWidth, int maxHeight)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (!size.isValid() || format.isEmpty())
        return {};
    if (size.width() <= maxWidth && size.height() <= maxHeight)
        return bytes;
    reader.setScaledSize(size.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QByteArray out;
    QBuffer outBuffer(&out);
    outBuffer.open(QIODevice::WriteOnly);
    const QByteArray outFormat = format == "jpeg" || format == "jpg" ? QByteArray("jpg") : QByteArray("png");
    if (!image.save(&outBuffer, outFormat.constData()))
        return {};
    return out;
}

void TNPicker::getImage(int maxHeight, int maxWidth, Done done)
{
    pickPath(Image, false, [=](const QString &path) {
        if (path.isEmpty()) {
            done(std::nullopt);
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            Log::d(QStringLiteral("Error picking image: ") + file.errorString());
            done(std::nullopt);
            return;
        }
        const QByteArray scaled = scaledToFit(file.readAll(), maxWidth, maxHeight);
        if (scaled.isEmpty()) {
            Log::d(QStringLiteral("Error picking image: not a picture"));
            done(std::nullopt);
            return;
        }
        done(Picked{path, scaled});
    });
}

void TNPicker::getImagePath(std::function<void(const QString &)> done)
{
    pickPath(Image, false, std::move(done));
}

void TNPicker::getSaveTextPath(const QString &suggestedName, std::function<void(const QString &)> done)
{
    instance()->m_suggestedName = suggestedName;
    pickPath(SaveText, false, std::move(done));
}

void TNPicker::getVideo(bool fromCamera, Done done)
{
    pickPath(Video, fromCamera, [=](const QString &path) {
        if (path.isEmpty() || !QFile::exists(path)) {
            if (!path.isEmpty())
                Log::d(QStringLiteral("Error picking image: ") + path);
            done(std::nullopt);
            return;
        }
        done(Picked{path, {}});
    });
}
