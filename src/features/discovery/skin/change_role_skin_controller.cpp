/*
 * Keeps a selection among a fixed number of skins and supplies their labels and the lore text from
 * constants.
 */
#include "features/discovery/skin/change_role_skin_controller.h"

namespace {
// Bounds both the labels and the selection, so valid indexes run from 0 to 4 and the labels from
// Lumen 0 to Lumen 4.
constexpr int kSkinCount = 5;
}

ChangeRoleSkinController::ChangeRoleSkinController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void ChangeRoleSkinController::setSelectedIndex(int index)
{
    // Selecting the current skin again emits nothing.
    if (index < 0 || index >= kSkinCount || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

QStringList ChangeRoleSkinController::skinNames() const
{
    QStringList names;
    for (int i = 0; i < kSkinCount; ++i)
        names.append(QStringLiteral("Lumen %1").arg(i));
    return names;
}

QString ChangeRoleSkinController::lore() const
{
    return QStringLiteral("Lumen keeps the lamp at the edge of the northern sea. Each coat she wears belongs to a "
                          "season of the lighthouse: the grey of winter storms, the green of spring tides, the gold "
                          "of long summer evenings, the rust of autumn gales and the white of the first snow.");
}
