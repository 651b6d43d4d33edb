/*
 * Rebuilds one export record from the route's arguments and lets the user copy its text or save it
 * to a file. Saving goes from the path picker to `writeTo`, which reports a failure by a message
 * and its return value.
 */
#include "features/settings/chat_history_export_preview/chat_history_export_preview_controller.h"

#include <QPointer>
#include <QSaveFile>

#include "features/settings/common/settings_rules.h"
#include "foundation/app_util.h"
#include "foundation/language.h"
#include "foundation/tn_json.h"
#include "foundation/tn_profile_files.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"
#include "ui/tn_image_util.h"

ChatHistoryExportPreviewController::ChatHistoryExportPreviewController(QObject *parent)
    : FrameworkController(parent)
{
}

void ChatHistoryExportPreviewController::onInit()
{
    // The page is opened with the export record itself: its members are the route's keys.
    QVariantMap record;
    // Keys the route did not carry are left out of the map, so the parser sees them as absent and
    // not as empty values.
    for (const char *key : {"id", "chatType", "name", "storyID", "storyLineTitle", "time", "content", "modelID"}) {
        const QVariant value = RouteArguments::value(this, QLatin1String(key));
        if (value.isValid())
            record.insert(QLatin1String(key), value);
    }
    // If the record cannot be read, `m_model` keeps its default state.
    if (const auto r = ChatHistoryExportModel::fromJson(TNJsonUtil::fromVariant(record)))
        m_model = *r;
}

void ChatHistoryExportPreviewController::copyAll()
{
    TNAppUtil::setDataToClipboard(m_model.content);
    UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("copy_success")));
}

void ChatHistoryExportPreviewController::exportFile()
{
    QPointer<ChatHistoryExportPreviewController> self(this);
    // The path arrives in a callback, so the page may be gone by then; an empty path writes
    // nothing.
    TNPicker::getSaveTextPath(SettingsRules::exportFileName(m_model), [self](const QString &path) {
        if (self && !path.isEmpty())
            self->writeTo(path);
    });
}

bool ChatHistoryExportPreviewController::writeTo(const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing file as it was.
    QSaveFile file(path);
    const QByteArray bytes = m_model.content.toUtf8();
    // The count is compared in UTF-8 bytes, not characters: "é" is one character but two bytes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("save_failed")));
        return false;
    }
    // The user's own document, not a file of the profile.
    TNProfileFiles::applyUserPermissions(path);
    // This comes after the commit, when the finished file is in place under `path`.
    return true;
}
