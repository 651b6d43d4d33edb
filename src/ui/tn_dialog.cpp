/*
 * Holds the state of the single dialog and takes it from request to close. Each opener claims the
 * slot through begin(), fills in its fields and then signals the host; the QML entry points
 * convert their JavaScript callbacks and use the same openers. Taps run the stored callbacks,
 * while close() and the overlay route's callback both end in finish(). m_kind guards it all:
 * anything but None means the slot is taken.
 */
#include "ui/tn_dialog.h"

#include <QJSEngine>

#include "foundation/language.h"
#include "foundation/tn_text_limit.h"
#include "ui/tn_overlay_routes.h"

TNDialog::TNDialog(QObject *parent)
    : QObject(parent)
{
    // visible() depends on the routes, so their changes are passed on as changes of the dialog.
    connect(TNOverlayRoutes::instance(), &TNOverlayRoutes::visibilityChanged, this, &TNDialog::changed);
}

TNDialog *TNDialog::instance()
{
    static TNDialog *dialog = new TNDialog();
    return dialog;
}

TNDialog *TNDialog::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

bool TNDialog::visible() const
{
    // An open dialog can be hidden while its route is not visible; isShowing() stays true then and
    // new requests are still refused.
    return m_kind != None && TNOverlayRoutes::instance()->isVisible(m_overlayId);
}

// Claims the slot and clears what the previous dialog left, since finish() keeps texts and URL.
// The opener must set its fields afterwards and then emit both signals.
bool TNDialog::begin(Kind kind, bool overAllPages)
{
    if (m_kind != None)
        return false;
    m_kind = kind;
    // Tells two dialogs of the same kind apart: for two confirmations in a row, kind reads 1 both
    // times but serial differs.
    ++m_serial;
    m_title.clear();
    m_content.clear();
    m_confirmTitle.clear();
    m_cancelTitle.clear();
    m_contentUrl.clear();
    m_contentProperties.clear();
    m_maxBytes = -1;
    m_barrierDismissible = true;
    m_onConfirm = {};
    m_onCancel = {};
    m_onText = {};
    m_overlayId = TNOverlayRoutes::instance()->push([this] { finish(); }, overAllPages);
    return true;
}

void TNDialog::finish()
{
    // Makes a repeated end harmless: the second call neither resets nor signals again.
    if (m_kind == None)
        return;
    m_kind = None;
    // Dropping the callbacks also releases whatever they captured.
    m_onConfirm = {};
    m_onCancel = {};
    m_onText = {};
    m_overlayId = 0;
    // The slot is already free here, so a listener may open the next dialog at once.
    emit changed();
    emit isShowingChanged();
}

void TNDialog::close()
{
    if (m_kind == None)
        return;
    // Saved because finish() sets the member to 0. Finishing first means that a callback from the
    // route's removal finds the dialog already ended.
    const int id = m_overlayId;
    finish();
    TNOverlayRoutes::instance()->remove(id);
}

bool TNDialog::defaultDialogConfirm(bool barrierDismissible, const QString &cancelTitle, const QString &confirmTitle,
                                    const QString &content, Callback onConfirm, const QString &title, Callback onCancel)
{
    TNDialog *self = instance();
    // Refused before any field is written, so the open dialog keeps its own texts and callbacks.
    if (!self->begin(Confirm, false))
        return false;
    self->m_barrierDismissible = barrierDismissible;
    // Callers hand keys or texts alike; the dialog shows them in the user's language.
    self->m_cancelTitle = LanguageConfig::translate(cancelTitle);
    self->m_confirmTitle = LanguageConfig::translate(confirmTitle);
    self->m_content = LanguageConfig::translate(content);
    self->m_title = LanguageConfig::translate(title);
    self->m_onConfirm = std::move(onConfirm);
    self->m_onCancel = std::move(onCancel);
    emit self->changed();
    emit self->isShowingChanged();
    return true;
}

bool TNDialog::defaultDialogWithout(bool barrierDismissible, const QString &contentUrl, const QVariantMap &properties,
                                    bool overAllPages)
{
    TNDialog *self = instance();
    // A frame has no titles or callbacks of its own; those stay empty from begin().
    if (!self->begin(Frame, overAllPages))
        return false;
    self->m_barrierDismissible = barrierDismissible;
    self->m_contentUrl = contentUrl;
    self->m_contentProperties = properties;
    emit self->changed();
    emit self->isShowingChanged();
    return true;
}

bool TNDialog::defaultTextFieldDialogConfirm(const QString &cancelTitle, const QString &confirmTitle, int maxBytes,
                                             std::function<void(const QString &)> onConfirm, const QString &title)
{
    TNDialog *self = instance();
    if (!self->begin(TextField, false))
        return false;
    self->m_barrierDismissible = true;
    self->m_title = LanguageConfig::translate(title);
    self->m_cancelTitle = LanguageConfig::translate(cancelTitle);
    self->m_confirmTitle = LanguageConfig::translate(confirmTitle);
    self->m_maxBytes = maxBytes;
    self->m_onText = std::move(onConfirm);
    emit self->changed();
    emit self->isShowingChanged();
    return true;
}

TNDialog::Callback TNDialog::wrap(const QJSValue &fn)
{
    // A missing or non-callable value becomes an empty function, which the tap handlers test
    // before calling.
    if (!fn.isCallable())
        return {};
    return [fn]() mutable { fn.call(); };
}

bool TNDialog::showConfirm(const QVariantMap &options, const QJSValue &onConfirm, const QJSValue &onCancel)
{
    return defaultDialogConfirm(options.value(QStringLiteral("barrierDismissible"), true).toBool(),
                                options.value(QStringLiteral("cancelTitle")).toString(),
                                options.value(QStringLiteral("confirmTitle")).toString(),
                                options.value(QStringLiteral("content")).toString(), wrap(onConfirm),
                                options.value(QStringLiteral("title")).toString(), wrap(onCancel));
}

bool TNDialog::showContent(bool barrierDismissible, const QString &contentUrl, const QVariantMap &properties)
{
    // overAllPages keeps its default of false, so a frame opened from QML belongs to the current
    // page.
    return defaultDialogWithout(barrierDismissible, contentUrl, properties);
}

bool TNDialog::showTextPrompt(const QString &cancelTitle, const QString &confirmTitle, int maxBytes,
                              const QJSValue &onConfirm)
{
    std::function<void(const QString &)> cb;
    if (onConfirm.isCallable())
        cb = [onConfirm](const QString &text) mutable { onConfirm.call({QJSValue(text)}); };
    // No title is passed, so prompts from QML get the default title key.
    return defaultTextFieldDialogConfirm(cancelTitle, confirmTitle, maxBytes, cb);
}

void TNDialog::confirmTapped()
{
    // Copied first: the callback may close this dialog and open the next one.
    const Callback cb = m_onConfirm;
    if (cb)
        cb();
}

void TNDialog::cancelTapped()
{
    // A prompt stores no cancel callback, so it must close itself. A confirmation without a cancel
    // callback stays open on this tap.
    if (m_kind == TextField) {
        close();
        return;
    }
    const Callback cb = m_onCancel;
    if (cb)
        cb();
}

void TNDialog::textConfirmed(const QString &text)
{
    // Copied because the callback may close the dialog, which clears m_onText. The callback
    // receives the text as returned by the limiter, not the raw input.
    const auto cb = m_onText;
    if (cb)
        cb(TNTextLimit::formatEditUpdate(QString(), text, m_maxBytes));
}

void TNDialog::barrierTapped()
{
    // A barrier tap does not count as a cancel: the dialog closes without running m_onCancel.
    if (m_kind != None && m_barrierDismissible)
        close();
}

void TNDialog::backPressed()
{
    if (m_kind == None)
        return;
    // The frame dialog answers the back key with its barrier setting; the others always close.
    if (m_kind == Frame && !m_barrierDismissible)
        return;
    close();
}
