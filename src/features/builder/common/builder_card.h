#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TNCommand;

// The steps the two card editors (the role card and the scene card) share: the tag page, the guard before a commit, the picture value a commit
// sends and the answer of the commit.
namespace BuilderCard {
// Opens the tag page with the card's tags; `chosen` receives the list the page hands back.
void chooseTags(QObject *context, const QStringList &current, std::function<void(const QStringList &)> chosen);

// Whether a commit may start: not while one is pending, and in edit mode only once the card has
// loaded (a commit over a card that never loaded would empty it; the user is told why).
bool mayCommit(bool committing, bool editMode, bool loaded, const QString &loadError);

// The picture a commit sends: the picked bytes in base64, or the card's link as the builder's
// links are rewritten, so that a picture not replaced is kept in every mode.
QString pictureValue(bool picked, const std::optional<QByteArray> &bytes, const QString &link);

// Sends the card's commit under the loading overlay. A failure shows its text. In edit mode the
// lists of one's own creations hear of `itemID`, the pages close down to `backRoute` and
// "saveSuccess" shows; a new card hands the ID the service gave it to `created` (an answer
// without one is an error). `committing` is set while the commit is pending.
void send(const TNCommand &command, QObject *context, bool &committing, bool editMode, const QString &itemID,
          const QString &backRoute, std::function<void(const QString &newId)> created);
}
