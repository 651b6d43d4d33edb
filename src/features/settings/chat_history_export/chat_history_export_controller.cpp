/*
 * Keeps the stored transcripts in memory and shows them to the page as rows. `onInit` reads and
 * parses them once; after that, deleting and clearing change the database first and the list in
 * memory only on success, so a failed write leaves the page showing what is still stored. Each
 * change to the list emits `historiesChanged`, which makes the page read the rows again.
 */
#include "features/settings/chat_history_export/chat_history_export_controller.h"

#include "features/settings/common/settings_rules.h"
#include "foundation/language.h"
#include "foundation/tn_json.h"
#include "foundation/tn_logger.h"
#include "services/link/ui_port.h"
#include "services/session/database_service.h"

ChatHistoryExportController::ChatHistoryExportController(QObject *parent)
    : FrameworkController(parent)
{
}

void ChatHistoryExportController::onInit()
{
    // Emptied first, so that running this again does not list the records twice.
    m_records.clear();
    const auto rows = TNDatabaseService::instance()->transcripts();
    if (!rows.ok) {
        Log::d(QStringLiteral("Transcripts not read: ") + rows.error);
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("loadingFailed")));
    }
    // A row that cannot be read is skipped (and counted), never keeping the others from showing.
    int damaged = 0;
    // Putting each record at the front reverses the stored order: rows A, B, C are shown as C, B,
    // A.
    for (const QString &text : rows.value) {
        const auto json = TNJsonUtil::parse(text);
        const auto record = json ? ChatHistoryExportModel::fromJson(*json) : std::nullopt;
        if (record)
            m_records.prepend(*record);
        else
            ++damaged;
    }
    // One message covers all skipped rows: with five rows and two unreadable, three are listed and
    // the message says 2.
    if (damaged > 0)
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("export_damaged_skipped")).arg(damaged));
    emit historiesChanged();
}

// Builds the rows anew on each read, in the order of `m_records`, so a row's index in the page can
// be passed straight to `toPreview`.
QVariantList ChatHistoryExportController::histories() const
{
    QVariantList out;
    for (const ChatHistoryExportModel &r : m_records)
        out.append(QVariantMap{{QStringLiteral("modelID"), r.modelID},
                               {QStringLiteral("name"), r.name},
                               {QStringLiteral("kind"), LanguageConfig::translate(SettingsRules::exportKindKey(r.chatType))},
                               {QStringLiteral("time"), r.time.toString(QStringLiteral("MM-dd HH:mm"))},
                               {QStringLiteral("storyLine"), SettingsRules::exportStoryLine(r)}});
    return out;
}

void ChatHistoryExportController::toPreview(int index)
{
    if (index < 0 || index >= m_records.size())
        return;
    // The whole record travels as the route's arguments, and the preview page rebuilds it from
    // them without reading the database.
    UiPort::instance()->openRoute(QStringLiteral("/chat-history-export-preview"),
                                  TNJsonUtil::toVariant(m_records.at(index).toJson()));
}

void ChatHistoryExportController::deleteRecord(const QString &modelID)
{
    if (!TNDatabaseService::instance()->deleteTranscript(modelID).ok) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("save_failed")));
        return;
    }
    // Matches by ID and not by position, so the call does not depend on the order of the rows.
    m_records.removeIf([&](const ChatHistoryExportModel &r) { return r.modelID == modelID; });
    emit historiesChanged();
}

bool ChatHistoryExportController::systemBack()
{
    // False means there was no open menu to close and the back key was not used up here; true
    // means closing the menu was all it did.
    if (m_menuModelID.isEmpty())
        return false;
    setMenuModelID(QString());
    return true;
}

void ChatHistoryExportController::clearhistory()
{
    if (!TNDatabaseService::instance()->clearTranscripts().ok) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("save_failed")));
        return;
    }
    m_records.clear();
    emit historiesChanged();
}
