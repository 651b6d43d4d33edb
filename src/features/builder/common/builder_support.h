#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

#include "foundation/tn_json.h"

// Small steps every builder page takes: translated toasts, routes opened for a result, the
// return after a commit, pictures shown from picked bytes and drafts saved in the drafts box.
namespace BuilderSupport {
// Toasts the translations of the keys, joined directly ("role_card_tag" + "isEmpty").
void toastKeys(const QStringList &keys);
QString tr(const QString &key);

// Opens a route and hands its result to `done` (an invalid value when the page was left
// without one), only while `context` lives and its page is open.
void openForResult(const QString &route, const QVariant &arguments, QObject *context,
                   std::function<void(const QVariant &)> done);

// Closes pages from the top until the top page is one of `names` or "/root-tabbar".
void closeUntil(const QStringList &names);

// Opens the cropper; `picked` receives the bytes while `context` lives (nothing when the user
// gave up). Every picture of the builder's editors is picked here.
void pickPicture(QObject *context, std::function<void(const std::optional<QByteArray> &)> picked, bool isAvatar,
                 std::optional<double> aspectRatio, int maxHeight = 1000, int maxWidth = 1000);

// Writes picked bytes into the cache folder for display; an empty address on failure.
QUrl showPicked(const QByteArray &bytes, const QString &name);

// Picked bytes as the list of byte values a draft or a "botlist" entry holds.
QVariantList byteList(const QByteArray &bytes);

// Saves a draft: inserts a new row and takes the ID the store gives it, or rewrites the row
// `draftID` names. Shows "saveSuccess", or the store's failure text; answers whether saved.
bool saveDraft(int kind, const TNJson &modelJson, std::optional<qint64> &draftID);

// The draft kinds of the drafts box.
enum DraftKind { RoleCardDraft = 0, RoleStorylineDraft = 1, SceneCardDraft = 2, SceneStorylineDraft = 3 };
}
