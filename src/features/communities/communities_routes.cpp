/*
 * Registers the community screens in two passes. The first declares for each view which arguments
 * its route takes and, for views that return something, what the result looks like. The second
 * ties the view name to its QML file and to the controller or binding behind it. The view name is
 * the link between the passes, so it must be spelled the same in both, and a new screen needs an
 * entry in each.
 */
#include "features/communities/communities_routes.h"

#include "features/communities/community_add_group/community_add_group_controller.h"
#include "features/communities/community_change_self_namecard/community_change_self_namecard_controller.h"
#include "features/communities/community_chat_page/community_chat_page_controller.h"
#include "features/communities/community_create_page/community_create_page_controller.h"
#include "features/communities/community_create_topic/community_create_topic_controller.h"
#include "features/communities/community_home/community_home_controller.h"
#include "features/communities/community_info/community_info_controller.h"
#include "features/communities/community_info_edit/community_info_edit_controller.h"
#include "features/communities/community_management/community_management_controller.h"
#include "features/communities/community_member_search/community_member_search_controller.h"
#include "features/communities/community_members/community_members_controller.h"
#include "features/communities/community_mute_page/community_mute_page_controller.h"
#include "features/communities/community_search_message/community_search_message_controller.h"
#include "features/communities/community_show_images_page/community_show_images_page_controller.h"
#include "features/communities/community_topic_chat_setting/community_topic_chat_setting_controller.h"
#include "features/communities/community_topic_management/community_topic_management_controller.h"
#include "features/communities/community_topic_management/topic_management_home_controller.h"
#include "framework/route_results.h"
#include "framework/screen_registry.h"
#include "network/app_config.h"

namespace {
// Completes a path below the module's resource folder: "community_info/CommunityInfoView.qml"
// becomes "qrc:/Talvenor/Communities/community_info/CommunityInfoView.qml". The path is read as
// Latin-1, so it should stay plain ASCII.
[[maybe_unused]] QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Communities/") + QLatin1String(path);
}
}

void registerCommunitiesScreens()
{
    using K = RouteKey;
    using ScreenRegistry::declare;
    // Shared by the declarations below that take a community's ID, so a change to this key reaches
    // all of them at once.
    const K group = K::text(QStringLiteral("groupID"), true);
    // A topic chat's configuration, in its map form.
    const K chatConfig = K::map(QStringLiteral("community_chat_config"),
                                {K::text(QStringLiteral("groupID")), K::text(QStringLiteral("topicID"), true),
                                 K::text(QStringLiteral("topicName")), K::text(QStringLiteral("faceUrl")),
                                 K::flag(QStringLiteral("isAllMute")), K::list(QStringLiteral("atMeMsgIDs")),
                                 K::list(QStringLiteral("replyMeMsgIDs"))},
                                true);
    // The text in the contract describes the result for readers, while RouteResults declares its
    // type. Both speak of the same value, so they have to be changed together.
    declare(QStringLiteral("CommunityInfoView"),
            RouteContract({group}, QStringLiteral("the community's ID when the user left it; nothing on back")));
    // The key has no name because the result is a bare value, here the community's ID, and not an
    // entry of a map.
    RouteResults::declare(QStringLiteral("CommunityInfoView"), K::text(QString()));
    // These views take the community's ID and nothing else. One that gains another argument or a
    // result has to leave the loop and get its own declaration.
    for (const char *view : {"CommunityMembersView", "CommunityMemberSearchView", "CommunityInfoEditView",
                             "CommunityManagementView", "CommunityMuteAllPageView", "TopicManagementHomeView"})
        declare(QLatin1String(view), {group});
    // Builds its own groupID key instead of using the shared one, which passes true as its second
    // argument.
    declare(QStringLiteral("CommunitySearchMessageView"), {K::text(QStringLiteral("groupID"))});
    declare(QStringLiteral("CommunityAddGroupView"),
            RouteContract({group}, QStringLiteral("true when a section was added; nothing on back")));
    // The result is a flag; going back without adding a section returns nothing, so a caller has
    // to expect a missing value as well as true.
    RouteResults::declare(QStringLiteral("CommunityAddGroupView"), K::flag(QString()));
    // The chat and its settings page take the same configuration, so the chat can open its
    // settings with the map form it was opened with.
    declare(QStringLiteral("CommunityChatPageView"), {chatConfig});
    declare(QStringLiteral("CommunityTopicChatSettingView"), {chatConfig});
    // The picture viewer depends on no community: it takes the list of pictures, a list of hero
    // tags and the index to begin with.
    declare(QStringLiteral("CommunityShowImagesPageView"),
            {K::list(QStringLiteral("photo_preview_list"), true), K::list(QStringLiteral("photo_preview_hero_tags_list")),
             K::number(QStringLiteral("photo_preview_inital_index"))});
    // This view and the two text views after it follow one pattern: the present text and the
    // community's ID go in, and the new text comes out on save. They differ in the name of the
    // text's key.
    declare(QStringLiteral("CommunityInfoEditNameView"),
            RouteContract({K::text(QStringLiteral("community_name")), group}, QStringLiteral("the new name on save; nothing on back")));
    RouteResults::declare(QStringLiteral("CommunityInfoEditNameView"), K::text(QString()));
    declare(QStringLiteral("CommunityInfoEditDescView"),
            RouteContract({K::text(QStringLiteral("community_desc")), group},
                          QStringLiteral("the new introduction on save; nothing on back")));
    RouteResults::declare(QStringLiteral("CommunityInfoEditDescView"), K::text(QString()));
    declare(QStringLiteral("CommunityChangeSelfNamecardView"),
            RouteContract({K::text(QStringLiteral("self_community_name")), group},
                          QStringLiteral("the new name card on save; nothing on back")));
    RouteResults::declare(QStringLiteral("CommunityChangeSelfNamecardView"), K::text(QString()));
    // Muting concerns one member of one community, so both IDs are passed.
    declare(QStringLiteral("CommunityMutePageView"), {K::text(QStringLiteral("userID"), true), group});
    // Serves for making a topic as well as changing one, as its result text says. Its topicInfo
    // key therefore lacks the true that CommunityTopicManagementView gives, where the topic
    // already exists.
    declare(QStringLiteral("CommunityCreateTopicView"),
            RouteContract({K::record(QStringLiteral("topicInfo")), group},
                          QStringLiteral("the topic (its map form) when made, changed or deleted; nothing on back")));
    // The result is a map, declared field by field with six texts and one flag. A caller gets the
    // topic's fields by these names and not the topicInfo record that went in.
    RouteResults::declare(QStringLiteral("CommunityCreateTopicView"), K::map(QString(),
                                  {K::text(QStringLiteral("topicID")), K::text(QStringLiteral("topicName")),
                                   K::text(QStringLiteral("topicFaceUrl")), K::text(QStringLiteral("introduction")),
                                   K::text(QStringLiteral("notification")), K::text(QStringLiteral("customString")),
                                   K::flag(QStringLiteral("isAllMute"))}));
    declare(QStringLiteral("CommunityTopicManagementView"), {K::record(QStringLiteral("topicInfo"), true), group});
    // These two take no arguments. The creation page is declared in release builds too, although
    // its controller is added only in the others, so its route has a contract in both cases.
    for (const char *view : {"CommunityHomeView", "CommunityCreatePageView"})
        declare(QLatin1String(view), RouteContract::none());
    using ScreenRegistry::add;
    // The community tab, the join screen, community information and members.
    add(QStringLiteral("CommunityHomeView"), url("community_home/CommunityHomeView.qml"), communityHomeBinding());
    // In this form the controller type is the template argument, while the community tab above
    // passes a ready binding instead.
    add<CommunityInfoController>(QStringLiteral("CommunityInfoView"), url("community_info/CommunityInfoView.qml"));
    add<CommunityMembersController>(QStringLiteral("CommunityMembersView"), url("community_members/CommunityMembersView.qml"));
    add<CommunityMemberSearchController>(QStringLiteral("CommunityMemberSearchView"),
                                         url("community_member_search/CommunityMemberSearchView.qml"));

    // Topic chats, message search, topic settings and the picture viewer.
    add<CommunityChatPageController>(QStringLiteral("CommunityChatPageView"),
                                     url("community_chat_page/CommunityChatPageView.qml"));
    // The search page's QML and controller are tied here under the same name its groupID argument
    // was declared with.
    add<CommunitySearchMessageController>(QStringLiteral("CommunitySearchMessageView"),
                                          url("community_search_message/CommunitySearchMessageView.qml"));
    // Its controller is separate from the chat page's; what the two views share is the form of
    // their configuration.
    add<CommunityTopicChatSettingController>(QStringLiteral("CommunityTopicChatSettingView"),
                                             url("community_topic_chat_setting/CommunityTopicChatSettingView.qml"));
    add<CommunityShowImagesPageController>(QStringLiteral("CommunityShowImagesPageView"),
                                           url("community_show_images_page/CommunityShowImagesPageView.qml"));

    // Editing, name cards, management and mutes, topic sections and topic management, creation.
    add<CommunityInfoEditController>(QStringLiteral("CommunityInfoEditView"), url("community_info_edit/CommunityInfoEditView.qml"));
    // The name, introduction and name card views share CommunityTextEditView.qml; the controller
    // type is what sets them apart. A change to that QML file affects all three screens, and the
    // members it uses must exist on each of the three controllers.
    add<CommunityInfoEditNameController>(QStringLiteral("CommunityInfoEditNameView"),
                                         url("community_info_edit/CommunityTextEditView.qml"));
    add<CommunityInfoEditDescController>(QStringLiteral("CommunityInfoEditDescView"),
                                         url("community_info_edit/CommunityTextEditView.qml"));
    add<CommunityChangeSelfNamecardController>(QStringLiteral("CommunityChangeSelfNamecardView"),
                                               url("community_info_edit/CommunityTextEditView.qml"));
    add<CommunityManagementController>(QStringLiteral("CommunityManagementView"), url("community_management/CommunityManagementView.qml"));
    add<CommunityMutePageController>(QStringLiteral("CommunityMutePageView"), url("community_mute_page/CommunityMutePageView.qml"));
    // Muting the whole community is a screen of its own, apart from CommunityMutePageView, which
    // is opened for one user and takes a userID as well.
    add<CommunityMuteAllPageController>(QStringLiteral("CommunityMuteAllPageView"),
                                        url("community_mute_all_page/CommunityMuteAllPageView.qml"));
    add<CommunityAddGroupController>(QStringLiteral("CommunityAddGroupView"), url("community_add_group/CommunityAddGroupView.qml"));
    add<CommunityCreateTopicController>(QStringLiteral("CommunityCreateTopicView"), url("community_create_topic/CommunityCreateTopicView.qml"));
    // The management home takes just the community's ID, while the page registered after it works
    // on one topic and also takes a topicInfo record.
    add<TopicManagementHomeController>(QStringLiteral("TopicManagementHomeView"),
                                       url("community_topic_management/TopicManagementHomeView.qml"));
    add<CommunityTopicManagementController>(QStringLiteral("CommunityTopicManagementView"),
                                            url("community_topic_management/CommunityTopicManagementView.qml"));
    // The creation page is a developer's tool: release builds leave its route on the placeholder.
    if (!AppConfig::instance().isRelease())
        add<CommunityCreatePageController>(QStringLiteral("CommunityCreatePageView"), url("community_create_page/CommunityCreatePageView.qml"));
}
