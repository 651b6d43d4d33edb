#pragma once

#include <QVariantMap>

// Where the rows of the discovery lists lead.
namespace DiscoveryNavigation {
// The character page of a role row (its "Bot_ID", "Name", "Desc", "Avator", "Author_ID"). With
// `reuseOpenPage`, an open character page is brought back and shows the new character.
void openRole(const QVariantMap &row, bool reuseOpenPage);
// The scene detail page of a scene row.
void openScene(const QVariantMap &row);
// The search page of the tab, with keywords (tag search) or without; an open search page is
// brought back and searches the new keywords.
void openSearch(const QString &superTag, const QStringList &keywords = {});
}
