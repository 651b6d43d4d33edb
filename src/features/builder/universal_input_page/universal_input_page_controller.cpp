/*
 * Holds the text of one input page from the route's config to the result handed back. onInit()
 * seeds the text and both counters, setText() keeps the byte count in step with later edits, and
 * confirm() passes the text to the navigator. Leaving without confirming calls back() with no
 * value, either at once or after the dialog opened by requestLeave().
 */
#include "features/builder/universal_input_page/universal_input_page_controller.h"

#include <QPointer>

#include "features/builder/common/builder_support.h"
#include "features/builder/common/universal_text.h"
#include "foundation/tn_text_limit.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"

UniversalInputPageController::UniversalInputPageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void UniversalInputPageController::onInit()
{
    TNBaseGetXController::onInit();
    m_config = UniversalConfig::fromVariant(RouteArguments::value(this, QStringLiteral("UniversalConfig")));
    const UniversalText start = UniversalText::initial(m_config.text, m_config.limit);
    m_text = start.text;
    emit textChanged();
    setByteCount(start.byteCount);
    setLimitCount(m_config.limit);
}

QString UniversalInputPageController::hintText() const
{
    return m_config.hintText.isNull() ? BuilderSupport::tr(QStringLiteral("fillContent")) : m_config.hintText;
}

void UniversalInputPageController::setText(const QString &text)
{
    // An equal text stops here, so a field writing its own value back raises no second
    // textChanged.
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    setByteCount(TNTextLimit::utf8Length(text));
}

void UniversalInputPageController::confirm()
{
    Navigator::instance()->back(m_text);
}

void UniversalInputPageController::backIconClick()
{
    // An unchanged text of blanks fails the trimmed test and goes on to requestLeave(), which
    // skips the question only for a truly empty text.
    if (m_text == m_config.text && !m_text.trimmed().isEmpty()) {
        Navigator::instance()->back();
        return;
    }
    requestLeave();
}

void UniversalInputPageController::requestLeave()
{
    emit keyboardDismissRequested();
    if (m_text.isEmpty()) {
        Navigator::instance()->back();
        return;
    }
    TNConfirm dialog;
    dialog.title = BuilderSupport::tr(QStringLiteral("warning"));
    dialog.content = BuilderSupport::tr(QStringLiteral("exitConfirmation"));
    dialog.confirmText = BuilderSupport::tr(QStringLiteral("ack"));
    dialog.cancelText = BuilderSupport::tr(QStringLiteral("cancel"));
    dialog.barrierDismissible = false;
    QPointer<UniversalInputPageController> self(this);
    // The answer may come after the page has gone, hence the QPointer and the isClosed() test
    // before back(). The dialog is closed first, whatever the answer.
    UiPort::instance()->confirm(dialog, [self](bool confirmed, UiPort::Closer close) {
        close();
        if (confirmed && self && !self->isClosed())
            Navigator::instance()->back();
    });
}
