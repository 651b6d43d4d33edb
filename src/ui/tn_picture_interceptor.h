#pragma once

#include <QQmlAbstractUrlInterceptor>

class QQmlEngine;

// Holds every remote address that QML loads to the one picture rule (TNPicturePolicy): a raw
// Image, or any other element, given an address the rule refuses loads nothing (the address
// becomes empty). Remote QML, JavaScript and qmldir files are never loaded. Local files and
// packaged resources pass unchanged.
class TNPictureInterceptor : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl &url, DataType type) override;
    // Adds the interceptor to `engine` once.
    static void install(QQmlEngine *engine);
};
