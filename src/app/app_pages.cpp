/*
 * Turns a constant table of text rows into the list of named routes. The first call of routes()
 * has the screens registered, then walks the rows in order: each one gets its full path from
 * joinName, carries its own transition and curve over, and takes page address, binding and
 * contract from the screen registry. The view name is the only link between a row and its screen,
 * so both sides must spell it alike. The finished list is kept for the rest of the run, and a
 * screen registered after that first call does not reach it.
 */
#include "app/app_pages.h"

#include "app/app_screens.h"
#include "framework/screen_registry.h"

namespace {
// One line of the table, filled by position, so the order of these fields must match the order of
// the values in every row. It holds only pointers to string literals and two enum values; the
// literals live as long as the program, so nothing here is owned or freed.
struct Row {
    // For a child row this repeats the full path of the parent, and for a top-level row it is the
    // route's own path. Nothing checks that a row for the parent exists; the text is only joined
    // in front of the child's.
    const char *parent;
    const char *child; // empty for a top-level entry
    // Key for the lookup in the screen registry. It has to equal the name the screen was
    // registered under, letter by letter, including unusual spellings; changing it on one side
    // alone breaks the match.
    const char *view;
    // Kept as text only. The binding that can be called comes from the registry, so editing this
    // name does not change which controller a route gets.
    const char *binding;
    // Chosen per route: most rows take Default, while "/quick-login" uses FromBottom and
    // "/ai-square/search-page" uses FadeUp.
    RouteTransition transition;
    // Linear everywhere except "/image-preview", which pairs EaseIn with its FadeIn transition.
    RouteCurve curve;
};

// Registration order; a child row follows its parent.
const Row kRows[] = {
        {"/home", "", "ChatListPage", "ChatListPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/home", "/announcement", "AnnouncementView", "AnnouncementBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/root-tabbar", "", "RootTabbarView", "RootTabbarBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/officail-role-detail", "", "OfficailRoleDetailView", "OfficailRoleDetailBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/official-profile", "", "OfficialProfileView", "OfficialProfileBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/official-profile", "/roles-region", "RolesRegionView", "RolesRegionBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/official-profile", "/roles-relations", "RolesRelationsView", "RolesRelationsBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/official-profile", "/official-profile-biography", "OfficialProfileBiographyView", "OfficialProfileBiographyBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/ai-square", "", "AiSquareView", "AiSquareBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/ai-square", "/search-page", "SearchPageView", "SearchPageBinding", RouteTransition::FadeUp, RouteCurve::Linear},
        {"/ai-square", "/region-info", "RegionInfoView", "RegionInfoBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/ai-square", "/change-role-skin", "ChangeRoleSkinView", "ChangeRoleSkinBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/ai-square", "/tn-bot-list-rank", "TnBotListRankView", "TnBotListRankBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-edit-msg-page", "", "TnEditMsgPageView", "TnEditMsgPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-chat-c2-c-user", "", "TnChat2BotPageView", "TnChat2BotBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/settings", "", "SettingsView", "SettingsBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/settings", "/custom-relace-word", "CustomRelaceWordView", "CustomRelaceWordBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/setting-reply-language", "", "SettingReplyLanguageView", "SettingReplyLanguageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/setting-about", "", "SettingAboutView", "SettingAboutBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/setting-linechange", "", "SettingLinechangeView", "SettingLinechangeBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/theme-setting", "", "ThemeSettingView", "ThemeSettingBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/setting-add-firend", "", "SettingAddFirendView", "SettingAddFirendBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/myassetsview", "", "MyAssetsView", "MyAssetsBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/edit_settings", "", "EditSettingsView", "EditSettingsBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/quick-login", "", "QuickLoginView", "QuickLoginBinding", RouteTransition::FromBottom, RouteCurve::Linear},
        {"/register-account", "", "RegisterAccountView", "RegisterAccountBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/authorspage", "", "TNAuthorPageView", "TNAuthorPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/registfillinfo", "", "RegistFillInfoView", "RegistFillInfoBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/pointsmall", "", "PointsMallView", "PointsMallBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/productdetailpage", "", "ProductoDetailView", "ProductoDetailBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/pointsmallsecond", "", "PointsMallSecondView", "PointsMallSecondBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/user-profile", "", "UserProfileView", "UserProfileBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/personal", "", "PersonalView", "PersonalBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/drafts-box", "", "DraftsBoxView", "DraftsBoxBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/creat-roles", "", "CreatRolesView", "CreatRolesBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/creat-scene_full", "", "CreateSceneFullView", "CreateSceneFullBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/my-roles", "", "MyRolesView", "MyRolesBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/my-scenes", "", "MyScenesView", "MyScenesBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-story-line", "", "CreateStoryLineView", "CreateStoryLineBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-storyline-aibook-item", "", "CreateStorylineAibookItemView", "CreateStorylineAibookItemBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-scene-story-line", "", "CreateSceneStoryLineView", "CreateSceneStoryLineBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-image-cropper-page", "", "TnImageCropperPageView", "TnImageCropperPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/edit-profile", "", "EditProfileView", "EditProfileBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/edit-profile-middle-page", "", "EditProfileMiddlePageView", "EditProfileMiddlePageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/contacts-page", "", "ContactsPageView", "ContactsPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/contacts-page", "/friend-verify-list", "FriendVerifyListView", "FriendVerifyListBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/contacts-page", "/friend-verify-detail", "FriendVerifyDetailView", "FriendVerifyDetailBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/contacts-page", "/search-friend", "SearchFriendView", "SearchFriendBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/contacts-page", "/block-list", "BlockListView", "BlockListBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/contacts-page", "/add-friend-apply", "AddFriendApplyView", "AddFriendApplyBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/contacts-page", "/tn-customer-service", "TnCustomerServiceView", "TnCustomerServiceBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-exchange-success", "", "TnExchangeSuccessView", "TnExchangeSuccessBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-order-list", "", "TnOrderListView", "TnOrderListBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/credit-detail-history", "", "CreditDetailHistoryView", "CreditDetailHistoryBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-ranklist-bot", "", "TnRanklistBotView", "TnRanklistBotBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-level-privilege", "", "TnLevelPrivilegeView", "TnLevelPrivilegeBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/custom-character-page", "", "CustomCharacterPageView", "CustomCharacterPageBinding", RouteTransition::FadeIn, RouteCurve::Linear},
        {"/tn-report-suport", "", "TnReportSuportView", "TnReportSuportBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/chat-storyline-page", "", "ChatStorylinePageView", "ChatStorylinePageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/chat-setting", "", "ChatSettingView", "ChatSettingBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-edit-msg-page", "", "TnEditMsgPageView", "TnEditMsgPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/story-line-subregion", "", "StoryLineSubregionView", "StoryLineSubregionBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/universal-input-page", "", "UniversalInputPageView", "UniversalInputPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-archive-page", "", "TnArchivePageView", "TnArchivePageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-archive-confirm-page", "", "TnArchiveConfirmPageView", "TnArchiveConfirmPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/registe-success", "", "RegisteSuccessView", "RegisteSuccessBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/forget-pwd", "", "ForgetPwdView", "ForgetPwdBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/help-page", "", "HelpPageView", "HelpPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/image-preview", "", "ImagePreviewView", "ImagePreviewBinding", RouteTransition::FadeIn, RouteCurve::EaseIn},
        {"/selecte-role-list-page", "", "SelecteRoleListPageView", "SelecteRoleListPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/scene-detail", "", "SceneDetailView", "SceneDetailBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create_scene_sl_fill-info", "", "CreateSceneSlFillInfoView", "CreateSceneSlFillInfoBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-scene-add-roles", "", "CreateSceneAddRolesView", "CreateSceneAddRolesBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-scene-subroles", "", "CreatSceneSubRolesView", "CreatSceneSubRolesBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/notifacation-detail", "", "NotifacationDetailView", "NotifacationDetailBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-scene-sl-slecterole", "", "CreateSceneSlSlecteroleView", "CreateSceneSlSlecteroleBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/scene-storyline-priveiw", "", "SceneStorylinePriveiwView", "SceneStorylinePriveiwBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/role-biography-list", "", "RoleBiographyListView", "RoleBiographyListBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-role-from-rolelist", "", "CreateRoleFromRoleListView", "CreateRoleFromRolelistBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-scene-sl-selecte-sl", "", "CreateSceneSlSelecteSlView", "CreateSceneSlSelecteSlBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-role-sl-selecte-sl", "", "CreateRoleSlSelecteSlView", "CreateRoleSlSelecteSlBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/edit-chat-supllymnet-settings-page", "", "EditChatSupplementSettingsView", "EditChatSupplementSettingsBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/video-play", "", "VideoPlayView", "VideoPlayBinding", RouteTransition::FadeUp, RouteCurve::Linear},
        {"/adjust-text-scale", "", "AdjustTextScaleView", "AdjustTextScaleBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-home", "", "CommunityHomeView", "CommunityHomeBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-info", "", "CommunityInfoView", "CommunityInfoBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-chat-page", "", "CommunityChatPageView", "CommunityChatPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-members", "", "CommunityMembersView", "CommunityMembersBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-add-group", "", "CommunityAddGroupView", "CommunityAddGroupBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-create-page", "", "CommunityCreatePageView", "CommunityCreatePageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-mute-page", "", "CommunityMutePageView", "CommunityMutePageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-management", "", "CommunityManagementView", "CommunityManagementBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-create-topic", "", "CommunityCreateTopicView", "CommunityCreateTopicBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-topic-management", "", "CommunityTopicManagementView", "CommunityTopicManagementBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-mute-all-page", "", "CommunityMuteAllPageView", "CommunityMuteAllPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-info-edit", "", "CommunityInfoEditView", "CommunityInfoEditBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-info-edit", "/community-info-edit-name", "CommunityInfoEditNameView", "CommunityInfoEditNameBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-info-edit", "/community-info-edit-desc", "CommunityInfoEditDescView", "CommunityInfoEditDescBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-member-search", "", "CommunityMemberSearchView", "CommunityMemberSearchBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/topic-management-home", "", "TopicManagementHomeView", "TopicManagementHomeBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-change-self-namecard", "", "CommunityChangeSelfNamecardView", "CommunityChangeSelfNamecardBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/chat-history-export", "", "ChatHistoryExportView", "ChatHistoryExportBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/chat-history-export-preview", "", "ChatHistoryExportPreviewView", "ChatHistoryExportPreviewBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-show-images-page", "", "CommunityShowImagesPageView", "CommunityShowImagesPageBinding", RouteTransition::FadeUp, RouteCurve::Linear},
        {"/community-search-message", "", "CommunitySearchMessageView", "CommunitySearchMessageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/community-topic-chat-setting", "", "CommunityTopicChatSettingView", "CommunityTopicChatSettingBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/add-custom-theme", "", "AddCustomThemeView", "AddCustomThemeBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-card-tag", "", "CreateCardTagView", "CreateCardTagBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/edit-memory-page", "", "EditMemoryPageView", "EditMemoryPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/roles-collection-page", "", "RolesCollectionPageView", "RolesCollectionPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/scene-collection-page", "", "SceneCollectionPageView", "SceneCollectionPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/tn-user-chat-page", "", "TnUserChatPageView", "TnUserChatPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/my-block-author", "", "MyBlockAuthorView", "MyBlockAuthorBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/answer-verification-page", "", "AnswerVerificationPageView", "AnswerVerificationPageBinding", RouteTransition::FadeUp, RouteCurve::Linear},
        {"/draftsbox-error-page", "", "DraftsboxErrorPageView", "DraftsboxErrorPageBinding", RouteTransition::Default, RouteCurve::Linear},
        {"/create-group-page", "", "CreateGroupPageView", "CreateGroupPageBinding", RouteTransition::FromBottom, RouteCurve::Linear},
        {"/tn-group-chat-page", "", "TnGroupChatPageView", "TnGroupChatPageBinding", RouteTransition::Default, RouteCurve::Linear},
};
}

// Puts the child's path behind the parent's and shrinks every run of slashes to a single one.
// "/home" and "/announcement" give "/home/announcement" unchanged, while "/" and "/announcement"
// first give "//announcement" and then "/announcement". A single slash at the end stays, and two
// empty parts give an empty name.
QString AppPages::joinName(const QString &parent, const QString &child)
{
    // No slash is put between the parts, so the child has to bring its own: "/home" and
    // "announcement" would become "/homeannouncement".
    QString name = parent + child;
    // One pass is not enough for longer runs, because replace() does not look again at the text it
    // has just written. "a///b" becomes "a//b" after the first pass and "a/b" after the second.
    // Each pass shortens the name, so the loop ends.
    while (name.contains(QLatin1String("//")))
        name.replace(QLatin1String("//"), QLatin1String("/"));
    return name;
}

// Builds the list on the first call and hands out a reference to the same list from then on. The
// reference stays valid until the statics are destroyed at exit, so callers may keep it or
// pointers to its entries, and need no copy.
const QList<RouteEntry> &AppPages::routes()
{
    // The lambda runs once, when control first reaches this line, and C++ makes other threads wait
    // until it is done. Code that runs inside it, such as the register functions of the areas,
    // must not call routes() itself: entering the initialization of a static again from within is
    // undefined behavior.
    static const QList<RouteEntry> table = [] {
        // Has to come before the loop, because find() below is asked while the rows are walked.
        // Were it called later, the entries would be filled before the areas had added their
        // screens, and the list is not built a second time.
        AppScreens::registerAll();
        QList<RouteEntry> list;
        // The rows are taken in table order and each gives exactly one entry, so an entry's index
        // equals its row's index. Names are not compared with one another: rows with equal paths
        // each get an entry of their own.
        for (const Row &row : kRows) {
            RouteEntry entry;
            // Looks at the first character only: the terminating zero of "" means top level,
            // anything else means child. The pointer is read without a test, so a top-level row
            // must hold "" and never a null pointer.
            const bool child = *row.child != 0;
            // A child is stored under its joined path, so the row "/contacts-page" with
            // "/block-list" is named "/contacts-page/block-list" and has to be opened by that
            // name. A top-level path is taken as written and does not go through joinName, so
            // doubled slashes in it would stay.
            entry.name = child ? joinName(QLatin1String(row.parent), QLatin1String(row.child)) : QLatin1String(row.parent);
            // The list is flat and an entry holds no pointer to its parent. This flag and the
            // parent's path at the front of the name are what is left of the nesting.
            entry.topLevel = !child;
            // Set before the lookup further down, which uses it as the key.
            entry.view = QLatin1String(row.view);
            // Plays no part in the lookup; it only carries the name along with the entry.
            entry.bindingName = QLatin1String(row.binding);
            entry.transition = row.transition;
            entry.curve = row.curve;
            // The same 300 milliseconds for every route. A route that needs its own duration would
            // need a new column in Row, as transition and curve have.
            entry.durationMs = 300;
            // For the row "/root-tabbar" the key is "RootTabbarView", under which registerAll()
            // has put the address of RootTabbarView.qml and the result of rootTabbarBinding(). The
            // result is held by value, so the three fields below come from one and the same
            // lookup.
            const ScreenRegistry::Screen screen = ScreenRegistry::find(entry.view);
            entry.viewUrl = screen.viewUrl;
            // This is the binding that makes and finds the page's controller. Storing it does not
            // run it, so building the table creates no controllers.
            entry.binding = screen.binding;
            // The contract is declared beside the screen and not in the table, so a change to what
            // a page accepts is made where the area registers it.
            entry.contract = screen.contract;
            list.append(entry);
        }
        // Becomes the constant static list. From here on no entry can be added or changed through
        // routes().
        return list;
    }();
    return table;
}
