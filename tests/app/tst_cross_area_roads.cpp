// The roads that cross from one area into another, in the real window with the mouse and the
// keyboard against the stand-in: editing a character and a scene from their chats' settings,
// editing and adding a scene storyline from a chat's storyline list, and a scene reached again
// through its author's profile. Each road clicks the real opener controls and checks what the
// user would see: the record that was tapped, its ID in the first command, the page on top after
// the save and that page showing the change. No QML warning and no refused open may appear.
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "app/service_wiring.h"
#include "app/startup.h"
#include "features/builder/creat_roles/creat_roles_controller.h"
#include "features/builder/creat_scene_full/create_scene_full_controller.h"
#include "features/builder/create_scene_story_line/create_scene_story_line_controller.h"
#include "features/builder/my_scenes/my_scenes_controller.h"
#include "features/chattools/chat_setting/chat_setting_controller.h"
#include "features/chattools/storyline/chat_storyline_page_controller.h"
#include "features/discovery/scene/scene_detail_controller.h"
#include "models/scene_records.h"
#include "features/me/user_profile/user_profile_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/database_service.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_image_util.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

namespace {
// The warnings and errors of the run.
QStringList &g_messages = RoadWarnings::collected();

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

QStringList storylineNames(const ChatStorylinePageController *list)
{
    QStringList names;
    for (const BotData &line : list->allStoryLines())
        names.append(line.name);
    return names;
}
}

class TestCrossAreaRoads : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_stack = nullptr;
    QTemporaryDir m_files;

    QString route() const { return nav()->currentRoute(); }
    // The visible item of that name on the top page (the last one found).
    QQuickItem *named(const QString &name) const { return items(name).value(items(name).size() - 1); }

    bool onScreen(QQuickItem *target) const
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        return centre.y() > 0 && centre.y() < m_window->height() - 20;
    }
    // Turns the mouse wheel over the page until the item is in sight.
    void scrollTo(QQuickItem *target)
    {
        for (int i = 0; i < 40 && !onScreen(target); ++i) {
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            // At the page's edge, off the fields (a text area turns the wheel into its own text).
            const QPoint at(4, m_window->height() / 2);
            const int delta = centre.y() > m_window->height() / 2 ? -120 : 120;
            QWheelEvent wheel(at, m_window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // Each turn at its own time, as a real wheel's: a list takes turns stamped at one
            // instant as one.
            static ulong stamp = 1000;
            wheel.setTimestamp(stamp += 50);
            QCoreApplication::sendEvent(m_window, &wheel);
            QTest::qWait(30);
        }
        QTRY_VERIFY2(onScreen(target), qPrintable(target->objectName() + " not in sight"));
    }
    void click(const QString &name)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(named(name), qPrintable(name + " not shown on " + route()), 10000);
        QTRY_VERIFY(!m_stack->property("busy").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        QQuickItem *target = named(name);
        scrollTo(target);
        RoadWindow::tap(target);
    }
    // Types into a field; `replace` first selects what it holds, so the text takes its place.
    void type(const QString &field, const QString &text, bool replace = false)
    {
        click(field);
        QTRY_VERIFY(named(field) && named(field)->hasActiveFocus());
        if (replace)
            QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(m_window, Qt::Key_End, Qt::ControlModifier);
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }
    void waitRoute(const QString &name)
    {
        QTRY_COMPARE_WITH_TIMEOUT(route(), name, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        QTRY_VERIFY(!m_stack->property("busy").toBool());
        QTest::qWait(200);
    }
    void writeRow(const QString &row, const QString &text, const QString &page)
    {
        click(row);
        waitRoute("/universal-input-page");
        type("universalInputField", text, true);
        click("universalAck");
        waitRoute(page);
    }
    // The picture picker answers with a file; the cropper's frame is saved.
    void pickPicture(const QString &picker)
    {
        const QString back = route();
        click(picker);
        waitRoute("/tn-image-cropper-page");
        QObject *cropper = nav()->controllerOf(nav()->topPageId());
        QVERIFY(cropper);
        bool saved = false;
        QVERIFY(QMetaObject::invokeMethod(cropper, "save", Q_RETURN_ARG(bool, saved)));
        QVERIFY(saved);
        waitRoute(back);
    }

    // The start of a road: a chat's settings page as its chat opens it, on top of the tabs.
    ChatSettingController *openSettings(const QString &type, const QString &id, const QString &nick)
    {
        nav()->toNamed("/chat-setting", QVariantMap{{"id", id}, {"nick", nick}, {"avatar", ""}, {"chatType", type}});
        auto *settings = top<ChatSettingController>();
        if (!settings || !QTest::qWaitFor([settings] { return settings->isAuthor(); }, 10000))
            return nullptr;
        waitRoute("/chat-setting");
        return settings;
    }
    ChatStorylinePageController *openSceneStorylines()
    {
        if (!openSettings("scene", "10", "The Observatory"))
            return nullptr;
        click("chatSettingRow_editStoryline");
        waitRoute("/chat-storyline-page");
        auto *list = top<ChatStorylinePageController>();
        if (!list || !QTest::qWaitFor([list] { return !list->allStoryLines().isEmpty(); }, 10000))
            return nullptr;
        waitRoute("/chat-storyline-page");
        return list;
    }
    // The details the stand-in requires, typed on their input pages where the storyline lacks them.
    void fillDetails(CreateSceneStoryLineController *story)
    {
        for (const char *key : {"backStory", "worldview", "prologue"}) {
            if (story->storyLineData().detail(QLatin1String(key)).isEmpty())
                writeRow(QStringLiteral("sceneDetail_") + QLatin1String(key), QStringLiteral("some ") + QLatin1String(key),
                         "/create_scene_sl_fill-info");
        }
    }

    QStringList m_refusals;

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        RoadWarnings::collect();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        QImage picture(120, 160, QImage::Format_RGB32);
        picture.fill(QColor(30, 110, 120));
        const QString path = m_files.filePath("picked.png");
        QVERIFY(picture.save(path));
        TNPicker::setBackend([path](TNPicker::Kind, std::function<void(const QString &)> answer) { answer(path); });

        GlobalConfig::init();
        QVERIFY(RoadSetup::signInAtTheService());
        QTRY_VERIFY(TNDatabaseService::instance()->isOpen());

        m_engine = new QQmlApplicationEngine(this);
        QObject::connect(m_engine, &QQmlEngine::warnings, this, [](const QList<QQmlError> &errors) {
            for (const QQmlError &error : errors)
                g_messages.append(error.toString());
        });
        m_window = RoadSetup::startClientWindow(*m_engine);
        QVERIFY(m_window);
        attach(m_window);
        for (QQuickItem *item : m_window->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickStackView"))
                m_stack = item;
        }
        QVERIFY(m_stack);
        RoadSetup::atTheRootPage();
        connect(nav(), &Navigator::openRefused, this,
                [this](const QString &to, const QString &from, const QStringList &faults) {
                    m_refusals.append(to + " from " + from + ": " + faults.join("; "));
                });
        g_messages.clear();
    }

    void cleanupTestCase() { RoadWarnings::stop(); }

    void cleanup()
    {
        if (TNDialog::instance()->isShowing())
            TNDialog::instance()->close();
        while (nav()->depth() > 1)
            nav()->back();
        waitRoute("/root-tabbar");
        QVERIFY2(m_refusals.isEmpty(), qPrintable(m_refusals.join("\n")));
        const QString messages = g_messages.join("\n    ");
        g_messages.clear();
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
    }

    // A user-made character's chat settings, "editProfileCard": the card of that character,
    // loaded; the save changes it (no second character) and ends on the tabs.
    void characterEditedFromItsChatSettings()
    {
        QVERIFY(openSettings("bot", "10032", "Cinder"));
        const int characters = aichat("characters").size();
        const int loadsBefore = requests("get_AI_Custom_Info").size();
        click("chatSettingRow_editProfileCard");
        waitRoute("/creat-roles");
        auto *editor = top<CreatRolesController>();
        QVERIFY(editor);
        QVERIFY(editor->isEditMode());
        QTRY_COMPARE_WITH_TIMEOUT(editor->name(), QString("Cinder"), 10000);
        QCOMPARE(requests("get_AI_Custom_Info").size(), loadsBefore + 1);
        QCOMPARE(lastRequest("get_AI_Custom_Info").value("getID").toVariant().toString(), QString("10032"));
        // The loaded name is what the field shows.
        QTRY_COMPARE(named("roleNameField")->property("text").toString(), QString("Cinder"));

        type("roleIntroField", "Cinder tends a frost garden.", true);
        QCOMPARE(editor->intro(), QString("Cinder tends a frost garden."));
        click("confirmButton");
        waitRoute("/root-tabbar");
        const QJsonObject sent = lastRequest("create_AI_Custom_Bot");
        QCOMPARE(sent.value("createType").toInt(), 3);
        QCOMPARE(aichat("characters").size(), characters);
        QCOMPARE(aichat("characters").value("10032").toObject().value("Desc").toString(),
                 QString("Cinder tends a frost garden."));
    }

    // The same from a scene chat's settings: that scene's card, changed in place.
    void sceneEditedFromItsChatSettings()
    {
        QVERIFY(openSettings("scene", "10", "The Observatory"));
        const int scenes = aichat("scenes").size();
        click("chatSettingRow_editProfileCard");
        waitRoute("/creat-scene_full");
        auto *editor = top<CreateSceneFullController>();
        QVERIFY(editor);
        QVERIFY(editor->isEditMode());
        QTRY_COMPARE_WITH_TIMEOUT(editor->name(), QString("The Observatory"), 10000);
        QCOMPARE(lastRequest("get_AI_Multi_Info").value("getID").toVariant().toString(), QString("10"));
        QTRY_COMPARE(named("sceneNameField")->property("text").toString(), QString("The Observatory"));

        type("sceneIntroField", "Every guest hides two secrets.", true);
        click("confirmButton");
        waitRoute("/root-tabbar");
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
        click("storylineCreate");
        waitRoute("/create-scene-story-line");
        auto *story = top<CreateSceneStoryLineController>();
        QVERIFY(story);
        QVERIFY(!story->isEditMode());
        QVERIFY(story->name().isEmpty());
        QVERIFY(story->intro().isEmpty());
        pickPicture("sceneStoryBackgroundPicker");
        type("sceneStoryNameField", "Eclipse");
        type("sceneStoryIntroField", "The dome goes dark.");
        click("nextStepButton");
        waitRoute("/create_scene_sl_fill-info");
        fillDetails(story);
        click("sceneStoryCommitButton");
        QTRY_VERIFY2_WITH_TIMEOUT(nav()->routeStack() == below + QStringList{"/create-scene-add-roles"},
                                  qPrintable(nav()->routeStack().join(' ') + " " + TNToast::instance()->lastText()), 10000);
        const QJsonObject sent = lastRequest("create_AI_Multi_Scene");
        QCOMPARE(sent.value("createType").toInt(), 2);
        QCOMPARE(sent.value("botID").toVariant().toString(), QString("10"));
        QTRY_VERIFY_WITH_TIMEOUT(storylineNames(list).contains("Eclipse"), 10000);
        waitRoute("/create-scene-add-roles");
        escape();
        waitRoute("/chat-storyline-page");
        QTRY_VERIFY(!items("storylineCard_" + QString::number(storylineNames(list).indexOf("Eclipse"))).isEmpty());
    }

    // A scene chat's storyline list, a tapped storyline: that storyline is loaded and saved, and
    // the user comes back to the list, which shows the change. The seeded first storyline (it
    // holds roles) and the one the previous road added (not the first row).
    void sceneStorylineEditedFromTheChatList_data()
    {
        QTest::addColumn<QString>("storyline");
        QTest::newRow("seeded, with roles") << "Arrival";
        QTest::newRow("added, not the first") << "Eclipse";
    }
    void sceneStorylineEditedFromTheChatList()
    {
        QFETCH(QString, storyline);
        ChatStorylinePageController *list = openSceneStorylines();
        QVERIFY(list);
        const int row = storylineNames(list).indexOf(storyline);
        QVERIFY2(row >= 0, qPrintable(storylineNames(list).join(", ")));
        const BotData tapped = list->allStoryLines().at(row);
        const QStringList below = nav()->routeStack();
        click("storylineCard_" + QString::number(row));
        waitRoute("/create-scene-story-line");
        auto *story = top<CreateSceneStoryLineController>();
        QVERIFY(story);
        QVERIFY(story->isEditMode());
        QTRY_VERIFY_WITH_TIMEOUT(story->formReady(), 10000);
        QCOMPARE(story->name(), tapped.name);
        QTRY_COMPARE(named("sceneStoryNameField")->property("text").toString(), tapped.name);
        const QJsonObject load = lastRequest("get_AI_Multi_Info");
        QCOMPARE(load.value("getType").toInt(), 2);
        QCOMPARE(load.value("getIndex").toVariant().toString(), tapped.index);

        const QString renamed = tapped.name + QStringLiteral(", revised");
        type("sceneStoryNameField", ", revised");
        QCOMPARE(story->name(), renamed);
        click("nextStepButton");
        // The details page is its own route, opened by name with its three arguments.
        waitRoute("/create_scene_sl_fill-info");
        const QVariantMap handed = nav()->argumentsOf(nav()->topPageId()).toMap();
        QVERIFY(handed.contains("scene_story_line_fill_config"));
        QVERIFY(handed.contains("sceneStoryline_tempFillInfoMap"));
        QCOMPARE(handed.value("isScene").toBool(), true);
        fillDetails(story);
        click("sceneStoryCommitButton");
        QTRY_VERIFY2_WITH_TIMEOUT(nav()->routeStack() == below, qPrintable(TNToast::instance()->lastText()), 10000);
        const QJsonObject sent = lastRequest("create_AI_Multi_Scene");
        QCOMPARE(sent.value("createType").toInt(), 4);
        QCOMPARE(sent.value("indexID").toVariant().toString(), tapped.index);
        QCOMPARE(sent.value("botID").toVariant().toString(), QString("10"));
        QTRY_VERIFY_WITH_TIMEOUT(storylineNames(list).contains(renamed), 10000);
        QCOMPARE(aichat("scenes").value("10").toObject().value("storylines").toObject().value(tapped.index).toObject()
                     .value("Name").toString(), renamed);
        waitRoute("/chat-storyline-page");
    }

    // One's own scene reached from outside the builder (opened as a chat's storyline list opens it
    // for the scene's author), its menu's "edit": after the save the user is back on that scene's
    // page, which shows the change, not on the tabs with every page closed.
    void ownSceneEditedFromItsPage()
    {
        nav()->toNamed("/scene-detail", SceneDetailConfig{"10", true}.arguments());
        auto *scene = top<SceneDetailController>();
        QVERIFY(scene);
        QTRY_VERIFY_WITH_TIMEOUT(scene->sceneLoaded(), 10000);
        QVERIFY(scene->isOwner());
        waitRoute("/scene-detail");
        click("sceneOwnerMenu");
        click("sceneEditCard");
        waitRoute("/creat-scene_full");
        auto *editor = top<CreateSceneFullController>();
        QVERIFY(editor);
        QVERIFY(editor->isEditMode());
        QTRY_COMPARE_WITH_TIMEOUT(editor->name(), scene->sceneName(), 10000);
        type("sceneIntroField", "The dome opens at midnight.", true);
        click("confirmButton");
        waitRoute("/scene-detail");
        QCOMPARE(top<SceneDetailController>(), scene);
        QCOMPARE(lastRequest("create_AI_Multi_Scene").value("botID").toVariant().toString(), QString("10"));
        QTRY_COMPARE_WITH_TIMEOUT(scene->introduction(), QString("The dome opens at midnight."), 10000);
        QTRY_VERIFY(named("sceneIntroduction")->property("text").toString().contains("The dome opens at midnight."));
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
        waitRoute("/scene-detail");
        click("sceneAuthor");
        waitRoute("/user-profile");
        auto *profile = top<UserProfileController>();
        QVERIFY(profile);
        click("publicScenes");
        waitRoute("/my-scenes");
        auto *scenes = top<MyScenesController>();
        QVERIFY(scenes);
        QTRY_VERIFY_WITH_TIMEOUT(scenes->pager()->rows()->count() > 1, 10000);
        QString secondId;
        for (int i = 0; i < scenes->pager()->rows()->count() && secondId.isEmpty(); ++i) {
            const QString id = scenes->pager()->rows()->at(i).value("Multi_ID").toString();
            if (id != QLatin1String("10"))
                secondId = id;
        }
        QVERIFY(!secondId.isEmpty());
        click("sceneRow_" + secondId);
        waitRoute("/scene-detail");
        auto *second = top<SceneDetailController>();
        QVERIFY(second);
        QVERIFY(second != first);
        QCOMPARE(second->sceneID(), secondId);
        QTRY_VERIFY_WITH_TIMEOUT(second->sceneLoaded(), 10000);
        QCOMPARE(lastRequest("get_AI_Multi_Info").value("getID").toVariant().toString(), secondId);
        QTRY_COMPARE(named("sceneName")->property("text").toString(), second->sceneName());
        QVERIFY(second->sceneName() != first->sceneName());
        QCOMPARE(first->sceneID(), QString("10"));
        QCOMPARE(Registry::instance().find<SceneDetailController>(), second);
    }
};

QTEST_MAIN(TestCrossAreaRoads)
#include "tst_cross_area_roads.moc"
