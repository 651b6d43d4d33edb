#pragma once

#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"

// State of a page's content.
class CommonPlaceHold : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CommonPlaceHoldType)
    QML_UNCREATABLE("enumeration")
public:
    // QML reads only keys that start with an upper-case letter: views use the second spelling.
    enum Type { initial, normal, nothing, nonetwork,
                Initial = initial, Normal = normal, Nothing = nothing, NoNetwork = nonetwork };
    Q_ENUM(Type)
    static QString toText(Type type);
};
using CommonPlaceHoldType = CommonPlaceHold::Type;

// Base of page controllers: page state, application events, named notifications and copying.
class TNBaseGetXController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("controllers come from their route's binding")
    Q_PROPERTY(CommonPlaceHold::Type placeHoldType READ placeHoldType WRITE setPlaceHoldType NOTIFY placeHoldTypeChanged)
public:
    explicit TNBaseGetXController(QObject *parent = nullptr);
    ~TNBaseGetXController() override;

    CommonPlaceHoldType placeHoldType() const { return m_placeHoldType; }
    void setPlaceHoldType(CommonPlaceHoldType type);
    bool isObserverAdded() const { return m_isObserverAdded; }

    void didChangeAppLifecycleState(Qt::ApplicationState state);
    void didChangePlatformBrightness();

    // Receiver of named notifications; the base ignores them.
    virtual void performAsyncOperation(const QString &name, const QVariant &data);
    Q_INVOKABLE void copyText(const QString &text);

signals:
    void placeHoldTypeChanged();

protected:
    void onInit() override;
    void onClose() override;
    void addObserver();
    virtual void configWidgetRenderingCompleted() {}
    virtual void configAppLifeCycleResumed() {}
    virtual void configPlatformBrightnessChanged() {}

private:
    CommonPlaceHoldType m_placeHoldType = CommonPlaceHold::initial;
    bool m_isObserverAdded = false;
};
