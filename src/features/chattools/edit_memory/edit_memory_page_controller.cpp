/*
 * Loads a chat's memories, lets each be rewritten on the shared input page and sends both back in
 * one request. The route's arguments give the kind code and ids when the page is ready, and
 * loading starts right after. Edits change only the local properties until setMemory sends them.
 * Loading and saving share one busy flag, so they never overlap, and both editing and saving are
 * refused until a load has succeeded. The replies hold a QPointer to the controller, because the
 * page may be gone when they arrive.
 */
#include "features/chattools/edit_memory/edit_memory_page_controller.h"

#include <QPointer>

#include "features/chattools/common/chattools_queries.h"
#include "features/chattools/common/chattools_rules.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "foundation/tn_json.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"

EditMemoryPageController::EditMemoryPageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void EditMemoryPageController::onInit()
{
    TNBaseGetXController::onInit();
}

void EditMemoryPageController::onReady()
{
    const RouteArguments::Reader args(this);
    // Without arguments the kind code stays 2 and the ids stay empty, and the load below still
    // runs.
    if (!args.isEmpty()) {
        const QString type = args.value(QStringLiteral("getType")).toString();
        m_getType = ChatToolsRules::memoryKindCode(type, args.value(QStringLiteral("isOfficial")).toBool());
        // Kind 4 is a scene that is not official, since memoryKindCode gives an official one 1;
        // only kind 4 hides the important memory.
        setShowImp(m_getType != 4);
        // Ids are turned into text through their JSON form, whatever type the route passed; a
        // missing or null one becomes an empty string.
        auto text = [&args](const char *key) {
            const QVariant v = args.value(QLatin1String(key));
            return v.isValid() && !v.isNull() ? TNJsonUtil::textForm(TNJsonUtil::fromVariant(v)) : QString();
        };
        m_botID = text("botID");
        m_indexID = text("indexID");
    }
    getMemory();
}

void EditMemoryPageController::getMemory()
{
    if (m_busy)
        return;
    m_busy = true;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<EditMemoryPageController> self(this);
    ChatToolsQueries::memory(m_getType, m_botID, m_indexID, this, [self, close](const TNRespones<> &r) {
        // The loading indicator does not belong to the controller, so it has to be closed even
        // when the page is gone.
        if (!self)
            return close();
        self->m_busy = false;
        if (!r.isSuccess) {
            // m_loaded is left as it was: a failed first load keeps editing and saving blocked,
            // while a failed reload after a good one leaves the earlier memories usable.
            self->m_loadFailed = true;
            emit self->loadStateChanged();
            return ChatToolsQueries::showError(close, r.error);
        }
        close();
        const QJsonObject answer = r.json.value_or(QJsonObject());
        const QJsonValue sum = answer.value(QStringLiteral("sum"));
        const QJsonValue imp = answer.value(QStringLiteral("imp"));
        // A missing or non-text field becomes an empty memory. These setters replace the current
        // texts, so loading again drops edits that were not saved.
        self->setSumContent(sum.isString() ? sum.toString() : QString());
        self->setImpContent(imp.isString() ? imp.toString() : QString());
        self->m_loaded = true;
        self->m_loadFailed = false;
        emit self->loadStateChanged();
    });
}

void EditMemoryPageController::edit(const char *hintKey, bool summary)
{
    // Before a load the texts are empty, and an edit made then would be overwritten by the answer.
    if (!m_loaded)
        return;
    const QString current = summary ? m_sumContent : m_impContent;
    // A memory longer than the editor's limit opens whole: the user may shorten it, and nothing
    // is cut away unseen.
    const int limit = ChatToolsRules::memoryEditorLimit(current);
    const QVariantMap config{{QStringLiteral("limit"), limit},
                             {QStringLiteral("hintText"), LanguageConfig::translate(QLatin1String(hintKey))},
                             {QStringLiteral("title"), LanguageConfig::translate(QStringLiteral("edit_memory"))},
                             {QStringLiteral("text"), current},
                             {QStringLiteral("byteLimit"), limit}};
    QPointer<EditMemoryPageController> self(this);
    Navigator::instance()->toNamed(
        QStringLiteral("/universal-input-page"), QVariantMap{{QStringLiteral("UniversalConfig"), config}},
        [self, summary](const QVariant &result) {
            // An invalid or null result carries no text, so the memory stays as it is; an empty
            // string does clear it.
            if (!self || !result.isValid() || result.isNull())
                return;
            if (summary)
                self->setSumContent(result.toString());
            else
                self->setImpContent(result.toString());
        },
        this);
}

void EditMemoryPageController::toEditSum()
{
    edit("sum_memory", true);
}

void EditMemoryPageController::toEditimp()
{
    edit("imp_memory", false);
}

void EditMemoryPageController::setMemory()
{
    // While a load is still running this returns silently; the toast below appears only when no
    // request is running and no load has succeeded.
    if (m_busy)
        return;
    if (!m_loaded) {
        // Saving now would write empty memories over what the service keeps.
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("memory_not_loaded")));
        return;
    }
    m_busy = true;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<EditMemoryPageController> self(this);
    // Both texts go out even if only one was edited, and for a scene the hidden important memory
    // is sent as it was loaded.
    ChatToolsQueries::setMemory(m_getType, m_botID, m_indexID, m_sumContent, m_impContent, this,
                                [self, close](const TNRespones<> &r) {
                                    if (!self)
                                        return close();
                                    // Cleared before the result is looked at, so after a failure
                                    // the page stays open with its edits and saving can be tried
                                    // again.
                                    self->m_busy = false;
                                    if (!r.isSuccess)
                                        return ChatToolsQueries::showError(close, r.error);
                                    close();
                                    UiPort::instance()->back();
                                    UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("saveSuccess")));
                                });
}
