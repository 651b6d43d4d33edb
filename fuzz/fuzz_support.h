#pragma once

// Shared start of the fuzz targets: one Qt application object for the whole run (text layout and
// picture readers want one) and the conversions of the input.
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace FuzzSupport {
// The application object lives for the whole process and is never destroyed: it would go after
// the statics it uses, at exit.
inline void application(bool gui)
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (gui)
        new QGuiApplication(argc, argv);
    else
        new QCoreApplication(argc, argv);
}

// The input as bytes, with the application made; none for inputs longer than `maxBytes` (no
// answer or reply is that long, and long inputs only slow the search).
inline std::optional<QByteArray> input(const uint8_t *data, size_t size, size_t maxBytes, bool gui = false)
{
    application(gui);
    if (size > maxBytes)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input read as a JSON object the way the client reads answers; an input that is no object
// gives an empty one (still a valid call of every reader).
inline QJsonObject object(const QByteArray &input)
{
    return QJsonDocument::fromJson(input).object();
}
}
