// The roads that cross from one area into another, driven from the real opener through the real
// navigator into the real screen against the stand-in: editing a character and a scene from their
// chats' settings, editing and adding a scene storyline from a chat's storyline list, and a scene
// reached again through its author's profile. Each checks what the user would see: the record
// that was tapped, its ID in the first command, the page on top after the save and that page
// showing the change.
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QtTest>

#include "app/service_wiring.h"
#include "features/builder/creat_roles/creat_roles_controller.h"
#include "features/builder/creat_scene_full/create_scene_full_controller.h"
#include "features/builder/create_scene_add_roles/create_scene_add_roles_controller.h"
#include "features/builder/create_scene_story_line/create_scene_story_line_controller.h"
#include "features/builder/my_scenes/my_scenes_controller.h"
#include "features/chattools/chat_setting/chat_setting_controller.h"
#include "features/chattools/storyline/chat_storyline_page_controller.h"
#include "features/discovery/scene/scene_detail_controller.h"
#include "features/me/user_profile/user_profile_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/database_service.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

namespace {
Navigator *nav()
{
    return Navigator::instance();
}

template <typename C>
C *top()
{
    return qobject_cast<C *>(nav()->controllerOf(nav()->topPageId()));
}

QJsonArray requests(const QString &type)
{
    return StandinControl::requests(type);
}

QJsonObject lastRequest(const QString &type)
{
    const QJsonArray log = requests(type);
    return log.isEmpty() ? QJsonObject() : log.last().toObject().value("request").toObject();
}

QJsonObject aichat(const char *table)
{
    return StandinControl::store().value("aichat").toObject().value(QLatin1String(table)).toObject();
}

QByteArray png()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void waitIdle()
{
    QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
}

QStringList storylineNames(const ChatStorylinePageController *list)
{
    QStringList names;
    for (const BotData &line : list->allStoryLines())
        names.append(line.name);
    return names;
}
}

class TestCrossAreaRoads : public QObject
{
    Q_OBJECT

    ChatSettingController *openSettings(const QString &type, const QString &id, const QString &nick)
    {
        nav()->toNamed("/chat-setting", QVariantMap{{"id", id}, {"nick", nick}, {"avatar", ""}, {"chatType", type}});
        auto *settings = top<ChatSettingController>();
        if (!settings || !QTest::qWaitFor([settings] { return settings->isAuthor(); }, 10000))
            return nullptr;
        (void)QTest::qWaitFor([] { return !TNLoading::instance()->showing(); }, 10000);
        return settings;
    }

    ChatStorylinePageController *openSceneStorylines()
    {
        ChatSettingController *settings = openSettings("scene", "10", "The Observatory");
        if (!settings)
            return nullptr;
        settings->rowTapped("editStoryline");
        auto *list = top<ChatStorylinePageController>();
        if (!list || !QTest::qWaitFor([list] { return !list->allStoryLines().isEmpty(); }, 10000))
            return nullptr;
        (void)QTest::qWaitFor([] { return !TNLoading::instance()->showing(); }, 10000);
        return list;
    }

    // The details page holds the required texts (an edited storyline may lack some).
    static void fillDetails(CreateSceneStoryLineController *story)
    {
        for (const char *key : {"backStory", "worldview", "prologue"}) {
            if (story->storyLineData().detail(QLatin1String(key)).isEmpty())
                story->setDetailValue(QLatin1String(key), QStringLiteral("some ") + QLatin1String(key));
        }
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        ServiceWiring::connectSession();
        Userservice *session = Userservice::instance();
        session->userLogin("demo@talvenor.test", "talvenor-demo");
        QTRY_VERIFY2_WITH_TIMEOUT(session->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
        QTRY_VERIFY(TNDatabaseService::instance()->isOpen());
    }

    void init()
    {
        if (nav()->depth() == 0)
            nav()->pushPage("/root-tabbar", QString(), nullptr);
    }

    void cleanup()
    {
        if (TNDialog::instance()->isShowing())
            TNDialog::instance()->close();
        while (nav()->depth() > 1)
            nav()->back();
        waitIdle();
    }

    // A user-made character's chat settings, "editProfileCard": the card of that character,
    // loaded; the save changes it (no second character) and ends on the tabs.
    void characterEditedFromItsChatSettings()
    {
        ChatSettingController *settings = openSettings("bot", "10032", "Cinder");
        QVERIFY(settings);
        const int characters = aichat("characters").size();
        const int loadsBefore = requests("get_AI_Custom_Info").size();
        settings->rowTapped("editProfileCard");
        QCOMPARE(nav()->currentRoute(), QString("/creat-roles"));
        auto *editor = top<CreatRolesController>();
        QVERIFY(editor);
        QVERIFY(editor->isEditMode());
        QTRY_COMPARE_WITH_TIMEOUT(editor->name(), QString("Cinder"), 10000);
        QCOMPARE(requests("get_AI_Custom_Info").size(), loadsBefore + 1);
        QCOMPARE(lastRequest("get_AI_Custom_Info").value("getID").toVariant().toString(), QString("10032"));
        waitIdle();

        editor->setIntro("Cinder tends a frost garden.");
        editor->commit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/root-tabbar"), 10000);
        const QJsonObject sent = lastRequest("create_AI_Custom_Bot");
        QCOMPARE(sent.value("createType").toInt(), 3);
        QCOMPARE(aichat("characters").size(), characters);
        QCOMPARE(aichat("characters").value("10032").toObject().value("Desc").toString(),
                 QString("Cinder tends a frost garden."));
    }

    // The same from a scene chat's settings: that scene's card, changed in place.
    void sceneEditedFromItsChatSettings()
    {
        ChatSettingController *settings = openSettings("scene", "10", "The Observatory");
        QVERIFY(settings);
        const int scenes = aichat("scenes").size();
        settings->rowTapped("editProfileCard");
        QCOMPARE(nav()->currentRoute(), QString("/creat-scene_full"));
        auto *editor = top<CreateSceneFullController>();
        QVERIFY(editor);
        QVERIFY(editor->isEditMode());
        QTRY_COMPARE_WITH_TIMEOUT(editor->name(), QString("The Observatory"), 10000);
        QCOMPARE(lastRequest("get_AI_Multi_Info").value("getID").toVariant().toString(), QString("10"));
        waitIdle();

        editor->setIntro("Every guest hides two secrets.");
        editor->commit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/root-tabbar"), 10000);
        const QJsonObject sent = lastRequest("create_AI_Multi_Scene");
        QCOMPARE(sent.value("createType").toInt(), 3);
        QCOMPARE(sent.value("botID").toVariant().toString(), QString("10"));
        QCOMPARE(aichat("scenes").size(), scenes);
        QCOMPARE(aichat("scenes").value("10").toObject().value("Desc").toString(), QString("Every guest hides two secrets."));
    }

    // The list's new-storyline entry: an empty form; after the save the new storyline's roles page
    // stands on the list, and the list already shows the storyline.
    void sceneStorylineAddedFromTheChatList()
    {
        ChatStorylinePageController *list = openSceneStorylines();
        QVERIFY(list);
        const QStringList below = nav()->routeStack();
        list->create();
        QCOMPARE(nav()->currentRoute(), QString("/create-scene-story-line"));
        auto *story = top<CreateSceneStoryLineController>();
        QVERIFY(story);
        QVERIFY(!story->isEditMode());
        QVERIFY(story->name().isEmpty());
        QVERIFY(story->intro().isEmpty());
        story->setPickedBgImage(png());
        story->setName("Eclipse");
        story->setIntro("The dome goes dark.");
        story->nextStepClicked();
        QCOMPARE(nav()->currentRoute(), QString("/create_scene_sl_fill-info"));
        fillDetails(story);
        story->commit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->routeStack(), below + QStringList{"/create-scene-add-roles"}, 10000);
        const QJsonObject sent = lastRequest("create_AI_Multi_Scene");
        QCOMPARE(sent.value("createType").toInt(), 2);
        QCOMPARE(sent.value("botID").toVariant().toString(), QString("10"));
        QTRY_VERIFY_WITH_TIMEOUT(storylineNames(list).contains("Eclipse"), 10000);
        waitIdle();
        QVERIFY(nav()->back());
        QCOMPARE(nav()->currentRoute(), QString("/chat-storyline-page"));
    }

    // A scene chat's storyline list, a tapped storyline (not the first): that storyline is loaded and saved, and the
    // user comes back to the list, which shows the change.
    void sceneStorylineEditedFromTheChatList()
    {
        ChatStorylinePageController *list = openSceneStorylines();
        QVERIFY(list);
        // The storyline the previous road added (the seeded ones hold roles the stand-in would
        // not take back as they are).
        int row = -1;
        for (int i = 0; i < list->allStoryLines().size(); ++i)
            row = list->allStoryLines().at(i).name == QLatin1String("Eclipse") ? i : row;
        QVERIFY(row > 0);
        const BotData tapped = list->allStoryLines().at(row);
        const QStringList below = nav()->routeStack();
        list->itemClick(row);
        QCOMPARE(nav()->currentRoute(), QString("/create-scene-story-line"));
        auto *story = top<CreateSceneStoryLineController>();
        QVERIFY(story);
        QVERIFY(story->isEditMode());
        QTRY_VERIFY_WITH_TIMEOUT(story->formReady(), 10000);
        QCOMPARE(story->name(), tapped.name);
        const QJsonObject load = lastRequest("get_AI_Multi_Info");
        QCOMPARE(load.value("getType").toInt(), 2);
        QCOMPARE(load.value("getIndex").toVariant().toString(), tapped.index);
        waitIdle();

        const QString renamed = tapped.name + QStringLiteral(", revised");
        story->setName(renamed);
        story->nextStepClicked();
        // The details page is its own route, opened by name with its three arguments.
        QCOMPARE(nav()->currentRoute(), QString("/create_scene_sl_fill-info"));
        const QVariantMap handed = nav()->argumentsOf(nav()->topPageId()).toMap();
        QVERIFY(handed.contains("scene_story_line_fill_config"));
        QVERIFY(handed.contains("sceneStoryline_tempFillInfoMap"));
        QCOMPARE(handed.value("isScene").toBool(), true);
        fillDetails(story);
        story->commit();
        QTRY_VERIFY2_WITH_TIMEOUT(nav()->routeStack() == below, qPrintable(TNToast::instance()->lastText()), 10000);
        const QJsonObject sent = lastRequest("create_AI_Multi_Scene");
        QCOMPARE(sent.value("createType").toInt(), 4);
        QCOMPARE(sent.value("indexID").toVariant().toString(), tapped.index);
        QCOMPARE(sent.value("botID").toVariant().toString(), QString("10"));
        QTRY_VERIFY_WITH_TIMEOUT(storylineNames(list).contains(renamed), 10000);
    }

    // Scene S1, its author's profile, the author's scenes, scene S2: the page on top shows S2 and
    // acts on S2, while S1's page below keeps showing S1.
    void secondSceneReachedThroughItsAuthor()
    {
        nav()->toNamed("/scene-detail",
                       QVariantMap{{"scene_detail_config", QVariantMap{{"sceneID", "10"}, {"previewIsSelf", false}, {"type", "check"}}}});
        auto *first = top<SceneDetailController>();
        QVERIFY(first);
        QTRY_VERIFY_WITH_TIMEOUT(first->sceneLoaded(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!first->authorID().isEmpty(), 10000);
        waitIdle();
        first->toAuthorPage();
        auto *profile = top<UserProfileController>();
        QVERIFY(profile);
        waitIdle();
        profile->openScenes();
        auto *scenes = top<MyScenesController>();
        QVERIFY(scenes);
        QTRY_VERIFY_WITH_TIMEOUT(scenes->pager()->rows()->count() > 1, 10000);
        int other = -1;
        for (int i = 0; i < scenes->pager()->rows()->count(); ++i) {
            if (scenes->pager()->rows()->at(i).value("Multi_ID").toString() != QLatin1String("10")) {
                other = i;
                break;
            }
        }
        QVERIFY(other >= 0);
        const QString secondId = scenes->pager()->rows()->at(other).value("Multi_ID").toString();
        waitIdle();
        scenes->itemClick(other);
        QCOMPARE(nav()->currentRoute(), QString("/scene-detail"));
        auto *second = top<SceneDetailController>();
        QVERIFY(second);
        QVERIFY(second != first);
        QCOMPARE(second->sceneID(), secondId);
        QTRY_VERIFY_WITH_TIMEOUT(second->sceneLoaded(), 10000);
        QCOMPARE(lastRequest("get_AI_Multi_Info").value("getID").toVariant().toString(), secondId);
        QCOMPARE(first->sceneID(), QString("10"));
        QCOMPARE(Registry::instance().find<SceneDetailController>(), second);
        waitIdle();
    }
};

QTEST_MAIN(TestCrossAreaRoads)
#include "tst_cross_area_roads.moc"
