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
#include "framework/screen_registry.h"
#include "network/app_config.h"

namespace {
[[maybe_unused]] QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Communities/") + QLatin1String(path);
}
}

void registerCommunitiesScreens()
{
    using ScreenRegistry::add;
    // The community tab, the join screen, community information and members.
    add(QStringLiteral("CommunityHomeView"), url("community_home/CommunityHomeView.qml"), communityHomeBinding());
    add<CommunityInfoController>(QStringLiteral("CommunityInfoView"), url("community_info/CommunityInfoView.qml"));
    add<CommunityMembersController>(QStringLiteral("CommunityMembersView"), url("community_members/CommunityMembersView.qml"));
    add<CommunityMemberSearchController>(QStringLiteral("CommunityMemberSearchView"),
                                         url("community_member_search/CommunityMemberSearchView.qml"));

    // Topic chats, message search, topic settings and the picture viewer.
    add<CommunityChatPageController>(QStringLiteral("CommunityChatPageView"),
                                     url("community_chat_page/CommunityChatPageView.qml"));
    add<CommunitySearchMessageController>(QStringLiteral("CommunitySearchMessageView"),
                                          url("community_search_message/CommunitySearchMessageView.qml"));
    add<CommunityTopicChatSettingController>(QStringLiteral("CommunityTopicChatSettingView"),
                                             url("community_topic_chat_setting/CommunityTopicChatSettingView.qml"));
    add<CommunityShowImagesPageController>(QStringLiteral("CommunityShowImagesPageView"),
                                           url("community_show_images_page/CommunityShowImagesPageView.qml"));

    // Editing, name cards, management and mutes, topic sections and topic management, creation.
    add<CommunityInfoEditController>(QStringLiteral("CommunityInfoEditView"), url("community_info_edit/CommunityInfoEditView.qml"));
    add<CommunityInfoEditNameController>(QStringLiteral("CommunityInfoEditNameView"),
                                         url("community_info_edit/CommunityTextEditView.qml"));
    add<CommunityInfoEditDescController>(QStringLiteral("CommunityInfoEditDescView"),
                                         url("community_info_edit/CommunityTextEditView.qml"));
    add<CommunityChangeSelfNamecardController>(QStringLiteral("CommunityChangeSelfNamecardView"),
                                               url("community_info_edit/CommunityTextEditView.qml"));
    add<CommunityManagementController>(QStringLiteral("CommunityManagementView"), url("community_management/CommunityManagementView.qml"));
    add<CommunityMutePageController>(QStringLiteral("CommunityMutePageView"), url("community_mute_page/CommunityMutePageView.qml"));
    add<CommunityMuteAllPageController>(QStringLiteral("CommunityMuteAllPageView"),
                                        url("community_mute_all_page/CommunityMuteAllPageView.qml"));
    add<CommunityAddGroupController>(QStringLiteral("CommunityAddGroupView"), url("community_add_group/CommunityAddGroupView.qml"));
    add<CommunityCreateTopicController>(QStringLiteral("CommunityCreateTopicView"), url("community_create_topic/CommunityCreateTopicView.qml"));
    add<TopicManagementHomeController>(QStringLiteral("TopicManagementHomeView"),
                                       url("community_topic_management/TopicManagementHomeView.qml"));
    add<CommunityTopicManagementController>(QStringLiteral("CommunityTopicManagementView"),
                                            url("community_topic_management/CommunityTopicManagementView.qml"));
    // The creation page is a developer's tool: release builds leave its route on the placeholder.
    if (!AppConfig::instance().isRelease())
        add<CommunityCreatePageController>(QStringLiteral("CommunityCreatePageView"), url("community_create_page/CommunityCreatePageView.qml"));
}
