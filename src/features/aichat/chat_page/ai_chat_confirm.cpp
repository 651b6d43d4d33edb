/*
 * Shows a confirm dialog with translated texts, passes the answer to one of two handlers and keeps
 * the dialog's closer for close().
 */
#include "features/aichat/chat_page/ai_chat_confirm.h"

#include <QPointer>

#include "foundation/language.h"

void AiChatConfirm::show(const QString &title, const QString &content, const QString &confirm, const QString &cancel,
                         bool barrierDismissible, std::function<void()> onConfirm, std::function<void()> onCancel)
{
    QPointer<AiChatConfirm> self(this);
    if (!onCancel)
        onCancel = [self] {
            if (self)
                self->close();
        };
    const TNConfirm dialog{LanguageConfig::translate(title), LanguageConfig::translate(content),
                           LanguageConfig::translate(cancel), LanguageConfig::translate(confirm), barrierDismissible};
    UiPort::instance()->confirm(dialog, [self, onConfirm, onCancel](bool confirmed, UiPort::Closer close) {
        if (!self)
            return;
        // Stored before the handler runs, so that a handler calling close() ends this very dialog.
        // After a confirmation, closing is left to onConfirm.
        self->m_close = close;
        if (confirmed)
            onConfirm();
        else
            onCancel();
    });
}

void AiChatConfirm::close()
{
    // The closer is taken out before it is called, so a second close(), even one made from inside
    // it, finds nothing to do.
    if (const UiPort::Closer close = std::exchange(m_close, {}))
        close();
}
