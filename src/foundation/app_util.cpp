/*
 * Passes text to and from the system clipboard, with a copy held in the process for when that
 * gives nothing, and takes the keyboard focus away from an input item.
 */
#include "foundation/app_util.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
QString g_fallbackClipboard;
}

void TNAppUtil::setDataToClipboard(const QString &text)
{
    // Kept even when the clipboard works, so that clipboardText() has an answer without a GUI
    // application.
    g_fallbackClipboard = text;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (QClipboard *clipboard = app->clipboard())
            clipboard->setText(text);
    }
}

QString TNAppUtil::clipboardText()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (QClipboard *clipboard = app->clipboard()) {
            const QString text = clipboard->text();
            // A null string means the clipboard gave no text, so the last text set here is used.
            // An empty string that is not null is returned as it is.
            if (!text.isNull())
                return text;
        }
    }
    return g_fallbackClipboard;
}

void TNAppUtil::keyboardDismiss()
{
    if (auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow())) {
        if (QQuickItem *item = window->activeFocusItem())
            item->setFocus(false);
        // Gives the active focus a new holder, so it leaves the item even inside a nested focus
        // scope.
        if (window->contentItem())
            window->contentItem()->forceActiveFocus();
    }
}
