/*
 * Registers the people screens with the framework in two passes. The first declares which
 * arguments each view takes, the second ties the same view name to its controller type and its QML
 * file. The keys declared here are the ones that the opening pages put into their maps and the
 * controllers read back, so a renamed key has to change in all three places.
 */
#include "features/people/people_routes.h"

#include "features/people/add_friend/add_friend_apply_controller.h"
#include "features/people/block_list/block_list_controller.h"
#include "features/people/contacts/contacts_page_controller.h"
#include "features/people/create_group/create_group_page_controller.h"
#include "features/people/customer_service/tn_customer_service_controller.h"
#include "features/people/friend_verify/friend_verify_controllers.h"
#include "features/people/group_chat/tn_group_chat_page_controller.h"
#include "features/people/search_friend/search_friend_controller.h"
#include "features/people/user_chat/tn_user_chat_page_controller.h"
#include "features/people/video_play/video_play_controller.h"
#include "framework/screen_registry.h"

namespace {
QString url(const char *path)
{
    // The path is relative to the resource folder of the people pages, so
    // "contacts/ContactsPageView.qml" needs no leading slash.
    return QStringLiteral("qrc:/Talvenor/People/") + QLatin1String(path);
}
}

void registerPeopleScreens()
{
    using K = RouteKey;
    using ScreenRegistry::declare;
    // The contacts page fills this list in showFriendApplyList, and FriendVerifyListController
    // reads it in onInit.
    declare(QStringLiteral("FriendVerifyListView"), {K::list(QStringLiteral("userFriendApplicationList"))});
    // One row of that list, written by openDetail as the map that TNFriendApplication::fromVariant
    // understands.
    declare(QStringLiteral("FriendVerifyDetailView"), {K::record(QStringLiteral("friend_request_model"), true)});
    // The target user travels as one map with its own keys, not as three separate arguments.
    declare(QStringLiteral("AddFriendApplyView"),
            {K::map(QStringLiteral("apply_target_user"),
                    {K::text(QStringLiteral("userID"), true), K::text(QStringLiteral("nickName")), K::text(QStringLiteral("faceUrl"))},
                    true)});
    // Both the service accounts of the contacts page and a single pick in group creation open a
    // chat with these keys and the type "user". Group creation also passes isFromChatListPage,
    // which the service accounts leave out.
    declare(QStringLiteral("TnUserChatPageView"),
            {K::text(QStringLiteral("id"), true), K::text(QStringLiteral("type"), true, {QStringLiteral("user")}),
             K::text(QStringLiteral("avatar")), K::text(QStringLiteral("showName")), K::text(QStringLiteral("lastMsgID")),
             K::flag(QStringLiteral("isFromChatListPage"))});
    // All the chat's settings sit inside this one map, so a key placed beside it, at the top
    // level, is not part of the contract.
    declare(QStringLiteral("TnGroupChatPageView"),
            {K::map(QStringLiteral("community_chat_config"),
                    {K::text(QStringLiteral("groupID")), K::text(QStringLiteral("topicID"), true),
                     K::text(QStringLiteral("topicName")), K::text(QStringLiteral("faceUrl")),
                     K::flag(QStringLiteral("isAllMute")), K::list(QStringLiteral("atMeMsgIDs")),
                     K::list(QStringLiteral("replyMeMsgIDs"))},
                    true)});
    declare(QStringLiteral("VideoPlayView"),
            {K::text(QStringLiteral("video_detail_url"), true), K::text(QStringLiteral("video_detail_cover")),
             K::text(QStringLiteral("heroTag")), K::flag(QStringLiteral("video_local_allowed"))});
    // These five views take no arguments; the contacts page, for one, opens the block list and the
    // search with an empty map. A view that starts to take arguments needs its own declare in
    // place of its entry here.
    for (const char *view : {"ContactsPageView", "SearchFriendView", "BlockListView", "CreateGroupPageView",
                             "TnCustomerServiceView"})
        declare(QLatin1String(view), RouteContract::none());
    using ScreenRegistry::add;
    // Each name repeats one declared above and must match it letter by letter. The template
    // argument is the controller made for that view, which QML itself cannot create. A new screen
    // needs a line in both passes.
    add<ContactsPageController>(QStringLiteral("ContactsPageView"), url("contacts/ContactsPageView.qml"));
    add<FriendVerifyListController>(QStringLiteral("FriendVerifyListView"), url("friend_verify/FriendVerifyListView.qml"));
    add<FriendVerifyDetailController>(QStringLiteral("FriendVerifyDetailView"),
                                      url("friend_verify/FriendVerifyDetailView.qml"));
    add<SearchFriendController>(QStringLiteral("SearchFriendView"), url("search_friend/SearchFriendView.qml"));
    add<AddFriendApplyController>(QStringLiteral("AddFriendApplyView"), url("add_friend/AddFriendApplyView.qml"));
    add<BlockListController>(QStringLiteral("BlockListView"), url("block_list/BlockListView.qml"));
    add<CreateGroupPageController>(QStringLiteral("CreateGroupPageView"), url("create_group/CreateGroupPageView.qml"));
    add<TnUserChatPageController>(QStringLiteral("TnUserChatPageView"), url("user_chat/TnUserChatPageView.qml"));
    add<TnGroupChatPageController>(QStringLiteral("TnGroupChatPageView"), url("group_chat/TnGroupChatPageView.qml"));
    add<TnCustomerServiceController>(QStringLiteral("TnCustomerServiceView"), url("customer_service/TnCustomerServiceView.qml"));
    add<VideoPlayController>(QStringLiteral("VideoPlayView"), url("video_play/VideoPlayView.qml"));
}
