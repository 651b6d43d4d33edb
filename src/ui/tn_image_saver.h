#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Saves a picture (a remote address or a local file) into the user's Pictures folder and tells
// the outcome by toast: "saveSuccess" or "save_failed". Remote addresses go through the picture
// path (TNImageFetcher, so only what the picture rule allows is fetched); the answer must be
// status 200 and decode as a picture within the size limits; the file name is
// ours ("talve_nor_", the time, a hash of the bytes and the decoded format's extension).
class TNImageSaver : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static TNImageSaver *instance();
    static TNImageSaver *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static void saveNetworkImage(const QString &link);
    // Same, reporting the saved path ("" on failure) after the toast.
    static void saveNetworkImage(const QString &link, std::function<void(const QString &)> done);
    // Writes picture bytes under our own name; "" on failure.
    static QString writePicture(const QByteArray &bytes);
    static QString picturesDirectory();
    static void setPicturesDirectoryForTests(const QString &path);

private:
    explicit TNImageSaver(QObject *parent = nullptr);
};
