#include "features/builder/builder_routes.h"

#include "features/builder/creat_roles/creat_roles_controller.h"
#include "features/builder/creat_scene_full/create_scene_full_controller.h"
#include "features/builder/create_card_tag/create_card_tag_controller.h"
#include "features/builder/create_role_sl_selecte_sl/create_role_sl_selecte_sl_controller.h"
#include "features/builder/create_scene_add_roles/create_scene_add_roles_controller.h"
#include "features/builder/create_scene_sl_slecterole/create_scene_sl_slecterole_controller.h"
#include "features/builder/create_scene_story_line/create_scene_story_line_controller.h"
#include "features/builder/creat_scene_subroles/creat_scene_subroles_controller.h"
#include "features/builder/scene_storyline_priveiw/scene_storyline_priveiw_controller.h"
#include "features/builder/create_story_line/create_story_line_controller.h"
#include "features/builder/create_storyline_aibook_item/create_storyline_aibook_item_controller.h"
#include "features/builder/story_line_subregion/story_line_subregion_controller.h"
#include "features/builder/universal_input_page/universal_input_page_controller.h"
#include "features/builder/create_role_from_rolelist/create_role_from_rolelist_controller.h"
#include "features/builder/create_scene_sl_selecte_sl/create_scene_sl_selecte_sl_controller.h"
#include "features/builder/drafts_box/drafts_box_controller.h"
#include "features/builder/selecte_role_list_page/selecte_role_list_page_controller.h"
#include "features/builder/draftsbox_error_page/draftsbox_error_page_controller.h"
#include "features/builder/my_roles/my_roles_controller.h"
#include "features/builder/my_scenes/my_scenes_controller.h"
#include "features/builder/roles_collection_page/roles_collection_page_controller.h"
#include "features/builder/scene_collection_page/scene_collection_page_controller.h"
#include "framework/screen_registry.h"

namespace {
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Builder/") + QLatin1String(path);
}
}

void registerBuilderScreens()
{
    using ScreenRegistry::add;
    add<CreatRolesController>(QStringLiteral("CreatRolesView"), url("creat_roles/CreatRolesView.qml"));
    add<CreateCardTagController>(QStringLiteral("CreateCardTagView"), url("create_card_tag/CreateCardTagView.qml"));
    add<UniversalInputPageController>(QStringLiteral("UniversalInputPageView"),
                                      url("universal_input_page/UniversalInputPageView.qml"));
    add<StoryLineSubregionController>(QStringLiteral("StoryLineSubregionView"),
                                      url("story_line_subregion/StoryLineSubregionView.qml"));
    add<CreateStoryLineController>(QStringLiteral("CreateStoryLineView"), url("create_story_line/CreateStoryLineView.qml"));
    add<CreateStorylineAibookItemController>(QStringLiteral("CreateStorylineAibookItemView"),
                                             url("create_storyline_aibook_item/CreateStorylineAibookItemView.qml"));
    add<CreateSceneFullController>(QStringLiteral("CreateSceneFullView"), url("creat_scene_full/CreateSceneFullView.qml"));
    add<CreateSceneStoryLineController>(QStringLiteral("CreateSceneStoryLineView"),
                                        url("create_scene_story_line/CreateSceneStoryLineView.qml"));
    add<CreateSceneAddRolesController>(QStringLiteral("CreateSceneAddRolesView"),
                                       url("create_scene_add_roles/CreateSceneAddRolesView.qml"));
    add<CreatSceneSubRolesController>(QStringLiteral("CreatSceneSubRolesView"),
                                      url("creat_scene_subroles/CreatSceneSubRolesView.qml"));
    add<CreateRoleSlSelecteSlController>(QStringLiteral("CreateRoleSlSelecteSlView"),
                                         url("create_role_sl_selecte_sl/CreateRoleSlSelecteSlView.qml"));
    add<CreateSceneSlSlecteroleController>(QStringLiteral("CreateSceneSlSlecteroleView"),
                                           url("create_scene_sl_slecterole/CreateSceneSlSlecteroleView.qml"));
    add<SceneStorylinePriveiwController>(QStringLiteral("SceneStorylinePriveiwView"),
                                         url("scene_storyline_priveiw/SceneStorylinePriveiwView.qml"));
    add<MyRolesController>(QStringLiteral("MyRolesView"), url("my_roles/MyRolesView.qml"));
    add<MyScenesController>(QStringLiteral("MyScenesView"), url("my_scenes/MyScenesView.qml"));
    add<RolesCollectionPageController>(QStringLiteral("RolesCollectionPageView"),
                                       url("roles_collection_page/RolesCollectionPageView.qml"));
    add<SceneCollectionPageController>(QStringLiteral("SceneCollectionPageView"),
                                       url("scene_collection_page/SceneCollectionPageView.qml"));
    add<DraftsBoxController>(QStringLiteral("DraftsBoxView"), url("drafts_box/DraftsBoxView.qml"));
    add<DraftsboxErrorPageController>(QStringLiteral("DraftsboxErrorPageView"),
                                      url("draftsbox_error_page/DraftsboxErrorPageView.qml"));
    add<SelecteRoleListPageController>(QStringLiteral("SelecteRoleListPageView"),
                                       url("selecte_role_list_page/SelecteRoleListPageView.qml"));
    add<CreateSceneSlSelecteSlController>(QStringLiteral("CreateSceneSlSelecteSlView"),
                                          url("create_scene_sl_selecte_sl/CreateSceneSlSelecteSlView.qml"));
    add<CreateRoleFromRoleListController>(QStringLiteral("CreateRoleFromRoleListView"),
                                          url("create_role_from_rolelist/CreateRoleFromRoleListView.qml"));
}
