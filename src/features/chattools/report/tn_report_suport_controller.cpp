/*
 * Collects a report about a chat message or a character or scene and sends it. The chat kind read
 * at init fixes which reasons are offered, how the target is described and which type code is
 * sent. The chosen reason then decides whether text is needed before onCommit sends the report. A
 * successful report closes the page, a failed one leaves it open for another try.
 */
#include "features/chattools/report/tn_report_suport_controller.h"

#include <QPointer>

#include "features/chattools/common/chattools_queries.h"
#include "features/chattools/common/chattools_rules.h"
#include "foundation/language.h"
#include "foundation/tn_text_limit.h"
#include "foundation/tn_json.h"
#include "services/link/ui_port.h"
#include "framework/route_results.h"

TnReportSuportController::TnReportSuportController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void TnReportSuportController::onInit()
{
    TNBaseGetXController::onInit();
    // Kept as a QVariant because its type matters: the number 5 means a message report, the text
    // "5" does not.
    m_chatType = RouteArguments::value(this, QStringLiteral("chatType"));
    m_messageReport = ChatToolsRules::isMessageReport(m_chatType);
    // Entries are appended in the order of the rules' list, so position n here is reason n; the
    // translations are those in force at init.
    for (const ChatToolsRules::Reason &reason : ChatToolsRules::reasons(m_messageReport))
        m_reasonList.append(QVariantMap{{QStringLiteral("title"), LanguageConfig::translate(reason.titleKey)},
                                        {QStringLiteral("content"), LanguageConfig::translate(reason.contentKey)}});
}

void TnReportSuportController::setSelectedReason(int reason)
{
    // Reasons count from 1 up to the list's size, 5 for a message and 9 otherwise. Anything
    // outside is ignored, as is choosing the same reason again, which avoids a needless signal.
    if (reason < 1 || reason > m_reasonList.size() || reason == m_selectedReason)
        return;
    m_selectedReason = reason;
    emit selectedReasonChanged();
}

int TnReportSuportController::contentLength() const
{
    return TNTextLimit::utf8Length(m_content);
}

int TnReportSuportController::maxBytes() const
{
    return ChatToolsRules::reportTextMaxBytes;
}

bool TnReportSuportController::textNeeded() const
{
    return ChatToolsRules::needsText(m_selectedReason);
}

bool TnReportSuportController::aboutCharacter() const
{
    // A message report counts as being about a character as well, not only the kind "bot".
    return m_messageReport || m_chatType == QVariant(QStringLiteral("bot"));
}

QString TnReportSuportController::targetId() const
{
    const QVariant v = RouteArguments::value(this, QStringLiteral("id"));
    // The id is given as text whatever type the route used; missing or null becomes an empty
    // string.
    return v.isValid() && !v.isNull() ? TNJsonUtil::textForm(TNJsonUtil::fromVariant(v)) : QString();
}

QString TnReportSuportController::nick() const
{
    return RouteArguments::text(this, QStringLiteral("nick"));
}

QString TnReportSuportController::avatar() const
{
    return RouteArguments::text(this, QStringLiteral("avatar"));
}

bool TnReportSuportController::setContent(const QString &text)
{
    // Works on the text before and after the edit, so a refused edit leaves m_content unchanged,
    // emits nothing and returns false.
    const QString kept = TNTextLimit::formatEditUpdate(m_content, text, ChatToolsRules::reportTextMaxBytes);
    if (kept != m_content) {
        m_content = kept;
        emit contentChanged();
    }
    return kept == text;
}

void TnReportSuportController::onCommit()
{
    if (m_busy)
        return;
    // Checked before the busy flag is set, so the user can fill in the text and commit again.
    // Reason 8 passes with an empty text.
    if (textNeeded() && m_content.isEmpty()) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("enterReportReasonHere")));
        return;
    }
    m_busy = true;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<TnReportSuportController> self(this);
    // Everything sent is worked out here from the state at this moment. The message record is read
    // in any case, but reportContent adds it only to a message report.
    ChatToolsQueries::report(ChatToolsRules::reportType(m_chatType), targetId(),
                             ChatToolsRules::reasonCode(m_selectedReason),
                             ChatToolsRules::reportContent(m_content, m_messageReport,
                                                           RouteArguments::text(this, QStringLiteral("msgContext"))),
                             this, [self, close](const TNRespones<> &r) {
                                 // The request may outlive the page; the loading indicator still
                                 // has to go.
                                 if (!self)
                                     return close();
                                 self->m_busy = false;
                                 if (!r.isSuccess)
                                     return ChatToolsQueries::showError(close, r.error);
                                 close();
                                 UiPort::instance()->back();
                             });
}
