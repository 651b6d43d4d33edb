/*
 * Holds the text of one message while it is edited, keeps it within a byte limit and saves it on
 * request. The text comes from the route's arguments at init, and edits pass through setText,
 * which may refuse them. Saving reads the remaining arguments, sends the text and, on success,
 * closes the page with the saved text as its result. On failure the page stays open with the text
 * intact.
 */
#include "features/chattools/edit_msg/tn_edit_msg_page_controller.h"

#include <QPointer>

#include "features/chattools/common/chattools_queries.h"
#include "features/chattools/common/chattools_rules.h"
#include "foundation/tn_text_limit.h"
#include "framework/navigator.h"
#include "foundation/tn_json.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"

TnEditMsgPageController::TnEditMsgPageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void TnEditMsgPageController::onInit()
{
    TNBaseGetXController::onInit();
    // The message opens whole, even when it is already longer than the limit.
    m_text = RouteArguments::value(this, QStringLiteral("content")).toString();
    emit textChanged();
}

int TnEditMsgPageController::textLength() const
{
    // Counted in UTF-8 bytes to match maxBytes, so one Chinese character usually adds 3.
    return TNTextLimit::utf8Length(m_text);
}

int TnEditMsgPageController::maxBytes() const
{
    return ChatToolsRules::messageMaxBytes;
}

bool TnEditMsgPageController::setText(const QString &text)
{
    // formatEditUpdate decides between old and new text. When it keeps the old one, no signal is
    // emitted, and the false returned below is the caller's only notice that its field no longer
    // matches.
    const QString kept = TNTextLimit::formatEditUpdate(m_text, text, ChatToolsRules::messageMaxBytes);
    if (kept != m_text) {
        m_text = kept;
        emit textChanged();
    }
    return kept == text;
}

void TnEditMsgPageController::showDeletWarning()
{
    QPointer<TnEditMsgPageController> self(this);
    UiPort::instance()->confirm(TNConfirm{QStringLiteral("warning"), QStringLiteral("operation_caution"),
                                          QStringLiteral("cancel"), QStringLiteral("ack"), true},
                                [self](bool confirmed, UiPort::Closer close) {
                                    // The dialog is closed on either answer; the text is cleared
                                    // only after a confirmation and while the page still exists.
                                    close();
                                    if (confirmed && self)
                                        self->cleartext();
                                });
}

void TnEditMsgPageController::cleartext()
{
    if (m_text.isEmpty())
        return;
    m_text.clear();
    emit textChanged();
}

void TnEditMsgPageController::toBack()
{
    if (m_busy)
        return;
    const RouteArguments::Reader args(this);
    auto text = [&args](const char *key) {
        const QVariant v = args.value(QLatin1String(key));
        return v.isValid() && !v.isNull() ? TNJsonUtil::textForm(TNJsonUtil::fromVariant(v)) : QString();
    };
    m_busy = true;
    // The copy fixes what is sent. The text can still be edited while the request runs, and the
    // page's result must be what was saved, not what was typed since.
    const QString content = m_text;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<TnEditMsgPageController> self(this);
    ChatToolsQueries::editMessage(args.value(QStringLiteral("editType")).toInt(), text("botID"), text("skin"),
                                  text("msgID"), content, this, [self, close, content](const TNRespones<> &r) {
                                      if (!self)
                                          return close();
                                      // Released on failure too, so that the save can be repeated.
                                      self->m_busy = false;
                                      if (!r.isSuccess)
                                          return ChatToolsQueries::showError(close, r.error);
                                      close();
                                      Navigator::instance()->back(QVariantMap{{QStringLiteral("content"), content}});
                                  });
}
