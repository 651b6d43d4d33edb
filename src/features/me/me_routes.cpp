/*
 * Registers the screens of the me area and gives QML the controller of the root page.
 * registerMeScreens first declares which arguments each route takes, then adds each page's QML
 * address together with its controller type or binding. The screen name is the only link between
 * the two steps. MeScreens is a singleton for the root page, which is not opened through a route
 * and so fetches its PersonalController here.
 */
#include "features/me/me_routes.h"

#include <QJSEngine>

#include "features/me/author_page/tn_author_page_controller.h"
#include "features/me/block_author/my_block_author_controller.h"
#include "features/me/credit_history/credit_detail_history_controller.h"
#include "features/me/level_privilege/tn_level_privilege_controller.h"
#include "features/me/me_screens.h"
#include "features/me/my_assets/my_assets_controller.h"
#include "features/me/order_list/tn_order_list_controller.h"
#include "features/me/personal/personal_controller.h"
#include "features/me/points_mall/points_mall_controller.h"
#include "features/me/points_mall/points_mall_second_controller.h"
#include "features/me/product_detail/producto_detail_controller.h"
#include "features/me/ranklist/tn_ranklist_bot_controller.h"
#include "features/me/user_profile/user_profile_controller.h"
#include "framework/registry.h"
#include "framework/screen_registry.h"

namespace {
// Prefixes the resource folder of the me area; the path is read as Latin-1, so it has to stay
// plain ASCII or Latin-1.
QString url(const char *path)
{
    return QStringLiteral("qrc:/Talvenor/Me/") + QLatin1String(path);
}
}

void registerMeScreens()
{
    ScreenRegistry::declare(QStringLiteral("UserProfileView"),
                            {RouteKey::text(QStringLiteral("userID")), RouteKey::flag(QStringLiteral("isSelf")),
                             RouteKey::text(QStringLiteral("userprofile_formpage"))});
    using K = RouteKey;
    using ScreenRegistry::declare;
    declare(QStringLiteral("TnRanklistBotView"),
            {K::text(QStringLiteral("type"), false, {QStringLiteral("bot"), QStringLiteral("scene")})});
    // This "index" is a number, whereas the product page below takes its "index" as text, because
    // there it is the product's identifier, a QString in MallRecords::Product.
    declare(QStringLiteral("PointsMallSecondView"), {K::number(QStringLiteral("index"), true)});
    declare(QStringLiteral("ProductoDetailView"),
            {K::list(QStringLiteral("imgList")), K::text(QStringLiteral("title")), K::text(QStringLiteral("cost")),
             K::text(QStringLiteral("storage")), K::text(QStringLiteral("intro")), K::text(QStringLiteral("index"), true),
             K::text(QStringLiteral("discount"))});
    // Most keys share their names with members of MallRecords::Order, but this route says "title"
    // and "time" where that struct says "name" and "date".
    declare(QStringLiteral("TnExchangeSuccessView"),
            {K::text(QStringLiteral("title")), K::text(QStringLiteral("orderID")), K::text(QStringLiteral("url")),
             K::text(QStringLiteral("cost")), K::text(QStringLiteral("content")), K::text(QStringLiteral("time")),
             K::text(QStringLiteral("type")), K::text(QStringLiteral("discount"))});
    // These screens take no arguments and share the empty contract. A new screen needs its name
    // both in a declaration up here and in an add call below, spelled the same.
    for (const char *view : {"PersonalView", "MyBlockAuthorView", "MyAssetsView", "CreditDetailHistoryView",
                             "TnLevelPrivilegeView", "TNAuthorPageView", "PointsMallView", "TnOrderListView"})
        declare(QLatin1String(view), RouteContract::none());
    using ScreenRegistry::add;
    // Uses a ready binding instead of a controller type, the same one that MeScreens::personal()
    // runs, so the route and the root page set up their controller in one way.
    add(QStringLiteral("PersonalView"), url("personal/PersonalView.qml"), personalBinding());
    // The template argument names the controller for the page; the name must be the one declared
    // above.
    add<UserProfileController>(QStringLiteral("UserProfileView"), url("user_profile/UserProfileView.qml"));
    add<MyBlockAuthorController>(QStringLiteral("MyBlockAuthorView"), url("block_author/MyBlockAuthorView.qml"));
    add<MyAssetsController>(QStringLiteral("MyAssetsView"), url("my_assets/MyAssetsView.qml"));
    add<CreditDetailHistoryController>(QStringLiteral("CreditDetailHistoryView"),
                                       url("credit_history/CreditDetailHistoryView.qml"));
    add<TnLevelPrivilegeController>(QStringLiteral("TnLevelPrivilegeView"),
                                    url("level_privilege/TnLevelPrivilegeView.qml"));
    add<TNAuthorPageController>(QStringLiteral("TNAuthorPageView"), url("author_page/TNAuthorPageView.qml"));
    add<TnRanklistBotController>(QStringLiteral("TnRanklistBotView"), url("ranklist/TnRanklistBotView.qml"));
    add<PointsMallController>(QStringLiteral("PointsMallView"), url("points_mall/PointsMallView.qml"));
    add<PointsMallSecondController>(QStringLiteral("PointsMallSecondView"), url("points_mall/PointsMallSecondView.qml"));
    add<ProductoDetailController>(QStringLiteral("ProductoDetailView"), url("product_detail/ProductoDetailView.qml"));
    add<TnExchangeSuccessController>(QStringLiteral("TnExchangeSuccessView"),
                                     url("product_detail/TnExchangeSuccessView.qml"));
    add<TnOrderListController>(QStringLiteral("TnOrderListView"), url("order_list/TnOrderListView.qml"));
}

MeScreens::MeScreens(QObject *parent)
    : QObject(parent)
{
}

MeScreens *MeScreens::instance()
{
    // Made on first use and never deleted, so no destructor runs at exit and the pointer stays
    // valid for C++ and QML throughout.
    static MeScreens *one = new MeScreens();
    return one;
}

MeScreens *MeScreens::create(QQmlEngine *, QJSEngine *)
{
    // The QML engine calls create() for a singleton type and would otherwise take ownership of the
    // object it gets. Since instance() hands the same object to C++ callers, it is marked as C++
    // owned before it is returned.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

PersonalController *MeScreens::personal() const
{
    // The root page has no route to run the binding for it, so it is run here, before the lookup
    // that takes the controller from the registry. This happens on each call.
    personalBinding().dependencies();
    return Registry::instance().find<PersonalController>();
}
