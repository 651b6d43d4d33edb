/*
 * Passes interface requests on to the toast, dialog, loading overlay and navigator, and keeps a
 * list of the loading overlays it has opened. The list entry and the closer handed to the caller
 * share one done flag, and whichever side sets it first does the closing, so an overlay is not
 * closed twice. Dialogs are told apart by their serial, so a late close request cannot hit a
 * dialog opened afterwards.
 */
#include "services/link/ui_port.h"

#include <memory>

#include "framework/navigator.h"
#include "framework/registry.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

UiPort::UiPort(QObject *parent)
    : QObject(parent)
{
    connect(Navigator::instance(), &Navigator::pageClosed, this, &UiPort::closePageOverlays);
}

UiPort *UiPort::instance()
{
    return Registry::instance().findOrPut<UiPort>();
}

void UiPort::toast(const QString &text)
{
    TNToast::showText(text);
}

void UiPort::requestErrorTip(const Closer &onBefore, const QString &text)
{
    TNToast::requestErrorTipHandler(onBefore, text);
}

UiPort::Closer UiPort::openLoading()
{
    return TNLoading::show();
}

UiPort::Closer UiPort::showLoading()
{
    // While a route opens, its controller's start runs before the page is on the stack.
    const quint64 owner = Registry::instance().currentOwner();
    // A non-zero owner wins over the top page: with owner 7 and top page 3, the overlay belongs to
    // 7.
    Overlay overlay{openLoading(), std::make_shared<bool>(false),
                    owner ? owner : Navigator::instance()->topPageId()};
    // Overlays already closed are forgotten.
    m_loading.removeIf([](const Overlay &o) { return *o.done; });
    m_loading.append(overlay);
    // The closer holds its own copy of the overlay, so it still works when the list entry has been
    // dropped.
    return [overlay] {
        if (*overlay.done)
            return;
        *overlay.done = true;
        if (overlay.close)
            overlay.close();
    };
}

void UiPort::closePageOverlays(quint64 pageId)
{
    // 0 stands for no page, so it must not match overlays stored without one.
    if (pageId == 0)
        return;
    // Walks a copy, since a closer that opens or closes another overlay would change m_loading
    // during the loop.
    const QList<Overlay> overlays = m_loading;
    for (const Overlay &overlay : overlays) {
        if (overlay.pageId != pageId || *overlay.done)
            continue;
        *overlay.done = true;
        if (overlay.close)
            overlay.close();
    }
    m_loading.removeIf([](const Overlay &o) { return *o.done; });
}

void UiPort::closeLoading()
{
    // Finished entries are dropped on the way: with A open and B, the newer one, done, B is
    // removed and A is closed.
    while (!m_loading.isEmpty()) {
        const Overlay overlay = m_loading.takeLast();
        if (*overlay.done)
            continue;
        *overlay.done = true;
        if (overlay.close)
            overlay.close();
        return;
    }
}

bool UiPort::confirm(const TNConfirm &dialog, std::function<void(bool, Closer)> done)
{
    // The closer ends this dialog only: once it has gone, another one on top stays.
    auto serial = std::make_shared<int>(0);
    // Both handlers share this serial. It stays 0 until the dialog is shown, and with 0 the closer
    // does nothing.
    const Closer close = [serial] {
        TNDialog *open = TNDialog::instance();
        if (*serial != 0 && open->isShowing() && open->serial() == *serial)
            open->close();
    };
    const bool shown = TNDialog::defaultDialogConfirm(
        dialog.barrierDismissible, dialog.cancelText, dialog.confirmText, dialog.content,
        [done, close] { done(true, close); }, dialog.title, [done, close] { done(false, close); });
    if (shown)
        *serial = TNDialog::instance()->serial();
    return shown;
}

int UiPort::openFrame(const QString &contentUrl, bool barrierDismissible, std::function<void()> closed)
{
    if (!TNDialog::defaultDialogWithout(barrierDismissible, contentUrl))
        return 0;
    TNDialog *dialog = TNDialog::instance();
    const int serial = dialog->serial();
    // Kept on the heap because the handler needs the connection, which is assigned only after
    // connect() returns. The handler frees it when the frame has gone.
    auto *connection = new QMetaObject::Connection;
    *connection = QObject::connect(dialog, &TNDialog::changed, dialog, [dialog, serial, closed, connection] {
        // The signal may also come while the frame is open. A different serial counts as closed,
        // for instance 6 showing where this frame was 5.
        if (dialog->isShowing() && dialog->serial() == serial)
            return;
        QObject::disconnect(*connection);
        delete connection;
        if (closed)
            closed();
    });
    return serial;
}

void UiPort::closeFrame(int serial)
{
    TNDialog *dialog = TNDialog::instance();
    if (serial != 0 && dialog->isShowing() && dialog->serial() == serial)
        dialog->close();
}

void UiPort::openRoute(const QString &name, const QVariant &arguments)
{
    Navigator::instance()->toNamed(name, arguments);
}

void UiPort::back()
{
    Navigator::instance()->back();
}

void UiPort::setBottomBarVisible(bool visible)
{
    emit bottomBarVisibilityRequested(visible);
}
