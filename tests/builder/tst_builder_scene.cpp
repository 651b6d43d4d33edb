// Scenes in the builder, driven through their controllers against the stand-in: a scene card, its
// storyline with the details, the roles page with new, copied, edited, moved and removed roles,
// the commit of the whole role list, the preview and the start of the scene chat; a role list that
// did not load whole is never committed; drafts of both storyline pages share one row.
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "app/service_wiring.h"
#include "features/builder/creat_scene_full/create_scene_full_controller.h"
#include "features/builder/creat_scene_subroles/creat_scene_subroles_controller.h"
#include "features/builder/create_scene_add_roles/create_scene_add_roles_controller.h"
#include "features/builder/create_scene_sl_slecterole/create_scene_sl_slecterole_controller.h"
#include "features/builder/create_scene_story_line/create_scene_story_line_controller.h"
#include "features/builder/scene_storyline_priveiw/scene_storyline_priveiw_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/database_service.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

namespace {
// Makes a picture in memory, encoded as PNG, the form in which the controllers take a picked
// picture here. The buffer has to be open for writing before save() can use it.
QByteArray png(QColor colour)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString text(const QString &key)
{
    return LanguageConfig::translate(key);
}

Navigator *nav()
{
    return Navigator::instance();
}

// Opens a page and fetches its controller. The look-up follows at once, without a wait, so the
// controller has to be registered by the time toNamed() returns.
template <typename C>
C *openPage(const QString &route, const QVariantMap &arguments)
{
    nav()->toNamed(route, arguments);
    return Registry::instance().find<C>();
}

// The body of the newest logged request of that type, or an empty object when there is none. Scene
// cards, storylines and role lists all go out as create_AI_Multi_Scene, so call this right after
// waiting for the commit in question and tell them apart by createType.
QJsonObject lastRequest(const QString &type)
{
    const QJsonArray log = StandinControl::requests(type);
    return log.isEmpty() ? QJsonObject() : log.last().toObject().value("request").toObject();
}

QJsonObject scenes()
{
    return StandinControl::store().value("aichat").toObject().value("scenes").toObject();
}

// The index is the object's key in text form, "1" for the first storyline. An unknown scene or
// index gives an empty object.
QJsonObject storedLine(const QString &sceneId, const QString &index)
{
    return scenes().value(sceneId).toObject().value("storylines").toObject().value(index).toObject();
}

// Botlist is kept as text that holds a JSON array of role IDs, so it is parsed a second time here.
// An empty result can mean no roles as well as no such storyline.
QVariantList botlistOf(const QString &sceneId, const QString &index)
{
    return QJsonDocument::fromJson(storedLine(sceneId, index).value("Botlist").toString().toUtf8()).array().toVariantList();
}

void waitIdle()
{
    QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
}

// Writes a role through the role editor opened from the roles page and hands it back.
void writeRole(const QString &name, QColor colour)
{
    // The caller has to have opened the editor, from the sheet or by toCreateRoles(); this only
    // waits for it.
    QTRY_COMPARE(nav()->currentRoute(), QString("/create-scene-subroles"));
    auto *editor = Registry::instance().find<CreatSceneSubRolesController>();
    QVERIFY(editor);
    editor->setPickedAvatar(png(colour));
    editor->setName(name);
    editor->setIntro(name + QStringLiteral(" takes the night ferry"));
    // The first commit only leads to the detail page and does so at once, hence the plain
    // QCOMPARE; the second hands the role to the roles page.
    editor->commit();
    QCOMPARE(nav()->currentRoute(), QString("/create_scene_roles_fill-info"));
    for (const char *key : {"age", "gendercontent", "race", "intro", "background"})
        editor->setDetailValue(key, QStringLiteral("%1 of %2").arg(key, name));
    editor->nextStepCommit();
    QTRY_COMPARE(nav()->currentRoute(), QString("/create-scene-add-roles"));
}
}

// The tests run in the order of declaration, and one leans on another:
// aPartialRoleLoadIsNeverCommitted uses the scene left by aSceneFromCardToChat. The store is reset
// once, before the first test, so scenes add up through the run and their number is compared with
// an earlier count, not with a fixed one.
class TestBuilderScene : public QObject
{
    Q_OBJECT
    // The scene the first test makes, with a storyline of three roles.
    QString m_sceneId;
private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        // The wiring comes before the login, whose success also has to bring the local database
        // open: init() and the draft test work on it.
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
        // The drafts go here and not in cleanup(), which a test may call halfway and still find
        // its drafts.
        TNDatabaseService::instance()->clean();
        StandinControl::clearFaults();
    }

    // Brings the app back to the bare root page: dialog, then sheets, then pages, then any load
    // still running. Two tests also call it themselves between their parts; it leaves drafts,
    // stored data and the request log as they are.
    void cleanup()
    {
        StandinControl::clearFaults();
        if (TNDialog::instance()->isShowing())
            TNDialog::instance()->close();
        while (TNbottomsheet::instance()->count() > 0)
            TNbottomsheet::instance()->dismiss(TNbottomsheet::instance()->sheetAt(0).value("sheetId").toInt());
        while (nav()->depth() > 1)
            nav()->back();
        waitIdle();
    }

    // Takes one scene from an empty card to a running chat; each part works on what the one before
    // stored. The create_AI_Multi_Scene requests differ by createType: 1 makes the card, 2 the
    // storyline, 4 sends the role list; 3, seen in the next test, changes a card.
    void aSceneFromCardToChat()
    {
        const int scenesBefore = scenes().size();
        auto *card = openPage<CreateSceneFullController>("/creat-scene_full", {{"create_scene_config", QVariantMap{{"type", "create"}}}});
        QVERIFY(card);
        QCOMPARE(card->backClassifyName(), QString("--"));
        QCOMPARE(card->themeClassifyName(), QString("--"));
        // The checks in the order of the form.
        card->commit();
        // commit() stops at the first field that is missing and names it in a toast. The form is
        // filled one field at a time, so each commit gets one check further: picture, name, class,
        // theme, intro.
        QCOMPARE(TNToast::instance()->lastText(), text("please_upload_avatar"));
        card->setPickedBgImage(png(Qt::darkBlue));
        // Three spaces count as no name, although a real name is later sent with its outer spaces
        // kept.
        card->setName("   ");
        card->commit();
        QCOMPARE(TNToast::instance()->lastText(), text("name") + text("isEmpty"));
        card->setName(" Night Ferry ");
        card->commit();
        QCOMPARE(TNToast::instance()->lastText(), text("scene_background_type_missing"));
        // The first argument picks the list, 0 for the background class and 1 for the theme; the
        // second is the position in it. Position 0 has to satisfy the check, so it must not be
        // confused with nothing chosen.
        card->pickerConfirmed(0, 0);
        card->commit();
        QCOMPARE(TNToast::instance()->lastText(), text("Theme") + text("isEmpty"));
        card->pickerConfirmed(1, 0);
        card->commit();
        QCOMPARE(TNToast::instance()->lastText(), text("set_scene_information_card_information") + text("isEmpty"));
        card->setIntro("The last ferry of the night.");
        card->setTags({"night"});
        card->commit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-scene-story-line"), 10000);
        const QJsonObject sentCard = lastRequest("create_AI_Multi_Scene");
        QCOMPARE(sentCard.value("createType").toInt(), 1);
        // Position 0 of both lists is a choice, sent as "0"; the name goes as typed.
        QCOMPARE(sentCard.value("classify1").toString(), QString("0"));
        QCOMPARE(sentCard.value("classify2").toString(), QString("0"));
        QCOMPARE(sentCard.value("name").toString(), QString(" Night Ferry "));
        QCOMPARE(sentCard.value("tag").toArray(), QJsonArray({"night"}));
        // A new card has no ID to send; the service gives it one, which the card's model holds
        // after the answer.
        QVERIFY(sentCard.value("botID").isNull());
        QCOMPARE(scenes().size(), scenesBefore + 1);
        const QString sceneId = card->sceneCardModel().botID;
        QVERIFY(scenes().contains(sceneId));
        m_sceneId = sceneId;

        // The storyline: basics, then the details.
        auto *story = Registry::instance().find<CreateSceneStoryLineController>();
        QVERIFY(story);
        QCOMPARE(story->partition(), text("defaultPartition"));
        story->nextStepClicked();
        QCOMPARE(TNToast::instance()->lastText(), text("please_upload_avatar"));
        story->setPickedBgImage(png(Qt::darkGreen));
        story->setName("Crossing");
        story->setIntro("Fog over the water");
        // A blank order is accepted and goes out as "1", as the sent request shows below.
        story->setOrder("  ");
        story->nextStepClicked();
        QCOMPARE(nav()->currentRoute(), QString("/create_scene_sl_fill-info"));
        // Three rows while the advanced part is closed, five when it is open. Only the first three
        // have to be filled: the commit below passes with the other two left blank.
        QCOMPARE(story->detailRows().size(), 3);
        story->openOrClose();
        QCOMPARE(story->detailRows().size(), 5);
        story->commit();
        QCOMPARE(TNToast::instance()->lastText(), text("requiredFieldEmpty"));
        story->setDetailValue("backStory", "A storm is coming");
        story->setDetailValue("worldview", "Islands joined by ferries");
        story->setDetailValue("prologue", "The horn sounds.");
        story->commit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-scene-add-roles"), 10000);
        // Both editor pages and the card are gone; the roles page stands on the tabs.
        QCOMPARE(nav()->routeStack(), (QStringList{"/root-tabbar", "/create-scene-add-roles"}));
        const QJsonObject sentLine = lastRequest("create_AI_Multi_Scene");
        QCOMPARE(sentLine.value("createType").toInt(), 2);
        QCOMPARE(sentLine.value("botID").toString(), sceneId);
        QCOMPARE(sentLine.value("order").toString(), QString("1"));
        // An untouched optional row goes out as null, and botlist is left out altogether because a
        // new storyline has no roles yet.
        QVERIFY(sentLine.value("storyStyle").isNull());
        QVERIFY(!sentLine.contains("botlist"));

        // The roles page of the new storyline: two new roles, one from an own role's storyline.
        auto *roles = Registry::instance().find<CreateSceneAddRolesController>();
        QVERIFY(roles);
        // The page loads its storyline from the service by itself; commit() refuses until the role
        // list is known to be whole, so loadedWhole() is awaited before roles are added.
        QTRY_COMPARE_WITH_TIMEOUT(roles->storyName(), QString("Crossing"), 10000);
        QTRY_VERIFY(roles->loadedWhole());
        QCOMPARE(roles->config().storyLineIndex, QString("1"));
        QVERIFY(roles->config().backRouteName.isEmpty());
        QCOMPARE(roles->roleCount(), 0);
        roles->showAddRoleSheet();
        QCOMPARE(TNbottomsheet::instance()->count(), 1);
        TNbottomsheet::instance()->closeAndRun(TNbottomsheet::instance()->sheetAt(0).value("sheetId").toInt(), "createRole");
        QCOMPARE(TNbottomsheet::instance()->count(), 0);
        writeRole("Wren", Qt::red);
        roles->toCreateRoles();
        writeRole("Tam", Qt::yellow);
        // The record of an own role's storyline. AI_homeState holds two spaces, which count as
        // blank, so home falls back to AI_relation, "crew".
        const QJsonObject ownRecord{
            {"Bot_ID", "10025"}, {"indexID", 2}, {"Name", "Mira"}, {"Desc", "A sailor"},
            {"Avator", "https://img.talvenor.invalid/m.png"}, {"Gender", "0"},
            {"AI_Info", QJsonObject{{"AI_age", "23"}, {"AI_gender", "female"}, {"AI_race", "cat"}, {"AI_intro", "Quiet"},
                                    {"AI_backStory", "Sea"}, {"AI_relation", "crew"}, {"AI_homeState", "  "}}}};
        const auto ownLine = StorylineDetailInfoModel::fromJson(TNJsonUtil::fromQJson(ownRecord));
        QVERIFY(ownLine);
        roles->addRoleFromRolesStoryLine(*ownLine);
        QCOMPARE(roles->roleCount(), 3);
        // The copy drops the source's ID 10025 and so counts as a new role, but it keeps the
        // source's index, turned from the number 2 into text.
        QVERIFY(roles->roleList().at(2).botID.isEmpty());
        QCOMPARE(roles->roleList().at(2).indexID, QString("2"));
        QCOMPARE(roles->roleList().at(2).profile.value("home"), QString("crew"));
        // A role storyline's home state stands in for the relation; a copied scene role keeps its own.
        QJsonObject withHome = ownRecord;
        QJsonObject ai = withHome.value("AI_Info").toObject();
        ai.insert("AI_homeState", "harbour");
        withHome.insert("AI_Info", ai);
        const auto homeLine = StorylineDetailInfoModel::fromJson(TNJsonUtil::fromQJson(withHome));
        roles->addRoleFromRolesStoryLine(*homeLine);
        QCOMPARE(roles->roleList().at(3).profile.value("home"), QString("harbour"));
        roles->addSceneRoleCopy(SelectRoleConfig{true, *homeLine});
        QCOMPARE(roles->roleList().at(4).profile.value("home"), QString("crew"));
        QVERIFY(roles->roleList().at(4).botID.isEmpty());
        // The later position goes first; removing 3 first would shift the other copy down to 3.
        roles->removeRole(4);
        roles->removeRole(3);
        QCOMPARE(roles->roleCount(), 3);
        // Mira first, then Wren and Tam.
        roles->moveRole(2, -1);
        // The first move turned Wren, Tam, Mira into Wren, Mira, Tam; this one puts Mira at the
        // top.
        roles->moveRole(1, -1);
        QCOMPARE(roles->roleRows().value(0).toMap().value("name").toString(), QString("Mira"));
        QVERIFY(!roles->roleRows().value(0).toMap().value("up").toBool());
        QVERIFY(!roles->roleRows().value(2).toMap().value("down").toBool());
        roles->commit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/root-tabbar"), 10000);
        const QJsonObject sentRoles = lastRequest("create_AI_Multi_Scene");
        QCOMPARE(sentRoles.value("createType").toInt(), 4);
        const QJsonArray botlist = sentRoles.value("botlist").toArray();
        QCOMPARE(botlist.size(), 3);
        // The number of fields in the sent entry; a field added to or taken from the role's JSON
        // changes it.
        QCOMPARE(botlist.at(0).toObject().size(), 34);
        // Entry 1 is Wren, whose avatar was picked from bytes: it is flagged and carried in the
        // entry itself as an array.
        QCOMPARE(botlist.at(1).toObject().value("isUintAvatar").toBool(), true);
        QVERIFY(botlist.at(1).toObject().value("uintImage").isArray());
        const QVariantList ids = botlistOf(sceneId, "1");
        QCOMPARE(ids.size(), 3);
        const QJsonObject stored = StandinControl::store().value("aichat").toObject().value("roles").toObject();
        QStringList names;
        // Botlist holds IDs alone, so each is looked up in the stored roles to compare the order
        // by name.
        for (const QVariant &id : ids)
            names << stored.value(id.toString()).toObject().value("Name").toString();
        QCOMPARE(names, (QStringList{"Mira", "Wren", "Tam"}));

        // The preview lists the roles in that order and starts the scene chat on the storyline.
        auto *preview = openPage<SceneStorylinePriveiwController>(
            "/scene-storyline-priveiw",
            {{"sceneStorylinePreviewItem", QVariantMap{{"Multi_ID", sceneId}, {"Index", "1"}, {"Name", "Crossing"},
                                                       {"Desc", "Fog over the water"}, {"Bg", ""}}},
             {"preview_isSelf", true}});
        QVERIFY(preview);
        QTRY_COMPARE_WITH_TIMEOUT(preview->roleList().size(), 3, 10000);
        QCOMPARE(preview->roleList().at(0).name, QString("Mira"));
        QCOMPARE(preview->selectedRoleIntro(), QString("A sailor"));
        preview->selectRole(1);
        QCOMPARE(preview->selectedRoleIntro(), QString("Wren takes the night ferry"));
        QCOMPARE(preview->activeTimeText().size(), 11);
        // The owner's menu edits the storyline itself: the editor loads it from the service.
        preview->showOwnerMenu();
        QCOMPARE(TNbottomsheet::instance()->count(), 1);
        TNbottomsheet::instance()->closeAndRun(TNbottomsheet::instance()->sheetAt(0).value("sheetId").toInt(), "editStoryline");
        QTRY_COMPARE(nav()->currentRoute(), QString("/create-scene-story-line"));
        auto *edit = Registry::instance().find<CreateSceneStoryLineController>();
        QTRY_VERIFY_WITH_TIMEOUT(edit->formReady(), 10000);
        waitIdle();
        QVERIFY(edit->isEditMode());
        QCOMPARE(edit->name(), QString("Crossing"));
        QCOMPARE(edit->order(), QString("1"));
        QCOMPARE(edit->storyLineData().prologue, QString("The horn sounds."));
        nav()->back();
        preview->tochat();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/tn-chat-c2-c-user"), 10000);
        QCOMPARE(nav()->routeStack(), (QStringList{"/root-tabbar", "/tn-chat-c2-c-user"}));
        // The chat page is told what to open by its arguments, the kind and the ID of the scene;
        // the storyline is set by a separate request.
        const QVariantMap chat = nav()->argumentsOf(nav()->topPageId()).toMap();
        QCOMPARE(chat.value("type").toString(), QString("scene"));
        QCOMPARE(chat.value("id").toString(), sceneId);
        const QJsonObject set = lastRequest("set_AI_Chat_Storyline");
        QCOMPARE(set.value("editType").toInt(), 4);
        QCOMPARE(set.value("indexID").toString(), QString("1"));
    }

    // After its first commit the card holds the scene's ID and is in edit mode. The page is still
    // on the stack beneath the storyline page, so going back and committing again has to change
    // the same scene, not make a second one.
    void aSecondCardCommitChangesTheSceneItMade()
    {
        auto *card = openPage<CreateSceneFullController>("/creat-scene_full", {{"create_scene_config", QVariantMap{{"type", "create"}}}});
        card->setPickedBgImage(png(Qt::gray));
        card->setName("Harbour");
        card->pickerConfirmed(0, 2);
        card->pickerConfirmed(1, 3);
        card->setIntro("Boats at rest");
        card->commit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-scene-story-line"), 10000);
        const int count = scenes().size();
        const QString sceneId = card->sceneCardModel().botID;
        nav()->back();
        QVERIFY(card->isEditMode());
        card->setName("Harbour at dawn");
        card->commit();
        // A change returns to the page the editor came from.
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/root-tabbar"), 10000);
        QCOMPARE(TNToast::instance()->lastText(), text("saveSuccess"));
        const QJsonObject sent = lastRequest("create_AI_Multi_Scene");
        QCOMPARE(sent.value("createType").toInt(), 3);
        QCOMPARE(sent.value("botID").toString(), sceneId);
        QCOMPARE(scenes().size(), count);
        QCOMPARE(scenes().value(sceneId).toObject().value("Name").toString(), QString("Harbour at dawn"));
    }

    void aFailedCommitShowsItsOwnText()
    {
        auto *card = openPage<CreateSceneFullController>("/creat-scene_full", {{"create_scene_config", QVariantMap{{"type", "create"}}}});
        card->setPickedBgImage(png(Qt::gray));
        card->setName("Harbour");
        card->pickerConfirmed(0, 1);
        card->pickerConfirmed(1, 1);
        card->setIntro("Boats");
        // Answers the next create_AI_Multi_Scene once with code 1002 and a text of its own; that
        // text, not a general one, has to reach the toast.
        QVERIFY(StandinControl::fault("answer", "create_AI_Multi_Scene", "*",
                                      QJsonObject{{"body", QJsonObject{{"code", 1002}, {"error", "Scene refused"}}}, {"count", 1}}));
        card->commit();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), QString("Scene refused"), 10000);
        QCOMPARE(nav()->currentRoute(), QString("/creat-scene_full"));
        // Still in create mode and with the form as typed, so another commit would try again to
        // make the scene.
        QVERIFY(!card->isEditMode());
        QCOMPARE(card->name(), QString("Harbour"));
    }

    // Committing sends the whole role list, so a list that loaded only in part would drop the
    // missing roles from the storyline. Both the roles page and the storyline editor therefore
    // have to refuse.
    void aPartialRoleLoadIsNeverCommitted()
    {
        // A storyline of the demo user with two roles.
        const QJsonObject store = StandinControl::store().value("aichat").toObject();
        const QString sceneId = m_sceneId;
        QVERIFY2(!sceneId.isEmpty() && !botlistOf(sceneId, "1").isEmpty(), "the first test leaves a scene with roles");
        const QVariantList ids = botlistOf(sceneId, "1");
        const QString first = ids.first().toString();
        const QJsonObject firstRole = store.value("roles").toObject().value(first).toObject();
        // The answer holds one role of the three in Botlist and is given once, to the page opened
        // below.
        QVERIFY(StandinControl::fault("answer", "get_AI_Multi_Profile", "*",
                                      QJsonObject{{"body", QJsonObject{{"code", 200}, {"info", QJsonObject{{first, firstRole}}}}},
                                                  {"count", 1}}));
        // Emptied here, and not again in this test, so that the two checks for no
        // create_AI_Multi_Scene cover both halves.
        StandinControl::clearRequests();
        CreateSceneSubRoleConfig config;
        config.sceneID = sceneId;
        config.storyLineIndex = "1";
        auto *roles = openPage<CreateSceneAddRolesController>(
            "/create-scene-add-roles", {{"CreateSceneAddRolesController", QVariant::fromValue(config)}});
        QVERIFY(roles);
        // Waiting for the request first matters: before the load begins there is no overlay, and
        // waitIdle() would return too early.
        QTRY_VERIFY_WITH_TIMEOUT(!StandinControl::requests("get_AI_Multi_Profile").isEmpty(), 10000);
        waitIdle();
        QTRY_COMPARE(TNToast::instance()->lastText(), text("scene_roles_not_loaded"));
        QCOMPARE(roles->roleCount(), 1);
        QVERIFY(!roles->loadedWhole());
        // The refusal shows the same text as the failed load did, so only the counter proves that
        // commit() showed it anew.
        const int shown = TNToast::instance()->shownCount();
        roles->commit();
        QCOMPARE(TNToast::instance()->shownCount(), shown + 1);
        QCOMPARE(TNToast::instance()->lastText(), text("scene_roles_not_loaded"));
        QTest::qWait(300);
        QVERIFY(StandinControl::requests("create_AI_Multi_Scene").isEmpty());
        QCOMPARE(botlistOf(sceneId, "1"), ids);

        // An edit of the storyline itself sends its roles too: it refuses the same way.
        cleanup();
        // Set again, since the first one was used up by its count of 1 and cleanup() clears faults
        // as well.
        QVERIFY(StandinControl::fault("answer", "get_AI_Multi_Profile", "*",
                                      QJsonObject{{"body", QJsonObject{{"code", 200}, {"info", QJsonObject{{first, firstRole}}}}},
                                                  {"count", 1}}));
        auto *story = openPage<CreateSceneStoryLineController>(
            "/create-scene-story-line",
            {{"create_scene_storyLine_config", QVariantMap{{"type", "edit"}, {"sceneID", sceneId}, {"storyIndex", "1"}}}});
        QTRY_VERIFY_WITH_TIMEOUT(story->formReady(), 10000);
        waitIdle();
        story->nextStepClicked();
        QCOMPARE(nav()->currentRoute(), QString("/create_scene_sl_fill-info"));
        story->commit();
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), text("scene_roles_not_loaded"), 10000);
        QVERIFY(StandinControl::requests("create_AI_Multi_Scene").isEmpty());
        QCOMPARE(botlistOf(sceneId, "1"), ids);
    }

    // The editor works on a copy of the role: what is typed reaches the roles page only with
    // nextStepCommit(). Leaving by back() drops it.
    void editingARoleChangesTheListOnlyOnConfirm()
    {
        auto *card = openPage<CreateSceneFullController>("/creat-scene_full", {{"create_scene_config", QVariantMap{{"type", "create"}}}});
        card->setPickedBgImage(png(Qt::gray));
        card->setName("Quay");
        card->pickerConfirmed(0, 1);
        card->pickerConfirmed(1, 1);
        card->setIntro("Cranes");
        card->commit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-scene-story-line"), 10000);
        auto *story = Registry::instance().find<CreateSceneStoryLineController>();
        story->setPickedBgImage(png(Qt::gray));
        story->setName("Night shift");
        story->setIntro("Containers");
        story->nextStepClicked();
        for (const char *key : {"backStory", "worldview", "prologue"})
            story->setDetailValue(key, "text");
        story->commit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-scene-add-roles"), 10000);
        auto *roles = Registry::instance().find<CreateSceneAddRolesController>();
        QTRY_VERIFY_WITH_TIMEOUT(roles->loadedWhole(), 10000);
        roles->toCreateRoles();
        writeRole("Ola", Qt::blue);
        QCOMPARE(roles->roleCount(), 1);

        // Opened, renamed on the first page, left from the detail page: the list keeps its role.
        roles->roleItemClick(0);
        QTRY_COMPARE(nav()->currentRoute(), QString("/create-scene-subroles"));
        auto *editor = Registry::instance().find<CreatSceneSubRolesController>();
        QCOMPARE(editor->name(), QString("Ola"));
        QCOMPARE(editor->detailValue("age"), QString("age of Ola"));
        editor->setName("Olaf");
        editor->commit();
        QCOMPARE(nav()->currentRoute(), QString("/create_scene_roles_fill-info"));
        // A required row left blank stops the confirm.
        editor->setDetailValue("race", " ");
        editor->nextStepCommit();
        QCOMPARE(TNToast::instance()->lastText(), text("requiredFieldEmpty"));
        nav()->back();
        nav()->back();
        QCOMPARE(nav()->currentRoute(), QString("/create-scene-add-roles"));
        QCOMPARE(roles->roleList().at(0).name, QString("Ola"));

        // Confirmed, it takes the role's place.
        roles->roleItemClick(0);
        QTRY_COMPARE(nav()->currentRoute(), QString("/create-scene-subroles"));
        // Fetched again, because the page was opened anew and the earlier pointer belongs to the
        // one that was left.
        editor = Registry::instance().find<CreatSceneSubRolesController>();
        editor->setName("Olaf");
        editor->commit();
        // Passes the check for blank rows: the blank race was dropped with the abandoned edit, so
        // the row again holds "race of Ola".
        editor->nextStepCommit();
        QTRY_COMPARE(nav()->currentRoute(), QString("/create-scene-add-roles"));
        QCOMPARE(roles->roleCount(), 1);
        QCOMPARE(roles->roleList().at(0).name, QString("Olaf"));
        roles->removeRole(0);
        QCOMPARE(roles->roleCount(), 0);
        QVERIFY(roles->canAdd());
    }

    void bothStorylinePagesSaveOneDraft()
    {
        auto *story = openPage<CreateSceneStoryLineController>(
            "/create-scene-story-line", {{"create_scene_storyLine_config", QVariantMap{{"type", "create"}, {"sceneID", "7"}}}});
        story->setName("Draft line");
        story->setPickedBgImage(png(Qt::gray));
        story->saveToDraftbox();
        story->setIntro("More");
        story->nextStepClicked();
        QCOMPARE(nav()->currentRoute(), QString("/create_scene_sl_fill-info"));
        story->setDetailValue("worldview", "Islands");
        // The second save comes from the detail page and has to update the row written on the
        // first, carrying the fields of both pages.
        story->saveToDraftbox();
        const auto rows = TNDatabaseService::instance()->getAllDatas();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().type, 3);
        const CreateSceneSLData saved = CreateSceneSLData::fromJson(*TNJsonUtil::parse(rows.first().modelJson));
        QCOMPARE(saved.sceneID, QString("7"));
        QVERIFY(saved.botID.isNull());
        QCOMPARE(saved.worldview, QString("Islands"));
        // The draft holds the picked picture as bytes, flagged by isUintBgImage, while chatPic
        // stays empty.
        QCOMPARE(saved.chatPic, QString(""));
        QVERIFY(saved.isUintBgImage && saved.getUintImage());

        // A scene card saved twice is one row too.
        cleanup();
        auto *card = openPage<CreateSceneFullController>("/creat-scene_full", {{"create_scene_config", QVariantMap{{"type", "create"}}}});
        card->setName("Card draft");
        card->saveToDraftbox();
        card->setName("Card draft 2");
        card->saveToDraftbox();
        // One storyline and one card: cleanup() kept the earlier draft, and the second save of the
        // card replaced its first.
        QCOMPARE(TNDatabaseService::instance()->getAllDatas().size(), 2);
        const BuildSceneCardModel draft = BuildSceneCardModel::fromJson(
            *TNJsonUtil::parse(TNDatabaseService::instance()->getAllDatas().first().modelJson));
        QCOMPARE(draft.name, QString("Card draft 2"));
        // No class or theme chosen is kept as 999; reopened, both stay unpicked and the commit
        // asks for them.
        QCOMPARE(draft.classify1, QString("999"));
        QCOMPARE(draft.classify2, QString("999"));
        // Passed as a CreateSceneConfig where the other tests pass a map; the page takes both.
        CreateSceneConfig reopen;
        reopen.type = CreateStoryLineType::draftboxEdit;
        reopen.sceneCardModel = draft;
        cleanup();
        auto *again = openPage<CreateSceneFullController>("/creat-scene_full", {{"create_scene_config", QVariant::fromValue(reopen)}});
        QCOMPARE(again->name(), QString("Card draft 2"));
        QCOMPARE(again->backClassifyName(), QString("--"));
        // The index keeps 999 while the name reads "--", which is how an unpicked list is told
        // from position 0.
        QCOMPARE(again->themeClassifyIndex(), 999);
        QCOMPARE(again->themeClassifyName(), QString("--"));
    }
};

QTEST_MAIN(TestBuilderScene)
#include "tst_builder_scene.moc"
