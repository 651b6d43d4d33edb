// The lists of a user's creations in the real window, driven with the mouse and keys against the
// stand-in (with three pages of roles and scenes): my roles and my scenes scrolled to their ends,
// the drafts box with drafts reopened and cleared and a store that fails, a storyline started
// from an own role's storyline through both pickers, and a role copied from the user's roles.
// No QML warning may appear on the way.
//
// With TALVENOR_SHOTS_DIR set, the window is saved there at each page.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/root_tabbar/root_tabbar_controller.h"
#include "app/startup.h"
#include "builder_seed.h"
#include "features/account/quick_login/quick_login_controller.h"
#include "features/builder/common/builder_creations.h"
#include "features/builder/common/builder_records.h"
#include "features/builder/common/builder_support.h"
#include "features/builder/creat_roles/creat_roles_controller.h"
#include "features/builder/create_story_line/create_story_line_controller.h"
#include "features/builder/drafts_box/drafts_box_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/database_service.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

namespace {
// The warnings and errors of the run.
QStringList &g_messages = RoadWarnings::collected();

// Builds a 24 by 24 picture of one colour and returns it as PNG bytes held in memory, so the
// drafts test has a real picture to store without reading a file.
QByteArray png(QColor colour)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so what is returned is the finished picture.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
}

// Qt Test runs the private slots in the order they are declared, and here they form one continuous
// journey: the window opened and the account signed in at the start serve the slots after them.
// Each of those ends on "/root-tabbar", because the next one starts from an entry there. A new
// slot has to leave the window in the same place.
class TestBuilderListsRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQuickWindow *m_window = nullptr;
    // Raised only when a picture is really saved, so the file names sort in the order of the
    // journey.
    int m_shot = 0;

    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }
    QString route() const { return Navigator::instance()->currentRoute(); }
    // Waits in two steps: the route name can already be the new one while the page change is still
    // running, and input sent then could land on the wrong page. A failed wait returns from this
    // helper only, not from the slot that called it.
    void waitRoute(const QString &name)
    {
        QTRY_COMPARE_WITH_TIMEOUT(route(), name, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 20000);
    }
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("TALVENOR_SHOTS_DIR");
        if (dir.isEmpty())
            return;
        settle();
        QDir().mkpath(dir);
        // The number is padded to two digits: in a full run the first picture is
        // lists-01-my-roles.png.
        m_window->grabWindow().save(QDir(dir).filePath(QStringLiteral("lists-%1-%2.png").arg(++m_shot, 2, 10, QChar('0')).arg(name)));
    }
    // Leaves page by page with Escape until the tabs are reached. Six rounds are the limit, so a
    // page that refuses to close ends in the failed wait at the bottom instead of an endless loop.
    void backToTheTabs()
    {
        for (int i = 0; i < 6 && route() != QLatin1String("/root-tabbar"); ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 20000);
            // An open dialog, such as one raised by the Escape of the round before, is confirmed
            // before the next Escape is sent.
            if (TNDialog::instance()->isShowing())
                TNDialog::instance()->confirmTapped();
            escape();
            QTest::qWaitFor([this] { return !stackBusy(); }, 5000);
        }
        waitRoute("/root-tabbar");
    }
    // Scrolls a long list with the End key until `target` exists (later pages load as the end
    // comes into sight), then brings it fully into view with the wheel.
    void scrollListTo(const QString &list, const QString &target)
    {
        QTRY_VERIFY(item(list));
        // Key presses go to the item with focus, so the list must hold it before End is sent.
        if (!item(list)->hasActiveFocus())
            item(list)->forceActiveFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 20 && !item(target); ++i) {
            // The count is read before the key press, so that the wait below can tell a newly
            // loaded page from the rows already there. It also ends when the target row has been
            // created, since the last page may bring no further growth.
            const int rows = item(list)->property("count").toInt();
            key(Qt::Key_End);
            QTest::qWaitFor([&] { return item(list)->property("count").toInt() > rows || item(target); }, 5000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(item(target), 20000);
        wheelUntilShown(list, target);
    }
    // Expects the Me tab to be in front. The entry must exist before the wheel can bring it into
    // view, and it must be in view before it is tapped.
    void openFromTheMeTab(const QString &entry, const QString &expected)
    {
        QTRY_VERIFY_WITH_TIMEOUT(item(entry), 20000);
        wheelUntilShown("personalScroll", entry);
        tapNamed(entry);
        waitRoute(expected);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        QVERIFY(BuilderSeed::addCreations(45, 45));
        // Collecting starts before the client does, so warnings raised while the window is being
        // built count too.
        RoadWarnings::collect();
        GlobalConfig::init();
        openClientWindow(this);
        m_window = window();
    }

    // Checks the warnings of the whole run at once. `g_messages` refers to the collector's own
    // list, so it holds what was added after start-up.
    void cleanupTestCase()
    {
        RoadWarnings::stop();
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join('\n')));
    }

    void signInAndOpenTheMeTab()
    {
        signInThroughTheWindow();
        auto *root = Registry::instance().find<RootTabbarController>();
        QVERIFY(root);
        // The lambda is run again at each poll, so the tap is repeated until the controller
        // reports tab 4; a single early tap that has no effect does not fail the test.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (root->currentIndex() != 4)
                    tap(item("tabButton4"));
                return root->currentIndex() == 4;
            }(),
            10000);
        QTRY_COMPARE_WITH_TIMEOUT(text("personalName"), QString("Demo Traveller"), 10000);
    }

    void myRolesScrollToTheirEnd()
    {
        openFromTheMeTab("entry_my_role", "/my-roles");
        QTRY_VERIFY_WITH_TIMEOUT(item("roleRow_10032"), 20000);
        QCOMPARE(text("listTitle"), t("myCharacters"));
        // Kept for comparison: once the later pages are in, the counter must show a different
        // text.
        const QString firstCounter = text("unpublishedCounter");
        QVERIFY(firstCounter.startsWith(QStringLiteral("\u00B7") + t("not_open") + ":"));
        shot("my-roles");
        // The last added role is on the third page: the wheel brings the pages in.
        scrollListTo("roleList", "roleRow_20044");
        QVERIFY(item("unpublishedMark", item("roleRow_20042")));
        QVERIFY(text("unpublishedCounter") != firstCounter);
        // Scrolled down, the title block has faded.
        QTRY_VERIFY(!item("titleBlock") || item("titleBlock")->opacity() < 0.5);
        shot("my-roles-end");
        tapNamed("roleRow_20044");
        waitRoute("/custom-character-page");
        backToTheTabs();
    }

    void myScenesScrollToTheirEndAndOpenAScene()
    {
        openFromTheMeTab("entry_my_scene", "/my-scenes");
        // Exactly 20 rows before any scrolling shows that only the first page was fetched. The
        // list is tested for existence first, because the property is read through its pointer.
        QTRY_VERIFY_WITH_TIMEOUT(item("sceneList") && item("sceneList")->property("count").toInt() == 20, 20000);
        QCOMPARE(text("listTitle"), t("my_scene"));
        shot("my-scenes");
        scrollListTo("sceneList", "sceneRow_30044");
        tapNamed("sceneRow_30044");
        waitRoute("/scene-detail");
        backToTheTabs();
    }

    void theDraftsBoxReopensAndClearsDrafts()
    {
        BuildRoleCardModel card;
        card.cardName = "Mira from the drafts";
        card.intro = "A sailor who waits by the sea";
        card.selectedUintAvatar = BuilderSupport::byteList(png(Qt::darkCyan));
        card.isbase64Avatar = true;
        CreateSceneSLData line;
        line.sceneID = "30001";
        line.name = "Crossing";
        line.introduction = "Fog over the water";
        // Both ids start out empty and are filled by `saveDraft`; they are dereferenced only after
        // the two checks that saving succeeded.
        std::optional<qint64> cardID, lineID;
        QVERIFY(BuilderSupport::saveDraft(BuilderSupport::RoleCardDraft, card.toJson(), cardID));
        QVERIFY(BuilderSupport::saveDraft(BuilderSupport::SceneStorylineDraft, line.toJson(), lineID));

        openFromTheMeTab("entry_draft_box", "/drafts-box");
        QTRY_VERIFY(item("draftRow_" + QString::number(*cardID)));
        QVERIFY(item("draftRow_" + QString::number(*lineID)));
        QVERIFY(texts(item("draftRow_" + QString::number(*cardID))).contains("Mira from the drafts"));
        shot("drafts-box");
        tapNamed("draftRow_" + QString::number(*cardID));
        waitRoute("/creat-roles");
        QTRY_COMPARE(Registry::instance().find<CreatRolesController>()->name(), QString("Mira from the drafts"));
        Navigator::instance()->until("/drafts-box");
        waitRoute("/drafts-box");

        tapNamed("cleanDraftsAction");
        QTRY_VERIFY(TNDialog::instance()->isShowing());
        tapNamed("dialogConfirm");
        QTRY_VERIFY(!item("draftRow_" + QString::number(*cardID)));
        // The row check above covers the role card alone; the count of 0 shows that the storyline
        // draft went with it.
        QCOMPARE(Registry::instance().find<DraftsBoxController>()->rows()->count(), 0);
        QVERIFY(item("boxTip"));
        backToTheTabs();

        // A store that cannot be read says so and shows its text on the log page.
        TNDatabaseService::instance()->closeDB();
        openFromTheMeTab("entry_draft_box", "/drafts-box");
        QTRY_VERIFY(item("draftsReadError"));
        QVERIFY(item("viewLogAction"));
        shot("drafts-box-error");
        tapNamed("readErrorViewLog");
        waitRoute("/draftsbox-error-page");
        QVERIFY(!text("errorLog").isEmpty());
        shot("drafts-error-log");
        // The store is opened again for the same user before leaving, since the service is shared
        // with the slots that follow.
        QVERIFY(TNDatabaseService::instance()->initDB(Userservice::instance()->userProfileModel()->ID).ok);
        backToTheTabs();
    }

    // Two roles take part: 10035 is to receive the new storyline, while the first role in the
    // picker lends an existing one as its starting point.
    void aStorylineFromAnOwnRolesStoryline()
    {
        QTRY_VERIFY_WITH_TIMEOUT(item("entry_create_role"), 20000);
        wheelUntilShown("personalScroll", "entry_create_role");
        tapNamed("entry_create_role");
        QTRY_VERIFY(shown("addStorylineToRoleRow"));
        // The row can be visible while its sheet is still moving, and a tap aimed at its earlier
        // position would miss.
        waitStill("addStorylineToRoleRow");
        tapNamed("addStorylineToRoleRow");
        waitRoute("/selecte-role-list-page");
        QTRY_VERIFY_WITH_TIMEOUT(item("roleRow_10035"), 20000);
        shot("role-list");
        tapNamed("roleRow_10035");
        QTRY_VERIFY(shown("addFromExistingStoryline"));
        waitStill("addFromExistingStoryline");
        shot("storyline-sheet");
        tapNamed("addFromExistingStoryline");
        waitRoute("/create-scene-sl-slecterole");
        QTRY_VERIFY_WITH_TIMEOUT(item("pickRole0"), 20000);
        QVERIFY(item("moreOwnRoles"));
        // Page Down brings the "load more" link under the own roles into sight.
        item("pickerScroll")->forceActiveFocus(Qt::MouseFocusReason);
        // Pages down until the lower left corner of the link lies inside the window, ten times at
        // most.
        for (int i = 0; i < 10 && !QRectF(QPointF(0, 0), m_window->size()).contains(
                                       item("moreOwnRoles")->mapToScene(QPointF(0, item("moreOwnRoles")->height()))); ++i)
            key(Qt::Key_PageDown);
        tapNamed("moreOwnRoles");
        // Picker rows count from 0, so row 39 means that at least 40 own roles are listed.
        QTRY_VERIFY_WITH_TIMEOUT(item("pickRole39"), 20000);
        shot("role-picker");
        key(Qt::Key_Home);
        tapNamed("pickRole0");
        waitRoute("/create-scene-sl-selecte-sl");
        QTRY_VERIFY_WITH_TIMEOUT(item("pickStoryline0"), 20000);
        QVERIFY(item("slPartition1"));
        shot("storyline-picker");
        // Choosing a partition narrows the list: the second storyline disappears and the first
        // remains to be picked.
        tapNamed("slPartition1");
        QTRY_VERIFY(!item("pickStoryline1"));
        tapNamed("pickStoryline0");
        waitRoute("/create-story-line");
        const QStringList stack = Navigator::instance()->routeStack();
        // Both pickers must be gone from the stack, so that going back from the editor leads to
        // the role list.
        QCOMPARE(stack, (QStringList{"/root-tabbar", "/selecte-role-list-page", "/create-story-line"}));
        auto *story = Registry::instance().find<CreateStoryLineController>();
        QVERIFY(story);
        // The editor must hold the role that receives the storyline, not the one it was taken
        // from.
        QCOMPARE(story->config().roleCardModel.roleID, QString("10035"));
        shot("storyline-editor");
        Navigator::instance()->until("/root-tabbar");
        waitRoute("/root-tabbar");
    }

    void aRoleCopiedFromTheUsersRoles()
    {
        // Tapped without scrolling: the slot before has already brought this entry into view.
        tapNamed("entry_create_role");
        QTRY_VERIFY(shown("createRoleRow"));
        waitStill("createRoleRow");
        tapNamed("createRoleRow");
        QTRY_VERIFY(shown("copyRoleRow"));
        waitStill("copyRoleRow");
        tapNamed("copyRoleRow");
        waitRoute("/create-role-from-rolelist");
        QTRY_VERIFY_WITH_TIMEOUT(item("roleRow_10032"), 20000);
        shot("copy-role-list");
        tapNamed("roleRow_10032");
        waitRoute("/creat-roles");
        // The list must have left the stack, so that going back from the copied card does not
        // return to it.
        QVERIFY(!Navigator::instance()->routeStack().contains("/create-role-from-rolelist"));
        auto *card = Registry::instance().find<CreatRolesController>();
        QVERIFY(card);
        QVERIFY(!card->avatarUrl().isEmpty());
        QVERIFY(!card->name().isEmpty());
        shot("copied-card");
        Navigator::instance()->until("/root-tabbar");
        waitRoute("/root-tabbar");
    }
};

QTEST_MAIN(TestBuilderListsRoad)
#include "tst_builder_lists_road.moc"
