// Every opener held to the contract of the route it opens. Each row drives a real opener (a row of
// the chat settings, an entry of the storyline list, the drafts box, the profile, the scenes list,
// the chat page, the creation sheet, the builder pages) against the real navigator, which records
// what was opened; the row checks the route, the values the target must receive, and that the
// map keeps the target's contract. The navigator itself refuses a map that breaks a contract, so
// a refused open fails its row with the faults named.
#include <QBuffer>
#include <QTemporaryDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/service_wiring.h"
#include "features/aichat/chat_page/ai_chat_tool_sheets.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/builder/common/builder_records.h"
#include "features/builder/common/builder_support.h"
#include "features/builder/create_scene_story_line/create_scene_story_line_controller.h"
#include "features/builder/drafts_box/drafts_box_controller.h"
#include "features/account/edit_profile/edit_profile_controller.h"
#include "services/notification_center.h"
#include "ui/tn_image_util.h"
#include "features/builder/my_scenes/my_scenes_controller.h"
#include "features/builder/creat_roles/creat_roles_controller.h"
#include "features/builder/creat_scene_full/create_scene_full_controller.h"
#include "features/builder/create_story_line/create_story_line_controller.h"
#include "features/builder/create_scene_add_roles/create_scene_add_roles_controller.h"
#include "features/builder/creat_scene_subroles/creat_scene_subroles_controller.h"
#include "features/builder/story_line_subregion/story_line_subregion_controller.h"
#include "features/builder/create_card_tag/create_card_tag_controller.h"
#include "features/builder/create_scene_sl_slecterole/create_scene_sl_slecterole_controller.h"
#include "features/builder/selecte_role_list_page/selecte_role_list_page_controller.h"
#include "features/builder/create_role_from_rolelist/create_role_from_rolelist_controller.h"
#include "features/builder/my_roles/my_roles_controller.h"
#include "features/builder/scene_storyline_priveiw/scene_storyline_priveiw_controller.h"
#include "features/chattools/chat_setting/chat_setting_controller.h"
#include "features/chattools/storyline/chat_storyline_page_controller.h"
#include "features/chattools/common/chattools_queries.h"
#include "features/aichat/common/aichat_message_list.h"
#include "features/chattools/edit_memory/edit_memory_page_controller.h"
#include "features/discovery/character/custom_character_page_controller.h"
#include "features/discovery/common/discovery_navigation.h"
#include "features/discovery/official/officail_role_detail_controller.h"
#include "features/discovery/official/official_profile_biography_controller.h"
#include "features/discovery/region/roles_region_controller.h"
#include "features/discovery/scene/scene_detail_controller.h"
#include "features/discovery/square/ai_square_controller.h"
#include "features/me/points_mall/points_mall_controller.h"
#include "features/me/points_mall/points_mall_second_controller.h"
#include "features/me/product_detail/producto_detail_controller.h"
#include "features/me/author_page/tn_author_page_controller.h"
#include "features/me/block_author/my_block_author_controller.h"
#include "features/me/personal/personal_controller.h"
#include "features/me/user_profile/user_profile_controller.h"
#include "features/settings/chat_history_export/chat_history_export_controller.h"
#include "features/settings/home/settings_controller.h"
#include "features/conversations/announcement/announcement_controller.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "features/discovery/official/official_profile_controller.h"
#include "features/discovery/rank/tn_bot_list_rank_controller.h"
#include "features/discovery/search/search_page_controller.h"
#include "features/chattools/biography/role_biography_list_controller.h"
#include "features/chattools/archive_page/tn_archive_page_controller.h"
#include "features/chattools/archive_confirm/tn_archive_confirm_page_controller.h"
#include "models/chat_records.h"
#include "framework/navigator.h"
#include "models/scene_records.h"
#include "framework/registry.h"
#include "framework/route_contract.h"
#include "framework/route_results.h"
#include "services/session/database_service.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/route_contract_check.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

namespace {
using namespace RouteContractCheck;

// A builder configuration (a typed record) by its map form.
QVariant builderMapForm(const QVariant &value)
{
    // Each branch turns one typed configuration into a map whose keys are the last parts of the
    // dotted paths in the table below, so create_scene_storyLine_config.storyIndex can be looked
    // up whether the opener passed a record or a plain map. A field left out here cannot be
    // checked by a row, so a new path in the table may need a new key here.
    if (value.metaType() == QMetaType::fromType<CreateSceneStoryLineConfig>()) {
        const auto c = value.value<CreateSceneStoryLineConfig>();
        return QVariantMap{{"storyIndex", c.storyIndex}, {"sceneID", c.sceneID}, {"type", BuilderMode::text(c.type)},
                           {"backRouteName", c.backRouteName}};
    }
    // The role card's configuration carries no back route, so its map form has two keys, and the
    // rows that open /creat-roles check the mode and the role's id at most.
    if (value.metaType() == QMetaType::fromType<CreateRoleConfig>()) {
        const auto c = value.value<CreateRoleConfig>();
        return QVariantMap{{"roleID", c.roleID}, {"type", BuilderMode::text(c.type)}};
    }
    if (value.metaType() == QMetaType::fromType<CreateSceneConfig>()) {
        const auto c = value.value<CreateSceneConfig>();
        return QVariantMap{{"sceneID", c.sceneID}, {"type", BuilderMode::text(c.type)}, {"backRouteName", c.backRouteName}};
    }
    // The role's id sits inside the nested role card model and is lifted to the top level here.
    // That is what lets a row write create_storyLine_config.roleID, the same path a plain map
    // argument would give, instead of a path through roleCardModel.
    if (value.metaType() == QMetaType::fromType<CreateStoryLineConfig>()) {
        const auto c = value.value<CreateStoryLineConfig>();
        return QVariantMap{{"storyIndex", c.storyIndex}, {"type", BuilderMode::text(c.type)},
                           {"roleID", c.roleCardModel.roleID}, {"fromPageName", c.fromPageName}};
    }
    // The storyline's index has the key storyLineIndex in this configuration, but storyIndex in
    // the two storyline configurations above. The expected paths have to follow the same
    // difference.
    if (value.metaType() == QMetaType::fromType<CreateSceneSubRoleConfig>()) {
        const auto c = value.value<CreateSceneSubRoleConfig>();
        return QVariantMap{{"storyLineIndex", c.storyLineIndex}, {"sceneID", c.sceneID},
                           {"type", BuilderMode::text(c.type)}, {"backRouteName", c.backRouteName}};
    }
    // A value of another type passes through unchanged, so plain maps, texts, numbers and flags
    // keep the form in which the opener handed them over.
    return value;
}

// The id of the signed-in user, or an empty text when no profile is held. The table of openers
// calls it while it is being filled, which Qt Test does after initTestCase has signed in, so the
// expected ids there are real ones.
QString signedIn()
{
    const auto &profile = Userservice::instance()->userProfileModel();
    return profile ? profile->ID : QString();
}

// Brings a builder mode to its short name, so that both the full text and the form used in the
// rows can be compared. BuilderMode::text puts 20 characters before the name and mid(20) drops
// them: a full text of 20 characters followed by edit, 24 in all, becomes edit. A text that names
// no mode comes back as it is, and so shows up unaltered in a failed comparison.
QString modeText(const QVariant &value)
{
    const auto mode = BuilderMode::fromText(value.toString());
    // The 20 depends on the length of the prefix that BuilderMode::text writes. If that prefix
    // changes length, the expected modes of the rows stop matching although the openers still
    // work.
    return mode ? BuilderMode::text(*mode).mid(20) : value.toString();
}

// A small picture as encoded PNG bytes, 16 by 16 pixels of one colour. It is made in memory, so
// the rows that need a picked picture depend on no file of the source tree; pictureFile below
// writes the same bytes to disk for the openers that take a path.
QByteArray png()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes and has to be open for writing before save, or the
    // image has no device to write to and the result stays empty.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
}

// Holds the helpers that bring a real page to the state an opener needs, and the test slots that
// use them. One recorder serves the whole run: it starts listening in initTestCase, is read by the
// refusal tests and the table of openers, and its totals are reported by the last slot. Qt Test
// runs the slots in the order they are declared, so moving that slot up would make it report on
// openers that have not run yet.
class TestRouteContracts : public QObject
{
    Q_OBJECT

    Recorder m_recorder;

    // Opens the settings of a chat and returns their controller once the signed-in user is known
    // to be the author. It therefore suits only chats with the user's own characters and scenes,
    // such as 10032 and 10; for another one it waits out the ten seconds and returns null. The
    // callers test for null and then open nothing.
    ChatSettingController *openSettings(const QString &type, const QString &id, const QString &nick)
    {
        nav()->toNamed("/chat-setting", QVariantMap{{"id", id}, {"nick", nick}, {"avatar", ""}, {"chatType", type}});
        // top gives the page's controller only when the page on top is of the asked kind, so it is
        // checked before use: a refused or redirected open would otherwise be followed by a call
        // on null.
        auto *settings = top<ChatSettingController>();
        if (!settings || !QTest::qWaitFor([settings] { return settings->isAuthor(); }, 10000))
            return nullptr;
        idle();
        return settings;
    }
    // Reaches the storyline list the way a user does, through the settings row, so the list gets
    // the arguments that the settings really pass and not a map written by the test.
    ChatStorylinePageController *openList(const QString &type, const QString &id, const QString &nick)
    {
        ChatSettingController *settings = openSettings(type, id, nick);
        if (!settings)
            return nullptr;
        settings->rowTapped("editStoryline");
        auto *list = top<ChatStorylinePageController>();
        // The callers tap row 0 or add to the list, so it is handed out only once it holds at
        // least one storyline. An empty list counts as a failure, and the result is null.
        if (!list || !QTest::qWaitFor([list] { return !list->allStoryLines().isEmpty(); }, 10000))
            return nullptr;
        idle();
        return list;
    }

    // Opens the chat of scene 10 and returns its controller, or null if another page is on top. It
    // does not wait for messages; a row that needs one has its own wait.
    TnChat2BotController *openChat()
    {
        nav()->toNamed("/tn-chat-c2-c-user", QVariantMap{{"id", "10"}, {"type", "scene"}, {"avatar", ""},
                                                         {"showName", "The Observatory"}, {"lastMsgID", ""}});
        idle();
        return top<TnChat2BotController>();
    }
    // Runs a named action of the newest sheet, as its row's tap does.
    static void runSheetAction(const char *action)
    {
        // Sheets are counted from the oldest, so the newest is at count minus one: with two open,
        // sheetAt(1) is the one just raised. With none open nothing is run, and the caller's row
        // is left without an opened route.
        const int sheets = TNbottomsheet::instance()->count();
        if (sheets > 0)
            TNbottomsheet::instance()->closeAndRun(TNbottomsheet::instance()->sheetAt(sheets - 1).value("sheetId").toInt(),
                                                   QLatin1String(action));
    }
    // Opens the page of scene 10, which belongs to the signed-in user, and returns it when both
    // the scene and its author are there. The storylines are not part of that wait, so a row that
    // taps one waits for them separately.
    SceneDetailController *openScene()
    {
        nav()->toNamed("/scene-detail", QVariantMap{{"scene_detail_config", QVariantMap{{"sceneID", "10"}}}});
        auto *scene = top<SceneDetailController>();
        // Both conditions are needed: the openers on this page use the scene's own data as well as
        // the author's id, and a call made before either has come would pass on empty values.
        if (!scene || !QTest::qWaitFor([scene] { return scene->sceneLoaded() && !scene->authorID().isEmpty(); }, 10000))
            return nullptr;
        idle();
        return scene;
    }
    // Returns the profile page without waiting for the profile itself. That is enough for the rows
    // that open the user's roles or scenes; rows that use the picture or the friendship first wait
    // for hasProfile.
    UserProfileController *openProfile(const QString &userID)
    {
        nav()->toNamed("/user-profile", QVariantMap{{"userID", userID}, {"isSelf", false}});
        auto *profile = top<UserProfileController>();
        idle();
        return profile;
    }

    // Opens a character's page from nothing but its id and waits for the author's id, which the
    // map does not contain and which therefore shows that the page has read the character. Pass
    // isSelf for a character of the signed-in user, as the row for 10032 does.
    CustomCharacterPageController *openCharacter(const QString &botID, bool isSelf = false)
    {
        nav()->toNamed("/custom-character-page", QVariantMap{{"botModel", QVariantMap{{"Bot_ID", botID}}}, {"isSelf", isSelf}});
        auto *page = top<CustomCharacterPageController>();
        if (!page || !QTest::qWaitFor([page] { return !page->authorID().isEmpty(); }, 10000))
            return nullptr;
        idle();
        return page;
    }
    // The same pattern for an official character, with the page's own loaded flag as the sign that
    // its chapters, region and chat can be opened.
    OfficailRoleDetailController *openOfficial(const QString &botID)
    {
        nav()->toNamed("/officail-role-detail", QVariantMap{{"botID", botID}});
        auto *detail = top<OfficailRoleDetailController>();
        if (!detail || !QTest::qWaitFor([detail] { return detail->loaded(); }, 10000))
            return nullptr;
        idle();
        return detail;
    }

    // Ada (10005) a friend of the signed-in user, with a message from her: a row of the chats tab.
    static bool friendsWithAda()
    {
        // The service keeps friendships as a map from a user's id to a map of that user's friends.
        // The present store is read and extended, not replaced, so friendships and other messaging
        // data that are already there survive the write.
        QJsonObject im = StandinControl::store().value("im").toObject();
        QJsonObject friends = im.value("friends").toObject();
        // The friendship is entered under both users, since each side has a map of its own: 10005
        // goes into the map of 10001, and 10001 into that of 10005. With only one entry, one side
        // would not see the other as a friend.
        QJsonObject mine = friends.value("10001").toObject();
        QJsonObject hers = friends.value("10005").toObject();
        mine.insert("10005", 1765903600);
        hers.insert("10001", 1765903600);
        // QJsonObject values are copies, so the changed inner maps have to be put back into
        // friends, and friends back into im, before the store is written. Leaving out one of these
        // steps would lose the change without a message.
        friends.insert("10001", mine);
        friends.insert("10005", hers);
        im.insert("friends", friends);
        // The friendship is stored before the message is sent, and && skips the message when the
        // store refused the change. An empty answer from imInject counts as a failure, so the
        // callers go on only when both halves are in place.
        return StandinControl::setStore("im", im) && !StandinControl::imInject("10005", "10001", "Tea at four?").isEmpty();
    }

    // The openers that live in a view or sheet file: the file loaded in a window of its own (its
    // properties set first) and the centre of its item of that name clicked with the mouse.
    static void clickIn(const QString &url, const QString &name, const QVariantMap &properties = {})
    {
        // One QML engine is made at the first click and used again for the later ones, so the
        // types and files it has loaded are kept between rows. The import path has to be added
        // before the first component is made, because the views' own imports are resolved through
        // it.
        static QQmlEngine *engine = [] {
            auto *e = new QQmlEngine;
            e->addImportPath(QStringLiteral("qrc:/"));
            return e;
        }();
        QQmlComponent component(engine, QUrl(url));
        // The properties are set while the object is being made, so bindings that read the
        // controller find it at their first evaluation. The unique_ptr owns the item to the end of
        // the function, through each early return.
        std::unique_ptr<QObject> made(component.createWithInitialProperties(properties));
        auto *item = qobject_cast<QQuickItem *>(made.get());
        // The cast also fails when the file did not load or when its root is not an item. The
        // component's errors are printed, because the row itself would only report that no route
        // was opened.
        if (!item) {
            qWarning() << component.errors();
            return;
        }
        // The window is declared after the item's owner and so is destroyed before it.
        // setParentItem sets only the visual parent, so the window does not delete the item and
        // the unique_ptr can still do so.
        QQuickWindow window;
        // The item is given the size of the window by hand, since no layout does it here. The
        // height of 1400 leaves room for long pages: a row lying below the window's lower edge
        // could not be hit by the mouse.
        window.resize(390, 1400);
        item->setParentItem(window.contentItem());
        item->setSize(QSizeF(390, 1400));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return;
        // The exposed window is given a moment more before the target's position is read, so that
        // late layout does not move the row away from the computed point.
        QTest::qWait(100);
        // findChild matches the objectName and searches the whole tree below the item. A row that
        // exists but is hidden is refused like a missing one, with a warning that names the row
        // and the file, since a user could not click it either.
        QQuickItem *target = item->findChild<QQuickItem *>(name);
        if (!target || !target->isVisible()) {
            qWarning() << "no item" << name << "in" << url;
            return;
        }
        // The centre is worked out in the target's own coordinates and mapped to the scene, which
        // for an item in a window equals window coordinates. A target 300 wide and 48 high whose
        // corner lies at (45, 600) is clicked at (195, 624).
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mousePress(&window, Qt::LeftButton, {}, centre);
        // The button is held for a short while and the event loop runs in between, so the press is
        // handled before the release comes. The wait after the release lets the click's handler
        // open its route while the item and the window still exist.
        QTest::qWait(60);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, centre);
        QTest::qWait(50);
    }

private slots:
    // Prepares what the whole run shares, in an order that matters: the service at its seed first,
    // because the ids and names in the tables are seed data, then the sign-in, then the user's
    // database, which the drafts and transcripts are written to.
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        QVERIFY(RoadSetup::signInAtTheService());
        QTRY_VERIFY(TNDatabaseService::instance()->isOpen());
        // The recorder learns how to flatten configurations and how to write values as text before
        // it starts to listen, so nothing is recorded that it could not compare.
        m_recorder.mapForm = builderMapForm;
        m_recorder.textForm = [](const QString &path, const QVariant &value) {
            // Only a path that ends in .type, with the dot, is read as a builder mode.
            // create_scene_config.type goes through modeText and is compared as edit or create,
            // while a top-level type, which holds a kind of chat such as scene or bot, stays as it
            // is.
            return path.endsWith(QLatin1String(".type")) ? modeText(value) : value.toString();
        };
        m_recorder.listen();
    }

    void init()
    {
        // Runs before each row. After the previous row's clean-up the navigator may be empty, so
        // the root page is put back as the base. Several expectations count on it: the refusal
        // message names /root-tabbar as the opener, and the scene card opened from the chat
        // settings must receive /root-tabbar as its back route.
        if (nav()->depth() == 0)
            nav()->pushPage("/root-tabbar", QString(), nullptr);
    }
    // Closes what the row left open, so the next one does not find an old page on top or an old
    // sheet as the newest.
    void cleanup() { closeAll(); }

    // The contract itself: a misspelt key, an unknown key, a missing required key and a value out of
    // its set are each refused, with a message that names the route, the key and the opener.
    void contractFaultsAreRefusedByName_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("named");
        // The rows break one rule each, so a failure points to the rule that is no longer kept.
        // Here the member should be type and is called mode; the fault is expected with its full
        // path, create_role_config.mode, not only with the name of the outer key.
        QTest::newRow("misspelt member") << "/creat-roles"
                                         << QVariantMap{{"create_role_config", QVariantMap{{"roleID", "7"}, {"mode", "edit"}}}}
                                         << "create_role_config.mode";
        // The inner configuration is complete and right, and only the additional top-level key is
        // wrong. The refusal must therefore come from backRoute itself and not from a fault
        // elsewhere in the map.
        QTest::newRow("unknown key") << "/chat-storyline-page"
                                     << QVariantMap{{"chat_storyline_config",
                                                     QVariantMap{{"fromChatSetting", true}, {"botID", "1"}, {"isAuthor", true}}},
                                                    {"backRoute", "/x"}}
                                     << "backRoute";
        QTest::newRow("missing required") << "/create-scene-story-line" << QVariantMap() << "create_scene_storyLine_config";
        // type is a known member and its value is a text, but change is not one of the modes. The
        // check has to look at the value, not just at the key and the kind.
        QTest::newRow("value out of set") << "/creat-scene_full"
                                          << QVariantMap{{"create_scene_config", QVariantMap{{"type", "change"}}}}
                                          << "create_scene_config.type";
        // A list is given where a single id belongs. chatType is given rightly, so id is the only
        // key that can be named.
        QTest::newRow("wrong kind") << "/chat-setting"
                                    << QVariantMap{{"id", QVariantList{1}}, {"chatType", "bot"}} << "id";
    }
    void contractFaultsAreRefusedByName()
    {
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, named);
        // The recorder lives as long as the test object, so refusals of earlier rows are dropped
        // first. Without this the count of one below would hold for the first row only.
        m_recorder.refusals.clear();
        const int depth = nav()->depth();
        // The expected warning has to be announced before the open that causes it. Qt Test fails
        // the row if an announced message does not come, so this line also checks the wording.
        // Route and key are escaped because the dot in a path such as create_role_config.mode
        // would otherwise match any character.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(route) + " opened from /root-tabbar .*"
                                                              + QRegularExpression::escape(named)));
        // A refused open gives 0 in place of an id, and the depth stays the same, so no
        // half-opened page is left on the stack.
        QCOMPARE(nav()->toNamed(route, arguments), quint64(0));
        QCOMPARE(nav()->depth(), depth);
        // Exactly one refusal is expected for one open. More would mean that the same map was
        // checked or reported twice.
        QCOMPARE(m_recorder.refusals.size(), 1);
        QVERIFY2(m_recorder.refusals.first().contains(named), qPrintable(m_recorder.refusals.first()));
    }

    // A reader gets only what its route declares: an undeclared key reads as absent, with the
    // route and the key named (tests read strictly, where the same read stops the test).
    void readersReadOnlyDeclaredKeys()
    {
        nav()->toNamed("/chat-setting", QVariantMap{{"id", "10032"}, {"nick", "Cinder"}, {"chatType", "bot"}});
        auto *settings = top<ChatSettingController>();
        QVERIFY(settings);
        QCOMPARE(RouteArguments::text(settings, "id"), QString("10032"));
        QVERIFY(RouteArguments::has(settings, "chatType"));
        // avatar was left out of the map, so it reads as absent. This read is still strict and
        // passes without a warning, which sets it apart from the read of mode below.
        QVERIFY(!RouteArguments::has(settings, "avatar"));
        // Strict reading is lifted for just one read, since the undeclared key would otherwise
        // stop the test. It is switched on again before the result is checked, because a failed
        // QVERIFY returns at once and would leave the later tests reading without it.
        RouteArguments::setStrict(false);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Route /chat-setting: ChatSettingController reads the argument \"mode\", which its route does not declare"));
        const QVariant undeclared = RouteArguments::value(settings, "mode");
        RouteArguments::setStrict(true);
        QVERIFY(!undeclared.isValid());
        idle();
    }

    // Each real opener: what it opened, and the values the target must receive.
    void openersKeepTheirTargetsContracts_data()
    {
        // The three columns are the route that has to be opened, the values it has to receive and
        // the function that opens it. An empty map of values names nothing to compare, so such a
        // row is mainly about the route.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("expected"); // path -> value (modes by name)
        QTest::addColumn<Opener>("opener");
        // Makes an opener that taps one row of the chat settings. The rows run after this function
        // has returned, so the lambda copies what it needs; the texts are string literals, whose
        // pointers stay valid for the whole run. The same holds for the other row makers below,
        // which capture one another by value.
        auto settingsRow = [this](const char *type, const char *id, const char *nick, const char *row) {
            return Opener([this, type, id, nick, row] {
                if (ChatSettingController *s = openSettings(type, id, nick))
                    s->rowTapped(row);
            });
        };
        QTest::newRow("chat settings, character: editProfileCard")
            << "/creat-roles" << QVariantMap{{"create_role_config.type", "edit"}, {"create_role_config.roleID", "10032"}}
            << settingsRow("bot", "10032", "Cinder", "editProfileCard");
        // The back route is /root-tabbar, the page under the settings, and not /chat-setting. It
        // is the root page that init puts there.
        QTest::newRow("chat settings, scene: editProfileCard")
            << "/creat-scene_full"
            << QVariantMap{{"create_scene_config.type", "edit"}, {"create_scene_config.sceneID", "10"},
                           {"create_scene_config.backRouteName", "/root-tabbar"}}
            << settingsRow("scene", "10", "The Observatory", "editProfileCard");
        // fromChatSetting is true because the list is opened from the settings. The row for the
        // chat's own storyline panel expects false for the same route, so the two together show
        // that the list can tell its openers apart.
        QTest::newRow("chat settings, character: editStoryline")
            << "/chat-storyline-page"
            << QVariantMap{{"chat_storyline_config.botID", "10032"}, {"chat_storyline_config.fromChatSetting", true},
                           {"chat_storyline_config.isAuthor", true}}
            << settingsRow("bot", "10032", "Cinder", "editStoryline");
        // For a scene the same id is expected twice, as botID and as sceneID, and type says scene.
        // The character's row above carries only botID.
        QTest::newRow("chat settings, scene: editStoryline")
            << "/chat-storyline-page"
            << QVariantMap{{"type", "scene"}, {"chat_storyline_config.botID", "10"}, {"chat_storyline_config.sceneID", "10"}}
            << settingsRow("scene", "10", "The Observatory", "editStoryline");
        QTest::newRow("chat settings, scene: profile card")
            << "/scene-detail" << QVariantMap{{"scene_detail_config.sceneID", "10"}}
            << settingsRow("scene", "10", "The Observatory", "profile");
        QTest::newRow("chat settings, character: profile card")
            << "/custom-character-page" << QVariantMap{{"botModel.Bot_ID", "10032"}}
            << settingsRow("bot", "10032", "Cinder", "profile");
        // The first storyline is tapped at position 0 and opens with storyIndex 1: the index comes
        // from the storyline's data, not from its place in the list.
        QTest::newRow("chat storyline list, scene: tapped storyline")
            << "/create-scene-story-line"
            << QVariantMap{{"create_scene_storyLine_config.type", "edit"}, {"create_scene_storyLine_config.storyIndex", "1"},
                           {"create_scene_storyLine_config.sceneID", "10"},
                           {"create_scene_storyLine_config.backRouteName", "/chat-storyline-page"}}
            << Opener([this] {
                   if (auto *list = openList("scene", "10", "The Observatory"))
                       list->itemClick(0);
               });
        // A new storyline has no index yet, so storyIndex must arrive as an empty text while the
        // scene's id is still given. This separates creating from editing for the same route.
        QTest::newRow("chat storyline list, scene: new storyline")
            << "/create-scene-story-line"
            << QVariantMap{{"create_scene_storyLine_config.type", "create"}, {"create_scene_storyLine_config.storyIndex", ""},
                           {"create_scene_storyLine_config.sceneID", "10"},
                           {"create_scene_storyLine_config.backRouteName", "/chat-storyline-page"}}
            << Opener([this] {
                   if (auto *list = openList("scene", "10", "The Observatory"))
                       list->create();
               });
        // Editing a character's storyline from this list names /root-tabbar as the page it came
        // from, while creating one in the next row names /chat-storyline-page. The scene rows name
        // the list in both cases, so the difference is particular to characters.
        QTest::newRow("chat storyline list, character: tapped storyline")
            << "/create-story-line"
            << QVariantMap{{"create_storyLine_config.type", "edit"}, {"create_storyLine_config.roleID", "10032"},
                           {"create_storyLine_config.fromPageName", "/root-tabbar"}}
            << Opener([this] {
                   if (auto *list = openList("bot", "10032", "Cinder"))
                       list->itemClick(0);
               });
        // For a character, create does not open the editor at once but raises a sheet with the
        // ways to make a storyline. The opener then runs the sheet's action for a new one; the
        // other action, for taking over an existing role's storyline, has its own row further
        // down.
        QTest::newRow("chat storyline list, character: new storyline")
            << "/create-story-line"
            << QVariantMap{{"create_storyLine_config.type", "create"}, {"create_storyLine_config.roleID", "10032"},
                           {"create_storyLine_config.fromPageName", "/chat-storyline-page"}}
            << Opener([this] {
                   auto *list = openList("bot", "10032", "Cinder");
                   if (!list)
                       return;
                   list->create();
                   const int sheets = TNbottomsheet::instance()->count();
                   if (sheets > 0)
                       TNbottomsheet::instance()->closeAndRun(
                           TNbottomsheet::instance()->sheetAt(sheets - 1).value("sheetId").toInt(), "create_new_storyline");
               });
        QTest::newRow("scene storyline, first page: next step")
            << "/create_scene_sl_fill-info"
            << QVariantMap{{"isScene", true}, {"scene_story_line_fill_config.sceneID", "10"},
                           {"scene_story_line_fill_config.type", "create"}}
            << Opener([] {
                   // The editor is opened with the back route that the scene page would give. A
                   // picture, a name and an introduction are then filled in before the step to the
                   // second page is taken, as a user would do.
                   nav()->toNamed("/create-scene-story-line",
                                  QVariantMap{{"create_scene_storyLine_config",
                                               QVariantMap{{"sceneID", "10"}, {"type", "create"}, {"backRouteName", "/scene-detail"}}}});
                   if (auto *story = top<CreateSceneStoryLineController>()) {
                       story->setPickedBgImage(png());
                       story->setName("Dusk");
                       story->setIntro("The lens cools.");
                       story->nextStepClicked();
                   }
               });
        // The map uses createModeConfig, the configuration that the sheet itself supplies, so the
        // row holds the sheet's value to the contract and not one written here. The row that
        // really clicks the sheet follows near the end.
        QTest::newRow("creation sheet: new role")
            << "/creat-roles" << QVariantMap{{"create_role_config.type", "create"}}
            << Opener([] { nav()->open("/creat-roles", QVariantMap{{"create_role_config", TNbottomsheet::createModeConfig()}}); });
        QTest::newRow("creation sheet: new scene")
            << "/creat-scene_full" << QVariantMap{{"create_scene_config.type", "create"}}
            << Opener([] { nav()->open("/creat-scene_full", QVariantMap{{"create_scene_config", TNbottomsheet::createModeConfig()}}); });
        QTest::newRow("scene page: author")
            << "/user-profile" << QVariantMap{{"userID", "10001"}}
            << Opener([] {
                   nav()->toNamed("/scene-detail", QVariantMap{{"scene_detail_config", QVariantMap{{"sceneID", "10"}}}});
                   auto *scene = top<SceneDetailController>();
                   // This row waits only for the author's id, since that is the value the target
                   // must receive. Scene 10 is the signed-in user's own, hence 10001.
                   if (scene && QTest::qWaitFor([scene] { return !scene->authorID().isEmpty(); }, 10000)) {
                       idle();
                       scene->toAuthorPage();
                   }
               });
        // The list is opened with isSelf true, and the scene page has to receive the same fact as
        // previewIsSelf. The scene tapped is whichever comes first, so its id is not checked.
        QTest::newRow("author's scenes: a scene")
            << "/scene-detail" << QVariantMap{{"scene_detail_config.previewIsSelf", true}}
            << Opener([] {
                   nav()->toNamed("/my-scenes", QVariantMap{{"myscene_page_type", "normal"}, {"isSelf", true}, {"otherID", "10001"}});
                   auto *scenes = top<MyScenesController>();
                   if (scenes && QTest::qWaitFor([scenes] { return scenes->pager()->rows()->count() > 0; }, 10000)) {
                       idle();
                       scenes->itemClick(0);
                   }
               });
        // With the preview lying directly on the root page, the editor is told to go back to
        // /my-scenes. The next row opens the same preview over a scene page and expects
        // /scene-detail, so the back route depends on what lies below the preview.
        QTest::newRow("scene storyline preview: edit storyline")
            << "/create-scene-story-line"
            << QVariantMap{{"create_scene_storyLine_config.type", "edit"}, {"create_scene_storyLine_config.storyIndex", "1"},
                           {"create_scene_storyLine_config.sceneID", "10"},
                           {"create_scene_storyLine_config.backRouteName", "/my-scenes"}}
            << Opener([] {
                   nav()->toNamed("/scene-storyline-priveiw",
                                  QVariantMap{{"sceneStorylinePreviewItem", QVariantMap{{"Multi_ID", "10"}, {"Index", "1"}, {"Name", "Arrival"}}},
                                              {"preview_isSelf", true}});
                   idle();
                   if (auto *preview = top<SceneStorylinePriveiwController>())
                       preview->toEditSceneSl();
               });
        QTest::newRow("scene storyline preview over a scene page reached from a chat: edit storyline")
            << "/create-scene-story-line"
            << QVariantMap{{"create_scene_storyLine_config.type", "edit"}, {"create_scene_storyLine_config.storyIndex", "1"},
                           {"create_scene_storyLine_config.backRouteName", "/scene-detail"}}
            << Opener([] {
                   // The scene page is opened first and stays beneath the preview. That is the
                   // only difference from the row above and the reason for the other back route.
                   nav()->toNamed("/scene-detail", SceneDetailConfig{"10", true}.arguments());
                   idle();
                   nav()->toNamed("/scene-storyline-priveiw",
                                  QVariantMap{{"sceneStorylinePreviewItem", QVariantMap{{"Multi_ID", "10"}, {"Index", "1"}, {"Name", "Arrival"}}},
                                              {"preview_isSelf", true}});
                   idle();
                   if (auto *preview = top<SceneStorylinePriveiwController>())
                       preview->toEditSceneSl();
               });
        QTest::newRow("AI chat: settings")
            << "/chat-setting" << QVariantMap{{"chatType", "scene"}, {"id", "10"}}
            << Opener([] {
                   nav()->toNamed("/tn-chat-c2-c-user", QVariantMap{{"id", "10"}, {"type", "scene"}, {"avatar", ""},
                                                                    {"showName", "The Observatory"}, {"lastMsgID", ""}});
                   idle();
                   if (auto *chat = top<TnChat2BotController>())
                       chat->toChatSetting();
               });
        QTest::newRow("chat settings, scene: report")
            << "/tn-report-suport" << QVariantMap{{"id", "10"}, {"chatType", "scene"}}
            << settingsRow("scene", "10", "The Observatory", "report_this_character");
        QTest::newRow("chat settings, character: reply language")
            << "/setting-reply-language" << QVariantMap{{"id", "10032"}}
            << settingsRow("bot", "10032", "Cinder", "reply_language");
        QTest::newRow("chat settings, character: custom replacements")
            << "/settings/custom-relace-word" << QVariantMap()
            << settingsRow("bot", "10032", "Cinder", "custom_replace");
        // Makes an opener that raises one of the chat's two sheets and runs an action of it.
        // archive chooses the sheet; both are given the view model of the open chat, which is
        // where the expected 10 and scene come from. The action's name must belong to the chosen
        // sheet.
        auto chatSheetRow = [this](bool archive, const char *action) {
            return Opener([this, archive, action] {
                TnChat2BotController *chat = openChat();
                if (!chat)
                    return;
                if (archive)
                    TNBottomSheetArchive::show(chat->viewModel());
                else
                    TNBottomSheetBackSettingChoose::show(chat->viewModel());
                runSheetAction(action);
            });
        };
        QTest::newRow("AI chat, archive sheet: load a save")
            << "/tn-archive-page" << QVariantMap{{"listType", "read"}, {"botID", "10"}, {"type", "scene"}}
            << chatSheetRow(true, "load_save");
        // A new save and an overwrite open the same route and are told apart only by the flags
        // isNew and isOverWrite, so each row checks the flag of its own action.
        QTest::newRow("AI chat, archive sheet: new save")
            << "/tn-archive-confirm-page" << QVariantMap{{"isNew", true}, {"botID", "10"}, {"type", "scene"}}
            << chatSheetRow(true, "new_archive");
        QTest::newRow("AI chat, archive sheet: overwrite a save")
            << "/tn-archive-confirm-page" << QVariantMap{{"isOverWrite", true}, {"botID", "10"}, {"type", "scene"}}
            << chatSheetRow(true, "overwrite_save");
        QTest::newRow("AI chat, player settings: persona")
            << "/edit-chat-supllymnet-settings-page"
            << QVariantMap{{"edit_chat_supplement_settings_config.botID", "10"},
                           {"edit_chat_supplement_settings_config.type", "scene"}}
            << chatSheetRow(false, "createPersonalSetting");
        QTest::newRow("AI chat, player settings: memory")
            << "/edit-memory-page" << QVariantMap{{"getType", "scene"}, {"botID", "10"}}
            << chatSheetRow(false, "edit_memory");
        QTest::newRow("AI chat, player settings: default persona")
            << "/edit_settings" << QVariantMap() << chatSheetRow(false, "modifyDefaultSetting");
        QTest::newRow("scene page: report")
            << "/tn-report-suport" << QVariantMap{{"id", "10"}, {"chatType", "scene"}}
            << Opener([this] {
                   if (SceneDetailController *scene = openScene())
                       scene->toReportScene();
               });
        QTest::newRow("scene page: background picture")
            << "/image-preview" << QVariantMap{{"hero_Key", "SceneDetailController_bg"}}
            << Opener([this] {
                   if (SceneDetailController *scene = openScene())
                       scene->showImagePreview();
               });
        // The scene being loaded does not mean that its storylines are. The row waits until at
        // least one is shown, so that index 0 exists.
        QTest::newRow("scene page: a storyline")
            << "/scene-storyline-priveiw" << QVariantMap{{"sceneStorylinePreviewItem.Multi_ID", "10"}}
            << Opener([this] {
                   SceneDetailController *scene = openScene();
                   if (scene && QTest::qWaitFor([scene] { return scene->shownList()->count() > 0; }, 10000))
                       scene->storylineItemClick(0);
               });
        // User 10002 is not the signed-in user, so isSelf must be false. The id travels under the
        // key userId for the roles and under otherID for the scenes in the next row.
        QTest::newRow("user profile: roles")
            << "/my-roles" << QVariantMap{{"userId", "10002"}, {"isSelf", false}}
            << Opener([this] {
                   if (UserProfileController *profile = openProfile("10002"))
                       profile->openRoles();
               });
        QTest::newRow("user profile: scenes")
            << "/my-scenes" << QVariantMap{{"otherID", "10002"}, {"myscene_page_type", "normal"}, {"isSelf", false}}
            << Opener([this] {
                   if (UserProfileController *profile = openProfile("10002"))
                       profile->openScenes();
               });
        // No page of the square is opened here. The binding sets up the square's controllers
        // before the instance is asked for, and the kind of ranking given to openRank comes out
        // again as getType, 3.
        QTest::newRow("square: rank")
            << "/ai-square/tn-bot-list-rank" << QVariantMap{{"getType", "3"}, {"botType", "bot"}}
            << Opener([] {
                   aiSquareBinding().dependencies();
                   AiSquareController::instance()->roles()->openRank("3");
               });
        QTest::newRow("square: search")
            << "/ai-square/search-page" << QVariantMap()
            << Opener([] {
                   aiSquareBinding().dependencies();
                   AiSquareController::instance()->roles()->openSearch();
               });
        // The character was made by user 10002, so the page has to pass on the author's id and not
        // the character's own 10025. It also names itself as the page the profile was reached
        // from.
        QTest::newRow("character page: author")
            << "/user-profile" << QVariantMap{{"userID", "10002"}, {"userprofile_formpage", "/custom-character-page"}}
            << Opener([this] {
                   if (CustomCharacterPageController *page = openCharacter("10025"))
                       page->toAuthorPage();
               });
        QTest::newRow("character page: report")
            << "/tn-report-suport" << QVariantMap{{"id", "10025"}, {"chatType", "bot"}, {"nick", "Wren"}}
            << Opener([this] {
                   if (CustomCharacterPageController *page = openCharacter("10025"))
                       page->toReportRole();
               });
        QTest::newRow("character page: picture")
            << "/image-preview" << QVariantMap{{"hero_Key", "chat_user_info_avatar"}}
            << Opener([this] {
                   if (CustomCharacterPageController *page = openCharacter("10025"))
                       page->showImagePreview(true);
               });
        QTest::newRow("character page, own character: settings")
            << "/chat-setting" << QVariantMap{{"id", "10032"}, {"chatType", "bot"}}
            << Opener([this] {
                   if (CustomCharacterPageController *page = openCharacter("10032", true))
                       page->moreTapped();
               });
        // openProfile does not wait for the profile, and the picture's address is part of it, so
        // the wait comes here.
        QTest::newRow("user profile: picture")
            << "/image-preview" << QVariantMap{{"hero_Key", "UserProfileController_avatar"}}
            << Opener([this] {
                   UserProfileController *profile = openProfile("10002");
                   if (profile && QTest::qWaitFor([profile] { return profile->hasProfile(); }, 10000))
                       profile->showImagePreview(true);
               });
        // Only the id 25 is given when the page is opened. The region's name has to come from the
        // loaded character, which is why openOfficial waits for loaded.
        QTest::newRow("official character: region map")
            << "/official-profile/roles-region" << QVariantMap{{"botID", "25"}, {"regionName", "Tidewater"}}
            << Opener([this] {
                   if (OfficailRoleDetailController *detail = openOfficial("25"))
                       detail->toRoleRegionPage();
               });
        QTest::newRow("official character: relations")
            << "/official-profile/roles-relations" << QVariantMap()
            << Opener([this] {
                   if (OfficailRoleDetailController *detail = openOfficial("25"))
                       detail->toRelations();
               });
        // The row position counts from 0 and the chapter's index from 1: openChapter(1) takes the
        // second chapter, and the target must receive index 2.
        QTest::newRow("official character: a chapter")
            << "/official-profile/official-profile-biography" << QVariantMap{{"index", "2"}, {"botID", "25"}}
            << Opener([this] {
                   if (OfficailRoleDetailController *detail = openOfficial("25"))
                       detail->openChapter(1);
               });
        QTest::newRow("official chapter: chat")
            << "/tn-chat-c2-c-user" << QVariantMap{{"id", "25"}}
            << Opener([this] {
                   if (OfficailRoleDetailController *detail = openOfficial("25")) {
                       detail->openChapter(1);
                       if (auto *chapter = top<OfficialProfileBiographyController>())
                           chapter->ontapToChat();
                   }
               });
        // The region page is opened with its own name and background, and both have to reach the
        // details unchanged. The address is only compared as text in this row.
        QTest::newRow("region map: region details")
            << "/ai-square/region-info" << QVariantMap{{"regionName", "Tidewater"}, {"role_bg", "https://x/bg.png"}}
            << Opener([] {
                   nav()->toNamed("/official-profile/roles-region",
                                  QVariantMap{{"botID", "25"}, {"regionName", "Tidewater"}, {"role_bg", "https://x/bg.png"}});
                   auto *map = top<RolesRegionController>();
                   if (!map)
                       return;
                   // The row sets the map's size itself and only then waits for the region's
                   // panel, from which the details are opened.
                   map->setViewport(390, 844);
                   if (QTest::qWaitFor([map] { return map->panelShown(); }, 5000))
                       map->toRegionDetailPage();
               });
        // The wait asks for at least two categories although only the first is tapped, so a list
        // that has come with a single entry does not count as the full one.
        QTest::newRow("points mall: a category")
            << "/pointsmallsecond" << QVariantMap()
            << Opener([] {
                   nav()->toNamed("/pointsmall");
                   auto *mall = top<PointsMallController>();
                   if (mall && QTest::qWaitFor([mall] { return mall->categories().size() >= 2; }, 10000))
                       mall->cellItemClick(0);
               });
        // The mall's first page leads to the category and the category to the product. Each page
        // loads its own data, so each step has its own wait before row 0 is tapped.
        QTest::newRow("mall category: a product")
            << "/productdetailpage" << QVariantMap()
            << Opener([] {
                   nav()->toNamed("/pointsmall");
                   auto *mall = top<PointsMallController>();
                   if (!mall || !QTest::qWaitFor([mall] { return mall->categories().size() >= 2; }, 10000))
                       return;
                   mall->cellItemClick(0);
                   auto *second = top<PointsMallSecondController>();
                   if (second && QTest::qWaitFor([second] { return !second->listData().isEmpty(); }, 10000))
                       second->cellItemClick(0);
               });
        QTest::newRow("AI chat: storyline panel")
            << "/chat-storyline-page"
            << QVariantMap{{"type", "scene"}, {"chat_storyline_config.botID", "10"}, {"chat_storyline_config.fromChatSetting", false}}
            << Opener([this] {
                   if (TnChat2BotController *chat = openChat())
                       chat->runPanelItem("storyline");
               });
        // The summary is opened for editing only after the memory is loaded, so the input page
        // does not start from text that has not come yet.
        QTest::newRow("memory page: summary")
            << "/universal-input-page" << QVariantMap()
            << Opener([] {
                   nav()->toNamed("/edit-memory-page",
                                  QVariantMap{{"getType", "bot"}, {"botID", "10025"}, {"indexID", "1"}, {"isOfficial", false}});
                   auto *memory = top<EditMemoryPageController>();
                   if (memory && QTest::qWaitFor([memory] { return memory->loaded(); }, 10000))
                       memory->toEditSum();
               });
        // Makes an opener that stores one draft and opens it from the drafts box. The draft is
        // kept in the lambda as JSON, so it does not depend on the local models below, which are
        // gone when the row runs.
        auto draftRow = [](int kind, TNJson json, const char *) {
            return Opener([kind, json] {
                // The database is emptied first, so the draft saved here is the one at index 0. A
                // draft left by an earlier row could otherwise come first and open another editor.
                TNDatabaseService::instance()->clean();
                std::optional<qint64> id;
                BuilderSupport::saveDraft(kind, json, id);
                // The save is given time to reach the database before the box is opened. The box
                // is then refreshed explicitly, so the row does not depend on what it read while
                // opening.
                QTest::qWait(150);
                nav()->toNamed("/drafts-box");
                auto *box = top<DraftsBoxController>();
                if (!box)
                    return;
                box->onRefresh();
                if (QTest::qWaitFor([box] { return box->rows()->count() > 0; }, 5000))
                    box->itemClick(0);
            });
        };
        // The drafts hold little more than a name. The two storylines also carry the id of their
        // owner, and scene 10 has to come out again as sceneID in the editor's configuration,
        // though the opener sees nothing but the stored JSON.
        BuildRoleCardModel role;
        role.cardName = QStringLiteral("Drafted");
        BuildSceneCardModel sceneCard;
        sceneCard.name = QStringLiteral("Drafted scene");
        CreateSceneSLData sceneLine;
        sceneLine.sceneID = QStringLiteral("10");
        sceneLine.name = QStringLiteral("Drafted line");
        CreateStoryLineData roleLine;
        roleLine.botID = QStringLiteral("10032");
        roleLine.name = QStringLiteral("Drafted line");
        QTest::newRow("drafts box: role card") << "/creat-roles" << QVariantMap{{"create_role_config.type", "draftboxEdit"}}
                                               << draftRow(BuilderSupport::RoleCardDraft, role.toJson(), "role");
        // A draft is opened with the mode draftboxEdit and not edit, because it has not been made
        // at the service yet. The two scene editors also receive /drafts-box as their back route.
        QTest::newRow("drafts box: scene card")
            << "/creat-scene_full"
            << QVariantMap{{"create_scene_config.type", "draftboxEdit"}, {"create_scene_config.backRouteName", "/drafts-box"}}
            << draftRow(BuilderSupport::SceneCardDraft, sceneCard.toJson(), "scene");
        QTest::newRow("drafts box: scene storyline")
            << "/create-scene-story-line"
            << QVariantMap{{"create_scene_storyLine_config.type", "draftboxEdit"},
                           {"create_scene_storyLine_config.sceneID", "10"},
                           {"create_scene_storyLine_config.backRouteName", "/drafts-box"}}
            << draftRow(BuilderSupport::SceneStorylineDraft, sceneLine.toJson(), "scene line");
        QTest::newRow("drafts box: role storyline")
            << "/create-story-line" << QVariantMap{{"create_storyLine_config.type", "draftboxEdit"}}
            << draftRow(BuilderSupport::RoleStorylineDraft, roleLine.toJson(), "role line");

        // The personal page and the author's pages.
        auto personalRow = [](std::function<void(PersonalController *)> act) {
            // Makes an opener for the personal page. It waits until the user's id is there,
            // because the rows must pass it on; the act itself is called with a controller that is
            // not null.
            return Opener([act] {
                nav()->toNamed("/personal");
                auto *me = top<PersonalController>();
                if (me && QTest::qWaitFor([me] { return !me->userID().isEmpty(); }, 10000))
                    act(me);
            });
        };
        QTest::newRow("personal page: home page")
            << "/user-profile" << QVariantMap{{"userID", signedIn()}, {"isSelf", true}}
            << personalRow([](PersonalController *me) { me->itemClick("personal_homepage"); });
        QTest::newRow("personal page: my roles")
            << "/my-roles" << QVariantMap{{"userId", signedIn()}, {"isSelf", true}}
            << personalRow([](PersonalController *me) { me->itemClick("my_role"); });
        QTest::newRow("personal page: my scenes")
            << "/my-scenes" << QVariantMap{{"myscene_page_type", "normal"}, {"isSelf", true}}
            << personalRow([](PersonalController *me) { me->itemClick("my_scene"); });
        QTest::newRow("personal page: picture")
            << "/image-preview" << QVariantMap{{"hero_Key", "PersonalController_avatar"}}
            << personalRow([](PersonalController *me) {
                   // The avatar can come later than the user's id, so this row waits a second
                   // time. The warning tells a picture that never came from an opener that does
                   // not work.
                   if (!QTest::qWaitFor([me] { return !me->avatar().isEmpty(); }, 10000)) {
                       qWarning("the personal page's avatar never came");
                       return;
                   }
                   me->showImagePreview(true);
               });
        auto authorRow = [](int option) {
            return Opener([option] {
                nav()->toNamed("/authorspage");
                if (auto *author = top<TNAuthorPageController>())
                    author->optionClick(option);
            });
        };
        // Options 0 and 1 open the same route and differ in type alone, bot for the first and
        // scene for the second.
        QTest::newRow("creator page: characters' ranking") << "/tn-ranklist-bot" << QVariantMap{{"type", "bot"}} << authorRow(0);
        QTest::newRow("creator page: scenes' ranking") << "/tn-ranklist-bot" << QVariantMap{{"type", "scene"}} << authorRow(1);
        // User 10002 is not a friend, so chatToUser leads to the friend request. Called on Ada's
        // profile, after the friendship is stored, the same method opens a chat, as a later row
        // checks. The wait for the profile is needed because the choice depends on it.
        QTest::newRow("user profile, from a character: friend request")
            << "/contacts-page/add-friend-apply" << QVariantMap{{"apply_target_user.userID", "10002"}}
            << Opener([] {
                   nav()->toNamed("/user-profile", QVariantMap{{"userID", "10002"}, {"userprofile_formpage", "/custom-character-page"}});
                   auto *profile = top<UserProfileController>();
                   if (profile && QTest::qWaitFor([profile] { return profile->hasProfile(); }, 10000)) {
                       idle();
                       profile->chatToUser();
                   }
               });
        // The id is given to the page directly, so the row needs no blocked author in the list.
        QTest::newRow("blocked authors: a profile")
            << "/user-profile" << QVariantMap{{"userID", "10002"}, {"isSelf", false}}
            << Opener([] {
                   nav()->toNamed("/my-block-author");
                   if (auto *blocked = top<MyBlockAuthorController>())
                       blocked->toOtherProfile("10002");
               });
        // The settings.
        QTest::newRow("settings: friend policy")
            << "/setting-add-firend" << QVariantMap()
            << Opener([] {
                   nav()->toNamed("/settings");
                   auto *settings = top<SettingsController>();
                   if (settings && QTest::qWaitFor([settings] { return settings->addFriendLoaded(); }, 10000))
                       settings->toSetAddFrindType();
               });
        // Old transcripts are removed and one record is stored before the page is opened, so
        // position 0 is this record. The preview must receive its modelID, the kind of chat and
        // the name, which are all set here.
        QTest::newRow("chat history export: a record")
            << "/chat-history-export-preview" << QVariantMap{{"modelID", "export-1"}, {"chatType", "bot"}, {"name", "Cinder"}}
            << Opener([] {
                   TNDatabaseService::instance()->clearTranscripts();
                   ChatHistoryExportModel record;
                   record.id = "10032";
                   record.chatType = "bot";
                   record.name = "Cinder";
                   record.storyID = "1";
                   record.storyLineTitle = "Embers";
                   record.time = QDateTime::currentDateTime();
                   record.content = "A line.";
                   record.modelID = "export-1";
                   // The record is stored as JSON text under its own modelID. The key and the
                   // member inside the text therefore agree, and the preview can find the record
                   // again by the id it receives.
                   TNDatabaseService::instance()->addTranscript(record.modelID, TNJsonUtil::toText(record.toJson()));
                   nav()->toNamed("/chat-history-export");
                   if (auto *exports = top<ChatHistoryExportController>())
                       exports->toPreview(0);
               });
        // The chats tab: a row opens its chat; the notices.
        // The chats tab as the root page shows it, its rows read from the service.
        auto chatList = [] {
            // The chats page is opened only when no controller for it is registered yet, so an
            // existing one is used again. The result is looked up once more after opening and may
            // still be null, which the callers check.
            if (!Registry::instance().find<ChatListPageController>())
                nav()->toNamed("/home");
            return Registry::instance().find<ChatListPageController>();
        };
        // Makes an opener that taps the first conversation of a kind. An id narrows it to one
        // partner; without one, as in the row for a scene, the first of that kind is taken.
        auto chatListRow = [chatList](const char *type, const char *id = nullptr) {
            return Opener([chatList, type, id] {
                auto *list = chatList();
                if (!list)
                    return;
                bool done = false;
                // The list is read from the service anew and the row waits for the answer, so a
                // conversation that was made just before, such as Ada's message, is among the
                // rows.
                list->getConversationList([&done] { done = true; });
                if (!QTest::qWaitFor([&done] { return done; }, 10000)) {
                    qWarning("the conversation list never came");
                    return;
                }
                // Rows with a group id are passed over, so only conversations outside groups are
                // opened. The loop ends at the first match: opening a chat changes the page, and a
                // second open would spoil the record. With no match nothing is opened.
                for (const auto &row : list->rows())
                    if (row.type == QLatin1String(type) && row.groupID.isEmpty() && (!id || row.botID == QLatin1String(id))) {
                        list->toChatPageView(row.botID, row.type);
                        return;
                    }
            });
        };
        QTest::newRow("chats tab: a character's chat")
            << "/tn-chat-c2-c-user" << QVariantMap{{"id", "10025"}, {"type", "bot"}, {"isFromChatListPage", true}}
            << chatListRow("bot", "10025");
        QTest::newRow("chats tab: an official character's chat")
            << "/tn-chat-c2-c-user" << QVariantMap{{"id", "25"}, {"type", "bot"}, {"isFromChatListPage", true}}
            << chatListRow("bot", "25");
        QTest::newRow("chats tab: a scene's chat") << "/tn-chat-c2-c-user" << QVariantMap{{"type", "scene"}, {"isFromChatListPage", true}}
                                               << chatListRow("scene");
        QTest::newRow("chats tab: notices") << "/home/announcement" << QVariantMap{{"index", "1"}}
                                        << Opener([chatList] {
                                               if (auto *list = chatList())
                                                   list->toAnnounceView();
                                           });
        QTest::newRow("notices: a notice")
            << "/notifacation-detail" << QVariantMap()
            << Opener([] {
                   nav()->toNamed("/home/announcement", QVariantMap{{"index", 1}});
                   auto *notices = top<AnnouncementController>();
                   // The notices are asked for only when none are there yet, so a list that the
                   // page has filled already is not loaded a second time. The wait then covers
                   // both cases.
                   if (notices && notices->notices()->count() == 0)
                       notices->refreshData();
                   if (notices && QTest::qWaitFor([notices] { return notices->notices()->count() > 0; }, 10000))
                       notices->itemClick(0);
               });
        // The official characters.
        QTest::newRow("official characters: a character")
            << "/officail-role-detail" << QVariantMap{{"botID", "25"}}
            << Opener([] {
                   nav()->toNamed("/official-profile");
                   if (auto *officials = top<OfficialProfileController>())
                       officials->openCharacter("25");
               });
        QTest::newRow("official character: chat")
            << "/tn-chat-c2-c-user" << QVariantMap{{"id", "25"}, {"type", "bot"}}
            << Opener([this] {
                   if (OfficailRoleDetailController *detail = openOfficial("25"))
                       detail->toChat();
               });
        QTest::newRow("chat settings, official character: profile card")
            << "/officail-role-detail" << QVariantMap{{"botID", "25"}}
            << Opener([] {
                   // openSettings cannot be used here, because it waits for the signed-in user to
                   // be the author. Tapping the profile card needs no such right, and for an
                   // official character it has to lead to /officail-role-detail where an ordinary
                   // one leads to /custom-character-page.
                   nav()->toNamed("/chat-setting", QVariantMap{{"id", "25"}, {"nick", "Aria"}, {"chatType", "bot"}});
                   idle();
                   if (auto *settings = top<ChatSettingController>())
                       settings->rowTapped("profile");
               });
        // The same panel item opens /chat-storyline-page for a scene. For the official character
        // 25 it must open the list of chapters instead.
        QTest::newRow("AI chat, official character: storyline panel")
            << "/role-biography-list" << QVariantMap{{"botID", "25"}}
            << Opener([] {
                   nav()->toNamed("/tn-chat-c2-c-user", QVariantMap{{"id", "25"}, {"type", "bot"}, {"avatar", ""},
                                                                    {"showName", "Aria"}, {"lastMsgID", ""}});
                   idle();
                   if (auto *chat = top<TnChat2BotController>())
                       chat->runPanelItem("storyline");
               });
        QTest::newRow("official storylines: a chapter")
            << "/official-profile/official-profile-biography" << QVariantMap{{"botID", "25"}}
            << Opener([] {
                   nav()->toNamed("/role-biography-list", QVariantMap{{"botID", "25"}, {"skin", "1"}});
                   auto *stories = top<RoleBiographyListController>();
                   if (!stories || !QTest::qWaitFor([stories] { return stories->loaded(); }, 10000))
                       return;
                   // Which chapters are locked depends on the account, so the row takes the first
                   // open one: with the first locked and the second not, it opens index 1. For the
                   // same reason only botID is expected and no chapter number.
                   const QVariantList rows = stories->stories();
                   for (int i = 0; i < rows.size(); ++i)
                       if (!rows.at(i).toMap().value("locked").toBool()) {
                           stories->openStory(i);
                           return;
                       }
               });
        // The square, its rankings and the search.
        auto pagerRow = [](std::function<DiscoveryPager *()> pager, std::function<void(const QVariantMap &)> open) {
            return Opener([pager, open] {
                DiscoveryPager *list = pager();
                if (!list)
                    return;
                // A refresh is started only when the list is neither loaded nor loading, so a
                // request that is already on its way is not doubled.
                if (!list->loaded() && !list->refreshing())
                    list->refresh();
                if (QTest::qWaitFor([list] { return list->rows()->count() > 0; }, 10000)) {
                    idle();
                    open(list->rows()->at(0));
                }
            });
        };
        QTest::newRow("square: a character")
            << "/custom-character-page" << QVariantMap{{"from_aiSquare", true}}
            << pagerRow([] { aiSquareBinding().dependencies(); return AiSquareController::instance()->roles()->newest(); },
                        [](const QVariantMap &row) { AiSquareController::instance()->roles()->openItem(row); });
        QTest::newRow("square: a scene")
            << "/scene-detail" << QVariantMap{{"scene_detail_config.previewIsSelf", false}}
            << pagerRow([] { aiSquareBinding().dependencies(); return AiSquareController::instance()->scenes()->newest(); },
                        [](const QVariantMap &row) { AiSquareController::instance()->scenes()->openItem(row); });
        // The ranking is opened from the square's characters for bot and from its scenes for
        // anything else. The pager looked at is that of the ranking page just opened, not the
        // square's own.
        auto rankRow = [pagerRow](const char *botType) {
            return pagerRow(
                [botType]() -> DiscoveryPager * {
                    aiSquareBinding().dependencies();
                    AiSquareController *square = AiSquareController::instance();
                    (QLatin1String(botType) == QLatin1String("bot") ? square->roles() : square->scenes())->openRank("3");
                    // The page is looked up here for its list and again when a row is opened. If
                    // it is no longer on top, nothing is opened and no old pointer is used.
                    auto *rank = top<TnBotListRankController>();
                    return rank ? rank->list() : nullptr;
                },
                [](const QVariantMap &row) {
                    if (auto *rank = top<TnBotListRankController>())
                        rank->openItem(row);
                });
        };
        QTest::newRow("ranking: a character") << "/custom-character-page" << QVariantMap{{"from_aiSquare", true}} << rankRow("bot");
        QTest::newRow("ranking: a scene") << "/scene-detail" << QVariantMap() << rankRow("scene");
        auto searchRow = [pagerRow](const char *tab) {
            return pagerRow(
                [tab]() -> DiscoveryPager * {
                    // The tab is chosen by the superTag argument. The return type of this lambda
                    // is written out because it returns nullptr in one place and a pager in
                    // another, which the compiler could not bring to one type itself.
                    nav()->toNamed("/ai-square/search-page", QVariantMap{{"superTag", tab}});
                    auto *search = top<SearchPageController>();
                    if (!search)
                        return nullptr;
                    // The text is set before the refresh, since the refresh searches for the text
                    // the page holds at that moment. pagerRow then finds the search under way or
                    // done and only waits for its rows.
                    search->setText("a");
                    search->onRefresh();
                    return search->results();
                },
                [](const QVariantMap &row) {
                    if (auto *search = top<SearchPageController>())
                        search->openItem(row);
                });
        };
        QTest::newRow("search: a character") << "/custom-character-page" << QVariantMap{{"from_aiSquare", true}}
                                         << searchRow("ai_actor");
        QTest::newRow("search: a scene") << "/scene-detail" << QVariantMap() << searchRow("scene_square");
        QTest::newRow("character page: a tag")
            << "/ai-square/search-page" << QVariantMap{{"searchKeywords", "sea"}}
            << Opener([this] {
                   if (CustomCharacterPageController *page = openCharacter("10025"))
                       page->toSearchPageByTag("sea");
               });
        QTest::newRow("scene page: a tag")
            << "/ai-square/search-page" << QVariantMap{{"searchKeywords", "sea"}}
            << Opener([this] {
                   if (SceneDetailController *scene = openScene())
                       scene->toSearchPageByTag("sea");
               });
        // The chat is opened once a storyline is visible. The character's id alone would be there
        // sooner, but the page would have no storyline to start the chat with.
        QTest::newRow("character page: chat")
            << "/tn-chat-c2-c-user" << QVariantMap{{"id", "10025"}, {"type", "bot"}}
            << Opener([this] {
                   CustomCharacterPageController *page = openCharacter("10025");
                   if (page && QTest::qWaitFor([page] { return page->visibleList()->count() > 0; }, 10000))
                       page->toChat();
               });

        // The builder's own steps: the pickers, the input pages and the next editor.
        auto roleCard = [] {
            // The next four helpers open an editor with a plain map and return its controller, or
            // null if the editor is not on top. Their callers test the result, so an editor that
            // was refused leads to a row without an open and not to a crash.
            nav()->toNamed("/creat-roles", QVariantMap{{"create_role_config", QVariantMap{{"type", "create"}}}});
            return top<CreatRolesController>();
        };
        auto roleStoryline = [] {
            nav()->toNamed("/create-story-line",
                           QVariantMap{{"create_storyLine_config", QVariantMap{{"type", "create"}, {"roleID", "10032"}}}});
            return top<CreateStoryLineController>();
        };
        auto sceneStoryline = [] {
            nav()->toNamed("/create-scene-story-line",
                           QVariantMap{{"create_scene_storyLine_config",
                                        QVariantMap{{"sceneID", "10"}, {"type", "create"}, {"backRouteName", "/scene-detail"}}}});
            return top<CreateSceneStoryLineController>();
        };
        // The configuration is passed under the key CreateSceneAddRolesController, which is also
        // the controller's class name. The page is opened in mode edit for the first storyline of
        // scene 10; scene, index and back route are what the role editor has to inherit.
        auto addRoles = [] {
            nav()->toNamed("/create-scene-add-roles",
                           QVariantMap{{"CreateSceneAddRolesController",
                                        QVariantMap{{"sceneID", "10"}, {"storyLineIndex", "1"}, {"type", "edit"},
                                                    {"backRouteName", "/scene-detail"}}}});
            idle();
            return top<CreateSceneAddRolesController>();
        };
        QTest::newRow("role card: tags")
            << "/create-card-tag" << QVariantMap{{"current_card_tags", "sea"}}
            << Opener([roleCard] {
                   if (CreatRolesController *card = roleCard()) {
                       // One tag is set, so the expected value can be a plain text: QVariant
                       // converts a list of exactly one text to that text, while a list of two
                       // would give an empty one. A row with several tags would need another
                       // comparison.
                       card->setTags({"sea"});
                       card->toAddTags();
                   }
               });
        QTest::newRow("scene card: tags")
            << "/create-card-tag" << QVariantMap{{"current_card_tags", "dusk"}}
            << Opener([] {
                   nav()->toNamed("/creat-scene_full", QVariantMap{{"create_scene_config", QVariantMap{{"type", "create"}}}});
                   if (auto *card = top<CreateSceneFullController>()) {
                       card->setTags({"dusk"});
                       card->toAddTags();
                   }
               });
        QTest::newRow("tags page: a new tag")
            << "/universal-input-page" << QVariantMap()
            << Opener([] {
                   // The page is opened here with a real list of texts, the form in which it also
                   // hands its tags back.
                   nav()->toNamed("/create-card-tag", QVariantMap{{"current_card_tags", QStringList{"sea"}}});
                   if (auto *tags = top<CreateCardTagController>())
                       tags->addNewCatogory();
               });
        QTest::newRow("role storyline: partition")
            << "/story-line-subregion" << QVariantMap()
            << Opener([roleStoryline] {
                   if (CreateStoryLineController *line = roleStoryline())
                       line->toStoryLineSubregion();
               });
        QTest::newRow("partitions page: a new partition")
            << "/universal-input-page" << QVariantMap()
            << Opener([] {
                   nav()->toNamed("/story-line-subregion");
                   if (auto *partitions = top<StoryLineSubregionController>())
                       partitions->addNewCatogory();
               });
        QTest::newRow("role storyline: a detail")
            << "/universal-input-page" << QVariantMap()
            << Opener([roleStoryline] {
                   if (CreateStoryLineController *line = roleStoryline())
                       line->toEditContent("age");
               });
        QTest::newRow("role storyline: free text")
            << "/universal-input-page" << QVariantMap()
            << Opener([roleStoryline] {
                   if (CreateStoryLineController *line = roleStoryline())
                       line->toEditHighModelContent();
               });
        QTest::newRow("role storyline: a world-book entry")
            << "/create-storyline-aibook-item" << QVariantMap{{"ai_key", ""}, {"ai_value", ""}}
            << Opener([roleStoryline] {
                   if (CreateStoryLineController *line = roleStoryline()) {
                       // An entry has to be added before one can be edited, since a new storyline
                       // has none at index 0. The new entry is empty, hence the two empty texts in
                       // the expected map: both keys must be there although they hold nothing yet.
                       line->addNewAiBookItem();
                       line->toEditAibookItem(0);
                   }
               });
        // The role picker serves several pages and learns from from_page_name where the choice has
        // to go back to. The rows that open it each expect their own page's route here: the
        // storyline editor, the scene's roles, the list of own roles or the chat's storyline list.
        QTest::newRow("role storyline: import a storyline")
            << "/create-scene-sl-slecterole" << QVariantMap{{"from_page_name", "/create-story-line"}}
            << Opener([roleStoryline] {
                   if (CreateStoryLineController *line = roleStoryline())
                       line->toSelectedStroyLine();
               });
        QTest::newRow("scene storyline: partition")
            << "/story-line-subregion" << QVariantMap()
            << Opener([sceneStoryline] {
                   if (CreateSceneStoryLineController *line = sceneStoryline())
                       line->toStoryLineSubregion();
               });
        QTest::newRow("scene storyline: a detail")
            << "/universal-input-page" << QVariantMap()
            << Opener([sceneStoryline] {
                   if (CreateSceneStoryLineController *line = sceneStoryline())
                       line->toEditContent("backStory");
               });
        QTest::newRow("scene role: a detail")
            << "/universal-input-page" << QVariantMap()
            << Opener([] {
                   nav()->toNamed("/create-scene-subroles",
                                  QVariantMap{{"create_scene_subrole_config",
                                               QVariantMap{{"sceneID", "10"}, {"storyLineIndex", "1"}, {"type", "create"}}}});
                   if (auto *role = top<CreatSceneSubRolesController>())
                       role->toEditContent("age");
               });
        // The page below is in mode edit, but a role added on it is new, so type must become
        // create. The scene's id, the storyline's index and the back route /scene-detail are
        // carried over from that page unchanged.
        QTest::newRow("scene roles: a new role")
            << "/create-scene-subroles"
            << QVariantMap{{"create_scene_subrole_config.type", "create"}, {"create_scene_subrole_config.sceneID", "10"},
                           {"create_scene_subrole_config.storyLineIndex", "1"},
                           {"create_scene_subrole_config.backRouteName", "/scene-detail"}}
            << Opener([addRoles] {
                   if (CreateSceneAddRolesController *roles = addRoles())
                       roles->toCreateRoles();
               });
        QTest::newRow("scene roles: a role from a storyline")
            << "/create-scene-sl-slecterole" << QVariantMap{{"from_page_name", "/create-scene-add-roles"}}
            << Opener([addRoles] {
                   if (CreateSceneAddRolesController *roles = addRoles())
                       roles->toSelecteRoleCallBack();
               });
        QTest::newRow("role picker: a role's storylines")
            << "/create-scene-sl-selecte-sl" << QVariantMap{{"from_page_name", "/create-story-line"}}
            << Opener([] {
                   nav()->toNamed("/create-scene-sl-slecterole",
                                  QVariantMap{{"from_page_name", "/create-story-line"}, {"from_page_name_botid", ""}});
                   auto *picker = top<CreateSceneSlSlecteroleController>();
                   if (!picker)
                       return;
                   // The own roles are asked for explicitly, and the first is opened once the list
                   // has rows. from_page_name must pass through the picker unchanged, so that the
                   // next page still knows who started the choice.
                   picker->getList();
                   if (QTest::qWaitFor([picker] { return picker->ownRoles()->rows()->count() > 0; }, 10000)) {
                       idle();
                       picker->getCommonRoleDetail(0);
                   }
               });
        QTest::newRow("own roles list: a new storyline")
            << "/create-story-line"
            << QVariantMap{{"create_storyLine_config.type", "create"}, {"create_storyLine_config.roleID", "10032"}}
            << Opener([] {
                   nav()->toNamed("/selecte-role-list-page");
                   if (auto *roles = top<SelecteRoleListPageController>())
                       roles->toCreateNewSl("10032");
               });
        // Unlike the storyline editor, this list also passes the id of the role that the storyline
        // is meant for, in from_page_name_botid.
        QTest::newRow("own roles list: from another storyline")
            << "/create-scene-sl-slecterole"
            << QVariantMap{{"from_page_name", "/selecte-role-list-page"}, {"from_page_name_botid", "10032"}}
            << Opener([] {
                   nav()->toNamed("/selecte-role-list-page");
                   if (auto *roles = top<SelecteRoleListPageController>())
                       roles->toSelectedRoles("10032");
               });
        // Copying an existing role opens the card in mode create, since the copy is a new role and
        // must not change the one it was taken from.
        QTest::newRow("roles to copy: a role")
            << "/creat-roles" << QVariantMap{{"create_role_config.type", "create"}}
            << Opener([] {
                   nav()->toNamed("/create-role-from-rolelist");
                   auto *roles = top<CreateRoleFromRoleListController>();
                   if (!roles)
                       return;
                   // The list is loaded here only if it is still empty after opening; the same
                   // steps are used for the user's own roles in the next row.
                   if (roles->pager()->rows()->count() == 0)
                       roles->pager()->refresh();
                   if (QTest::qWaitFor([roles] { return roles->pager()->rows()->count() > 0; }, 10000)) {
                       idle();
                       roles->itemClick(0);
                   }
               });
        QTest::newRow("my roles: a role")
            << "/custom-character-page" << QVariantMap{{"isSelf", true}}
            << Opener([] {
                   nav()->toNamed("/my-roles", QVariantMap{{"isSelf", true}, {"userId", signedIn()}});
                   auto *roles = top<MyRolesController>();
                   if (!roles)
                       return;
                   if (roles->pager()->rows()->count() == 0)
                       roles->pager()->refresh();
                   if (QTest::qWaitFor([roles] { return roles->pager()->rows()->count() > 0; }, 10000)) {
                       idle();
                       roles->itemClick(0);
                   }
               });
        // The page type addStoryline changes what a tap on a scene does. In the normal list it
        // opens the scene page, here it opens the storyline editor in mode create with /my-scenes
        // as the back route.
        QTest::newRow("scenes to add a storyline to: a scene")
            << "/create-scene-story-line"
            << QVariantMap{{"create_scene_storyLine_config.type", "create"}, {"create_scene_storyLine_config.backRouteName", "/my-scenes"}}
            << Opener([] {
                   nav()->toNamed("/my-scenes", QVariantMap{{"myscene_page_type", "addStoryline"}, {"isSelf", true}});
                   auto *scenes = top<MyScenesController>();
                   if (scenes && QTest::qWaitFor([scenes] { return scenes->pager()->rows()->count() > 0; }, 10000)) {
                       idle();
                       scenes->itemClick(0);
                   }
               });
        // Opens the preview of the first storyline of scene 10 and waits for its roles. If they do
        // not come, the controller is still returned, so the opener is tried anyway and the row
        // shows what it did.
        auto preview = [] {
            nav()->toNamed("/scene-storyline-priveiw",
                           QVariantMap{{"sceneStorylinePreviewItem", QVariantMap{{"Multi_ID", "10"}, {"Index", "1"}, {"Name", "Arrival"}}},
                                       {"preview_isSelf", true}});
            auto *p = top<SceneStorylinePriveiwController>();
            // Loaded once its roles show.
            if (p && QTest::qWaitFor([p] { return !p->roleRows().isEmpty(); }, 10000))
                idle();
            return p;
        };
        // The preview's item has the index under Index and the scene under Multi_ID. The target
        // must receive them as storyLineIndex and sceneID, so the row checks the renaming as well
        // as the values.
        QTest::newRow("scene storyline preview: roles")
            << "/create-scene-add-roles"
            << QVariantMap{{"CreateSceneAddRolesController.sceneID", "10"}, {"CreateSceneAddRolesController.storyLineIndex", "1"}}
            << Opener([preview] {
                   if (SceneStorylinePriveiwController *p = preview())
                       p->toEdidSLRoles();
               });
        QTest::newRow("scene storyline preview: picture")
            << "/image-preview" << QVariantMap{{"hero_Key", "SceneStorylinePriveiwController_bg"}}
            << Opener([preview] {
                   if (SceneStorylinePriveiwController *p = preview())
                       p->showImagePreview();
               });
        QTest::newRow("scene storyline preview: chat")
            << "/tn-chat-c2-c-user" << QVariantMap{{"id", "10"}, {"type", "scene"}}
            << Opener([preview] {
                   if (SceneStorylinePriveiwController *p = preview())
                       p->tochat();
               });
        // Scene 10 belongs to the signed-in user, so editing is open to this page. The back route
        // is the scene page itself, where the same editor opened from the chat settings expects
        // /root-tabbar.
        QTest::newRow("scene page, own scene: edit")
            << "/creat-scene_full"
            << QVariantMap{{"create_scene_config.type", "edit"}, {"create_scene_config.sceneID", "10"},
                           {"create_scene_config.backRouteName", "/scene-detail"}}
            << Opener([this] {
                   if (SceneDetailController *scene = openScene())
                       scene->toEditScene();
               });
        QTest::newRow("scene page, own scene: new storyline")
            << "/create-scene-story-line"
            << QVariantMap{{"create_scene_storyLine_config.type", "create"}, {"create_scene_storyLine_config.sceneID", "10"},
                           {"create_scene_storyLine_config.backRouteName", "/scene-detail"}}
            << Opener([this] {
                   if (SceneDetailController *scene = openScene())
                       scene->toCreateStoryline();
               });

        // The chat tools' own steps.
        QTest::newRow("AI chat, scene storyline panel: a storyline")
            << "/scene-detail" << QVariantMap{{"scene_detail_config.sceneID", "10"}}
            << Opener([this] {
                   TnChat2BotController *chat = openChat();
                   if (!chat)
                       return;
                   // The list is reached from the chat this time and not from the settings. A tap
                   // on a storyline then leads to the scene page, while the same list opened from
                   // the settings leads to the storyline editor.
                   chat->runPanelItem("storyline");
                   auto *list = top<ChatStorylinePageController>();
                   if (list && QTest::qWaitFor([list] { return !list->allStoryLines().isEmpty(); }, 10000)) {
                       idle();
                       list->itemClick(0);
                   }
               });
        QTest::newRow("chat storyline list, character: from another role's storyline")
            << "/create-scene-sl-slecterole"
            << QVariantMap{{"from_page_name", "/chat-storyline-page"}, {"from_page_name_botid", "10032"}}
            << Opener([this] {
                   if (auto *list = openList("bot", "10032", "Cinder")) {
                       list->create();
                       runSheetAction("add_from_existing_role_list");
                   }
               });
        // The longest chain of the table: settings, storyline list, sheet, role picker, scene
        // role. The editor must still receive role 10032, for which the storyline is made, and not
        // the scene role that was picked, and the list where the chain began as fromPageName.
        QTest::newRow("role picker from the chat storyline list: a scene role")
            << "/create-story-line"
            << QVariantMap{{"create_storyLine_config.type", "create"}, {"create_storyLine_config.roleID", "10032"},
                           {"create_storyLine_config.fromPageName", "/chat-storyline-page"}}
            << Opener([this] {
                   auto *list = openList("bot", "10032", "Cinder");
                   if (!list)
                       return;
                   list->create();
                   runSheetAction("add_from_existing_role_list");
                   auto *picker = top<CreateSceneSlSlecteroleController>();
                   if (!picker)
                       return;
                   // The scene roles are a list of their own beside the own roles, with their own
                   // request, so they are loaded here before the first is taken.
                   picker->getSeneRoles();
                   if (QTest::qWaitFor([picker] { return picker->sceneRoles()->rows()->count() > 0; }, 10000)) {
                       idle();
                       picker->getSeceneRoleDetail(0);
                   }
               });
        // Stores a save for character 10025 and then opens the list of saves, so that the list has
        // a row to tap on an account that had none.
        auto archiveList = [] {
            bool stored = false;
            // The flag is set by any answer, a refusal included. Whether the save is really there
            // shows only in the wait for the list's items further down.
            ChatToolsQueries::storeSave(2, "10025", "1", 0, "before the storm", nav(), [&stored](const TNRespones<> &) { stored = true; });
            if (!QTest::qWaitFor([&stored] { return stored; }, 10000)) {
                qWarning("the save was never stored");
                // The cast gives this return the same type as the one at the end. Without it the
                // lambda would return a null pointer constant in one place and a controller in the
                // other, and its type could not be worked out.
                return static_cast<TnArchivePageController *>(nullptr);
            }
            nav()->toNamed("/tn-archive-page",
                           QVariantMap{{"listType", "read"}, {"botID", "10025"}, {"type", "bot"}, {"isOfficial", false}, {"skin", "1"}});
            auto *saves = top<TnArchivePageController>();
            if (saves && QTest::qWaitFor([saves] { return !saves->archiveItems().isEmpty(); }, 10000))
                idle();
            return saves;
        };
        QTest::newRow("saves list: a save")
            << "/tn-archive-confirm-page" << QVariantMap{{"botID", "10025"}, {"type", "bot"}}
            << Opener([archiveList] {
                   if (TnArchivePageController *saves = archiveList())
                       saves->tapRow(0);
               });
        // With overwriting asked for but no save chosen, committing does not store anything yet;
        // it first opens the list in mode overWrite. The expected skin is not among the arguments
        // given here, so the page has to supply it.
        QTest::newRow("save page, overwrite: the saves to overwrite")
            << "/tn-archive-page" << QVariantMap{{"listType", "overWrite"}, {"botID", "10025"}, {"type", "bot"}, {"skin", "1"}}
            << Opener([] {
                   nav()->toNamed("/tn-archive-confirm-page",
                                  QVariantMap{{"isOverWrite", true}, {"botID", "10025"}, {"storyLineID", "1"}, {"type", "bot"},
                                              {"showname", "Wren"}, {"isOfficial", false}});
                   idle();
                   if (auto *confirm = top<TnArchiveConfirmPageController>())
                       confirm->onCommit();
               });
        QTest::newRow("AI chat: edit a message")
            << "/tn-edit-msg-page" << QVariantMap{{"botID", "10025"}, {"skin", "1"}}
            << Opener([] {
                   nav()->toNamed("/tn-chat-c2-c-user", QVariantMap{{"id", "10025"}, {"type", "bot"}, {"avatar", ""},
                                                                    {"showName", "Wren"}, {"lastMsgID", ""}});
                   auto *chat = top<TnChat2BotController>();
                   if (!chat || !QTest::qWaitFor([chat] { return chat->messageList()->count() > 0; }, 10000))
                       return;
                   idle();
                   // The message is named by its own id, taken from the first entry of the list.
                   // The list is known to hold one only because of the wait above.
                   chat->editHistory(chat->messageList()->at(0).msgID);
               });

        // The chats with people.
        QTest::newRow("chats tab: a person's chat")
            << "/tn-user-chat-page" << QVariantMap{{"id", "10005"}, {"type", "user"}, {"isFromChatListPage", true}}
            << Opener([chatListRow] {
                   // chatListRow returns an opener, and the second pair of brackets runs it at
                   // once. The friendship and the message have to be in place before, because the
                   // conversation list is read inside it.
                   if (friendsWithAda())
                       chatListRow("user", "10005")();
               });
        QTest::newRow("user profile, a friend: chat")
            << "/tn-user-chat-page" << QVariantMap{{"id", "10005"}, {"type", "user"}}
            << Opener([] {
                   if (!friendsWithAda())
                       return;
                   nav()->toNamed("/user-profile", QVariantMap{{"userID", "10005"}, {"isSelf", false}});
                   auto *profile = top<UserProfileController>();
                   // Both the profile and the friendship have to be known before the tap. Tapped
                   // too early, the page would take Ada for a stranger and open the friend
                   // request.
                   if (profile && QTest::qWaitFor([profile] { return profile->hasProfile() && profile->isFriend(); }, 10000)) {
                       idle();
                       profile->chatToUser();
                   }
               });
        QTest::newRow("chat settings, a person: profile")
            << "/user-profile" << QVariantMap{{"userID", "10005"}, {"isSelf", false}}
            << Opener([] {
                   nav()->toNamed("/chat-setting", QVariantMap{{"id", "10005"}, {"nick", "Ada"}, {"chatType", "user"}});
                   idle();
                   if (auto *settings = top<ChatSettingController>())
                       settings->rowTapped("profile");
               });

        // The builder's commits open the next step (these make records, so they come last).
        QTest::newRow("role card, created: its first storyline")
            << "/create-story-line" << QVariantMap{{"create_storyLine_config.type", "create"}}
            << Opener([roleCard] {
                   CreatRolesController *card = roleCard();
                   if (!card)
                       return;
                   // The card is filled in with a picture, a name, the two choices and an
                   // introduction before it is committed. The id of the new role is given by the
                   // service and differs from run to run, so only the mode of the next editor is
                   // expected.
                   card->setPickedAvatar(png());
                   card->setName("Marrow");
                   card->setClassifyIndex(1);
                   card->setBodyTypeIndex(1);
                   card->setIntro("A lamplighter.");
                   card->commit();
               });
        QTest::newRow("scene card, created: its first storyline")
            << "/create-scene-story-line" << QVariantMap{{"create_scene_storyLine_config.type", "create"}}
            << Opener([] {
                   nav()->toNamed("/creat-scene_full", QVariantMap{{"create_scene_config", QVariantMap{{"type", "create"}}}});
                   auto *card = top<CreateSceneFullController>();
                   if (!card)
                       return;
                   // The scene card follows the same path as the role card, with a background in
                   // place of the avatar. Here too the next editor opens in mode create, and the
                   // new scene's id is left unchecked.
                   card->setPickedBgImage(png());
                   card->setName("The Lock");
                   card->setBackClassifyIndex(1);
                   card->setThemeClassifyIndex(1);
                   card->setIntro("Water rises.");
                   card->commit();
               });
        // Goes through both pages of the storyline editor. The scene's id and the back route
        // /scene-detail are given once by the scene page and have to survive both pages and the
        // commit to reach the roles page.
        QTest::newRow("scene storyline, created from the scene page: its roles")
            << "/create-scene-add-roles"
            << QVariantMap{{"CreateSceneAddRolesController.type", "create"}, {"CreateSceneAddRolesController.sceneID", "10"},
                           {"CreateSceneAddRolesController.backRouteName", "/scene-detail"}}
            << Opener([this] {
                   SceneDetailController *scene = openScene();
                   if (!scene)
                       return;
                   scene->toCreateStoryline();
                   auto *line = top<CreateSceneStoryLineController>();
                   if (!line)
                       return;
                   line->setPickedBgImage(png());
                   line->setName("Nightfall");
                   line->setIntro("The dome opens.");
                   // This opens the second page, but the details and the commit still go to the
                   // first page's controller, which holds the storyline's data. line is therefore
                   // kept and not looked up again.
                   line->nextStepClicked();
                   for (const char *key : {"backStory", "worldview", "prologue"})
                       line->setDetailValue(QLatin1String(key), "Stars.");
                   line->commit();
               });

        // Pictures on their way to the cropper, the drafts box's error log.
        auto pictureFile = [] {
            // The folder is static, so the picture still exists when a page reads it after the
            // helper has returned, and it is removed when the program ends. Each call writes the
            // same bytes to the same path, so the calls do not disturb one another.
            static QTemporaryDir folder;
            const QString path = folder.filePath("picked.png");
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(png());
            return path;
        };
        QTest::newRow("edit profile: a new avatar")
            << "/tn-image-cropper-page" << QVariantMap{{"isAvator", true}, {"initAspectRatio", "1"}}
            << Opener([pictureFile] {
                   nav()->toNamed("/edit-profile");
                   if (auto *profile = top<EditProfileController>())
                       profile->imagePicked(QUrl::fromLocalFile(pictureFile()));
               });
        QTest::newRow("role card: a picked avatar")
            << "/tn-image-cropper-page" << QVariantMap{{"isAvator", true}, {"imageFormat", "png"}}
            << Opener([roleCard, pictureFile] {
                   const QString path = pictureFile();
                   // The file dialog is replaced by one that answers at once with the prepared
                   // path, since a test cannot use the system's dialog. It has to be in place
                   // before the avatar is tapped.
                   TNPicker::setBackend([path](TNPicker::Kind, std::function<void(const QString &)> answer) { answer(path); });
                   if (CreatRolesController *card = roleCard())
                       card->selectAvata();
                   TNPicker::setBackend({});
               });
        QTest::newRow("drafts box: the error log")
            << "/draftsbox-error-page" << QVariantMap{{"errorText", "disk I/O error"}}
            << Opener([] {
                   nav()->toNamed("/drafts-box");
                   auto *box = top<DraftsBoxController>();
                   if (!box)
                       return;
                   // The error is posted after the drafts box is open, because a notification
                   // reaches only those who are listening when it is sent. The row waits until the
                   // box holds the text, and the log page must receive it word for word.
                   TNNotifacationCenter::instance().postNotifacationWith(QString("disk I/O error"),
                                                                          NotificationNames::draftboxDatabaseError);
                   if (QTest::qWaitFor([box] { return !box->errorText().isEmpty(); }, 5000))
                       box->toViewLog();
               });
        // Signing out (and back in at once, for the rows after): the sign-in page, without its back icon.
        auto signedOutRow = [](std::function<void()> signOut) {
            // Signing in again is part of the opener, so the rows and tests after it find a
            // session. It is done only once the sign-in page is the current route; before that the
            // old session could still be closing and would take the new one with it.
            return Opener([signOut] {
                signOut();
                if (QTest::qWaitFor([] { return nav()->currentRoute() == QLatin1String("/quick-login"); }, 10000))
                    RoadSetup::signInAtTheService();
            });
        };
        QTest::newRow("settings: sign out")
            << "/quick-login" << QVariantMap{{"showBackIcon", false}}
            << signedOutRow([] {
                   nav()->toNamed("/settings");
                   if (auto *settings = top<SettingsController>()) {
                       // Signing out asks first. The question is confirmed only when it is
                       // showing, so the call cannot answer a dialog that is not there; without a
                       // confirmation the wait for the sign-in page runs out.
                       settings->logOutTip();
                       if (TNDialog::instance()->isShowing())
                           TNDialog::instance()->confirmTapped();
                   }
               });
        // Here the session is ended from the service's side, with no tap in the app. The result
        // has to be the same as for signing out, sign-in page and missing back icon included.
        QTest::newRow("messaging: signed in elsewhere")
            << "/quick-login" << QVariantMap{{"showBackIcon", false}}
            << signedOutRow([] { StandinControl::imKick("10001"); });

        // The openers in the view and sheet files, clicked.
        QTest::newRow("creation menu: a new scene (clicked)")
            << "/creat-scene_full" << QVariantMap{{"create_scene_config.type", "create"}}
            << Opener([] { clickIn("qrc:/Talvenor/ui/sheets/TNBottomSheetCreateRBT.qml", "createSceneRow"); });
        QTest::newRow("creation menu: a storyline for a scene (clicked)")
            << "/my-scenes" << QVariantMap{{"myscene_page_type", "addStoryline"}, {"isSelf", true}}
            << Opener([] { clickIn("qrc:/Talvenor/ui/sheets/TNBottomSheetCreateRBT.qml", "addStorylineToSceneRow"); });
        QTest::newRow("creation menu, second step: a character card (clicked)")
            << "/creat-roles" << QVariantMap{{"create_role_config.type", "create"}}
            << Opener([] { clickIn("qrc:/Talvenor/ui/sheets/CreateRoleSteptwo.qml", "createCharacterCardRow"); });
        QTest::newRow("settings: change password (clicked)")
            << "/forget-pwd" << QVariantMap{{"isChangePwd", true}}
            << Opener([] {
                   // The page is opened first only to have a live controller, which the separately
                   // loaded view is then given as its property. The cast to QObject puts it into
                   // the variant in the form QML takes for an object property.
                   nav()->toNamed("/settings");
                   if (auto *settings = top<SettingsController>())
                       clickIn("qrc:/Talvenor/Settings/home/SettingsView.qml", "rowChangePassword",
                               {{"controller", QVariant::fromValue(static_cast<QObject *>(settings))}});
               });

        // A purchase leads through the mall, a category and a product to the question that
        // confirms it. Each step that fails names itself in a warning, because the row would
        // otherwise report only the missing success page and not where the chain broke.
        QTest::newRow("mall product: bought")
            << "/tn-exchange-success" << QVariantMap{{"title", "100 free points"}, {"cost", "50"}}
            << Opener([] {
                   nav()->toNamed("/pointsmall");
                   auto *mall = top<PointsMallController>();
                   if (!mall || !QTest::qWaitFor([mall] { return mall->categories().size() >= 2; }, 10000)) {
                       qWarning("the mall's categories never came");
                       return;
                   }
                   mall->cellItemClick(0);
                   auto *second = top<PointsMallSecondController>();
                   if (!second || !QTest::qWaitFor([second] { return !second->listData().isEmpty(); }, 10000)) {
                       qWarning("the mall's products never came");
                       return;
                   }
                   second->cellItemClick(0);
                   auto *product = top<ProductoDetailController>();
                   // The product's page has to say that it can be bought before the tap, since the
                   // price and the user's points come from the service.
                   if (!product || !QTest::qWaitFor([product] { return product->canBuy(); }, 10000)) {
                       qWarning("the product never became buyable");
                       return;
                   }
                   idle();
                   // The purchase asks first, and its own question is the one confirmed. A question
                   // left by an earlier row's late answer is closed as between rows, and named.
                   if (TNDialog::instance()->isShowing()) {
                       qWarning("a question was open before the purchase: %s / %s", qPrintable(TNDialog::instance()->title()),
                                qPrintable(TNDialog::instance()->content()));
                       TNDialog::instance()->close();
                       idle();
                   }
                   product->exchangeClick();
                   // The question may come with a delay, so it is waited for and not just looked
                   // for. Confirming without it would do nothing, and the row would fail with no
                   // hint why.
                   if (!QTest::qWaitFor([] { return TNDialog::instance()->isShowing(); }, 5000)) {
                       qWarning("the purchase never asked");
                       return;
                   }
                   TNDialog::instance()->confirmTapped();
               });
        // The chat of scene 10 stays open beneath the character's page. The new chat must still be
        // that of character 10025, so an open chat of the same route may not be taken for the one
        // that was asked for.
        QTest::newRow("character page, another chat open: chat")
            << "/tn-chat-c2-c-user" << QVariantMap{{"id", "10025"}, {"type", "bot"}}
            << Opener([this] {
                   if (!openChat())
                       return;
                   CustomCharacterPageController *page = openCharacter("10025");
                   if (page && QTest::qWaitFor([page] { return page->visibleList()->count() > 0; }, 10000))
                       page->toChat();
               });
    }
    void openersKeepTheirTargetsContracts()
    {
        QFETCH(QString, route);
        QFETCH(QVariantMap, expected);
        QFETCH(Opener, opener);
        // The recorder runs the opener and compares what it recorded. The row's helpers return
        // quietly when a page or its data does not come, so such a failure shows here as a route
        // that was not opened.
        m_recorder.check(route, expected, opener);
    }

    // What a page hands back on closing is held to its route's declared result: a result of
    // another shape reaches its opener as a plain back, with the route named; one that keeps the
    // shape reaches it as it is.
    void resultsKeepTheirShape_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("kept");
        // The results come in pairs, one that fits the route's declared shape and one that does
        // not. kept says whether the value itself reaches the opener or an empty result takes its
        // place.
        QTest::newRow("input page: text") << "/universal-input-page" << QVariant("a line") << true;
        QTest::newRow("input page: a list") << "/universal-input-page" << QVariant(QVariantList{1}) << false;
        QTest::newRow("tags page: tag list") << "/create-card-tag" << QVariant(QStringList{"sea"}) << true;
        QTest::newRow("tags page: one text") << "/create-card-tag" << QVariant("sea") << false;
        QTest::newRow("world-book entry: both members")
            << "/create-storyline-aibook-item" << QVariant(QVariantMap{{"ai_key", "tide"}, {"ai_value", "high"}}) << true;
        // One of two members is right and the other is spelt aiValue. The whole result is dropped,
        // not only the wrong member, so the opener does not get half an entry.
        QTest::newRow("world-book entry: misspelt member")
            << "/create-storyline-aibook-item" << QVariant(QVariantMap{{"ai_key", "tide"}, {"aiValue", "high"}}) << false;
        QTest::newRow("friend policy: number") << "/setting-add-firend" << QVariant(2) << true;
        QTest::newRow("friend policy: text") << "/setting-add-firend" << QVariant("two") << false;
        QTest::newRow("custom theme: flag") << "/add-custom-theme" << QVariant(true) << true;
        // The number 1 would convert to true, yet it is refused where a flag is declared. The
        // shape is held to the kind of the value and not to what it could be converted to.
        QTest::newRow("custom theme: number") << "/add-custom-theme" << QVariant(1) << false;
        QTest::newRow("picture cropper: bytes") << "/tn-image-cropper-page" << QVariant(png()) << true;
        QTest::newRow("picture cropper: a path") << "/tn-image-cropper-page" << QVariant("/tmp/x.png") << false;
        // A route that declares no result hands back nothing, whatever its page returns.
        QTest::newRow("picture viewer: no result") << "/image-preview" << QVariant(true) << false;
    }
    void resultsKeepTheirShape()
    {
        QFETCH(QString, route);
        QFETCH(QVariant, result);
        QFETCH(bool, kept);
        const RouteEntry *entry = nav()->findRoute(route);
        QVERIFY(entry);
        // The list of shapes and the contract are two separate places, and they have to agree: a
        // shape is declared exactly when the contract names a result. A null shape is right only
        // for a route without one.
        QCOMPARE(RouteResults::shape(entry->view) != nullptr, !entry->contract.result.isEmpty());
        // The sample is the contract's least map. Three routes are given more fitting arguments
        // below, among them real picture bytes for the cropper, so that their pages open with
        // something they can work on.
        QVariantMap arguments = entry->contract.sample();
        if (route == QLatin1String("/universal-input-page"))
            arguments = {{"UniversalConfig", QVariantMap{{"limit", 100}, {"title", "t"}}}};
        if (route == QLatin1String("/tn-image-cropper-page"))
            arguments = {{"orignImage", png()}};
        if (route == QLatin1String("/image-preview"))
            arguments = {{"image_Url", "https://x/a.png"}};
        // heard is needed beside received, because a dropped result arrives as an invalid variant,
        // which is also what received holds before anything happens. Without the flag, a callback
        // that was not called would pass as a dropped result.
        bool heard = false;
        QVariant received;
        // The callback writes to local variables by reference, which works because the page is
        // closed again before this function ends. A result of 0 means the open was refused, and
        // the row stops here.
        QVERIFY(nav()->toNamed(route, arguments, [&](const QVariant &value) { heard = true; received = value; }, this));
        idle();
        // The warning is announced only for results that have to be dropped, and before the page
        // closes. A kept result that caused it would show it in the log as an unannounced message.
        if (!kept)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(route) + " closed with a result .*"));
        QVERIFY(nav()->back(result));
        QVERIFY(heard);
        // For a dropped result the opener must see exactly what a plain back gives, an invalid
        // variant, and not an empty text or an empty list.
        QCOMPARE(received, kept ? result : QVariant());
    }

    // Every route whose contract names a result declares its shape, and only those.
    void everyResultIsDeclared()
    {
        for (const RouteEntry &entry : nav()->routes()) {
            if (!entry.contract.declared)
                continue;
            // Both directions are checked in one comparison: a contract that names a result
            // without a shape fails, and so does a shape without a named result. The route's name
            // is printed, since the loop would not show which one it was.
            QVERIFY2((RouteResults::shape(entry.view) != nullptr) == !entry.contract.result.isEmpty(), qPrintable(entry.name));
        }
    }

    // The openers that bring an open page back (the square's scene opener) hold the new map to the
    // page's contract as an open does: the page shows the new scene, and a map that breaks the
    // contract leaves it as it was, with the route named.
    void reusedPagesKeepTheirContracts()
    {
        nav()->toNamed("/scene-detail", QVariantMap{{"scene_detail_config", QVariantMap{{"sceneID", "10"}}}});
        auto *scene = top<SceneDetailController>();
        QVERIFY(scene);
        // The page needs its first scene before it can be shown to change to another. The wait is
        // longer than the macro's usual five seconds because the scene comes from the service.
        QTRY_VERIFY_WITH_TIMEOUT(scene->sceneLoaded(), 10000);
        idle();
        // A second page is put on top, so the scene page is open but not current. Opening scene 11
        // now has to bring it back and not push another one.
        nav()->toNamed("/user-profile", QVariantMap{{"userID", "10002"}});
        DiscoveryNavigation::openScene(QVariantMap{{"Multi_ID", "11"}});
        QCOMPARE(nav()->currentRoute(), QString("/scene-detail"));
        // The same pointer proves that the old page was used again; a new page would have a
        // controller of its own. The next line shows that it changed from scene 10 to scene 11,
        // read from the row's Multi_ID.
        QCOMPARE(top<SceneDetailController>(), scene);
        QCOMPARE(scene->sceneID(), QString("11"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Route /scene-detail re-read against its contract: .*sceneId"));
        // The member is spelt sceneId and not sceneID, so the map breaks the contract. The page
        // must stay at 11; a 12 would mean that it read the map in spite of the fault.
        scene->reloadWithNewArgs(QVariantMap{{"scene_detail_config", QVariantMap{{"sceneId", "12"}}}});
        QCOMPARE(scene->sceneID(), QString("11"));
        idle();
    }

    // Every route that reads arguments is reachable by name with the least map its contract
    // takes, and opens its own screen.
    void everyDeclaredRouteOpensByName()
    {
        int declared = 0;
        QSet<QString> seen;
        for (const RouteEntry &entry : nav()->routes()) {
            // Routes without a contract are passed over, and a name that is listed more than once
            // is counted once. Otherwise the number of declared routes would be too high for the
            // comparison at the end.
            if (!entry.contract.declared || seen.contains(entry.name))
                continue;
            seen.insert(entry.name);
            ++declared;
            // An empty view address means that the route would show the placeholder and not a
            // screen of its own.
            QVERIFY2(!entry.viewUrl.isEmpty(), qPrintable(entry.name + " opens the placeholder"));
            // The contract's own least map has to pass its own check. resultsKeepTheirShape opens
            // pages with this map, so a contract that contradicts itself would fail there with a
            // less direct message.
            QVERIFY2(entry.contract.check(entry.contract.sample()).isEmpty(), qPrintable(entry.name));
        }
        // The totals come from the openers run earlier and are for the reader of the log. The size
        // is cast to int because the format expects one and Qt's containers may count in a wider
        // type.
        qInfo("%d openers checked, over %d routes; %d routes declare a contract", m_recorder.openers, int(m_recorder.routesCovered.size()),
              declared);
        // The covered routes are a part of the declared ones, so they cannot be more. When this
        // slot is run alone nothing has been covered yet, and the check holds with zero.
        QVERIFY(declared >= m_recorder.routesCovered.size());
    }
};

// Makes the main function and the application object, which the windows of clickIn need before
// they can be created. The .moc include has to follow because the class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_MAIN(TestRouteContracts)
#include "tst_route_contracts.moc"
