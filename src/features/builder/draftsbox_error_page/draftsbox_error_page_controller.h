#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "framework/route_results.h"

// The log page of the drafts box ("/draftsbox-error-page"): the store's failure text.
class DraftsboxErrorPageController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString errorText READ errorText NOTIFY argumentsChanged)
public:
    explicit DraftsboxErrorPageController(QObject *parent = nullptr)
        : FrameworkController(parent)
    {
    }
    QString errorText() const { return RouteArguments::value(this, QStringLiteral("errorText")).toString(); }
};
