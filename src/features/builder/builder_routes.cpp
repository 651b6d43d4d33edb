/*
 * Makes the builder's screens known to the screen registry in two passes. The first declares a
 * contract for each screen name: the arguments it is opened with and, for those that hand
 * something back, the result. The second ties the same names to a controller and a QML page. The
 * two passes meet only through the name strings, so a screen added, removed or renamed in one has
 * to be changed in the other as well.
 */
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
#include "framework/route_results.h"
#include "framework/screen_registry.h"

namespace {
// Paths are given relative to the builder's resource folder, without a leading slash:
// "my_roles/MyRolesView.qml" becomes "qrc:/Talvenor/Builder/my_roles/MyRolesView.qml". The strings
// are only joined, so a misspelt path is not noticed here.
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Builder/") + QLatin1String(path);
}

using K = RouteKey;

// The mode of every builder record, by name or in its text form.
K mode(bool required = true)
{
    // Three modes in two spellings each, which makes six accepted values. A new mode needs both
    // its short and its prefixed form, or openers that pass the other one no longer match the
    // contract. The calls below all use the default, so the mode is required wherever it appears.
    return K::text(QStringLiteral("type"), required,
                   {QStringLiteral("create"), QStringLiteral("draftboxEdit"), QStringLiteral("edit"),
                    QStringLiteral("CreateStoryLineType.create"), QStringLiteral("CreateStoryLineType.draftboxEdit"),
                    QStringLiteral("CreateStoryLineType.edit")});
}

// The map form of a scene storyline's configuration (the record itself is taken as it stands).
QList<K> sceneStoryLineConfig()
{
    // Shared by the scene storyline page and its details page, which wrap it under different outer
    // keys; a field changed here changes both contracts. The draft id is declared without a type,
    // unlike the text ids beside it.
    return {K::text(QStringLiteral("storyIndex")), K::text(QStringLiteral("sceneID")), mode(),
            K::record(QStringLiteral("sceneCardModel")), K::record(QStringLiteral("storyLineData")),
            K::text(QStringLiteral("backRouteName")), K::any(QStringLiteral("draftID"))};
}

// Shared by the page that adds roles to a scene and the one that edits a single role. The index is
// called "storyLineIndex" here but "storyIndex" in the storyline configurations, so a map built
// for one does not fit the other.
QList<K> sceneSubRoleConfig()
{
    return {K::text(QStringLiteral("storyLineIndex")), K::text(QStringLiteral("sceneID")), mode(),
            K::record(QStringLiteral("roleModel")), K::text(QStringLiteral("backRouteName"))};
}

// Where the role and storyline pickers were opened from.
QList<K> pickerOrigin()
{
    // Callers take entries 0 and 1 by position. A key added at the end reaches no screen until
    // they pick it up, and one put in front would push the last key out of both contracts. The
    // accepted values are route paths with a leading slash, not the view names used for
    // registration, and the page name may be left out.
    return {K::text(QStringLiteral("from_page_name"), false,
                    {QStringLiteral("/chat-storyline-page"), QStringLiteral("/selecte-role-list-page"),
                     QStringLiteral("/create-story-line"), QStringLiteral("/create-scene-add-roles")}),
            K::text(QStringLiteral("from_page_name_botid"))};
}

// A screen with a result is described twice: in words within its RouteContract and as a type
// through RouteResults. The two calls stand next to each other and have to be kept in step. Where
// the words say "nothing on back", the opener must be ready to get no result at all.
void declareContracts()
{
    using ScreenRegistry::declare;
    // The editors take one outer map that holds the whole configuration, not separate arguments.
    // The mode inside it is required, so an opener that creates something new still has to say
    // "create".
    declare(QStringLiteral("CreatRolesView"),
            {K::map(QStringLiteral("create_role_config"),
                    {K::text(QStringLiteral("roleID")), K::flag(QStringLiteral("isCopy")), mode(),
                     K::record(QStringLiteral("roleCardModel")), K::any(QStringLiteral("draftID"))},
                    true)});
    declare(QStringLiteral("CreateSceneFullView"),
            {K::map(QStringLiteral("create_scene_config"),
                    {K::text(QStringLiteral("sceneID")), mode(), K::text(QStringLiteral("backRouteName")),
                     K::record(QStringLiteral("sceneCardModel")), K::any(QStringLiteral("draftID"))},
                    true)});
    // The page to return to is called "fromPageName" here, while the scene configurations use
    // "backRouteName". The outer key also has a capital L in the middle, and such strings must
    // match the opener letter for letter.
    declare(QStringLiteral("CreateStoryLineView"),
            {K::map(QStringLiteral("create_storyLine_config"),
                    {K::text(QStringLiteral("storyIndex")), mode(), K::record(QStringLiteral("roleCardModel")),
                     K::text(QStringLiteral("roleID")), K::record(QStringLiteral("storyLineData")),
                     K::text(QStringLiteral("fromPageName")), K::any(QStringLiteral("draftID")),
                     K::flag(QStringLiteral("isShowSkip"))},
                    true)});
    declare(QStringLiteral("CreateSceneStoryLineView"),
            {K::map(QStringLiteral("create_scene_storyLine_config"), sceneStoryLineConfig(), true)});
    // Two more arguments stand beside the configuration map rather than inside it, so putting them
    // into the map would not satisfy this contract.
    declare(QStringLiteral("CreateSceneSlFillInfoView"),
            {K::map(QStringLiteral("scene_story_line_fill_config"), sceneStoryLineConfig(), true),
             K::record(QStringLiteral("sceneStoryline_tempFillInfoMap")), K::flag(QStringLiteral("isScene"))});
    // The outer key is spelt like a controller class, but it is plain text: renaming the class
    // must leave it alone.
    declare(QStringLiteral("CreateSceneAddRolesView"),
            {K::map(QStringLiteral("CreateSceneAddRolesController"), sceneSubRoleConfig(), true)});
    // Takes the same fields as the page above but under its own outer key, and unlike that page
    // hands back a record.
    declare(QStringLiteral("CreatSceneSubRolesView"),
            RouteContract({K::map(QStringLiteral("create_scene_subrole_config"), sceneSubRoleConfig(), true)},
                          QStringLiteral("the finished role (a scene role record) on its commit; nothing on back")));
    RouteResults::declare(QStringLiteral("CreatSceneSubRolesView"), K::record(QString()));
    declare(QStringLiteral("CreateCardTagView"),
            RouteContract({K::list(QStringLiteral("current_card_tags"))},
                          QStringLiteral("the tag list on confirm; nothing on back")));
    RouteResults::declare(QStringLiteral("CreateCardTagView"), K::list(QString()));
    // The limit and the byte limit are separate numbers, so an opener can state either without the
    // other being derived from it here.
    declare(QStringLiteral("UniversalInputPageView"),
            RouteContract({K::map(QStringLiteral("UniversalConfig"),
                                  {K::number(QStringLiteral("limit")), K::text(QStringLiteral("hintText")),
                                   K::text(QStringLiteral("title")), K::text(QStringLiteral("text")),
                                   K::number(QStringLiteral("byteLimit"))},
                                  true)},
                          QStringLiteral("the text on confirm; nothing on back")));
    RouteResults::declare(QStringLiteral("UniversalInputPageView"), K::text(QString()));
    // No arguments, yet a result: the text passed to none() describes what comes back. Screens
    // declared with a bare none() further down neither take nor describe anything.
    declare(QStringLiteral("StoryLineSubregionView"),
            RouteContract::none(QStringLiteral("the partition name when one is chosen; nothing on back")));
    RouteResults::declare(QStringLiteral("StoryLineSubregionView"), K::text(QString()));
    declare(QStringLiteral("CreateSceneSlSlecteroleView"),
            RouteContract({pickerOrigin().at(0), pickerOrigin().at(1)},
                          QStringLiteral("the chosen storyline (a storyline record) or a role selection; nothing on back")));
    RouteResults::declare(QStringLiteral("CreateSceneSlSlecteroleView"), K::record(QString()));
    // Shares the origin keys with the role picker above, but also expects the record of the bot
    // whose storylines are offered.
    declare(QStringLiteral("CreateSceneSlSelecteSlView"),
            RouteContract({K::record(QStringLiteral("sl_sl_botInfo"), true), pickerOrigin().at(0), pickerOrigin().at(1)},
                          QStringLiteral("the chosen storyline (a storyline record); nothing on back")));
    RouteResults::declare(QStringLiteral("CreateSceneSlSelecteSlView"), K::record(QString()));
    declare(QStringLiteral("CreateStorylineAibookItemView"),
            RouteContract({K::text(QStringLiteral("ai_key")), K::text(QStringLiteral("ai_value"))},
                          QStringLiteral("the entry (a map of key and value) on confirm; nothing on back")));
    // The keys are the same in both directions, but only the result marks them as required. A
    // confirmed entry has to carry both key and value.
    RouteResults::declare(QStringLiteral("CreateStorylineAibookItemView"), K::map(QString(), {K::text(QStringLiteral("ai_key"), true), K::text(QStringLiteral("ai_value"), true)}));
    // Another user is named by "userId" here and on the roles collection page, but by "otherID" on
    // the scenes page below, so the arguments cannot be passed on unchanged between them.
    declare(QStringLiteral("MyRolesView"),
            {K::flag(QStringLiteral("isSelf")), K::text(QStringLiteral("userId")), K::text(QStringLiteral("bg")),
             K::text(QStringLiteral("name"))});
    // The page type is optional; when given, it has to be one of the two listed values.
    declare(QStringLiteral("MyScenesView"),
            {K::text(QStringLiteral("myscene_page_type"), false, {QStringLiteral("normal"), QStringLiteral("addStoryline")}),
             K::flag(QStringLiteral("isSelf")), K::text(QStringLiteral("otherID"))});
    declare(QStringLiteral("RolesCollectionPageView"), {K::flag(QStringLiteral("isSelf")), K::text(QStringLiteral("userId"))});
    // The user's own roles: the lists read the owner flag of every creations list, which their
    // openers leave out.
    for (const char *view : {"SelecteRoleListPageView", "CreateRoleFromRoleListView"})
        declare(QLatin1String(view), {K::flag(QStringLiteral("isSelf"))});
    declare(QStringLiteral("DraftsboxErrorPageView"), {K::text(QStringLiteral("errorText"))});
    // These three open without arguments. Giving one of them a parameter means taking it out of
    // this loop and writing a contract of its own.
    for (const char *view : {"DraftsBoxView", "SceneCollectionPageView", "CreateRoleSlSelecteSlView"})
        declare(QLatin1String(view), RouteContract::none());
    // The owner flag has a prefix of its own here; the plain "isSelf" of the list pages is a
    // different key.
    declare(QStringLiteral("SceneStorylinePriveiwView"),
            {K::record(QStringLiteral("sceneStorylinePreviewItem"), true), K::flag(QStringLiteral("preview_isSelf"))});
}
}

void registerBuilderScreens()
{
    // Contracts go in first, so each name already has one when its screen is added.
    declareContracts();
    using ScreenRegistry::add;
    // The template argument is the controller class for the page. The view name has to repeat the
    // spelling of the contract exactly, unusual ones such as "Creat", "Slecterole" and "Priveiw"
    // included; correcting one in a single place would split the screen from its contract.
    add<CreatRolesController>(QStringLiteral("CreatRolesView"), url("creat_roles/CreatRolesView.qml"));
    add<CreateCardTagController>(QStringLiteral("CreateCardTagView"), url("create_card_tag/CreateCardTagView.qml"));
    add<UniversalInputPageController>(QStringLiteral("UniversalInputPageView"),
                                      url("universal_input_page/UniversalInputPageView.qml"));
    add<StoryLineSubregionController>(QStringLiteral("StoryLineSubregionView"),
                                      url("story_line_subregion/StoryLineSubregionView.qml"));
    add<CreateStoryLineController>(QStringLiteral("CreateStoryLineView"), url("create_story_line/CreateStoryLineView.qml"));
    add<CreateStorylineAibookItemController>(QStringLiteral("CreateStorylineAibookItemView"),
                                             url("create_storyline_aibook_item/CreateStorylineAibookItemView.qml"));
    // Folder and page can be spelt differently: this path has "creat_scene_full" but
    // "CreateSceneFullView". Each part follows the resource it names, so neither can be derived
    // from the other.
    add<CreateSceneFullController>(QStringLiteral("CreateSceneFullView"), url("creat_scene_full/CreateSceneFullView.qml"));
    add<CreateSceneStoryLineController>(QStringLiteral("CreateSceneStoryLineView"),
                                        url("create_scene_story_line/CreateSceneStoryLineView.qml"));
    // The one page added without a controller type of its own. It takes its binding from the scene
    // storyline controller, whose main page is registered just above and lies in the same folder,
    // so a change to that controller can affect both pages.
    add(QStringLiteral("CreateSceneSlFillInfoView"), url("create_scene_story_line/CreateSceneSlFillInfoView.qml"),
        CreateSceneStoryLineController::detailsBinding());
    add<CreateSceneAddRolesController>(QStringLiteral("CreateSceneAddRolesView"),
                                       url("create_scene_add_roles/CreateSceneAddRolesView.qml"));
    add<CreatSceneSubRolesController>(QStringLiteral("CreatSceneSubRolesView"),
                                      url("creat_scene_subroles/CreatSceneSubRolesView.qml"));
    // Easily confused with CreateSceneSlSelecteSlView, added further down. This one opens without
    // arguments and declares no result, while the other expects a bot record and returns a
    // storyline.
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
    // This list and the role list page at the end have their own controllers and pages but get
    // their contract from one shared loop, so a new argument for either changes both unless the
    // loop is split.
    add<SelecteRoleListPageController>(QStringLiteral("SelecteRoleListPageView"),
                                       url("selecte_role_list_page/SelecteRoleListPageView.qml"));
    add<CreateSceneSlSelecteSlController>(QStringLiteral("CreateSceneSlSelecteSlView"),
                                          url("create_scene_sl_selecte_sl/CreateSceneSlSelecteSlView.qml"));
    add<CreateRoleFromRoleListController>(QStringLiteral("CreateRoleFromRoleListView"),
                                          url("create_role_from_rolelist/CreateRoleFromRoleListView.qml"));
}
