/*
 * Keeps the list of save slots and decides what a tap on one does. The list type steers it: "read"
 * opens the confirm page to load the save, "edite" marks a row for deleteSave(), and "overWrite"
 * asks and then stores over the slot. onInit() sets the type from the route and fetches the rows
 * into m_items, which archiveItems() turns into plain values for the view. Deleting and
 * overwriting share m_busy, so one does not start while the other waits for its answer.
 */
#include "features/chattools/archive_page/tn_archive_page_controller.h"

#include <QPointer>

#include "features/chattools/common/chattools_queries.h"
#include "features/chattools/common/chattools_rules.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "foundation/tn_json.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"

namespace {
const QString kChatRoute = QStringLiteral("/tn-chat-c2-c-user");
}

TnArchivePageController::TnArchivePageController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

// Absent and null arguments both become an empty string, so callers need no check of their own.
QString TnArchivePageController::arg(const char *key) const
{
    const QVariant v = RouteArguments::value(this, QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return QString();
    return TNJsonUtil::textForm(TNJsonUtil::fromVariant(v));
}

void TnArchivePageController::onInit()
{
    TNBaseGetXController::onInit();
    const RouteArguments::Reader args(this);
    m_isOfficial = args.value(QStringLiteral("isOfficial")).toBool();
    m_isBot = args.value(QStringLiteral("type")).toString() == QLatin1String("bot");
    const QVariant listType = args.value(QStringLiteral("listType"));
    // A missing or empty list type falls back to "read".
    setListType(listType.isValid() && !listType.toString().isEmpty() ? listType.toString() : QStringLiteral("read"));
    // Settled once from the opening type; toggleEdit() changes the type later but not this.
    m_hasBarAction = m_listType != QLatin1String("overWrite");
    getUserSetting();
}

int TnArchivePageController::kindCode() const
{
    return ChatToolsRules::kindCode(m_isBot ? QStringLiteral("bot") : QStringLiteral("scene"), m_isOfficial);
}

// Builds a new list on each call, so a change to m_items reaches the view only when
// archiveItemsChanged() is emitted after it.
QVariantList TnArchivePageController::archiveItems() const
{
    QVariantList rows;
    for (const ArchiveItem &item : m_items)
        rows.append(item.toVariant());
    return rows;
}

void TnArchivePageController::getUserSetting()
{
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<TnArchivePageController> self(this);
    ChatToolsQueries::saves(kindCode(), arg("botID"), arg("skin"), this,
                            [self, close](const TNRespones<TNV2ArchiveResponse> &r) {
                                if (!self)
                                    return close();
                                // Success without data is handled as a failure, because the next
                                // step reads r.data. The rows already held are kept in that case.
                                if (!r.isSuccess || !r.data)
                                    return ChatToolsQueries::showError(close, r.error);
                                self->m_items = r.data->list;
                                emit self->archiveItemsChanged();
                                close();
                            });
}

// 0 means no row is chosen, because tapRow() counts rows from 1.
void TnArchivePageController::clearSelection()
{
    setSelectedIndex(0);
    setSelectedSaveID(QString());
}

void TnArchivePageController::deleteSave()
{
    if (m_selectedSaveID.isEmpty()) {
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("未选择")));
        return;
    }
    if (m_busy)
        return;
    m_busy = true;
    // Copied because the user may tap another row while the request runs; the row removed must be
    // the one the service deleted.
    const QString target = m_selectedSaveID;
    const UiPort::Closer close = UiPort::instance()->showLoading();
    QPointer<TnArchivePageController> self(this);
    ChatToolsQueries::deleteSave(kindCode(), target, this, [self, close, target](const TNRespones<> &r) {
        if (!self)
            return close();
        self->m_busy = false;
        if (!r.isSuccess)
            return ChatToolsQueries::showError(close, r.error);
        // Removed locally by id once the service agrees, so the list need not be fetched again.
        self->m_items.removeIf([&target](const ArchiveItem &item) { return item.id == target; });
        // The deleted save is no longer chosen, and no other row takes its highlight.
        self->clearSelection();
        emit self->archiveItemsChanged();
        close();
    });
}

// Asks first, and stores only on a yes. The skin goes where the confirm page passes its storyline
// when it stores a new save.
void TnArchivePageController::overWrite(const QString &botID, const QString &note, const QString &targetID,
                                        const QString &skin)
{
    QPointer<TnArchivePageController> self(this);
    const int kind = kindCode();
    UiPort::instance()->confirm(
        TNConfirm{QStringLiteral("overwrite_save"), QStringLiteral("confirmOverwriteArchive"), QStringLiteral("cancel"),
                  QStringLiteral("confirmOverwrite"), false},
        [self, kind, botID, note, targetID, skin](bool confirmed, UiPort::Closer closeDialog) {
            // A refusal, or a page that has gone in the meantime, only closes the dialog and
            // stores nothing.
            if (!confirmed || !self)
                return closeDialog();
            if (self->m_busy)
                return;
            self->m_busy = true;
            const UiPort::Closer close = UiPort::instance()->showLoading();
            ChatToolsQueries::storeSave(kind, botID, skin, targetID, note, self,
                                        [self, close, closeDialog](const TNRespones<> &r) {
                                            if (!self)
                                                return close();
                                            self->m_busy = false;
                                            // On failure the dialog's own closer is not called and
                                            // m_busy is already released, so the user can confirm
                                            // again or cancel.
                                            if (!r.isSuccess)
                                                return ChatToolsQueries::showError(close, r.error);
                                            closeDialog();
                                            // Goes back past this list and the confirm page to the
                                            // chat. The loading indicator is closed only after
                                            // that.
                                            Navigator::instance()->until(kChatRoute);
                                            close();
                                        });
        });
}

// Any type other than "edite" turns into "edite", and "edite" goes back to "read".
void TnArchivePageController::toggleEdit()
{
    setListType(m_listType == QLatin1String("edite") ? QStringLiteral("read") : QStringLiteral("edite"));
}

void TnArchivePageController::tapRow(int row)
{
    // Rows can disappear after a delete, so an index outside the current list is ignored.
    if (row < 0 || row >= m_items.size())
        return;
    const ArchiveItem &item = m_items.at(row);
    if (m_listType == QLatin1String("read")) {
        // Neither isNew nor isOverWrite is passed, and that is what makes the confirm page choose
        // its load mode. The history is sent along because that mode builds its preview from it.
        UiPort::instance()->openRoute(QStringLiteral("/tn-archive-confirm-page"),
                                      QVariantMap{{QStringLiteral("botID"), arg("botID")},
                                                  {QStringLiteral("saveID"), item.id},
                                                  {QStringLiteral("storyLineID"), item.index},
                                                  {QStringLiteral("showname"), item.name},
                                                  {QStringLiteral("type"), m_isBot ? QStringLiteral("bot") : QStringLiteral("scene")},
                                                  {QStringLiteral("isOfficial"), m_isOfficial},
                                                  {QStringLiteral("note"), item.note},
                                                  {QStringLiteral("history"), item.historyVariant()}});
    } else if (m_listType == QLatin1String("overWrite")) {
        // Only the slot's id comes from the tapped row; the bot, note and skin are those the
        // confirm page handed over.
        overWrite(arg("botID"), arg("note"), item.id, arg("skin"));
    } else if (m_listType == QLatin1String("edite")) {
        // Stored counting from 1, so tapping row 2 gives 3 and 0 stays free for no choice.
        // deleteSave() works by the id, not by this number.
        setSelectedIndex(row + 1);
        setSelectedSaveID(item.id);
    }
}
