/*
 * Index rules for a scene's role cells, with one extra cell after the roles until maxRoles is
 * reached.
 */
#include "features/builder/common/builder_records.h"

#include <algorithm>

int SceneRoles::cellCount(int roles)
{
    return std::min(roles + 1, maxRoles);
}

bool SceneRoles::canAdd(int roles)
{
    return roles < maxRoles;
}

bool SceneRoles::hasUp(int position, int roles)
{
    // `position < roles` excludes that extra cell; with 3 roles, positions 1 and 2 can move up.
    return roles > 1 && position > 0 && position < roles;
}

bool SceneRoles::hasDown(int position, int roles)
{
    return roles > 1 && position >= 0 && position < roles - 1;
}
