#include "features/builder/builder_routes.h"

#include "framework/screen_registry.h"

void registerBuilderScreens()
{
}
