#pragma once

#include <QList>
#include <QString>

#include "models/replace_model.h"
#include "foundation/tn_json.h"

// The AI-info byte total of a role storyline: the UTF-8 size of the character's profile and half
// the size of its world book's stored text. The service takes at most `limit` bytes.
namespace StorylineBudget {
inline constexpr int limit = 30000;

// The world book's share: half the UTF-8 length of its stored text, rounded down.
int bookPart(const QList<ReplaceModel> &book);
// Table mode: the compact JSON text of the detail fields in table order, without the prologue and
// the reply format, each with its value in `details` (null when absent). Free-text mode: the free
// text and the role name. Each plus the book's share.
int total(bool freeText, const QString &freeTextValue, const TNJson &details, const QList<ReplaceModel> &book);
inline bool overLimit(int total) { return total > limit; }
}
