// The builder in the real window, driven with the mouse and the keyboard against the stand-in:
// the creation sheet, a role card with its pictures, race, body type, introduction and tags, the
// first storyline with its details and a world-book entry, the commit, and the chat with the new
// role. No QML warning may appear on the way.
//
// With TALVENOR_SHOTS_DIR set, the window is saved there at each page (for a person to look at).
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "app/service_wiring.h"
#include "app/startup.h"
#include "features/builder/creat_roles/creat_roles_controller.h"
#include "features/builder/create_story_line/create_story_line_controller.h"
#include "features/builder/creat_scene_full/create_scene_full_controller.h"
#include "features/builder/create_scene_add_roles/create_scene_add_roles_controller.h"
#include "features/builder/scene_storyline_priveiw/scene_storyline_priveiw_controller.h"
#include "foundation/language.h"
#include "foundation/theme.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_image_util.h"
#include "ui/tn_loading.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

namespace {
// The warnings and errors of the run.
QStringList &g_messages = RoadWarnings::collected();
}

// Both tests share one window, one engine and one signed-in session, set up once in initTestCase.
// They find items by name, act on them with mouse and keys through the RoadWindow base, and read
// the page controllers from the Registry to check the outcome.
class TestBuilderRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    // The window's stack view; its busy property is true while a page transition runs, and the
    // helpers wait for it to end before they click.
    QQuickItem *m_stack = nullptr;
    QTemporaryDir m_files;
    // Number of the last picture saved. It runs on across both tests: the first saves ten, so in a
    // full run the second begins with 11-scene-card.png.
    int m_shot = 0;

    // The visible item of that name on the top page (the last one found).
    QQuickItem *item(const QString &name) const { return items(name).value(items(name).size() - 1); }
    QString route() const { return Navigator::instance()->currentRoute(); }

    // Tests only the height of the item's centre, strictly between 60 and the window height less
    // 20. In a window 800 high a centre at 60 is out of sight and one at 61 is in.
    bool onScreen(QQuickItem *target) const
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        return centre.y() > 60 && centre.y() < m_window->height() - 20;
    }
    // Turns the mouse wheel over the page until the item is in sight.
    void scrollTo(QQuickItem *target)
    {
        // At most 40 turns, each followed by a 30 ms pause, so an item that cannot be reached ends
        // the loop after a little over a second instead of hanging the test.
        for (int i = 0; i < 40 && !onScreen(target); ++i) {
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            const QPoint at(m_window->width() / 2, m_window->height() / 2);
            // A negative delta moves the content up, which brings in an item that lies below the
            // middle; an item above it needs the opposite turn.
            const int delta = centre.y() > m_window->height() / 2 ? -120 : 120;
            QWheelEvent wheel(at, m_window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_window, &wheel);
            QTest::qWait(30);
        }
        QTRY_VERIFY2(onScreen(target), qPrintable(target->objectName() + " not in sight"));
    }
    void tap(const QString &name)
    {
        QTRY_VERIFY2(item(name), qPrintable(name + " not shown on " + route()));
        QTRY_VERIFY(!m_stack->property("busy").toBool());
        // Looked up again, because the topmost match may have changed while the transition was
        // finishing.
        QQuickItem *target = item(name);
        scrollTo(target);
        // The qualified name is needed: tap(QString) in this class hides the base's tap that takes
        // an item.
        RoadWindow::tap(target);
    }
    void type(const QString &field, const QString &text)
    {
        tap(field);
        // The click gives the field its focus; keys sent before it has active focus would go
        // elsewhere.
        QTRY_VERIFY(item(field) && item(field)->hasActiveFocus());
        // One key click per character. toLatin1() gives 0 for a character outside Latin-1, so
        // texts typed this way have to stay within it.
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }
    void waitRoute(const QString &name)
    {
        // The route can change before the page is usable, so this goes on to wait for the loading
        // overlay to vanish and for the stack to finish its transition. The 20 seconds leave room
        // for pages that open only after the service has answered.
        QTRY_COMPARE_WITH_TIMEOUT(route(), name, 20000);
        // The page has come in and nothing covers it.
        QTRY_VERIFY_WITH_TIMEOUT(!TNLoading::instance()->showing(), 10000);
        QTRY_VERIFY(!m_stack->property("busy").toBool());
        QTest::qWait(200);
    }
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("TALVENOR_SHOTS_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // The number is padded to two digits, so the files sort in the order of the run:
        // 01-role-card-pictures.png, 02-race-picker.png.
        m_window->grabWindow().save(QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(++m_shot, 2, 10, QChar('0')).arg(name)));
    }
    // Answers the picture picker with a file, and saves the cropper's frame.
    void pickPicture(const QString &picker)
    {
        const QString back = route();
        tap(picker);
        waitRoute("/tn-image-cropper-page");
        QObject *cropper = Navigator::instance()->controllerOf(Navigator::instance()->topPageId());
        QVERIFY(cropper);
        bool saved = false;
        // Called by name through the meta-object, so the cropper's type is not needed here.
        // invokeMethod's own result tells whether save could be called, and saved tells what save
        // returned; both have to be true.
        QVERIFY(QMetaObject::invokeMethod(cropper, "save", Q_RETURN_ARG(bool, saved)));
        QVERIFY(saved);
        waitRoute(back);
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        RoadWarnings::collect();
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());

        QImage picture(120, 160, QImage::Format_RGB32);
        picture.fill(QColor(40, 90, 140));
        const QString path = m_files.filePath("picked.png");
        QVERIFY(picture.save(path));
        // Stands in for the file picker: it answers at once, within the call, with the same file
        // for each request. The path is captured by value because the function outlives this one.
        TNPicker::setBackend([path](TNPicker::Kind, std::function<void(const QString &)> answer) { answer(path); });

        GlobalConfig::init();
        QVERIFY(RoadSetup::signInAtTheService());

        m_engine = new QQmlApplicationEngine(this);
        // Connected before the client window is started, so warnings raised while its first QML
        // loads are gathered too. They join the list that RoadWarnings fills, which both tests
        // demand to be empty at their end.
        QObject::connect(m_engine, &QQmlEngine::warnings, this, [](const QList<QQmlError> &errors) {
            for (const QQmlError &error : errors)
                g_messages.append(error.toString());
        });
        m_window = RoadSetup::startClientWindow(*m_engine);
        QVERIFY(m_window);
        attach(m_window);
        for (QQuickItem *item : m_window->findChildren<QQuickItem *>()) {
            // The stack view's C++ class is private to Qt Quick, so it is recognised by its class
            // name. If there were several, the last one found would be kept.
            if (item->inherits("QQuickStackView"))
                m_stack = item;
        }
        QVERIFY(m_stack);
        RoadSetup::atTheRootPage();
    }

    void cleanupTestCase() { RoadWarnings::stop(); }

    // Builds a role card and its first storyline through the pages, and ends at the root page with
    // a look at the stored record. Each step works on the page the one before it left open, so a
    // step cannot be moved or dropped by itself.
    void fromTheCreationSheetToTheChat()
    {
        // The creation sheet of the me tab: create a role, then a character card.
        TNbottomsheet::showCreateRBT();
        tap("createRoleRow");
        tap("createCharacterCardRow");
        waitRoute("/creat-roles");
        auto *card = Registry::instance().find<CreatRolesController>();
        QVERIFY(card);

        pickPicture("avatarPicker");
        QVERIFY(card->isPickedAvatar());
        pickPicture("backgroundPicker");
        QVERIFY(card->isPickedBgImage());
        shot("role-card-pictures");
        type("roleNameField", "Mira");
        QCOMPARE(card->name(), QString("Mira"));
        tap("classifySelector");
        QTRY_VERIFY(item("pickerWheel"));
        QTest::qWait(300);
        shot("race-picker");
        // One step down from the first entry, then Return to accept: index 1.
        QTest::keyClick(m_window, Qt::Key_Down);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(card->classifyIndex(), 1);
        tap("bodyTypeSelector");
        QTRY_VERIFY(item("pickerWheel"));
        QTest::qWait(300);
        // Accepted without moving the wheel, so this picker has to open on index 1.
        tap("pickerAck");
        QTRY_COMPARE(card->bodyTypeIndex(), 1);
        type("roleIntroField", "A lighthouse keeper");
        QCOMPARE(card->intro(), QString("A lighthouse keeper"));

        // A tag typed on the text input page, confirmed with Ctrl+Enter.
        tap("tagRow");
        waitRoute("/create-card-tag");
        tap("addTag");
        waitRoute("/universal-input-page");
        type("universalInputField", "sea");
        QCOMPARE(item("byteCounter")->property("text").toString(), QString("3/30"));
        shot("text-input");
        QTest::keyClick(m_window, Qt::Key_Return, Qt::ControlModifier);
        waitRoute("/create-card-tag");
        shot("tags");
        tap("saveTags");
        waitRoute("/creat-roles");
        QCOMPARE(card->tags(), QStringList{"sea"});
        shot("role-card");

        tap("confirmButton");
        waitRoute("/create-story-line");
        // Read now, while the card's controller is at hand: the ID is the key of the stored record
        // checked at the end, when only the root page is left.
        const QString roleId = card->roleCardModel().roleID;
        QVERIFY(!roleId.isEmpty());

        // The first storyline: basics, then the details.
        auto *story = Registry::instance().find<CreateStoryLineController>();
        pickPicture("storyBackgroundPicker");
        type("storyNameField", "Harbour");
        type("storyIntroField", "Evening at the harbour");
        shot("storyline-first-page");
        tap("nextStep");
        waitRoute("/fill-detail-info");
        tap("detailNext");
        QTRY_COMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("requiredFieldEmpty"));
        // The counter stands at 364 before a row is written; after the loop the controller's total
        // has to be larger.
        QTRY_COMPARE(item("byteTotal")->property("text").toString(),
                     LanguageConfig::translate("sl_total_length") + ":364/30000");
        // Filling these eight rows is enough for the next press of detailNext to pass. Each is
        // written on the input page and brought back: charactername gets "Mira", the others a text
        // such as "about age".
        for (const char *key : {"charactername", "age", "gendercontent", "race", "prologue", "intro", "background", "worldview"}) {
            tap(QStringLiteral("detail_") + key);
            waitRoute("/universal-input-page");
            type("universalInputField", QString::fromLatin1(key) == "charactername" ? "Mira" : QStringLiteral("about ") + key);
            tap("universalAck");
            waitRoute("/fill-detail-info");
        }
        QVERIFY(story->totalBytes() > 364);
        tap("advancedToggle");
        QTRY_VERIFY(item("detail_replyFormat"));
        // A filled value reads in the text colour; only an example is grey.
        const TNAppTheme theme = ThemManger::instance()->theme();
        // Gives an invalid colour when the row or its inner text item is missing, so the
        // comparison fails instead of reading through a null pointer.
        const auto shownColour = [&](const QString &row) {
            QQuickItem *shown = item(row) ? item(row)->findChild<QQuickItem *>("detailShown") : nullptr;
            return shown ? shown->property("color").value<QColor>() : QColor();
        };
        QCOMPARE(shownColour("detail_charactername"), theme.titleTextColor);
        QCOMPARE(shownColour("detail_replyFormat"), theme.secondaryTextColor);
        shot("storyline-details");

        // The world book: one entry written on its own page.
        tap("detailNext");
        waitRoute("/create-story-line-aibook");
        tap("addAibookEntry");
        tap("aibookEntry0");
        waitRoute("/create-storyline-aibook-item");
        type("aibookKeyField", "tide");
        type("aibookValueField", "high at noon");
        shot("world-book-entry");
        // Esc asks before dropping what was typed; cancelling stays on the page.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->cancelTapped();
        QCOMPARE(route(), QString("/create-storyline-aibook-item"));
        tap("aibookAck");
        waitRoute("/create-story-line-aibook");
        QCOMPARE(story->aiBooks().value(0).key, QString("tide"));
        shot("world-book");

        // The first storyline of a new role returns to the page the editor came from.
        tap("commitStoryline");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeStack(), QStringList{"/root-tabbar"}, 10000);
        // The creation sheet waited beneath the editor and offers its two choices again.
        QTRY_VERIFY(item("createCharacterCardRow"));
        shot("back-after-commit");
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 0);

        // A missing level of the store reads as an empty object, so a role that was not stored
        // fails the comparisons below. The storyline stands under its index as text, "1" for the
        // first.
        const QJsonObject stored = StandinControl::store().value("aichat").toObject().value("characters").toObject().value(roleId).toObject();
        QCOMPARE(stored.value("Name").toString(), QString("Mira"));
        QCOMPARE(stored.value("Tag").toArray(), QJsonArray({"sea"}));
        QCOMPARE(stored.value("storylines").toObject().value("1").toObject().value("AI_Info").toObject().value("AI_book").toString(),
                 QString(R"([{"tide":"high at noon"}])"));
        const QString messages = g_messages.join("\n    ");
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
    }

    // Types a detail row's text on the input page and comes back.
    void writeRow(const QString &row, const QString &text, const QString &page)
    {
        // Qt Test runs only slots without parameters, so this helper is not taken for a test
        // though it stands among them.
        tap(row);
        waitRoute("/universal-input-page");
        type("universalInputField", text);
        tap("universalAck");
        waitRoute(page);
    }

    // Makes a scene, its storyline and two roles, one written here and one copied from a storyline
    // of an own role, then opens the preview and starts the chat. The copied role needs the
    // signed-in user to own at least one role with a storyline.
    void aSceneFromTheCreationSheetToItsChat()
    {
        while (Navigator::instance()->depth() > 1)
            Navigator::instance()->back();
        waitRoute("/root-tabbar");
        TNbottomsheet::showCreateRBT();
        tap("createSceneRow");
        waitRoute("/creat-scene_full");
        // The sheet closed before the page opened.
        QCOMPARE(TNbottomsheet::instance()->count(), 0);
        auto *card = Registry::instance().find<CreateSceneFullController>();
        QVERIFY(card);
        pickPicture("backgroundPicker");
        type("sceneNameField", "Ferry");
        tap("backClassifySelector");
        QTRY_VERIFY(item("pickerWheel"));
        QTest::qWait(300);
        tap("pickerAck");
        QTRY_COMPARE(card->backClassifyIndex(), 0);
        tap("themeSelector");
        QTRY_VERIFY(item("pickerWheel"));
        QTest::qWait(300);
        QTest::keyClick(m_window, Qt::Key_Down);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(card->themeClassifyIndex(), 1);
        type("sceneIntroField", "The last ferry");
        shot("scene-card");
        tap("confirmButton");
        waitRoute("/create-scene-story-line");
        const QString sceneId = card->sceneCardModel().botID;

        pickPicture("sceneStoryBackgroundPicker");
        type("sceneStoryNameField", "Crossing");
        type("sceneStoryIntroField", "Fog over the water");
        shot("scene-storyline");
        tap("nextStepButton");
        waitRoute("/create_scene_sl_fill-info");
        writeRow("sceneDetail_backStory", "A storm", "/create_scene_sl_fill-info");
        writeRow("sceneDetail_worldview", "Islands", "/create_scene_sl_fill-info");
        writeRow("sceneDetail_prologue", "The horn", "/create_scene_sl_fill-info");
        tap("sceneAdvancedToggle");
        QTRY_VERIFY(item("sceneDetail_storyGoes"));
        shot("scene-storyline-details");
        tap("sceneStoryCommitButton");
        waitRoute("/create-scene-add-roles");
        auto *roles = Registry::instance().find<CreateSceneAddRolesController>();
        QVERIFY(roles);

        // A new scene role through the add sheet and the role editor.
        tap("addRoleCell");
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 1);
        QTest::qWait(300);
        shot("add-role-sheet");
        tap("createSceneRoleRow");
        waitRoute("/create-scene-subroles");
        pickPicture("sceneRoleAvatarPicker");
        type("sceneRoleNameField", "Wren");
        type("sceneRoleIntroField", "A deckhand");
        shot("scene-role");
        tap("sceneRoleConfirmButton");
        waitRoute("/create_scene_roles_fill-info");
        for (const char *key : {"age", "gendercontent", "race", "intro", "background"})
            writeRow(QStringLiteral("roleDetail_") + key, QStringLiteral("some ") + key, "/create_scene_roles_fill-info");
        shot("scene-role-details");
        tap("sceneRoleDetailConfirmButton");
        waitRoute("/create-scene-add-roles");
        QCOMPARE(roles->roleCount(), 1);

        // A role taken from a storyline of one of the user's own roles.
        tap("addRoleCell");
        QTRY_COMPARE(TNbottomsheet::instance()->count(), 1);
        QTest::qWait(300);
        tap("addFromExistingRow");
        waitRoute("/create-scene-sl-slecterole");
        tap("pickRole0");
        QTRY_VERIFY(item("pickStoryline0"));
        shot("pick-role-storyline");
        tap("pickStoryline0");
        waitRoute("/create-scene-add-roles");
        QTRY_COMPARE(roles->roleCount(), 2);
        // The copy was appended behind Wren at position 1; roleUp1 brings it to 0 and moves Wren
        // to 1.
        const QString copied = roles->roleList().at(1).name;
        tap("roleUp1");
        QTRY_COMPARE(roles->roleList().at(0).name, copied);
        shot("scene-roles");
        tap("sceneRolesCommitButton");
        waitRoute("/root-tabbar");

        // The preview of the storyline (the scene's own page opens it) and the scene chat.
        Navigator::instance()->toNamed("/scene-storyline-priveiw",
                                       QVariantMap{{"sceneStorylinePreviewItem",
                                                    QVariantMap{{"Multi_ID", sceneId}, {"Index", "1"}, {"Name", "Crossing"},
                                                                {"Desc", "Fog over the water"}, {"Bg", ""}}},
                                                   {"preview_isSelf", true}});
        waitRoute("/scene-storyline-priveiw");
        auto *preview = Registry::instance().find<SceneStorylinePriveiwController>();
        QTRY_COMPARE_WITH_TIMEOUT(preview->roleList().size(), 2, 10000);
        // Position 1 is Wren after the move, so this intro also shows that the committed order
        // came back from the service.
        tap("previewRole1");
        QTRY_COMPARE(preview->selectedRoleIndex(), 1);
        QCOMPARE(preview->selectedRoleIntro(), QString("A deckhand"));
        shot("scene-preview");
        tap("startSceneButton");
        waitRoute("/tn-chat-c2-c-user");
        QCOMPARE(Navigator::instance()->routeStack(), (QStringList{"/root-tabbar", "/tn-chat-c2-c-user"}));
        QTRY_VERIFY(item("chatPage"));
        shot("scene-chat");
        // The list is not emptied between the tests, so a warning from the first one fails this
        // check too.
        const QString messages = g_messages.join("\n    ");
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
    }
};

// The class is defined in this .cpp file, so the .moc include below is needed to build its
// meta-object, by which Qt Test finds the slots.
QTEST_MAIN(TestBuilderRoad)
#include "tst_builder_road.moc"
