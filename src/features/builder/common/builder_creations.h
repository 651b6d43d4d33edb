#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include "services/link/tn_command.h"

// What the lists of a user's creations share: their requests, the unpublished allowance and the
// way a listed role opens its character page.
namespace BuilderCreations {
// "get_AI_Custom_List" (roles) or "get_AI_Multi_List" (scenes) of one page.
TNCommand roleList(int getType, const QString &search, qint64 startNum);
TNCommand sceneList(int getType, const QString &search, qint64 startNum);

// Unpublished items allowed: 5 + 2 x the level of (experience - 1). An experience that is not a
// whole number counts as 0.
int allowance(const QString &exp);
// The signed-in user's allowance (as for experience 0 without assets).
int allowance();
// "·" not_open ":" N "/" L, no spaces.
QString counterText(int unpublished, int allowed);
// Rows whose "Public" is the text "0" (a missing "Public" is not counted).
int unpublishedCount(const QList<QVariantMap> &rows);

// Opens the character page of a listed role. A character page that is open for this role is
// brought back to the top; one open for another role closes first, and the new page opens half a
// second later.
void openRole(const QVariantMap &row, bool isSelf);
}
