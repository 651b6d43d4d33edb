/*
 * Stateless helpers the builder pages call for their side effects: messages go out through UiPort,
 * routes through Navigator, drafts through the database service and picked pictures through the
 * image utilities. Results that arrive later are tied to a context object, so a page that is gone
 * is not called back. Saving a draft also refreshes a drafts box that is registered at that
 * moment.
 */
#include "features/builder/common/builder_support.h"

#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

#include "foundation/language.h"
#include "features/builder/drafts_box/drafts_box_controller.h"
#include "foundation/tn_clock.h"
#include "framework/navigator.h"
#include "ui/tn_round_picture.h"
#include "framework/registry.h"
#include "services/link/ui_port.h"
#include "services/session/database_service.h"
#include "ui/tn_image_util.h"

QString BuilderSupport::tr(const QString &key)
{
    return LanguageConfig::translate(key);
}

void BuilderSupport::toastKeys(const QStringList &keys)
{
    QString text;
    for (const QString &key : keys)
        text += tr(key);
    UiPort::instance()->toast(text);
}

void BuilderSupport::openForResult(const QString &route, const QVariant &arguments, QObject *context,
                                   std::function<void(const QVariant &)> done)
{
    Navigator::instance()->toNamed(route, arguments, std::move(done), context);
}

// Searches a snapshot of the route stack from the top down, then calls back() once for each page
// above the match. With five routes and the match at index 2, n takes 4 and 3, so two pages close;
// a match already on top closes none.
void BuilderSupport::closeUntil(const QStringList &names)
{
    Navigator *nav = Navigator::instance();
    const QStringList stack = nav->routeStack();
    int keep = -1;
    for (int i = int(stack.size()) - 1; i >= 0; --i) {
        if (names.contains(stack.at(i)) || stack.at(i) == QLatin1String("/root-tabbar")) {
            keep = i;
            break;
        }
    }
    // Nothing to return to: leave the root page standing.
    if (keep < 0)
        keep = 0;
    for (int n = int(stack.size()) - 1; n > keep; --n)
        nav->back();
}

QUrl BuilderSupport::showPicked(const QByteArray &bytes, const QString &name)
{
    return TNRoundPictureProvider::keepPicked(bytes, QStringLiteral("builder-") + name);
}

QVariantList BuilderSupport::byteList(const QByteArray &bytes)
{
    QVariantList list;
    list.reserve(bytes.size());
    // A plain char may be signed, so the byte 0xFF could become -1; going through uchar keeps it
    // 255.
    for (char c : bytes)
        list.append(int(uchar(c)));
    return list;
}

// An empty draftID means insert, a set one means rewrite. The new ID is written back into the
// caller's variable, so saving again with that variable rewrites the same row instead of adding
// another. A failed insert leaves it empty.
bool BuilderSupport::saveDraft(int kind, const TNJson &modelJson, std::optional<qint64> &draftID)
{
    TNDatabaseService *store = TNDatabaseService::instance();
    DraftsBoxDataBaseModel row;
    row.id = draftID;
    row.type = kind;
    row.modelJson = TNJsonUtil::toText(modelJson);
    row.createTime = TNClock::nowMs();
    QString error;
    if (draftID) {
        const auto updated = store->updateDraftsBoxDataBaseModel(row);
        if (!updated.ok)
            error = updated.error;
    } else {
        const auto inserted = store->insertDraftsBoxDataBaseModel(row);
        if (inserted.ok)
            draftID = inserted.value;
        else
            error = inserted.error;
    }
    if (!error.isEmpty()) {
        UiPort::instance()->toast(error);
        return false;
    }
    toastKeys({QStringLiteral("saveSuccess")});
    // An open drafts box lists the saved draft at once.
    if (auto *box = Registry::instance().find<DraftsBoxController>())
        box->onRefresh();
    return true;
}

void BuilderSupport::pickPicture(QObject *context, std::function<void(const std::optional<QByteArray> &)> picked,
                                 bool isAvatar, std::optional<double> aspectRatio, int maxHeight, int maxWidth)
{
    // The cropper answers later, and the QPointer turns null once the context is destroyed. A pick
    // without bytes also ends here, so `picked` runs only with a picture in hand.
    TNImageUtils::getCropperImage(
        [guard = QPointer<QObject>(context), picked = std::move(picked)](std::optional<QByteArray> bytes) {
            if (guard && bytes)
                picked(bytes);
        },
        isAvatar, aspectRatio, maxHeight, maxWidth);
}
