#include "features/communities/communities_routes.h"

#include "features/communities/community_chat_page/community_chat_page_controller.h"
#include "features/communities/community_home/community_home_controller.h"
#include "features/communities/community_info/community_info_controller.h"
#include "features/communities/community_member_search/community_member_search_controller.h"
#include "features/communities/community_members/community_members_controller.h"
#include "features/communities/community_search_message/community_search_message_controller.h"
#include "features/communities/community_show_images_page/community_show_images_page_controller.h"
#include "features/communities/community_topic_chat_setting/community_topic_chat_setting_controller.h"
#include "framework/screen_registry.h"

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
}
