#include "ui/tn_toast.h"

#include <QJSEngine>

#include "foundation/theme.h"

TNToast::TNToast(QObject *parent)
    : QObject(parent)
{
}

TNToast *TNToast::instance()
{
    static TNToast *toast = new TNToast();
    return toast;
}

TNToast *TNToast::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QColor TNToast::textColor() const
{
    return AppTheme::darkThemeBlue().white;
}

QColor TNToast::panelColor() const
{
    QColor c = AppTheme::darkThemeBlue().black;
    c.setAlphaF(0.4f);
    return c;
}

void TNToast::showText(const QString &text)
{
    TNToast *self = instance();
    self->m_lastText = text;
    ++self->m_count;
    emit self->toastShown(text);
}

void TNToast::requestErrorTipHandler(const std::function<void()> &onBefore, const QString &text)
{
    if (onBefore)
        onBefore();
    showText(text);
}

void TNToast::requestErrorTip(const QJSValue &onBefore, const QString &text)
{
    if (onBefore.isCallable()) {
        QJSValue fn = onBefore;
        fn.call();
    }
    showText(text);
}
