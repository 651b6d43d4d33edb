/*
 * Fills in the shared confirm dialog and ties the user's answer to the caller's action.
 */
#include "features/builder/common/builder_dialogs.h"

#include "features/builder/common/builder_support.h"

void BuilderSupport::confirmKeys(const QString &titleKey, const QString &contentText, bool barrierDismissible,
                                 QObject *context, std::function<void()> onConfirm)
{
    TNConfirm dialog;
    dialog.title = tr(titleKey);
    // Shown as passed, without tr(), unlike the title and the buttons.
    dialog.content = contentText;
    dialog.confirmText = tr(QStringLiteral("ack"));
    dialog.cancelText = tr(QStringLiteral("cancel"));
    dialog.barrierDismissible = barrierDismissible;
    // Turns null when `context` is destroyed; a late answer then still closes the dialog but runs
    // nothing.
    QPointer<QObject> guard(context);
    UiPort::instance()->confirm(dialog, [guard, onConfirm = std::move(onConfirm)](bool confirmed, UiPort::Closer close) {
        close();
        if (confirmed && guard && onConfirm)
            onConfirm();
    });
}
