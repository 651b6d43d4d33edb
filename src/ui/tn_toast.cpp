/*
 * Sends short messages from C++ and QML to the interface through one shared object. Both error-tip
 * calls run their optional callback first and then use showText, which translates and stores the
 * text before it emits toastShown.
 */
#include "ui/tn_toast.h"

#include <QJSEngine>

#include "foundation/theme.h"
#include "foundation/language.h"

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
    // Keys and texts alike: the toast shows the user's language, never a raw key.
    TNToast *self = instance();
    self->m_lastText = LanguageConfig::translate(text);
    // The count rises even when the same text is shown twice, and before the signal, so its
    // handlers find both values updated.
    ++self->m_count;
    emit self->toastShown(self->m_lastText);
}

void TNToast::requestErrorTipHandler(const std::function<void()> &onBefore, const QString &text)
{
    if (onBefore)
        onBefore();
    showText(text);
}

void TNToast::requestErrorTip(const QJSValue &onBefore, const QString &text)
{
    // Undefined or null is skipped, and an error thrown by the script function does not stop the
    // text from being shown.
    if (onBefore.isCallable()) {
        QJSValue fn = onBefore;
        fn.call();
    }
    showText(text);
}
